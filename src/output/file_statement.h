// The output file statement: from its place in the plan on, the deck goes
// into another file (ANSI or UTF-8), or a file is deleted; without a name it
// sets the run's default deck encoding.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::output {

// Registers the plan and text entries of line i and checks the name.
void register_file_change(Session& s, int i);

// The friction conditions the sibling suite's thermal solver reads: while
// its solver is chosen with a full executable path, the text lines between
// a "_qhxin.txt" switch and the next switch are collected ("*" + lines,
// closed with "+" in front). nullptr when that solver is not so chosen.
std::string* friction_collection(Session& s);

}  // namespace kv::output
