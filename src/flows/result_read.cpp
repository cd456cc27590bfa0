/*
 * Takes a solver result from the user's choice of file to a model shown for post-processing. The
 * click handlers put the path into readers.result_file and call Read_Result, which clears the
 * previous values, settles the result kind in solver_code[10], runs the reader registered for it
 * and sets up the windows. Both the full path and the quiet path for series results end in
 * after_read. Back in the handler, the step buttons are set by comparing the step box with the
 * step the reader left in iter_before.
 */
#include "flows/result_read.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "commands/element/elem_define.h"
#include "commands/node/node_state.h"
#include "commands/selection/selection_state.h"
#include "common/settings_record.h"
#include "common/view_panel_state.h"
#include "formats/registry.h"
#include "heat/can_body.h"
#include "common/heat_state.h"
#include "import/import_sets.h"
#include "import/reader_state.h"
#include "main_window/face_set_display.h"
#include "main_window/launch_panel.h"
#include "main_window/main_form.h"
#include "main_window/main_layout.h"
#include "main_window/processing_state.h"
#include "main_window/window_calls.h"
#include "view_control/view_control.h"
#include "view_control/view_steps.h"
#include "model/attr_ranges.h"
#include "model/path_names.h"
#include "model/result_kinds.h"
#include "model/text.h"
#include "model/waits.h"
#include "output/elem_kinds.h"
#include "params/build.h"
#include "params/para_picture.h"
#include "params/param_reader.h"
#include "common/params_state.h"
#include "platform/gcc12.h"
#include "results/contour_state.h"
#include "common/graph_state.h"
#include "results/post_panel.h"
#include "results/post_panel_play.h"
#include "results/result_files.h"
#include "results/result_recognition.h"
#include "results/result_steps.h"
#include "run/run_start.h"
#include "selection/bar_state.h"
#include "selection/filter_bar.h"
#include "session/session.h"
#include "solver/result_kind.h"
#include "solver/slot_register.h"
#include "solver/solver_files.h"
#include "solver/solver_state.h"
#include "solver/solver_panel.h"

namespace kv::app {
namespace {

// The kind is the rounded magnitude, so the sign and small fractions of the code do not matter:
// -12 and 11.9996 both give 12.
int kind_of(const Session& s) { return static_cast<int>(std::lround(std::fabs(s.solver_pick.solver_code[10]))); }

bool ends_ci_result_read(std::string_view t, std::string_view tail) {
  // The size test comes first because the subtraction would wrap around for a text shorter than
  // the tail. "RUN.VTK" matches ".vtk".
  return t.size() >= tail.size() && model::equal_ignoring_case(t.substr(t.size() - tail.size()), tail);
}

std::string edition_text(const Session& s) {
  const bool en = s.app.eng_mode;
  switch (s.app.edition) {
    case Edition::QLarinMesh: return en ? "Q-Larin-Mesh PostProcess" : "Q-Larin-Mesh  ポスト処理";
    case Edition::RNVetch: return en ? "RN-Vetch PostProcess" : "RN-Vetch  ポスト処理";
    default: return en ? "Kestrovan PostProcess" : "Kestrovan  ポスト処理";
  }
}

// Declared here because Read_Result calls it before its definition.
void after_read(Session& s, int k, bool picture);

// Step 3: the windows made ready and the model store emptied.
void prepare(Session& s, const std::string& file) {
  s.script.read_count = 0;
  hide_windows_for_result_read(s);
  s.model.resort_faces = true;
  bpal_visi(s, 2);
  set_current_file_caption(s, model::Aname(file));
  // Kept in the settings so that the next Dread_click_1 opens its dialog in this folder, if it
  // still exists.
  s.app.settings.result_folder = model::Dname_path_ya(file);
  pane_set(s);
  s.graph.shown = false;
  Button_shoukyo(s);
  script::Trace_Shokica(s, false);
  // The previous model's values must not survive into this one.
  const std::size_t all = static_cast<std::size_t>(-1);
  s.model.plot_value.zero(1, all);
  s.model.res_val.zero(1, all);
  s.model.node_vec.zero(1, all);
  s.heat.boiler_loaded = false;
  // -1 stands for no step loaded. If the reader leaves it so, a step box showing 0 or more finds
  // no match in step_buttons_after_read, and the step must be set before drawing.
  s.post.iter_before = -1;
  s.post.data_iter.clear();
  s.post.iter_entries = 0;
  // Nothing of the previous result's distribution is shown over this one.
  results::forget_contour(s);
  std::string caption = edition_text(s) + s.app.caption_version;
  // The work caption is optional and may also be empty; only a text is added, so the title gets no
  // trailing space.
  const std::optional<std::string> work = solver_work_caption(s);
  if (work && !work->empty()) caption += " " + *work;
  set_main_caption(s, caption);
  hide_build_buttons_for_result_read(s);
}

// Step 7.12: the post-processing windows for a model with nodes.
void show_post(Session& s) {
  model::ModelStore& m = s.model;
  s.bar.bar_shown = true;
  s.sel.filter_rows.enabled = true;
  Form7_True(s, true);
  s.view_panel.draw_mode = 1;
  s.bar.view_panel_shown = true;
  s.sel.sel_mode = 0;
  // Nodes and elements are numbered from 1, so entry 0 is passed over.
  for (int i = 1; i <= m.node_count; ++i) m.node_flag[static_cast<std::size_t>(i)][1] = true;
  // Entry 1 is set even for a model without elements, so elem_flag must hold at least two entries
  // here.
  for (int e = 1; e <= std::max(m.elem_count, 1); ++e) m.elem_flag[static_cast<std::size_t>(e)][1] = true;
  // Kept equal to the number of node flags just set; the two have to agree.
  s.sel.sel_rec.sel_count = m.node_count;
  if (s.app.edition == Edition::RNVetch) {
    const std::string base = model::lower_copy(model::Aname(model::Aname_A(s.readers.result_file)));
    const int k = kind_of(s);
    using model::ResultKind, model::is_kind;
    const bool nisa_heat = is_kind(k, ResultKind::NisaSteadyHeat) || is_kind(k, ResultKind::NisaHeat);
    // A base name in "heat" needs one of the NISA heat kinds and one in "neih" the NEi heat kind,
    // while the FrontISTR heat kind passes with any name. The base was lowered above, so
    // "Case_HEAT" counts as well.
    if ((base.ends_with("heat") && nisa_heat) || is_kind(k, ResultKind::FrontistrHeat) ||
        (base.ends_with("neih") && is_kind(k, ResultKind::NeiHeat))) {
      show_heat_output_item(s);
      enable_output_menu(s, true);
    }
  }
  s.post.enabled = true;
  results::show_post_panel(s, true);
  show_post_window(s, true);
  show_param_window(s, false);
  form4init(s);
  enable_save_as_menu(s, false);
  hide_param_row_for_post(s);
}

}  // namespace

bool result_reader_available(int k) {
  // A kind may have an entry without a reader, so both are asked for.
  const app::ResultEntry* e = formats::result_entry_of_code(k);
  return e && e->read;
}

void form4init(Session& s) {
  // The caption decides, not the position, so a row that filters some other value keeps its limit.
  for (std::size_t c = 1; c <= 3; ++c) {
    commands::FilterSetRow& row = s.sel.filter_rows.row[c];
    const std::string head = row.kind_caption.substr(0, 8);
    KV_GCC12_FALSE_RESTRICT(if (head == "要素番号" || head == "節点番号") row.max_text = "0";)
  }
}

// The steps build on each other: the kind of step 4 picks the reader of step 6, and step 7 works
// on the nodes that reader stored. A missing file or a reader that returns false ends the read
// early; a quiet series read also leaves early, but through after_read.
void Read_Result(Session& s) {
  // A copy, so the later steps keep this name even if the reader state changes meanwhile.
  const std::string file = s.readers.result_file;
  // 1.
  s.app.stop_flag = false;
  check_magnet_case(s, false);
  show_colour_window(s, false);
  s.post.panel5_raised = true;
  // 2.
  if (!results::result_exists(s, file)) {
    const std::string name = model::Aname_A(file);
    s.ui.notice(s.app.eng_mode ? "Data " + name + " Does not Exist" : "データ" + name + "が存在しません");
    return;
  }
  // 3.
  prepare(s, file);
  // 4.
  s.solver_pick.solver_code[10] = solver::define_k10_f(s, file);
  // Has to come before k is taken, so that a code changed here is the one that picks the reader.
  if (s.solver_pick.solver_code[10] <= model::code_of(model::ResultKind::NeiStatic)) results::Result_type_Pro(s);
  // Cleared ahead of the reader, so a true value found in step 7 belongs to this read.
  s.post.node_elem_enabled = false;
  // 5.
  mark_window_busy(s, false);
  s.post.para_file = results::define_parafile_from_result(s, file);
  // 6.
  const int k = kind_of(s);
  const app::ResultEntry* entry = formats::result_entry_of_code(k);
  const model::ResultKindRow* row = entry ? &formats::row_of(*entry) : nullptr;
  // A kind with no reader goes on with the values prepare left. A reader that returns false stops
  // the read here, before any post-processing window is set up.
  if (entry && entry->read) {
    if (!entry->read(s)) return;
    // Zero means the kind fixes no data type, and the value already in post.data_type stays.
    if (row->data_type) s.post.data_type = row->data_type;
  }
  // A kind without a table row counts as having a parameter picture but not as a series.
  const bool picture = !row || row->picture;
  const bool series = row && row->series;
  if (series) {
    s.status.status_bar3_panel1 = " " + file;
    // A quiet read: the post-processing windows stay as they are.
    if (s.solver_pick.run_open || !s.post.bpanel4_shown) {
      // Set here because this path returns before the line that does it for a full read.
      s.post.data_path = file;
      show_param_window(s, false);
      return after_read(s, k, picture);
    }
  }
  // 7. The element census of the read model first: no reader leaves the
  // kind codes the element-kind mark looks at.
  commands::define_elem_0(s);
  int& sign = s.part<ResultModel>().result_model_sign;
  // Only the sign carries the answer. Taking the magnitude first keeps repeated reads from
  // flipping it: -1 with a marked model stays -1, and without one becomes 1.
  sign = output::elem_node_hozon(s, -1) ? -std::abs(sign) : std::abs(sign);
  s.post.data_path = file;
  s.status.status_bar3_panel1 = " " + file;
  s.status.stop_button_shown = false;
  model::Define_EPmax(s.model, s.status.status_bar1_panel0);
  // The kind is asked for again, so a code changed by the reader counts here, while k remains the
  // kind the reader was picked by.
  if (!series) results::Pset(s, kind_of(s));
  results::set_post_item(s, s.sel.post.post_item);
  s.nodes.csys_info[0] = 0;
  if (!results::result_exists(s, s.post.para_file) && s.app.edition != Edition::RNVetch) define_Tolerance_idou_post(s);
  const std::string name = model::Aname_A(file);
  const bool en = s.app.eng_mode;
  // One entry is not counted as a step: 11 entries show as 10. The lower bound keeps an empty list
  // at 0 instead of -1.
  const int steps = std::max(s.post.iter_entries - 1, 0);
  if (en) show_file_status(s, series ? "Data=" + std::to_string(steps) + " " + name : "Data File  " + name);
  else if (model::is_kind(k, model::ResultKind::Elf)) show_file_status(s, "デ-タ  " + name + "  計算時間" + s.readers.total_time);
  else if (series) show_file_status(s, "デ-タ数=" + std::to_string(steps) + " " + name);
  else show_file_status(s, "デ-タファイル  " + name);
  show_data_source_menu(s, false);
  enable_batch_overwrite(s, false);
  // Either source is enough: the flag from this read or the kind's own table row.
  const bool elem = s.post.node_elem_enabled || (row && row->by_element);
  s.contour.node_elem = elem ? (en ? "Elem" : "要素") : (en ? "Node" : "節点");
  neset_visible(s);
  // A stopped read or a model without nodes gets no post-processing windows, yet after_read still
  // runs to put the main window in order.
  if (!s.app.stop_flag && s.model.node_count >= 1) show_post(s);
  after_read(s, k, picture);
}

namespace {

// Steps 9 to 12 of a read.
void after_read(Session& s, int k, bool picture) {
  // 9. The parameter picture window opens only with a picture to show
  // (show_parametor_picture, last); empty it would hide the legend.
  hide_data_source_panel(s);
  bpal_visi(s, 1);
  s.status.stop_button_shown = false;
  s.nodes.csys_info[0] = 0;
  Button_Draw(s);
  all_button_del(s);
  selection::combo_set_nen(s, 3);
  Panel_56_set(s);
  bpanel_gray(s);
  // 10. The parameter file of the result (a result read), then the group
  // names become property and material numbers.
  const model::ResultKindRow* row = model::result_kind_of_code(k);
  // An unknown kind is treated like one with its own parameters, and the RN-Vetch edition takes
  // this branch for each kind. With run_open set the parameter file is skipped, but the group
  // names are still converted.
  if (!row || row->own_params || s.app.edition == Edition::RNVetch) {
    if (!s.solver_pick.run_open) {
      // Set before Read_para_File so that the reader knows this is a result read and not one of
      // the parameter commands, which set CommandRead.
      s.params.reader_mode = params::ReaderMode::ResultRead;
      params::Read_para_File(s, s.post.para_file, false);
      kidou_set(s, "*" + s.script.script_slot[1]);  // dimmed: the model shows results
    }
    import::Real_group_to_real_msh(s);
  }
  // 11.
  s.view_panel.draw_mode = 1;
  params::kekka_hyouji(s);
  // The can-body comparison's current row follows every read.
  if (s.heat.boiler.panels.torikomi_shown) heat::elem_node_info(s, 1);
  // 12.
  if (s.model.post_panel_shown) {
    show_param_window(s, false);
    s.post.digits_panel_shown = true;
  }
  // Comes after show_post, which may just have shown the panel, so a series kind with unv_result
  // of 1 or less ends with it hidden.
  if (row && row->series && s.post.unv_result <= 1) results::show_post_panel(s, false);
  // The parameter picture saved beside the data (a read that gave no model
  // was refused).
  if (picture && s.model.node_count >= 1) params::show_parametor_picture(s);
}

}  // namespace

namespace {

// The refusal of both menu items: the step player or a progress bar runs.
bool refused(const Session& s) { return s.post.teisi_shown || s.status.progress_shown; }

// The step buttons after a read: the step the step box shows is the one the
// reader left in the model, so it counts as set and the draw and shape
// buttons take clicks at once; any other step must be set first.
void step_buttons_after_read(Session& s) {
  // With the box at step 5 and iter_before at 5 the buttons go on; with iter_before still -1 they
  // are reset. A box without a number never matches, and Qlarin has the buttons on whatever the
  // box shows.
  const std::optional<int> shown = results::iter_step_number(s.post.iter_text);
  if (s.solver_pick.radio == solver::SolverRadio::Qlarin || (shown && *shown == s.post.iter_before)) results::Iterb_on(s, true);
  else results::Iterb_reset(s);
}

// Also runs after a cancelled dialog; found is false then, so boiler_loaded is cleared.
void after_dialog(Session& s, bool found) {
  mark_window_busy(s, false);
  s.heat.boiler_loaded = found;
  if (found) {
    show_data_source_menu(s, true);
    enable_data_source_read(s);
  }
  show_en(s);
  step_buttons_after_read(s);
  show_emergency_menu(s, false);
  show_fix_button(s, true);
}

// Only the RN-Vetch edition can answer true. The derived name must end in exactly "_Pam.txt" and
// the file must exist; the callers pass the answer on as boiler_loaded.
bool parameter_file_found(const Session& s, const std::string& result) {
  if (s.app.edition != Edition::RNVetch) return false;
  const std::string pam = results::define_parafile_from_result(s, result);
  return pam.ends_with("_Pam.txt") && results::result_exists(s, pam);
}

}  // namespace

// Builds the dialog's filter from the solver choice, then reads the chosen file. The filter tests
// run from general to special and a later match replaces an earlier one, so their order matters.
void Dread_click_1(Session& s, int mode) {
  if (mode == 70) s.solver_pick.radio = solver::SolverRadio::Blue;
  OpenRequest req;
  const std::string& folder = s.app.settings.result_folder;
  if (!folder.empty() && solver::folder_exists(s, folder)) req.initial_folder = folder;
  show_param_picture(s, false);
  std::string& data_ext = s.solver_pick.data_ext;
  std::string& result_ext = s.post.result_ext;
  bool foam = false;
  using R = solver::SolverRadio;
  const R radio = s.solver_pick.radio;
  // The deck and result extensions of the solver's format; OpenFOAM's
  // results of a ".msh" case are VTK files.
  const model::FormatRow* format = solver::solver_format(mode == 1 ? R::Nei : radio);
  // Mode 1 takes the NEi row whatever solver is selected. If there is no row and the choice is not
  // Blue, the extensions of the previous choice stay.
  if (format) {
    data_ext = std::string(format->ext), result_ext = std::string(format->result);
  } else if (radio == R::Blue) {
    data_ext = ".msh", result_ext = ".vtk", foam = true;
  }
  // Only the last four characters go into the filter, so ".vis_psf.inp" gives ".inp"; result_ext
  // keeps its full text for the tests below.
  const std::string e = result_ext.size() > 4 ? result_ext.substr(result_ext.size() - 4) : result_ext;
  req.filter = "Data files (*" + e + ")|*" + model::lower_copy(e);
  req.filter_index = 1;
  if (data_ext == "**") req.filter = "Vtk files (*.vtk)|*.vtk", req.filter_index = 0;
  if (result_ext == ".vis_psf.inp") req.filter = "CalculiX files (*.frd)|*.frd|Frontistr files (*.vis_psf*.inp)|*.vis_psf*.inp";
  if (result_ext == ".frd") req.filter = "CalculiX files (*.frd)|*.FRD", req.filter_index = 0;
  // The code is still that of the last read. The inner magnitude lets a negative code match, and
  // the tolerance accepts a difference of 0.1 but not of 0.3.
  if (std::fabs(std::fabs(s.solver_pick.solver_code[10]) - model::code_of(model::ResultKind::FrontistrPsf)) < 0.2 && mode != 1)
    req.filter = "CalculiX files (*.frd)|*.frd|Frontistr files (*.inp)|*.inp";
  const std::optional<std::string> chosen = ask_file_to_open(s, req);
  bool found = false;
  if (chosen) {
    const std::string& path = *chosen;
    const std::size_t n = path.size();
    // Refuses a three-character extension that is neither ".vtk" nor begins with a digit.
    // "case.txt" is refused; the step name "0.125" passes because a digit follows the dot, and
    // "controlDict" because it has no dot in that place.
    const bool bad_foam_name = data_ext == "**" && n >= 4 && path[n - 4] == '.' && !ends_ci_result_read(path, ".vtk") &&
                               !(path[n - 3] >= '0' && path[n - 3] <= '9');
    if (bad_foam_name) {
      s.ui.notice(s.app.eng_mode ? "File name is not correct."
                                 : "● \\system\\controlDict 又は 各ステップのファイル(U,P等)　又は　Vtk ファイル 読込願います ●");
      // Leaves without after_dialog, so the menu and the button are set here; result_file and
      // boiler_loaded keep their values.
      show_emergency_menu(s, false);
      show_fix_button(s, true);
      return;
    }
    s.readers.result_file = path;
    if (!foam) found = parameter_file_found(s, path);
    show_fix_button(s, false);
    Read_Result(s);
  }
  after_dialog(s, found);
}

void DreadClick(Session& s) {
  if (refused(s)) return;
  const std::string caption = result_read_caption(s);
  // The mode follows from the menu caption's first letters, so rewording these items changes how
  // their files are read.
  const int mode = caption.starts_with("&N") || caption.starts_with("&Au") ? 1 : 0;
  if (caption.starts_with("&V")) s.solver_pick.radio = solver::SolverRadio::Qlarin;
  Dread_click_1(s, mode);
}

// Unlike Dread_click_1 this leaves the solver choice and the stored extensions alone and offers no
// start folder. A caption with another beginning keeps the request's default filter.
void Dread_2Click(Session& s) {
  if (refused(s)) return;
  const std::string caption = second_result_read_caption(s);
  OpenRequest req;
  const std::string two = caption.substr(0, 2);
  if (two == "&N" || two == "&A") req.filter = "Data files (*.OUT)|*.out";
  if (two == "&F" || two == "&C") req.filter = "CalculiX files (*.frd)|*.frd|Frontistr files (*.inp)|*.inp";
  const std::optional<std::string> chosen = ask_file_to_open(s, req);
  bool found = false;
  if (chosen) {
    s.readers.result_file = *chosen;
    found = parameter_file_found(s, *chosen);
    show_fix_button(s, false);
    Read_Result(s);
  }
  after_dialog(s, found);
}

void Dread_k(Session& s, int k, int j) {
  if (k < 1 || k > 8 || (j != 2 && j != 4)) return;
  if (s.status.solver_banner_shown || s.status.stop_button_shown) return;
  const std::string path = s.solver.slot_tab.slot_file[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)];
  if (path.empty()) return;
  if (!results::result_exists(s, path)) {
    s.ui.notice(s.app.eng_mode ? "No exist of result file " + path : path + "が、存在しません。");
    return;
  }
  solver::SlotRow& row = s.solver.slot_tab.rows[static_cast<std::size_t>(k)];
  // References into the row, so the colours set below change the slot itself.
  int& file_bg = j == 2 ? row.name_bg : row.static_bg;
  int& size_bg = j == 2 ? row.size_bg : row.static_size_bg;
  const int fresh = model::RColor(0, 255, 255), registered = model::RColor(255, 192, 203);
  // The double click counts only when both boxes share one of the two colours; a differing pair or
  // another colour is ignored.
  if (file_bg != size_bg || (file_bg != fresh && file_bg != registered)) return;
  show_emergency_menu(s, true);
  show_fix_button(s, false);
  // Starts from the present state because prepare clears boiler_loaded during the read. A loaded
  // design thus survives a slot read even when no parameter file is found.
  bool found = s.heat.boiler_loaded;
  bpal_visi(s, 2);
  // Read_Result returns nothing, so the old colour is put back however the read ended.
  const int kept = file_bg;
  file_bg = size_bg = model::RColor(90, 180, 255);
  // Runs after the slot's own colours are set, so its label turns blue with them.
  for (solver::SlotRow& r : s.solver.slot_tab.rows) r.label_bg = r.size_bg;
  s.readers.result_file = path;
  Read_Result(s);
  if (parameter_file_found(s, path)) found = true;
  mark_window_busy(s, false);
  s.heat.boiler_loaded = found;
  show_en(s);
  step_buttons_after_read(s);
  file_bg = size_bg = kept;
  // The slot read last is marked; its time box takes the file box's colour again.
  solver::touroku_font_color_set(s, k + (j == 4 ? 200 : 300));
  show_emergency_menu(s, false);
  show_fix_button(s, true);
}

}  // namespace kv::app

