#include "common/face_build.h"
#include "import/reader_state.h"
#include "shell/assemble.h"

#include <algorithm>
#include <new>
#include <sstream>
#include <string>

#include "commands/element/elem_check.h"
#include "commands/element/element_state.h"
#include "commands/element/pipe.h"
#include "commands/element/register.h"
#include "commands/node/node_state.h"
#include "commands/node/register.h"
#include "commands/selection/register.h"
#include "commands/selection/set_box_hook.h"
#include "common/deck_header_hook.h"
#include "common/installed_solvers_ask.h"
#include "common/shell_asks.h"
#include "common/fluent_faces.h"
#include "common/prepost_state.h"
#include "common/view_panel_state.h"
#include "editor/line_compose.h"
#include "editor/memo_lines.h"
#include "editor/output_link.h"
#include "flows/main_memo.h"
#include "shell/prepost_loader.h"
#include "flows/result_read.h"
#include "heat/can_body.h"
#include "heat/fin_commands.h"
#include "heat/heat_boundary.h"
#include "common/heat_state.h"
#include "heat/heater_helpers.h"
#include "heat/stress_calculix.h"
#include "heat/stress_front.h"
#include "heat/stress_inputs.h"
#include "heat/stress_nei.h"
#include "help/info_window.h"
#include "formats/calculix/abaqus_reader.h"
#include "formats/frontistr/frontistr_reader.h"
#include "formats/nastran/nastran_reader.h"
#include "formats/calculix/calculix_steps.h"
#include "formats/calculix/frd_reader.h"
#include "formats/marc/marc_t19.h"
#include "formats/nastran/nei_static.h"
#include "formats/unv/unv_series.h"
#include "formats/vtk/vtk_steps.h"
#include "formats/writer_table.h"
#include "formats/openfoam/foam_dicts.h"
#include "main_window/colouring.h"
#include "view_control/image_files.h"
#include "main_window/launch_entries.h"
#include "main_window/launch_panel.h"
#include "main_window/main_layout.h"
#include "main_window/main_options.h"
#include "main_window/main_window_state.h"
#include "shell/prepost_panel.h"
#include "main_window/processing_state.h"
#include "main_window/run_switches.h"
#include "shell/settings_copies.h"
#include "main_window/slot_panel_places.h"
#include "view_control/view_control.h"
#include "main_window/window_asks.h"
#include "model/face_list.h"
#include "output/out_combo.h"
#include "script/output_plan.h"
#include "output/register.h"
#include "output/save.h"
#include "params/build.h"
#include "params/compare.h"
#include "params/form17.h"
#include "params/grids.h"
#include "params/hints.h"
#include "params/launch_mark.h"
#include "params/param_file.h"
#include "params/param_reader.h"
#include "common/params_state.h"
#include "params/register.h"
#include "params/repeat_state.h"
#include "params/tabs.h"
#include "formats/frontistr/avs_ucd.h"
#include "results/elem_temperature.h"
#include "results/post_panel.h"
#include "results/post_panel_play.h"
#include "results/result_steps.h"
#include "results/table_reader.h"
#include "results/value_setters.h"
#include "run/continuous_count.h"
#include "run/prepost_commands.h"
#include "run/register.h"
#include "run/run_start.h"
#include "run/view_panel_switch.h"
#include "script/card_template.h"
#include "script/messages.h"
#include "script/prepost_values.h"
#include "script/register.h"
#include "script/title_line.h"
#include "selection/set_display.h"
#include "selection/bar_controls.h"
#include "selection/elem_filters.h"
#include "selection/filter_bar.h"
#include "selection/info_export.h"
#include "selection/info_list.h"
#include "selection/set_commands.h"
#include "shell/batch.h"
#include "shell/batch_start.h"
#include "shell/main_menu_asks.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "shell/startup_scripts.h"
#include "solver/batch_files.h"
#include "solver/continuous_mode.h"
#include "solver/emergency_buttons.h"
#include "solver/heat_control.h"
#include "solver/install_detect.h"
#include "solver/openfoam_install.h"
#include "solver/register.h"
#include "solver/run_files.h"
#include "solver/slot_panel.h"
#include "solver/solver_state.h"

namespace kv {

void register_handlers(script::HandlerTable& t) {
  script::register_script_handlers(t);
  commands::register_node_handlers(t);
  commands::register_element_handlers(t);
  commands::register_selection_handlers(t);
  selection::register_set_handlers(t);
  script::register_run_handlers(t);
  output::register_output_handlers(t);
  solver::register_solver_handlers(t);
  results::register_result_services(t);
  results::register_value_services(t);
  selection::register_info_handlers(t);
  params::register_params_handlers(t);
  heat::register_heat_handlers(t);
}

void install_hooks(Session& s) {
  // First: the routines set up below may already ask the main window.
  app::install_window_asks(s);
  output::install_output_hooks(s);
  // The output plan runs the writers the format folders give.
  s.part<output::Writers>().rows = output::kWriters;
  // The post-processing panel refreshes the information list and the colouring key.
  results::PostPanelPlay& post_play = s.part<results::PostPanelPlay>();
  post_play.info_list = [](Session& t) { selection::jyouhou_list(t); };
  post_play.define_kpr = [](Session& t) { app::define_kpr(t); };
  post_play.bpal_visi = [](Session& t, int k) { app::bpal_visi(t, k); };
  post_play.max_del = [](Session& t) { app::Max_del(t); };
  // The panel's step change and play read steps through the format folders.
  results::StepReads& step_reads = s.part<results::StepReads>();
  step_reads.calculix = [](Session& t, int j) { results::data_set_Iter_CalculiX(t, j); };
  step_reads.vtk = [](Session& t, int j) { results::data_set_Iter_vtk(t, j); };
  step_reads.unv = [](Session& t, int j) { results::data_set_iter_UNV(t, j); };
  step_reads.unv_file = [](Session& t, const std::string& f, const app::ReadShow& show) { results::Read_Univ_file_A(t, f, show); };
  step_reads.frd = [](Session& t, int j, const app::ReadShow& show) { results::Read_Result_CalculiX_frd(t, j, show); };
  step_reads.marc = [](Session& t, int j, const app::ReadShow& show) { results::Read_Result_Marc(t, j, show); };
  step_reads.nei = [](Session& t, int j, const app::ReadShow& show) { results::Read_result_NEi_Static(t, j, nullptr, show); };
  // What the rooms below the shell ask of it, and the set box a renamed set shows in.
  app::ShellAsks& shell_asks = s.part<app::ShellAsks>();
  shell_asks.write_settings = [](Session& t) { app::Wsetfile_F2(t); };
  shell_asks.reset_start_scripts = [](Session& t) { app::Reset_kidou_file(t); };
  shell_asks.recolour_prepost = [](Session& t) {
    app::post_set(t, 0);
    app::form18color(t);
  };
  shell_asks.size_prepost = [](Session& t) { app::panel35_prepost_steps(t); };
  shell_asks.place_prepost = [](Session& t) { app::teikei_setpClick(t); };
  install_main_menu_asks(s);
  s.part<commands::SetBoxHook>().renamed = [](Session& t, int J, const std::string& name) {
    selection::rename_set_entry(t, J, name);
  };
  // The parameter routines ask whether a panel holds an edit not applied yet.
  s.params.seams.mihozon_i = [](Session& t) { return app::mihozon_i(t); };
  // Registering a run slot's deck checks its place and loads its OpenFOAM case.
  s.solver.location_check = [](Session& t, const std::string& path) { return output::location_check(t, path, nullptr); };
  s.solver.load_foam_case = [](Session& t, const std::string& folder) {
    import::Read_controlDict(t, folder + "system\\controlDict");
    import::Read_SetfieldsDict(t, folder + "system\\setFieldsDict");
    const std::string name = import::define_alpha_name(t);
    if (name.size() >= 3) import::read_0_alpha(t, folder + "0\\" + name);
  };
  s.solver.make_batch_file = [](Session& t, int k) { solver::Make_BatchFile(t, k); };
  // A slot's run copies its result into the run history while the settings keep one.
  s.solver.history.switched_on = [](Session& t) { return t.app.settings.rireki; };
  // The save flow's forced removal, and the run-slot panel laid out with the main window.
  s.solver.t_sakujyo = [](Session& t, int forced) { solver::t_sakujyo(t, forced); };
  s.win.form.bzset_x = [](Session& t) { app::slot_panel_layout(t); };
  // The start-up panel's compact layout on growing; each edition's examples.
  s.win.form.macro_panel_size_set = [](Session& t) { app::Macro_panel_size_set(t); };
  s.app.shell.seams.builtin_start_script = [](Session& t, int i) { return app::builtin_start_script(t, i); };
  s.part<params::LaunchMark>().mark = [](Session& t, const std::string& script) { app::kidou_set(t, script); };
  // The run series reads each slot's deck node-only and locks the main window.
  s.solver.read_deck_nodes = [](Session& t, const std::string& deck, solver::SolverState::DeckKind kind) {
    using K = solver::SolverState::DeckKind;
    if (kind == K::Nastran) import::Read_NEi_file(t, deck, true, app::status_show(t.status));
    if (kind == K::Frontistr) import::Read_frontistr_inFile(t, deck, true, app::status_show(t.status));
  };
  s.solver.series_lock = [](Session& t) { app::series_lock(t); };
  s.solver.series_unlock = [](Session& t) { app::series_unlock(t); };
  s.solver.slot_starting = [](Session& t) { app::series_slot_starting(t); };
  s.output.after_save = [](Session& t) { solver::after_save(t); };
  s.output.heat_control = [](Session& t, int line, const std::string& path) { solver::Make_CNT_HEAT(t, line, path); };
  // The thermal-stress stage's reads and displays; the heat-result readers
  // and the stress writers join here as they land.
  solver::StressSeams& stress = s.solver.stress;
  stress.read_stress_deck = [](Session& t, const std::string& deck) { import::Read_aba_file(t, deck, false, app::status_show(t.status)); };
  stress.show_temperatures = [](Session& t, int) { results::Nisa_Heat_set(t); };
  stress.read_result = [](Session& t, const std::string& result) {
    t.readers.result_file = result;
    app::Read_Result(t);
  };
  // NASTRAN heat results read through the result entry (kind from the name
  // and content); FrontISTR ones (56-58, and 57 after a CalculiX stress run)
  // as their AVS result set with its mesh, into an emptied store.
  stress.read_heat_result = [](Session& t, const std::string& result, int code) {
    if (code == 12) {
      t.readers.result_file = result;
      app::Read_Result(t);
      return;
    }
    if (code < 56 || code > 58) return;
    script::Trace_Shokica(t, false);
    t.readers.result_file = result;
    results::Read_Front_Datafile_a(t, result, import::Read_frontistr_inFile);
  };
  stress.output_elem_temp = [](Session& t, const std::string& result, const std::string& time) {
    results::Output_elem_temp(t, result, time);
  };
  stress.show_counts = [](Session& t) { app::show_en(t); };
  stress.show_model = [](Session& t) { params::kekka_hyouji(t); };
  // The search waits for the run's first need of its answer (solver::installed).
  s.app.shell.seams.detect_solvers = [](Session& t) { solver::detect_when_needed(t); };
  s.part<app::InstalledSolversAsk>().find = [](Session& t) { solver::installed(t); };
  heat::install_heater_helpers(s);
  heat::install_heat_boundary(s);
  stress.output_stress_calculix = [](Session& t, const std::string& path) { return heat::Output_Stress_calculix_fromf(t, path); };
  stress.output_stress_front = [](Session& t, const std::string& path) { return heat::Output_Stress_FrontFile(t, path); };
  stress.output_stress_nei = [](Session& t, const std::string& path) { return heat::Output_Stress_NEiFile(t, path); };
  s.part<app::DeckHeaderHook>().read_young = [](Session& t, const std::string& deck) { return heat::read_young(t, deck); };
  s.part<app::DeckHeaderHook>().case_check = [](Session& t) { return heat::case_check(t); };
  s.part<app::DeckHeaderHook>().write_line_get_temp = [](Session& t, int k) { heat::write_line_get_temp(t, k); };
  // Without a command-line argument the start-up runs slot 1 and the program stays open.
  s.app.shell.seams.start_script = [](Session& t) {
    std::ostringstream said;
    app::kidou_jikkou(t, {}, {}, said);
  };
  s.win.form.run_start_slot = [](Session& t, int k) { app::kidou_jikkou_j(t, k); };
  // The emergency buttons show while a solver runs.
  s.part<solver::EmergencyButtons>().show = [](Session& t, bool shown) { app::show_emergency_buttons(t, shown); };
  // The solver command's continuous-run count and the save check it steers.
  s.part<solver::ContinuousMode>().set = [](Session& t, int m) {
    if (m == 2 || m == 3) t.part<script::ContinuousCount>().scripts = m;
    app::ren_check(t);
  };
  s.win.form.param_1_check = [](Session& t) { return help::param_1_check(t); };
  s.heat.boiler.calc_2_8_check = [&s](int jx) { return solver::calc_2_8_check(s, jx); };
  s.script.e_blue_ve = [&s](const Session&) {
    solver::installed(s);
    return solver::e_Blue(s);
  };
  s.script.title_rh_vetch = [&s] { return script::Title_rh_vetch(s); };
  // The parameter window's grids, boxes and tabs follow the parameter routines.
  s.params.seams.h_set = [](Session& t) { params::h_set(t); };
  s.params.seams.edit_click = [](Session& t, int row, int col) { params::edit_click(t, row, col); };
  s.params.seams.grid2_select = [](Session& t, int row, int col) { params::grid2_select(t, row, col); };
  s.params.seams.edit_form1_to_form17 = [](Session& t) { params::form17::Edit_Form1_to_Form17(t); };
  s.params.seams.edit_form17_to_form1 = [](Session& t) { params::form17::Edit_Form17_to_Form1(t); };
  s.script.koumoku_set = [](Session& t) { params::koumoku_set(t); };
  // Parameter files: written beside every saved deck (not while the menu
  // item "Read" is checked or a stop was asked), read back, compared. The
  // parameter box's picture beside the deck is the save's own step (SaveSeams
  // below): a run names it after the deck and a result read shows it.
  s.output.param_files = [](Session& t, int k) {
    if (app::read_only_checked(t)) return;
    if (!t.app.stop_flag) params::Write_combo_jyousuu(t, k);
  };
  s.params.seams.read_para_file = [](Session& t, const std::string& path, bool with_source) {
    params::Read_para_File(t, path, with_source);
  };
  s.params.seams.para_henka_check = [](Session& t, int target, int line) { params::para_henka_check(t, target, line); };
  s.script.sansho_clear = [](Session& t) { params::sansho_clear(t); };
  s.script.para_style_x = [&s] { params::para_style_x(s); };
  params::form17::FormCreate(s);
  // The repeated run lays out and labels the main window through these.
  params::RepeatState& repeat = s.part<params::RepeatState>();
  repeat.panel_layout = [](Session& t) { app::Panel_56_set(t); };
  repeat.hide_buttons = [](Session& t) { app::Button_shoukyo(t); };
  repeat.show_buttons = [](Session& t) { app::Button_Draw(t); };
  repeat.list_show = [](Session& t, bool show) { app::List_renzoku_show(t, show); };
  repeat.statusbar_end = [](Session& t) { app::statusbar3_end_set(t); };
  // The PrePost panel as the script window, the run and the filter bar reach it.
  PrepostHooks& pp = s.prepost.hooks;
  pp.panel_init_temp = [&s] { app::panel_init_temp(s); };
  pp.prepost_edit1_set = [&s](std::string_view name) { app::prepost_edit1_set(s, name); };
  pp.withdraw = [&s](std::string_view name) {
    const int k = app::define_k(name);
    if (k >= 1 && k <= 15) app::panel_cansel_k(s, k);
  };
  pp.column_current = [&s] {
    app::button_ena(s, false);
    app::panel_init_temp(s);
  };
  pp.form18_idou = [&s] { app::form18_idou(s); };
  // The routine commands re-lay the panel out; builds and reads load it.
  auto& routines = s.part<script::PrepostRunState>();
  routines.relayout = [](Session& t) { app::Bsize_set(t, 0); };
  routines.load_panel = [](Session& t, const std::string& main) { app::set_post_button_form18_all(t, main); };
  s.prepost.item_check = [](Session& t, int line) { return script::item_check(t, line); };
  // An error message re-lays the main window out, shows the drawing buttons
  // again for a model with content and places the start-script panel.
  s.script.on_error_shown = [&s](bool model_has_content) {
    app::Form1_resize_je(s);
    if (model_has_content) app::Button_Draw(s);
    app::Macro_panel_size_set(s);
  };
  // A message's origin shown in the script window: memo scrolled to line m,
  // its number shown and the lower box set for it.
  s.script.show_memo_line = [&s](int m) {
    editor::memo_macro_selset_form2(s);
    editor::memo_macro_focus(s, m);
    editor::edit_sita_set(s, -m);
  };
  // The first cylindrical system of a run shows the coordinate panel.
  s.nodes.relayout = [&s] { app::Form1_resize_je(s); };
  // Variables inside a text item replaced by their values.
  s.script.henkan_buf2_card = [](Session& t, int i, std::string_view text) { return script::henkan_buf2_card(t, i, text); };
  s.part<app::LaunchPanel>().param_size_set = [](Session& t) { params::size_set(t); };
  s.elem.show_orientation_status = [&s](std::string_view text, int esel_count) {
    (s.status.status_bar3_panel0_width < 100 ? s.status.status_bar3_panel1 : s.status.status_bar3_panel0) = std::string(text);
    selection::node_elem_sel_info(s, -1, esel_count);
  };
  s.params.seams.prepost_init = [](Session& t, const std::string& script) { return app::panel_init_temp_buf(t, script); };
  s.heat.boiler.define_choukei = [&s](int kp) { return commands::define_choukei(s, kp); };
  s.heat.boiler.set_click_rv_read = [](Session& t) { params::Set_Click_Rv_read(t); };
  // A save writes the parameter-box picture beside each output (not while
  // "Read" is checked or repeated runs go on), after the model is shown again.
  output::SaveSeams& save = s.part<output::SaveSeams>();
  // A picture that cannot be made (the face list cut short by its limit, no
  // memory) leaves the written deck as it is: one line says why, and the run
  // ends as the deck's writing did.
  static constexpr auto picture_wanted = [](Session& t) {
    return !app::read_only_checked(t) && !(t.params.k_set && t.params.file.edit12_blue_text);
  };
  save.picture_ahead = [](Session& t) {
    if (const auto& load = t.part<output::SaveSeams>().view_ahead; load && picture_wanted(t)) load();
  };
  save.picture = [](Session& t, int k) {
    if (!picture_wanted(t)) return;
    const auto& jpeg = t.view_panel.hooks.jpeg_save_para;
    app::FaceBuildNote& note = t.part<app::FaceBuildNote>();
    note.quiet = note.box_only = true;
    note.cut.clear();
    std::string why;
    try {
      params::kekka_hyouji(t);
    } catch (const std::bad_alloc&) {
      why = "out of memory";
    }
    note.quiet = note.box_only = note.no_faces = false;
    // The picture file changes only once the decks are in place.
    if (const auto& placed = t.part<output::SaveStage>().placed; placed && !placed()) return;
    if (jpeg) jpeg(-k);
    if (why.empty()) why = note.cut;
    if (why.empty()) {
      if (jpeg) jpeg(k);
      return;
    }
    const std::string file = app::para_picture_name(t.output.out_name[static_cast<std::size_t>(std::clamp(k, 1, 3))]);
    script::Write_Message(t, 0, "Picture " + file + " not made: " + why, "画像 " + file + " は作成しません：" + why);
  };
  save.read_properties = [](Session& t, const std::string& deck) { import::Read_NEi_file(t, "***" + deck, false, app::status_show(t.status)); };
  s.part<commands::ElementCheckHook>().set_kcheck_combo = [](Session& t) { selection::set_kcheck_combo(t, app::panel_set_num(t)); };
  s.part<app::ShellLayerHook>().offset = [](Session& t) { return results::define_e_shift_calculix(t); };
  s.part<script::ViewPanelSwitch>().form7_true = [](Session& t, bool enable) { app::Form7_True(t, enable); };
  s.part<selection::EditStripPlacer>().edit_box_place_length = [](Session& t) { app::edit_box_place_length(t); };
  // A memo line of an output statement chooses its entry in the output panel.
  s.part<editor::OutputPanelLink>().choose_entry = [](Session& t, int entry) {
    const output::OutCombo& combo = t.part<output::OutCombo>();
    if (!app::output_panel_shown(t) || combo.font_blue || entry >= static_cast<int>(combo.items.size())) return;
    t.view_panel.display.out.combo_index = entry;
  };
  s.part<app::PairingNoteHook>().p_prem_checked = [](Session& t) { return app::prepost_script_checked(t); };
}

}  // namespace kv
