// Reading the message back-mapping Memo_to_vlist of the script state, whose
// cells hold their message in a form that clears as zero bytes.
#pragma once

namespace kv::script {

struct ScriptState;

// The last message of (line, read): -1 when none since a clear reached the
// cell, 0 for a cell that no clear or message has reached; 0 outside the
// table and for read 0.
int memo_to_vlist(const ScriptState& st, int line, int read);

}  // namespace kv::script
