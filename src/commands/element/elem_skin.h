// The skin of a mesh: the faces of the chosen 8-node hexahedra that no other
// chosen hexahedron shares, and the edges of the selected 4-node shells that
// no other selected shell shares. Shells are made on the exposed faces
// (要素コピー,hexaquad) or the elements or nodes on them become the script
// selection (the surface form of the selection commands).
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// ke 0: 4-node shells on the exposed faces of the hexahedra of items 3/4
// (sall, a range or the last N). ke != 0: select the hexahedra (ke > 0) or
// the nodes (ke < 0) on exposed faces number |ke| (10 any face) of the
// selected hexahedra, skipping faces in the planes of items 4..11.
void elem_copy_hexa_quad(Session& s, int i, int ke);

// Select mode on the free edges of the selected 4-node shells: |ke| the edge
// 1..4 or 10 for any; negative selects nodes.
void elem_copy_quad_bar(Session& s, int i, int ke);

// Items 4..11: excluded planes "x=v", "y_v", "zd=v" (three an axis, in
// xyz_work 1..9) and the plane tolerance "tle=v" (xyz_work 14). Returns the
// number of plane items read.
int define_no_surface(Session& s, int i);

}  // namespace kv::commands
