// Whether a text may become the name of a script variable, array or named
// parameter: no reserved word, no operator characters, nothing number-like.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// Names beginning with n, k, i, j or m (either case) hold whole numbers.
bool is_integer_name(std::string_view name);

// True when buf may NOT be used as a name; an error naming item 1 of the
// current line has then been written for line |i|. Makes no test while the
// script window is hidden.
bool dame_name_buf(Session& s, std::string_view buf, int i);

// dame_name_buf on item 1 of the current line.
bool dame_name(Session& s, int i);

// True when buf MAY be used (no exponent-like form, no operator characters);
// false after an error for line i.
bool bufcheck_e(Session& s, std::string_view buf, int i);

}  // namespace kv::script
