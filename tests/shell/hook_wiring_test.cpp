// Every hook and service slot of the core is set where the program is put
// together, set by the window that owns it, or listed here as deliberately
// open with its reason. A slot added without wiring fails this test.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <regex>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "commands/element/elem_check.h"
#include "commands/element/element_state.h"
#include "commands/node/node_state.h"
#include "commands/selection/set_box_hook.h"
#include "common/deck_header_hook.h"
#include "common/face_build.h"
#include "common/fluent_faces.h"
#include "common/heat_boundary_hook.h"
#include "common/installed_solvers_ask.h"
#include "common/prepost_state.h"
#include "common/shell_asks.h"
#include "common/view_panel_state.h"
#include "common/waits.h"
#include "common/window_asks.h"
#include "editor/output_link.h"
#include "common/heat_state.h"
#include "main_window/launch_panel.h"
#include "main_window/main_menu_asks.h"
#include "main_window/main_window_state.h"
#include "main_window/window_acts.h"
#include "model/face_list.h"
#include "output/save.h"
#include "params/build.h"
#include "params/launch_mark.h"
#include "common/params_state.h"
#include "params/repeat_state.h"
#include "params/window_asks.h"
#include "results/post_panel_play.h"
#include "results/result_steps.h"
#include "run/view_panel_switch.h"
#include "script/output_plan.h"
#include "script/prepost_values.h"
#include "script/view_step_asks.h"
#include "script/window_asks.h"
#include "selection/bar_controls.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "solver/continuous_mode.h"
#include "solver/emergency_buttons.h"
#include "solver/solver_state.h"

namespace kv {
namespace {

// One row of the table of slots that a newly built Session must already have filled. The header
// and member strings together form the key that is matched against the scan of the headers, while
// set answers for one given Session. The row holds no Session itself, so the same table serves
// whichever one a test builds.
struct Installed {
  // The path below src/ with forward slashes, spelled as declared_slots() makes it. The compiler
  // does not check this string. A wrong path shows up in the last test twice: the real slot is
  // unlisted, and the listed one is no longer declared.
  const char* header;
  // The bare member name without its struct. Two structs in one header that both have a member of
  // this name share one key, whereas the same name in two headers gives two keys, as
  // show_emergency_menu does in common/window_asks.h and script/window_asks.h.
  const char* member;
  // Looks the slot up in the Session passed in and tells whether it holds a callable. It tests the
  // slot without calling it, so checking a row does not run the hook behind it.
  std::function<bool(Session&)> set;
};

// Builds a row from one spelling of the member: #member makes the key and expr.member makes the
// access, so a renamed member stops the build instead of leaving a stale name. The expression is
// pasted into the lambda, where s means the lambda's own parameter, and is evaluated only when set
// is called. The cast is needed because std::function converts to bool only explicitly. An
// expression with a comma between angle brackets would be split into two macro arguments.
#define KV_SLOT(header, member, expr) \
  Installed { header, #member, [](Session& s) { return static_cast<bool>(expr.member); } }

// Set by every Session, batch mode and windows alike (shell/assemble.cpp,
// shell/session.cpp and the subsystems' own installers).
const std::vector<Installed>& installed() {
  // Built on the first call and kept until the program ends, so the tests that walk it share one
  // copy. The order of rows does not matter, since each is checked alone or put into a set; rows
  // of one header may therefore stand apart. A slot belongs here only if constructing a Session is
  // enough to fill it; one filled later by a window or a run goes into kElsewhere.
  static const std::vector<Installed> v = {
      KV_SLOT("model/model_store.h", reproject_depth, s.model),
      KV_SLOT("model/model_store.h", rebuild_shown_faces, s.model),
      KV_SLOT("model/model_store.h", kaiten_no_scale, s.model),
      KV_SLOT("common/face_build.h", offset, s.part<app::ShellLayerHook>()),
      KV_SLOT("common/fluent_faces.h", p_prem_checked, s.part<app::PairingNoteHook>()),
      KV_SLOT("common/heat_boundary_hook.h", write, s.part<app::HeatBoundaryHook>()),
      KV_SLOT("common/deck_header_hook.h", read_young, s.part<app::DeckHeaderHook>()),
      KV_SLOT("common/deck_header_hook.h", case_check, s.part<app::DeckHeaderHook>()),
      KV_SLOT("common/deck_header_hook.h", write_line_get_temp, s.part<app::DeckHeaderHook>()),
      KV_SLOT("common/installed_solvers_ask.h", find, s.part<app::InstalledSolversAsk>()),
      KV_SLOT("main_window/main_menu_asks.h", DreadClick, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", Dread_2Click, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", read_para_RN_NomiClick, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", Read_Para_And_RVClick, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", Read_para_KestoClick, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", Read_para_4Click, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", Read_Rhvetch_GUIClick, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", RhVetch1Click, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", Read_ParaClick, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", s_setClick, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", y_solveClick, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", SVTKClick, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", Output_1Click, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", Output_2Click, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", Combo_staticClick, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", import_item, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", size_set_2Click, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", size_set_3Click, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", Version_information_StartClick, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", V_info_show, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", rireki_set_yesClick, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", rireki_set_noClick, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", ReadClick, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", kidou_touroku, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", k_sakujyo, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", Pset_FMClick, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", set_post_button_form18_all, s.part<app::MainMenuAsks>()),
      KV_SLOT("main_window/main_menu_asks.h", Macro_hClick, s.part<app::MainMenuAsks>()),
      KV_SLOT("params/launch_mark.h", mark, s.part<params::LaunchMark>()),
      KV_SLOT("params/build.h", colouring_redraws, s.part<params::WholeModelRedraw>()),
      KV_SLOT("commands/selection/set_box_hook.h", renamed, s.part<commands::SetBoxHook>()),
      KV_SLOT("common/shell_asks.h", write_settings, s.part<app::ShellAsks>()),
      KV_SLOT("common/shell_asks.h", reset_start_scripts, s.part<app::ShellAsks>()),
      KV_SLOT("common/shell_asks.h", recolour_prepost, s.part<app::ShellAsks>()),
      KV_SLOT("common/shell_asks.h", size_prepost, s.part<app::ShellAsks>()),
      KV_SLOT("common/shell_asks.h", place_prepost, s.part<app::ShellAsks>()),
      KV_SLOT("common/params_state.h", h_set, s.params.seams),
      KV_SLOT("common/params_state.h", edit_click, s.params.seams),
      KV_SLOT("common/params_state.h", grid2_select, s.params.seams),
      KV_SLOT("common/params_state.h", edit_form17_to_form1, s.params.seams),
      KV_SLOT("common/params_state.h", edit_form1_to_form17, s.params.seams),
      KV_SLOT("common/params_state.h", para_henka_check, s.params.seams),
      KV_SLOT("common/params_state.h", read_para_file, s.params.seams),
      KV_SLOT("common/params_state.h", mihozon_i, s.params.seams),
      KV_SLOT("common/params_state.h", prepost_init, s.params.seams),
      KV_SLOT("common/window_asks.h", show_param_picture, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", show_param_display, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", disable_batch_overwrite, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", param_restore_checked, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", disable_text_save, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", enable_emergency_save, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", show_boiler_import, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", enable_slot_buttons, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", hide_smoothing_label, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", release_post_window, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", info_window_shown, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", set_post_mode, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", post_mode, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", window_width, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", view_width, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", view_band, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", window_height, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", main_caption, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", scheme_text, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", hide_notice_panel, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", set_status_caption, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", set_stop_button_green, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", fluid_output_on, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", set_fluid_output_caption, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", face_label, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", face_panel_shown, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", show_face_panel, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", number_face_buttons, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", compat_level, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", set_compat_level, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", generator_item_enabled, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", solver_output_enabled, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", number_script_display, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", window_busy, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", param_edit_text, s.part<app::WindowAsks>()),
      KV_SLOT("script/window_asks.h", set_window_width, s.part<script::ScriptWindowAsks>()),
      KV_SLOT("script/window_asks.h", set_window_height, s.part<script::ScriptWindowAsks>()),
      KV_SLOT("script/window_asks.h", window_left, s.part<script::ScriptWindowAsks>()),
      KV_SLOT("script/window_asks.h", window_top, s.part<script::ScriptWindowAsks>()),
      KV_SLOT("script/window_asks.h", keep_results_checked, s.part<script::ScriptWindowAsks>()),
      KV_SLOT("script/window_asks.h", ft_file_text, s.part<script::ScriptWindowAsks>()),
      KV_SLOT("script/window_asks.h", show_emergency_menu, s.part<script::ScriptWindowAsks>()),
      KV_SLOT("common/window_asks.h", set_face_label, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", script_window_shown, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", elf_solver_chosen, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", hide_post_window, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", forget_file_status, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", enable_output_item, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", enable_output2_item, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", output2_item_enabled, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", enable_rjvetch_item, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", rjvetch_item_enabled, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", show_emergency_menu, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", emergency_menu_offered, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", hide_face_panel, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", keep_results_checked, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", set_keep_results, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", boiler_import_greyed, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", set_fname_ft_text, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", set_busy, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", set_script_display_colour, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", lock_script_display, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", script_display_kept, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", display_save_caption, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", set_display_save_caption, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", show_set_lists, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", apply_launch_colours, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", check_pre_data_mode, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", show_text_import_item, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", uncheck_info_item, s.part<app::WindowAsks>()),
      KV_SLOT("common/window_asks.h", mark_drawn_face_set, s.part<app::WindowAsks>()),
      KV_SLOT("params/window_asks.h", show_repeat_panel, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", param_save_item_usable, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", enable_repeat_button, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", show_repeat_progress, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", show_deck_read_button, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", enable_property_boxes, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", place_stop_button, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", show_output_panel, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", compare_panel_shown, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", hide_compare_panel, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", compare_panel_width, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", set_compare_panel_width, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", set_compare_panel_height, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", place_compare_panel, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", show_hint_panel, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", set_second_result_read_caption, s.part<params::MainWindowAsks>()),
      KV_SLOT("common/window_asks.h", solver_panel_first_place, s.part<app::WindowAsks>()),
      KV_SLOT("params/window_asks.h", main_width, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", row_room, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", set_main_width, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", set_main_height, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", post_window_shown, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", panel_width_setting, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", forget_post_window, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", notice_panel_shown, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", open_file, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", size_box, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", set_size_box, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", check_panel_sizes, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", show_run_status_bar, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", show_counts, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", clear_repeat_files, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", add_repeat_file, s.part<params::MainWindowAsks>()),
      KV_SLOT("params/window_asks.h", set_repeat_count_text, s.part<params::MainWindowAsks>()),
      KV_SLOT("script/view_step_asks.h", move_step, s.part<script::ViewStepAsks>()),
      KV_SLOT("script/view_step_asks.h", size_step, s.part<script::ViewStepAsks>()),
      KV_SLOT("params/repeat_state.h", panel_layout, s.part<params::RepeatState>()),
      KV_SLOT("params/repeat_state.h", hide_buttons, s.part<params::RepeatState>()),
      KV_SLOT("params/repeat_state.h", show_buttons, s.part<params::RepeatState>()),
      KV_SLOT("params/repeat_state.h", list_show, s.part<params::RepeatState>()),
      KV_SLOT("params/repeat_state.h", statusbar_end, s.part<params::RepeatState>()),
      KV_SLOT("main_window/main_form.h", param_1_check, s.win.form),
      KV_SLOT("main_window/main_form.h", run_start_slot, s.win.form),
      KV_SLOT("main_window/main_form.h", bzset_x, s.win.form),
      KV_SLOT("main_window/main_form.h", macro_panel_size_set, s.win.form),
      KV_SLOT("shell/shell_state.h", builtin_start_script, s.app.shell.seams),
      KV_SLOT("shell/shell_state.h", detect_solvers, s.app.shell.seams),
      KV_SLOT("shell/shell_state.h", start_script, s.app.shell.seams),
      KV_SLOT("main_window/launch_panel.h", param_size_set, s.part<app::LaunchPanel>()),
      KV_SLOT("common/prepost_state.h", panel_init_temp, s.prepost.hooks),
      KV_SLOT("common/prepost_state.h", prepost_edit1_set, s.prepost.hooks),
      KV_SLOT("common/prepost_state.h", withdraw, s.prepost.hooks),
      KV_SLOT("common/prepost_state.h", column_current, s.prepost.hooks),
      KV_SLOT("common/prepost_state.h", form18_idou, s.prepost.hooks),
      KV_SLOT("common/view_panel_state.h", auto_size_m, s.view_panel.hooks),
      KV_SLOT("common/view_panel_state.h", auto_focus_m, s.view_panel.hooks),
      KV_SLOT("common/view_panel_state.h", setten_sel4, s.view_panel.hooks),
      KV_SLOT("common/view_panel_state.h", men_make_mac, s.view_panel.hooks),
      KV_SLOT("common/view_panel_state.h", jiku_shokika_0, s.view_panel.hooks),
      KV_SLOT("common/view_panel_state.h", ipanel_push, s.view_panel.hooks),
      KV_SLOT("common/view_panel_state.h", out_chok_jpeg, s.view_panel.hooks),
      KV_SLOT("common/view_panel_state.h", panel_reset, s.view_panel.hooks),
      KV_SLOT("common/view_panel_state.h", taiseki_reset, s.view_panel.hooks),
      KV_SLOT("common/view_panel_state.h", set_ent_f, s.view_panel.hooks),
      KV_SLOT("common/view_panel_state.h", set_ent_f_reset, s.view_panel.hooks),
      KV_SLOT("common/view_panel_state.h", button_up, s.view_panel.hooks),
      KV_SLOT("run/view_panel_switch.h", form7_true, s.part<script::ViewPanelSwitch>()),
      KV_SLOT("selection/bar_controls.h", edit_box_place_length, s.part<selection::EditStripPlacer>()),
      KV_SLOT("editor/output_link.h", choose_entry, s.part<editor::OutputPanelLink>()),
      KV_SLOT("common/prepost_state.h", item_check, s.prepost),
      KV_SLOT("solver/solver_state.h", make_batch_file, s.solver),
      KV_SLOT("solver/solver_state.h", t_sakujyo, s.solver),
      KV_SLOT("solver/solver_state.h", read_deck_nodes, s.solver),
      KV_SLOT("solver/solver_state.h", location_check, s.solver),
      KV_SLOT("solver/solver_state.h", load_foam_case, s.solver),
      KV_SLOT("solver/solver_state.h", series_lock, s.solver),
      KV_SLOT("solver/solver_state.h", series_unlock, s.solver),
      KV_SLOT("solver/solver_state.h", slot_starting, s.solver),
      KV_SLOT("solver/solver_state.h", switched_on, s.solver.history),
      KV_SLOT("solver/stress_state.h", read_heat_result, s.solver.stress),
      KV_SLOT("solver/continuous_mode.h", set, s.part<solver::ContinuousMode>()),
      KV_SLOT("solver/emergency_buttons.h", show, s.part<solver::EmergencyButtons>()),
      KV_SLOT("solver/stress_state.h", show_temperatures, s.solver.stress),
      KV_SLOT("solver/stress_state.h", read_stress_deck, s.solver.stress),
      KV_SLOT("solver/stress_state.h", output_elem_temp, s.solver.stress),
      KV_SLOT("solver/stress_state.h", read_result, s.solver.stress),
      KV_SLOT("solver/stress_state.h", kondo_migi, s.solver.stress),
      KV_SLOT("solver/stress_state.h", fin_region, s.solver.stress),
      KV_SLOT("solver/stress_state.h", output_stress_calculix, s.solver.stress),
      KV_SLOT("solver/stress_state.h", output_stress_front, s.solver.stress),
      KV_SLOT("solver/stress_state.h", output_stress_nei, s.solver.stress),
      KV_SLOT("solver/stress_state.h", show_counts, s.solver.stress),
      KV_SLOT("solver/stress_state.h", show_model, s.solver.stress),
      KV_SLOT("script/output_plan.h", after_save, s.output),
      KV_SLOT("script/output_plan.h", param_files, s.output),
      KV_SLOT("script/output_plan.h", heat_control, s.output),
      KV_SLOT("output/save.h", picture, s.part<output::SaveSeams>()),
      KV_SLOT("output/save.h", picture_ahead, s.part<output::SaveSeams>()),
      KV_SLOT("output/save.h", read_properties, s.part<output::SaveSeams>()),
      KV_SLOT("results/post_panel_play.h", info_list, s.part<results::PostPanelPlay>()),
      KV_SLOT("results/result_steps.h", calculix, s.part<results::StepReads>()),
      KV_SLOT("results/result_steps.h", vtk, s.part<results::StepReads>()),
      KV_SLOT("results/result_steps.h", unv, s.part<results::StepReads>()),
      KV_SLOT("results/result_steps.h", unv_file, s.part<results::StepReads>()),
      KV_SLOT("results/result_steps.h", frd, s.part<results::StepReads>()),
      KV_SLOT("results/result_steps.h", marc, s.part<results::StepReads>()),
      KV_SLOT("results/result_steps.h", nei, s.part<results::StepReads>()),
      KV_SLOT("results/post_panel_play.h", define_kpr, s.part<results::PostPanelPlay>()),
      KV_SLOT("results/post_panel_play.h", bpal_visi, s.part<results::PostPanelPlay>()),
      KV_SLOT("results/post_panel_play.h", max_del, s.part<results::PostPanelPlay>()),
      KV_SLOT("common/boiler_tables.h", calc_2_8_check, s.heat.boiler),
      KV_SLOT("common/boiler_tables.h", define_choukei, s.heat.boiler),
      KV_SLOT("common/boiler_tables.h", define_upipe_xy, s.heat.boiler),
      KV_SLOT("common/boiler_tables.h", set_click_rv_read, s.heat.boiler),
      KV_SLOT("script/prepost_values.h", relayout, s.part<script::PrepostRunState>()),
      KV_SLOT("script/prepost_values.h", load_panel, s.part<script::PrepostRunState>()),
      KV_SLOT("script/script_state.h", on_error_shown, s.script),
      KV_SLOT("script/script_state.h", buf_to_buf, s.script),
      KV_SLOT("script/script_state.h", henkan_buf2_card, s.script),
      KV_SLOT("script/script_state.h", title_rh_vetch, s.script),
      KV_SLOT("script/script_state.h", para_style_x, s.script),
      KV_SLOT("script/script_state.h", koumoku_set, s.script),
      KV_SLOT("script/script_state.h", sansho_clear, s.script),
      KV_SLOT("script/script_state.h", set_out_plan_code, s.script),
      KV_SLOT("script/script_state.h", show_memo_line, s.script),
      KV_SLOT("script/script_state.h", e_blue_ve, s.script),
      KV_SLOT("commands/node/node_state.h", relayout, s.nodes),
      KV_SLOT("commands/element/element_state.h", show_orientation_status, s.elem),
      KV_SLOT("commands/element/elem_check.h", set_kcheck_combo, s.part<commands::ElementCheckHook>()),
      KV_SLOT("selection/bar_state.h", zahyou_set, s.bar),
  };
  // Handing out a reference is sound because the vector is static; were it an ordinary local, the
  // callers' loops would walk a destroyed object.
  return v;
}

#undef KV_SLOT

// One row for a slot that constructing a Session does not have to fill. There is no check function
// here, so the tests do not ask whether the slot is empty or set in a Session; what they check is
// the key, the length of the reason and any source path written in it.
struct Elsewhere {
  // Same form as in Installed, a path below src/ with forward slashes, because both tables go into
  // one set and are compared with the same scan.
  const char* header;
  // Typed by hand rather than made by a macro, so a misspelling compiles. It comes to light in the
  // last test as a name that is no longer declared, and, when the reason gives a path, also as a
  // name not set in that file.
  const char* member;
  // Partly read by the tests. A path alone in parentheses, such as (main/main.cpp), is taken as
  // the file that sets the slot, and that file is opened and searched. Words outside such
  // parentheses are for people only, so a slot left open on purpose simply gives no path. The text
  // must be longer than ten characters.
  const char* reason;
};

// Set by the window or the entry that owns them, or open on purpose.
const Elsewhere kElsewhere[] = {
    {"common/editor_state.h", "open_from_script", "set by the help window (help/ui/thelp.cpp)"},
    {"common/editor_state.h", "follows", "set by the help window (help/ui/thelp.cpp)"},
    {"common/editor_state.h", "show_command", "set by the help window (help/ui/thelp.cpp)"},
    {"common/editor_state.h", "show_lines", "set by the help window (help/ui/thelp.cpp)"},
    {"platform/ui_host.h", "notice_sink", "set by the program's entry (main/main.cpp)"},
    {"output/save.h", "view_ahead", "set by the batch entry, whose view loads on first need (main/main.cpp)"},
    {"platform/ui_host.h", "on_pump", "a test's stand-in for window events; the windows pump for real"},
    {"params/para_picture.h", "show", "set by the parameter picture window (params/ui/parameter_picture_window.cpp)"},
    {"solver/file_copy.h", "load", "set by the parameter picture window (params/ui/parameter_picture_window.cpp)"},
    {"common/params_state.h", "window_sync", "set by the parameter window (params/ui/parameter_window.cpp)"},
    {"common/params_state.h", "graph_redraw", "set by the graph window (results/ui/graph_window.cpp)"},
    {"flows/save_flows.h", "ask", "the save dialog of the windowed program (shell/ui/main_program.cpp)"},
    {"output/save.h", "placed", "set by a save while its decks are put in place beside its pictures (output/save.cpp)"},
    {"run/run_end.h", "kekka_hyouji", "the windowed program redraws at a run's end (shell/ui/main_program.cpp); batch: none"},
    {"main_window/main_form.h", "open_dialog", "set with the windows at start-up (shell/ui/startup_windows.cpp)"},
    {"shell/instance_guard.h", "marker_held", "set by the windowed program (shell/ui/main_program.cpp)"},
    {"shell/instance_guard.h", "hold_marker", "set by the windowed program (shell/ui/main_program.cpp)"},
    {"common/prepost_state.h", "dock", "set by the PrePost panel (shell/ui/prepost_window.cpp)"},
    {"common/prepost_state.h", "refresh", "set by the PrePost panel (shell/ui/prepost_window.cpp)"},
    {"common/colour_swatches.h", "push", "set with the windows at start-up (shell/ui/startup_windows.cpp)"},
    {"common/colour_swatches.h", "refresh_dialog", "set by the colour settings dialog (view_control/ui/colour_dialog.cpp)"},
    {"common/view_panel_state.h", "byouga_nmaru", "set by the node-mark painter (view/node_marks.cpp)"},
    {"common/view_panel_state.h", "byouga_nmaru_t", "set by the node-mark painter (view/node_marks.cpp)"},
    {"common/view_panel_state.h", "byouga_nyuryoku", "set by the node-mark painter (view/node_marks.cpp)"},
    {"common/view_panel_state.h", "byouga_x", "set by the element painter (view/element_view.cpp)"},
    {"common/view_panel_state.h", "byouga_e", "set by the element painter (view/element_view.cpp)"},
    {"common/view_panel_state.h", "jpeg_save_all", "set by the element painter (view/element_view.cpp)"},
    {"common/view_panel_state.h", "jpeg_save_para", "set by the element painter (view/element_view.cpp)"},
    {"common/face_build.h", "box_hides_model", "set by the element painter (view/element_view.cpp)"},
    {"common/view_panel_state.h", "draw_box", "set by the main window (main_window/ui/main_window.cpp)"},
    {"common/view_panel_state.h", "erase_box", "set by the main window (main_window/ui/main_window.cpp)"},
    {"common/view_panel_state.h", "clear_window", "set by the main window (main_window/ui/main_window.cpp)"},
    {"common/view_panel_state.h", "para_click", "set by the main window (main_window/ui/main_window.cpp)"},
    {"common/view_panel_state.h", "lock_windows", "set with the windows at start-up (shell/ui/startup_windows.cpp)"},
    {"common/view_panel_state.h", "draw_frame", "set by the main window (main_window/ui/main_window.cpp)"},
    {"common/view_panel_state.h", "copy_frame_set", "set by the image copy window (view_control/ui/image_copy_window.cpp)"},
    {"common/view_panel_state.h", "show_info_window", "set with the windows at start-up (shell/ui/startup_windows.cpp)"},
    {"common/view_panel_state.h", "show_colour_dialog", "set with the windows at start-up (shell/ui/startup_windows.cpp)"},
    {"common/view_panel_state.h", "show_axis_dialog", "set with the windows at start-up (shell/ui/startup_windows.cpp)"},
    {"flows/editor_panel.h", "save_dialog", "set by the text panel window (main_window/ui/text_panel.cpp)"},
    {"common/display_state.h", "refresh", "set by the windows that show it (view_control/ui/mark_design_dialog.cpp)"},
    {"shell/settings_file.h", "file_exists", "a reader of one settings pass, filled by each use (shell/settings_copies.cpp)"},
    {"shell/settings_file.h", "folder_exists", "a reader of one settings pass, filled by each use (shell/settings_copies.cpp)"},
    {"solver/solver_state.h", "host_probe", "a test's stand-in for the shell probe; unset: the real probe"},
    {"results/post_panel.h", "redraw_deformed", "the post-processing panel's redraw between steps; unset: none"},
    {"results/ui/post_panel.h", "after_act", "set by the program object (shell/ui/main_program.cpp): the other windows follow the panel's actions"},
    {"params/ui/param_row.h", "after_click", "set by the program object (shell/ui/main_program.cpp): the other windows follow the row's builds"},
    {"params/ui/parameter_window.h", "after_click", "set as the window is made (shell/ui/startup_windows.cpp): the other windows follow the window's builds and undo as the parameter row's"},
    {"params/ui/parameter_window.h", "after_act", "set as the window is made (shell/ui/startup_windows.cpp): the main window follows a repeated run's list and status"},
    {"results/post_panel_play.h", "paint_contour", "set by the element painter (view/element_view.cpp)"},
    {"results/post_panel_play.h", "paint_arrows", "set by the element painter (view/element_view.cpp)"},
    {"results/post_panel_play.h", "read_unv", "the step player's universal-file read; unset: no step file"},
    {"results/post_panel_play.h", "panel_sync", "set by the post-processing panel (results/ui/post_panel.cpp)"},
    {"help/help_window.h", "panel_set", "set by the script window (editor/ui/script_window.cpp)"},
    {"help/help_window.h", "text_box_set", "set by the script window (editor/ui/script_window.cpp)"},
    {"help/help_window.h", "picker_text", "set by the script window (editor/ui/script_window.cpp)"},
    {"editor/script_window_link.h", "picker_text", "set by the script window (editor/ui/script_window.cpp)"},
    {"editor/script_window_link.h", "set_first_argument", "set by the script window (editor/ui/script_window.cpp)"},
    {"help/help_window.h", "picker_items", "set by the help window (help/ui/thelp.cpp)"},
    {"help/help_window.h", "script_menus_changed", "set by the script window (editor/ui/script_window.cpp)"},
    {"help/help_window.h", "main_menus_changed", "set with the windows at start-up (shell/ui/startup_windows.cpp)"},
    {"help/help_window.h", "refresh", "set by the help window (help/ui/thelp.cpp)"},
    {"help/help_window.h", "panel_set_1", "filled by the help window's set-up (help/help_topics.cpp)"},
    {"help/help_window.h", "panel_set_1p", "filled by the help window's set-up (help/help_topics.cpp)"},
    {"help/help_window.h", "panel_set_3", "filled by the help window's set-up (help/help_topics.cpp)"},
    {"help/help_window.h", "panel_set_5", "filled by the help window's set-up (help/help_topics.cpp)"},
    {"help/help_window.h", "panel_set_6", "filled by the help window's set-up (help/help_topics.cpp)"},
    {"help/help_window.h", "reidai_2", "filled by the help window's set-up (help/help_topics.cpp)"},
    {"help/help_window.h", "reidai_3", "filled by the help window's set-up (help/help_topics.cpp)"},
    {"script/script_state.h", "on_message", "set by the batch mode for its run (shell/batch.cpp)"},
    {"selection/info_export.h", "clipboard", "set by the information window (selection/ui/selection_lists.cpp)"},
    {"selection/info_export.h", "save_name", "set by the information window (selection/ui/selection_lists.cpp)"},
    {"selection/info_export.h", "show_now", "set by the information window (selection/ui/selection_lists.cpp)"},
    {"selection/info_export.h", "wait", "unset: app::WaitTime_2; tests shorten the wait"},
    {"editor/ui/script_window.h", "open_dialog", "the script window's own file dialog (editor/ui/script_window.cpp)"},
    {"editor/ui/script_window.h", "save_dialog", "the script window's own file dialog (editor/ui/script_window.cpp)"},
    {"editor/ui/script_window.h", "after_run", "set with the windows at start-up (shell/ui/startup_windows.cpp)"},
    {"editor/ui/script_window.h", "exit_program", "set with the windows at start-up (shell/ui/startup_windows.cpp)"},
    {"selection/ui/filter_bar.h", "strip_changed", "set with the windows at start-up (shell/ui/startup_windows.cpp)"},
    {"view_control/ui/colour_dialog.h", "closed", "set with the windows at start-up (shell/ui/startup_windows.cpp)"},
    {"view_control/ui/view_panel.h", "main_changed", "set with the windows at start-up (shell/ui/startup_windows.cpp): the main window follows a view-panel click"},
    {"params/ui/repeat_panel.h", "after_", "given by the panel's maker (params/ui/repeat_panel.cpp)"},
    {"main_window/ui/run_menus.h", "after_", "given by the menus' maker (main_window/ui/run_menus.cpp)"},
    {"main_window/ui/size_panel.h", "changed", "set by the panels it sits in (main_window/ui/main_panels.cpp)"},
    {"main_window/window_acts.h", "shown", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "show", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "raise", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "close", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "move", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "within_screen", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "check", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "sync", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "take_places", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "after_run", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "slide_step", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "run_slot", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "mark_launch_button", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "start_model", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "open_document", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "show_filter_bar", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "filter_columns", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "refresh_filter_bar", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "open_graph", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "bound_window", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "show_help", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "show_script_lines", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "sync_params_window", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "refresh_prepost", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/window_acts.h", "measure_style_panel", "set with the windows at start-up (shell/ui/main_handlers_run.cpp)"},
    {"main_window/ui/main_window.h", "close_handler", "set with the windows at start-up (shell/ui/startup_windows.cpp)"},
    {"main_window/ui/main_window.h", "resized", "set by the windowed program (shell/ui/main_program.cpp)"},
    {"main_window/ui/main_window.h", "view_kept_clear", "set with the windows at start-up (shell/ui/startup_windows.cpp)"},
    {"main_window/ui/main_window.h", "foam_panel_changed", "set by the windowed program, whose windows follow the OpenFOAM panels' handlers (shell/ui/main_program.cpp)"},
    {"view_control/ui/image_copy_window.h", "client_size", "set where the window is tied to the main window (view_control/ui/image_copy_window.cpp)"},
    {"view_control/ui/image_copy_window.h", "repaint_main", "set where the window is tied to the main window (view_control/ui/image_copy_window.cpp)"},
    {"view_control/ui/image_copy_window.h", "save", "set where the window is tied to the main window (view_control/ui/image_copy_window.cpp)"},
    {"view_control/ui/image_copy_window.h", "copy", "set where the window is tied to the main window (view_control/ui/image_copy_window.cpp)"},
    {"shell/ui/startup_windows.h", "copy_window_made", "set by the windowed program, which joins the window to the view (shell/ui/main_program.cpp)"},
    {"main_window/ui/main_panels.h", "after_sync", "set by the main window (main_window/ui/main_window.cpp)"},
    {"main_window/ui/main_panels.h", "settled", "set by the main window (main_window/ui/main_window.cpp)"},
    {"main_window/ui/main_panels.h", "panel_made", "set by the start-up windows, which give the size and style panel and the text panel made at their first use what they gave the main window (shell/ui/startup_windows.cpp)"},
    {"main_window/ui/main_panels.h", "make_window", "set by the start-up windows, which make the help window, the node and element lists and the parameter window at their first use (shell/ui/startup_windows.cpp)"},
    {"main_window/ui/main_panels.h", "make_panels", "set by the main window, which makes the boiler panels at their first use (main_window/ui/main_window.cpp)"},
    {"shell/ui/qt_ui_host.h", "refresh", "set by the windowed program (shell/ui/main_program.cpp)"},
    {"shell/ui/qt_ui_host.h", "fit", "set by the windowed program (shell/ui/main_program.cpp)"},
    {"solver/ui/foam_panel_widget.h", "changed", "set by the main window (main_window/ui/main_window.cpp)"},
    {"solver/ui/slot_panel_widget.h", "changed", "set by the main window (main_window/ui/main_window.cpp)"},
    {"main_window/ui/volume_panel_widget.h", "placed_again", "set with the view tools (view_control/ui/image_copy_window.cpp)"},
    {"help/ui/thelp.h", "stay_below", "set where the windows are made (shell/ui/startup_windows.cpp)"},
    {"solver/ui/solver_panel_widget.h", "changed", "set by the main window (main_window/ui/main_window.cpp)"},
    {"view/element_view.h", "show", "set by the windowed program (shell/ui/main_program.cpp)"},
    {"view/element_view.h", "show_zoomed", "set where the image copy window is tied in (view_control/ui/image_copy_window.cpp)"},
    {"view/element_view.h", "before_paint", "batch mode makes its painting context on first use (main/picture_module.cpp)"},
    {"common/read_show.h", "line", "a read's sink, given by whoever starts it; the session's status lines (common/read_show.cpp)"},
    {"common/read_show.h", "progress", "a read's sink, given by whoever starts it; the session's progress flag (common/read_show.cpp)"},
};

// The std::function members declared in every header of src/: (header,
// member). Parameters of a function are not members.
std::set<std::pair<std::string, std::string>> declared_slots() {
  namespace fs = std::filesystem;
  // The headers are read from the source tree when the test runs, two levels above the test data
  // folder, so the tree must still be there at run time. If the folder does not exist, the
  // directory iterator below throws and the test fails rather than passing on an empty result.
  const fs::path src = fs::path(KV_TEST_DATA) / ".." / ".." / "src";
  // A set, so the unspecified order in which the directory is walked has no effect, and members of
  // the same name in one header fall together into one entry. The tables need only one row for
  // such a pair.
  std::set<std::pair<std::string, std::string>> out;
  // Goes down into all subfolders, so a new folder under src/ is covered without being named here.
  // Links to directories are not followed, which is the iterator's default.
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    // Only names ending in exactly .h are read. A slot declared inside a .cpp file is therefore
    // outside this check and needs no row in either table.
    if (!e.is_regular_file() || e.path().extension() != ".h") continue;
    // Turns the full path into the key form of the tables: src/common/waits.h becomes
    // common/waits.h. The generic form gives forward slashes on Windows too, where the native form
    // would have backslashes and match no row.
    const std::string rel = fs::relative(e.path(), src).generic_string();
    // The stream is not checked. A header that cannot be opened yields empty text and no slots,
    // and its rows in the tables are then reported by the last test as no longer declared.
    std::ifstream in(e.path());
    // The whole header is joined into one string because a declaration may run over several lines.
    // Each line is cut at its first double slash, so a std::function named in such a comment is
    // not counted and punctuation there cannot mislead the backward walk below. The newline is put
    // back so that words on neighbouring lines do not run together.
    std::string text, line;
    while (std::getline(in, line)) text += line.substr(0, line.find("//")) + '\n';
    // Includes the opening angle bracket, so the position just after the key is already inside the
    // template arguments, one level deep.
    const std::string key = "std::function<";
    // The search resumes one character further on, not after the declaration, so a std::function
    // nested in another's arguments is looked at as well. It is up to the tests below to drop it:
    // in std::function<void(std::function<void()>)> f; the inner one is preceded by an unclosed
    // parenthesis and is skipped.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
      // Net number of parentheses opened and not yet closed between the start of the statement and
      // the type. Above zero means the type stands inside a parameter list.
      int open = 0;
      // Walks back from the type to the nearest semicolon or brace, or to the start of the text.
      // For void f(int n, std::function<void()> g); it meets the opening parenthesis after f and
      // ends with 1. For a member std::function<void()> done; it meets none and ends with 0. A
      // closed pair earlier in the statement, as in alignas(8), adds and subtracts one and so
      // cancels out. Testing k before reading text[k - 1] keeps the walk inside the string.
      for (std::size_t k = at; k > 0 && !std::strchr(";{}", text[k - 1]); --k) open += text[k - 1] == '(' ? 1 : text[k - 1] == ')' ? -1 : 0;
      // A parameter belongs to the call it is passed to and is not a slot somebody has to wire, so
      // it must not demand a row in the tables.
      if (open > 0) continue;
      // Starts just past the key's angle bracket, which is why the depth in the next loop begins
      // at 1 and not 0.
      std::size_t j = at + key.size();
      // Finds the bracket that closes the template arguments and leaves j just after it. For
      // std::function<void(std::vector<int>)> a; the depth goes from 1 to 2 at vector<, back to 1
      // after int, and to 0 at the final bracket, so the name is read from " a". Stopping at the
      // first closing bracket would leave ")> a" instead. The size test ends the loop if the
      // bracket is never closed.
      for (int depth = 1; depth > 0 && j < text.size(); ++j) depth += text[j] == '<' ? 1 : text[j] == '>' ? -1 : 0;
      // The names up to ";", "=" or "{": one, or several split by commas.
      std::string names;
      while (j < text.size() && text[j] != ';' && text[j] != '=' && text[j] != '{' && text[j] != '(' && text[j] != ')') names += text[j++];
      // Holds the raw text after the type, blanks and newlines included. A declaration
      // std::function<void()> show, raise; gives " show, raise", and one with an initialiser, show
      // = nullptr, gives only the part before the equals sign.
      std::istringstream parts(names);
      // Splits at commas, so each declared name gets an entry of its own. When nothing stands
      // between the type and the stopping character, as in an alias that ends with the type and a
      // semicolon, the first read fails and the body does not run.
      for (std::string n; std::getline(parts, n, ',');) {
        // Blanks in front would make the key differ from the table's spelling. If the piece is all
        // blanks, the search returns npos and the erase empties the string.
        n.erase(0, n.find_first_not_of(" \n\t"));
        // Also right for a string emptied by the step before: the search gives npos, adding 1
        // wraps it to 0, and erasing from 0 on an empty string does nothing.
        n.erase(n.find_last_not_of(" \n\t") + 1);
        // Accepts a plain identifier only. This drops uses of the type that are not slots: for
        // std::vector<std::function<void()>> list; the remaining text is "> list", and for a
        // reference it is "& f", and both contain characters outside the set. The empty test is
        // needed because an empty string has no forbidden character and would otherwise be
        // entered.
        if (!n.empty() && n.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string::npos)
          out.insert({rel, n});
      }
    }
  }
  // Each pair is ready to be compared with the tables as it stands: the path relative to src/
  // first, then the trimmed name.
  return out;
}

// A reason that names the source file setting the slot names the right one.
TEST(HookWiring, TheFileAReasonNamesSetsTheSlot) {
  namespace fs = std::filesystem;
  // The same root as in declared_slots(), because paths in the reasons are written relative to
  // src/ like the header keys.
  const fs::path src = fs::path(KV_TEST_DATA) / ".." / ".." / "src";
  // Matches a path that fills its parentheses completely, made of letters, digits, underscores and
  // slashes and ending in .cpp or .h. The outer, escaped parentheses are literal, and the inner
  // pair captures the path alone: from (main/main.cpp) group 1 is main/main.cpp. A remark in
  // parentheses with blanks in it does not match. A folder name with a hyphen would not match
  // either, and such a reason would go unchecked.
  const std::regex file(R"(\(([\w/]+\.(?:cpp|h))\))");
  // Counts the paths found. Without it the test would pass with nothing checked if the pattern and
  // the wording of the reasons drifted apart.
  int named = 0;
  // Rows whose reason holds no path, such as "unset: app::WaitTime_2; tests shorten the wait",
  // pass through with no check, since the inner loop finds nothing.
  for (const Elsewhere& e : kElsewhere) {
    // Named strings rather than temporaries: the regex iterator below keeps iterators into reason,
    // and its begin and end must come from the same living object. The lambda refers to member in
    // the same way, so both have to last for the whole pass of the loop.
    const std::string reason = e.reason, member = e.member;
    // The member as a whole word assigned to.
    auto assigned = [&member](const std::string& t) {
      // Tells whether a character can be part of an identifier. The cast matters because isalnum
      // is undefined for negative values, and a byte of non-ASCII text is negative where char is
      // signed.
      auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
      // Tries one occurrence after another until one looks like an assignment. A file often
      // mentions a member several times, for instance testing or calling it before the place that
      // sets it, so the first hit must not decide.
      for (std::size_t at = t.find(member); at != std::string::npos; at = t.find(member, at + 1)) {
        // The position just after the name, from which the following character is judged.
        std::size_t j = at + member.size();
        // Throws out hits inside longer names. For the member show, the text show_zoomed fails on
        // the underscore after it, and for refresh so does refresh_dialog. The bounds tests come
        // first so that a name at the very start or end of the file does not read outside the
        // text.
        if ((at > 0 && word(t[at - 1])) || (j < t.size() && word(t[j]))) continue;
        // A member initialiser: ": member(" or ", member(".
        std::size_t b = at;
        while (b > 0 && std::isspace(static_cast<unsigned char>(t[b - 1]))) --b;
        // Accepts a constructor's initialiser list, the way slots such as after_ can be filled
        // without an equals sign. With : after_(std::move(f)) the nearest character before the
        // name that is not a blank is the colon. The parenthesis must follow the name directly. A
        // plain call such as show(); after a semicolon has neither sign before it and does not
        // count as setting the slot.
        if (j < t.size() && t[j] == '(' && b > 0 && (t[b - 1] == ':' || t[b - 1] == ',')) return true;
        while (j < t.size() && t[j] == ' ') ++j;
        // A single equals sign means assignment, while a second one makes it a comparison: show =
        // f counts and show == nullptr does not. Requiring a further character after the sign
        // keeps t[j + 1] inside the text. Only spaces are skipped before the sign, so a line break
        // there is not matched.
        if (j + 1 < t.size() && t[j] == '=' && t[j + 1] != '=') return true;
      }
      // Reached when the name does not occur at all, or occurs only in longer words, calls and
      // comparisons.
      return false;
    };
    // Goes through each path in the reason, not just the first, and each file named has to set the
    // slot by itself. The default-constructed end is the standard mark for no further match. The
    // loop ends at once for a reason without a path.
    for (std::sregex_iterator m(reason.begin(), reason.end(), file), end; m != end; ++m) {
      // Counts paths, not rows, so a reason naming two files adds two.
      ++named;
      // Group 1 is the path without its parentheses; group 0 would include them and name no file.
      std::ifstream in(src / (*m)[1].str());
      // A file that cannot be opened stops this test at once, and the rows after it are not
      // examined in that run. So after correcting a moved or renamed file, run the test again to
      // see whether others follow.
      ASSERT_TRUE(in) << e.member << ": " << (*m)[1];
      // Collects the whole file, because the search looks at characters on both sides of a name,
      // which may lie on different lines: a colon can end one line and the initialiser begin the
      // next.
      std::stringstream text;
      // Copies the file unchanged; comments are not cut here as they are in declared_slots(). An
      // empty file adds nothing, so the search fails and the row is reported.
      text << in.rdbuf();
      // Does not stop the test, so one run lists all the rows whose file exists but does not set
      // the slot. Moving the assignment to another source file therefore means changing the path
      // in the reason too.
      EXPECT_TRUE(assigned(text.str())) << e.member << " is not set in " << (*m)[1];
    }
  }
  // A lower limit rather than the exact count, so rows can be added or removed freely while a
  // pattern that matches almost nothing still fails.
  EXPECT_GT(named, 50);
}

// Checks the installed() table against a Session on which nothing has been called since its
// construction. The script fixtures of the other tests are deliberately not used, as any set-up of
// theirs could fill a slot and hide that construction alone does not. No window is made either,
// which is why slots filled by windows cannot be listed in that table.
TEST(HookWiring, EverySessionHasItsInstalledSlotsSet) {
  // Declared before the Session that is built on it, so it is destroyed after it. Swapping the two
  // declarations would not compile, and a host with a shorter life would leave the Session without
  // one during its own destruction.
  platform::HeadlessUiHost ui;
  // Everything the loop below expects must be in place when this line has finished. An installer
  // that has to be called separately does not count, and its slots would fail here.
  Session s{ui, "/tmp"};
  // Each empty slot is reported with its header and name and the loop goes on, so a subsystem
  // whose installer is no longer run shows up as a whole group of failures and not just its first
  // one.
  for (const Installed& slot : installed()) EXPECT_TRUE(slot.set(s)) << slot.header << " " << slot.member;
}

// Holds the two tables together against the scan of the headers, in both directions. Adding a
// std::function member to a header needs a row in exactly one of them: installed() if constructing
// a Session sets it, otherwise kElsewhere with a reason. Removing or renaming one needs its row
// changed as well.
TEST(HookWiring, EveryDeclaredSlotIsAccountedFor) {
  // The same pair type as declared_slots() returns, so membership can be tested directly both
  // ways.
  std::set<std::pair<std::string, std::string>> listed;
  // Goes in first, so that a kElsewhere row for the same slot is caught as the second one below.
  // The result of the insert is not looked at here, so a row repeated within installed() itself is
  // merged without a report.
  for (const Installed& slot : installed()) listed.insert({slot.header, slot.member});
  // Takes each remaining row into the same set, which makes the two tables one list for the
  // comparison with the headers.
  for (const Elsewhere& e : kElsewhere) {
    // The second part of the result is false if the key was already there. That catches a row
    // repeated in this table and a slot claimed by both, which would say at once that each Session
    // sets it and that something else does. For instance, output/save.h with picture is in
    // installed(), so a row for it here would fail.
    EXPECT_TRUE(listed.insert({e.header, e.member}).second) << "listed twice: " << e.header << " " << e.member;
    // Asks for a real explanation: "open" has four characters and fails, as does an empty string.
    // Only the length is judged here; a path in the text is checked by the test on reasons above.
    EXPECT_GT(std::string(e.reason).size(), 10u) << e.member;
  }
  // Scanned once and kept, because reading all the headers is the slow part and both loops below
  // need the result.
  const auto declared = declared_slots();
  // Far below the number of rows in the tables, so it need not follow each change. It gives one
  // clear message when the scan reads the wrong place or its parsing breaks, ahead of the long
  // list of stale rows that would follow.
  EXPECT_GT(declared.size(), 100u);  // the scan found the headers
  // From the headers to the tables: this is the direction that stops a new slot from being left
  // empty unnoticed. The message carries the header and the member, which are the two strings the
  // new row needs.
  for (const auto& d : declared)
    EXPECT_TRUE(listed.count(d)) << d.first << " " << d.second << ": set it where the program is put together, or list why not";
  // From the tables to the headers: finds rows left behind. A removed member in installed()
  // already stops the build through its macro, so this mainly catches kElsewhere rows and, in both
  // tables, a header path that is wrong or out of date after a member has moved.
  for (const auto& l : listed) EXPECT_TRUE(declared.count(l)) << l.first << " " << l.second << " is no longer declared";
}

}  // namespace
}  // namespace kv
