// English mode wording for the texts the program carries only in Japanese:
// one table, looked up by the Japanese text (CP932). Widgets, menus and
// messages that have no English routine of their own take their English
// text from here.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace kv::platform {

struct EnglishWord {
  const char* japanese;  // CP932, as the program shows it
  const char* english;
};

std::span<const EnglishWord> english_words();

// The English form of a whole text (blanks around it kept), or nullptr when
// the table has none.
const char* english_word(std::string_view japanese);

// The text as English mode shows it: its English form when there is one,
// else the text itself.
std::string in_language(bool english, std::string_view japanese);

// A message from a table text with %1 ... %9 replaced by args: the English
// form of the template in English mode (when the table has one), else the
// template itself.
std::string worded(bool english, std::string_view japanese_template, std::initializer_list<std::string_view> args);

// A CP932 path as this system names it: the drive root mapped to its native
// folder, in CP932 for messages; the path itself when it has no native form.
std::string shown_path(std::string_view cp932_path, const std::filesystem::path& drive_root);
// A text that may name an absolute path ("C:\\...", "/home/..\\x.kva"): as
// shown_path shows it when it does, else as it stands.
std::string shown_if_path(std::string_view cp932_text, const std::filesystem::path& drive_root);

}  // namespace kv::platform
