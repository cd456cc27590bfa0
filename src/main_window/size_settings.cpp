/*
 * Checks the typed sizes of the settings panel, and opens, applies and closes that panel. The
 * boxes hold texts; the checks parse them, clamp the numbers and write them back, so later readers
 * see the adjusted values. Opening hides the solver settings panel, enables the options and then
 * places the panel. Applying and closing both run the checks before the filter bar takes its
 * widths, and both store the button sizes in the settings; closing also disables the options and
 * hides the panel.
 */
#include "main_window/size_settings.h"

#include <algorithm>
#include <charconv>

#include "common/settings_record.h"
#include "common/shell_asks.h"
#include "common/waits.h"
#include "view_control/colour_settings.h"
#include "main_window/colouring.h"
#include "main_window/display_menu.h"
#include "main_window/main_form.h"
#include "main_window/main_layout.h"
#include "main_window/main_options.h"
#include "main_window/main_window_state.h"
#include "model/numbers.h"
#include "model/waits.h"
#include "params/grids.h"
#include "selection/bar_layout.h"
#include "selection/bar_state.h"
#include "session/session.h"

namespace kv::app {

namespace {

// A digit-only text as its value, else fallback.
int digits_or_size_settings(const std::string& t, int fallback) {
  if (!model::Intcheck_s1(t)) return fallback;
  int v = fallback;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // A number too large for int makes from_chars report an error, so it gives the fallback just as
  // an empty text does.
  return r.ec == std::errc() ? v : fallback;
}

// Judges by length, not by value: "99" becomes "152" while "100" stays.
void short_widths_default(SizeBoxes& b) {
  if (b.edit20.size() <= 2) b.edit20 = "152";
  if (b.edit21.size() <= 2) b.edit21 = "152";
}

}  // namespace

void haba_Size_c(SizeBoxes& b, std::array<int, 4>& sizes, int screen_width) {
  // A box that holds no number keeps the size already in sizes, which is then clamped like a typed
  // one.
  sizes[0] = digits_or_size_settings(b.edit24, sizes[0]);
  sizes[1] = digits_or_size_settings(b.edit26, sizes[1]);
  sizes[2] = digits_or_size_settings(b.edit37, sizes[2]);
  sizes[3] = digits_or_size_settings(b.edit_koum, sizes[3]);
  const int a = screen_width < 1300 ? 70 : 80;
  const int c = 90;
  // The range is 70..140 on a screen under 1300 wide, else 80..150.
  sizes[0] = std::clamp(sizes[0], a, a + 70);
  // Raised to the normal size last: at screen width 1280, boxes of 200 and 100 give 140 and 140.
  sizes[1] = std::max(std::clamp(sizes[1], c, c + 90), sizes[0]);
  sizes[2] = std::max(sizes[2], 50);
  sizes[3] = std::clamp(sizes[3], 30, 65);
  b.edit24 = std::to_string(sizes[0]);
  b.edit26 = std::to_string(sizes[1]);
  b.edit37 = std::to_string(sizes[2]);
  b.edit_koum = std::to_string(sizes[3]);
  short_widths_default(b);
}

bool Edit20_21_Check(SizeBoxes& b) {
  if (b.edit20.size() <= 2 || b.edit21.size() <= 2 || b.edit42.size() <= 2) return false;
  int a = std::clamp(digits_or_size_settings(b.edit20, 152), 148, 240);
  int c = std::max(std::clamp(digits_or_size_settings(b.edit21, 152), 148, 240), a);
  // A PrePost width that is no number takes the designed one.
  int p = std::clamp(digits_or_size_settings(b.edit42, 140), 120, 160);
  // Integer division rounds down, so 150 becomes 148. The lower bounds 148 and 120 are multiples
  // of 4, so the cut cannot go below them.
  const auto down4 = [](int v) { return std::to_string(v / 4 * 4); };
  b.edit20 = down4(a);
  b.edit21 = down4(c);
  b.edit42 = down4(p);
  return true;
}

void panel_size_check(SizeBoxes& b, bool rn_vetch) {
  // A box without a number counts as 0 here and so ends at its minimum.
  int e40 = digits_or_size_settings(b.edit40, 0), e39 = digits_or_size_settings(b.edit39, 0);
  int e42 = digits_or_size_settings(b.edit42, 0);
  int e41 = digits_or_size_settings(b.edit41, 0), e38 = digits_or_size_settings(b.edit38, 0);
  e40 = std::max(e40, rn_vetch ? 270 : 220);
  e39 = std::max(e39, rn_vetch ? 35 : 22);
  e41 = std::max(e41, 200);
  e38 = std::max(e38, rn_vetch ? 25 : 22);
  e42 = std::clamp(e42, 120, 200);
  // Limited only after both minimums are applied. The repeated minimums never exceed the normal
  // ones, so this cannot push a width below its own minimum.
  e41 = std::min(e41, e40);
  e38 = std::min(e38, e39);
  b.edit40 = std::to_string(e40);
  b.edit39 = std::to_string(e39);
  b.edit42 = std::to_string(e42);
  b.edit41 = std::to_string(e41);
  b.edit38 = std::to_string(e38);
}

void close_size_checks(SizeBoxes& b, std::array<int, 4>& sizes, int screen_width) {
  Edit20_21_Check(b);
  short_widths_default(b);
  haba_Size_c(b, sizes, screen_width);
}

namespace {

// The filter bar lays its columns out from the checked widths.
void widths_to_bar(Session& s) {
  s.bar.edit20 = s.win.form.size_boxes.edit20;
  s.bar.edit21 = s.win.form.size_boxes.edit21;
}

// The solver settings panel, looked up without making its place.
bool a_panel_shown(const Session& s) {
  const auto it = s.win.form.places.find(name_of(Ctl::a_panel));
  return it != s.win.form.places.end() && it->second.visible;
}

void hide_a_panel(Session& s) {
  if (!a_panel_shown(s)) return;
  place(s, Ctl::a_panel).visible = false;
  app::WaitTime(s, 1.0);
}

void options_operable(Session& s, bool on) {
  for (Ctl n : kSizeOptions) sw(s, n).enabled = on;
}

}  // namespace

bool panel_size(Session& s) {
  if (!shown(s, Ctl::BitBtn_ueue)) return false;
  place(s, Ctl::Macro_Panel).visible = true;
  // Must come before button_panel_set, which places the settings panel to the right of this one
  // while it is visible.
  hide_a_panel(s);
  // Enables all the options first; button_panel_set then disables those that do not apply, so the
  // reverse order would undo its choice.
  options_operable(s, true);
  button_panel_set(s);
  return true;
}

void button_panel_set(Session& s) {
  // Placed by its size, which is its contents'.
  if (s.win.acts.measure_style_panel) s.win.acts.measure_style_panel();
  sw(s, Ctl::View_touroku_win).enabled = false;
  sw(s, Ctl::Front_Adv_Keikoku).enabled = true;
  if (s.app.edition == Edition::QLarinMesh || s.app.build_config == "32") {
    sw(s, Ctl::j_onof_p).enabled = false;
    s.app.settings.fluid_output = 0;
  }
  sw(s, Ctl::Location_Teikei).enabled = true;
  Place& p = place(s, Ctl::Set_Whole_Style);
  MainForm& f = s.win.form;
  f.height = std::max(f.height, p.top + p.height + 150);
  p.left = a_panel_shown(s) ? place(s, Ctl::Batch_Panel).left + place(s, Ctl::a_panel).width + 6 : 60;
  // Keeps 30 above the batch panel but never higher than 60: with the batch panel at 500 and a
  // height of 300 the top is 170, with it at 350 the top is 60.
  p.top = std::max(place(s, Ctl::Batch_Panel).top - p.height - 30, 60);
  f.client_width = std::max(f.client_width, p.left + p.width + 20);
  p.visible = true;
}

void Panel35Click(Session& s) {
  place(s, Ctl::Edit11).visible = false;
  params::h_set(s);
  SizeBoxes& b = s.win.form.size_boxes;
  if (Edit20_21_Check(b)) color_set(s);
  // Runs after the check so that the bar gets the clamped texts; when the check refuses, the texts
  // go over as typed.
  widths_to_bar(s);
  app::WaitTime_2(s, 0.1);
  Panel_56_set(s);
  sw(s, Ctl::Dread).visible = true;
  sw(s, Ctl::y_solve).visible = true;
  color_set(s);
  const int k = panel_set_num(s);
  // The height box shows the launch buttons' height as laid out.
  if (const int h = place(s, Ctl::e_mac_1).height; h > 0) b.edit49 = std::to_string(h);
  // Writes the clamped sizes into the settings themselves, ahead of the layout steps below.
  haba_Size_c(b, s.app.settings.button_sizes, s.app.screen_width);
  selection::Panel_set(s, k);
  if (s.win.form.macro_panel_size_set) s.win.form.macro_panel_size_set(s);
  ask_shell(s, &ShellAsks::size_prepost);
  edit_box_place_length(s);
  Pro_button_low(s, false);
  elf_panel_color_set(s);
  mesh_set_up(s);
  app::WaitTime_2(s, 0.7);
  ask_shell(s, &ShellAsks::place_prepost);
}

// Unlike applying, this does no new layout of the panels itself; the settings panel stays visible
// through both waits and is hidden last.
void Panel30Click(Session& s) {
  close_size_checks(s.win.form.size_boxes, s.app.settings.button_sizes, s.app.screen_width);
  color_set(s);
  widths_to_bar(s);
  app::WaitTime_2(s, 0.1);
  options_operable(s, false);
  app::WaitTime_2(s, 0.7);
  place(s, Ctl::Set_Whole_Style).visible = false;
}

// Skips the running-operation test of panel_size and leaves the start panel's visibility alone.
void gokan_setClick(Session& s) {
  hide_a_panel(s);
  options_operable(s, true);
  button_panel_set(s);
}

}  // namespace kv::app
