// Text templates of cards, messages and string items: the bare script names
// between quoted pieces ("..."+name+"...") become their current values as
// quoted fixed-width text in the digit settings of the run.
#pragma once

#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

struct ScriptState;

// The most "+" joins a template may have.
inline constexpr int kTemplateJoins = 30;

// True when text (any case) is exactly a variable, a named parameter, the
// loop variable of an active level, or a declared array's name followed by
// an index in square brackets.
bool hencheck_buf(const Session& s, std::string_view text);

// The value of such a name, formatted by its name (integer widths "keta..",
// hexadecimal "n_hex_..", integers, reals) and enclosed in double quotes.
std::string henkan_naka(Session& s, int i, std::string_view name);

// The template with its array indexes and bare script names replaced. More
// than 30 "+" joins are refused with a message; the text is then returned
// as it came.
std::string henkan_buf2_card(Session& s, int i, std::string_view templ);

// True when text, lower-cased, ends with the name of a declared array.
bool hairetu_check_mae(const ScriptState& st, std::string_view text);

}  // namespace kv::script
