// Which argument boxes of the script window's command row are followed by a
// small gap, so that arguments that belong together (a point's three
// coordinates) stand as a group.
#pragma once

#include <string_view>

namespace kv::script {

// Grouping code of a command word: each decimal digit names an argument box
// (1..9; 0 would be box 10) after which a gap is left. 258: after 2, 5 and 8.
int define_dd(std::string_view word);

}  // namespace kv::script
