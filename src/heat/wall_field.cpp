/*
 * Finds the gas temperature at a given distance from the left and right casing walls, row by row
 * up the height. Define_kabe_ondo_r builds a grid beside both walls with Grid_fill, interpolates
 * the zone temperatures across the columns that enclose the target, and falls back on the coarser
 * section field where that grid does not reach. The results are kept in the WallField of the
 * session's boiler data as temperature, height and row count for each side. A final pass evens out
 * the cold ends before the optional report.
 */
#include "heat/wall_field.h"

#include <algorithm>
#include <cmath>

#include "common/heat_state.h"
#include "common/window_asks.h"
#include "model/numbers.h"
#include "script/evaluator.h"
#include "script/info_state.h"
#include "session/session.h"

namespace kv::heat {
namespace {

constexpr int kLeft = 0, kRight = 1;

// The walls: the casing width centred on the lower stage, whose first pipe
// lies at x = 0.
double left_wall(const BoilerData& b) { return -(b.para_at(1, 1) - (b.para_at(2, 1) - 1) * b.para_at(2, 2)) * 0.5; }

// Side m's near-wall grid: the corners, columns 1 and Js evenly, then the
// rows crowding towards the wall.
void near_wall_grid(WallField& w, int m, int Ls, int Js, double wall_x, double inside_x, double y1, double yL) {
  // Row 1 lies at y1 and row Ls at yL; column 1 is the inner edge and column Js the wall.
  // Grid_fill reads its end points from the grid, so corners come before the two columns, and the
  // columns before the rows.
  w.point(m, 1, 1) = {inside_x, y1};
  w.point(m, 1, Js) = {wall_x, y1};
  w.point(m, Ls, 1) = {inside_x, yL};
  w.point(m, Ls, Js) = {wall_x, yL};
  Grid_fill(w, 1, 1, Ls, 1, m, 1);
  Grid_fill(w, 1, Js, Ls, Js, m, 1);
  for (int i = 1; i <= Ls; ++i) Grid_fill(w, i, 1, i, Js, m, 0.5);
}

}  // namespace

// With r = 0.5 and three steps over a length of 3.5, q is 0.7071 and S is 2.2071. The steps are
// 1.586, 1.121 and 0.793, so the two points lie at 1.586 and 2.707, and the last step is half the
// first.
void Grid_fill(WallField& w, int i1, int j1, int i2, int j2, int m, double r) {
  const auto inside = [](int i, int j) { return i >= 1 && i <= kWallGridRows && j >= 1 && j <= kWallGridCols; };
  // An index outside the grid or an unknown side leaves the grid as it was.
  if (!inside(i1, j1) || !inside(i2, j2) || (m != kLeft && m != kRight)) return;
  const auto p1 = w.point(m, i1, j1), p2 = w.point(m, i2, j2);
  // The small addition keeps the divisions by D defined when both end points coincide.
  const double D = std::hypot(p2[0] - p1[0], p2[1] - p1[1]) + 1e-10;
  const auto place = [&](int n, auto&& at) {
    const double q = std::pow(r, 1.0 / (n - 1));
    double S = 0, term = 1;
    for (int k = 0; k < n; ++k) S += term, term *= q;
    double step = D / S, a = 0;
    for (int k = 1; k <= n - 1; ++k) {
      a += step;
      at(k) = {p1[0] + a * (p2[0] - p1[0]) / D, p1[1] + a * (p2[1] - p1[1]) / D};
      step *= q;
    }
  };
  // Fills run only towards higher indices and need a gap above one. That also keeps n - 1 in place
  // from being zero.
  if (std::abs(j2 - j1) > 1 && j2 > j1) place(j2 - j1, [&](int k) -> auto& { return w.point(m, i1, j1 + k); });
  if (std::abs(i2 - i1) > 1 && i2 > i1) place(i2 - i1, [&](int k) -> auto& { return w.point(m, i1 + k, j1); });
}

void Define_kabe_ondo_r(Session& s, double kyori) {
  BoilerData& b = s.heat.boiler;
  WallField& w = b.wall;
  const double xL = left_wall(b), xR = xL + b.para_at(1, 1);
  // Example: width 1000 and ten pipes at pitch 100 put the walls at -50 and 950; kyori = 20 then
  // gives targets -30 and 930.
  const double target[2] = {xL + kyori, xR - kyori};
  // The sizes come from the loaded design and are clamped to the table dimensions before they
  // serve as loop limits.
  const int K = std::clamp(b.grid_size[3], 0, kGridRows), E = std::clamp(b.grid_size[4], 0, std::min(kGridBlocks, kProfileRows));
  const auto field = [&](int i, int p) { return static_cast<double>(b.grid_at(i, p)[1]); };

  // Start values: the section field's outermost positions.
  for (int p = 1; p <= E; ++p) {
    // Only temperatures are preset here; heights and counts are set in whichever case below finds
    // the target.
    w.temp[kLeft][static_cast<std::size_t>(p)] = static_cast<float>(field(1, p));
    w.temp[kRight][static_cast<std::size_t>(p)] = static_cast<float>(field(std::max(K, 0), p));
  }

  int Ls[2], Js[2];
  for (int m : {kLeft, kRight}) {
    // Zone 8 belongs to the left wall and zone 9 to the right one.
    const int zone = 8 + m;
    Ls[m] = std::clamp(b.zone_start[static_cast<std::size_t>(zone)], 0, kWallGridRows);
    Js[m] = std::clamp(b.zone[static_cast<std::size_t>(zone)].blocks, 0, kWallGridCols);
    if (Ls[m] < 1 || Js[m] < 1) continue;
    // The grid reaches 3.5 inwards from the wall, so a larger kyori leads to the section field.
    const double wall_x = m == kLeft ? xL : xR, inside_x = m == kLeft ? xL + 3.5 : xR - 3.5;
    near_wall_grid(w, m, Ls[m], Js[m], wall_x, inside_x, b.zone_pos[2], b.zone_pos[static_cast<std::size_t>(zone)]);
  }

  // Near-wall case: the column interval that holds the target.
  bool found[2] = {false, false};
  for (int m : {kLeft, kRight}) {
    const int zone = 8 + m;
    for (int i = 1; i <= Js[m] - 1 && Ls[m] >= 1; ++i) {
      // Row 1 is enough for the search, since a column has the same x in all its rows.
      const double xa = w.point(m, 1, i)[0], xb = w.point(m, 1, i + 1)[0], t = target[m];
      // Column x falls towards the left wall and rises towards the right one, hence min and max.
      if (t < std::min(xa, xb) || t > std::max(xa, xb)) continue;
      const double span = std::max(std::fabs(xa - xb), 1e-10);
      // The weight belongs to column i. On the left, xa = -46.5, xb = -48 and t = -47 give 1 / 1.5
      // = 0.667.
      const double wt = m == kLeft ? (t - xb) / span : (xb - t) / span;
      found[m] = true;
      for (int n = 1; n <= Ls[m]; ++n) {
        const double ta = b.zone_grid_at(n, i, zone)[1], tb = b.zone_grid_at(n, i + 1, zone)[1];
        w.temp[static_cast<std::size_t>(m)][static_cast<std::size_t>(n)] = static_cast<float>(wt * ta + (1 - wt) * tb);
        w.height[static_cast<std::size_t>(m)][static_cast<std::size_t>(n)] = w.point(m, n, 1)[1];
      }
      w.count[static_cast<std::size_t>(m)] = Ls[m];
    }
  }

  // Section-field case for a side the near-wall field does not reach.
  const double x0 = b.zone_pos[1], dx = b.zone_pos[3];
  for (int m : {kLeft, kRight}) {
    if (found[m] || std::fabs(dx) < 1e-12) continue;
    for (int i = 1; i <= K - 1; ++i) {
      // With x0 = -100, dx = 50 and t = -30, the second interval runs from -50 to 0 and the
      // weights are 0.6 and 0.4.
      const double xa = x0 + (i - 1) * dx, xb = xa + dx, t = target[m];
      if (!(xa <= t && t <= xb)) continue;
      const double w1 = (xb - t) / dx, w2 = (t - xa) / dx;
      for (int p = 1; p <= E; ++p) {
        w.temp[static_cast<std::size_t>(m)][static_cast<std::size_t>(p)] = static_cast<float>(w1 * field(i, p) + w2 * field(i + 1, p));
        // The section field uses one spacing both ways, so dx also gives the height.
        w.height[static_cast<std::size_t>(m)][static_cast<std::size_t>(p)] = b.zone_pos[2] + (p - 1) * dx;
      }
      w.count[static_cast<std::size_t>(m)] = E;
    }
  }

  // Clean-up: row 1 as row 2; from the last row of 10 degrees or more up,
  // every row takes its temperature.
  for (int m : {kLeft, kRight}) {
    auto& T = w.temp[static_cast<std::size_t>(m)];
    const int count = std::clamp(w.count[static_cast<std::size_t>(m)], 0, kProfileRows);
    // Example with five rows and one grid row: 0, 900, 850, 5, 0 turns into 900, 900, 850, 850,
    // 850.
    T[1] = T[2];
    int r = std::max(Ls[m], 1);
    for (int n = 1; n <= count; ++n)
      if (T[static_cast<std::size_t>(n)] >= 10) r = n;
    for (int n = r; n <= count; ++n) T[static_cast<std::size_t>(n)] = T[static_cast<std::size_t>(r)];
  }

  if (app::ask_main_window(s, &app::WindowAsks::script_window_shown) && s.info.shown)
    for (int m : {kLeft, kRight}) s.ui.notice(wall_profile_report(w, m));
}

std::string wall_profile_report(const WallField& w, int side) {
  std::string t = std::to_string(w.count[static_cast<std::size_t>(side)]) + " ";
  // Thirty rows are printed whatever the count, so values after the counted rows are simply what
  // the array holds.
  for (int n = 1; n <= 30; ++n) t += ", " + model::Sishago(w.temp[static_cast<std::size_t>(side)][static_cast<std::size_t>(n)], 1);
  return t;
}

void wall_profile_after_build(Session& s) {
  if (s.heat.boiler_loaded) Define_kabe_ondo_r(s, script::Buf_To_Float(s, 0, "sk_kyori"));
}

}  // namespace kv::heat
