/*
 * Fills the angle table that the pipe commands place nodes by, and finds where an outline sticks
 * out furthest in radius. daen_define2 writes equal steps first and replaces them with equal arc
 * lengths only when its tests pass, so for kp 1 or 2 the column is filled whichever value it
 * returns. define_kk12 reads a stored outline list and uses the model's xyz_work as scratch space.
 */
#include "commands/element/outline_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "commands/element/element_state.h"
#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "session/session.h"

namespace kv::commands {

bool daen_define2(Session& s, int kp, double rf1, double rf2, bool boiler_loaded) {
  if (kp < 1 || kp > 2) return false;
  auto& th = s.elem.daen_th;
  const std::size_t col = static_cast<std::size_t>(kp);
  for (int k = 1; k <= 18; ++k)
    th[static_cast<std::size_t>(k)][col] = (191.25 + 22.5 * (k - 1)) * std::numbers::pi / 180.0;
  if (!boiler_loaded || std::fabs(rf1 - rf2) < 0.05 || rf1 < 5) return false;
  // A NaN radius passes both radius tests above, because comparisons with NaN are false; this line
  // keeps it out of the table.
  if (!std::isfinite(rf1) || !std::isfinite(rf2)) return false;

  constexpr int kSteps = 1024;
  const double dt = 2.0 * std::numbers::pi / kSteps;
  auto angle = [dt](int j) { return std::numbers::pi + j * dt; };
  auto chord = [&](int j) {  // from step j - 1 to step j
    const double t0 = angle(j - 1), t1 = angle(j);
    const double ex = rf2 * (std::cos(t1) - std::cos(t0)), ey = rf1 * (std::sin(t1) - std::sin(t0));
    return std::sqrt(ex * ex + ey * ey);
  };
  double perimeter = 0.0;
  for (int j = 1; j <= kSteps; ++j) perimeter += chord(j);

  double run = 0.0;
  int done = 0;
  for (int j = 1; j <= kSteps && done < 16; ++j) {
    const double before = run;
    const double len = chord(j);
    run += len;
    // Targets are the middles of sixteen equal arcs: a perimeter of 160 gives 5, 15, 25 and so on.
    // One target per step is enough, since a chord of 1/1024 turn is far shorter than a sixteenth
    // of the perimeter.
    const double target = (done + 0.5) * perimeter / 16.0;
    if (run >= target) {
      const double f = len > 0.0 ? (target - before) / len : 1.0;
      th[static_cast<std::size_t>(done + 1)][col] = angle(j - 1) + f * dt;
      ++done;
    }
  }
  th[17][col] = th[1][col];
  th[18][col] = th[2][col];
  return true;
}

// With n = 9, ii = 1 tries positions 2 to 5 and ii = 2 tries 5 to 8. A corner at 4 returns 3, and
// for ii = 2 a corner at 7 returns 2. With no corner found, best stays 0 and the result is -1, or
// n for ii = 2.
int define_kk12(Session& s, int ii, int j) {
  const OutlineList& ol = s.elem.outline_list;
  int n = 0;
  if (j >= 1 && j <= OutlineList::kLists) {
    const auto& rows = ol.rows[static_cast<std::size_t>(j)];
    n = std::clamp(ol.count[static_cast<std::size_t>(j)], 0, std::max(0, static_cast<int>(rows.size()) - 1));
  }
  int from = 2, to = n - 1;
  if (ii == 1) to = (n + 1) / 2;
  if (ii == 2) from = (n + 1) / 2;
  from = std::max(from, 2);  // position 1 has no neighbour before it

  model::ModelStore& m = s.model;
  auto radius = [&](int pos, double& r) {
    const int row = ol.rows[static_cast<std::size_t>(j)][static_cast<std::size_t>(pos)];
    if (row <= 0 || row >= static_cast<int>(m.node_xyz.size())) return false;
    const double* p = &m.node_xyz[static_cast<std::size_t>(row)][1];
    model::Define_r_the(m, p[0], p[1], p[2]);
    r = m.xyz_work[1];
    return true;
  };
  double best_h = s.sel.sel_tol;
  int best = 0;
  for (int c = from; c <= to; ++c) {
    double rp, rc, rn;
    if (!radius(c - 1, rp) || !radius(c, rc) || !radius(c + 1, rn)) continue;
    const double h = rc - std::max(rp, rn);
    if (h > best_h) {
      best_h = h;
      best = c;
    }
  }
  return ii == 2 ? n - best : best - 1;
}

}  // namespace kv::commands
