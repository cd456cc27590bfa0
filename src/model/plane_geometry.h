// Small constructions in a plane: circle centres through two points and
// intersections of node lines.
// No answer gives the missing value -123456789.
#pragma once

#include <string_view>

namespace kv::model {

struct MessageChannel;
struct ModelStore;

// Coordinate of the centre of the circle of radius r through (x1, y1) and
// (x2, y2) chosen by buff ("xmin", "xmax", "ymin", "ymax", "zmin", "zmax");
// kx 1 (or -1, -101) asks for the first coordinate, 2 (or -2, -102) for the
// second. A radius below half the chord is reported on line i.
double chusin_rxy2(const MessageChannel& msg, int i, int kx, double r, double x1, double y1, double x2, double y2,
                   std::string_view buff);

// Distance of node ROWS k1 and k2; the missing value for a row outside the store.
double kyori_k(const ModelStore& m, int k1, int k2);

// x (kx = 1) or y (kx = 2) of the intersection of the lines through node ROWS
// k1-k2 and k3-k4. Parallel lines are reported on line i; they, like a row
// outside the store or another kx, give the missing value.
double kouten_xy(const ModelStore& m, const MessageChannel& msg, int i, int k1, int k2, int k3, int k4, int kx);

// x (kx = 1) or y (kx = 2) of the intersection of the line through (x1, y1)
// with slope t1 and the chain of nodes numbered n1..n2; the crossing on the
// segment with the highest numbers wins; the missing value when none.
double kouten_xyn(const ModelStore& m, int kx, int n1, int n2, double x1, double y1, double t1);

}  // namespace kv::model
