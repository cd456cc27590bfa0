/*
 * Turns rows of the script's two-dimensional tables into graphs and lays a chosen one out in
 * pixels. The scan fills the list and the points in the session's graph state, the choice picks a
 * list entry and returns its table number, and the layout takes that number. The plot area must be
 * set before the layout, which divides it by the value range to get the scales. The boundary list
 * at the end is separate and draws on the load totals instead.
 */
#include "results/graph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/constraint_marks.h"
#include "common/graph_state.h"
#include "model/index.h"
#include "model/numbers.h"
#include "model/text.h"
#include "script/arrays.h"
#include "script/evaluator.h"
#include "script/output_plan.h"
#include "session/session.h"

namespace kv::results {
namespace {

std::string num(double v) { return model::number_text(v); }

// Element reference as script text, such as "table_x[3][1]", for the evaluator.
std::string reference(const script::ScriptState& st, int a, int e1, int e2) {
  return st.arr_name[z(a)] + "[" + std::to_string(e1) + "][" + std::to_string(e2) + "]";
}

// Element (e1, e2) of a two-dimensional array already checked against its sizes.
double element(const script::ScriptState& st, int a, int e1, int e2) {
  // A position outside the array storage reads as 0.
  const long long p = script::set_hairetu_j(st, a, 2, e1, e2, 0);
  return p >= 1 && p <= script::kArrPositions ? st.arr_value(a, static_cast<int>(p)) : 0.0;
}

// Starts inverted, so a range to which no point was added still has its minimum above its maximum;
// graph_draw relies on this to detect it.
struct Range {
  double xmin = 1e10, xmax = -1e10, ymin = 1e10, ymax = -1e10;
  void add(const GraphState& g, int t) {
    const int n = std::min(static_cast<int>(g.graph_x[z(t)][0]), kGraphPoints);
    for (int j = 1; j <= n; ++j) {
      xmin = std::min(xmin, g.graph_x[z(t)][z(j)]);
      xmax = std::max(xmax, g.graph_x[z(t)][z(j)]);
      ymin = std::min(ymin, g.graph_y[z(t)][z(j)]);
      ymax = std::max(ymax, g.graph_y[z(t)][z(j)]);
    }
  }
};

// A pixel coordinate, kept far inside the integer range.
int pixel(double v) {
  // Converting NaN to an integer is undefined, so it is caught before the cast.
  if (std::isnan(v)) return 0;
  return static_cast<int>(model::round_half_even(std::clamp(v, -1e7, 1e7)));
}

}  // namespace

bool table_set(Session& s) {
  GraphState& g = s.graph;
  script::ScriptState& st = s.script;
  // 1. A later array of a name replaces an earlier one.
  g.kx = g.ky = g.km = 0;
  for (int j = 1; j <= std::min(st.arr_count, script::kArrLast); ++j) {
    const std::string& name = st.arr_name[z(j)];
    // The prefix is compared as written but the full name in lower case: "table_X" is accepted and
    // "Table_x" is not.
    if (name.substr(0, 6) != "table_" || st.arr_dim[z(j)].dims != 2) continue;
    const std::string low = model::lower_copy(name);
    if (low == "table_x") g.kx = j;
    else if (low == "table_y") g.ky = j;
    else if (name.size() == 12 && (model::bufcheck_buf(name, "maxmin") || model::bufcheck_buf(name, "minmax"))) g.km = j;
  }
  // 2.
  if (g.kx == 0 || g.ky == 0) {
    // The old list stays here, which is why cgraph_set tests kx and ky again.
    g.shown = false;
    return false;
  }
  // 3.
  const int kept_entry = g.list.size() > 1 ? g.selected : -1;
  // With one entry or none the kept count is 0, which no list that gets past step 6 can equal, so
  // the selection restarts at 0.
  const std::size_t kept_count = g.list.size() > 1 ? g.list.size() : 0;
  g.list.clear();
  // 4. Counts beyond the declared second size are cut to it; a table with no
  // row in either array has none.
  const script::ArrDim& dx = st.arr_dim[z(g.kx)];
  const script::ArrDim& dy = st.arr_dim[z(g.ky)];
  // Columns 1 and 2 come before the points, so a second size of 12 leaves room for 10 points.
  const int room = std::min(dx.n2, dy.n2) - 2;
  for (int t = 1; t <= kGraphTables; ++t) {
    g.graph_x[z(t)][0] = g.graph_y[z(t)][0] = 0;
    // The point count is taken from table_y column 1, and its sign is ignored. The cap at 1e9
    // keeps the rounded value inside int.
    const double count = std::fabs(script::Buf_To_Float(s, 0, reference(st, g.ky, t, 1)));
    int n = static_cast<int>(model::round_half_even(std::min(count, 1e9)));
    if (t > dx.n1 || t > dy.n1) n = 0;
    n = std::min(n, room);
    // One point makes no curve, so such a row is not listed and its count stays 0.
    if (n < 2) continue;
    // Slot 0 of graph_x holds the point count; the points themselves start at slot 1.
    g.graph_x[z(t)][0] = n;
    g.list.push_back(t);
  }
  // 5-6.
  g.jfi[0] = static_cast<int>(g.list.size());
  g.caption = s.app.eng_mode ? "Draw Graph (table_x,table_y)  Num of the Graph=" + std::to_string(g.jfi[0])
                             : "グラフ描画 (table_x,table_y)  グラフ数=" + std::to_string(g.jfi[0]);
  // The window's shown state is left alone here, unlike when an array is missing.
  if (g.list.empty()) return false;
  // 7. Points beyond the window's 1000 are not kept.
  for (int t : g.list) {
    const int n = std::min(static_cast<int>(g.graph_x[z(t)][0]), g.jfi[3]);
    for (int j = 1; j <= n; ++j) {
      g.graph_x[z(t)][z(j)] = element(st, g.kx, t, j + 2);
      g.graph_y[z(t)][z(j)] = element(st, g.ky, t, j + 2);
    }
  }
  // 8.
  g.selected = g.shown && g.list.size() == kept_count ? kept_entry : 0;
  s.graph.edit3_shown = false;
  return true;
}

// yohaku[0] and yohaku[1] are the margins taken off, and yohaku[2] and yohaku[3] receive the
// remaining width and height. A client width of 1000 with a panel from 0 to 200 and a margin of 40
// leaves 760.
void set_plot_area(Session& s, int client_width, int panel_left, int panel_top, int panel_width, int panel_height) {
  GraphState& g = s.graph;
  g.panel_right = panel_left + panel_width;
  g.yohaku[2] = client_width - panel_left - panel_width - g.yohaku[0];
  g.yohaku[3] = panel_height + panel_top - g.yohaku[1];
}

GraphShow cgraph_set(Session& s, int kk, int& table) {
  GraphState& g = s.graph;
  const AppState& a = s.app;
  // Stays 0 unless the result is Draw.
  table = 0;
  // 1.
  if (a.startup_marker.empty() || s.status.stop_button_shown || s.model.node_count < 1 || !g.shown ||
      s.graph.edit3_shown)
    return g.shown && s.graph.edit3_shown ? GraphShow::Blank : GraphShow::Nothing;
  // 2.
  const int entries = static_cast<int>(g.list.size());
  if (kk == 100) {
    // A selection left over from a longer list falls back to the first entry, whereas an explicit
    // kk out of range changes nothing.
    if (g.selected < 0 || g.selected >= entries) g.selected = 0;
  } else {
    if (kk < 0 || kk >= entries) return GraphShow::Nothing;
    g.selected = kk;
  }
  if (entries == 0) return GraphShow::Nothing;
  const int t = g.list[z(g.selected)];
  // 3.
  if (g.kx == 0 || g.ky == 0) return GraphShow::Nothing;
  script::ScriptState& st = s.script;
  const double id1 = script::Buf_To_Float(s, 0, reference(st, g.kx, t, 1));
  const double id2 = script::Buf_To_Float(s, 0, reference(st, g.kx, t, 2));
  const int n = std::min(static_cast<int>(g.graph_x[z(t)][0]), kGraphPoints);
  // Two heading rows come before the points: point j stands in row j + 1, so the last row is n +
  // 1. Rows 0 and 1 exist even with no points.
  g.grid.assign(z(n + 2), {});
  g.grid[1][1].clear();
  g.grid[0][1] = std::to_string(n);
  g.edit1 = g.grid[0][0] = num(id1);
  g.edit2 = g.grid[1][0] = num(id2);
  // 4.
  if (n <= 1) return GraphShow::Nothing;
  for (int j = 1; j <= n; ++j) {
    g.grid[z(j + 1)][0] = num(g.graph_x[z(t)][z(j)]);
    g.grid[z(j + 1)][1] = num(g.graph_y[z(t)][z(j)]);
  }
  g.status1 = " " + g.table_title[z(t)];
  table = t;
  return GraphShow::Draw;
}

GraphPlan graph_draw(Session& s, int k) {
  GraphState& g = s.graph;
  GraphPlan plan;
  // A table number out of range gives an empty plan and leaves the stored scales untouched.
  if (k < 1 || k > kGraphTables) return plan;
  const int N = static_cast<int>(g.list.size());
  const int n = std::min(static_cast<int>(g.graph_x[z(k)][0]), kGraphPoints);

  // 2. The ranges of the listed graphs and of graph k.
  Range whole, own;
  for (int t : g.list) whole.add(g, t);
  own.add(g, k);

  // 3.
  const std::string NN = std::to_string(N), K = std::to_string(k);
  const std::string head = s.app.eng_mode ? "Whole(1-" : "全域(1-";
  // The summary shows the ranges of the data, before the range table or the ±1 rule widens them.
  plan.summary = head + NN + ")X-(Min,Max)=(" + num(whole.xmin) + "," + num(whole.xmax) + ") " + head + NN +
                 ")Y-(Min,Max)=(" + num(whole.ymin) + "," + num(whole.ymax) + ") " + " (" + K + ")-X-(Min,Max)=(" +
                 num(own.xmin) + "," + num(own.xmax) + ")" + " (" + K + ")-Y-(Min,Max)=(" + num(own.ymin) + "," +
                 num(own.ymax) + ")";

  // 4. The range table's row k widens the graph's own range; its elements go
  // through the checked reference (a missing one reads 0 after the message).
  Range r = whole;
  // Without a range table the graphs share one scale over the whole list; with one, graph k is
  // scaled by itself.
  if (g.km > 0) {
    r = own;
    const script::ScriptState& st = s.script;
    auto limit = [&](int c) { return script::Buf_To_Float(s, 0, reference(st, g.km, k, c)); };
    // Limits can widen the range but not cut into the data: points from 2 to 8 with limits 0 and 5
    // give 0 to 8.
    r.xmin = std::min(r.xmin, limit(1));
    r.xmax = std::max(r.xmax, limit(2));
    r.ymin = std::min(r.ymin, limit(3));
    r.ymax = std::max(r.ymax, limit(4));
  }
  // Equal values (or none) would leave no scale: the range becomes value ± 1.
  if (!(r.xmax > r.xmin)) {
    // A single value 5 gives 4 to 6. With no points the range is still inverted, so the centre is
    // 0 and the result is -1 to 1.
    const double c = r.xmin <= r.xmax ? r.xmin : 0.0;
    r.xmin = c - 1, r.xmax = c + 1;
  }
  if (!(r.ymax > r.ymin)) {
    const double c = r.ymin <= r.ymax ? r.ymin : 0.0;
    r.ymin = c - 1, r.ymax = c + 1;
  }

  // 5-6.
  const double sx = g.yohaku[2] / (r.xmax - r.xmin);
  // Negative because pixel rows count downwards while values grow upwards.
  const double sy = -g.yohaku[3] / (r.ymax - r.ymin);
  // The offset puts xmin half a margin right of the panel, plus 15 pixels. It is rounded once, and
  // the axes, curve and labels use the same integer.
  const int x0 = pixel(g.panel_right + g.yohaku[0] * 0.5 - sx * r.xmin) + 15;
  const int y0 = pixel(g.yohaku[3] - sy * r.ymin + g.yohaku[1] * 0.5) - 4;
  g.baixy = {sx, sy};
  g.xyp = {x0, y0};
  auto px = [&](double x) { return pixel(sx * x + x0); };
  auto py = [&](double y) { return pixel(sy * y + y0); };
  plan.status_line = plan.summary + " Scale(X,Y)=(" + model::henkan_xxx_keta_e2(sx, 9, 2) + "," +
                     model::henkan_xxx_keta_e2(sy, 9, 2) + ")";

  // 7-8.
  plan.origin = {px(r.xmin), py(r.ymin)};
  plan.x_end = {px(r.xmax), py(r.ymin)};
  plan.y_end = {px(r.xmin), py(r.ymax)};
  // The larger pixel row is the lower edge of the plot; the x labels hang below it.
  const int B = std::max(py(r.ymin), py(r.ymax));
  plan.curve.reserve(z(n));
  for (int j = 1; j <= n; ++j) plan.curve.push_back({px(g.graph_x[z(k)][z(j)]), py(g.graph_y[z(k)][z(j)])});

  // 9. X labels alternate between two rows where they crowd.
  int last_col = 0, last_row = 0;
  auto x_label = [&](double x, bool first) {
    const int p = px(x);
    // A label in the same pixel column as the last one is dropped.
    if (!first && p == last_col) return;
    std::string text = num(x);
    int row = B + 1;
    // Allows 7.5 pixels a character: "12.5" moves to the lower row if it starts within 30 pixels
    // of a label in the upper row. After a lower label the next returns to the upper row.
    if (!first && last_row == B + 1 && std::abs(static_cast<long long>(p) - last_col) <= 7.5 * static_cast<double>(text.size()))
      row = B + 13;
    plan.labels.push_back({{p - 8, row}, std::move(text)});
    last_col = p;
    last_row = row;
  };
  // Crowding is judged against the previous label alone, so the order of these calls decides the
  // rows.
  x_label(r.xmin, true);
  for (int j = 1; j <= n; ++j) x_label(g.graph_x[z(k)][z(j)], false);
  x_label(r.xmax, false);
  // 10.
  plan.labels.push_back({{px(r.xmin) - 30, py(r.ymin) - 2}, num(r.ymin)});
  plan.labels.push_back({{px(r.xmin) - 30, py(r.ymax) - 2}, num(r.ymax)});
  return plan;
}

script::CellLink graph_value_link(const Session& s, int r, int c) {
  const GraphState& g = s.graph;
  if (r < 2 || g.selected < 0 || g.selected >= static_cast<int>(g.list.size())) return {};
  const int t = g.list[z(g.selected)];
  // Grid row 2 is the first point, which the tables keep in column 3.
  const int e = r + 1;
  if (t > script::kTableLinkRows || e > script::kArrLast) return {};
  const script::CellLink link = (c == 0 ? s.script.table_x_link : s.script.table_y_link)[z(t)][z(e)];
  // A link counts only with both cell and line set; half a link is returned as none.
  return link.cell >= 1 && link.line >= 1 ? link : script::CellLink{};
}

std::vector<std::array<std::string, 4>> bound_rows(Session& s) {
  std::vector<std::array<std::string, 4>> rows;
  if (s.output.load_count < 1) return rows;
  // Must run before the rows are read, since it makes the totals they show.
  app::set_kousoku_max(s);
  const auto& lr = s.model.res_layer;
  // The totals are read from layer 1, so two layers are needed.
  if (lr.layers() < 2) return rows;
  // The totals follow the load records, from row load_count + 1.
  const std::size_t first = static_cast<std::size_t>(s.output.load_count) + 1;
  for (int k = 0; k < s.output.loaded_node_count && first + static_cast<std::size_t>(k) < lr.rows(); ++k) {
    const std::size_t t = first + static_cast<std::size_t>(k);
    // Column 0 holds the node's model row as a real number, rounded to serve as an index.
    const auto r = static_cast<std::size_t>(std::lround(lr.at(t, 0, 1)));
    std::array<std::string, 4> row;
    row[0] = std::to_string(s.model.node_num[r]);
    for (int c = 1; c <= 3; ++c) row[static_cast<std::size_t>(c)] = model::number_text(lr.at(t, c, 1));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace kv::results
