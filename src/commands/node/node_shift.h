// The node-number shift of the selected nodes (with an optional move) and the
// 4-node elements between consecutive layers of copied nodes.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// Node copy "nshift" over the selected nodes: item 2 the shift, items 6..8
// a move (values, or the letter forms "m", "k", "i").
void Set_Node_copy_nshift_s(Session& s, int i);

// Elements between the copies of an ordered source list: entry j (1..|k|) of
// sort_tmp_index is the j-th source number, of sort_index the row of its
// first copy; k < 0 when the sources themselves are the first layer. code
// 1..4 picks the node order (anything else makes nothing).
void elem_set_node_copy_s(Session& s, int i, int layers, int d, int code, int k);

// Elements between the copies of the node range first..last (step); layers
// >= 1: the range is the first layer, else the range moved by d is.
void elem_set_node_copy(Session& s, int i, int layers, int d, int first, int last, int step, int code);

}  // namespace kv::commands
