/*
 * Measures the burner case and can body of the present model, compares them with an imported body,
 * and copies the model for that import. CheckBox1Click is the entry: it may refuse, or call
 * Buffa_torikomi, which copies nodes and elements into can_copy and has elem_node_info fill the
 * grid's import row. buffa_check then compares the grid's two rows and the fin counts kept in
 * res_layer. The tick of the import box lives in the main window, so it is asked for again after
 * any step that may have cleared it.
 */
#include "heat/can_body.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "commands/element/elem_define.h"
#include "commands/node/node_rows.h"
#include "commands/selection/selection_state.h"
#include "common/editor_state.h"
#include "common/heat_state.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "script/evaluator.h"
#include "script/literals.h"
#include "common/window_asks.h"
#include "session/session.h"

namespace kv::heat {
namespace {

// The index is the grid column that elem_node_info fills; entry 0 is empty because column 0 holds
// the row names.
constexpr const char* kHeaders[10] = {"", "ケ-ス", "胴下", "胴上", "熱長", "Ｆ枚", "角Ｒ", "B点", "フラZ", "Y点"};

// Attribute 1 tells the parts apart: 3 and 4 are measured as the body, 100 as the burner case, and
// 22 to 30 can bar an import.
int prop(const model::ModelStore& m, int e) { return m.elem_attr[static_cast<std::size_t>(e)][1]; }

// Calls f(row) for each existing corner node (slots 1..4) of element e.
template <class F>
void corners(model::ModelStore& m, int e, F f) {
  for (std::size_t k = 1; k <= 4; ++k) {
    const int n = m.elem_node[static_cast<std::size_t>(e)][k];
    // A number below 1 is an empty slot, and a number without a row is passed over, so f may run
    // fewer than four times.
    if (n < 1) continue;
    if (const int row = commands::find_node_row(m, n)) f(row);
  }
}

// These take a row, not a node number; slots 1, 2 and 3 of node_xyz are x, y and z.
double y_of(const model::ModelStore& m, int row) { return m.node_xyz[static_cast<std::size_t>(row)][2]; }
double x_of(const model::ModelStore& m, int row) { return m.node_xyz[static_cast<std::size_t>(row)][1]; }

// The can-body buffer: row 1 of res_layer, layer 0 current, 1 imported.
double* buffer(Session& s, int layer, int component) {
  auto& L = s.model.res_layer;
  // With no such row or layer the result is null: put_buffer then drops its value and get_buffer
  // gives 0.
  if (L.rows() < 2 || layer < 0 || static_cast<std::size_t>(layer) >= L.layers()) return nullptr;
  return &L.at(1, component, layer);
}
void put_buffer(Session& s, int layer, int component, double v) {
  if (double* p = buffer(s, layer, component)) *p = v;
}
double get_buffer(Session& s, int layer, int component) {
  const double* p = buffer(s, layer, component);
  return p ? *p : 0.0;
}

std::string num_can_body(double x) { return model::number_text(x); }

void uncheck(Session& s) { app::ask_main_window(s, &app::WindowAsks::set_keep_results, false); }

// Flanges: the bottom and top bands of the can body (nodes numbered below
// the fins) must reach equally far left and right.
bool flanges_match(Session& s, const std::vector<char>& used) {
  // Two passes are needed, since the bands, 4 deep at either end, depend on the height range found
  // first. Right edges of 150 and 149.98 differ by 0.02 and fail. With no can node at all the
  // bounds keep their equal starting values and the answer is true.
  model::ModelStore& m = s.model;
  const int below = s.sel.sel_rec.fin_node_start;
  double ylo = 1e300, yhi = -1e300;
  const auto can_node = [&](int r) {
    return static_cast<std::size_t>(r) < used.size() && used[static_cast<std::size_t>(r)] && m.node_num[static_cast<std::size_t>(r)] < below;
  };
  for (int r = 1; r <= m.node_count; ++r)
    if (can_node(r)) ylo = std::min(ylo, y_of(m, r)), yhi = std::max(yhi, y_of(m, r));
  double lo_min = 1000, lo_max = -1000, hi_min = 1000, hi_max = -1000;
  for (int r = 1; r <= m.node_count; ++r) {
    if (!can_node(r)) continue;
    const double x = x_of(m, r), y = y_of(m, r);
    if (y < ylo + 4) lo_min = std::min(lo_min, x), lo_max = std::max(lo_max, x);
    if (y > yhi - 4) hi_min = std::min(hi_min, x), hi_max = std::max(hi_max, x);
  }
  return std::fabs(lo_min - hi_min) <= 0.01 && std::fabs(lo_max - hi_max) <= 0.01;
}

// The slot-1 script's name begins with a one.
bool flange_design(const Session& s) {
  const std::string name = model::Aname(s.script.script_slot[1]);
  // A half-width, full-width or kanji one will do, and a name beginning "12" passes too.
  return name.starts_with("1") || name.starts_with("１") || name.starts_with("一");
}

void layout(Session& s) {
  CanBodyPanel& p = s.heat.boiler.can_panel;
  p.grid_width = (p.col_width + 1) * 10 + 4;
  p.ft_boxes_shown = app::ask_main_window(s, &app::WindowAsks::keep_results_checked);
  const int genzai = s.heat.boiler.panels.fname_genzai.width;
  // The name field gives up 90 while the boxes show: 200 becomes 110, and a width below 90 becomes
  // 0.
  p.fname_t_width = p.ft_boxes_shown ? std::max(genzai - 30 - 60, 0) : genzai;
}

}  // namespace

// The argument picks the grid row: 1 is the present model, 2 the import, and -1 or -2 empties that
// row's measured cells. Other values do nothing.
void elem_node_info(Session& s, int m) {
  if (s.app.edition != Edition::RNVetch) return;
  CanBodyPanel& p = s.heat.boiler.can_panel;
  if (m < 0) {
    if (m < -2) return;
    for (int c = 1; c <= 7; ++c) p.grid[static_cast<std::size_t>(c)][static_cast<std::size_t>(-m)].clear();
    p.fname_torikomi.clear();
    return;
  }
  if (m < 1 || m > 2) return;
  model::ModelStore& st = s.model;
  BoilerData& b = s.heat.boiler;
  double body_bot = 1000, body_top = -1000;
  for (int e = 1; e <= st.elem_count; ++e)
    if (prop(st, e) == 3 || prop(st, e) == 4)
      corners(st, e, [&](int r) { body_bot = std::min(body_bot, y_of(st, r)), body_top = std::max(body_top, y_of(st, r)); });
  // This pass needs body_bot from the one before. Only case nodes more than 10 below the body set
  // the left edge: with body_bot at 200, a node at 189 counts and one at 190 does not. The bottom
  // takes them all.
  double case_bot = 1000, case_left = 1000;
  for (int e = 1; e <= st.elem_count; ++e)
    if (prop(st, e) == 100)
      corners(st, e, [&](int r) {
        case_bot = std::min(case_bot, y_of(st, r));
        if (y_of(st, r) < body_bot - 10) case_left = std::min(case_left, x_of(st, r));
      });
  // The floor keeps a selection tolerance of 0 from demanding exact equality of coordinates.
  const double tol = std::max(s.sel.sel_tol, 0.001);
  int b_count = 0;
  // Nodes that share the case's lower left corner in x and y differ in z, so their number stands
  // for the division of the case along z.
  for (int r = 1; r <= st.node_count; ++r)
    if (std::fabs(x_of(st, r) - case_left) <= tol && std::fabs(y_of(st, r) - case_bot) <= tol) ++b_count;

  const auto cell = [&](int c) -> std::string& { return p.grid[static_cast<std::size_t>(c)][static_cast<std::size_t>(m)]; };
  int Y = 0;
  // With script variables, columns 6, 8 and 9 come from the script. Without them they hold "*",
  // and only the corner radius can be recovered from the nodes.
  if (s.script.hensuu_count >= 1) {
    const double R = script::Buf_To_Float(s, 0, "uer"), F = script::Buf_To_Float(s, 0, "rhz_sho");
    // Both conditions are needed for "nd4_mae"; otherwise "nd4" is read.
    const bool before = s.editor.list_file[0].starts_with("12") && s.script.script_version > 1.718;
    Y = script::Buf_to_Int(s, 0, before ? "nd4_mae" : "nd4");
    cell(6) = num_can_body(R), cell(8) = num_can_body(F), cell(9) = std::to_string(Y);
  } else {
    KV_GCC12_FALSE_RESTRICT(cell(6) = cell(8) = cell(9) = "*";)
    const double R = define_uer(s);
    // define_uer gives -1 when it finds no radius, which leaves the "*" in place.
    if (R >= 0.3) cell(6) = num_can_body(R);
  }
  // Grid rows count from 1 and layers from 0, so the import, row 2, goes to layer 1. buffa_check
  // reads component 5, the fin count, back from here.
  const int layer = m - 1;
  put_buffer(s, layer, 0, Y);
  put_buffer(s, layer, 1, st.node_count);
  put_buffer(s, layer, 2, st.elem_count);
  put_buffer(s, layer, 3, s.sel.sel_rec.fin_node_start);
  put_buffer(s, layer, 5, b.para_at(25, 2));
  put_buffer(s, layer, 7, b_count);
  for (int c = 1; c <= 9; ++c) p.grid[static_cast<std::size_t>(c)][0] = kHeaders[c];
  p.grid[0][1] = "現在", p.grid[0][2] = "取込";
  cell(1) = num_can_body(case_bot), cell(2) = num_can_body(body_bot), cell(3) = num_can_body(body_top);
  cell(4) = num_can_body(b.para_at(25, 1)), cell(5) = num_can_body(b.para_at(25, 2)), cell(7) = std::to_string(b_count);
  // The cells and the buffer must be filled before this call, which reads both; false keeps it
  // from raising notices.
  buffa_check(s, false);
  layout(s);
  commands::define_elem_0(s);
}

// Silent or not, each call renews the colours; hyouji only adds a notice for each mismatch.
bool buffa_check(Session& s, bool hyouji) {
  CanBodyPanel& p = s.heat.boiler.can_panel;
  bool ok = true;
  const double f1 = get_buffer(s, 0, 5), f2 = get_buffer(s, 1, 5);
  const double tol = s.sel.sel_tol;
  // Fewer than 8 fins on either side, or a buffer that is absent and reads as 0, fails without a
  // notice and leaves the marked cell unchanged.
  if (std::min(f1, f2) < 8) {
    ok = false;
  } else {
    // The difference is rounded half to even: 40 against 40.5 gives 0 and passes, 40 against 41.5
    // gives 2 and fails. Other arrangements may differ in fin count.
    if (std::fabs(model::round_half_even(f1 - f2)) >= 1 && p.combo == "分離") {
      if (hyouji) s.ui.notice(platform::worded(s.app.eng_mode, "フィン枚数が不適切です  (1,2)=(%1,%2", {num_can_body(f1), num_can_body(f2)}));
      ok = false;
    }
    p.sel_col = p.sel_row = 0;
    double a = 0, c2 = 0;
    // An empty, "*" or unreadable cell leaves v untouched. In column 6, after the reset at column
    // 5, such a cell therefore counts as 0.
    const auto read = [](const std::string& t, double& v) {
      double x;
      if (t != "*" && !t.empty() && script::to_real(t, x)) v = x;
    };
    for (int c = 1; c <= 9; ++c) {
      read(p.grid[static_cast<std::size_t>(c)][1], a);
      read(p.grid[static_cast<std::size_t>(c)][2], c2);
      // Fin count and Y point are not compared in this loop; zeroing both sides makes them equal.
      if (c == 5 || c == 9) a = c2 = 0;
      if (!(std::fabs(a - c2) > tol)) continue;
      // The starting text belongs to column 8, the compared column that has no case below.
      const char* text = "バーナケースフランジ幅　（Z方向）が不一致です";
      switch (c) {
        case 1: text = "バーナケース高さが不一致です"; break;
        case 2: text = "熱交下部高さが不一致です"; break;
        case 3: text = "熱交上部高さが不一致です"; break;
        case 4: text = "熱交長さが不一致です"; break;
        case 6: text = "（パラメータ入力２行目）熱交コーナーＲが不一致です"; break;
        case 7: text = "バーナケース分割数が不一致です%1  %2"; break;
        default: break;
      }
      if (hyouji) s.ui.notice(platform::worded(s.app.eng_mode, text, {num_can_body(a), num_can_body(c2)}));
      // A later mismatch overwrites an earlier one, so the last column found stays marked.
      p.sel_col = c, p.sel_row = 1;
      ok = false;
    }
  }
  p.grid_colour = ok ? rgb(255, 230, 230) : rgb(230, 255, 255);
  p.ft_colour = ok ? rgb(255, 210, 210) : rgb(210, 255, 255);
  s.heat.boiler.panels.fname_genzai.colour = p.grid_colour;
  return ok;
}

bool import_still_matches(Session& s) {
  // Hidden import controls or a cleared box count as a match. The order matters: buffa_check,
  // which recolours the panel, runs only when an import is in use.
  if (!s.heat.boiler.panels.torikomi_shown || !app::ask_main_window(s, &app::WindowAsks::keep_results_checked) || buffa_check(s, false)) return true;
  s.ui.notice(platform::in_language(s.app.eng_mode, kImportMismatch));
  return false;
}

bool case_check(Session& s) {
  model::ModelStore& m = s.model;
  // Starting at 100 means that case elements without any found node cannot pass the limit of 60.
  double low = 100;
  bool any = false;
  for (int e = 1; e <= m.elem_count; ++e)
    if (prop(m, e) == 100) {
      any = true;
      corners(m, e, [&](int r) { low = std::min(low, y_of(m, r)); });
    }
  BoilerPanels& panels = s.heat.boiler.panels;
  const bool on = any && low < 60;
  // The flag is only raised here; casing_panels_after_build lowers it when no design is loaded.
  if (on) {
    panels.torikomi_shown = true;
    app::ask_main_window(s, &app::WindowAsks::show_boiler_import);
  }
  s.heat.boiler.can_panel.torikomi_2_shown = panels.torikomi_shown;
  return on;
}

double define_uer(Session& s) {
  model::ModelStore& m = s.model;
  const auto y_at = [&](int n) {
    const int r = commands::find_node_row(m, n);
    // A missing node counts as height 100, so a model with none of the five nodes looks level and
    // gives -1.
    return r >= 1 ? y_of(m, r) : 100.0;
  };
  const double y0 = y_at(101);
  bool same = true;
  for (int n : {201, 301, 401, 501}) same = same && y_at(n) == y0;
  if (same) return -1;
  // Once the five heights differ, the radius is the z of node 905, provided its y is at least 50:
  // a node at y 60 and z 18 gives 18.
  const int r = commands::find_node_row(m, 905);
  if (r >= 1 && y_of(m, r) >= 50) return m.node_xyz[static_cast<std::size_t>(r)][3];
  return -1;
}

void Buffa_torikomi(Session& s) {
  model::ModelStore& m = s.model;
  BoilerData& b = s.heat.boiler;
  // Refusals come first, so that a refused import changes nothing.
  int pmax = 0;
  // Attributes above 30 are left out, or the burner case's 100 would always look like too many
  // pipes.
  for (int e = 1; e <= m.elem_count; ++e)
    if (prop(m, e) <= 30) pmax = std::max(pmax, prop(m, e));
  if (m.post_panel_shown && pmax >= 22) {
    s.ui.notice(platform::in_language(s.app.eng_mode, "給湯熱交換器を取込むことは、できません"));
    return uncheck(s);
  }
  // With the box cleared, only the import row of the grid is emptied; can_copy keeps its contents.
  if (!app::ask_main_window(s, &app::WindowAsks::keep_results_checked)) {
    commands::elem_to_node(s);
    return elem_node_info(s, -2);
  }
  if (flange_design(s) && !flanges_match(s, commands::used_node_rows(m))) {
    s.ui.notice(platform::in_language(s.app.eng_mode, "給排気フランジ幅を同一設定にして下さい。【　下から2・3番目　右から3番目です　】"));
    return uncheck(s);
  }
  commands::elem_to_node(s);

  CanBodyCopy& k = b.can_copy;
  // The extra slot keeps rows counting from 1, as in the store. The counts are read after
  // elem_to_node, so the copy has the size which that call leaves.
  const auto nodes = static_cast<std::size_t>(m.node_count) + 1, elems = static_cast<std::size_t>(m.elem_count) + 1;
  k.node_xyz.assign(nodes, {});
  k.node_num.assign(nodes, 0);
  k.node_mag.assign(nodes, 0);
  for (std::size_t i = 1; i < nodes; ++i) {
    const auto& p = m.node_xyz[i];
    // Slots 1 to 3 of the store become 0 to 2 in the copy.
    k.node_xyz[i] = {p[1], p[2], p[3]};
    k.node_num[i] = m.node_num[i];
    k.node_mag[i] = i < m.node_vec.size() ? m.node_vec[i][4] : 0.0;
  }
  k.elem_node.assign(elems, {});
  k.elem_attr.assign(elems, {});
  k.elem_vec.assign(elems, {});
  for (std::size_t e = 1; e < elems; ++e) {
    for (std::size_t j = 1; j <= 8; ++j) k.elem_node[e][j] = m.elem_node[e][j];
    const auto& a = m.elem_attr[e];
    // Part 1 is renumbered 2 in the copy, while other parts keep their number; slot 0 is set to 0.
    k.elem_attr[e] = {0, a[1] == 1 ? 2 : a[1], a[2], a[3], a[4]};
    if (e < m.node_vec.size()) k.elem_vec[e] = {m.node_vec[e][0], m.node_vec[e][1]};
  }
  // The store still holds the model just copied, so measuring it again describes the import.
  elem_node_info(s, 2);
  app::ask_main_window(s, &app::WindowAsks::set_fname_ft_text, num_can_body(std::fabs(b.para_at(25, 3))));
  const double lower = b.para_at(2, 1), upper = b.para_at(3, 1);
  // With lower 3 and upper 2, rows 1 to 3 take the first value, 4 and 5 the second, and 6 to 19
  // the third. Slot 20 is no row: it carries "ddou_t".
  for (int i = 1; i <= 19; ++i)
    k.pipe_row[static_cast<std::size_t>(i)] = i <= lower ? b.para_at(2, 4) : i <= lower + upper ? b.para_at(3, 4) : b.para_at(40, 4);
  k.pipe_row[20] = script::Buf_To_Float(s, 0, "ddou_t");
  k.k_tai = script::Buf_to_Int(s, 0, "k_tai");
}

void casing_panels_after_build(Session& s) {
  if (!s.heat.boiler_loaded) s.heat.boiler.panels.torikomi_shown = false;
}

void CheckBox1Click(Session& s, bool checked) {
  CanBodyPanel& p = s.heat.boiler.can_panel;
  // The tick is set first and may be withdrawn below, so later steps ask the window instead of
  // trusting the argument.
  app::ask_main_window(s, &app::WindowAsks::set_keep_results, checked);
  const bool greyed = app::ask_main_window(s, &app::WindowAsks::boiler_import_greyed);
  bool big = false;
  if (!greyed && s.model.node_count >= 1) {
    for (int e = 1; e <= s.model.elem_count; ++e) big = big || (prop(s.model, e) >= 22 && prop(s.model, e) <= 30);
    const ImportPanel& ip = s.part<ImportPanel>();
    if (s.status.stop_button_shown) {
      uncheck(s);
    } else if (s.model.post_panel_shown && big) {
      s.ui.notice(platform::in_language(s.app.eng_mode, "パイプ数が多過ぎです。給湯熱交取込は、できません"));
      // Once a side is chosen the model is not copied again. Clearing the box also reaches
      // Buffa_torikomi, which then empties the import row.
      uncheck(s);
    } else if (!ip.hida && !ip.migi) {
      // Data never run through the solver cannot be saved or run.
      const bool not_run = s.heat.boiler.panels.rv_time.font == rgb(0, 128, 0);
      // The question is put only for a ticked box; answering no clears the tick and skips the
      // import.
      if (app::ask_main_window(s, &app::WindowAsks::keep_results_checked) && not_run &&
          !s.ui.ask_yes_no(platform::in_language(
              s.app.eng_mode, "RH-Vetchにて計算実行されておりません。(計算回数0回) 　データ保存＆計算はできません。良いですか？")))
        uncheck(s);
      else
        Buffa_torikomi(s);
    }
  }
  // Any refusal above has cleared the box by now, so it takes the second branch, which also resets
  // the chosen sides.
  if (app::ask_main_window(s, &app::WindowAsks::keep_results_checked)) {
    p.fname_torikomi = s.heat.boiler.panels.fname_genzai.text;
    p.torikomi_2_shown = true;
  } else {
    p.fname_torikomi.clear();
    ImportPanel& ip = s.part<ImportPanel>();
    ip.hida = ip.migi = false;
    ip.grey = true;
    for (int c : {1, 2, 3, 4, 5, 7}) put_buffer(s, s.model.caps.layer_top, c, 0);
    p.torikomi_2_shown = false;
  }
  // This comes last because it replaces the name that was just set or cleared.
  if (s.model.post_panel_shown && big) p.fname_torikomi = kImportRefused;
}

void hidaClick(Session& s) {
  ImportPanel& ip = s.part<ImportPanel>();
  // Left and right toggle independently and may both be on; nakaClick turns both off.
  ip.hida = !ip.hida;
  ip.grey = false;
}

void migiClick(Session& s) {
  ImportPanel& ip = s.part<ImportPanel>();
  ip.migi = !ip.migi;
  ip.grey = false;
}

void nakaClick(Session& s) {
  ImportPanel& ip = s.part<ImportPanel>();
  ip.hida = ip.migi = false;
}

void ComboBox10Click(Session& s, int index) {
  ImportPanel& ip = s.part<ImportPanel>();
  // The range test guards the table lookup, so an index of -1 changes nothing.
  if (index < 0 || index > 2) return;
  ip.combo10 = index;
  // buffa_check reads this text to decide whether the fin counts must agree.
  s.heat.boiler.can_panel.combo = kArrangements[index];
  ip.edit43_shown = s.heat.boiler.can_panel.combo != "分離";
}

}  // namespace kv::heat
