// The node command: one node with coordinates (any of them kept with "m"),
// from another node, at the intersection of two lines through nodes, or a
// line of nodes over one or two straight segments. Also the node labels, the
// variable-use code of copy items and the copy counter "kais" that the node
// copies share with it.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::commands {

// The node command of script line i.
void Set_setten(Session& s, int i);
// Its node-line form (item 5 a node number of 2 or more).
void Set_setten_line(Session& s, int i);

// Records `text` as the label of node number n with label kind `kind`
// (1 node label, 5 copy name, ...): a text already in use gets "(c)"
// appended, a node that has a label gets it replaced, and from 5,000 labels
// on the last entry is overwritten.
void set_node_string(Session& s, int i, int n, int kind, std::string_view text);

// Which node variables a copy item uses: g*1000 + Z*100 + Y*10 + X (g 1 for
// xsel.., 2 for xmot.., 3 for both), negated when "kais" occurs; -1000 for
// "kais" alone.
int spell_check_i(std::string_view text);

// Sets the variable "kais" to value, creating it when missing. Its slot is
// remembered in xyz_work[10] for the rest of the command.
void Set_hensuu_kai(Session& s, int i, double value);

}  // namespace kv::commands
