// Deleting elements (要素削除) and nodes (節点削除) in the middle of a run:
// the rows close up, node_index stays exact and the named sets follow.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// "sall": the selected elements from the element selection base on.
int set_elem_del(Session& s, int i, int arg);

// "sall"/"snall": the selected nodes; otherwise the range first, last, step.
int Set_Node_Del(Session& s, int i, int arg);

}  // namespace kv::commands
