// The size and style settings panel's size boxes and their checks. The boxes
// keep the values as texts; the checks clamp them and write them back.
#pragma once

#include "main_window/main_controls.h"

#include <array>
#include <string>

namespace kv {
struct Session;
}

namespace kv::app {

struct SizeBoxes {
  std::string edit24 = "110", edit26 = "130", edit49 = "17";  // start-up buttons: normal, selected, height
  std::string edit37 = "80", edit42 = "140", edit_koum = "35";  // PrePost: button, panel width, item width
  std::string edit20 = "152", edit21 = "152";                   // filter bar column: normal, selected
  std::string edit40 = "270", edit41 = "250";                   // parameter note panel: normal, repeated
  std::string edit39 = "40", edit38 = "35", edit_hika = "30";   // parameter columns: normal, repeated, comparison
};

// Start-up and PrePost button sizes: digit-only boxes replace sizes[0..3]
// (Edit24, Edit26, Edit37, Edit_koum), the sizes are clamped for the screen
// width and written back; an Edit20 or Edit21 of 2 characters or fewer
// becomes "152".
void haba_Size_c(SizeBoxes& b, std::array<int, 4>& sizes, int screen_width);

// Filter bar widths 148..240 (selected at least normal) and the PrePost panel
// width 120..160, each cut to a multiple of 4. False, changing nothing, when
// Edit20, Edit21 or Edit42 holds 2 characters or fewer.
bool Edit20_21_Check(SizeBoxes& b);

// The parameter table widths: minimums by edition, Edit42 120..200, the
// repeated-run widths at most the normal ones.
void panel_size_check(SizeBoxes& b, bool rn_vetch);

// The close button's checks: Edit20_21_Check, short filter-bar widths
// replaced by "152", haba_Size_c.
void close_size_checks(SizeBoxes& b, std::array<int, 4>& sizes, int screen_width);

// The option controls the panel opens for a choice; the close button leaves
// them taking none (disabled), there being no drag mode.
inline constexpr Ctl kSizeOptions[] = {Ctl::View_touroku_win, Ctl::Front_Adv_Keikoku, Ctl::j_onof_p, Ctl::Location_Teikei,
                                       Ctl::Rireki_group};

// panel_size (menu item kidou_mac): opens the panel while no operation runs;
// false when nothing was done.
bool panel_size(Session& s);
// button_panel_set: the fluid option greyed where it cannot apply, the panel
// placed above the batch panel and shown.
void button_panel_set(Session& s);
// Panel35Click (apply) and Panel30Click (close).
void Panel35Click(Session& s);
void Panel30Click(Session& s);
// gokan_setClick: opens the panel without its full layout.
void gokan_setClick(Session& s);

}  // namespace kv::app
