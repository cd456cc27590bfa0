// The one-line explanation of a command word in the script window's status
// line, the red markers under its commas, and its layout in the help window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::editor {

// The explanation of a command word (CP932): the parameter-file row first,
// otherwise the last matching row of the table; empty when none matches.
std::string help_text(std::string_view word);

// Panel_set_only: the status line and the markers; window_width bounds them.
void Panel_set_only(Session& s, std::string_view word, int window_width, bool combo_enabled = true);
// Panel_set: the same, then the help window's lines while it is open from here.
void Panel_set(Session& s, std::string_view word, int window_width);

// The help window's lines for a word and its explanation: the word (with a
// closing "【...】" note and the fixed notes), then one sentence a line.
std::vector<std::string> help_window_lines(std::string_view word, std::string_view text);

// HELP1Click: the word the help window opens on.
std::string help_menu_word(const Session& s, std::string_view combo_text);

}  // namespace kv::editor
