/*
 * Checks how a memo line index becomes a character range for the edit widget. Offsets are counted
 * in characters with one added per line end, and the focus function returns the range while
 * recording the chosen line in the session.
 */
#include "editor/memo_lines.h"

#include <gtest/gtest.h>

#include "common/editor_state.h"
#include "session/session.h"

namespace kv::editor {
namespace {

struct MemoLines : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(MemoLines, OffsetsCountCharactersAsTheWidgetDoes) {
  s.script.memo_macro = {"ab", "節点", "", "x"};
  memo_macro_selset_form2(s);
  // 節点 counts as two characters, not as its bytes: 3 + 2 + 1 = 6. The fifth entry is the position
  // after the last line.
  EXPECT_EQ(s.editor.memo_line_pos, (std::vector<int>{0, 3, 6, 7, 9}));
}

TEST_F(MemoLines, FocusSelectsTheLine) {
  s.script.memo_macro = {"", "node,1", "end"};
  LineSelection sel = memo_macro_focus(s, 2);
  EXPECT_TRUE(sel.valid);
  EXPECT_EQ(sel.start, 8);
  EXPECT_EQ(sel.length, 3);
  EXPECT_EQ(s.script.edit_num_line, 2);
  EXPECT_EQ(s.editor.jmemo, 2);

  sel = memo_macro_focus(s, 0);  // an empty line still selects one character
  EXPECT_EQ(sel.length, 1);
  EXPECT_FALSE(memo_macro_focus(s, 3).valid);
  // An index past the end is refused and the line chosen before it stays.
  EXPECT_EQ(s.script.edit_num_line, 0);
}

TEST_F(MemoLines, NegativeTakesTheFirstLineWithText) {
  s.script.memo_macro = {"", "node,1", "end"};
  s.editor.jmemo = 2;
  const LineSelection sel = memo_macro_focus(s, -1);
  EXPECT_EQ(sel.start, 1);
  EXPECT_EQ(sel.length, 6);
  // The automatic choice updates edit_num_line but neither takes the focus nor moves jmemo.
  EXPECT_FALSE(sel.take_focus);
  EXPECT_EQ(s.script.edit_num_line, 1);
  EXPECT_EQ(s.editor.jmemo, 2);

  s.script.memo_macro = {"", ""};
  EXPECT_FALSE(memo_macro_focus(s, -1).valid);
  // With no text in any line, nothing is selected and the earlier line number remains.
  EXPECT_EQ(s.script.edit_num_line, 1);
}

}  // namespace
}  // namespace kv::editor
