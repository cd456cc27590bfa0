// What the flows and the shell ask the main window to show, by name: a
// panel shown, a menu item checked, a caption set. Each body here is the one
// place that names the control; the callers say what they want shown.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "main_window/main_form.h"

namespace kv {
struct Session;
}

namespace kv::app {

// shell
struct WindowRect;  // common/settings_record.h
// The main window's caption; whether it says the program is finishing.
void set_main_caption(Session& s, std::string caption);
bool finish_caption_shown(const Session& s);
// The file menu's caption: its name while the menus work, how to end the
// program while they do not.
void set_file_menu_caption(Session& s, std::string caption);
void hide_view_menu(Session& s);
void choose_fluid_output(Session& s);  // the item "流体解析出力" chosen
// The compatibility level the size panel shows (0 or 1).
int compat_level(const Session& s);
void set_compat_level(Session& s, int level);
// The main window's outer place and size.
WindowRect main_window_rect(const Session& s);
void place_main_window(Session& s, const WindowRect& r);
int main_window_width(const Session& s);
void move_main_window_down(Session& s, int pixels);
// The size and style panel's boxes as typed, and filled from the settings.
const SizeBoxes& size_panel_boxes(const Session& s);
void fill_size_panel_boxes(Session& s, const SizeBoxes& boxes);
// The centred notice panel of start-up runs.
bool priority_notice_shown(const Session& s);
void hide_priority_notice(Session& s);
bool showcase_running(const Session& s);  // the script showcase runs
bool window_busy(const Session& s);       // an operation is running
// The second status line: what was read or run last, and its name.
void show_file_status(Session& s, std::string text);
const std::string& file_status(const Session& s);
// The file-open dialog's choice; none when cancelled or when no dialog is there.
std::optional<std::string> ask_file_to_open(Session& s, const OpenRequest& r);
// The script display's background back to white.
void whiten_script_display(Session& s);
// The PrePost panel's position preset (Pset_FM0..3) checked.
void check_prepost_preset(Session& s, int preset);
// The close command refused while a run series goes on.
void refuse_window_close(Session& s, bool refused);
// The registered views kept while a series reads decks, and given back.
void keep_views_for_series(Session& s);
void give_back_views_after_series(Session& s);
// A parameter file registered in the information window; no while nothing answers.
bool param_file_registered(Session& s);
// The start-up buttons keep their marks while a run series goes on.
void hold_launch_marks_for_series(Session& s, bool held);

// Tool windows.
void show_param_window(Session& s, bool shown);          // the parameter window
void show_param_picture(Session& s, bool shown);         // the parameter picture window
void show_colour_window(Session& s, bool shown);
// A result read: the PrePost panel and the information window away, the
// parameter window's cancel buttons dimmed; the build buttons hidden.
void hide_windows_for_result_read(Session& s);
void hide_build_buttons_for_result_read(Session& s);
// The parameter row's combo and build buttons hidden for post-processing.
void hide_param_row_for_post(Session& s);
void show_heat_output_item(Session& s);
void hide_data_source_panel(Session& s);

// Captions.
void set_current_file_caption(Session& s, const std::string& name);
std::optional<std::string> solver_work_caption(Session& s);
std::string result_read_caption(Session& s);
std::string second_result_read_caption(Session& s);
void set_second_result_read_caption(Session& s, const char* caption);
void clear_mesh_caption(Session& s);

// Menu items.
void show_data_source_menu(Session& s, bool shown);
bool data_source_menu_shown(Session& s);
void show_param_read_item(Session& s, bool shown);
void enable_batch_overwrite(Session& s, bool enabled);
// The overwrite of the batch files offered under the caption given.
void offer_batch_overwrite(Session& s, const std::string& caption);
void check_script_read_item(Session& s, bool checked);
void check_script_window_item(Session& s);
bool view_menu_enabled(Session& s);
// The magnet drum case check: shown (main edition), checked.
void show_magnet_case_item(Session& s, bool shown);
void check_magnet_case(Session& s, bool checked);
bool magnet_case_checked(Session& s);
// The pre- and post-processing mode checks and the magnet case check cleared.
void clear_mode_checks(Session& s);
// The menus a script start enables.
void enable_main_menus(Session& s);
void check_history_items(Session& s, bool on);
void enable_history_menu(Session& s, bool enabled);

// The fix button of the parameter panel.
void show_fix_button(Session& s, bool shown);
void check_fix_button(Session& s, bool checked);

// The script text panel.
Place& script_panel(Session& s);
const Place& script_memo(Session& s);
bool script_panel_shown(Session& s);
bool script_memo_shown(Session& s);
// Its new place while it is dragged, and its new size.
void move_script_panel(Session& s, int left, int top);
void resize_script_panel(Session& s, int width, int height);
// Its controls fitted to the panel's size.
void fit_script_panel(Session& s);
// Its top below the capacity panel, or the mesh panel when that is hidden.
int script_panel_top_below_settings(Session& s);
int image_panel_bottom(Session& s);
void enable_script_overwrite_button(Session& s, bool enabled);
void enable_text_save_button(Session& s, bool enabled);
// The continuous-run list in the panel's place, or the script text.
void show_run_list(Session& s, bool shown);
bool run_list_shown(Session& s);
// The note shown while the start-up settings file is in the panel.
void show_init_file_note(Session& s, bool shown);
// The magnet case's settings file shown, with nothing to save it elsewhere.
void show_magnet_case_settings(Session& s);

// Panels.
Place& style_panel(Session& s);  // the size and style settings panel
bool style_panel_shown(Session& s);
Place& macro_panel(Session& s);  // the start-up buttons
Place& vtk_panel(Session& s);
Place& foam_mesh_panel(Session& s);
// The OpenFOAM panel's new place while it is dragged; the mesh panel follows
// at its right.
void move_vtk_panel(Session& s, int left, int top);
const Place& move_right_button(Session& s);
const Place& batch_panel(Session& s);
// The OpenFOAM panel's controls laid out, the mesh panel beside it; wide on
// screens over 1280 pixels, the retry button shown or not.
void lay_out_vtk_panel(Session& s, bool wide, bool retry_shown);
// The button that shows the solver panel again, hidden when the panel's
// bottom comes near it, or shown.
void hide_panel_button_if_covered(Session& s, int panel_bottom);
void show_panel_button(Session& s);
void hide_compare_panel(Session& s);
void hide_repeat_panel(Session& s);
// The two batch panels' visibility, and given back.
std::pair<bool, bool> batch_panels_shown(Session& s);
void show_batch_panels(Session& s, bool one, bool two);
void enable_reverse_combustion_check(Session& s);
void reset_reverse_combustion_check(Session& s);
void move_set_combo_left(Session& s);
bool set_combo_enabled(Session& s);
// Both emergency buttons of one width.
void even_emergency_buttons(Session& s);
// The priority-script panel sized and centred (not shown).
void centre_priority_panel(Session& s);
// The parameter row's value buttons.
bool value_buttons_shown(Session& s);
void show_value_buttons(Session& s, bool shown);
// The parameter display panel shown when the parameter row is placed.
void show_param_display_if_row_placed(Session& s);
bool param_edit11_shown(Session& s);
void hide_param_edit11(Session& s);
void show_batch_run_buttons(Session& s);
// The zoom buttons hidden and the read menus dimmed.
void withdraw_zoom_and_read_items(Session& s);

// The run series: the window locked before the first slot, each slot's
// banner, given back after the last.
void lock_controls_for_series(Session& s);
void show_series_banner(Session& s, const std::string& caption);
void unlock_controls_after_series(Session& s);
bool batch_info_shown(Session& s);
void show_batch_info(Session& s, bool shown);
// The start of a series: the start-up controls and the boiler import hidden.
// True when the boiler import was shown (it is dimmed too).
bool hide_controls_for_series_start(Session& s);
// The menu states a series changes, kept and given back.
struct SeriesMenus {
  std::array<bool, 2> shown{};
  std::array<bool, 6> enabled{};
};
SeriesMenus series_menus(Session& s);
void restore_series_menus(Session& s, const SeriesMenus& m);
// Before a series' run: the tool windows closed, the cancel buttons dimmed.
void close_windows_for_series(Session& s);
void hide_prepost_panel(Session& s);
// The emergency save follows the save of the decks.
void follow_emergency_save(Session& s);
void show_param_display_after_series(Session& s);
void disable_boiler_import(Session& s);

// The VTK read choice of the OpenFOAM panel reads results too.
bool vtk_reads_results(Session& s);

// flows
// The window marked busy while an operation runs (read by window_busy).
void mark_window_busy(Session& s, bool busy);
// The window's outer width, its client area's width and height; the client
// area made tall enough to reach down to y.
int window_outer_width(Session& s);
int window_client_width(Session& s);
int window_client_height(Session& s);
void stretch_window_to(Session& s, int y);
void show_post_window(Session& s, bool shown);
// Whether the script window counts as open (the parameter panel's layout asks).
bool script_window_open(Session& s);
// Menu items: the result output, "save as", the data-source read, the
// emergency menu.
void enable_output_menu(Session& s, bool enabled);
void enable_save_as_menu(Session& s, bool enabled);
void enable_data_source_read(Session& s);
void show_emergency_menu(Session& s, bool shown);
void set_face_numbering_label(Session& s, std::string_view label);
// The colour-scheme box's text (a "*" there lets a deck be saved under any name).
const std::string& scheme_box_text(Session& s);
// The script text panel: its menu item checked (editing), the read button,
// the save button shown, the start-up settings item checked, the text's
// background back to white, whether it shows text data a script read.
bool script_editing_checked(Session& s);
void check_script_editing(Session& s, bool checked);
void enable_script_read_button(Session& s, bool enabled);
void show_text_save_button(Session& s, bool shown);
void check_startup_settings_item(Session& s, bool checked);
void whiten_script_text(Session& s);
bool script_panel_shows_read_data(Session& s);
// The number box under the text: a line number or a run list item's.
void set_number_box(Session& s, int n);
const std::string& number_box_text(Session& s);
// The continuous-run list: its decks and the chosen item (-1 none).
const std::vector<std::string>& run_list_items(Session& s);
int run_list_choice(Session& s);
void choose_run_list_item(Session& s, int index);
// Panels shown or hidden, and the size and style panel's new left edge.
void show_script_panel(Session& s, bool shown);
void show_vtk_panel(Session& s, bool shown);
void show_foam_mesh_panel(Session& s, bool shown);
void hide_style_panel(Session& s);
void place_style_panel(Session& s, int left);

}  // namespace kv::app
