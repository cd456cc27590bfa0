// Node and element card statements: user templates for deck lines, one
// group per card line 1 with the selection of that moment; and the restraint
// command.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::output {

void Set_Node_card(Session& s, int i);
void Set_Elem_Card(Session& s, int i);

// The restraint command: item 1 is the code applied to the selected nodes.
void set_kousoku(Session& s, int i);
// Adds one constraint entry per selected node; the number of entries added.
int set_kousoku_xyz(Session& s, int i, int code);

// The node count the element-list tokens write for element row e.
int card_node_count_of(const Session& s, int e);

}  // namespace kv::output
