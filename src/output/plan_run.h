// The run of one output: the plan entries of its slice replayed into deck
// files, opening, switching and deleting files and calling the writers.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::output {

class DeckFiles;

// Entries first..last of output k into the file name (a CP932 path).
void Save_Output_data(Session& s, DeckFiles& deck, int k, int first, int last, const std::string& name);

// A message of the save: a notice box, or in a command-line run a listed
// message (no question waits there).
void save_notice(Session& s, const std::string& text);

}  // namespace kv::output
