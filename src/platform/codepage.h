// Conversion between the program's CP932 byte strings and UTF-8 at the edges
// (terminal, file-system paths, Qt, files that must be UTF-8).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kv::platform {

struct Conversion {
  std::string text;         // the converted text (up to the first bad byte when !ok)
  bool ok = true;           // false: the input held a byte sequence that does not convert
  std::size_t bad_offset = 0;  // byte offset in the input of the first sequence that failed
};

// Strict conversions: an undecodable sequence stops the conversion and is reported.
Conversion cp932_to_utf8(std::string_view cp932);
Conversion utf8_to_cp932(std::string_view utf8);

// Lenient forms for display: each undecodable byte becomes a visible replacement
// (U+FFFD towards UTF-8, "?" towards CP932) and is counted in *bad when given.
std::string cp932_to_utf8_lossy(std::string_view cp932, std::size_t* bad = nullptr);
std::string utf8_to_cp932_lossy(std::string_view utf8, std::size_t* bad = nullptr);

// A CP932 text as one terminal line: UTF-8 (lossy), with every control byte
// but tab shown in caret notation ("^[" for ESC, "^J" for LF, "^?" for DEL),
// so script text cannot move the cursor or change the terminal's state.
std::string cp932_to_terminal(std::string_view cp932);

// True when every byte is 7-bit, so both encodings are the same bytes.
bool is_ascii(std::string_view s);

// CP932 lead byte of a double-byte character.
constexpr bool is_cp932_lead(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

}  // namespace kv::platform
