// The writers of the node statement and the memo output, whatever the
// format: data lines only, for statement k = out_count, into the open deck.
// (Each format's element writer is in its folder under formats/.)
#pragma once

namespace kv {
struct Session;
}

namespace kv::output {

class DeckFiles;

// The node lines in the statement's layout.
void Save_Node(Session& s, DeckFiles& deck);

// The next block of the memo buffer between its markers; false (after an
// error message) when there is no such block.
bool Save_memo(Session& s, DeckFiles& deck);

}  // namespace kv::output
