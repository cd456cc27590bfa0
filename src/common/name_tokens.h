// The name tokens of batch-making lines and output texts ("dname", "aat_1",
// ...): replaced by the names of an input file and of the work folder.
#pragma once

#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::app {

// line with its tokens replaced by the first output's name as it is, then
// every occurrence of mot (any case) by des when both are given. k: 21, 22
// output texts; 98, 99 file names, where only a leading "dnamy" / "dname" /
// "aat_2" and with 98 "aat_4" are tokens. i: the script line of the blueCFD
// message.
std::string henkan_marc_line(Session& s, std::string_view line, std::string_view mot, std::string_view des, int k,
                             int i);

// A batch line of run slot k (1..8) with its tokens replaced by the names of
// the slot's input deck, native paths quoted for sh where they stand.
std::string henkan_batch_line(Session& s, std::string_view line, int k, const std::string& deck);

// text quoted for sh as one word, or for the inside of a '...' or "..." the
// text already stands in.
enum class ShellContext { Outside, Single, Double };
std::string sh_quote(std::string_view text, ShellContext where);

// The quoting context at byte pos of a sh line (CP932).
ShellContext sh_context(std::string_view line, std::size_t pos);

}  // namespace kv::app
