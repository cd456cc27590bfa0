// Node temperatures from a plain text file: after the header lines, one line
// per node with its number, a separator and the value, into node_vec column
// 4; the post-processing panel opens when the file held one line per node.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::results {

// Item 4 of script line i gives the number of header lines (digits only,
// else 0). A line that does not read is reported with the file and line
// number and skipped, as is a node number the model does not hold.
void read_Temperature(Session& s, int i, const std::string& Tname);

}  // namespace kv::results
