/*
 * Picks the hexahedron face table by solver code, works out node depths and counts the node slots
 * an element fills. Kaiten_no_Scale writes the depth into the column that depth_column names, so
 * code that reads depths must ask for the same column.
 */
#include "model/faces.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/coords.h"
#include "model/solver_codes.h"
#include "model/sort.h"
#include "model/text.h"

namespace kv::model {

std::size_t depth_column(const ModelStore& m) {
  const int c = m.caps.depth_col;
  return static_cast<std::size_t>(c >= 1 && c <= 6 ? c : 6);
}

void rev3478_faceset(ModelStore& m, double code) {
  const bool fluent = code == code_of(Solver::Fluent);
  if (!m.face_conv && !fluent && code != code_of(Solver::Abaqus)) return;
  // A Fluent code wins even when the convention flag is set.
  m.face_def = fluent ? kFaceDefFluent : kFaceDefStandard;
}

void Kaiten_no_Scale(ModelStore& m, double a1, double a2, double a3) {
  if (m.kaiten_no_scale) {
    m.kaiten_no_scale(a1, a2, a3);
    return;
  }
  // Turns about x, then y, then z; the depth is the turned z, which the turn
  // about z (the view axis) leaves alone.
  const std::size_t col = depth_column(m);
  const double cx = cos_deg(a1), sx = sin_deg(a1);
  const double cy = cos_deg(a2), sy = sin_deg(a2);
  const int rows = node_rows_in_use(m);
  for (int r = 1; r <= rows; ++r) {
    TNodeRow& p = m.node_xyz[static_cast<std::size_t>(r)];
    // With a1 = 90 and a2 = 0, z1 and so the depth equal y.
    const double z1 = p[2] * sx + p[3] * cx;
    p[col] = -p[1] * sy + z1 * cy;
  }
}

int define_nm8(const ModelStore& m, int e) {
  if (e < 1 || static_cast<std::size_t>(e) >= m.elem_node.size()) return 0;
  const TElemNodeRow& r = m.elem_node[static_cast<std::size_t>(e)];
  auto filled = [&](int k) { return r[static_cast<std::size_t>(k)] != 0; };
  // The first test that fails decides: slots 1..9 filled and 10 empty give 8.
  if (!filled(3) || !filled(4)) return 2;
  if (!filled(5) || !filled(8)) return 4;
  if (m.node_slots >= 10 && filled(9) && filled(10)) return 10;
  return 8;
}

}  // namespace kv::model
