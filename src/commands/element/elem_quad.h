// Lower elements from 4-node shells: bars on every edge of the selected
// elements (要素コピー,quadbar) and two triangles from each quadrilateral,
// split along its shorter diagonal (要素コピー,quadtri).
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// One bar per edge of the selected elements, each edge once, from the lower
// to the higher node number; item 4 of 4 or -4 makes the edge bars instead.
void elem_copy_quad_bar(Session& s, int i);

// Items: 2 empty; 3 sall, or the first row with item 4 the last (item 4 -N:
// the last N); 5 -1 lets an empty model pass.
void elem_copy_quad_tri(Session& s, int i);

}  // namespace kv::commands
