// The element definition command (要素 / elem): one element from its node
// numbers, appended after the last row. Also the element kind refresh and
// the removal of unused nodes that other parts of the program call.
#pragma once

#include <vector>

namespace kv {
struct Session;
}
namespace kv::model {
struct ModelStore;
}

namespace kv::commands {

// Handler of 要素 / elem for line i; `arg` is not used. Returns i.
int Set_Elem(Session& s, int i, int arg);

// Writes every element's node count and kind code (and the negative
// property of 10-node elements); shows the face-numbering panel when the
// model holds wedges, hexahedra or marked elements.
void define_elem_0(Session& s);

// Removes the nodes that no element names (slots 1..2, 4 or 8) and packs the
// node rows; node_index stays exact.
void elem_to_node(Session& s);
// Per node row (1..rows in use) whether an element names it, as the removal
// above counts them.
std::vector<char> used_node_rows(model::ModelStore& m);

}  // namespace kv::commands
