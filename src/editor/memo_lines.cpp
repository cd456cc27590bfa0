/*
 * Converts between memo lines, stored as CP932 bytes, and the character offsets the memo widget
 * uses for its selection. memo_macro_selset_form2 builds the offset table, and memo_macro_focus
 * reads it to form a selection and records the line in the shared script and editor state.
 */
#include "editor/memo_lines.h"

#include <algorithm>

#include "common/editor_state.h"
#include "platform/codepage.h"
#include "session/session.h"

namespace kv::editor {

// p must be the start of a character, since a trail byte can have the value of a lead byte.
std::size_t char_bytes(std::string_view t, std::size_t p) {
  return platform::is_cp932_lead(static_cast<unsigned char>(t[p])) && p + 1 < t.size() ? 2 : 1;
}

int widget_length(std::string_view cp932) {
  int n = 0;
  for (std::size_t i = 0; i < cp932.size(); i += char_bytes(cp932, i)) ++n;
  return n;
}

void memo_macro_selset_form2(Session& s) {
  const auto& memo = s.script.memo_macro;
  auto& pos = s.editor.memo_line_pos;
  pos.assign(memo.size() + 1, 0);
  // The added 1 stands for the line break. Lines of 3, 0 and 5 characters give 0, 4, 5 and 11; the
  // last entry lies past the end.
  for (std::size_t k = 1; k <= memo.size(); ++k) pos[k] = pos[k - 1] + widget_length(memo[k - 1]) + 1;
}

LineSelection memo_macro_focus(Session& s, int jx) {
  const auto& memo = s.script.memo_macro;
  EditorState& ed = s.editor;
  const int n = static_cast<int>(memo.size());
  LineSelection sel;
  if (jx >= n) return sel;
  if (static_cast<int>(ed.memo_line_pos.size()) != n + 1) memo_macro_selset_form2(s);
  int line = jx;
  if (jx < 0) {
    line = -1;
    for (int k = 0; k < n && line < 0; ++k)
      if (!memo[static_cast<std::size_t>(k)].empty()) line = k;
    if (line < 0) return sel;  // every line empty: nothing to select
  }
  const int len = widget_length(memo[static_cast<std::size_t>(line)]);
  sel.start = ed.memo_line_pos[static_cast<std::size_t>(line)];
  // An empty line asked for by number still gets a selection of length 1.
  sel.length = jx >= 0 ? std::max(1, len) : len;
  sel.valid = true;
  s.script.edit_num_line = line;
  ed.edit_num_00 = false;
  if (jx >= 0) {
    ed.jmemo = line;
    sel.take_focus = true;
  }
  return sel;
}

std::string edit_num_text(const Session& s) {
  const int n = s.script.edit_num_line;
  if (n < 0) return {};
  return n == 0 && s.editor.edit_num_00 ? "00" : std::to_string(n);
}

}  // namespace kv::editor
