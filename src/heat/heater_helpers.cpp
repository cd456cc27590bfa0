/*
 * Turns marked outputs, wall profiles and boiler parameters held in the Session into element
 * regions, gas temperatures and pipe positions. The two region finders walk runs of element rows,
 * test each through selected() and leave the first and last hits in xyz_work, which every call
 * overwrites. The wall functions pick a side by the sign of node 1's x and then interpolate that
 * side's profile. install_heater_helpers stores three of the routines in the session, so that
 * other code can call them through it.
 */
#include "heat/heater_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/heat_state.h"
#include "model/numbers.h"
#include "platform/english_words.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "session/session.h"
#include "solver/solver_state.h"

namespace kv::heat {
namespace {

// Node `slot` of element row e is marked in the selection recorded for the
// heat output statement being written; rows outside 1..elem_count are not.
bool selected(const Session& s, int e, int slot) {
  const model::ModelStore& m = s.model;
  if (e < 1 || e > m.elem_count || static_cast<std::size_t>(e) >= m.elem_node.size()) return false;
  // The stored node number may carry a sign, so its magnitude is used for the lookup; 0 is refused
  // below.
  const int n = std::abs(m.elem_node[static_cast<std::size_t>(e)][static_cast<std::size_t>(slot)]);
  if (n < 1 || static_cast<std::size_t>(n) >= m.node_index.size()) return false;
  const int row = m.node_index[static_cast<std::size_t>(n)];
  const auto col = static_cast<std::size_t>(s.output.out_count);
  return row >= 1 && static_cast<std::size_t>(row) < m.out_elem_sel.rows() && col < m.out_elem_sel.cols() &&
         m.out_elem_sel.get(static_cast<std::size_t>(row), col);
}

// Over element rows `row(p)` for p = first..last: the first p whose node 1
// is selected into *head, every p whose node 2 is selected into *tail.
template <class Row>
void scan_run(const Session& s, int first, int last, Row row, double* head, double* tail, bool as_rows) {
  bool seen = false;
  for (int p = first; p <= last; ++p) {
    const int e = row(p);
    const double v = as_rows ? e : p;
    // head keeps the first hit and tail the latest one. Without a hit neither is written, so the
    // caller's starting values stay.
    if (selected(s, e, 1) && !seen) *head = v, seen = true;
    if (selected(s, e, 2)) *tail = v;
  }
}

double profile_at(const WallField& w, int side, double yp) {
  const auto k = static_cast<std::size_t>(side);
  const int n = std::clamp(w.count[k], 0, kProfileRows);
  const auto& h = w.height[k];
  const auto& t = w.temp[k];
  // Starting value for a height that no interval holds: the last row's for yp above 0, the first
  // row's otherwise.
  double v = yp > 0 ? t[static_cast<std::size_t>(std::max(n, 0))] : t[1];
  for (int i = 1; i <= n - 1; ++i) {
    const auto a = static_cast<std::size_t>(i), b = a + 1;
    // An interval matches only when its heights ascend. With heights 0 and 10 and temperatures 100
    // and 200, yp = 2.5 gives (100 * 7.5 + 200 * 2.5) / 10 = 125. The floor on the divisor keeps
    // two equal heights from dividing by zero.
    if (h[a] <= yp && yp <= h[b]) v = (t[a] * (h[b] - yp) + t[b] * (yp - h[a])) / std::max(std::fabs(h[a] - h[b]), 0.00001);
  }
  return v;
}

// Node 1 on the negative side keeps left as left.
bool sides_as_given(Session& s) {
  model::ModelStore& m = s.model;
  if (static_cast<std::size_t>(1) >= m.node_index.size()) return false;
  const int row = m.node_index[1];
  // A node 1 without a valid row counts as x = 0, which swaps the sides.
  const double x = row >= 1 && static_cast<std::size_t>(row) < m.node_xyz.size() ? m.node_xyz[static_cast<std::size_t>(row)][1] : 0.0;
  return x < 0;
}

}  // namespace

bool define_nenshou_ryouiki_12e(Session& s, int fmai) {
  auto& w = s.model.xyz_work;
  const BoilerData& b = s.heat.boiler;
  w[1] = 1, w[2] = 1, w[3] = 1, w[4] = fmai;
  const long long first = b.fin_int[3000][2], E = b.fin_int[3000][4];
  bool found = false;
  for (int f = 1; f <= fmai; ++f) {
    // Fins lie E element rows apart: with first = 101 and E = 20, fin 3 starts at row 141. The sum
    // is range-checked as a 64-bit value before it is narrowed to int.
    const long long e = first + (f - 1) * E;
    if (e < 1 || e > s.model.elem_count || !selected(s, static_cast<int>(e), 1)) continue;
    if (!found) w[1] = static_cast<double>(e), w[3] = f;
    w[2] = static_cast<double>(e), w[4] = f;
    found = true;
  }
  return found;
}

void define_nenshou_ryouiki_18(Session& s, int fmai5, int ihaba, int nd4) {
  auto& w = s.model.xyz_work;
  for (int k = 1; k <= 8; ++k) w[static_cast<std::size_t>(k)] = 1;
  const auto same = [](int p) { return p; };
  scan_run(s, 1, fmai5, same, &w[1], &w[2], true);
  scan_run(s, fmai5 + 1, 2 * fmai5, same, &w[3], &w[4], true);
  const long long base = 2LL * fmai5 * (nd4 - 1);
  const auto front = [&](int limit) {
    return [&s, base, limit](int p) {
      // Positions past limit test the element at limit again: with ihaba = 50, positions 41 to 50
      // all look at base + 40, so a node 2 hit there stores 50 as the last position.
      const long long e = base + std::min(p, limit);
      return e >= 1 && e <= s.model.elem_count ? static_cast<int>(e) : 0;
    };
  };
  scan_run(s, 1, ihaba, front(ihaba - 10), &w[5], &w[6], false);
  scan_run(s, ihaba + 1, 2 * ihaba, front(2 * ihaba - 10), &w[7], &w[8], false);
}

double define_Kondo_hida_x(const Session& s, double yp) { return profile_at(s.heat.boiler.wall, 0, yp); }
double define_Kondo_migi_x(const Session& s, double yp) { return profile_at(s.heat.boiler.wall, 1, yp); }

double define_Kondo_hida(Session& s, double yp) {
  return sides_as_given(s) ? define_Kondo_hida_x(s, yp) : define_Kondo_migi_x(s, yp);
}
double define_Kondo_migi(Session& s, double yp) {
  return sides_as_given(s) ? define_Kondo_migi_x(s, yp) : define_Kondo_hida_x(s, yp);
}

double define_upipe_xy(Session& s, int, int j, int kx) {
  const BoilerData& b = s.heat.boiler;
  double R = b.para_at(3, 5);
  if (R == 0) R = b.para_at(2, 2);
  const double pitch = b.para_at(3, 2);
  const double upper = b.para_at(3, 1);
  // The bound on upper keeps the cast and the vector size in range; NaN fails it too and gives one
  // pipe.
  const int N = std::fabs(upper) < 1e6 ? std::max(static_cast<int>(model::round_half_even(upper - 1)) + 1, 1) : 1;
  const bool own_steps = b.flag[81] >= 1;  // flag 82
  std::vector<double> x(static_cast<std::size_t>(N) + 1, 0.0);
  for (int k = 1; k <= N - 1; ++k) {
    double step = pitch;
    // An own step below 10 is ignored and the common pitch stays.
    if (own_steps && k <= kParaCols && b.para_at(82, k) >= 10) step = b.para_at(82, k);
    x[static_cast<std::size_t>(k) + 1] = x[static_cast<std::size_t>(k)] + step;
  }
  // Centres the upper row over the lower one. Ten lower pipes at pitch 50 span 450 and nine upper
  // ones span 400, so offset is 25; with R = 50, y is the square root of 2500 - 625, about 43.3.
  const double offset = ((b.para_at(2, 1) - 1) * b.para_at(2, 2) - x[static_cast<std::size_t>(N)]) * 0.5;
  const double d = R * R - offset * offset;
  double y = 0;
  if (d >= 0)
    y = std::sqrt(d);
  else
    script::Write_Message(s, 0, platform::in_language(s.app.eng_mode, "エラー　ピッチが短いため、配置困難です"));
  // A j outside 1..N gives the bare offset, the same x as pipe 1.
  if (kx == 1) return offset + (j >= 1 && j <= N ? x[static_cast<std::size_t>(j)] : 0.0);
  return kx == 2 ? y : 0.0;
}

void install_heater_helpers(Session& s) {
  // The lambdas capture nothing and receive the session as an argument, so what is stored holds no
  // reference to s.
  s.heat.boiler.define_upipe_xy = [](Session& t, int i, int j, int kx) { return define_upipe_xy(t, i, j, kx); };
  s.solver.stress.kondo_migi = [](Session& t, double y) { return define_Kondo_migi(t, y); };
  s.solver.stress.fin_region = [](Session& t, int fmai) { return define_nenshou_ryouiki_12e(t, fmai); };
}

}  // namespace kv::heat
