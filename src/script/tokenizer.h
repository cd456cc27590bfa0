// Splitting a script line into its items: blanks and comments dropped, quoted
// text protected, the short assignment forms rewritten into commands.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// The three bytes that stand for a "+" inside double quotes until a text
// routine turns them back.
inline constexpr std::string_view kPlusMarker = "}${";

// Fills line_tok[0..20] and len_buf[0..20] from one line; sets use_p when a
// quoted "+" became the plus marker. i is the 0-based line index; a negative
// i leaves the assignment forms (a=1, p==1, p<<1, cha__N=...) as written.
// Reports nothing. Allocates nothing once the item buffers have grown.
void Define_buf2x(Session& s, int i, std::string_view line);

// False after an error message for line i when the line holds the plus marker
// before its first "!"; lines of two bytes or fewer always pass.
bool Line_check(Session& s, int i, std::string_view line);

}  // namespace kv::script
