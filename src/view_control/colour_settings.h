// The colour settings' operations: applying a theme and storing changes back
// into it, the colour dialog's handlers, and the shell-back derivation (the
// record itself is common/colour_swatches.h). The windows show this state; nothing here knows Qt.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/colour_swatches.h"

namespace kv {
struct Session;
}

namespace kv::app {

// Theme name t (0..14) of the dialog's list: Japanese or the list's English.
std::string theme_name(int t, bool eng_mode);

// Applies the theme design_rgb[0] (the dialog's c_set).
void c_set(Session& s);
// Stores the themed components in the current theme, at least theme 1.
void c_set_rev(Session& s);
// The core's share of applying the colours: the shell-back brightness from
// its edit, swatch 2 from swatch 1, the painters' colours; then the push.
void color_set(Session& s);

// Dialog operations.
void rgb_move(Session& s);                 // brgb and the brightness bar after a refresh
void panel_reset(ColourSettings& c);       // nothing selected
void select_swatch(Session& s, int sw);    // a click on a swatch panel
void ScroLL(Session& s, int i, int pos);   // bar i (1..3) into the selected swatch
void rgb_bar_scroll(Session& s, int i, int pos);
// Text typed into edit i; the text the edit is to show instead, if any.
std::optional<std::string> rgb_edit_change(Session& s, int i, std::string_view text);
void akarusa_bar_scroll(Session& s, int pos);
void Sell_set(Session& s);
void con_set(Session& s);                  // shading off unless the light axis is X, Y or Z
void con_bar_scroll(Session& s, int pos);
void shade_xyz_click(Session& s, int item);  // 0 X, 1 Y, 2 Z, 3 none
void byouga_ex(Session& s);
void color_list_click(Session& s, int index);  // the dialog's theme list
void combo4_click(Session& s, int index);      // the main window's theme combo
void reset_click(Session& s);                  // Panel2
void jiku_color(Session& s, int item);         // X axis 0 "Blue", 1 "Red"
void dialog_show(Session& s);
void dialog_close(Session& s);

}  // namespace kv::app
