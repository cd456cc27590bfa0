// Node and element coordinates for expressions.
//
// Component code kx: 1, 2, 3 the component in the current system (x, y, z;
// or r, theta in degrees, z in a cylindrical system); -1, -2, -3 global x, y,
// z whatever the system; 4 (nodes only) whether the nodes exist. Nodes
// numbered below the node selection base and elements below the element
// selection base are out of reach. Node numbers outside 1..node_num_max and
// element indices outside 1..elem_count have no node or element.
#pragma once

namespace kv {
struct Session;
}

namespace kv::script {

// Coordinate kx of node |i1| when i1 = i2; otherwise the mean over the nodes
// from min(i1, i2) in steps of |i3|, |i2 - i1| div i3 + 1 of them (a step of
// 0 takes the two ends). The missing value when there is none.
double zahyou_getn(Session& s, int i, int i1, int i2, int i3, int kx);
// Mean coordinate kx over the nodes of element |i1| (or of the elements from
// min(|i1|, |i2|) in steps of |i3|), counting shared nodes once per element.
double zahyou_gete(Session& s, int i, int i1, int i2, int i3, int kx);
// Mean over the nodes of the elements selected by the script.
double zahyou_getes(Session& s, int i, int kx);
// Mean over the nodes selected by the script.
double zahyou_gets(Session& s, int i, int kx);
// Component ii (1..3) of node |n1| minus that of node |n2|; global components
// when n1 is below 1. Reports its errors itself and gives the missing value.
double skyori_get_2(Session& s, int i, int n1, int n2, int ii);
// Whether node |nn| exists; for nn below -1 a missing node is reported.
bool node_exist(Session& s, int i, int nn);

}  // namespace kv::script
