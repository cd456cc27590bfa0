// From a message of the script run to the script line that wrote it: the
// slot, the read of the script file and the memo line.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {
struct ScriptState;

struct MessageOrigin {
  int slot = 0;           // script slot being run when it was written
  int read = 0;           // read number of the script file
  int line = 0;           // memo line index
  std::string_view file;  // the file of that read; empty when the read is unknown
};

// Where message i came from; false when the list has no such entry, the
// entry is one character or less, or the message lies beyond the origin tables.
bool message_origin(const ScriptState& st, int i, MessageOrigin& out);

// Shows the origin of message i: selects the slot's entry in the registered
// file list and the read's entry in the list of reads, loads the read's file
// into the memo when another file is shown there, and shows the line.
// False when nothing happened.
bool list_click_i(Session& s, int i);

// The message list's click: only while no run is going on.
bool ListBox_ProcessClick(Session& s, int selected);

}  // namespace kv::script
