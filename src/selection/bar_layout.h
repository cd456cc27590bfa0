// The filter bar's column count, the layout of its columns (the column under
// the mouse widened) and its colours. Layout only sets sizes and positions in
// `BarState`; no model data is touched.
#pragma once

#include <array>
#include <string_view>

#include "selection/bar_state.h"

namespace kv {
struct Session;
}

namespace kv::selection {

// What the column layout depends on.
struct LayoutInput {
  std::string_view edit20, edit21;  // width texts: normal, under the mouse
  int m = 0;                        // the widened column
  int first_left = 33;              // v_bangou left + width + 3
  int mode_width = 49;
  int mode_extra = 0;  // what the mode box took beyond the design: every column widens by it
  int label_width = 14;
  std::array<bool, 7> step{};        // [k] column k's kind uses the middle box
  std::array<bool, 7> elf_max_shown{};
};

// The width the window's mode boxes need to show their longest choice in
// their own font (0 until the window has measured it). The columns give the
// mode box at least that much and widen by what it takes beyond the design,
// so the value boxes beside it keep their room.
struct ModeBoxNeed {
  int width = 0;
};

// Drawn faces offer the volume panel, unless the heat-exchanger data or the
// repeat progress panel hold its place.
bool volume_panel_offered(const Session& s);

// An integer text (a sign and blanks at the ends allowed) that fits an int.
bool read_int(std::string_view text, int& out);
// A width text as an integer; any other text counts as the design width.
int width_value(std::string_view text);
// Lefts and widths of the six columns, column m widened.
BarGeometry Panel_set_t_jap(const LayoutInput& in);
// Lays the bar out with column m widened (also places the tolerance box).
void Panel_set_t(Session& s, int m);
// Places the tolerance box behind the last column, hides it and cuts the
// bar's width there.
void hashi_set(Session& s);

// Column count: m = n, 100 + n (hide the freed columns) or 200 + n (rebuild
// the new last column); n <= 0 keeps the count shown.
void Panel_set(Session& s, int m);
// One column more (+1) or fewer (-1).
void Panel_setmp(Session& s, int mp);

// The colour of column k's swatch and the colour a column is marked with.
int column_swatch(const Session& s, int k);
// Column k's button panel untinted: the marked column's colour on the
// marked column, the button panels' swatch on the others.
int panel_colour(const Session& s, int k);
void all_white(Session& s);
void all_white_18(Session& s);
void Pcolor_set(Session& s, int k);

}  // namespace kv::selection
