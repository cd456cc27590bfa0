// Searching the script memo up and down, with the search history, and
// replacing every occurrence. Texts compare with A-Z folded; positions count
// characters, and while line numbers are shown the prefix is never searched.
#pragma once

#include <string_view>

#include "editor/memo_lines.h"

namespace kv {
struct Session;
}

namespace kv::editor {

struct SearchOutcome {
  int line = -1;        // the line found or last changed; -1 none
  LineSelection caret;  // the caret on it
};

// One step downward from after the Edit_Num line (wrapping to line 0), or
// upward from before it (no wrap).
SearchOutcome Search_DOWN(Session& s, std::string_view text);
SearchOutcome Search_UP(Session& s, std::string_view text);

// ken_b2Click / ken_b1Click: a step with the history kept, and the restart
// from the first or the last line after repeated presses that find nothing new.
SearchOutcome search_button(Session& s, std::string_view text, bool down);

// tikan_visible: shows the replace button for a real replace text.
void tikan_visible(Session& s, std::string_view replace_text, std::string_view search_text);

// Replace_bClick: guards and the question, then Replace_ALL.
SearchOutcome Replace_bClick(Session& s, std::string_view search_text, std::string_view replace_text);
SearchOutcome Replace_ALL(Session& s, std::string_view search_text, std::string_view replace_text);

}  // namespace kv::editor
