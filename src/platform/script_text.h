// Script files as Linux editors write them: a file that begins with a UTF-8
// byte-order mark, or is valid UTF-8 as a whole and holds multi-byte
// characters, is UTF-8 and becomes CP932 for the run; anything else is CP932
// as it stands (CP932 Japanese text is practically never valid UTF-8).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kv::platform {

enum class TextEncoding { Cp932, Utf8, Utf8Bom };

struct ScriptText {
  std::string cp932;  // the text for the run (empty when !ok)
  TextEncoding encoding = TextEncoding::Cp932;
  bool ok = true;
  std::size_t bad_line = 0;  // 1-based line of the first character that fails
  char32_t bad_char = 0;     // that character; 0 when its bytes are no UTF-8
};

ScriptText decode_script_text(std::string_view bytes);
// The same, taking the bytes over: a file that needs no conversion is not
// copied.
ScriptText decode_script_text(std::string&& bytes);

// "line 3: character U+00E9 has no CP932 form" (ASCII, for either language).
std::string script_text_fault(const ScriptText& t);

// CP932 text written back in the encoding its file was read in.
std::string encode_script_text(std::string_view cp932, TextEncoding encoding);

}  // namespace kv::platform
