// The output file statement: from its place in the plan on, the deck goes
// into another file (ANSI or UTF-8), or a file is deleted; without a name it
// sets the run's default deck encoding.
#pragma once

namespace kv {
struct Session;
}

namespace kv::output {

// Registers the plan and text entries of line i and checks the name.
void register_file_change(Session& s, int i);

}  // namespace kv::output
