// Geometry of the coordinate axes drawn with the model: the global axes
// (segments, arrow heads and letter strokes in axis_geom, the 22-point
// triad), the local triad of the cylindrical systems with its rotation band.
#pragma once

#include "model/view_transform.h"

namespace kv {
struct Session;
}

namespace kv::app {

// Global axes for the current model and scale: axis_geom, axis_seg_count and
// the triad, then jiku_make with zeros. Keeps the scale at 1e-10 or more.
void Jiku_shokika_0(Session& s);
// Triad points 1..10 as the local triad of the axis design, then jiku_make
// with zeros (points 11..22 stay).
void Jiku_shokika(Session& s);
// Builds the rotation band and places the triad and the band at (x0, y0, z0)
// turned by a, b, c degrees about x, y, z.
void jiku_make(Session& s, double x0, double y0, double z0, double a, double b, double c);

// Length of the global axes: 1.4 x the largest of 0 and every x, y, z and
// -0.5 x, -0.5 y, -0.5 z of the nodes; without nodes the given fallback.
double axis_length(const model::ModelStore& m, double no_nodes);

// Channel C of band step k (2..37): 255 - (k - 1) / 36 x 255, halves to even.
int band_shade(int k);

// Screen point of a placed point under the current view, rounded (halves to even).
std::array<int, 2> axis_pixel(const model::ViewRecord& r, const model::Point3& p);

}  // namespace kv::app

namespace kv::app {

// Axis rows after the faces: face_tab rows face_count + 1 .. + 3 n + 14
// (n = axis_seg_count) with [0] the row, [1] the axis, [2..4] axis_geom rows
// joined, and their depth keys in sort_key. False when the rows do not fit.
bool men_make_jiku(Session& s);
inline int axis_rows(int axis_seg_count) { return 3 * axis_seg_count + 14; }

}  // namespace kv::app
