// The interpreter's main loop over the script in the memo.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::script {

// Runs the script in memo_macro from its first line to "end"; returns the
// number of script lines read from distinct files.
long long Trace_memo(Session& s);
// The goto target of line i (item 1 lower-cased), with its message.
std::string set_jumpbuf(Session& s, int i);

}  // namespace kv::script
