// Shells on the faces of solids: each chosen solid becomes (or gains) one
// shell on four of its slots or on its face whose nodes are all selected
// (要素コピー,solidshell...), and every hexahedron face whose corners are all
// selected gets a shell (要素コピー,nodeshell).
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// Item 1 "solidshell" / "-solidshell" + four slot digits or nnnn/nsel/alln;
// item 2 the node increment; items 3/4 sall, a range or the last N; items
// 5..7 "add" and the reverse lists "rev_" + face digits.
void Set_Elem_Copy_solid_shell(Session& s, int i);

// The face of solid e whose four nodes are all selected: its number (the
// last one when several are) with its slots in xyz_work 1..4, 0 when none.
// `found` gets the number of such faces.
int elem_node_sel2(Session& s, int i, int e, int& found);

// Item 3 "-1" lets an empty node selection pass.
void set_elemcopy_nodeshell(Session& s, int i);

}  // namespace kv::commands
