// The view transform: model points to screen columns and depth by a parallel
// projection (scale about the view centre, shift to the screen offset) and a
// turn about the rotation centre; with the view record it works on and the
// geometry it carries along (axis points, frame lines).
#pragma once

#include <array>
#include <vector>

#include "model/model_store.h"

namespace kv::model {

// The main view record. view_set [1] rotation step, [2] view centre x, [3] move
// step, [4] view centre y, [5] zoom factor, [6] scale (pixels per model unit).
// view_rot[a][1] the angle about axis a (1..3) in degrees, [a][2] at the start
// of a mouse drag, [a][3] at the previous transform. view_ofs [1..3] the
// deformation magnification in effect, [4], [5] the screen offset, [7..9] the
// rotation centre (screen x, screen y, depth).
struct ViewRecord {
  static constexpr int kCentreX = 2, kCentreY = 4, kScale = 6;
  std::array<double, 7> view_set{0, 1.5, 0.0, 4.0, 0.0, 1.08, 10.0};
  std::array<std::array<double, 4>, 4> view_rot{};
  std::array<double, 10> view_ofs{};

  double scale() const { return view_set[kScale]; }
  double angle(int a) const { return view_rot[static_cast<std::size_t>(a)][1]; }
};

// One end of a frame line: model x, y, z, then screen x, y and the depth the
// full transform keeps while it turns the point.
using TFrameEnd = std::array<double, 6>;
using TFrameLine = std::array<TFrameEnd, 2>;

// Axis geometry: per row one point per axis j = 1..3, model x, y, z in
// [j], [3 + j], [6 + j]; screen x, y and depth in [9 + j], [12 + j], [15 + j].
using TAxisRow = std::array<double, 19>;
inline constexpr int kAxisSegments = 128;
inline constexpr int kAxisRows = kAxisSegments + 7;

struct Point3 {
  double x = 0, y = 0, z = 0;
};

// The axis tables: axis_geom rows 1..axis_seg_count + 7, the 22-point triad
// (template and placed, [1..22]) with its last screen points, and the 37
// entries of the rotation band (inner and outer ring, placed).
struct AxisTables {
  int axis_seg_count = 0;
  std::array<TAxisRow, kAxisRows + 1> axis_geom{};
  std::array<Point3, 23> triad_tab{};
  std::array<Point3, 23> triad_placed{};
  std::array<std::array<int, 2>, 23> triad_pix{};
  std::array<std::array<Point3, 2>, 38> band_tab{};  // [1..37][0 inner, 1 outer]
};

// What the transform carries besides the node rows.
struct ViewGeometry {
  ViewRecord rec;
  AxisTables axes;
  std::vector<TFrameLine> frame_tab;  // lines 1..|frame_lines| (row 0 unused)
  int frame_lines = 0;
  // Model extent: [1..3] minimum x, y, z, [4..6] maximum, [7] the largest span.
  std::array<double, 8> model_extent{};
};

// Sines and cosines of the three view angles, taken once per transform.
struct ViewTurn {
  double sa, ca, sb, cb, sc, cc;
  ViewTurn(double xj, double yj, double zj);
};

// Radians of an angle in degrees, as the transforms take them.
double view_radians(double deg);

// The parallel projection: model point (with displacement) to screen x, y and
// depth before the turn.
struct ViewProjection {
  double xc, yc, s, ox, oy, m1, m2, m3;
  explicit ViewProjection(const ViewRecord& r)
      : xc(r.view_set[ViewRecord::kCentreX]),
        yc(r.view_set[ViewRecord::kCentreY]),
        s(r.view_set[ViewRecord::kScale]),
        ox(r.view_ofs[4]),
        oy(r.view_ofs[5]),
        m1(r.view_ofs[1]),
        m2(r.view_ofs[2]),
        m3(r.view_ofs[3]) {}
  void point(double x, double y, double z, double& X, double& Y, double& D) const {
    X = (xc - x) * s + ox;
    Y = (yc - y) * s + oy;
    D = z * s;
  }
  void deformed(double x, double y, double z, const TNodeVecRow& u, double& X, double& Y, double& D) const {
    point(x + u[1] * m1, y + u[2] * m2, z + u[3] * m3, X, Y, D);
  }
};

// The turn about the rotation centre: x, then y, then the viewing axis. The
// depth stays relative to the centre.
struct CentreTurn {
  ViewTurn t;
  double c7, c8, c9;
  CentreTurn(double xj, double yj, double zj, const ViewRecord& r) : t(xj, yj, zj), c7(r.view_ofs[7]), c8(r.view_ofs[8]), c9(r.view_ofs[9]) {}
  void apply(double X, double Y, double D, double& sx, double& sy, double& depth) const {
    const double x0 = X - c7, y0 = Y - c8, d0 = D - c9;
    const double y1 = y0 * t.ca + d0 * t.sa;
    const double d1 = -y0 * t.sa + d0 * t.ca;
    const double x1 = x0 * t.cb - d1 * t.sb;
    depth = x0 * t.sb + d1 * t.cb;
    sx = x1 * t.cc - y1 * t.sc + c7;
    sy = x1 * t.sc + y1 * t.cc + c8;
  }
};

// Screen x, y of one model point by the current angles and the stored
// rotation centre (no displacement).
void view_point(const ViewRecord& r, double x, double y, double z, double& sx, double& sy);

// Depth along a viewing direction turned by xj about x and yj about y,
// in model units from the view centre (xc, yc).
struct ZbufKey {
  double sa, ca, sb, cb, xc, yc;
  ZbufKey(double xj, double yj, double xc_, double yc_);
  double operator()(const TNodeRow& p) const { return (p[1] - xc) * sb + (-(p[2] - yc) * sa + p[3] * ca) * cb; }
};
}  // namespace kv::model
