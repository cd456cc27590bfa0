// The node move command: new coordinates for every selected node from
// expressions that may use the node's present coordinates (xsel.., xmot.. or
// xori..), on one line or as a block of variable and if lines that ends in
// the coordinate line.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::commands {

// The command on script line i; the line where the run goes on (the block's
// end line, else i).
int set_node_movem(Session& s, int i);
// The one-line form: items 1..3 the x, y, z expressions.
void set_node_move_1(Session& s, int i);
// Runs the block lines first..last of the script (last the coordinate line)
// for every selected node.
void set_node_move(Session& s, int i, int first, int last);

// Occurrences of word in text (case ignored, overlapping ones counted), or 0
// when a "!" stands before the first of them.
int num_buf(std::string_view text, std::string_view word);
// text names xsel, ysel or zsel / xmot, ymot or zmot (case ignored).
bool spell_check(std::string_view text);
bool spell_check2(std::string_view text);

}  // namespace kv::commands
