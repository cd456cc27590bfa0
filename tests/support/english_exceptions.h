// English mode: what counts as a Japanese character, and the texts that stay
// Japanese in English mode on purpose.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv::test {

// A UTF-8 text holds kana, kanji or full-width forms. The ideographic space
// is a blank and does not count.
inline bool has_japanese(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    std::uint32_t cp = c;
    int n = 1;
    if (c >= 0xF0) cp = c & 0x07u, n = 4;
    else if (c >= 0xE0) cp = c & 0x0Fu, n = 3;
    else if (c >= 0xC0) cp = c & 0x1Fu, n = 2;
    for (int k = 1; k < n && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3Fu);
    i += static_cast<std::size_t>(n);
    if ((cp > 0x3000 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xFF01 && cp <= 0xFFEF)) return true;
  }
  return false;
}

// Texts that English mode keeps as they are, with the reason. control is
// "Window.object" (every text of that control), or empty: the text anywhere.
struct KeptText {
  const char* control;
  const char8_t* text;  // a text containing it is kept (empty: any)
  const char* reason;
};

inline constexpr KeptText kKeptInEnglish[] = {
    {"Form11.post_koumoku_combo", u8"", "result items: the ABAQUS/CalculiX list keeps its Japanese items"},
    {"Form6.post_koumoku_combo", u8"", "result items: the ABAQUS/CalculiX list keeps its Japanese items"},
    {"Form17.Label3", u8"", "the hidden fixed/variable switch: its captions are the state it toggles"},
    {"Form17.Label4", u8"", "the hidden fixed/variable switch: its captions are the state it toggles"},
    {"Form1.bch_wait", u8"Copyしない", "the copy-wait choice's last item keeps its designed text in English"},
};

// Message calls whose Japanese text English mode shows on purpose, with the
// reason. file is the source path under src/, text a piece of the call.
struct KeptMessage {
  const char* file;
  const char8_t* text;
  const char* reason;
};

inline constexpr KeptMessage kJapaneseOnlyMessages[] = {
    {"commands/selection/set_select.cpp", u8"Error 1st Item must be ｎ or a or r",
     "English text as designed: the selection letters are written in full width, as the script accepts them"},
    {"run/command_tables.cpp", u8"Error  function 面要素作成 has finished",
     "English text as designed: it names the withdrawn command by the Japanese word the line used"},
    {"commands/element/cover.cpp", u8"ERROR 、0 is not acceptable", "English text as designed, with its Japanese comma"},
    {"commands/element/elem_copy.cpp", u8"Elements has copied。", "English text as designed, with its Japanese full stop"},
};

// where: "Window.object ..." as the window walk names a text.
inline bool japanese_allowed(std::string_view where, std::string_view utf8) {
  for (const KeptText& k : kKeptInEnglish) {
    const std::string_view c = k.control;
    if (!c.empty() && where.substr(0, c.size()) != c) continue;
    if (utf8.find(reinterpret_cast<const char*>(k.text)) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace kv::test
