/*
 * Builds unit axes from an element's corner coordinates by taking edges from node 1, removing from
 * the later edges their part along the first, and normalising at the end. Slot 0 of an axis is
 * unused.
 */
#include "results/element_axes.h"

#include <cmath>

#include "model/model_store.h"
#include "results/listing_lines.h"

namespace kv::results {
namespace {

Axis corner(const model::ModelStore& m, int e, int slot) {
  const int r = node_row_of(m, m.elem_node[static_cast<std::size_t>(e)][static_cast<std::size_t>(slot)]);
  Axis p{};
  if (r >= 1)
    for (std::size_t c = 1; c <= 3; ++c) p[c] = m.node_xyz[static_cast<std::size_t>(r)][c];
  // A node without a row counts as the origin.
  return p;
}

Axis minus(const Axis& a, const Axis& b) { return {0, a[1] - b[1], a[2] - b[2], a[3] - b[3]}; }
double dot(const Axis& a, const Axis& b) { return a[1] * b[1] + a[2] * b[2] + a[3] * b[3]; }

// b less its part along a, scaled by a.a; b itself when they are orthogonal.
Axis orthogonal(const Axis& a, const Axis& b) {
  const double t = dot(a, b);
  if (t == 0) return b;
  const double aa = dot(a, a);
  // Multiplying by a.a avoids a division: a = (2,0,0) and b = (1,3,0) give (0,12,0), which unit()
  // turns into (0,1,0).
  return {0, aa * b[1] - t * a[1], aa * b[2] - t * a[2], aa * b[3] - t * a[3]};
}

void unit(Axis& a) {
  // The floor keeps a zero vector zero instead of dividing by zero.
  const double len = std::max(std::sqrt(dot(a, a)), 1e-20);
  for (std::size_t c = 1; c <= 3; ++c) a[c] /= len;
}

}  // namespace

void plate_axes(const model::ModelStore& m, int e, Axis& axis1, Axis& axis2) {
  const Axis p1 = corner(m, e, 1);
  axis1 = minus(corner(m, e, 2), p1);
  axis2 = orthogonal(axis1, minus(corner(m, e, 4), p1));
  unit(axis1);
  unit(axis2);
}

void solid_axes(const model::ModelStore& m, int e, Axis& axis1, Axis& axis2, Axis& axis3) {
  const Axis p1 = corner(m, e, 1);
  axis1 = minus(corner(m, e, 2), p1);
  axis2 = orthogonal(axis1, minus(corner(m, e, 4), p1));
  // Made orthogonal to axis 1 alone; axes 2 and 3 of a skewed element need not be orthogonal to
  // each other.
  axis3 = orthogonal(axis1, minus(corner(m, e, 5), p1));
  unit(axis1);
  unit(axis2);
  unit(axis3);
}

}  // namespace kv::results
