// Operations on node rows: the removal of nodes no element uses, and the
// cylindrical box scan.
#pragma once

namespace kv::model {

struct ModelStore;

// Removes the nodes that no element names and packs the node rows; node_index
// is left to be rebuilt.
void node_from_elem(ModelStore& m);


}  // namespace kv::model
