// Node merge (節点マージ): selected nodes closer than a tolerance become the
// one with the smallest number; element slots follow the survivors.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::commands {

// Item 1: the tolerance (empty: the selection tolerance). Returns the number
// of nodes removed. A line index below 1 acts for a caller, not a script
// line; -123 also skips the output refusal.
int Set_Node_Merge(Session& s, int i, int arg);

}  // namespace kv::commands
