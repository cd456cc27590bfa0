// The keyword pairs for translating scripts: English command words with up
// to three Japanese forms each, read by the translation and the English
// command picker.
#pragma once

#include <array>
#include <string_view>

namespace kv::script {

struct KeywordPair {
  std::string_view english;                  // first letter upper case; may be empty
  std::array<std::string_view, 3> japanese;  // unused forms are empty
};

// Rows in use (58); rows are numbered from 1.
int henkanh();
// Row r (1..henkanh()); an empty pair outside that range.
const KeywordPair& henkan(int r);

}  // namespace kv::script
