// The filter bar's element selections (by a coordinate window, by shown
// nodes, by element shape) and the selection texts of the status bar.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::selection {

// Elements by a window on coordinate kX (1..3, of the cylindrical system when
// it is the current one): every node inside, or Nselx distinct nodes inside.
void elem_sellec_zah(Session& s, int kX, int Nselx);
// Elements by shown nodes: every node shown, or NselX distinct ones.
void elem_sellec_n2(Session& s, int NselX);
// Elements by shape (1 shells, 2 bars, 3 triangles, 4 quadrilaterals,
// 10 tetrahedra, 11 solids, 12 wedges, 13 hexahedra); the nodes follow.
void elem_sellec_solid(Session& s, int stype);

// Status text " " + buf (panel 1 when panel 0 is narrower than 100 pixels).
void sel_info(Session& s, std::string_view buf);
// Counts of selected nodes and elements (a negative count is left out).
void node_elem_sel_info(Session& s, int nnn, int nne);

}  // namespace kv::selection
