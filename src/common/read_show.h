// What a reader shows as it goes and how its read ended, for whoever started
// it: the reader says, the caller decides what the windows show and whether
// the read stands.
#pragma once

#include <functional>
#include <string>

namespace kv {
struct StatusState;
}

namespace kv::app {

// The status lines a read writes: the main line (counts as they grow), the
// step line and the detail line (the block being read).
enum class ShowLine { Main, Step, Detail };

struct ReadShow {
  std::function<void(ShowLine, const std::string&)> line;
  // The progress bar shown at the read's start and taken down at its end.
  std::function<void(bool)> progress;

  void put(ShowLine l, const std::string& text) const {
    if (line) line(l, text);
  }
  void busy(bool on) const {
    if (progress) progress(on);
  }
};

// The session's status lines and progress flag, as the windows show them:
// what an interactive or batch read is given.
ReadShow status_show(StatusState& st);

// A fault that ends a read (said in the messages or a notice before the
// reader returns). The caller drops what the read left.
enum class ReadFault {
  None,
  NotRead,    // the file could not be read
  BadNumber,  // a field that does not read
  Limit,      // more than the model holds (nodes, elements, sets, faces, constraints)
  Invalid,    // a line the format does not allow
  Cut,        // the file ends inside a block
  Refused,    // a notice ended it (a count beyond a capacity, a kind not read)
};

}  // namespace kv::app
