// The memo's line table and placing the caret on a line.
#pragma once

#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::editor {

// Bytes of the CP932 character at byte p (a lead byte at the end counts alone).
std::size_t char_bytes(std::string_view t, std::size_t p);

// Characters of a CP932 line as the memo widget counts them (one per
// character: every CP932 character is one UTF-16 unit).
int widget_length(std::string_view cp932);

// Rebuilds memo_line_pos from memo_macro: the widget's offset of each line start.
void memo_macro_selset_form2(Session& s);

// The selection memo_macro_focus asks of the widget.
struct LineSelection {
  int start = 0, length = 0;
  bool valid = false;
  bool take_focus = false;
};
// Puts the caret on memo line jx: Edit_Num shows it and (jx >= 0) jmemo takes
// it. Negative jx takes the first line holding any character. Nothing for a
// line at or beyond the line count.
LineSelection memo_macro_focus(Session& s, int jx);

// The text of Edit_Num: the line number, "00" after a find on line 0, empty for none.
std::string edit_num_text(const Session& s);

}  // namespace kv::editor
