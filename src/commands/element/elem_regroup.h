// Regrouping of element nodes and second-order copies: each chosen solid or
// shell is rewritten with its nodes in the order the digits of item 1 give
// (要素コピー,solidsolid.. / shellshell..), and the selected 4-node shells
// and tetrahedra become 8-node shells and 10-node tetrahedra with new
// mid-side nodes, merged between neighbours (shellshell12345678,
// solidsolid12345678910).
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// Item 1 the word and its order digits; item 2 the increment; items 3/4
// sall, a range or the last N; item 5 "a"/"add", item 6 "add" or a non-zero
// increment append instead of rewriting.
int Set_Elem_Copy_solid_solid(Session& s, int i, int arg);

// Item 2 the merge tolerance, item 3 sall, item 4 "manu"/"shud"/"no..auto"
// for no merge, items 4..6 "fro.." for the other tetrahedron corner order.
// Line index -10 (the thermal-stress deck writer) shows capacity errors as a
// notice of the UI host.
void Set_Elem_Copy_shell_shell_2(Session& s, int i);

}  // namespace kv::commands
