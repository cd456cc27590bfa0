// Table data files: up to ten tables of (x, y) pairs, each opened by a start
// line with two identifiers and closed by an end line, read into the script
// arrays table_x and table_y for the graph window and the script itself.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}
namespace kv::script {
struct HandlerTable;
}

namespace kv::results {

// Reads the table file path for script line i; the number of tables opened.
int Read_table(Session& s, int i, std::string_view path);

// The first closed table whose identifiers table_x[k][1], table_x[k][2] equal
// id1 and id2; 0 when none, for a missing identifier, or before any table is
// closed (then with the error for line i).
int tid12_to_k(Session& s, int i, double id1, double id2);

// Gives the variable command its tid_to_k.
void register_result_services(script::HandlerTable& t);

}  // namespace kv::results
