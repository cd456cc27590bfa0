// Solids extruded from shells (要素コピー,shellsolid / -shellsolid): each
// chosen 4-node shell becomes, or gains, the hexahedron on its nodes and on
// the nodes a fixed increment higher, in the node order of item 1.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// Item 2 the increment (not 0); items 3/4 sall, a range, the last N, or a
// row with "auto"; items 4/5 "auto" turns solids of negative volume the
// other way up; items 5/6 "add" appends instead of replacing.
int Set_Elem_Copy_shell_solid(Session& s, int i, int arg);

}  // namespace kv::commands
