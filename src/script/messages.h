// The message channel of script runs: trace lines, warnings and errors, with
// the bookkeeping that links messages to script lines and files.
#pragma once

#include <string>
#include <string_view>

#include "model/message_channel.h"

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

// The message channel of model routines, writing to this session's list in
// the language of the session.
model::MessageChannel message_channel(Session& s);

// True when the first four bytes are "警告" or "エラ", or read "erro" in any case.
bool is_error_text(std::string_view text);

// Saves the message list, one item a line ended by CR LF, CP932, to a path in
// the script's form ("X:\..." or "/..."). False with a reason in *error; an
// old file is then left as it was.
bool save_process_list(const Session& s, std::string_view cp932_path, std::string* error = nullptr);

}  // namespace kv::script
