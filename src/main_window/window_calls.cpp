/*
 * Answers requests from the flows and the shell by reading and writing the window state held in
 * the session: plain fields of s.win and its form, and per-control records reached through sw,
 * place and text_of. The layout functions work out coordinates from the current records of
 * neighbouring controls, so sizes and visibility have to be set before they run. A run series uses
 * a group of these calls in order: menu states and views are kept, controls locked, a banner shown
 * for a slot, controls unlocked, and the kept states given back last.
 */
#include "main_window/window_calls.h"

#include <algorithm>

#include "common/settings_record.h"
#include "main_window/launch_panel.h"
#include "main_window/main_layout.h"
#include "main_window/main_window_state.h"
#include "session/session.h"
#include "solver/solver_state.h"

namespace kv::app {

// shell
void set_main_caption(Session& s, std::string caption) { s.win.main_caption = std::move(caption); }
// Compares the first three characters, case included. A caption shorter than three characters, or
// an empty one, simply compares unequal.
bool finish_caption_shown(const Session& s) { return s.win.main_caption.compare(0, 3, "Fin") == 0; }
void set_file_menu_caption(Session& s, std::string caption) { s.win.file1_caption = std::move(caption); }
void hide_view_menu(Session& s) { s.win.hyouji_menu_shown = false; }
void choose_fluid_output(Session& s) { s.win.fluid_output_on = true; }
int compat_level(const Session& s) { return s.win.gokan_c; }
void set_compat_level(Session& s, int level) { s.win.gokan_c = level; }

// The four values go into WindowRect by position, so left, top, width, height must stay in the
// order of its members.
WindowRect main_window_rect(const Session& s) {
  return {s.win.main_left, s.win.main_top, s.win.main_width, s.win.main_height};
}

void place_main_window(Session& s, const WindowRect& r) {
  s.win.main_left = r.left;
  s.win.main_top = r.top;
  s.win.main_width = r.width;
  s.win.main_height = r.height;
}

int main_window_width(const Session& s) { return s.win.main_width; }
void move_main_window_down(Session& s, int pixels) { s.win.main_top += pixels; }
const SizeBoxes& size_panel_boxes(const Session& s) { return s.win.form.size_boxes; }
void fill_size_panel_boxes(Session& s, const SizeBoxes& boxes) { s.win.form.size_boxes = boxes; }
bool priority_notice_shown(const Session& s) { return s.win.yusen_panel_shown; }
void hide_priority_notice(Session& s) { s.win.yusen_panel_shown = false; }
bool showcase_running(const Session& s) { return s.win.form.script_demo_running; }
bool window_busy(const Session& s) { return s.win.form.busy; }
void show_file_status(Session& s, std::string text) { s.win.form.status_text2 = std::move(text); }
const std::string& file_status(const Session& s) { return s.win.form.status_text2; }

// Without a dialog the answer is nullopt, the same as a cancelled choice, so callers need one test
// for both.
std::optional<std::string> ask_file_to_open(Session& s, const OpenRequest& r) {
  if (!s.win.form.open_dialog) return std::nullopt;
  return s.win.form.open_dialog(s, r);
}

void whiten_script_display(Session& s) { s.win.memo_colour = 0xFFFFFF; }
// A preset outside the four positions is pulled to the nearest one: 7 becomes 3 and -1 becomes 0.
void check_prepost_preset(Session& s, int preset) { s.win.pset_fm = std::clamp(preset, 0, 3); }
void refuse_window_close(Session& s, bool refused) { s.win.close_greyed = refused; }

// Copies the 31 rows of view settings into the form's one store. A second call before
// give_back_views_after_series replaces what the first one kept.
void keep_views_for_series(Session& s) {
  std::array<std::array<int, 6>, 31>& kept = s.win.form.series_views;
  for (std::size_t i = 0; i < kept.size(); ++i) kept[i] = s.app.settings.view_preset[i];
}

// Overwrites the current view settings with the kept rows, so view changes made in between are
// lost. It relies on keep_views_for_series having run first, since nothing here tells whether the
// store was filled.
void give_back_views_after_series(Session& s) {
  const std::array<std::array<int, 6>, 31>& kept = s.win.form.series_views;
  for (std::size_t i = 0; i < kept.size(); ++i) s.app.settings.view_preset[i] = kept[i];
}

// The callback is tested before it is called, so an unset one answers false instead of being
// invoked.
bool param_file_registered(Session& s) { return s.win.form.param_1_check && s.win.form.param_1_check(s); }
void hold_launch_marks_for_series(Session& s, bool held) { s.part<LaunchPanel>().solver_series = held; }

namespace {

// The menus a run series disables and enables again.
constexpr Ctl kSeriesMenus[] = {Ctl::settei, Ctl::hyouji_k, Ctl::hyouji, Ctl::Output, Ctl::File1, Ctl::Version_info, Ctl::RjVetch, Ctl::Read_Para};
// Check items disabled by lock_controls_for_series and enabled by unlock_controls_after_series;
// sharing one table keeps the two in step.
constexpr Ctl kSeriesChecks[] = {Ctl::cdata_1, Ctl::cdata_2, Ctl::cdata_3, Ctl::cdata_4, Ctl::cdata_5, Ctl::cdata_6, Ctl::cdata_7, Ctl::cdata_8};
// The menu states a series changes, given back as they were.
constexpr std::array<Ctl, 2> kSeriesShown{Ctl::RjVetch, Ctl::Read_Para};
// The position in this table is the index into SeriesMenus::enabled, as kSeriesShown's is into
// SeriesMenus::shown. The loops run over the tables' sizes, so a new entry needs the array in
// SeriesMenus made longer too.
constexpr std::array<Ctl, 6> kSeriesEnabled{Ctl::read_para_RN_Nomi, Ctl::Read_Para_And_RV, Ctl::Read_para_Kesto, Ctl::Output, Ctl::Output_1, Ctl::Output_2};

// The first pixel row below the control: top 30 and height 100 give 130.
int lower_edge(const Place& p) { return p.top + p.height; }

}  // namespace

void show_param_window(Session& s, bool shown) { sw(s, Ctl::Form17).visible = shown; }
void show_param_picture(Session& s, bool shown) { sw(s, Ctl::Form14).visible = shown; }
void show_colour_window(Session& s, bool shown) { sw(s, Ctl::Form3).visible = shown; }

void hide_windows_for_result_read(Session& s) {
  sw(s, Ctl::Form18).visible = false;
  sw(s, Ctl::Form6).visible = false;
  sw(s, Ctl::Form17_cancel_1).enabled = sw(s, Ctl::Form17_cancel_2).enabled = false;
}

void hide_build_buttons_for_result_read(Session& s) {
  for (Ctl b : {Ctl::Button1, Ctl::Button4, Ctl::Button8, Ctl::Form17_Button1, Ctl::Form17_Button4, Ctl::Form17_Button8, Ctl::Panel26})
    sw(s, b).visible = false;
}

void hide_param_row_for_post(Session& s) {
  for (Ctl b : {Ctl::para_combo, Ctl::Button1, Ctl::Button4, Ctl::Button8}) sw(s, b).visible = false;
}

void show_heat_output_item(Session& s) { sw(s, Ctl::output_3).visible = true; }
void hide_data_source_panel(Session& s) { sw(s, Ctl::Rv_panel_B).visible = false; }

void set_current_file_caption(Session& s, const std::string& name) { text_of(s.win.form, Ctl::fname_genzai).caption = name; }

// Hands on the optional itself, so a caller can tell a caption that was never set from an empty
// one. The two result-read getters below turn both cases into an empty string.
std::optional<std::string> solver_work_caption(Session& s) { return text_of(s.win.form, Ctl::SWork_panel).caption; }

std::string result_read_caption(Session& s) { return text_of(s.win.form, Ctl::Dread).caption.value_or(""); }

std::string second_result_read_caption(Session& s) { return text_of(s.win.form, Ctl::Dread_2).caption.value_or(""); }

void set_second_result_read_caption(Session& s, const char* caption) { text_of(s.win.form, Ctl::Dread_2).caption = caption; }

// Stores an empty string rather than nullopt, so the caption counts as set and blank.
void clear_mesh_caption(Session& s) { text_of(s.win.form, Ctl::mesh_h).caption = std::string(); }

void show_data_source_menu(Session& s, bool shown) { sw(s, Ctl::RjVetch).visible = shown; }
bool data_source_menu_shown(Session& s) { return sw(s, Ctl::RjVetch).visible; }
void show_param_read_item(Session& s, bool shown) { sw(s, Ctl::Read_Para).visible = shown; }
void enable_batch_overwrite(Session& s, bool enabled) { sw(s, Ctl::Output_1).enabled = enabled; }

void offer_batch_overwrite(Session& s, const std::string& caption) {
  app::sw(s, app::Ctl::Output_1).enabled = true;
  text_of(s.win.form, Ctl::Output_1).caption = caption;
}

void check_script_read_item(Session& s, bool checked) { sw(s, Ctl::Read).checked = checked; }
void check_script_window_item(Session& s) { sw(s, Ctl::macro_h).checked = true; }
bool view_menu_enabled(Session& s) { return sw(s, Ctl::hyouji).enabled; }
void show_magnet_case_item(Session& s, bool shown) { sw(s, Ctl::read_rensei).visible = shown; }
void check_magnet_case(Session& s, bool checked) { sw(s, Ctl::read_rensei).checked = checked; }
bool magnet_case_checked(Session& s) { return sw(s, Ctl::read_rensei).checked; }

void clear_mode_checks(Session& s) {
  sw(s, Ctl::p_Post).checked = false;
  sw(s, Ctl::P_Pre).checked = false;
  sw(s, Ctl::read_rensei).checked = false;
}

// Uses the same table as the series lock, so a menu added there is also enabled at a script start.
void enable_main_menus(Session& s) {
  for (Ctl menu : kSeriesMenus) sw(s, menu).enabled = true;
}

// The two items act as a pair: both are written together so that exactly one is checked.
void check_history_items(Session& s, bool on) {
  sw(s, Ctl::rireki_set_yes).checked = on;
  sw(s, Ctl::rireki_set_no).checked = !on;
}

void enable_history_menu(Session& s, bool enabled) { sw(s, Ctl::rireki_set).enabled = enabled; }

void show_fix_button(Session& s, bool shown) { sw(s, Ctl::FIX1).visible = shown; }
void check_fix_button(Session& s, bool checked) { sw(s, Ctl::FIX1).checked = checked; }

// Returns the live record, so a caller's changes to it take effect in the window state, while
// script_memo gives a read-only view.
Place& script_panel(Session& s) { return place(s, Ctl::e_panel); }
const Place& script_memo(Session& s) { return place(s, Ctl::Memo_macro_2); }
bool script_panel_shown(Session& s) { return place(s, Ctl::e_panel).visible; }
bool script_memo_shown(Session& s) { return place(s, Ctl::Memo_macro_2).visible; }
void move_script_panel(Session& s, int left, int top) {
  Place& panel = place(s, Ctl::e_panel);
  panel.left = left;
  panel.top = top;
}
// Changes the panel's own size alone. fit_script_panel has to follow for the controls inside to
// take up the new width and height.
void resize_script_panel(Session& s, int width, int height) {
  Place& panel = place(s, Ctl::e_panel);
  panel.width = width;
  panel.height = height;
}

// Lays the top row out from both ends and gives the search box what is left between. With a panel
// 400 wide, a close button 20 wide and no vssz mark, the close button stands at 372 and the row
// ends at 366. If the three buttons before the box are 30 wide, it starts at 100; if the controls
// after it need 76, the 190 left over are cut to 160.
void fit_script_panel(Session& s) {
  const Place& panel = place(s, Ctl::e_panel);
  Place& b5 = place(s, Ctl::Button5);
  b5.left = panel.width - b5.width - 8;
  // The close button has gone to the right end: the other controls of the
  // top row follow one another from the left, the search box taking what
  // is left before the close button (before the init file's mark while it
  // shows), so none lies on another.
  constexpr int gap = 2;
  // Placed even while hidden, but it takes room from the row only when visible, through row_end
  // below.
  Place& vssz = place(s, Ctl::vssz);
  vssz.left = b5.left - vssz.width - 20;
  const int row_end = vssz.visible ? vssz.left - 4 : b5.left - 6;
  Place& combo = place(s, Ctl::kensaku_combo);
  const Ctl before[] = {Ctl::read_mac_2, Ctl::BitBtn3, Ctl::BitBtn8};
  const Ctl after[] = {Ctl::ken_b2, Ctl::ken_b1, Ctl::Edit17};
  int x = 4;
  for (Ctl n : before) {
    place(s, n).left = x;
    x += place(s, n).width + gap;
  }
  // The width needed behind the search box, gaps included, is summed before anything there is
  // placed, because the box's width depends on it.
  int tail = 0;
  for (Ctl n : after) tail += place(s, n).width + gap;
  combo.left = x;
  // Held between 40 and 160, so the box neither vanishes in a narrow panel nor spreads across a
  // wide one. The controls after it are then placed from its actual right edge.
  combo.width = std::clamp(row_end - tail - x, 40, 160);
  x = combo.left + combo.width + gap;
  for (Ctl n : after) {
    place(s, n).left = x;
    x += place(s, n).width + gap;
  }
  // The status line at the panel's foot, whatever height it has.
  Place& status = place(s, Ctl::StatusBar4);
  // Uses the status line's current height: in a panel 300 high, a line of 19 starts at 281.
  status.top = panel.height - status.height;
  Place& memo = place(s, Ctl::Memo_macro_2);
  // The text's right edge lies one pixel past the close button's. With that button at 372, 20
  // wide, and the text starting at 4, the width is 389.
  memo.width = b5.left + b5.width + 1 - memo.left;
  // Keeps 32 pixels besides the status line: a panel 300 high with a status line of 19 leaves 249.
  memo.height = panel.height - place(s, Ctl::StatusBar4).height - 32;
  Place& list = place(s, Ctl::list_renzoku);
  // The run list takes the text's size because show_run_list swaps one for the other in the same
  // panel.
  list.width = memo.width;
  list.height = memo.height;
}

// A visible capacity panel ending at 130 gives 134. When it is hidden its place is ignored and the
// mesh control's lower edge plus 10 is used.
int script_panel_top_below_settings(Session& s) {
  const Place& capa = place(s, Ctl::Capa_set_panel);
  return capa.visible ? lower_edge(capa) + 4 : lower_edge(place(s, Ctl::mesh_h)) + 10;
}

int image_panel_bottom(Session& s) { return lower_edge(place(s, Ctl::i_Panel)); }

void enable_script_overwrite_button(Session& s, bool enabled) { sw(s, Ctl::BitBtn3).enabled = enabled; }
void enable_text_save_button(Session& s, bool enabled) { sw(s, Ctl::BitBtn8).enabled = enabled; }

// Swaps two sets of controls by writing opposite visibility to them, so list and text are never
// left showing together by this call. Edit17 is in neither set and keeps its state, as the number
// box serves both views.
void show_run_list(Session& s, bool shown) {
  for (Ctl name : {Ctl::list_renzoku, Ctl::Edit44}) place(s, name).visible = shown;
  for (Ctl name : {Ctl::Memo_macro_2, Ctl::read_mac_2, Ctl::BitBtn3, Ctl::BitBtn8, Ctl::ken_b1, Ctl::ken_b2, Ctl::kensaku_combo})
    place(s, name).visible = !shown;
  // The close button stays visible but cannot be used while the list is shown.
  sw(s, Ctl::Button5).enabled = !shown;
  // Repeats fit_script_panel's height rule, so the list fits even if the panel changed height
  // since the last fit. The two formulas must change together.
  if (shown) place(s, Ctl::list_renzoku).height = place(s, Ctl::e_panel).height - place(s, Ctl::StatusBar4).height - 32;
}

bool run_list_shown(Session& s) { return place(s, Ctl::list_renzoku).visible; }
// Visibility is set before the fit because fit_script_panel reads it to decide where the row ends;
// in the other order the search box would be sized for the previous state.
void show_init_file_note(Session& s, bool shown) {
  place(s, Ctl::vssz).visible = shown;
  fit_script_panel(s);
}

void show_magnet_case_settings(Session& s) {
  place(s, Ctl::e_panel).visible = true;
  place(s, Ctl::BitBtn8).visible = false;
  place(s, Ctl::Edit44).visible = false;
}

Place& style_panel(Session& s) { return place(s, Ctl::Set_Whole_Style); }
bool style_panel_shown(Session& s) { return shown(s, Ctl::Set_Whole_Style); }
Place& macro_panel(Session& s) { return place(s, Ctl::Macro_Panel); }
Place& vtk_panel(Session& s) { return place(s, Ctl::VTK_PANEL); }
Place& foam_mesh_panel(Session& s) { return place(s, Ctl::foam_mesh_panel); }
// The mesh panel stands beside the OpenFOAM panel, or under it when the
// main window is too narrow to hold both on one line.
static void place_mesh_panel(Session& s, const Place& panel, Place& mesh) {
  // Counts a gap of 3 and both widths against the client area. A panel at 10, 600 wide, and a mesh
  // panel 190 wide need 803: at that width the mesh panel goes to 613, at 802 it drops below the
  // panel, aligned with its left edge.
  const bool beside = panel.left + panel.width + 3 + mesh.width <= window_client_width(s);
  mesh.left = beside ? panel.left + panel.width + 3 : panel.left;
  mesh.top = beside ? panel.top : panel.top + panel.height + 3;
}

// The panel's new position is written first, since the mesh panel's place is worked out from it.
void move_vtk_panel(Session& s, int left, int top) {
  Place& panel = place(s, Ctl::VTK_PANEL);
  Place& mesh = place(s, Ctl::foam_mesh_panel);
  panel.left = left;
  panel.top = top;
  place_mesh_panel(s, panel, mesh);
}
const Place& move_right_button(Session& s) { return place(s, Ctl::BitBtn_migi); }
const Place& batch_panel(Session& s) { return place(s, Ctl::Batch_Panel); }

// A bottom edge exactly at the button's top still leaves it visible. This call can only hide the
// button; show_panel_button brings it back.
void hide_panel_button_if_covered(Session& s, int panel_bottom) {
  Place& khyouji = place(s, Ctl::BitBtn_KHYOUJI);
  if (panel_bottom > khyouji.top) khyouji.visible = false;
}

void show_panel_button(Session& s) { place(s, Ctl::BitBtn_KHYOUJI).visible = true; }
void hide_compare_panel(Session& s) { place(s, Ctl::sansho_para_panel).visible = false; }
void hide_repeat_panel(Session& s) { place(s, Ctl::kpanel).visible = false; }

std::pair<bool, bool> batch_panels_shown(Session& s) { return {sw(s, Ctl::Batch_Panel).visible, sw(s, Ctl::Batch_Panel2).visible}; }

void show_batch_panels(Session& s, bool one, bool two) {
  sw(s, Ctl::Batch_Panel).visible = one;
  sw(s, Ctl::Batch_Panel2).visible = two;
}

void enable_reverse_combustion_check(Session& s) { sw(s, Ctl::CheckBox1).enabled = true; }

void reset_reverse_combustion_check(Session& s) {
  sw(s, Ctl::CheckBox1).enabled = true;
  sw(s, Ctl::CheckBox1).checked = false;
}

void move_set_combo_left(Session& s) { place(s, Ctl::Combo_NE).left = 2; }
bool set_combo_enabled(Session& s) { return sw(s, Ctl::Combo_NE).enabled; }
void even_emergency_buttons(Session& s) { place(s, Ctl::kinkyuu_panel_R1).width = place(s, Ctl::kinkyuu_panel_L1).width; }

// The width comes first because the left edge depends on it. If Edit32 ends at 296 the panel is
// 300 wide, and a client width of 1000 puts it at 350. Vertically it sits 30 pixels above the
// centre: a height of 100 in a client height of 700 gives top 270.
void centre_priority_panel(Session& s) {
  Place& yusen = place(s, Ctl::yusen_panel);
  const Place& e32 = place(s, Ctl::Edit32);
  yusen.width = e32.left + e32.width + 4;
  yusen.left = s.win.form.client_width / 2 - yusen.width / 2;
  yusen.top = s.win.form.client_height / 2 - yusen.height / 2 - 30;
}

bool value_buttons_shown(Session& s) { return place(s, Ctl::Button8).visible; }

void show_value_buttons(Session& s, bool shown) {
  for (Ctl n : {Ctl::Button8, Ctl::Button4, Ctl::Button1}) place(s, n).visible = shown;
}

// A combo further right than 10 counts as a placed row. The panel is shown here but never hidden.
void show_param_display_if_row_placed(Session& s) {
  Place& panel26 = place(s, Ctl::Panel26);
  if (!panel26.visible && place(s, Ctl::para_combo).left > 10) panel26.visible = true;
}

bool param_edit11_shown(Session& s) { return place(s, Ctl::Edit11).visible; }
void hide_param_edit11(Session& s) { place(s, Ctl::Edit11).visible = false; }

void show_batch_run_buttons(Session& s) {
  for (Ctl n : {Ctl::B_shokyo, Ctl::button7, Ctl::B_Start}) sw(s, n).visible = true;
}

void withdraw_zoom_and_read_items(Session& s) {
  for (Ctl b : {Ctl::BitBtn1, Ctl::BitBtn2}) place(s, b).visible = false;
  for (Ctl m : {Ctl::Read, Ctl::Dread, Ctl::y_solve, Ctl::macro_h}) sw(s, m).enabled = false;
}

// Hides or disables the controls with fixed values and remembers nothing, so states that must come
// back have to be taken with series_menus beforehand. The edit boxes, the parameter windows and
// several panels hidden here are not shown again by unlock_controls_after_series.
void lock_controls_for_series(Session& s) {
  for (Ctl n : {Ctl::Form14, Ctl::Panel26, Ctl::para_Panel, Ctl::B_shokyo, Ctl::button7, Ctl::B_Start, Ctl::batch_inf, Ctl::PaneL_KetaD, Ctl::Form17_Button1, Ctl::Form17_Button4, Ctl::Form17_Button8, Ctl::Form17})
    sw(s, n).visible = false;
  for (Ctl n : {Ctl::para_combo, Ctl::Button1, Ctl::Button4, Ctl::Button8, Ctl::Edit1, Ctl::Edit2, Ctl::Edit3, Ctl::Edit4, Ctl::Edit5, Ctl::Edit6, Ctl::Edit7, Ctl::Edit8, Ctl::Edit9, Ctl::Edit10})
    place(s, n).visible = false;
  sw(s, Ctl::batch_Panel_n).enabled = false;
  for (Ctl n : kSeriesChecks) sw(s, n).enabled = false;
  for (Ctl n : kSeriesMenus) sw(s, n).enabled = false;
}

void show_series_banner(Session& s, const std::string& caption) {
  Place& banner = place(s, Ctl::b_teisi_2);
  banner.visible = true;
  text_of(s.win.form, Ctl::b_teisi_2).caption = caption;
  place_stop_beside_banner(s);
  for (Ctl n : {Ctl::BitBtn1, Ctl::BitBtn2, Ctl::Panel_UP, Ctl::Panel_DN}) place(s, n).visible = false;
  for (Ctl n : {Ctl::Form11, Ctl::Form14, Ctl::Panel26}) sw(s, n).visible = false;
}

// Sets fixed states rather than earlier ones. restore_series_menus has to come after it, or the
// kept enabled state of Output would be overwritten here.
void unlock_controls_after_series(Session& s) {
  place(s, Ctl::b_teisi_2).visible = false;
  // The stop button goes back beside the progress bar.
  place(s, Ctl::Teisi).left = place(s, Ctl::ProgressBar1).right() + 8;
  sw(s, Ctl::batch_Panel_n).enabled = true;
  for (Ctl n : kSeriesChecks) sw(s, n).enabled = true;
  show_batch_run_buttons(s);
  for (Ctl n : kSeriesMenus) sw(s, n).enabled = true;
  // Must follow the loop above, which enables Output unconditionally. Output and the emergency
  // save then take the state of Output_2, so both stay disabled if that item is.
  sw(s, Ctl::Output).enabled = sw(s, Ctl::out_kinkyuu).enabled = sw(s, Ctl::Output_2).enabled;
  for (Ctl n : {Ctl::BitBtn1, Ctl::BitBtn2}) place(s, n).visible = true;
  // Reads BitBtn1 after the line above has set it, so the two panels appear together with the zoom
  // buttons.
  for (Ctl n : {Ctl::Panel_UP, Ctl::Panel_DN}) place(s, n).visible = place(s, Ctl::BitBtn1).visible;
  // The build buttons and the combo are put away, not shown: bringing the parameter row back is
  // left to a later call such as show_value_buttons.
  place(s, Ctl::Button1).visible = false;
  for (Ctl n : {Ctl::Button4, Ctl::Button8, Ctl::para_combo}) place(s, n).visible = false;
}

bool batch_info_shown(Session& s) { return sw(s, Ctl::batch_inf).visible; }
void show_batch_info(Session& s, bool shown) { sw(s, Ctl::batch_inf).visible = sw(s, Ctl::CheckBox2).visible = shown; }

// With torikomi not visible it returns early and leaves ComboBox10 untouched. Otherwise both are
// disabled but remain visible, and true tells the caller so.
bool hide_controls_for_series_start(Session& s) {
  sw(s, Ctl::renzoku).visible = sw(s, Ctl::nyuryoku_but).visible = false;
  if (!sw(s, Ctl::torikomi).visible) return false;
  sw(s, Ctl::torikomi).enabled = sw(s, Ctl::ComboBox10).enabled = false;
  return true;
}

// Takes a snapshot by value, so it must be called before the first change a series makes to these
// menus.
SeriesMenus series_menus(Session& s) {
  SeriesMenus m;
  for (std::size_t i = 0; i < kSeriesShown.size(); ++i) m.shown[i] = sw(s, kSeriesShown[i]).visible;
  for (std::size_t i = 0; i < kSeriesEnabled.size(); ++i) m.enabled[i] = sw(s, kSeriesEnabled[i]).enabled;
  return m;
}

void restore_series_menus(Session& s, const SeriesMenus& m) {
  for (std::size_t i = 0; i < kSeriesShown.size(); ++i) sw(s, kSeriesShown[i]).visible = m.shown[i];
  for (std::size_t i = 0; i < kSeriesEnabled.size(); ++i) sw(s, kSeriesEnabled[i]).enabled = m.enabled[i];
}

void close_windows_for_series(Session& s) {
  for (Ctl n : {Ctl::Form17_cancel_1, Ctl::Form17_cancel_2}) sw(s, n).enabled = false;
  for (Ctl n : {Ctl::Form6, Ctl::Form10}) sw(s, n).visible = false;
  sw(s, Ctl::jyouhou_h).checked = false;
}

void hide_prepost_panel(Session& s) { sw(s, Ctl::Form18).visible = false; }
// Copies the state once; a later change to Output_2 needs another call.
void follow_emergency_save(Session& s) { sw(s, Ctl::out_kinkyuu).enabled = sw(s, Ctl::Output_2).enabled; }

// An unplaced row leaves Panel26 as it is. For a placed row the panel follows Button4 both ways,
// so directly after unlock_controls_after_series, which hides Button4, it is hidden as well.
void show_param_display_after_series(Session& s) {
  if (place(s, Ctl::para_combo).left > 10) sw(s, Ctl::Panel26).visible = place(s, Ctl::Button4).visible;
}

void disable_boiler_import(Session& s) { sw(s, Ctl::torikomi).enabled = false; }

// Item 0 and any negative index give false.
bool vtk_reads_results(Session& s) {
  // vtk_combo: "メッシュのみ" (item 0) or "解を読む" as the panel's choice holds it.
  return s.solver.foam_run.vtk_combo > 0;
}

// Places two lines of controls and a hint line below them, first at the preferred path box width,
// then once more with a narrower box if the window lacks room. With wide off and retry shown, the
// path box is 330, the last control ends at 717 and the panel is 722 wide and 76 high.
void lay_out_vtk_panel(Session& s, bool wide, bool retry_shown) {
  auto at = [&s](Ctl n) -> Place& { return place(s, n); };
  Place &e1 = at(Ctl::vtk_E1), &e2 = at(Ctl::VTK_E2), &del = at(Ctl::DEL_VTK), &vs = at(Ctl::VTK_S), &vp = at(Ctl::vtks_panel);
  Place &rd = at(Ctl::Read_VTKG2), &fs = at(Ctl::foam_s), &vc = at(Ctl::vtk_combo), &tc = at(Ctl::vtk_tcombo), &cd = at(Ctl::ControlDict_B);
  Place &re = at(Ctl::Retry), &op = at(Ctl::OP_result_combo), &sol = at(Ctl::Foa_sol_paneL);
  Place &mk = at(Ctl::Foam_mesh_makeB), &app = at(Ctl::foam_mesh_app), &mr = at(Ctl::Foam_mesh_ReadB), &ch = at(Ctl::foam_mesh_change),
        &sf = at(Ctl::setfields);
  Place &panel = at(Ctl::VTK_PANEL), &mesh = at(Ctl::foam_mesh_panel);
  const auto right = [](const Place& p) { return p.left + p.width; };
  const auto bottom = [](const Place& p) { return p.top + p.height; };
  e1.height = 22, vc.height = tc.height = op.height = e2.height = 22;
  // Set before lay runs, because the widths and left edges there depend on whether the retry
  // button shows.
  re.visible = retry_shown;
  // First line.
  e1.top = 5;
  fs.top = e2.top = re.top = op.top = e1.top;
  cd.top = bottom(e1);
  vs.height = re.height = vp.height = sol.height = cd.height = e1.height;
  // Builds the layout from the path box width e2w and fixed widths. Left edges chain from one
  // control's right edge to the next, so widths must come first. Nothing accumulates between
  // calls, which is why a second call with another width is sound.
  const auto lay = [&](int e2w) {
    // Widths.
    // Each wide enough for its caption or longest choice in either language.
    e2.width = e2w;
    sol.width = 70;
    re.width = 58;
    vc.width = 130, cd.width = 68, del.width = 64, mk.width = 72, ch.width = 40, e1.width = 200;
    vs.width = 62;
    tc.width = re.width + sol.width;
    op.width = re.visible ? 50 : re.width / 3 + 50;
    rd.width = cd.width;
    fs.width = vs.width;
    mr.width = mk.width;
    app.width = mk.width + ch.width + mr.width;
    // Lefts.
    del.left = 5;
    e1.left = del.left;
    // A provisional left for cd, used just below to place vp; both get their final left further
    // down.
    cd.left = e2.left = right(e1);
    vp.left = right(cd);
    op.left = right(e2);
    re.left = right(e2) + op.width;
    // With retry hidden, its room is partly given up: op is 69 wide instead of 50 and re moves
    // back by 39. At a path box of 330 the panel is then 702 wide instead of 722.
    if (!re.visible) re.left += re.width / 3 - re.width;
    vs.left = re.left;
    // vs is wider than re, 62 against 58, and both start at the same left edge, so the larger
    // right edge keeps the next controls clear of either line's button.
    fs.left = sol.left = std::max(right(re), right(vs));
    tc.left = re.left - tc.width;
    vc.left = right(del);
    rd.left = right(vc);
    cd.left = right(rd);
    mk.left = sf.left = app.left = del.left;
    ch.left = right(mk);
    mr.left = right(ch);
    sf.visible = false;
    // Second line.
    vp.top = bottom(e1);
    // vp's top serves here as the top of the second line, 27, for the controls that follow. vp
    // itself moves down to 49 afterwards, so this must be read before that.
    tc.top = sol.top = del.top = vp.top;
    rd.top = vs.top = vc.top = del.top;
    mk.top = mr.top = ch.top = e1.top;
    app.top = sf.top = vp.top;
    fs.height = mk.height = mr.height = ch.height = app.height = vs.height;
    sf.height = app.height;
    del.height = vp.height;
    rd.height = del.height;
    panel.height = e1.top + bottom(vp);
    // The step choice is shown unless the result button's caption begins
    // with "*" (its caption "結果読込" never does).
    tc.visible = true;
    panel.width = right(sol) + del.left;
    // The registration button's hint is long: it has a line of its own under
    // the second, as wide as the panel.
    vp.top = bottom(del);
    vp.left = del.left;
    vp.width = right(sol) - del.left;
    panel.height = bottom(vp) + e1.top;
  };
  // The case path box gives up width (down to 150) where the window is
  // narrower than the panel: every button stays inside it.
  const int natural = wide ? 380 : 330;
  lay(natural);
  // Room from the panel's left edge to the client's right edge, less 2. A panel partly off the
  // left side is measured as if it stood at 0.
  const int room = window_client_width(s) - std::max(panel.left, 0) - 2;
  // The panel's width changes one for one with the path box, so the excess is simply taken off. A
  // client width of 700 with the panel at 10 leaves 688, 34 less than 722, so the box becomes 296.
  // A room of zero or less keeps the preferred width.
  if (room > 0 && panel.width > room) lay(std::max(150, natural - (panel.width - room)));
  // The mesh panel is sized after the final pass and placed last, since place_mesh_panel compares
  // both panels' finished widths with the window. Its width is the app button's 184 plus a margin
  // of 5 on either side, 194.
  mesh.height = panel.height;
  mesh.width = 2 * mk.left + app.width;
  place_mesh_panel(s, panel, mesh);
}

// flows
void mark_window_busy(Session& s, bool busy) { s.win.form.busy = busy; }
int window_outer_width(Session& s) { return s.win.form.width; }
int window_client_width(Session& s) { return s.win.form.client_width; }
int window_client_height(Session& s) { return s.win.form.client_height; }

// Only grows the client area: a y above the current bottom changes nothing.
void stretch_window_to(Session& s, int y) {
  int& h = s.win.form.client_height;
  h = std::max(h, y);
}

void show_post_window(Session& s, bool shown) { s.win.form.post_window_shown = shown; }
// Read from the script's own state, unlike the neighbouring calls that read s.win.
bool script_window_open(Session& s) { return s.script.script_window_shown; }
void enable_output_menu(Session& s, bool enabled) { s.win.output_menu_enabled = enabled; }
void enable_save_as_menu(Session& s, bool enabled) { s.win.output2_menu_enabled = enabled; }
void enable_data_source_read(Session& s) { s.win.rjvetch_menu_enabled = true; }
void show_emergency_menu(Session& s, bool shown) { s.win.emergency_menu_shown = shown; }
// The label is copied into a string, so the caller's text need not outlive the call.
void set_face_numbering_label(Session& s, std::string_view label) { s.win.face_label = std::string(label); }
const std::string& scheme_box_text(Session& s) { return s.win.combo4_text; }

bool script_editing_checked(Session& s) { return s.win.macro_h2; }
void check_script_editing(Session& s, bool checked) { s.win.macro_h2 = checked; }
void enable_script_read_button(Session& s, bool enabled) { s.win.read_mac_2_enabled = enabled; }
void show_text_save_button(Session& s, bool shown) { s.win.display_save_shown = shown; }
void check_startup_settings_item(Session& s, bool checked) { s.win.scrip_sets = checked; }
// Writes the same field as whiten_script_display, so either call has the same effect.
void whiten_script_text(Session& s) { s.win.memo_colour = 0xFFFFFF; }
// The save button's caption doubles as the flag: exactly "*" means yes.
bool script_panel_shows_read_data(Session& s) { return s.win.display_save_caption == "*"; }

void set_number_box(Session& s, int n) { s.win.form.edit17_text = std::to_string(n); }
const std::string& number_box_text(Session& s) { return s.win.form.edit17_text; }
const std::vector<std::string>& run_list_items(Session& s) { return s.win.form.renzoku_items; }
int run_list_choice(Session& s) { return s.win.form.renzoku_index; }
// The index is stored as given, without a look at run_list_items; -1 clears the choice.
void choose_run_list_item(Session& s, int index) { s.win.form.renzoku_index = index; }

void show_script_panel(Session& s, bool shown) { place(s, Ctl::e_panel).visible = shown; }
void show_vtk_panel(Session& s, bool shown) { place(s, Ctl::VTK_PANEL).visible = shown; }
void show_foam_mesh_panel(Session& s, bool shown) { place(s, Ctl::foam_mesh_panel).visible = shown; }
void hide_style_panel(Session& s) { place(s, Ctl::Set_Whole_Style).visible = false; }
void place_style_panel(Session& s, int left) { place(s, Ctl::Set_Whole_Style).left = left; }

}  // namespace kv::app
