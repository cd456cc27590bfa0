// The keyword dispatchers: every script line that the run loop does not handle
// itself goes to the dispatcher of the interface language, which runs its
// pre-checks and then its command table. A word one table does not know is
// handed to the other; a word neither knows stops the run.
#pragma once

namespace kv {
struct Session;
}

namespace kv::script {

// The Japanese dispatcher for line i (items already in line_tok). `first` is
// false only when the English dispatcher hands back a word it does not know.
// Returns the line where the run goes on: i, or the last line of a node-move
// block.
int Baai_wake_jap(Session& s, int i, bool first = true);
// The English dispatcher; same result.
int Baai_wake_eng(Session& s, int i);

}  // namespace kv::script
