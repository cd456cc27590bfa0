// The view transform: model points to screen columns and depth by a parallel
// projection (scale about the view centre, shift to the screen offset) and a
// turn about the rotation centre; with the view record it works on and the
// geometry it carries along (axis points, frame lines).
#pragma once

#include <array>
#include <vector>

#include "model/model_store.h"

namespace kv {
struct Session;
}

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

// The full transform: projects frames, nodes and axis points, finds the
// rotation centre from the nodes the draw mode marks (all nodes when none),
// turns everything about it; writes the view panel boxes and view_rot[a][3].
void Kaiten(Session& s, double xj, double yj, double zj);
// As Kaiten, keeping the rotation centre of the last full transform.
void Kaiten_no_Scale(Session& s, double xj, double yj, double zj);
// Frame lines and axis points only (the wire frame while the view is dragged).
void Kaiten_no_Scale_Fr(Session& s, double xj, double yj, double zj);
// Unscaled coordinates turned about the stored centre and moved to the middle
// of the model extent, for the fit routines.
void Kaiten_2(Session& s, double xj, double yj, double zj);
// Screen x, y of one model point by the current angles and the stored
// rotation centre (no displacement).
void view_point(const ViewRecord& r, double x, double y, double z, double& sx, double& sy);
// One model point by the current angles: screen x, y into xyz_work[4], [5].
void Kaiten_xyz(Session& s, double x, double y, double z);
// The depth column alone with the stored centre (zj does not change depth).
void Kaiten_zahyou_6(Session& s, double xj, double yj, double zj);

// Depth along a viewing direction turned by xj about x and yj about y,
// in model units from the view centre (xc, yc).
struct ZbufKey {
  double sa, ca, sb, cb, xc, yc;
  ZbufKey(double xj, double yj, double xc_, double yc_);
  double operator()(const TNodeRow& p) const { return (p[1] - xc) * sb + (-(p[2] - yc) * sa + p[3] * ca) * cb; }
};
// sort_key[i] := the key of node row i, sort_index[i] := i, for 1..node_count.
void Kaiten_Zbuf(Session& s, double xj, double yj, double zj);

// model_extent over the node rows, seeded with the first node.
void define_max_min_xyz(Session& s);

// The deformed view is on (post-processing panel shown, its toggle pressed
// and its box shown).
bool deformed_view_on(const Session& s);

}  // namespace kv::model
