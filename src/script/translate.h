// Rewriting a script with the English command words, its loop and if blocks
// indented by three blanks a level.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::script {

// Rewrites the editor's lines in place up to the last non-empty one; comment
// lines ("!") and lines of two characters or fewer stay as they are.
void translate_english(Session& s, std::vector<std::string>& lines);

// The English form of one line; leaves the line's items in line_tok. jrmax is
// not used (the table size is taken from the table).
std::string translate_english_buf(Session& s, std::string_view buf_moto, int jrmax = 0);

}  // namespace kv::script
