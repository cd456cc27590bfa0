/*
 * Turns the item chosen on the post-processing panel into plot_value, one number per node.
 * n_atai_set finds the result kind from the solver code and calls its setter, which copies a
 * stored column or forms a magnitude from three components. Enzan_atai_set then overwrites the
 * flagged nodes if the item is an expression, and for a choice from the panel the extremes are
 * determined last. The node arrays are used from row 1. A setter that does not recognise the item
 * leaves plot_value as it was.
 */
#include "results/value_setters.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "commands/selection/result_choice.h"
#include "commands/selection/selection_state.h"
#include "common/read_show.h"
#include "common/window_asks.h"
#include "import/reader_state.h"
#include "model/coords.h"
#include "model/element_geometry.h"
#include "model/result_kinds.h"
#include "model/text.h"
#include "script/output_plan.h"
#include "platform/english_words.h"
#include "results/contour_state.h"
#include "results/node_stress_values.h"
#include "results/post_panel.h"
#include "results/stress_setters.h"
#include "script/handlers.h"
#include "script/prepared_expression.h"
#include "session/session.h"
#include "script/solver_pick.h"

namespace kv::results {
namespace {

// Drops the sign before rounding, so -71.6 and 71.6 both give 72 and a negative solver code finds
// the same kind as its positive one.
int rounded(double v) { return static_cast<int>(std::lround(std::fabs(v))); }

// Node rows 1..n that the store holds values for.
int node_rows_value_setters(const Session& s) {
  const model::ModelStore& m = s.model;
  // Row 0 is unused, so an array of size 11 holds rows 1 to 10. The smallest bound keeps a loop
  // inside all three arrays: 12 nodes with a plot_value of size 11 give 10. An empty array gives
  // -1, and the loops do not run.
  return std::min({m.node_count, static_cast<int>(m.plot_value.size()) - 1, static_cast<int>(m.node_vec.size()) - 1,
                   static_cast<int>(m.res_val.size()) - 1});
}

bool node_mode(const Session& s) {
  // The Japanese word must match exactly, the English one in any case. Any other text, the empty
  // one included, counts as element mode.
  return s.contour.node_elem == "節点" || model::lower_copy(s.contour.node_elem) == "node";
}

void not_supported(Session& s) { s.ui.notice(platform::in_language(s.app.eng_mode, "現在サポートしておりません")); }

bool ends_with(std::string_view t, std::string_view tail) { return t.size() >= tail.size() && t.substr(t.size() - tail.size()) == tail; }

}  // namespace

void Nisa_Heat_set(Session& s) {
  model::ModelStore& m = s.model;
  s.post.Layer = 1;
  // t4p has to be a valid column of node_vec; the same column supplies the node temperature for
  // expressions in Enzan_atai_set.
  const auto t = static_cast<std::size_t>(s.post.t4p);
  for (int i = 1, n = node_rows_value_setters(s); i <= n; ++i) m.plot_value[static_cast<std::size_t>(i)] = m.node_vec[static_cast<std::size_t>(i)][t];
}

void foam_set(Session& s) {
  model::ModelStore& m = s.model;
  s.post.Layer = 1;
  const std::string& item = s.sel.post.post_item;
  const std::string low = model::lower_copy(item);
  std::size_t col = 0;
  // The first letter alone picks the column, in either case; with any other letter col stays 0 and
  // nothing is copied.
  if (!low.empty()) {
    if (low[0] == 'u') col = 1;
    if (low[0] == 'v') col = 2;
    if (low[0] == 'w') col = 3;
    if (low[0] == 'p') col = 4;
  }
  const int n = node_rows_value_setters(s);
  if (col != 0)
    for (int i = 1; i <= n; ++i) m.plot_value[static_cast<std::size_t>(i)] = m.node_vec[static_cast<std::size_t>(i)][col];
  // The word velocity itself begins with v, so column 2 has just been copied; the magnitude
  // replaces it here. Components 3, 4 and 0 give 5.
  if (low.starts_with("velocity") && (low.size() == 8 || low.size() >= 12)) {
    for (int i = 1; i <= n; ++i) {
      const auto& v = m.node_vec[static_cast<std::size_t>(i)];
      m.plot_value[static_cast<std::size_t>(i)] = std::sqrt(v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
    }
  }
}

// Works in two ways. A vector item copies three components into node_vec, clears those its suffix
// leaves out and plots the length of the rest; any other item is one column of res_val, or the
// length of columns 4 to 6, and leaves node_vec alone.
void Elf_Mag_set(Session& s) {
  model::ModelStore& m = s.model;
  s.post.Layer = 1;
  const std::string& T = s.sel.post.post_item;
  const int n = node_rows_value_setters(s);
  auto row = [&](int i) { return static_cast<std::size_t>(i); };
  if (model::bufcheck_buf(T, "ベク") || model::bufcheck_buf(T, "ベｸ")) {
    // Stress vectors are in columns 1 to 3 of res_val, the other vectors in 4 to 6. Copying afresh
    // at each choice also restores components that an earlier suffix set to 0.
    const std::size_t from = model::bufcheck_buf(T, "応力") ? 1 : 4;
    for (int i = 1; i <= n; ++i)
      for (std::size_t c = 0; c < 3; ++c) m.node_vec[row(i)][1 + c] = m.res_val[row(i)][from + c];
    const std::string low = model::lower_copy(T);
    // A two-axis suffix keeps the two components it names, a one-axis suffix the one.
    std::array<bool, 4> zero{};
    const std::string_view l = low;
    if (ends_with(l, "-xy") || ends_with(l, "-yx")) zero[3] = true;
    if (ends_with(l, "-yz") || ends_with(l, "-zy")) zero[1] = true;
    if (ends_with(l, "-zx") || ends_with(l, "-xz")) zero[2] = true;
    if (ends_with(l, "-x")) zero[2] = zero[3] = true;
    if (ends_with(l, "-y")) zero[1] = zero[3] = true;
    if (ends_with(l, "-z")) zero[1] = zero[2] = true;
    // For components 3, 4 and 12 the suffix -xy clears the third and plots 5, -x plots 3, and no
    // suffix plots 13. The zeros stay in node_vec, so the vector and its plotted length agree.
    for (int i = 1; i <= n; ++i) {
      auto& v = m.node_vec[row(i)];
      for (std::size_t c = 1; c <= 3; ++c)
        if (zero[c]) v[c] = 0;
      m.plot_value[row(i)] = std::sqrt(v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
    }
    return;
  }
  std::size_t col = 0;
  bool magnitude = false;
  // Unlike the vector suffixes above, these are compared with the item as written, so only
  // capitals match.
  if (ends_with(T, "TX")) col = 4;
  else if (ends_with(T, "TY")) col = 5;
  else if (ends_with(T, "TZ")) col = 6;
  else if (ends_with(T, "T")) magnitude = true;
  else if (ends_with(T, "-X")) col = 1;
  else if (ends_with(T, "-Y")) col = 2;
  else if (ends_with(T, "-Z")) col = 3;
  for (int i = 1; i <= n && (col != 0 || magnitude); ++i) {
    const auto& r = m.res_val[row(i)];
    m.plot_value[row(i)] = magnitude ? std::sqrt(r[4] * r[4] + r[5] * r[5] + r[6] * r[6]) : r[col];
  }
}

void Marc_set(Session& s) {
  // Node mode ends with the notice and leaves plot_value untouched.
  if (node_mode(s)) return not_supported(s);
  Marc_set_elem(s);
}

// The number at the end of the item is the column of res_val: S12 gives b = 1 and k = 12. One or
// two digits are accepted, which also keeps stoi in range, and k may exceed neither marc_head[1]
// nor 16.
void Marc_set_elem(Session& s) {
  model::ModelStore& m = s.model;
  s.post.Layer = 1;
  const std::string& T = s.sel.post.post_item;
  std::size_t b = T.size();
  while (b > 0 && T[b - 1] >= '0' && T[b - 1] <= '9') --b;
  if (b == T.size() || T.size() - b > 2) return;
  const int k = std::stoi(T.substr(b));
  if (k < 1 || k > s.post.marc_head[1] || k > 16) return;
  for (int i = 1, n = node_rows_value_setters(s); i <= n; ++i)
    m.plot_value[static_cast<std::size_t>(i)] = m.res_val[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
}

void Abaqus_set(Session& s) {
  if (node_mode(s)) return not_supported(s);
  ABAQUS_Static_set_Elem(s);
}

void NEi_Static_set(Session& s) {
  if (node_mode(s)) NEi_Static_set_Node(s);
  else NEi_Static_set_Elem(s);
}

void n_atai_set(Session& s, int jj) {
  using R = model::ResultKind;
  // A code without a row gives R::Count, which falls to the default case: no setter runs, but an
  // expression item can still be evaluated below.
  const model::ResultKindRow* row = model::result_kind_of_code(rounded(s.solver_pick.solver_code[10]));
  R kind = row ? row->kind : R::Count;
  // A ".frd" read while FrontISTR's surface result was chosen is CalculiX's.
  const std::string& file = s.readers.result_file;
  if (kind == R::FrontistrPsf && file.size() >= 4 && model::lower_copy(std::string_view(file).substr(file.size() - 4)) == ".frd")
    kind = R::Calculix;
  auto& status = s.sel.post.status;
  status[0].clear();
  bool calculix_elements = false;
  switch (kind) {
    case R::NisaSteadyHeat: case R::NisaHeat: case R::NeiHeat:
    case R::FrontistrLettered: case R::FrontistrPsf: case R::FrontistrHeat: Nisa_Heat_set(s); break;
    case R::NeiStatic: NEi_Static_set(s); break;
    case R::Marc: Marc_set(s); break;
    case R::Elf: Elf_Mag_set(s); break;
    case R::Abaqus: Abaqus_set(s); break;
    // These kinds share their setter with Unv, but the flag sends them to the other routine for
    // the extremes.
    case R::Calculix: case R::CalculixHeat: case R::Frontistr:
      calculix_elements = true;
      CalculiX_Static_set_node(s);
      break;
    case R::Foam: foam_set(s); break;
    case R::Unv: CalculiX_Static_set_node(s); break;  // node results, extremes by node
    default: break;
  }
  const std::string& item = s.sel.post.post_item;
  status[0] = "All the drawing datas are set to " + item;
  status[1] = item;
  // Comes after the setter, because an expression replaces its values on the flagged nodes, and
  // after the status lines, because a completed evaluation replaces the first with its count. The
  // extremes below need the final values.
  Enzan_atai_set(s, 0, jj);
  if (jj == 11) {
    if (calculix_elements) Define_Max_Min_ecalculix(s, 0, 1);
    else Define_Max_Min_nn(s, 0, 1);
    model::shell_check(s.model, s.post.layer_colour);
    s.post.edit4_white = true;
  } else {
    s.post.edit4_white = false;
  }
}

bool Enzan_atai_set(Session& s, int i, int jj) {
  model::ModelStore& m = s.model;
  const std::size_t col = jj == 11 ? 1 : 2;
  const std::string text = s.sel.post.post_item;
  const bool expr = commands::Enzan_set(s, text);
  const bool cylindrical = model::csys_kind(m) == 11;
  const int n = node_rows_value_setters(s);
  int count = 0;
  // Adding the flags gives the number of chosen nodes, given that each is 0 or 1.
  for (int r = 1; r <= n; ++r) count += m.node_flag[static_cast<std::size_t>(r)][col];
  const bool run = s.model.post_panel_shown && s.sel.post.post_items.size() >= 12 && expr && count >= 1;
  if (run) {
    const bool progress = count >= 1000;
    if (progress) s.ui.progress(1, count, "");
    // A tenth of the nodes: with 1000 chosen the step is 100, and progress is reported at k = 1,
    // 101 and so on up to 901.
    const int step = count / 10 >= 10 ? count / 10 : 10;
    app::status_show(s.status).put(app::ShowLine::Detail, "");
    const double scale = s.sel.dim_scale;
    const bool elf = app::ask_main_window(s, &app::WindowAsks::elf_solver_chosen);
    const auto t4p = static_cast<std::size_t>(s.post.t4p);
    auto& w = m.xyz_work;
    // Prepared once, then evaluated per node. The expression gets a node's data through shared
    // state, the card_node fields and xyz_work, so these must be filled before each evaluation.
    const script::PreparedExpression expression = script::prepare_expression(s, i, text);
    int k = 0;
    for (int r = 1; r <= n; ++r) {
      const auto R = static_cast<std::size_t>(r);
      if (!m.node_flag[R][col]) continue;
      ++k;
      if (progress && k % step == 1) s.ui.progress(k, count, "");
      s.output.card_node_num = m.node_num[R];
      s.output.card_node_temp = m.node_vec[R][t4p];
      const auto& xyz = m.node_xyz[R];
      // Coordinates go in divided by dim_scale, which must not be 0: 2000 with scale 1000 becomes
      // 2. Define_r_the below gets them undivided.
      for (std::size_t c = 1; c <= 3; ++c) w[c] = xyz[c] / scale;
      if (cylindrical) model::Define_r_the(m, xyz[1], xyz[2], xyz[3]);
      if (elf) {
        // Entries 7 to 9 take columns 4 to 6 and entries 10 to 12 take columns 1 to 3. For other
        // solvers only 7 to 9 are filled, from node_vec.
        for (std::size_t c = 0; c < 3; ++c) w[7 + c] = m.res_val[R][4 + c], w[10 + c] = m.res_val[R][1 + c];
      } else {
        for (std::size_t c = 0; c < 3; ++c) w[7 + c] = m.node_vec[R][1 + c];
      }
      m.plot_value[R] = script::evaluate_prepared(s, i, expression);
    }
    s.sel.post.status[0] = std::to_string(count) + " datas are set to " + text;
  }
  // The caption is made even when nothing was evaluated. A side or node/element text is added only
  // if its control is both enabled and shown, as in "S1 - 表 - 節点".
  if (s.model.post_panel_shown) {
    std::string label = text;
    if (s.post.layer_enabled && s.contour.side_shown) label += " - " + s.contour.side;
    if (s.post.node_elem_enabled && s.contour.node_elem_shown) label += " - " + s.contour.node_elem;
    s.post.out_panel_shown = true;
    s.post.edit_post = label;
  }
  s.sel.post.status[1] = text;
  if (s.status.progress_shown || run) s.ui.progress(0, 0, "");
  return run;
}

void register_value_services(script::HandlerTable& t) {
  t.results.Enzan_atai_set = Enzan_atai_set;
  t.results.Define_Max_Min_nn = Define_Max_Min_nn;
  t.results.Define_Max_Min_ecalculix = Define_Max_Min_ecalculix;
}

}  // namespace kv::results
