// Node copies that branch off the node-copy command: the copy of a node
// polyline along its in-plane normal, and the single copies numbered
// consecutively from a start number (of a number range, or of the selected
// nodes in an order). Also the small pieces the copy commands share.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::model {
struct ModelStore;
}

namespace kv::commands {

// Normal-direction copy of the nodes A, A + step, .. B (a polyline in a plane
// perpendicular to a global axis, cylindrical system): C - 1 copies offset
// along the in-plane normal towards the system's centre, the last by h,
// numbered N + k * D. E 1..4 makes elements between the copies.
void Set_Node_copy_n(Session& s, int i, int C, int D, int A, int B, int step, int E, double h);
// The same with C, D, A, B, step, E and h read from the items of line i as
// the node copy reads them (item 6 the offset).
void Set_Node_copy_n(Session& s, int i);

// Copy count -2 over a number range: every existing node of items 3..5 gets
// one copy, numbered from item 2 on by item 9.
void Set_Node_Copy_m2(Session& s, int i);

// Copy count -2 over the selected nodes (count is that -2): one copy each,
// numbered from item 2 on by item 9 in the order items 4 and 5 give.
void Set_Node_Copy_s2(Session& s, int i, int count);

// node_vec of row `to` := that of row `from` (rows outside the table: nothing).
void copy_node_data(model::ModelStore& m, int from, int to);

// A copy's result variable (item 10 or 11): items 1 and 2 of the line take
// the name and the number, the node gets the name as its label (kind 5) and
// the variable is set without a report.
void set_copy_variable(Session& s, int i, const std::string& name, long long number);

// Gives back the rows a stopped command appended after old_count: the count
// returns to it and their lookup entries are cleared.
void drop_new_rows(model::ModelStore& m, int old_count);

}  // namespace kv::commands
