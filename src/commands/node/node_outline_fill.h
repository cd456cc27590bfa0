// Fills that start from other nodes than two given ones: between every
// selected node n and its counterparts n + d1 and n + d2 (the "sall" form of
// the node fill), and along an outline of consecutively numbered nodes
// ("輪郭補間").
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// The node fill line i whose item 1 begins "sall": items 1 and 2 the offsets
// ("sall", "sall+d", "sall-d"), 3 the count, 6 the ratio or first-layer
// width, 9 the options, 10..12 the graded form.
void set_node_fill_sall(Session& s, int i);

// "輪郭補間": items 1, 2 the chain ends, 3 the interior nodes, 4 the first new
// number, 5 its increment, 6 the ratio, 10 and 11 variables for the first
// and the last new number.
void Set_Node_Fill_Rinkaku(Session& s, int i);

}  // namespace kv::commands
