/*
 * Turns model coordinates into view coordinates. Node rows keep the model position in columns 1 to
 * 3 and receive view x, y and depth in columns 4, 5 and the depth column. The full transform
 * projects first, stores the middle of the projected nodes as rotation centre in view_ofs[7..9],
 * then turns everything about it in a second pass. The no-scale variants reuse the stored centre
 * and do both steps at once, so they need a centre from an earlier call. Frame ends and axis
 * points take the same route, and the panel's text boxes are refilled on the way.
 */
#include "common/view_rotation.h"

#include <algorithm>
#include <array>
#include <functional>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/view_fit.h"
#include "common/view_panel_state.h"
#include "model/coords.h"
#include "model/numbers.h"
#include "model/view_transform.h"
#include "platform/parallel.h"
#include "session/session.h"

namespace kv::app {
namespace {

using namespace model;

// A setting outside 4 to 6 falls back to 6, so the depth cannot overwrite the model coordinates in
// columns 1 to 3.
std::size_t depth_col(const ModelStore& m) {
  const int c = m.caps.depth_col;
  return static_cast<std::size_t>(c >= 4 && c <= 6 ? c : 6);
}

// Node rows the transform walks.
int node_rows(const ModelStore& m) { return node_rows_in_use(m); }

// Rows 1..n in pieces [from, to] over the cores for a long list; the
// pieces' results are merged in row order by the callers.
int row_pieces(int n) { return platform::parts_for_rows(n); }
// The parts arrive zero-based and half-open while rows count from 1: a part 0, 10 becomes rows 1
// to 10 inclusive. Empty parts are dropped.
void on_row_pieces(int n, const std::function<void(int piece, int from, int to)>& f) {
  if (n <= 0) return;
  platform::run_parts(row_pieces(n), n, [&](int part, long long b, long long e) {
    if (e > b) f(part, static_cast<int>(b) + 1, static_cast<int>(e));
  });
}

// Has to run before a ViewProjection is built from the record, because the magnifications are
// stored there. With the deformed view off they become zero.
void set_deformation(Session& s) {
  ViewPanelState& v = s.view_panel;
  const bool on = deformed_view_on(s);
  for (std::size_t a = 1; a <= 3; ++a) v.geo.rec.view_ofs[a] = on ? v.deform_mag[a] : 0.0;
}

// Boxes 4 to 6 take the first five characters, which cuts rather than rounds: a text 123.456 shows
// as 123.4.
void centre_boxes(Session& s) {
  ViewPanelState& v = s.view_panel;
  const auto& vs = v.geo.rec.view_set;
  const double vals[3] = {vs[ViewRecord::kCentreX], vs[ViewRecord::kCentreY], vs[ViewRecord::kScale]};
  for (int k = 0; k < 3; ++k) v.view_box[static_cast<std::size_t>(4 + k)] = number_text(vals[k]).substr(0, 5);
}

void angle_boxes(Session& s, double xj, double yj, double zj) {
  ViewPanelState& v = s.view_panel;
  v.view_box[1] = number_text(xj);
  v.view_box[2] = number_text(yj);
  v.view_box[3] = number_text(zj);
}

// The view panel's chosen view is cleared once the angles really moved.
void check_panel(Session& s) {
  // Compares the current angles (index 1) with those of the last pass (index 3), so it must come
  // before remember_angles makes them equal. The three changes are summed: 0.04 on each axis gives
  // 0.12 and clears the choice, 0.03 on each gives 0.09 and keeps it.
  ViewPanelState& v = s.view_panel;
  const auto& r = v.geo.rec.view_rot;
  double moved = 0;
  for (std::size_t a = 1; a <= 3; ++a) moved += std::fabs(r[a][3] - r[a][1]);
  if (moved > 0.1) {
    v.chosen_view = 0;
    if (v.hooks.panel_reset) v.hooks.panel_reset();
  }
}

void remember_angles(Session& s) {
  auto& r = s.view_panel.geo.rec.view_rot;
  for (std::size_t a = 1; a <= 3; ++a) r[a][3] = r[a][1];
}

// Projects and turns the frame end points (turn unset: projection only).
void frames(ViewGeometry& g, const ViewProjection& p, const CentreTurn* turn) {
  // The line count may be negative, so its magnitude is used, capped at the last table row; row 0
  // is not used.
  const int n = std::min(std::abs(g.frame_lines), static_cast<int>(g.frame_tab.size()) - 1);
  for (int l = 1; l <= n; ++l) {
    for (TFrameEnd& e : g.frame_tab[static_cast<std::size_t>(l)]) {
      double X, Y, D;
      p.point(e[0], e[1], e[2], X, Y, D);
      // Inputs and outputs are the same variables here and in the other turns, so apply must have
      // read its inputs before it writes.
      if (turn) turn->apply(X, Y, D, X, Y, D);
      e[3] = X, e[4] = Y, e[5] = D;
    }
  }
}

void axis_points(AxisTables& a, const ViewProjection& p, const CentreTurn* turn) {
  // Seven rows beyond the segment count are processed too: 3 segments mean rows 1 to 10, limited
  // by the table size.
  const int rows = std::clamp(a.axis_seg_count + 7, 0, kAxisRows);
  if (a.axis_seg_count <= 0) return;
  for (int r = 1; r <= rows; ++r) {
    TAxisRow& g = a.axis_geom[static_cast<std::size_t>(r)];
    for (std::size_t j = 1; j <= 3; ++j) {
      double X, Y, D;
      // A row holds three points, stored by coordinate: point 2 is read from columns 2, 5 and 8
      // and its view position goes to 11, 14 and 17.
      p.point(g[j], g[3 + j], g[6 + j], X, Y, D);
      if (turn) turn->apply(X, Y, D, X, Y, D);
      g[9 + j] = X, g[12 + j] = Y, g[15 + j] = D;
    }
  }
}

// Second half of the full transform for the axes: turns the view columns 10 to 18 in place, so
// axis_points must have filled them with an unturned projection.
void turn_axis_points(AxisTables& a, const CentreTurn& turn) {
  if (a.axis_seg_count <= 0) return;
  const int rows = std::clamp(a.axis_seg_count + 7, 0, kAxisRows);
  for (int r = 1; r <= rows; ++r) {
    TAxisRow& g = a.axis_geom[static_cast<std::size_t>(r)];
    for (std::size_t j = 1; j <= 3; ++j) turn.apply(g[9 + j], g[12 + j], g[15 + j], g[9 + j], g[12 + j], g[15 + j]);
  }
}

// Node rows projected (and turned) in one pass, with deformation.
template <bool kTurn>
void node_pass(ModelStore& m, const ViewProjection& p, const CentreTurn* turn) {
  // With kTurn set, turn must not be null, as it is used without a check.
  const int n = node_rows(m);
  const std::size_t dc = depth_col(m);
  const bool deform = p.m1 != 0 || p.m2 != 0 || p.m3 != 0;
  // The displacement table can be shorter than the node list; nodes past its end are projected
  // undeformed.
  const int vec_rows = static_cast<int>(m.node_vec.size()) - 1;
  if (n <= 0) return;
  // The pointer skips row 0, so rows[i] is node i + 1, which is why the displacement is looked up
  // at i + 1.
  TNodeRow* rows = m.node_xyz.data() + 1;
  auto pass = [&](int, long long from, long long to) {
    for (auto i = static_cast<int>(from); i < to; ++i) {
      TNodeRow& q = rows[i];
      double X, Y, D;
      if (deform && i + 1 <= vec_rows)
        p.deformed(q[1], q[2], q[3], m.node_vec[static_cast<std::size_t>(i + 1)], X, Y, D);
      else
        p.point(q[1], q[2], q[3], X, Y, D);
      if constexpr (kTurn) turn->apply(X, Y, D, X, Y, D);
      q[4] = X, q[5] = Y, q[dc] = D;
    }
  };
  // Every row on its own: a million rows go over the cores.
  platform::run_parts(platform::parts_for_rows(n), n, pass);
}

// The rotation centre: middle of the box of the projected nodes that the
// draw mode marks, or of all nodes when it marks none.
void find_centre(Session& s) {
  // Reads the view columns, so the nodes must be projected but not yet turned when this runs.
  ModelStore& m = s.model;
  auto& ofs = s.view_panel.geo.rec.view_ofs;
  const int n = node_rows(m);
  const std::size_t dc = depth_col(m);
  // Draw modes 1 and 11 both give 1 and test node_flag; 2 and 12 give 2 and test shown_flag. Other
  // remainders go straight to all nodes.
  const int mode = std::abs(s.view_panel.draw_mode) % 5;
  // Each piece folds from the same start, and the pieces fold in row order:
  // the same box (ties, signed zeros and NaN included) as one walk.
  struct Box {
    double lo[3] = {1e10, 1e10, 1e10}, hi[3] = {-1e10, -1e10, -1e10};
    void take(const double v[3]) {
      // The stored bound is the first argument of min and max, so a NaN coordinate compares false
      // and leaves the box as it was.
      for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
    }
  };
  Box box;
  auto walk = [&](bool marked) {
    const auto piece = platform::walk_pieces(row_pieces(n), n, box, [&](Box& b, long long from, long long to) {
      for (auto i = static_cast<int>(from) + 1; i <= to; ++i) {
        const auto r = static_cast<std::size_t>(i);
        if (marked && !(mode == 1 ? m.node_flag[r][1] : m.shown_flag[r][1])) continue;
        const TNodeRow& q = m.node_xyz[r];
        const double v[3] = {q[4], q[5], q[dc]};
        b.take(v);
      }
    });
    for (const Box& b : piece)
      for (int k = 0; k < 3; ++k) box.lo[k] = std::min(box.lo[k], b.lo[k]), box.hi[k] = std::max(box.hi[k], b.hi[k]);
  };
  if (mode == 1 || mode == 2) walk(true);
  double* lo = box.lo;
  double* hi = box.hi;
  // The lower corner still at its start value means no node was taken, so the walk is repeated
  // without the mark test. The box is still at its start then and can seed the second walk.
  if (std::fabs(lo[0] - 1e10) + std::fabs(lo[1] - 1e10) + std::fabs(lo[2] - 1e10) <= 1.0) walk(false);
  // Without nodes the box is still inverted, so the centre is set to the origin instead.
  if (n <= 0) {
    ofs[7] = ofs[8] = ofs[9] = 0;
    return;
  }
  ofs[7] = (hi[0] + lo[0]) / 2;
  ofs[8] = (hi[1] + lo[1]) / 2;
  ofs[9] = (hi[2] + lo[2]) / 2;
}

// The no-scale family: one pass per item with the stored centre.
void no_scale(Session& s, double xj, double yj, double zj, bool with_nodes) {
  ViewPanelState& v = s.view_panel;
  ViewGeometry& g = v.geo;
  // The centre is read from the record as an earlier call left it; find_centre is not called here,
  // so the view does not shift when the marked nodes change.
  const CentreTurn turn(xj, yj, zj, g.rec);
  centre_boxes(s);
  set_deformation(s);
  check_panel(s);
  // Built after set_deformation so that it carries the current magnifications.
  const ViewProjection p(g.rec);
  frames(g, p, &turn);
  if (with_nodes) node_pass<true>(s.model, p, &turn);
  axis_points(g.axes, p, &turn);
  angle_boxes(s, xj, yj, zj);
  remember_angles(s);
}

}  // namespace

// A toggle left pressed has no effect while either panel is hidden, since all three conditions
// must hold.
bool deformed_view_on(const Session& s) {
  const ViewPanelState& v = s.view_panel;
  return s.model.post_panel_shown && v.deform_pressed && v.deform_panel_shown;
}

void Kaiten(Session& s, double xj, double yj, double zj) {
  ViewPanelState& v = s.view_panel;
  ViewGeometry& g = v.geo;
  ModelStore& m = s.model;
  // 1, 2.
  centre_boxes(s);
  set_deformation(s);
  // 3 to 5.
  const ViewProjection p(g.rec);
  frames(g, p, nullptr);
  node_pass<false>(m, p, nullptr);
  axis_points(g.axes, p, nullptr);
  // 6, 7.
  check_panel(s);
  // The centre depends on every projected node, which is why projecting and turning cannot share
  // one pass here. The turn below is built afterwards because it takes the centre from the record.
  find_centre(s);
  // 8.
  const CentreTurn turn(xj, yj, zj, g.rec);
  const int n = node_rows(m);
  const std::size_t dc = depth_col(m);
  on_row_pieces(n, [&](int, int from, int to) {
    for (int i = from; i <= to; ++i) {
      TNodeRow& q = m.node_xyz[static_cast<std::size_t>(i)];
      turn.apply(q[4], q[5], q[dc], q[4], q[5], q[dc]);
    }
  });
  turn_axis_points(g.axes, turn);
  const int fl = std::min(std::abs(g.frame_lines), static_cast<int>(g.frame_tab.size()) - 1);
  for (int l = 1; l <= fl; ++l)
    for (TFrameEnd& e : g.frame_tab[static_cast<std::size_t>(l)]) turn.apply(e[3], e[4], e[5], e[3], e[4], e[5]);
  // 9, 10.
  angle_boxes(s, xj, yj, zj);
  remember_angles(s);
}

void Kaiten_no_Scale(Session& s, double xj, double yj, double zj) { no_scale(s, xj, yj, zj, true); }

void Kaiten_no_Scale_Fr(Session& s, double xj, double yj, double zj) { no_scale(s, xj, yj, zj, false); }

// Works from the raw model coordinates without scale or deformation, and moves the result to the
// middle of the model's box. Frames, axes, the chosen view and the remembered angles stay
// untouched.
void Kaiten_2(Session& s, double xj, double yj, double zj) {
  ModelStore& m = s.model;
  ViewGeometry& g = s.view_panel.geo;
  define_max_min_xyz(s);
  const auto& ex = g.model_extent;
  const double mx = (ex[1] + ex[4]) / 2, my = (ex[2] + ex[5]) / 2, mz = (ex[3] + ex[6]) / 2;
  const ViewTurn t(xj, yj, zj);
  const auto& ofs = g.rec.view_ofs;
  const int n = node_rows(m);
  const std::size_t dc = depth_col(m);
  on_row_pieces(n, [&](int, int from, int to) {
    for (int i = from; i <= to; ++i) {
      TNodeRow& q = m.node_xyz[static_cast<std::size_t>(i)];
      const double x0 = q[1] - ofs[7], y0 = q[2] - ofs[8], d0 = q[3] - ofs[9];
      // Turns about x, then y, then z. With ca 0 and sa 1, a point at y0 = 1, d0 = 0 gets y1 = 0
      // and d1 = -1.
      const double y1 = y0 * t.ca + d0 * t.sa;
      const double d1 = -y0 * t.sa + d0 * t.ca;
      const double x1 = x0 * t.cb - d1 * t.sb;
      q[4] = x1 * t.cc - y1 * t.sc + mx;
      q[5] = x1 * t.sc + y1 * t.cc + my;
      q[dc] = x0 * t.sb + d1 * t.cb + mz;
    }
  });
  angle_boxes(s, xj, yj, zj);
}

void Kaiten_xyz(Session& s, double x, double y, double z) {
  view_point(s.view_panel.geo.rec, x, y, z, s.model.xyz_work[4], s.model.xyz_work[5]);
}

// Refreshes the depth alone, using the centre and magnifications already in the record. The z
// angle is ignored because a turn about the viewing axis leaves depth unchanged. The result is
// measured from the centre, whose own depth is not added back.
void Kaiten_zahyou_6(Session& s, double xj, double yj, double /*zj*/) {
  ModelStore& m = s.model;
  const ViewRecord& r = s.view_panel.geo.rec;
  const ViewProjection p(r);
  const ViewTurn t(xj, yj, 0.0);
  const double c7 = r.view_ofs[7], c8 = r.view_ofs[8], c9 = r.view_ofs[9];
  const bool deform = p.m1 != 0 || p.m2 != 0 || p.m3 != 0;
  const int vec_rows = static_cast<int>(m.node_vec.size()) - 1;
  const int n = node_rows(m);
  const std::size_t dc = depth_col(m);
  for (int i = 1; i <= n; ++i) {
    TNodeRow& q = m.node_xyz[static_cast<std::size_t>(i)];
    double X, Y, D;
    if (deform && i <= vec_rows)
      p.deformed(q[1], q[2], q[3], m.node_vec[static_cast<std::size_t>(i)], X, Y, D);
    else
      p.point(q[1], q[2], q[3], X, Y, D);
    const double x0 = X - c7, y0 = Y - c8, d0 = D - c9;
    q[dc] = x0 * t.sb + (-y0 * t.sa + d0 * t.ca) * t.cb;
  }
}

// Fills model_extent with the minima in 1 to 3, the maxima in 4 to 6 and the longest edge in 7,
// from undeformed model coordinates.
void define_max_min_xyz(Session& s) {
  const ModelStore& m = s.model;
  auto& ex = s.view_panel.geo.model_extent;
  const int n = node_rows(m);
  for (std::size_t k = 1; k <= 3; ++k) {
    // An empty model gets inverted bounds, so its longest edge comes out as -2000000; a caller can
    // tell it by the negative size.
    ex[k] = n >= 1 ? m.node_xyz[1][k] : 1000000.0;
    ex[k + 3] = n >= 1 ? m.node_xyz[1][k] : -1000000.0;
  }
  // Every piece folds from the first node, and the pieces fold in row order:
  // the same extent (ties, signed zeros and NaN included) as one walk.
  auto fold = [](auto& e, const auto& q) {
    for (std::size_t k = 1; k <= 3; ++k) {
      if (e[k] > q[k]) e[k] = q[k];
      if (q[k] > e[k + 3]) e[k + 3] = q[k];
    }
  };
  std::array<double, 7> seed;
  std::copy(ex.begin(), ex.begin() + 7, seed.begin());
  const auto piece = platform::walk_pieces(row_pieces(n), n, seed, [&](std::array<double, 7>& e, long long from, long long to) {
    // Starts at row 2 at the earliest because row 1 is already the seed.
    for (auto i = std::max(static_cast<int>(from) + 1, 2); i <= to; ++i) fold(e, m.node_xyz[static_cast<std::size_t>(i)]);
  });
  for (const auto& e : piece)
    for (std::size_t k = 1; k <= 3; ++k) {
      if (ex[k] > e[k]) ex[k] = e[k];
      if (e[k + 3] > ex[k + 3]) ex[k + 3] = e[k + 3];
    }
  // A box of 4 by 10 by 2 gives 10.
  ex[7] = -1e10;
  for (std::size_t k = 1; k <= 3; ++k) ex[7] = std::max(ex[7], ex[k + 3] - ex[k]);
}

}  // namespace kv::app
