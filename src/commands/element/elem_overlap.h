// Overlapping element merge (要素マージ): selected elements that share a whole
// face with an element of another region get a new attribute number, or are
// deleted, or the named regions keep only their overlapping elements.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// Item 1: deferral to the save rebuild (non-zero); item 2: the operation
// (>= 1 the new number, 0 delete the overlapping, -1 delete the others of
// the regions); item 3: the attribute column; items 4..7: the regions
// (property numbers). Returns i.
int Set_Elem_Shell_Merge(Session& s, int i, int arg);

}  // namespace kv::commands
