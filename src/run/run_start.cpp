#include "run/run_start.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "commands/element/element_state.h"
#include "commands/node/node_state.h"
#include "commands/selection/selection_state.h"
#include "common/constraint_marks.h"
#include "common/editor_state.h"
#include "common/output_file_boxes.h"
#include "common/prepost_state.h"
#include "common/run_inputs.h"
#include "common/settings_record.h"
#include "common/view_panel_state.h"
#include "common/window_asks.h"
#include "heat/boiler_panel.h"
#include "common/heat_state.h"
#include "import/deck_state.h"
#include "common/params_state.h"
#include "model/attr_ranges.h"
#include "model/coords.h"
#include "model/faces.h"
#include "model/fluent_blue.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "model/queries.h"
#include "model/run_stats.h"
#include "model/waits.h"
#include "output/out_combo.h"
#include "script/output_plan.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/english_words.h"
#include "platform/files.h"
#include "platform/page_advice.h"
#include "platform/paths.h"
#include "common/graph_state.h"
#include "import/reader_state.h"
#include "results/post_panel_play.h"
#include "run/continuous_count.h"
#include "run/copy_options.h"
#include "run/precheck.h"
#include "run/prepost_link.h"
#include "run/run_end.h"
#include "run/script_paths.h"
#include "run/run_loop.h"
#include "run/view_panel_switch.h"
#include "script/dispatch_state.h"
#include "script/file_check.h"
#include "script/info_state.h"
#include "script/messages.h"
#include "script/prepost_values.h"
#include "script/variables.h"
#include "script/view_step_asks.h"
#include "selection/bar_layout.h"
#include "selection/filter_bar.h"
#include "selection/set_display.h"
#include "model/set_store.h"
#include "session/session.h"
#include "solver/solver_state.h"

namespace kv::script {
using model::ModelStore;
using model::Capacities;
using model::TElemAttrRow;

namespace {

// A quit-limit box as a number: its digits (leading zeros allowed), capped so
// that tens x 10 + units stays an int; other texts give the default.
int digits_or(std::string_view text, int otherwise) {
  if (!model::Intcheck_0_9(text)) return otherwise;
  long long v = 0;
  for (char c : text) v = std::min<long long>(v * 10 + (c - '0'), 99999999);
  return static_cast<int>(v);
}

// A named parameter the run defines before its script (definition line 0).
void append_named_parameter(ScriptState& st, const char* name, double value) {
  if (st.jyousuu_count >= std::clamp(st.script_limit[0], 0, kNameSlots)) return;
  const auto k = static_cast<std::size_t>(++st.jyousuu_count);
  st.jyousuu_name[k] = name;
  st.jyousuu_value[k] = value;
  st.jyousuu_flag[k] = 0;
  st.jyousuu_src[k] = LineRead{0, 0};
}

void set_yomikomi(Session& s, double v) {
  if (s.script.hensuu_count >= 1) s.script.hensuu_value[1] = v;
}

// The end of a run with elements: everything shown, the lookup and the
// attribute ranges rebuilt; element numbers a script gave are kept unless
// the largest is below the element count.
void after_files(Session& s) {
  ModelStore& m = s.model;
  if (!m.allocated || m.elem_count < 1) return;
  for (int i = 1; i <= m.node_count; ++i) m.shown_flag[static_cast<std::size_t>(i)][1] = true;
  for (int e = 1; e <= m.elem_count; ++e) m.shown_flag[static_cast<std::size_t>(e)][2] = true;
  model::Define_EPmax(s.model, s.status.status_bar1_panel0);
  model::rev3478_faceset(s.model, s.solver_pick.solver_code[10]);
}

}  // namespace

void Trace_Shokica(Session& s, bool set_time) {
  ModelStore& m = s.model;
  ScriptState& st = s.script;
  s.ui.pump();
  s.view_panel.geo.frame_lines = 0;

  if (m.allocated) {
    const Capacities& k = m.caps;
    long long node_bound, row_bound;
    if (m.node_count < 0) {
      node_bound = std::max(100000, k.node_num_max - 1);
      row_bound = std::max(100000, k.ne_capacity - 1);
    } else if (s.app.edition == Edition::RNVetch) {
      node_bound = row_bound = 700000;
    } else {
      node_bound = static_cast<long long>(model::Nodemax(m)) + 200000;
      row_bound = static_cast<long long>(std::max(m.node_count, m.elem_count)) + 200000;
    }
    // Every lookup entry a run could have written, not only those near Nodemax.
    node_bound = std::max<long long>(node_bound, m.node_index_hw);
    node_bound = std::min<long long>(node_bound, static_cast<long long>(m.node_index.size()) - 1);
    row_bound = std::min<long long>(row_bound, k.ne_capacity);
    const bool keep_results = app::ask_main_window(s, &app::WindowAsks::keep_results_checked);
    platform::PumpThrottle pump;

    m.node_index.zero(1, static_cast<std::size_t>(node_bound));
    m.node_index_hw = 0;
    // Rows whose start value is zero read as zero from row 1 up: the pages a
    // run wrote go back to the kernel, so this costs what the run used, and
    // rows above the bound that a run wrote are cleared too.
    const std::size_t all = static_cast<std::size_t>(-1);
    m.node_xyz.zero(1, all);
    m.node_num.zero(1, all);
    if (!keep_results) m.node_vec.zero(1, all);
    m.elem_node.zero(1, all);
    // Rows with start values of their own, or columns that stay, are set row by
    // row up to the bound. Node flags and attributes are written without
    // being read first: every row up to the bound was written by the last
    // reset or is new, so a read would only fault a fresh page in twice.
    // Element flags start as zero bytes and are written only when set.
    // New pages of the attribute and node flag rows are taken in one call,
    // not a fault each, and their zeroing is shared by the cores.
    if (row_bound >= 1) {
      platform::take_pages_on_cores(m.elem_attr, 1, static_cast<std::size_t>(row_bound));
      platform::take_pages_on_cores(m.node_flag, 1, static_cast<std::size_t>(row_bound));
    }
    for (long long r = 1; r <= row_bound; ++r) {
      auto R = static_cast<std::size_t>(r);
      model::TFlagRow& nf = m.node_flag[R];
      nf[1] = true;
      nf[2] = nf[4] = false;
      m.elem_attr[R] = TElemAttrRow{1, 1, 1, 1, 1};
      model::TFlagRow& ef = m.elem_flag[R];
      if (ef[2] || ef[4]) ef[2] = ef[4] = false;
      if ((r & 0xffff) == 0 && pump.due()) s.ui.pump();
    }
    if (!keep_results && m.res_layer.rows() > 1) {
      for (int c : {1, 2, 3, 4, 5, 7}) m.res_layer.at(1, c, k.layer_top) = 0.0;
    }
    for (std::size_t j = 1; j <= static_cast<std::size_t>(k.set_capacity); ++j) {
      if (j < m.faceset_face.size()) m.faceset_face[j] = 0;
      if (j < m.faceset_count.size()) m.faceset_count[j] = 0;
    }
  }
  m.node_count = m.elem_count = m.face_count = m.node_label_count = 0;
  for (auto& row : s.heat.boiler.fin_wall) row[1] = row[2] = row[3] = row[4] = 0;
  s.sets.reset();
  m.face_set_count = 0;
  s.deck.nastran.nas_cord[0] = 0;  // the CORD2C systems of the last deck
  // Only the kind: origin and angles stay, as after the global-system command.
  m.csys[0] = 0;
  m.prop_range = {1, 1};
  m.face_sel[7] = m.face_sel[8] = -1;

  reset_for_run(s);
  st.List_Shori_File.clear();
  st.read_count = 0;
  st.func_use = 0;
  st.load_ms = 0;
  s.part<model::RunStats>() = {};
  st.jjfile = 0;
  st.para_group[0] = 0;
  st.para_suffix = {};
  st.misiyou[0] = 0;

  output::reset_for_run(s.output);
  app::clear_output_files(s, 1);
  if (s.app.edition != Edition::QLarinMesh) app::clear_output_files(s, 2);
  s.part<output::OutCombo>() = {};
  s.view_panel.display.out.combo_index = -1;
  s.view_panel.display.out.combo_tint = -1;
  s.solver_pick.mesh_source_font = model::kFluentBlack;  // no mesh read marks the model
  m.constraints.clear();
  s.solver.choice = {};  // the solver choice by parameter
  // Constraints the run declares are drawn at the next redraw.
  app::kousoku_on(s, true);

  reset_copy_options_for_run(s.dispatch.copy);
  app::ask_main_window(s, &app::WindowAsks::enable_rjvetch_item, false);
  app::ask_main_window(s, &app::WindowAsks::enable_output2_item, false);
  s.part<ContinuousCount>().scripts = 0;
  s.params.read_para_kesto_enabled = s.params.read_para_only_enabled = s.params.read_para_shape_enabled = false;
  s.params.p_prem_enabled = false;
  s.graph.menu_shown = false;
  s.graph.edit3.clear();
  app::ask_main_window(s, &app::WindowAsks::hide_face_panel);
  // The picture of an earlier result's parameters goes with that result.
  app::ask_main_window(s, &app::WindowAsks::show_param_picture, false);
  s.params.edit_boxes_shown = false;
  s.elem.cur_attr = {0, 1, 1, 1};
  s.elem.cover_judge_angle = 75;
  s.elem.second_order_shown = false;
  s.elem.second_order_done = false;
  s.elem.elem_check_ng = false;
  s.elem.cover_div_i = 3;
  s.elem.cover_div_j = 2;
  s.elem.cover_core_radius = 0;
  s.elem.cover_core_angle = 0;
  s.elem.cover_corner_index = 0;
  commands::reset_node_state_for_run(s.nodes);
  selection::E_Check(s, 0);  // the filter bar shows all again
  selection::all_white(s);   // and marks no column
  // The selection mode and the last counts are the selection commands' own.
  s.sel.sel_rec.node_base = 1;
  s.sel.sel_rec.elem_base = 1;
  s.sel.sel_rec.shown_elems = -1;
  s.sel.sel_rec.base_node_count = 1;
  s.sel.sel_tol = 0.01;
  s.sel.dim_scale = 1.0;
  s.sel.tol_set_mark = 0;
  s.sel.result_carry = false;
  s.sel.set_max = {0, 0};
  selection::reset_set_panel(s);
  if (s.view_panel.hooks.taiseki_reset) s.view_panel.hooks.taiseki_reset();
  if (s.view_panel.hooks.button_up) s.view_panel.hooks.button_up();
  if (s.view_panel.hooks.set_ent_f_reset) s.view_panel.hooks.set_ent_f_reset();
  s.view_panel.e_zokusei_mat = 0;
  s.view_panel.button_reverse = 0;
  s.view_panel.z_vertical = false;
  s.view_panel.mouse.rotating = false;
  if (const auto& set = s.part<ViewStepAsks>().move_step; set && s.app.settings.move_steps[0] == 0) set(s, 4);

  if (set_time) st.run_start_text[0] = model::time_of_day_text();
  st.run_start_text[1] = st.run_start_text[0];
  st.run_ticks = platform::clock_ms();
}

void Trace_Shokica_prepost(Session& s) {
  ScriptState& st = s.script;
  reset_for_prepost(st);
  st.quit_count[0] = 0;
  st.kari_mode = st.quit_combo_item == 1;
  if (st.kari_mode) set_karix(s);
  st.if_depth = 0;
  st.err_flag = false;
  app::ask_main_window(s, &app::WindowAsks::show_emergency_menu, false);
  s.status.error_box_shown = false;
  s.prepost.button_name_set = false;
  s.view_panel.prepost_node_buttons = false;
  s.view_panel.prepost_elem_buttons = false;
}

bool Kirikae_macro(Session& s, int k) {
  ScriptState& st = s.script;
  if (k < 0 || k > kScriptSlotLast) return false;
  const std::string path = st.script_slot[static_cast<std::size_t>(k)];
  const std::string before = st.cur_script;
  st.cur_slot = k;
  st.cur_script = path;
  // The routine slot's switch item marks a routine run until slot 1 is back.
  const PrepostHooks& panel = s.prepost.hooks;
  if (k == 1 || k == 6) {
    st.macrok6 = k == 6;
    s.editor.macrok_checked[6] = k == 6;
  }
  if (k == 1 && panel.panel_init_temp) panel.panel_init_temp();
  if (k == 6 && panel.prepost_edit1_set) panel.prepost_edit1_set(path);
  // Bare include names are looked up beside the model script.
  if (k == 1 || ((k == 2 || k == 3) && st.renzoku)) st.script_dir[0] = model::Dname_path_yn(path);
  // The information window's path box names the main script; a script in a
  // Program Files folder is marked there while the window shows.
  if (k == 1) {
    s.info.script_path_e = path;
    if (s.info.shown) s.info.script_path_look = progra_check(s, path) ? help::BoxLook::Yellow : help::BoxLook::White;
  }
  std::string why;
  // The memo ends with one blank line and the file is pre-checked.
  if (!Read_macrof(s, &why)) {
    // The memo keeps its text and the name of the file it came from, so an
    // edit is neither lost nor saved under the unreadable file's name.
    st.cur_script = before;
    Write_Message(s, 0, s.app.eng_mode ? "ERROR Script file " + path + " cannot be read. " + why
                                       : "エラー　スクリプトファイル " + path + " を読めません。 " + platform::utf8_to_cp932_lossy(why));
    return false;
  }
  return true;
}

void Macro_jikkou(Session& s) {
  ScriptState& st = s.script;
  st.busy = true;
  long long line_sum = 0;
  auto registered = [&](int k, std::size_t min_len) { return st.script_slot[static_cast<std::size_t>(k)].size() >= min_len; };

  if (st.script_slot[1].size() <= 2) {
    Write_Message(s, 0, platform::in_language(s.app.eng_mode, "エラー　1つ目に、スクリプトファイルを登録して下さい。"));
  } else {
    // The files this run reads are its inputs, which its save may not
    // write over: those of an earlier run are not.
    st.read_count = 0;
    s.part<app::RunInputs>().imported.clear();
    int n = 0;
    for (int k = 1; k <= 3; ++k) n += registered(k, 2);
    const bool slot6 = st.tandoku_post;
    const bool continuous = st.renzoku && n >= 2 && !slot6;
    const std::string start_script = st.cur_script;
    if (st.renzoku || st.tandoku) {
      Trace_Shokica(s, true);
      // The last result's contour, legend and steps go with its model, and
      // so does its name in the view's data caption.
      results::close_post_panel(s);
      app::ask_main_window(s, &app::WindowAsks::forget_file_status, s.readers.result_file);
      s.readers.result_file.clear();
    }
    st.msg_no = -1;
    st.msg_calls = 0;
    st.List_Shori_File.clear();
    st.process_list.clear();
    if (!slot6) st.redraw_count = 0;
    if (st.hensuu_count == 0) {
      add_variable(s, 0, "yomikomi", 0);
      st.hensuu_src[1] = LineRead{0, 1};
    }
    bool run_after = true;
    if (!continuous) {
      if (slot6) {
        if (Kirikae_macro(s, 6)) {
          set_yomikomi(s, 6);
          Trace_memo(s);
        }
        run_after = false;
      } else {
        bool loaded = true;
        if (st.tandoku) loaded = Kirikae_macro(s, 1);
        else if (st.memo_macro.empty()) loaded = Kirikae_macro(s, st.cur_slot);
        if (loaded) {
          set_yomikomi(s, 0);
          line_sum += Trace_memo(s);
        }
      }
    } else {
      for (int k = 1; k <= 3; ++k) {
        if (st.kari_mode && st.quit_count[0] >= st.quit_count[1]) break;
        if (!registered(k, 2)) continue;
        if (Kirikae_macro(s, k)) {
          set_yomikomi(s, k);
          line_sum += Trace_memo(s);
        }
        if (st.err_flag) {
          run_after = false;
          break;
        }
      }
    }
    if (run_after) {
      after_files(s);
      if (!st.err_flag && st.cur_script != start_script && !start_script.empty()) {
        int back = 0;
        for (int k = 1; k <= 6 && !back; ++k)
          if (st.script_slot[static_cast<std::size_t>(k)] == start_script) back = k;
        if (back) {
          Kirikae_macro(s, back);
        } else {
          st.cur_script = start_script;
          Read_macrof(s);
        }
      }
    }
    if (!st.err_flag && !slot6 && st.koumoku_set) st.koumoku_set(s);
  }
  Trace_end(s);
  st.busy = false;
  // The parameter combo (and with it the parameter box's drag) comes back
  // whenever the run left parameter lines, also after a start-up slot or a
  // save's rebuild hid it.
  s.params.row.combo.visible = st.para_line_count >= 1;
  s.sel.filter_rows.enabled = true;
  if (const auto& panel = s.part<ViewPanelSwitch>().form7_true) panel(s, true);
  st.file_lines = line_sum;
}

void Macro_jikkou_0(Session& s) {
  ScriptState& st = s.script;
  // A run of the PrePost script from its window defines its first list and
  // box afresh: they are hidden until its item lines show them again.
  if (st.tandoku_post && s.part<PrepostRunState>().fresh_run) {
    if (const int n = Define_Post_Name_k_mfile(s, 0, st.cur_script); n >= 1) {
      s.prepost.pa_it[static_cast<std::size_t>(n)].shown = false;
      s.prepost.pa_tx[static_cast<std::size_t>(n)].shown = false;
    }
  }
  if (!st.tandoku_post) {
    clear_named_parameters(st);
    if (st.sansho_clear) st.sansho_clear(s);
    if (s.app.edition == Edition::RNVetch) {
      append_named_parameter(st, "shoki_ondo_rv", s.params.heat.par_shoki_ondo_rv);
      append_named_parameter(st, "HEAT_S", s.params.heat.par_heat_s);
    }
  }
  Macro_jikkou(s);
  if (!st.macrok6) {
    // The run's outcome on the windows, the new model drawn.
    if (const auto& show = s.part<RunEndSteps>().kekka_hyouji) show(s);
    st.script_slot[0] = st.script_slot[1];
    if (s.prepost.hooks.form18_idou) s.prepost.hooks.form18_idou();
  }
  edit10check(s);
}

void Trace_end(Session& s) {
  ScriptState& st = s.script;
  for (int d = 1; d <= 30 && d < kIfEntries; ++d) {
    st.if_flags[1][static_cast<std::size_t>(d)] = false;
    st.if_flags[2][static_cast<std::size_t>(d)] = true;
  }
  for (int k = 0; k <= kLoopLevels; ++k) st.loop_active[static_cast<std::size_t>(k)] = false;
  finish_run_parameters(st, !s.params.repeated_run);
  s.sel.sel_rec.node_base = 1;
  s.sel.sel_rec.elem_base = 1;
  heat::show_boiler_panel(s);
}

void set_karix(Session& s) {
  ScriptState& st = s.script;
  int tens = digits_or(st.quit_1kt, 0);
  int units = digits_or(st.quit_2kt, 1);
  st.quit_count[1] = tens * 10 + units;
  if (st.quit_count[1] == 0) {
    units = 1;
    st.quit_count[1] = 1;
  }
  st.quit_1kt = std::to_string(tens);
  st.quit_2kt = std::to_string(units);
}

void quit_up_doun(Session& s, int j) {
  ScriptState& st = s.script;
  int tens = digits_or(st.quit_1kt, 0);
  int units = digits_or(st.quit_2kt, 1);
  int value = std::max(1, tens * 10 + units + j);
  units = value % 10;
  tens = (value - units) / 10;
  st.quit_1kt = std::to_string(tens);
  st.quit_2kt = std::to_string(units);
}

bool Henka_keikoku(Session& s) {
  ScriptState& st = s.script;
  const std::string name = model::Aname(st.cur_script);
  std::string message = "Push Save Button othewise ReLoad the Script";
  auto native = platform::to_native_path(st.cur_script, s.app.drive_root);
  std::error_code ec;
  bool exists = native && std::filesystem::is_regular_file(*native, ec);
  bool block;
  if (exists) {
    block = st.script_window_shown && st.keikoku_on && st.script_modified;
    if (!s.app.eng_mode)
      message = "スクリプトウィンドウ左上保存ボタン押し、保存願います 又は " + name + "  再読込(スクリプトウィンドウの右パネル " + name + " 押す)";
  } else {
    if (!s.app.eng_mode) message = "スクリプトウィンドウ左上 保存ボタン押し、保存願います ";
    std::string tail = st.cur_script.size() >= 4 ? st.cur_script.substr(st.cur_script.size() - 4) : "";
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    block = tail == ".kva";
  }
  if (block) s.ui.notice(message);
  return block;
}

}  // namespace kv::script
