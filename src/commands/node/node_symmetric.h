// Mirror images of nodes in a plane x = X, y = Y or z = Z of the current
// system (radius, angle or axial coordinate in a cylindrical one): of a
// range of node numbers, or of the selected nodes (in place with increment 0).
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// Range form: items 1, 2 the range (both negative: consecutive numbering from
// item 3), 3 the increment, 4..6 the plane, 7 the global switch / empty-range pass.
void Set_Node_SymCopy(Session& s, int i);
// Selection form (item 1 "sall" or "salln").
void Set_Node_SymCopy_s(Session& s, int i);

}  // namespace kv::commands
