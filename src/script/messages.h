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

// True when the first four bytes are "警告" or "エラ", or read "erro" in any case.
bool is_error_text(std::string_view text);

// Saves the message list, one item a line ended by CR LF, CP932, to a path in
// the script's form ("X:\..." or "/..."). False with a reason in *error; an
// old file is then left as it was.
bool save_process_list(const Session& s, std::string_view cp932_path, std::string* error = nullptr);

}  // namespace kv::script
