/*
 * Turns a loaded heater design into model nodes and elements, and hands its wall outline to
 * scripts. Set_fin reads one script line into a FinPlan, checks errors, fin count and capacity,
 * then writes nodes, fin quads and, through Set_fpipe_3, pipe walls and connector solids. Nodes
 * and elements meet only through the plan's numbering, so the node loops in Set_fin and
 * FinPlan::layer must change together. Element numbers follow from the order of appending, and the
 * first fin and pipe elements are recorded in the design tables. Define_fin_kabe builds no
 * elements: it scans the section's nodes and fills the wall tables and the script arrays.
 */
#include "heat/fin_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands/node/node_rows.h"
#include "commands/selection/selection_state.h"
#include "common/heat_state.h"
#include "model/numbers.h"
#include "platform/clock.h"
#include "platform/english_words.h"
#include "script/evaluator.h"
#include "script/handlers.h"
#include "script/messages.h"
#include "script/solver_pick.h"
#include "session/session.h"

namespace kv::heat {
namespace {

constexpr int kMaxFins = 200;
constexpr int kWallRows = 48;  // fin_wall rows 49 and 50 hold the limit lines

// A design value as a whole number, bounded so that bad data cannot overflow.
int whole(double x) {
  // Negated so that NaN fails the test too and gives 0, like a value of 1e8 or more.
  if (!(std::fabs(x) < 1e8)) return 0;
  return static_cast<int>(model::round_half_even(x));
}

// What one "フィン作成" line builds, worked out before anything is written.
struct FinPlan {
  int n = 0;      // fins
  int rings = 0;  // pipe_rings, -4..4
  int r = 0;      // element rows per gap of the pipe walls, |rings|
  int rc = 0;     // connector rows per gap: 1 for negative rings
  // P counts the nodes of one ring row (16 for each circle), N the nodes of one fin and E its
  // quads.
  int P = 0, N = 0, E = 0;
  // Fin number k takes base + (k - 1) * step + 1 and the N - 1 numbers after it; the ring rows of
  // the gap behind it follow directly.
  long long base = 0, step = 0;
  int start = 0;
  int temae = 0;
  int circles = 0, pairs = 0;
  std::vector<double> z;  // fin positions [1..n]

  // Node number of layer rho of circle c at the start of gap S (rho = r + 1 is the next fin).
  long long layer(int c, int S, int rho, int rows) const {
    // The result is the number before the circle's first node, so callers add 1 to 16. With base
    // 0, step 300, N 200, P 32 and two rows, circle 2 in gap 1 has nodes 17..32 on the fin,
    // 217..232 on the ring row and 317..332 on the next fin.
    const long long L = base + 16LL * (c - 1) + (S - 1) * step;
    if (rho == 1) return L;
    if (rho > rows) return L + step;
    return L + N + static_cast<long long>(rho - 2) * P;
  }
  // Connector rows of gap Q: first and last.
  void connector_rows(int Q, int& from, int& to) const {
    from = 1, to = rc;
    // The first gap keeps only its last row for temae 0 or 2, the last gap only its first row for
    // 0 or 1. With five fins, rc 3 and temae 0 a pair gets 1 + 3 + 3 + 1 = 8 solids. With two fins
    // one gap is both, and rc above 1 leaves from > to, hence no row.
    if (Q == 1 && (temae == 0 || temae == 2)) from = rc;
    if (Q == n - 1 && (temae == 0 || temae == 1)) to = 1;
  }
  long long connectors() const {
    long long per_pair = 0;
    for (int Q = 1; Q <= n - 1; ++Q) {
      int from, to;
      connector_rows(Q, from, to);
      per_pair += std::max(0, to - from + 1);
    }
    return rc >= 1 ? per_pair * pairs : 0;
  }
  // Must match the node loops of Set_fin exactly, since the capacity test relies on it. A gap cut
  // into r element rows needs only r - 1 rows of new nodes, because the fins supply both ends.
  long long new_nodes() const { return static_cast<long long>(n) * N + static_cast<long long>(std::max(n - 1, 0)) * std::max(r - 1, 0) * P; }
  long long new_elems() const { return static_cast<long long>(n) * E + 16LL * circles * std::max(n - 1, 0) * r + connectors(); }
};

// Fin positions: the first at b, the second at c, the last two at a - d and
// a - e, the others evenly between c and a - d.
std::vector<double> fin_positions(int n, double a, double b, double c, double d, double e) {
  std::vector<double> z(static_cast<std::size_t>(n) + 1, 0.0);
  const double pitch = n >= 4 ? (a - c - d) / (n - 3) : 0.0;
  for (int i = 1; i <= n; ++i) {
    double v = c + pitch * (i - 2);
    // The order of the assignments decides for few fins: a single one ends up at a - e, and the
    // middle one of three at c. For a 100, b 2, c 6, d 6, e 2 and five fins the positions are 2,
    // 6, 50, 94 and 98.
    if (i == 1) v = b;
    if (i == 2) v = c;
    if (i == n) v = a - e;
    if (i == n - 1) v = a - d;
    if (i >= 2 && i <= n - 1) {
      const double t = static_cast<double>(i - 2) / std::max(n - 3, 1);
      v = (1 - t) * c + t * (a - d);
    }
    z[static_cast<std::size_t>(i)] = v;
  }
  return z;
}

void too_many_fins(Session& s, int i) {
  script::Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー　フィン枚数が多過ぎます。２００枚以下設定して下さい。"));
}

int append_elem(model::ModelStore& m, const std::array<long long, 9>& slot, int prop, int mat, int type) {
  // No limit is tested here; Set_fin has already made sure that every row fits.
  const int e = ++m.elem_count;
  auto& row = m.elem_node[static_cast<std::size_t>(e)];
  for (std::size_t k = 1; k <= 8; ++k) row[k] = static_cast<int>(slot[k]);
  row[9] = row[10] = 0;
  auto& a = m.elem_attr[static_cast<std::size_t>(e)];
  a[1] = prop, a[2] = mat, a[3] = type;
  return e;
}

// The pipe step: inverse path, pipe walls, connector solids.
void Set_fpipe_3(Session& s, const FinPlan& f) {
  model::ModelStore& m = s.model;
  BoilerData& b = s.heat.boiler;
  const std::array<int, 5> count{0, 0, 0, std::clamp(b.count_a(), 0, kMaxPipes), std::clamp(b.count_b(), 0, kMaxPipes)};
  for (int g = 3; g <= 4; ++g)
    for (int i = 1; i <= count[static_cast<std::size_t>(g)]; ++i) {
      const int row = b.order[static_cast<std::size_t>(i)][static_cast<std::size_t>(g)][1];
      // Turns the table around: order tells which pipe comes i-th on the path, path_pos at which
      // place a pipe comes.
      if (row >= 1 && row <= kPathRows) b.path_pos[static_cast<std::size_t>(row)][static_cast<std::size_t>(g)] = i;
    }

  int material = 1;  // the connectors take the last pipe wall's material
  int c = 0;
  for (int g = 3; g <= 4; ++g)
    for (int F = 1; F <= count[static_cast<std::size_t>(g)]; ++F) {
      ++c;
      // Property and material carry the place on the path, not the pipe's own number: the pipe
      // fifth on the path of group 3 gets 15, in group 4 it gets 45.
      const int J = b.path_pos[static_cast<std::size_t>(F)][static_cast<std::size_t>(g)] + (g == 3 ? 10 : 40);
      const int before = m.elem_count;
      const auto quad = [&](int S, int rho, int k1, int k2, int k3, int k4) {
        const long long lo = f.layer(c, S, rho, f.r), up = f.layer(c, S, rho + 1, f.r);
        append_elem(m, {0, lo + k1, up + k2, up + k3, lo + k4, 0, 0, 0, 0}, J, J, 1);
      };
      for (int R = 1; R <= 15; ++R)
        for (int S = 1; S <= f.n - 1; ++S)
          for (int rho = 1; rho <= f.r; ++rho) quad(S, rho, R + 1, R + 1, R, R);
      // The sixteenth strip joins node 16 back to node 1 and so closes the circle.
      for (int S = 1; S <= f.n - 1; ++S)
        for (int rho = 1; rho <= f.r; ++rho) quad(S, rho, 1, 1, 16, 16);
      if (m.elem_count > before) material = J;
    }

  if (f.pairs < 1 || f.rc < 1) return;
  const int d0 = whole(b.para_at(2, 1) + b.para_at(3, 1) + b.para_at(40, 1));
  const int Z = b.zone[3].list;
  const int o = b.flag_at(50) == 1 && b.para_at(50, 1) <= -1 ? whole(b.para_at(2, 1) + b.para_at(50, 1)) : 0;
  const int lower = whole(b.para_at(2, 1));
  for (int k = 1; k <= f.pairs; ++k) {
    // Up to Z a pair joins circle k + o to d0 + k; after that it joins d0 + (k - Z) to lower + (k
    // - Z). With Z 3, o 0, d0 10 and lower 5, pair 2 joins circles 2 and 12, pair 5 joins 12 and
    // 7.
    const int A = k <= Z ? k + o : d0 + (k - Z);
    const int B = k <= Z ? d0 + k : lower + (k - Z);
    for (int Q = 1; Q <= f.n - 1; ++Q) {
      int from, to;
      f.connector_rows(Q, from, to);
      for (int rho = from; rho <= to; ++rho) {
        // Passing rc instead of r matters for negative rings: with -3 the wall has three rows per
        // gap, but the single connector row must reach from fin to fin, past the ring nodes.
        const long long loA = f.layer(A, Q, rho, f.rc), upA = f.layer(A, Q, rho + 1, f.rc);
        const long long loB = f.layer(B, Q, rho, f.rc), upB = f.layer(B, Q, rho + 1, f.rc);
        append_elem(m, {0, loA + 9, upA + 9, upA + 8, loA + 8, loB + 16, upB + 16, upB + 1, loB + 1}, 1005, material, 2);
      }
    }
  }
}

}  // namespace

void Set_fin(Session& s, int i) {
  if (!s.heat.boiler_loaded) return;
  BoilerData& b = s.heat.boiler;
  model::ModelStore& m = s.model;
  commands::TSelRec& rec = s.sel.sel_rec;
  FinPlan f;
  f.rings = s.script.line_tok[9].empty() ? 1 : std::clamp(commands::item_int(s, i, 9), -4, 4);
  rec.pipe_rings = f.rings;
  f.r = std::abs(f.rings);
  f.rc = f.rings < 0 ? 1 : f.r;
  f.circles = std::clamp(b.count_a(), 0, kMaxPipes) + std::clamp(b.count_b(), 0, kMaxPipes);
  f.P = 16 * f.circles;
  f.n = std::max(script::Buf_to_Int(s, i, "ifmai"), 0);
  f.start = commands::item_int(s, i, 2);
  rec.fin_node_start = f.start;
  f.base = static_cast<long long>(f.start) - 1;
  if (s.script.err_flag) return;
  if (f.n > kMaxFins) return too_many_fins(s, i);
  const double a = commands::item_real(s, i, 4), bb = commands::item_real(s, i, 5), c = commands::item_real(s, i, 6),
               d = commands::item_real(s, i, 7), e = commands::item_real(s, i, 8);
  f.N = std::clamp(whole(b.fin_tab[3000][1]), 0, kMaxNodes);
  f.E = std::clamp(b.fin_int[3000][4], 0, kMaxQuads);
  // A ring count of 0 steps as one row: the fins must not share numbers.
  long long step = f.N + static_cast<long long>(std::max(f.r, 1) - 1) * f.P;
  // Goes up to the next multiple of 100, and a full hundred later when already on one: 232 gives
  // 300, 300 gives 400. The step therefore exceeds the numbers one fin and its rings use.
  step = step - step % 100 + 100;
  f.step = step;
  rec.fin_node_step = static_cast<int>(step);
  f.pairs = std::max(b.fin_count[9], 0);
  if (f.pairs >= 1 && f.n >= 2 && f.r >= 1) f.temae = script::Buf_to_Int(s, i, "temae");
  // Also catches a failure in the five lengths read above, before they place any fin.
  if (s.script.err_flag) return;
  f.z = fin_positions(f.n, a, bb, c, d, e);

  // Nothing is made unless all of it fits.
  const bool numbers_fit = f.n < 1 || f.N < 1 ||
                           (commands::node_number_ok(m, f.base + 1) && commands::node_number_ok(m, f.base + (f.n - 1) * f.step + f.N));
  // Testing the first and last fin numbers is enough for the range, as the numbers rise from fin
  // to fin.
  if (!numbers_fit || m.node_count + f.new_nodes() > commands::node_row_limit(m) ||
      m.elem_count + f.new_elems() > commands::elem_row_limit(m)) {
    script::Write_Message(s, i, "ERROR ERROR Fin creation exceeds the model capacity.", "エラー　フィン作成の節点数又は要素数が上限を超えます");
    return;
  }

  platform::PumpThrottle pump;
  const auto add_node = [&](long long num, int j, double dz) {
    const int row = commands::append_node_row(m, static_cast<int>(num));
    auto& p = m.node_xyz[static_cast<std::size_t>(row)];
    const auto& t = b.fin_tab[static_cast<std::size_t>(j)];
    p[1] = t[1], p[2] = t[2], p[3] = t[3] + dz;
  };
  for (int fin = 1; fin <= f.n; ++fin) {
    if (pump.due()) s.ui.pump();
    const double zi = f.z[static_cast<std::size_t>(fin)];
    const long long at = f.base + (fin - 1) * f.step;
    for (int j = 1; j <= f.N; ++j) add_node(at + j, j, zi);
    if (fin == f.n) continue;
    const double gap = f.z[static_cast<std::size_t>(fin) + 1] - zi;
    // Ring rows divide the gap evenly: between fins at 10 and 16 with r 3 they lie at 12 and 14.
    // They reuse section rows 1..P, which are the circles' nodes.
    for (int k = 1; k <= f.r - 1; ++k)
      for (int j = 1; j <= f.P; ++j) add_node(at + f.N + static_cast<long long>(k - 1) * f.P + j, j, zi + gap * k / f.r);
  }

  const int first_fin = m.elem_count + 1;
  b.fin_int[3000][2] = first_fin;
  for (int fin = 1; fin <= f.n; ++fin) {
    if (pump.due()) s.ui.pump();
    const long long at = f.base + (fin - 1) * f.step;
    for (int q = 1; q <= f.E; ++q) {
      const auto& quad = b.fin_int[static_cast<std::size_t>(q)];
      // The section's quads hold node numbers counted from 1, so adding the fin's offset gives
      // model numbers.
      append_elem(m, {0, quad[1] + at, quad[2] + at, quad[3] + at, quad[4] + at, 0, 0, 0, 0}, 1, 1, 1);
    }
  }
  const int first_pipe = m.elem_count + 1;
  b.fin_int[2999][1] = first_pipe;
  Set_fpipe_3(s, f);

  script::Write_Message(
      s, i,
      platform::worded(
          s.app.eng_mode,
          "１　フィン開始要素=%1  パイプ開始要素=%2  フィンメッシュ数＝%3  フィン(節点)増分=%4  フィン(節点)開始番号=%5ソルバー=%6",
          {std::to_string(first_fin), std::to_string(first_pipe), std::to_string(f.E), std::to_string(f.step), std::to_string(f.start),
           std::to_string(whole(s.solver_pick.solver_code[10]))}));
}

void Define_fin_kabe(Session& s, int i) {
  if (!s.heat.boiler_loaded) return;
  BoilerData& b = s.heat.boiler;
  const double ylo = b.para_at(4, 1);
  const double yhi = b.para_at(5, 2) <= 0.001 ? b.para_at(5, 3) : b.para_at(4, 2);
  const int N = std::clamp(whole(b.fin_tab[3000][1]), 0, kMaxNodes);
  const auto node = [&](int k) { return b.fin_tab[static_cast<std::size_t>(k)]; };
  double xmin = 100, xmax = -100;
  for (int k = 1; k <= N; ++k) {
    if (b.fin_skip[static_cast<std::size_t>(k)][3]) continue;
    const double x = node(k)[1], y = node(k)[2];
    // The extremes leave out nodes on the upper limit line, while the collecting pass below takes
    // them in if they lie within 0.1 of a wall found here.
    if (y >= ylo - 0.01 && y <= yhi - 0.01) xmin = std::min(xmin, x), xmax = std::max(xmax, x);
  }
  struct Point {
    double x, y;
  };
  std::vector<Point> left, right;
  for (int k = 1; k <= N; ++k) {
    if (b.fin_skip[static_cast<std::size_t>(k)][3]) continue;
    const double x = node(k)[1], y = node(k)[2];
    if (y < ylo - 0.01 || y > yhi + 0.01) continue;
    if (std::fabs(x - xmin) < 0.1) left.push_back({x, y});
    if (std::fabs(x - xmax) < 0.1) right.push_back({x, y});
  }
  // Leaves before any table is touched, so the earlier walls remain whole.
  if (left.size() > kWallRows || right.size() > kWallRows) {
    script::Write_Message(s, i, "ERROR ERROR More than 48 nodes on a fin wall.", "エラー　フィン壁の節点数が48を超えます");
    return;
  }
  const auto by_height = [](const Point& p, const Point& q) { return p.y < q.y; };
  std::stable_sort(left.begin(), left.end(), by_height);
  std::stable_sort(right.begin(), right.end(), by_height);

  auto& w = b.fin_wall;
  w[49] = {0, xmin, ylo, xmax, ylo, w[49][5]};
  w[50] = {0, xmin, yhi, xmax, yhi, w[50][5]};
  const auto hand_over = [](const std::vector<Point>& wall, std::array<double, 51>& xs, std::array<double, 51>& ys,
                            auto& table, std::size_t col) {
    for (std::size_t k = 0; k < wall.size(); ++k) {
      xs[k + 1] = table[k + 1][col] = wall[k].x;
      ys[k + 1] = table[k + 1][col + 1] = wall[k].y;
    }
    // Entry 50 of the y array holds the number of wall nodes. Rows beyond it keep what an earlier
    // call left there, so a reader has to go by this count.
    ys[50] = static_cast<double>(wall.size());
  };
  hand_over(left, b.wall_left_x, b.wall_left_y, w, 1);
  hand_over(right, b.wall_right_x, b.wall_right_y, w, 3);

  script::ScriptState& st = s.script;
  for (int k = 1; k <= std::min(st.arr_count, script::kArrLast); ++k) {
    const std::string& name = st.arr_name[static_cast<std::size_t>(k)];
    const std::array<double, 51>* from = name == "kabe_x1"   ? &b.wall_left_x
                                         : name == "kabe_x2" ? &b.wall_right_x
                                         : name == "kabe_y1" ? &b.wall_left_y
                                         : name == "kabe_y2" ? &b.wall_right_y
                                                             : nullptr;
    if (!from) continue;
    // Only cells the script array already has are set; a shorter array takes just the front part
    // and then misses the count in entry 50.
    for (int p = 1; p <= 50; ++p)
      if (st.arr_value.contains(k, p)) st.arr_value(k, p) = (*from)[static_cast<std::size_t>(p)];
  }
}

void register_heat_handlers(script::HandlerTable& t) {
  t.add(script::Handler::Set_fin, script::plain<Set_fin>);
  t.add(script::Handler::Define_fin_kabe, script::plain<Define_fin_kabe>);
}

}  // namespace kv::heat
