// Text items of commands: string variables cha__0..cha__9, the special names
// mtitle, rn_tit and data_name, double-quoted literals and "+" joins.
#pragma once

#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// buf with every unquoted cha__N replaced by the quoted value of string
// variable N; unchanged while the string variables are off. An unset
// variable is still replaced and reported.
std::string henkan_cha(Session& s, int i, std::string_view buf);

// The text of a set-name item.
std::string set_buf_to_buf(Session& s, int i, std::string_view buf);

// The text of an output item (messages, deck lines, captions).
std::string shutu_buf_to_buf(Session& s, int i, std::string_view buf);

// buf with the plus marker of quoted "+" signs turned back, while use_p is set.
std::string buf_to_buf_mama(const Session& s, int i, std::string_view buf);

}  // namespace kv::script
