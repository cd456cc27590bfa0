// The nodes of the flagged elements, for the script selection and the filter bar.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// Flags in node-flag column |c| the nodes of the elements flagged in
// element-flag column |c| (from the element base on): mode 0 first clears the
// column of the nodes at or above the node base, -2 first sets it; then each
// node of a flagged element gets the flag when mode >= 0 and loses it when
// mode < 0; nodes below the base end unflagged. The lookup is rebuilt first.
// The number of flagged nodes at or above the base.
int setten_sel_seall(Session& s, int i, int c, int mode);

}  // namespace kv::commands
