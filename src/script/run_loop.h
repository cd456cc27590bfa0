// The interpreter's main loop over the script in the memo, and the include
// form test it shares with the dispatcher.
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
// The file-input form of line i: 0..3 conditions, -1 when it is no such line.
int file_input_line_check(const Session& s, int i);

}  // namespace kv::script
