// Names of output files: the file-name tokens of deck lines and the rule by
// which a file switch turns the output's path and a coded name into a path.
#pragma once

#include <string>
#include <string_view>

#include "common/name_tokens.h"

namespace kv {
struct Session;
}

namespace kv::output {

using app::henkan_marc_line;

// The path a switch gives: entry is the new text followed by a three-character
// code. A full path (":\" at 2-3) is taken as it is and its folders made.
std::string Change_output_name(Session& s, int i, std::string_view name, std::string_view entry);

// Makes the missing folders of path (one message on line i when i >= 1).
void folder_sakusei(Session& s, int i, std::string_view path);

}  // namespace kv::output
