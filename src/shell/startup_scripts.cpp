/*
 * Runs, registers and removes the start scripts kept in numbered slots, and runs a script picked
 * from the menu. kidou_jikkou_j resets the session, makes the slot's path the current script,
 * hands over to Macro_jikkou_0 and then loads the prepost panel. ReadClick prepares the same
 * script state for a picked file and runs it through Kari_jikkou. Both paths share cur_script,
 * script_slot and stop_flag, which are set before the run. kidou_touroku and k_sakujyo change a
 * slot's path and lower main_button_height as the sign that the registration changed.
 */
#include "shell/startup_scripts.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/editor_state.h"
#include "common/prepost_state.h"
#include "common/view_panel_state.h"
#include "common/waits.h"
#include "editor/memo_lines.h"
#include "editor/run_modes.h"
#include "editor/script_files.h"
#include "common/heat_state.h"
#include "import/reader_state.h"
#include "script/info_state.h"
#include "main_window/launch_panel.h"
#include "main_window/main_layout.h"
#include "main_window/window_calls.h"
#include "shell/prepost_panel.h"
#include "shell/settings_copies.h"
#include "view_control/view_steps.h"
#include "model/path_names.h"
#include "model/text.h"
#include "model/waits.h"
#include "script/output_plan.h"
#include "params/build.h"
#include "params/compare.h"
#include "common/params_state.h"
#include "params/repeat_state.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "platform/paths.h"
#include "common/graph_state.h"
#include "run/run_start.h"
#include "run/script_paths.h"
#include "run/view_captions.h"
#include "script/prepost_values.h"
#include "shell/batch_start.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "solver/install_detect.h"
#include "solver/solver_state.h"

namespace kv::app {
namespace {

// Gives a reference, so assigning to it changes the registration itself. The index is not checked
// here: the functions that take a slot number refuse j outside 1 to kStartSlots first.
std::string& slot_path(Session& s, int j) { return s.app.settings.kidou_script[static_cast<std::size_t>(j)]; }

std::string lower_name(std::string_view path) { return model::lower_copy(model::Aname(path)); }

constexpr int kWhite = 0xffffff;

// The undo and redo buttons of the parameter window are off, and the
// selected-item information window goes with its menu tick.
void no_undo_and_no_info_list(Session& s) {
  s.params.undo_enabled = s.params.redo_enabled = false;
  s.view_panel.jyouhou_h_checked = false;
  ++s.part<SlotRunLooks>().info_list_hides;
}

// The reset before a slot runs: the model view, the companion windows and
// the run's settings back to a clean state.
void reset_for_slot(Session& s, int j) {
  script::ScriptState& st = s.script;
  AppState& a = s.app;
  if (s.model.allocated) {
    s.model.node_index.zero(1, static_cast<std::size_t>(-1));
    s.model.node_index_hw = 0;
  }
  s.info.shown = false;
  // 4.
  move_set_combo_left(s);
  clear_mesh_caption(s);
  // 6. The graph window goes, its status bar with it.
  s.graph.status_shown = false;
  s.graph.shown = false;
  // 7-8.
  script::set_y_shoki(s);
  panel_init_comp(s);
  post_set(s, -1);
  // 10.
  s.part<SlotRunLooks>().gokan_c_colour = model::RColor(255, 255, 195);
  s.part<SlotRunLooks>().quit_1kt_colour = kWhite;
  s.params.para_hist_no = 0;
  s.params.para_hist_copy = 0;
  // 12-13.
  no_undo_and_no_info_list(s);
  s.info.edit_save.clear();
  // The run-series mark goes: both emergency buttons of one width.
  even_emergency_buttons(s);
  // This flag and sakusei_star below stay on through the run; kidou_jikkou_j switches both off at
  // its end, whether or not a script was found.
  st.startup_running = true;
  s.readers.result_file.clear();
  clear_mode_checks(s);
  s.params.row.combo.visible = false;
  s.params.edit_boxes_shown = false;
  st.sakusei_star = true;
  st.quit_count[1] = 1;
  KV_GCC12_FALSE_RESTRICT(st.quit_1kt = "0";)
  KV_GCC12_FALSE_RESTRICT(st.quit_2kt = "1";)
  s.info.script_num = std::to_string(j);
  set_kidou_caption(s, j);
  // A comparison of an earlier script's parameters means nothing for this one.
  params::sansho_clear(s);
  enable_main_menus(s);
  // 26.
  show_batch_run_buttons(s);
  s.heat.boiler.panels.smooz_shown = false;
  a.settings.move_steps[0] = j;
  Kpanel_Set(s);
  s.heat.boiler_loaded = false;
  // 30.
  reset_reverse_combustion_check(s);
  s.heat.boiler.panels.rv_time.font = heat::rgb(0, 0, 0);
  s.heat.boiler.can_panel.fname_torikomi.clear();
  // 31.
  s.info.para_suffix_bg = kWhite;
  // 32.
  params::RepeatState& rs = s.part<params::RepeatState>();
  rs.edit11_shown = false;
  s.params.file.edit12_colour = kWhite;
  rs.gk_colour = kWhite;
  // 33. The second batch panel and the repeat progress go; the batch
  // information button stays only in the model-generator edition.
  hide_repeat_panel(s);
  s.params.file.kpanel_shown = false;
  s.solver.slot_tab.panel2_shown = false;
  solver::SlotPanelLayout& bp = s.solver.slot_tab.panel;
  if (a.edition != Edition::RNVetch) bp.batch_inf_shown = false;
  bp.batch_inf_lowered = false;
  // Entries 1 to 15 lose their items; entry 0 is left alone.
  for (int k = 1; k <= 15; ++k) s.prepost.pa_it[static_cast<std::size_t>(k)].items.clear();
  // Every repeated-run setting of the last script goes, with the grids that show them.
  auto& set = s.params.renzoku_set.v;
  std::fill(set.begin(), set.end(), 0.0);
  if (st.para_line_count >= 1) {
    // The texts are emptied but the cells stay, so each grid keeps its cell count and an index
    // into it remains valid.
    params::ParamWindow& w = s.params.window;
    for (params::TextGrid* g : {&w.g3, &w.g4, &w.g5})
      for (std::string& cell : g->cells) cell.clear();
  }
  editor::Renzoku_c(s, 1);
  // The model-generator edition's heat model needs SPOOLES for its 8.2 form.
  if (a.edition == Edition::RNVetch) {
    const auto& c = solver::installed(s).calculix;
    // SPOOLES counts as absent when c_spooles starts with "no" in any letter case or e_spooles has
    // 10 characters or fewer. Taking two characters also works on a shorter or empty text.
    const bool no_spooles = model::lower_copy(std::string_view(c.c_spooles).substr(0, 2)) == "no" || c.e_spooles.size() <= 10;
    // The value is a double, so it is compared within 1e-9. Without SPOOLES 8.2 becomes 8.1 and
    // other values stay; the saved copy on the next line then follows the value in force.
    if (std::fabs(s.params.heat.par_heat_s - 8.2) < 1e-9 && no_spooles) s.params.heat.par_heat_s = 8.1;
    if (s.params.heat.par_heat_s_saved != s.params.heat.par_heat_s) s.params.heat.par_heat_s_saved = s.params.heat.par_heat_s;
  }
}

// The third status panel's line for a start-up script: with its heading only
// in a main window wider than 880 px.
const char* startup_heading(const Session& s) { return s.app.eng_mode ? "Script   " : "起動スクリプト "; }
std::string startup_status_line(const Session& s, const std::string& name) {
  // A width of exactly 880 still gets the short form, " a.kva" instead of "Script   a.kva".
  // refit_startup_status builds both forms again to recognise the line, so a change of format has
  // to be made there too.
  return main_window_width(s) > 880 ? startup_heading(s) + name : " " + name;
}

}  // namespace

// The || is evaluated before the ?:, so either the old name prefix or the RNVetch edition gives
// level 0, and the rest level 1. Both callers set the level before they run the script.
void gokan_ren_set(Session& s, std::string_view path) {
  const std::string name = model::Aname(path);
  const bool old_name = name.compare(0, 6, "連鋳ノ") == 0;
  set_compat_level(s, old_name || s.app.edition == Edition::RNVetch ? 0 : 1);
}

// The line is replaced only when it equals one of the two forms built from slot 1's name, so
// another status text survives. An empty slot is passed over, since its short form would be a
// single blank.
void refit_startup_status(Session& s) {
  const std::string name = model::Aname(slot_path(s, 1));
  const std::string& shown = file_status(s);
  if (!name.empty() && (shown == " " + name || shown == startup_heading(s) + name))
    show_file_status(s, startup_status_line(s, name));
}

// When teisi_kenti answers false, the reset and the run are skipped, yet the flags are cleared and
// the menus opened at the end. When it answers true but the slot's file is missing, the session is
// still reset and the pair's first script still goes into slot 2.
void kidou_jikkou_j(Session& s, int j) {
  if (j < 1 || j > kStartSlots) return;
  script::ScriptState& st = s.script;
  AppState& a = s.app;
  if (teisi_kenti(s)) {
    reset_for_slot(s, j);
    const std::string path = slot_path(s, j);
    gokan_ren_set(s, path);
    // A path of two characters or fewer, such as an empty slot, is no script and is not looked up.
    const bool exists = path.size() > 2 && script::is_script_file(s, path);
    if (exists) {
      const std::string name = model::Aname(path);
      show_file_status(s, startup_status_line(s, name));
    }
    editor::Sakujyo_macro_all(s);
    // The slot's continuous-run pair: its first script comes back into slot 2.
    const std::string& pair = a.settings.kidou_pair[static_cast<std::size_t>(j)];
    // For "a.kva_$$_b.kva" this takes "a.kva". Without the mark find gives npos and the whole text
    // is taken; an empty pair stays empty and fails the length test below.
    const std::string first = pair.substr(0, pair.find("_$$_"));
    if (first.size() > 2 && script::is_script_file(s, first)) {
      s.editor.macro_checked[2] = true;
      st.script_slot[2] = first;
      // A first script whose file name starts with "prepost", in any letter case, still fills slot
      // 2, but the editor is not switched to it and the continuous-run panels are not turned on.
      if (lower_name(first).compare(0, 7, "prepost") != 0) {
        editor::Kirikae_macro_f2(s, 2);
        s.editor.continuous_panels_shown = true;
      }
    }
    if (exists) {
      auto& design = a.settings.axis_design;
      // Column 0 takes the five axis values of slot j before the slot's script runs; the slot's
      // own column is unchanged.
      for (std::size_t k = 1; k <= 5; ++k) design[k][0] = design[k][static_cast<std::size_t>(j)];
      kidou_set_j(s, j);
      Macro_panel_size_set(s);
      // A stop left from earlier is lifted here, and the path, slot and current script are put in
      // place before Macro_jikkou_0, which is given the session alone.
      a.stop_flag = false;
      s.output.save_flag[0] = false;
      st.script_slot[1] = path;
      s.heat.boiler.data_file.clear();
      st.cur_script = path;
      st.cur_slot = 1;
      statusbar3_top_set(s);
      s.info.script_path_e = path;
      s.editor.macro_checked[1] = true;
      // A window-started program stops at the first quit line; the command
      // line, a priority run and the showcase run go on to the end.
      st.kari_mode = !priority_notice_shown(s) && !showcase_running(s) && !a.batch_mode;
      st.script_modified = false;
      script::Macro_jikkou_0(s);
      script::load_prepost_panel(s, path);
      params::finish_start_run(s);
      enable_batch_overwrite(s, false);
    }
    Macro_panel_size_set(s);
  }
  st.startup_running = false;
  st.sakusei_star = false;
  menu_ok(s, true);
}

void kidou_touroku(Session& s, int j) {
  if (j < 1 || j > kStartSlots) return;
  AppState& a = s.app;
  macro_panel(s).visible = true;
  // Kept as a copy, because slot_path refers to the string that is about to change and the
  // comparison at the end needs the old text.
  const std::string old = slot_path(s, j);
  Macro_panel_size_set_full(s);
  launch_yellow(s, j, true);
  const OpenRequest r{"Kva|*.kva", 1, model::Dname_path_yn(s.info.script_path_e)};
  if (std::optional<std::string> picked = ask_file_to_open(s, r)) {
    // Slots from 2 on take the picked file at once. Slot 1 asks first, and with settings_state
    // below 1 the pick is dropped without a question.
    if (j >= 2) {
      slot_path(s, j) = *picked;
    } else if (a.settings_state >= 1) {
      const std::string name = model::Aname(*picked);
      if (app::yes_click(s, a.eng_mode ? "Set the script " + name + " OK ? "
                                         : "起動スクリプト " + name + " を登録します。よろしいですか")) {
        // Slot 1 also runs at start: the program ends and starts on it next time.
        slot_path(s, 1) = *picked;
        s.ui.notice(platform::in_language(s.app.eng_mode, "アプリケーションを、一旦、終了致します。"));
        a.shell.startup_ok = 0;
        // Called after slot 1 holds the new path, so that the settings are written with it before
        // the program is asked to close.
        Wsetfile_F2(s);
        a.close_requested = true;
      }
    }
  }
  launch_yellow(s, j, false);
  // Cancelling, or picking the registered script again, leaves the height alone; paths that differ
  // just in letter case count as the same.
  if (!model::equal_ignoring_case(old, slot_path(s, j))) a.shell.shutdown.main_button_height = 19;
  Kst_pane_text_set(s);
  Macro_panel_size_set(s);
  Form1_resize_je(s);
}

void k_sakujyo(Session& s, int j) {
  if (j < 1 || j > kStartSlots) return;
  AppState& a = s.app;
  macro_panel(s).visible = true;
  const std::string old = slot_path(s, j);
  Macro_panel_size_set_full(s);
  const std::string name = model::Aname(old);
  // The menu item paints its button yellow while the question is shown.
  launch_yellow(s, j, true);
  if (app::yes_click(s, a.eng_mode ? "Remove script " + name + " OK? "
                                     : "起動スクリプト " + name + " を登録解除します。よろしいですか")) {
    slot_path(s, j).clear();
    // In English mode the continuous-run pair goes with the script.
    if (a.eng_mode) a.settings.kidou_pair[static_cast<std::size_t>(j)].clear();
    Kst_pane_text_set(s);
  }
  launch_yellow(s, j, false);
  Macro_panel_size_set(s);
  // After a No the two texts are equal and nothing is marked. A slot that was empty or held no
  // absolute path does not count as a changed registration either.
  if (platform::is_absolute_path(old) && !model::equal_ignoring_case(old, slot_path(s, j)))
    a.shell.shutdown.main_button_height = 18;
}

void ReadClick(Session& s) {
  AppState& a = s.app;
  script::ScriptState& st = s.script;
  // Nothing is read while the stop button is shown, before menu_ok has opened the menus, or while
  // the view menu is off.
  if (s.status.stop_button_shown || !a.shell.menus_ok || !view_menu_enabled(s)) return;
  a.stop_flag = true;  // until a script is accepted
  OpenRequest r{"Kesto DATA files (*.kva)|*.Kva", 1, ""};
  if (script::is_script_folder(s, st.script_dir[0])) r.initial_folder = st.script_dir[0];
  check_script_read_item(s, true);
  std::optional<std::string> picked = ask_file_to_open(s, r);
  if (picked) {
    s.heat.boiler_loaded = false;
    s.params.row.panel26.visible = false;
    const std::string name = model::Aname(*picked);
    // Six letters are compared in lower case, so "PREPOST_a.kva" is refused with a notice.
    // stop_flag then stays true, as it does after a cancelled dialog.
    if (model::lower_copy(name).compare(0, 6, "prepos") == 0) {
      s.ui.notice(a.eng_mode ? "File prepost is not acceptable" : "Prepost ファイルは 仮実行の、対象外です");
    } else {
      gokan_ren_set(s, *picked);
      const bool accepted = !model::bufcheck_buf(name, "backup");
      // Slots 2 to 7 are emptied even when the file is not accepted, with the container's size as
      // a second bound; slot 1 changes only in the accepted branch.
      for (std::size_t k = 2; k <= 7 && k < st.script_slot.size(); ++k) st.script_slot[k].clear();
      if (accepted) {
        editor::Renzoku_c(s, 1);
        st.script_slot[1] = *picked;
        s.heat.boiler.data_file.clear();
        // Kari_jikkou takes no path and reads cur_script for the prepost panel, so this has to be
        // set before that call.
        st.cur_script = *picked;
        s.info.script_path_e = *picked;
        s.editor.save2_enabled = s.editor.save1_enabled = s.editor.save_btn_enabled = true;
        editor::Edit_max_set(s);
        s.editor.macrok_enabled[1] = true;
        s.editor.macro_checked[1] = true;
        st.cur_slot = 1;
        st.script_dir[0] = model::Dname_path_yn(*picked);
        a.stop_flag = false;
        show_file_status(s, "Script " + name);
        st.kari_mode = true;
        Kari_jikkou(s);
      }
    }
  }
  check_script_read_item(s, false);
}

editor::LineSelection Macro_hClick(Session& s, bool shown) {
  script::ScriptState& st = s.script;
  int line = 1;
  if (shown) {
    const std::string n = editor::edit_num_text(s);
    // from_chars leaves the number untouched when the text does not start with one, so -1 remains
    // and no line is selected; "12x" still gives 12.
    line = -1;
    std::from_chars(n.data(), n.data() + n.size(), line);
  }
  check_script_window_item(s);

  st.script_modified = false;
  const editor::EditorState& ed = s.editor;
  // With slot 1 checked and at most one entry in memo_macro, the editor is switched to slot 1
  // first, because the range test below depends on the number of entries.
  if (ed.macro_checked[1] && ed.macrok_checked[1] && st.memo_macro.size() <= 1) editor::Kirikae_macro_f2(s, 1);
  editor::LineSelection sel;
  // The highest line accepted is the size less one: with 10 entries, 1 to 9 pass. Otherwise a
  // default selection is returned, but the cell click below is still passed on.
  if (line >= 1 && line <= static_cast<int>(st.memo_macro.size()) - 1) {
    editor::memo_macro_selset_form2(s);
    sel = editor::memo_macro_focus(s, line);
  }
  const params::ParamWindow& w = s.params.window;
  if (s.params.seams.edit_click) s.params.seams.edit_click(s, w.row, w.col);
  return sel;
}

// A lighter start than a slot run, without reset_for_slot: the history numbers, undo buttons and
// save flag are reset here. The caller must have set cur_script, and the prepost panel is loaded
// from it after the run.
void Kari_jikkou(Session& s) {
  s.params.para_hist_no = 0;
  s.params.para_hist_copy = 0;
  no_undo_and_no_info_list(s);
  s.output.save_flag[0] = false;
  s.view_panel.draw_mode = 1;
  Emac_reset(s);
  script::Macro_jikkou_0(s);
  script::load_prepost_panel(s, s.script.cur_script);
  app::WaitTime_2(s, 0.1);
}

}  // namespace kv::app
