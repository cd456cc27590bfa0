// Where model routines send their messages: trace lines, warnings and errors
// of the script line being run, and the language they are worded in. The
// layer that owns the session builds one (script::message_channel).
#pragma once

#include <string_view>

namespace kv::model {

struct MessageChannel {
  // Writes one message of script line `line` (0-based; 0 for no line) to `to`.
  void (*write)(void* to, int line, std::string_view text) = nullptr;
  void* to = nullptr;
  bool eng = false;  // English wording

  void operator()(int line, std::string_view text) const {
    if (write) write(to, line, text);
  }
  // The English or the Japanese wording, as the language in force says.
  void operator()(int line, std::string_view en, std::string_view ja) const { (*this)(line, eng ? en : ja); }
};

}  // namespace kv::model
