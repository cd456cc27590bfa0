// Named sets follow their nodes and elements when a delete, merge or reorder
// renumbers the rows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::model {
struct SetStore;
}

namespace kv::commands {

// Number of the first set whose name equals name, ASCII letters compared
// without case; -1 when none does, -2 for an empty name.
int Nebuf_to_J(const model::SetStore& st, std::string_view name);

// Set J takes a new name, and so does its entry in the main window's set box.
void rename_set(Session& s, int J, const std::string& name);

// Element sets after the element rows changed: new_row[r] is the new row of
// old row r (1..rows), 0 when the element is gone. Members are scanned from
// the element selection base. may_lose: a non-temporary set may lose members
// without the error. Returns the summary text; the error (when a protected
// set lost members) is written through the message writer for line i.
std::string elem_sakujyo_fromset(Session& s, int i, int rows, const std::vector<int>& new_row, bool may_lose,
                                 int first_row = 0);

// Node sets after the node rows changed: old_num[r] is the node number old
// row r now stands for (sign ignored); node_index must already be rebuilt.
std::string node_sakujyo_fromset(Session& s, int i, int rows, const std::vector<int>& old_num, bool may_lose);

}  // namespace kv::commands
