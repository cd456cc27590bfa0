// The keyword pairs for translating scripts: English command words with up
// to three Japanese forms each, read by the translation and the English
// command picker.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kv::script {

struct KeywordPair {
  std::string_view english;                  // first letter upper case; may be empty
  std::array<std::string_view, 3> japanese;  // unused forms are empty
};

// Rows in use (58); rows are numbered from 1.
int henkanh();
// Row r (1..henkanh()); an empty pair outside that range.
const KeywordPair& henkan(int r);

// The English form of the command picker list: an entry of 2 bytes or more
// that equals the first or second Japanese form of a row becomes the row's
// English word; any other such entry, and one beginning "fcoo", becomes "*".
void Combo_replace(std::vector<std::string>& entries);

}  // namespace kv::script
