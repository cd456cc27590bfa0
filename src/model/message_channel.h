// The message channel every folder writes to: trace lines, warnings and
// errors of the line being run. Declared here, below every caller; the
// bookkeeping that links messages to script lines and files is
// script/messages.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// Writes one message of script line index `line` (0-based; 0 for no line). A
// negative line lists the message only when it is an error. An error (or any
// message once err_flag is set) sets err_flag and stop_flag, shows the error
// box and, in a command-line run, marks the first message for the command log
// (the command line saves the log when the run ends). A listed message is
// passed to ScriptState::on_message as it is recorded.
void Write_Message(Session& s, int line, std::string_view text);
// The same with the English or the Japanese wording, as the language in force says.
void Write_Message(Session& s, int line, std::string_view en, std::string_view ja);

}  // namespace kv::script
