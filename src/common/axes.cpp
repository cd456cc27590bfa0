/*
 * Computes the coordinate axes, from their length down to the rows that are depth sorted with the
 * model's faces. Jiku_shokika_0 and Jiku_shokika fill triad_tab and finish in jiku_make, which
 * places those points and builds the rotation band. men_make_jiku depends on the segment count and
 * rows left by Jiku_shokika_0. It also reads depths from entries 16..18 of each axis_geom row,
 * which set_axis_point does not write, so they must be filled before it runs.
 */
#include "common/axes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/view_panel_state.h"
#include "common/window_asks.h"
#include "model/coords.h"
#include "model/index.h"
#include "model/numbers.h"
#include "platform/parallel.h"
#include "session/session.h"

namespace kv::app {

using namespace model;

namespace {

// Triad points 1..22 for axis length f, letter and head size m, head half
// width d; with the z axis up the screen the heads and letters of x and z lie
// in the x-z plane.
void triad_points(std::array<Point3, 23>& t, double f, double m, double d, bool z_up, int last) {
  // Point 1 is the origin, 2..4 the tips, 5..10 the head sides in pairs for x, y, z, and 11..14,
  // 15..18, 19..22 the letter points. Jiku_shokika_0 picks points by these numbers, so both tables
  // must keep the order.
  const Point3 up[23] = {{},
                        {0, 0, 0},
                        {f, 0, 0},
                        {0, f, 0},
                        {0, 0, f},
                        {f - m, 0, -d},
                        {f - m, 0, d},
                        {-d, f - m, 0},
                        {d, f - m, 0},
                        {-d, 0, f - m},
                        {d, 0, f - m},
                        {f + m, 0, -0.45 * m},
                        {f + 2 * m, 0, 0.45 * m},
                        {f + m, 0, 0.45 * m},
                        {f + 2 * m, 0, -0.45 * m},
                        {0, f + 1.5 * m, 0},
                        {0, f + m, 0},
                        {0, f + 2 * m, 0.5 * m},
                        {0, f + 2 * m, -0.5 * m},
                        {-0.45 * m, 0, f + m},
                        {-0.45 * m, 0, f + 1.9 * m},
                        {0.45 * m, 0, f + m},
                        {0.45 * m, 0, f + 1.9 * m}};
  // Here the x head and letter lie in the x-y plane, those of z in the y-z plane and the y letter
  // in the x-y plane; the y head is the same in both tables.
  const Point3 flat[23] = {{},
                          {0, 0, 0},
                          {f, 0, 0},
                          {0, f, 0},
                          {0, 0, f},
                          {f - m, -d, 0},
                          {f - m, d, 0},
                          {-d, f - m, 0},
                          {d, f - m, 0},
                          {0, -d, f - m},
                          {0, d, f - m},
                          {f + m, -0.45 * m, 0},
                          {f + 2 * m, 0.45 * m, 0},
                          {f + m, 0.45 * m, 0},
                          {f + 2 * m, -0.45 * m, 0},
                          {0, f + 1.5 * m, 0},
                          {0, f + m, 0},
                          {0.5 * m, f + 2 * m, 0},
                          {-0.5 * m, f + 2 * m, 0},
                          {0, -0.45 * m, f + m},
                          {0, -0.45 * m, f + 1.9 * m},
                          {0, 0.45 * m, f + m},
                          {0, 0.45 * m, f + 1.9 * m}};
  for (int k = 1; k <= last; ++k) t[z(k)] = z_up ? up[k] : flat[k];
}

// Turns about x, then y, then z, each step using the result of the one before, and shifts last, so
// the origin lands on (x0, y0, z0). With ca 0, sa 1 and the other two turns neutral, (0, 1, 0)
// goes to (0, 0, -1).
Point3 place(const Point3& p, double x0, double y0, double z0, const ViewTurn& t) {
  const double y1 = p.y * t.ca + p.z * t.sa;
  const double z1 = -p.y * t.sa + p.z * t.ca;
  const double x2 = p.x * t.cb + z1 * t.sb;
  const double z2 = -p.x * t.sb + z1 * t.cb;
  const double x3 = x2 * t.cc + y1 * t.sc;
  const double y3 = -x2 * t.sc + y1 * t.cc;
  return {x3 + x0, y3 + y0, z2 + z0};
}

// A row keeps one point per axis, grouped by coordinate: x in 1..3, y in 4..6, z in 7..9. Axis 2
// therefore uses entries 2, 5 and 8.
void set_axis_point(TAxisRow& g, int j, const Point3& p) {
  g[z(j)] = p.x;
  g[z(3 + j)] = p.y;
  g[z(6 + j)] = p.z;
}

}  // namespace

double axis_length(const ModelStore& m, double no_nodes) {
  const int n = node_rows_in_use(m);
  if (n < 1) return no_nodes;
  // The largest reach of rows from..to; nan is raised by a coordinate that
  // is not a number.
  auto reach = [&m](int from, int to, char& nan) {
    double big = 0;
    for (int i = from; i <= to; ++i) {
      const TNodeRow& q = m.node_xyz[z(i)];
      for (std::size_t k = 1; k <= 3; ++k) {
        // Negative coordinates count half: x from -30 to 10 gives max(10, 15) = 15 and a length of
        // 21.
        big = std::max({big, q[k], -0.5 * q[k]});
        nan |= static_cast<char>(std::isnan(q[k]));
      }
    }
    return big;
  };
  // A long list in pieces on the cores: the largest of numbers is the same
  // in any order; with a coordinate that is not one, the walk stays in order.
  constexpr int kRowsForCores = 100000;
  char nan = 0;
  if (n < kRowsForCores || platform::worker_count() < 2) return 1.4 * reach(1, n, nan);
  const int parts = platform::worker_count();
  std::vector<double> bigs(z(parts), 0);
  std::vector<char> nans(z(parts), 0);
  platform::run_parts(parts, n, [&](int p, long long from, long long to) {
    // The part's range starts at 0 while rows start at 1, so 0 to 100 means rows 1..100. Each part
    // writes only its own slots, so no lock is needed.
    bigs[z(p)] = reach(static_cast<int>(from) + 1, static_cast<int>(to), nans[z(p)]);
  });
  if (std::find(nans.begin(), nans.end(), 1) != nans.end()) return 1.4 * reach(1, n, nan);
  return 1.4 * *std::max_element(bigs.begin(), bigs.end());
}

void Jiku_shokika_0(Session& s) {
  ViewPanelState& v = s.view_panel;
  AxisTables& a = v.geo.axes;
  double& scale = v.geo.rec.view_set[ViewRecord::kScale];
  // scale refers into view_set, so the raised value is stored for the view as well as used in the
  // divisions below.
  scale = std::max(scale, 1e-10);
  const double w = ask_main_window(s, &WindowAsks::window_width), h = ask_main_window(s, &WindowAsks::window_height);
  const double m = w / scale / 40.0;
  // With a window of 1100 by 800 and scale 2, m is 13.75 and the length without nodes is min(800,
  // 900) / 2 = 400.
  const double f = axis_length(s.model, std::min(h, 0.9 * (w - 100.0)) / std::max(scale, 0.01));
  // The design entry is the whole opening angle of the head, hence the half.
  const double d = m * std::tan(view_radians(v.axis_design[5] / 2.0));
  triad_points(a.triad_tab, f, m, d, v.z_vertical, 22);
  a.axis_seg_count = kAxisSegments;
  for (int r = 1; r <= kAxisSegments + 1; ++r) {
    const double t = f / kAxisSegments * (r - 1);
    TAxisRow& g = a.axis_geom[z(r)];
    set_axis_point(g, 1, {t, 0, 0});
    set_axis_point(g, 2, {0, t, 0});
    set_axis_point(g, 3, {0, 0, t});
  }
  // Rows 130 and 131 take the head sides (points 5..10), rows 132..135 the letters (points
  // 11..22). men_make_jiku looks for them at n + 2 and up, which meets these fixed rows when n is
  // 128.
  for (int side = 0; side < 2; ++side)
    for (int j = 1; j <= 3; ++j) set_axis_point(a.axis_geom[z(130 + side)], j, a.triad_tab[z(3 + 2 * j + side)]);
  for (int k = 0; k < 4; ++k)
    for (int j = 1; j <= 3; ++j) set_axis_point(a.axis_geom[z(132 + k)], j, a.triad_tab[z(7 + 4 * j + k)]);
  jiku_make(s, 0, 0, 0, 0, 0, 0);
}

void Jiku_shokika(Session& s) {
  ViewPanelState& v = s.view_panel;
  const double len = v.axis_design[1], head = v.axis_design[4];
  triad_points(v.geo.axes.triad_tab, len, head, head * std::tan(view_radians(v.axis_design[5] / 2.0)), v.z_vertical, 10);
  jiku_make(s, 0, 0, 0, 0, 0, 0);
}

void jiku_make(Session& s, double x0, double y0, double z0, double a, double b, double c) {
  ViewPanelState& v = s.view_panel;
  AxisTables& t = v.geo.axes;
  const double r1 = v.axis_design[2], r2 = v.axis_design[3];
  constexpr double kPi = 3.141592653589793;
  auto& band = t.band_tab;
  // The 35 steps span three quarters of a turn: step 1 is at 0, step 18 at 135 degrees, step 35 at
  // 270.
  for (int i = 1; i <= 35; ++i) {
    const double ang = (i - 1) * (3 * kPi / 2) / 34;
    band[z(i)] = {Point3{r1 * std::cos(ang), r1 * std::sin(ang), 0}, Point3{r2 * std::cos(ang), r2 * std::sin(ang), 0}};
  }
  const double end = 3 * kPi / 2;
  // The arrow head starts wider than the band on both sides. For r1 = 10 and r2 = 12 its base runs
  // from (0, -8) to (0, -14) and its tip is (4, -11).
  const double ri = 0.8 * r1, ro = r2 + 0.2 * r1;
  band[36] = {Point3{ri * std::cos(end), ri * std::sin(end), 0}, Point3{ro * std::cos(end), ro * std::sin(end), 0}};
  const Point3 tip{(band[36][0].x + band[36][1].x) / 2 + (r2 - ri), (band[36][0].y + band[36][1].y) / 2, 0};
  band[37] = {tip, tip};

  // The triad is placed from triad_tab, which stays as it was, and the band was rebuilt above, so
  // repeated calls do not add up their turns and shifts.
  const ViewTurn turn(a, b, c);
  for (int k = 1; k <= 22; ++k) t.triad_placed[z(k)] = place(t.triad_tab[z(k)], x0, y0, z0, turn);
  for (int i = 1; i <= 37; ++i)
    for (Point3& p : band[z(i)]) p = place(p, x0, y0, z0, turn);
}

// For example step 2 gives 248, step 19 gives 127 (127.5 rounds to 128) and step 37 gives 0.
int band_shade(int k) { return 255 - static_cast<int>(round_half_even((k - 1) * 255.0 / 36.0)); }

std::array<int, 2> axis_pixel(const ViewRecord& r, const Point3& p) {
  double sx, sy;
  view_point(r, p.x, p.y, p.z, sx, sy);
  // The clamp comes before the cast because converting a double outside the range of int is
  // undefined.
  return {static_cast<int>(std::clamp(round_half_even(sx), -1e9, 1e9)), static_cast<int>(std::clamp(round_half_even(sy), -1e9, 1e9))};
}

}  // namespace kv::app

namespace kv::app {

bool men_make_jiku(Session& s) {
  ModelStore& m = s.model;
  const AxisTables& a = s.view_panel.geo.axes;
  const int n = a.axis_seg_count;
  const std::size_t last = static_cast<std::size_t>(m.face_count + axis_rows(n));
  // Everything is checked before the first write, so a false return leaves both tables untouched.
  // face_count is not advanced on success either; the added rows number axis_rows(n).
  if (n < 1 || n > kAxisSegments || last >= m.face_tab.size() || last >= m.sort_key.size()) return false;
  int f = m.face_count;
  auto depth = [&a](int j, int i) { return a.axis_geom[static_cast<std::size_t>(j)][static_cast<std::size_t>(15 + i)]; };
  auto row = [&](int i, int c1, int c2, int c3) {
    ++f;
    TFaceRow& r = m.face_tab[static_cast<std::size_t>(f)];
    r[0] = f, r[1] = i, r[2] = c1, r[3] = c2, r[4] = c3, r[5] = 0;
    // The key uses only the first two joined rows, even for a triangle: depths 3 and 5 give -16.
    m.sort_key[static_cast<std::size_t>(f)] = -2 * (depth(c1, i) + depth(c2, i));
  };
  // Steps 1..n are the segments of the axis; step n + 1 joins the tip to both head sides as a
  // triangle.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= n + 1; ++j) row(i, j, j + 1, j == n + 1 ? n + 3 : 0);
  // The same head triangle again, with its corners in the opposite order.
  for (int i = 1; i <= 3; ++i) row(i, n + 1, n + 3, n + 2);
  // Each entry is an axis and two offsets from n, where 4..7 are the letter points. These 8
  // strokes, the 3 (n + 1) rows and the 3 reversed heads add up to 3 n + 14.
  static constexpr int kLetters[8][3] = {{1, 4, 5}, {1, 6, 7}, {2, 4, 5}, {2, 4, 6}, {2, 4, 7}, {3, 4, 5}, {3, 6, 7}, {3, 4, 7}};
  for (const auto& l : kLetters) row(l[0], n + l[1], n + l[2], 0);
  return true;
}

}  // namespace kv::app
