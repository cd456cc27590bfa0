// Constraint entries: the fixed freedoms of nodes, in the order they were
// given. The node card statement's restraints and the deck readers add them;
// the constraint marks draw them. They live in a table of their own, so that
// elements added after a constraint never overwrite it.
#pragma once

#include <vector>

namespace kv::model {

struct MessageChannel;
struct ModelStore;

struct ConstraintEntry {
  int node = 0;  // node NUMBER
  int code = 0;  // decimal digits 1..6 name the fixed freedoms
};

struct ConstraintTable {
  std::vector<ConstraintEntry> entries;  // entry j at entries[j - 1]
  int count() const { return static_cast<int>(entries.size()); }
  void clear() { entries.clear(); }
};

// The table holds at most ne_capacity entries.
int constraint_capacity(const ModelStore& m);

// Appends one entry to m.constraints. When the table is full nothing is
// added, "ERROR Number of restraints exceed limitation " + capacity goes to
// the channel on script line `line` (an error: the run or read stops) and the
// result is false.
bool add_constraint(ModelStore& m, const MessageChannel& msg, int line, int node, int code);

}  // namespace kv::model
