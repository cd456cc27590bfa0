// The node copy of the selected nodes ("sall" in item 3): each selected node
// copied N - 1 times (or changed in place), optionally ordered along an axis,
// by number or as a nearest-neighbour chain, with graded spacing, automatic
// numbering and 4-node elements between the copies.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// The command of script line i. The renumbered single copy (count -2) goes
// to the handler of that form: Set_Node_copy_sh with argument -2.
void Set_Node_Copy_s(Session& s, int i);

}  // namespace kv::commands
