// The selected nodes as a sorted line (by a coordinate or by number), their
// coincident neighbours, their extreme node, and the copy of a line of nodes
// onto an arc of another radius that keeps every node's width.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// Collects the selected rows into sort_index[1..count] with their keys in
// sort_key and sorts them by key when |axis| >= 1. axis 1..3 (negative:
// descending) keys by x, y, z, or with mode 11 by r, theta, z of the current
// cylindrical system; axis 0 or |axis| >= 4 by node number (axis 0 keeps
// model order). mode -11: the list is already filled and |axis| is its
// length. With mode 11 (|axis| 2, item 5 given) or -11 (item 6) the list is
// rotated to start at the key nearest that angle. check: coincident
// neighbours are reported. Returns count.
int line_get_all(Session& s, int i, int mode, int axis, bool check);

// One error per neighbouring pair of the sorted list whose keys differ by
// less than sel_tol. Returns count.
int line_get_all_check(Session& s, int i, int mode, int count);

// Number of the selected node with the smallest (axis 1..3) or largest
// (-1..-3) coordinate, the first in model order of equal ones; 0 when none.
int define_ntarget(Session& s, int i, int mode, int axis);

// Node copy with item 8 "j" or "jw": in a cylindrical system, copies a line of
// nodes (selected, item 3 "sall", or a number range) N - 1 times towards an
// arc of radius item 6, keeping the nodes' widths.
void Set_Node_copy_r(Session& s, int i);

}  // namespace kv::commands
