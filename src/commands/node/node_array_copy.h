// Node copies whose increments along one axis come from a script array: one
// of the X, Y, Z items of a node-copy line names the array as "name[]" (a
// leading "-" reverses its sign), the two others say whether the array values replace
// the coordinate ("m", "0", "mm") or are added to it ("k", "kk"; the doubled
// letters read the array backwards).
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// Range form: items 3..5 the node numbers (item 2 the increment or "auto").
// The node copy reaches the handler with form -2 for its renumbered single
// copy (count -2) and 1 for its normal-direction copy; 0 is the array form.
void Set_Node_copy_h(Session& s, int i, int form = 0);
// Selection form: item 3 "sall", "salln" or "snall"; items 4, 5 the order.
// Form -2: the renumbered single copy of the selected nodes.
void Set_Node_copy_sh(Session& s, int i, int form = 0);

}  // namespace kv::commands
