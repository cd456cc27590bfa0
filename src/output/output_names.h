// Names of output files: the file-name tokens of deck lines and the rule by
// which a file switch turns the output's path and a coded name into a path.
#pragma once

#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::output {

// The file-name tokens ("dname", "aat_1", ...) of line replaced from the first
// output's name; modes 21 and 22 then replace source by destination (any
// case). Modes 98 and 99 are the file statement's narrower forms.
std::string henkan_marc_line(Session& s, std::string_view line, std::string_view source,
                             std::string_view destination, int mode, int i);

// The path a switch gives: entry is the new text followed by a three-character
// code. A full path (":\" at 2-3) is taken as it is and its folders made.
std::string Change_output_name(Session& s, int i, std::string_view name, std::string_view entry);

// Makes the missing folders of path (one message on line i when i >= 1).
void folder_sakusei(Session& s, int i, std::string_view path);

}  // namespace kv::output
