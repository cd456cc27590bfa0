// Coordinate systems, distances between nodes, the node-number lookup and
// the nearest-node searches.
#pragma once

#include "model/model_store.h"

namespace kv::model {

struct MessageChannel;

// No node found by a node search.
inline constexpr int kNoNode = -1000000;

// Sine and cosine of an angle in degrees; sin is exactly 0 at |a| = 180 and
// cos exactly 0 at |a| = 90 and 270, so quarter turns give exact points.
double sin_deg(double a);
double cos_deg(double a);

// The inverse turn of a coordinate system, worked out once for many points.
struct CylFrame {
  explicit CylFrame(const TCoordSys& c);
  // Global point -> (r, theta in degrees -180..180, axial).
  void to_local(double x, double y, double z, double out[3]) const;

  double ox, oy, oz;
  double ca, sa, cb, sb, cg, sg;  // cosines and sines of -alpha, -beta, -gamma
};

// Kind of the current system rounded to an integer: 0, 11 or 12.
int csys_kind(const ModelStore& m);

// Cylindrical point (r, theta, z) of the current system -> global, into
// xyz_work[1..3]. Uses the origin and angles whatever the kind.
void Define_xyz(ModelStore& m, double r, double th, double z);
// Global point -> (r, theta, axial) of the current system into xyz_work[1..3]
// when its kind is exactly 11; otherwise copies the point. Always true.
bool Define_r_the(ModelStore& m, double x, double y, double z);

// Straight distance between two points.
double bkyori_get(double x1, double y1, double z1, double x2, double y2, double z2);

// Straight or chained distance between nodes a and b (numbers), whole
// (part 0) or along global x, y, z (part 1, 2, 3; other parts count as 0).
// A step or a negative number walks the chain of node numbers. -123456789
// with a message on line `line` when it has no value.
double skyori_get(ModelStore& m, const MessageChannel& msg, int line, int a, int b, int step, int part);

// |n| for a node number read from a signed slot; INT_MIN (no number) gives 0.
inline int node_abs(int n) { return n >= 0 ? n : (n == -2147483647 - 1 ? 0 : -n); }

// Row of node number n, 0 when there is none. Numbers outside
// 1..node_num_max have none; a lookup entry that is empty or whose row no
// longer holds n has the lookup rebuilt once, and is cleared when still wrong.
int node_row(ModelStore& m, int n);
// node_index[node_num[k]] := k for the rows in use.
void rebuild_node_index(ModelStore& m);
// Rows in use, never beyond the node arrays.
int node_rows_in_use(const ModelStore& m);
// Smallest or largest coordinate c (1..3) over the first four node slots of
// the elements of property p or q (a casing's extent); -100000 as the
// largest and 100000 as the smallest when there is none.
double prop_extent(ModelStore& m, int c, int p, int q, bool largest);


// Coordinate conversions kept for the node commands: the value unchanged.
inline double Zahyou_Henkan_x(double v) { return v; }
inline double Zahyou_Henkan_y(double v) { return v; }
inline double Zahyou_Henkan_z(double v) { return v; }

}  // namespace kv::model
