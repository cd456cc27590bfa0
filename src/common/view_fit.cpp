#include "common/view_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "common/window_asks.h"
#include "model/coords.h"
#include "model/index.h"
#include "model/view_transform.h"
#include "platform/parallel.h"
#include "script/solver_pick.h"
#include "session/session.h"

namespace kv::app {

using namespace model;

namespace {

using VR = ViewRecord;


double& field(Session& s, int k) { return s.view_panel.geo.rec.view_set[z(k)]; }

// Extremes of x and y over the nodes taken, seeded with the first of them, so
// that models far from the origin are measured as they are.
struct Extent {
  double lo_x = 0, hi_x = 0, lo_y = 0, hi_y = 0;
  bool any = false;
  void take(double x, double y) {
    if (!any) {
      lo_x = hi_x = x, lo_y = hi_y = y, any = true;
      return;
    }
    lo_x = std::min(lo_x, x), hi_x = std::max(hi_x, x);
    lo_y = std::min(lo_y, y), hi_y = std::max(hi_y, y);
  }
};

// The extent of point(i) over the rows 1..n that take(i) accepts. The first
// such row seeds every piece and the pieces fold in row order: the same
// extent (ties, signed zeros and NaN included) as one walk.
template <class Take, class Point>
Extent extent_of_rows(int n, const Take& take, const Point& point) {
  int first = 1;
  while (first <= n && !take(first)) ++first;
  Extent seed;
  if (first > n) return seed;
  const auto [x0, y0] = point(first);
  seed.take(x0, y0);
  const auto piece = platform::walk_pieces(platform::parts_for_rows(n - first), n - first, seed, [&](Extent& x, long long b, long long e) {
    for (long long i = first + 1 + b; i <= first + e; ++i) {
      if (!take(static_cast<int>(i))) continue;
      const auto [px, py] = point(static_cast<int>(i));
      x.take(px, py);
    }
  });
  for (const Extent& x : piece) {
    seed.lo_x = std::min(seed.lo_x, x.lo_x), seed.hi_x = std::max(seed.hi_x, x.hi_x);
    seed.lo_y = std::min(seed.lo_y, x.lo_y), seed.hi_y = std::max(seed.hi_y, x.hi_y);
  }
  return seed;
}

enum class Nodes { Chosen, Shown, All };

bool taken(const ModelStore& m, Nodes which, int i) {
  switch (which) {
    case Nodes::Chosen: return m.node_flag[z(i)][1];
    case Nodes::Shown: return m.shown_flag[z(i)][1];
    case Nodes::All: return true;
  }
  return false;
}

// Focus and the mode-1 fit stand still while a series of solver runs is open,
// unless the sibling suite's solver is chosen.
bool run_guard(const Session& s) { return !s.solver_pick.qlarin_chosen && s.solver_pick.run_open; }

void full_transform(Session& s) {
  const ViewRecord& r = s.view_panel.geo.rec;
  Kaiten(s, r.angle(1), r.angle(2), r.angle(3));
}

void snap_small_centre(Session& s) {
  const double tol = s.sel.sel_tol;
  for (int k : {VR::kCentreX, VR::kCentreY})
    if (std::fabs(field(s, k)) < tol) field(s, k) = 0;
}

// Model x, y of the nodes taken (the deformed shape while the deformed view
// is on and displacements are to be taken into account).
Extent model_extent_of(Session& s, Nodes which) {
  const ModelStore& m = s.model;
  const auto& ofs = s.view_panel.geo.rec.view_ofs;
  const bool deformed = m.post_panel_shown && !s.view_panel.marks.displacement_of;
  const int n = node_rows_in_use(m);
  const int vec_rows = static_cast<int>(m.node_vec.size()) - 1;
  return extent_of_rows(
      n, [&](int i) { return taken(m, which, i); },
      [&](int i) {
        const TNodeRow& q = m.node_xyz[z(i)];
        double x = q[1], y = q[2];
        if (deformed && i <= vec_rows) {
          x += m.node_vec[z(i)][1] * ofs[1];
          y += m.node_vec[z(i)][2] * ofs[2];
        }
        return std::pair{x, y};
      });
}

void focus(Session& s, Nodes which) {
  if (s.model.node_count == 0 || run_guard(s)) return;
  const Extent e = model_extent_of(s, which);
  if (!e.any && which == Nodes::Chosen) {
    focus(s, Nodes::Shown);
    return;
  }
  field(s, VR::kCentreX) = e.any ? (e.lo_x + e.hi_x) / 2 : 0.0;
  field(s, VR::kCentreY) = e.any ? (e.lo_y + e.hi_y) / 2 : 0.0;
  snap_small_centre(s);
}

// The scale at which the rotated extent of the nodes taken (all nodes when
// none is) fills three quarters of the window; a flat extent keeps it.
void fit_scale(Session& s, Nodes which) {
  ModelStore& m = s.model;
  const ViewRecord& r = s.view_panel.geo.rec;
  Kaiten_2(s, r.angle(1), r.angle(2), r.angle(3));
  const int n = node_rows_in_use(m);
  auto turned = [&](int i) { return std::pair{m.node_xyz[z(i)][4], m.node_xyz[z(i)][5]}; };
  Extent e = extent_of_rows(n, [&](int i) { return taken(m, which, i); }, turned);
  if (!e.any) e = extent_of_rows(n, [](int) { return true; }, turned);
  if (!e.any || e.hi_x == e.lo_x || e.hi_y == e.lo_y) return;
  // The part of the view a user sees: the right-hand column's panels lie on the rest.
  const int open = ask_main_window(s, &WindowAsks::view_width);
  const double w = open > 0 ? open : ask_main_window(s, &WindowAsks::window_width);
  const double h = ask_main_window(s, &WindowAsks::window_height);
  field(s, VR::kScale) =
      0.75 * std::min((w - 25) / std::max(e.hi_x - e.lo_x, 1e-10), (h - 45) / std::max(e.hi_y - e.lo_y, 1e-10));
}

void turned_mark(Session& s) { s.view_panel.geo.rec.view_rot[1][3] = -10000000.0; }

// The main window's design height: a shorter one keeps the model clear of
// the panels over its view.
constexpr int kDesignHeight = 700;

// The screen box of the nodes taken (all nodes when none is), as the last
// full transform left them: one pass over the projected rows.
Extent screen_extent_of(Session& s, Nodes which) {
  const ModelStore& m = s.model;
  const int n = node_rows_in_use(m);
  auto at = [&](int i) { return std::pair{m.node_xyz[z(i)][4], m.node_xyz[z(i)][5]}; };
  Extent e = extent_of_rows(n, [&](int i) { return taken(m, which, i); }, at);
  if (!e.any) e = extent_of_rows(n, [](int) { return true; }, at);
  return e;
}

// A window shorter than its design height (700 px) leaves the panels above
// and below the view (the colour and output rows, the start-up buttons, the
// solver choice, the volume panel and a shown run slot panel) lying over
// the part the fit fills: a model that reaches under them is moved into the
// band they leave open over its columns, and made smaller only as far as it
// must be. Where the panels below leave more room towards the view's left
// edge (the volume panel stands right of the start-up buttons), the model
// moves left, no further than it must, rather than shrinking more. A model
// clear of them stays as it is, and so does every model in a taller window.
// Its cost: one pass over the drawn nodes' screen places and, when it moves
// the model, one full transform; the band is asked of the panels' places.
// True when it moved.
bool keep_clear_of_panels(Session& s, Nodes which) {
  constexpr double kMargin = 6;  // node marks reach past the nodes
  if (s.model.node_count == 0 || ask_main_window(s, &WindowAsks::window_height) >= kDesignHeight) return false;
  Extent e = screen_extent_of(s, which);
  if (!e.any) return false;
  const auto band = [&](double left, double right) {
    return ask_main_window(s, &WindowAsks::view_band, static_cast<int>(std::floor(left)), static_cast<int>(std::ceil(right)) + 1);
  };
  const auto [top0, foot0] = band(e.lo_x, e.hi_x);
  if (foot0 - top0 <= 4 * kMargin) return false;
  if (e.lo_y - kMargin >= top0 && e.hi_y + kMargin <= foot0) return false;
  const double wide = e.hi_x - e.lo_x, tall = e.hi_y - e.lo_y, mid = (e.lo_x + e.hi_x) / 2;
  // The largest share (at most 1) of its size at which the model fits the
  // band over the columns it then takes, standing about its middle or at the
  // view's left edge. A larger share takes more columns and so no more room:
  // the shares that fit run from 0 up to the one sought, found by halving.
  const auto share_at = [&](bool at_left) {
    const auto fits = [&](double f) {
      const double l = at_left ? kMargin : mid - f * wide / 2, r = at_left ? kMargin + f * wide : mid + f * wide / 2;
      const auto [top, foot] = band(l, r);
      const double room = foot - top - 2 * kMargin;
      return room > 0 && f * tall <= room;
    };
    if (fits(1)) return 1.0;
    double lo = 0, hi = 1;
    for (int step = 0; step < 20; ++step) (fits((lo + hi) / 2) ? lo : hi) = (lo + hi) / 2;
    return lo;
  };
  const double in_place = share_at(false);
  const double at_left = e.lo_x > kMargin ? share_at(true) : 0;
  const bool to_left = at_left > in_place;
  const double f = std::max(in_place, at_left);
  // Moved left, it goes no further than it must: its left edge as far right
  // (towards where it stood) as still fits at that size, found by halving.
  double left_edge = kMargin;
  if (to_left) {
    const auto fits_from = [&](double l) {
      const auto [top, foot] = band(l, l + f * wide);
      return f * tall <= foot - top - 2 * kMargin;
    };
    double hi = mid - f * wide / 2;
    for (int step = 0; step < 20 && hi - left_edge > 0.5; ++step) {
      const double at = (left_edge + hi) / 2;
      (fits_from(at) ? left_edge : hi) = at;
    }
  }
  if (f <= 0 || field(s, VR::kScale) <= 0) return false;
  // A scale f times the last draws every point f times as far from the
  // view's origin (the turn is about the middle of the drawn nodes, which
  // moves with them), and a centre moved by d / scale moves the picture by
  // d: the box the model takes is known without drawing it in between.
  if (f < 1) {
    const auto& o = s.view_panel.geo.rec.view_ofs;
    field(s, VR::kScale) *= f;
    e.lo_x = o[4] + f * (e.lo_x - o[4]), e.hi_x = o[4] + f * (e.hi_x - o[4]);
    e.lo_y = o[5] + f * (e.lo_y - o[5]), e.hi_y = o[5] + f * (e.hi_y - o[5]);
  }
  // The picture moves right as the centre's x grows, and down as its y does.
  const double right = to_left ? left_edge - e.lo_x : mid - (e.lo_x + e.hi_x) / 2;
  const auto [top, foot] = band(e.lo_x + right, e.hi_x + right);
  double down = 0;
  if (e.lo_y - kMargin < top) down = top - (e.lo_y - kMargin);
  else if (e.hi_y + kMargin > foot) down = foot - (e.hi_y + kMargin);
  field(s, VR::kCentreX) += right / field(s, VR::kScale);
  field(s, VR::kCentreY) += down / field(s, VR::kScale);
  full_transform(s);
  return true;
}

Nodes fitted_nodes(int m) { return m == 1 ? Nodes::Chosen : Nodes::Shown; }

std::array<double, 6> placed_view(Session& s) {
  const ViewRecord& r = s.view_panel.geo.rec;
  return {field(s, VR::kScale), field(s, VR::kCentreX), field(s, VR::kCentreY), r.angle(1), r.angle(2), r.angle(3)};
}

// The view buttons do nothing while a job is busy or solver runs are shown
// running, unless the sibling suite's solver is chosen.
bool buttons_idle(const Session& s) {
  return s.script.busy || (s.status.solver_banner_shown && !s.solver_pick.qlarin_chosen);
}

void step_transform(Session& s) {
  full_transform(s);
  s.model.resort_faces = s.view_panel.marks.info_display;
}

void zoom(Session& s, bool in) {
  if (buttons_idle(s)) return;
  const double f = field(s, 5);
  field(s, VR::kScale) = in ? field(s, VR::kScale) * f : field(s, VR::kScale) / f;
  kakudai_Idou(s);
}

void move(Session& s, int k, double sign) {
  if (buttons_idle(s)) return;
  turned_mark(s);
  field(s, k) += sign * field(s, 3);
  kakudai_Idou(s);
}

}  // namespace

void Auto_Focus_s(Session& s) { focus(s, Nodes::Chosen); }
void Auto_Focus_a(Session& s) { focus(s, Nodes::Shown); }

void Auto_Size_s(Session& s) {
  const bool mesh_edition = s.app.edition == Edition::QLarinMesh;
  if (s.model.node_count > 0 && (mesh_edition || !s.solver_pick.run_open)) fit_scale(s, Nodes::Chosen);
  field(s, VR::kScale) = std::min(field(s, VR::kScale), 100000.0);
}

void Auto_Size_a(Session& s) {
  if (s.model.node_count == 0) return;
  fit_scale(s, Nodes::Shown);
}

void Auto_Focus_m(Session& s, int m) {
  turned_mark(s);
  if (m == 1) Auto_Focus_s(s);
  if (m == 2) Auto_Focus_a(s);
  full_transform(s);
}

void Auto_Size_m(Session& s, int m) {
  turned_mark(s);
  if (m == 1) Auto_Size_s(s);
  if (m == 2) Auto_Size_a(s);
  full_transform(s);
  // Where the fit stood still (no nodes, or a series of solver runs open), so does this.
  const bool fitted = m == 2 || s.app.edition == Edition::QLarinMesh || !s.solver_pick.run_open;
  if ((m == 1 || m == 2) && fitted) {
    const auto fit = placed_view(s);
    keep_clear_of_panels(s, fitted_nodes(m));
    const bool short_window = ask_main_window(s, &WindowAsks::window_height) < kDesignHeight;
    s.view_panel.fit_unchecked = short_window;
    s.view_panel.fitted_view.reset();
    if (short_window) s.view_panel.fitted_view = {fit, placed_view(s)};
  }
}

bool keep_model_clear(Session& s) {
  if (buttons_idle(s)) return false;
  s.view_panel.fit_unchecked = false;
  // A model the user has zoomed, moved or turned since the fit stays where he put it.
  auto& fitted = s.view_panel.fitted_view;
  const auto now = placed_view(s);
  if (!fitted || fitted->placed != now) {
    fitted.reset();
    return false;
  }
  // Kept clear from where the fit put it, so that where it ends depends only
  // on the panels that now stand, not on those it passed on the way.
  if (now != fitted->fit) {
    field(s, VR::kScale) = fitted->fit[0];
    field(s, VR::kCentreX) = fitted->fit[1];
    field(s, VR::kCentreY) = fitted->fit[2];
    full_transform(s);
  }
  keep_clear_of_panels(s, fitted_nodes(std::abs(s.view_panel.draw_mode) % 10));
  fitted->placed = placed_view(s);
  if (fitted->placed == now) return false;
  s.model.resort_faces = s.view_panel.marks.info_display;
  if (s.view_panel.hooks.byouga_x) s.view_panel.hooks.byouga_x();
  return true;
}

void Auto_Focus(Session& s) { Auto_Focus_m(s, std::abs(s.view_panel.draw_mode) % 5); }
void Auto_Size(Session& s) { Auto_Size_m(s, std::abs(s.view_panel.draw_mode) % 10); }

void Auto_Focus_size_traceend(Session& s) {
  if (s.model.node_count == 0) {
    field(s, VR::kCentreX) = 0;
    field(s, VR::kCentreY) = 0;
    field(s, VR::kScale) = 10;
    return;
  }
  if (run_guard(s)) return;
  snap_small_centre(s);
  fit_scale(s, Nodes::All);
}

void run_preview(Session& s) {
  s.view_panel.draw_mode = 1;
  Auto_Focus_size_traceend(s);
  full_transform(s);
  if (s.view_panel.hooks.byouga_nmaru) s.view_panel.hooks.byouga_nmaru();
}

void kakudai_Idou(Session& s) {
  if (s.model.node_count == 0) return;
  step_transform(s);
  if (s.view_panel.hooks.byouga_x) s.view_panel.hooks.byouga_x();
}

void kakudai_Idou_e(Session& s) {
  step_transform(s);
  if (s.view_panel.hooks.byouga_e) s.view_panel.hooks.byouga_e(1);
}

void BitBtn1Click(Session& s) { zoom(s, false); }
void BitBtn2Click(Session& s) { zoom(s, true); }
void BitBtn_hidaClick(Session& s) { move(s, VR::kCentreX, -1); }
void BitBtn_migiClick(Session& s) { move(s, VR::kCentreX, +1); }
void BitBtn_ueueClick(Session& s) { move(s, VR::kCentreY, -1); }
void BitBtn_sitaClick(Session& s) { move(s, VR::kCentreY, +1); }

void BitBtn_chuoClick(Session& s) {
  if (buttons_idle(s) || s.model.node_count == 0) return;
  Auto_Focus(s);
  Auto_Size(s);
  s.model.resort_faces = false;
  if (s.view_panel.hooks.byouga_x) s.view_panel.hooks.byouga_x();
}

}  // namespace kv::app
