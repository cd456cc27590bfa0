// Script variables: the variable command and the node variables of the node
// copy and move commands.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// The variable command on the current line (items 1 name, 2 value). A
// negative i lists only errors; -2 comes from the assignment of an if form.
void Set_hensuu(Session& s, int i);

// xsel/ysel/zsel, xmot/ymot/zmot and xori/yori/zori from node row n.
void Set_hensuu_zah1(Session& s, int i, int n);
void Set_hensuu_zah2(Session& s, int i, int n);
void Set_hensuu_zah3(Session& s, int i, int n);

// The run's own first variable and any later one: a new entry when the table
// has room (false when full).
bool add_variable(Session& s, int line, std::string_view name, double value);

}  // namespace kv::script
