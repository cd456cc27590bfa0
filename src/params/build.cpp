#include "params/build.h"

#include <algorithm>

#include "commands/element/element_state.h"
#include "commands/selection/selection_state.h"
#include "common/axes.h"
#include "common/bounding_frame.h"
#include "common/face_build.h"
#include "common/fluent_faces.h"
#include "common/view_fit.h"
#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "common/waits.h"
#include "common/window_asks.h"
#include "editor/run_modes.h"
#include "editor/script_files.h"
#include "heat/can_body.h"
#include "heat/wall_field.h"
#include "import/reader_state.h"
#include "model/solver_codes.h"
#include "script/info_state.h"
#include "model/element_geometry.h"
#include "model/face_list.h"
#include "model/face_list.h"
#include "model/queries.h"
#include "model/view_transform.h"
#include "model/waits.h"
#include "output/out_combo.h"
#include "common/params_state.h"
#include "script/output_plan.h"
#include "script/solver_pick.h"
#include "params/repeat.h"
#include "params/row_layout.h"
#include "params/summary.h"
#include "params/values.h"
#include "params/window_asks.h"
#include "results/graph.h"
#include "common/graph_state.h"
#include "run/run_start.h"
#include "script/evaluator.h"
#include "script/prepost_values.h"
#include "selection/bar_state.h"
#include "selection/elem_filters.h"
#include "selection/filter_bar.h"
#include "selection/filter_bar.h"
#include "selection/info_list.h"
#include "session/session.h"

namespace kv::params {
namespace {

int combo_items(const Session& s) { return static_cast<int>(s.script.para_combo.size()); }

// The guards of the two builds that run the script.
bool build_allowed(Session& s) {
  if (script::Henka_keikoku(s) || s.script.busy) return false;
  return editor::keikoku_jikkou_read_para(s);
}

// The pressed looks return when the run resets the run buttons.
void release_buttons(ParamRow& r) { r.button1_pressed = r.button4_pressed = r.button8_pressed = false; }

}  // namespace

void Set_Click(Session& s) {
  ParamsState& ps = s.params;
  script::ScriptState& st = s.script;
  // 1-2.
  const int index = ps.row.combo_index, count = combo_items(s);
  st.busy = true;
  app::ask_main_window(s, &MainWindowAsks::show_run_status_bar);
  st.err_flag = false;
  s.info.para_suffix_bg = s.info.para_panel_bg = 0xffffff;
  // 3-5. The run starts from the values just applied: the named parameters stay.
  Combo_to_jyousuu(s);
  Combo_jyousuu_Shoki(s, false);
  editor::Renzoku_c(s, -1);
  s.app.stop_flag = false;
  ps.para_preview = false;
  // The model buttons' run defines the PrePost items afresh.
  auto& mark = s.part<script::PrepostRunState>().fresh_run;
  mark = true;
  script::Macro_jikkou(s);
  mark = false;
  // 7-8.
  if (combo_items(s) > 1) {
    ps.row.combo_index = std::min(index, combo_items(s) - 1);
    Combo_set(s);
  }
  s.view_panel.draw_mode = 1;
  kekka_hyouji(s);
  heat::wall_profile_after_build(s);
  heat::casing_panels_after_build(s);
  // 11-13.
  kihon_set_0(s);
  if (ps.seams.h_set) ps.seams.h_set(s);
  if (combo_items(s) == count) Combo_set2(s, index);
  release_buttons(ps.row);
  if (!s.output.save_flag[0] && !st.kari_mode) script::load_prepost_panel(s, st.cur_script);
}

void Set_Click_Rv_read(Session& s) {
  ParamsState& ps = s.params;
  const int index = ps.row.combo_index;
  Combo_to_jyousuu(s);
  Combo_jyousuu_Shoki(s, true);
  s.app.stop_flag = false;
  script::Macro_jikkou(s);
  heat::wall_profile_after_build(s);
  s.view_panel.draw_mode = 1;
  kekka_hyouji(s);
  if (combo_items(s) >= 1) {
    ps.row.combo_index = std::min(index, combo_items(s) - 1);
    Combo_set(s);
  }
  if (ps.seams.h_set) ps.seams.h_set(s);
}

void Set_Click_repeat(Session& s) {
  ParamsState& ps = s.params;
  app::ask_main_window(s, &MainWindowAsks::show_run_status_bar);
  s.script.err_flag = false;
  ps.row.combo.visible = false;
  for (int k = 1; k <= 7; ++k) ps.row.edit[static_cast<std::size_t>(k)].visible = false;
  editor::Renzoku_c(s, 1);
  script::Trace_Shokica(s, true);
  script::Macro_jikkou(s);
  Combo_set(s);
  kekka_hyouji(s);
}

void Button1Click(Session& s) {
  if (!build_allowed(s)) return;
  script::ScriptState& st = s.script;
  s.app.stop_flag = false;
  st.kari_mode = false;
  s.output.save_flag[0] = false;
  s.params.row.button1_pressed = true;
  s.readers.result_file.clear();
  Set_Click(s);
  show_info_scrip(s);
  heat::import_still_matches(s);
}

void Button4Click(Session& s) {
  if (!build_allowed(s)) return;
  script::ScriptState& st = s.script;
  if (s.params.seams.edit_form1_to_form17) s.params.seams.edit_form1_to_form17(s);
  st.kari_mode = true;
  s.app.stop_flag = false;
  s.output.save_flag[0] = false;
  s.params.row.button4_pressed = true;
  script::set_karix(s);
  s.readers.result_file.clear();
  Set_Click(s);
  show_info_scrip(s);
}

void Button8Click(Session& s) {
  ParamsState& ps = s.params;
  if (!s.script.busy && editor::keikoku_jikkou_read_para(s)) {
    ps.row.button8_pressed = true;
    if (ps.seams.edit_form1_to_form17) ps.seams.edit_form1_to_form17(s);
    app::WaitTime(s, 0.15);
    ps.para_preview = true;
    Combo_to_jyousuu(s);
    // The model is projected and drawn again with the values applied.
    auto& rot = s.view_panel.geo.rec.view_rot;
    rot[1][3] = -10000000;
    app::Kaiten(s, rot[1][1], rot[2][1], rot[3][1]);
    if (s.app.edition == Edition::RNVetch && s.script.para_combo_text.starts_with("非燃焼")) {
      nen_set(s);
    } else {
      s.ui.request_redraw();
      if (ps.param_window_shown && ps.seams.h_set) ps.seams.h_set(s);
    }
  }
  ps.row.button8_pressed = false;
}

void nen_set(Session& s) {
  model::ModelStore& m = s.model;
  int k = 0;
  const int columns = std::clamp(s.bar.columns, 0, 6);
  for (int c = 1; c <= columns; ++c)
    if (s.sel.filter_rows.row[static_cast<std::size_t>(c)].kind_caption == "燃焼領域") k = c;
  if (k > 0 && m.elem_count > 9) {
    s.view_panel.draw_mode = 12;
    selection::byouga_elem(s, k);
    s.ui.request_redraw();
    return;
  }
  s.sel.sel_mode = 0;
  const double z1 = script::Buf_To_Float(s, 0, "dd_z1_shoki"), z2 = script::Buf_To_Float(s, 0, "dd_z2_shoki");
  const double length = script::Buf_To_Float(s, 0, "dnaga1");
  s.sel.coord_range = {std::abs(z1) < 0.01 ? -20 : z1, std::abs(z2) < 0.01 ? length + 20 : length - z2};
  if (m.elem_count <= 9) return;
  m.resort_faces = true;
  s.view_panel.draw_mode = 12;
  m.csys[0] = 0;
  selection::setten_sel(s, 3);
  selection::elem_sellec_n2(s, 0);
  app::men_make_mac(s, 1);
  s.ui.request_redraw();
}

void show_whole_model(Session& s) {
  model::ModelStore& m = s.model;
  ViewPanelState& v = s.view_panel;
  auto rows = [](const auto& a) { return static_cast<int>(a.size()) - 1; };
  const int nodes = std::min({m.node_count, rows(m.node_flag), rows(m.shown_flag)});
  const int elems = std::min({m.elem_count, rows(m.elem_flag), rows(m.shown_flag)});
  for (int i = 1; i <= nodes; ++i) {
    m.node_flag[static_cast<std::size_t>(i)][1] = true;
    m.shown_flag[static_cast<std::size_t>(i)][1] = true;
  }
  for (int e = 1; e <= elems; ++e) {
    m.elem_flag[static_cast<std::size_t>(e)][1] = true;
    m.shown_flag[static_cast<std::size_t>(e)][2] = true;
  }
  // The whole model's frame: rows 1..12, a frame the script made stays behind them.
  app::make_waku(s, 0, 0);
  app::Auto_Focus(s);
  app::Auto_Size(s);
  s.sel.sel_rec.sel_count = s.sel.sel_rec.shown_nodes = m.node_count;
  model::solid_only_check(s.model, s.elem.solid_only, s.elem.shell_only);
  m.resort_faces = true;
  // No real key is 100: the property panel is built again from the combo.
  m.elem_color[0] = 100;
  app::Jiku_shokika_0(s);
  const auto& rec = v.geo.rec;
  if (m.elem_count < 1) {
    v.draw_mode = 1;
    app::Kaiten_no_Scale(s, rec.angle(1), rec.angle(2), rec.angle(3));
    app::ask_main_window(s, &MainWindowAsks::enable_property_boxes, false);
    if (v.hooks.byouga_nmaru) v.hooks.byouga_nmaru();
    return;
  }
  v.draw_mode = -11;
  // A save's picture that shows only the parameter box, where the box covers
  // it: no face list is made for it. The Fluent face table and the pairing
  // note of the script mode still want the pairs.
  if (app::FaceBuildNote& note = s.part<app::FaceBuildNote>(); note.box_only && note.box_hides_model) {
    const auto& note_checked = s.part<app::PairingNoteHook>().p_prem_checked;
    note.no_faces = s.solver_pick.solver_code[10] != model::code_of(model::Solver::Fluent) && !(note_checked && note_checked(s)) && note.box_hides_model(s);
  }
  // A new model: its coincident faces are paired afresh (which turns the
  // nodes), then projected again for the face list.
  s.sel.sel_rec.shown_elems = 0;
  s.sel.sel_rec.shown_elems = app::count_en_2(s);
  // With any element shown, the count above has just refreshed the kinds,
  // paired the faces and projected the nodes again.
  const bool refreshed = s.sel.sel_rec.shown_elems >= 1 && m.kaiten_no_scale;
  if (!refreshed && m.rebuild_shown_faces) m.rebuild_shown_faces();
  // A file read again after the first one: what it found is "made before".
  const script::ScriptState& st = s.script;
  const auto& read = st.List_Shori_File;
  const bool again = st.read_count > 1 && static_cast<std::size_t>(st.read_count - 1) < read.size() &&
                     read[static_cast<std::size_t>(st.read_count - 1)] == read[0];
  if (again) {
    for (int i = 1; i <= nodes; ++i) m.node_flag[static_cast<std::size_t>(i)][4] = true;
    for (int e = 1; e <= elems; ++e) m.elem_flag[static_cast<std::size_t>(e)][4] = true;
  }
  selection::combo_set_nen(s, again ? 2 : 1);
  selection::combo_set_mac(s);
  // The colouring below rebuilds the list from the elements and paints over
  // the whole picture: a list and picture made here first would only be
  // replaced.
  const auto& redraws = s.part<WholeModelRedraw>().colouring_redraws;
  const bool once = v.hooks.ipanel_push && redraws && redraws(s);
  if (!once) app::men_make_px2f(s);
  app::ask_main_window(s, &MainWindowAsks::enable_property_boxes, true);
  app::Kaiten_no_Scale(s, rec.angle(1), rec.angle(2), rec.angle(3));
  for (int e = 1; e <= elems; ++e) m.elem_flag[static_cast<std::size_t>(e)][3] = m.elem_flag[static_cast<std::size_t>(e)][1];
  // The painter draws the faces with the parameter box.
  if (!once && v.hooks.byouga_e) v.hooks.byouga_e(1);
  if (v.hooks.ipanel_push) v.hooks.ipanel_push();
}

void kekka_hyouji(Session& s) {
  ParamsState& ps = s.params;
  model::ModelStore& m = s.model;
  ViewPanelState& v = s.view_panel;
  s.status.status_bar3_panel0_width = app::ask_main_window(s, &MainWindowAsks::main_width) <= 950 ? 0 : 220;
  check_g5(s, 0);
  if (s.script.para_suffix[0].empty()) s.info.para_suffix = s.app.eng_mode ? "Not Defined" : "未設定";
  s.sel.sel_mode = 0;
  s.sel.sel_range.step = 1;
  s.sel.sel_range.lower = 1;
  s.sel.sel_range.upper = m.elem_count;
  v.draw_mode = std::abs(v.draw_mode);
  m.resort_faces = true;
  if (m.node_count >= 1) {
    // a.
    v.draw_mode = -11;
    app::ask_main_window(s, &MainWindowAsks::place_stop_button, ps.row.progress.right());
    if (!app::ask_main_window(s, &MainWindowAsks::notice_panel_shown)) {
      s.bar.bar_shown = true;
      s.sel.filter_rows.enabled = true;
      selection::First_show(s);
      s.bar.view_panel_shown = true;
    }
    // b. An attribute of two characters or fewer ("*") names none: the first entry.
    if (selection::attr_combo_text(s).size() <= 2) {
      v.e_zokusei_mat = 0;
      v.display.colouring.attr_text.clear();
    }
    // A plan with node or element outputs offers them in the output panel.
    if (output::OutCombo& out = s.part<output::OutCombo>(); !out.items.empty()) {
      out.caption = s.app.eng_mode ? "Node-Element Output" : "節点要素出力-履歴";
      app::ask_main_window(s, &MainWindowAsks::show_output_panel);
    }
    if (s.elem.elem_check_ng) {
      // c. The check's own view stays; the property panel is built afresh later.
      v.draw_mode = 12;
      const int nodes = std::min(m.node_count, static_cast<int>(m.shown_flag.size()) - 1);
      const int elems = std::min(m.elem_count, static_cast<int>(m.shown_flag.size()) - 1);
      for (int i = 1; i <= nodes; ++i) m.shown_flag[static_cast<std::size_t>(i)][1] = true;
      for (int e = 1; e <= elems; ++e) m.shown_flag[static_cast<std::size_t>(e)][2] = true;
      m.elem_color[0] = 100;
    } else {
      // d.
      show_whole_model(s);
    }
    // e.
    selection::jyouhou_list(s);
    s.ui.request_redraw();
  }
  s.script.busy = false;
  if (s.script.jyousuu_count == 0) ps.row.panel26.visible = false;
  int largest = 0;
  for (int r = 1; r <= m.node_count; ++r) largest = std::max(largest, m.node_num[static_cast<std::size_t>(r)]);
  ps.summary.model_info_ne = (s.app.eng_mode ? "Nodes/Elements/Max Node num.=" : "節点/要素/最大節点=") +
                             std::to_string(m.node_count) + "/" + std::to_string(m.elem_count) + "/" + std::to_string(largest);
  // The status line's counts are those of the model just built, whichever
  // button started the run.
  app::ask_main_window(s, &MainWindowAsks::show_counts);
  // The graph window follows the build while it shows.
  if (s.graph.shown && results::table_set(s) && ps.seams.graph_redraw) ps.seams.graph_redraw(s, 100);
  para_w_set(s);
  if (ps.seams.edit_click) ps.seams.edit_click(s, 0, 0);
  ps.undo_shown = ps.undo_enabled;
}

void finish_start_run(Session& s) {
  show_info_scrip(s);
  Combo_set(s);
  if (s.params.seams.h_set) s.params.seams.h_set(s);
  kihon_set_0(s);
}

}  // namespace kv::params
