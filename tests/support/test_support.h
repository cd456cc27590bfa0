// Shared test helpers of the floors above model/ and platform/: a session's
// model store sized small, plus the floor's own helpers.
#pragma once

#include <initializer_list>

#include "support/floor_support.h"

namespace kv {
struct Session;
}

namespace kv::test {

// Sizes the session's model store small for a test: ne nodes and elements,
// node numbers below node_num_max, ne result rows, 4 x ne face rows, `sets`
// sets and output groups. True when the store was allocated.
bool small_store(Session& s, int ne, int node_num_max, int sets = 2);

// Node number n at (x, y, z) in the next row of the store; returns the row.
int add_node(Session& s, int n, double x, double y = 0, double z = 0);
// An element of the kind code and node numbers in the next row, numbered as
// its row; returns the row.
int add_elem(Session& s, int kind, std::initializer_list<int> nodes, int prop = 1, int type = 1);

// The first other row of the face list with the same corners as row r (0:
// none), by a plain search of the list as it stands.
int coincident_row(const Session& s, int r);

}  // namespace kv::test
