// Meshes for the conversion forms of the element copy command: nodes at
// given points, a block of hexahedra, plates of quadrilaterals.
#pragma once

#include <array>
#include <string>

#include "commands/element/elem_fixture.h"

namespace kv::commands::test {

struct DerivedFixture : ElemFixture {
  int node_at(int n, double x, double y, double z) {
    const int r = put_node(n);
    s.model.node_xyz[static_cast<std::size_t>(r)] = {0, x, y, z, 0, 0, 0};
    return r;
  }
  // Node 1 + i + 10 j + 100 k at (i, j, k) for i, j, k in 0..n.
  void grid_nodes(int n) {
    for (int k = 0; k <= n; ++k)
      for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) node_at(1 + i + 10 * j + 100 * k, i, j, k);
  }
  // The hexahedron whose first corner is node n0 of the grid (positive volume).
  int hexa(int n0, bool selected = true) {
    return put_elem({n0, n0 + 1, n0 + 11, n0 + 10, n0 + 100, n0 + 101, n0 + 111, n0 + 110}, 1, 1, 1, selected);
  }
  // An n x n x n block of hexahedra on grid_nodes(n).
  void block(int n) {
    grid_nodes(n);
    for (int k = 0; k < n; ++k)
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) hexa(1 + i + 10 * j + 100 * k);
  }
  int elems() const { return s.model.elem_count; }
  int nodes_count() const { return s.model.node_count; }
  std::array<double, 3> xyz(int n) const {
    const auto& p = s.model.node_xyz[static_cast<std::size_t>(s.model.node_index[static_cast<std::size_t>(n)])];
    return {p[1], p[2], p[3]};
  }
  bool ends_with(const std::string& t, const std::string& tail) const {
    return t.size() >= tail.size() && t.compare(t.size() - tail.size(), tail.size(), tail) == 0;
  }
};

}  // namespace kv::commands::test
