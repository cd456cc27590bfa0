#include "editor/search.h"

#include <gtest/gtest.h>

#include "common/editor_state.h"
#include "editor/line_numbers.h"
#include "session/session.h"

namespace kv::editor {
namespace {

// ui is declared before s because s is built from it and members are built in that order.
struct Search : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(Search, FoldsAsciiLettersOnly) {
  s.script.memo_macro = {"ＡＢＣ", "x abc"};
  EXPECT_EQ(Search_DOWN(s, "ABC").line, 1);
  EXPECT_EQ(s.editor.status_text, "　　文字列　ABC　が　1　行目に見つかりました。");
  EXPECT_TRUE(s.editor.edit_num_found);
  s.script.memo_macro = {"ＡＢＣ"};
  s.script.edit_num_line = -1;
  EXPECT_EQ(Search_DOWN(s, "ABC").line, -1);
  EXPECT_EQ(s.editor.status_text, "　　文字列　ABC　が見つかりませんでした。");
  EXPECT_EQ(Search_DOWN(s, "ＡＢＣ").line, 0);
}

TEST_F(Search, FindOnLineZeroShowsDoubleZeroAndMovesOn) {
  s.script.memo_macro = {"abc", "abc"};
  s.script.edit_num_line = 0;  // "0": the search starts on line 0
  search_button(s, "abc", true);
  EXPECT_EQ(edit_num_text(s), "00");
  search_button(s, "abc", true);
  EXPECT_EQ(edit_num_text(s), "1");
  EXPECT_EQ(s.editor.search_history[0], "abc");
  EXPECT_EQ(s.editor.search_history[1], " ");
}

TEST_F(Search, DownwardWrapsAndRestartsAfterTwoFruitlessPresses) {
  s.script.memo_macro = {"x", "abc", "y"};
  s.script.edit_num_line = 2;
  EXPECT_EQ(search_button(s, "abc", true).line, 1);  // wrapped to line 0 without a message
  EXPECT_TRUE(ui.notices.empty());
  s.script.memo_macro = {"abc", "y"};
  s.script.edit_num_line = 1;
  search_button(s, "zz", true);  // wraps, "0"
  search_button(s, "zz", true);  // still "0": no restart from "0"
  EXPECT_TRUE(ui.notices.empty());
  s.script.edit_num_line = 1;
  search_button(s, "abc", true);  // finds line 0: "00"
  search_button(s, "q", true);    // nothing found: Edit_Num stays "00"
  search_button(s, "q", true);
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0], "最初の行から検索を行います");
  EXPECT_EQ(s.editor.i_search, 0);
}

TEST_F(Search, OneCharacterLinesAndTheNumberPrefix) {
  s.script.memo_macro = {"a", "b"};
  s.script.edit_num_line = -1;
  EXPECT_EQ(Search_DOWN(s, "a").line, 0);
  s.script.edit_num_line = -1;
  // Upward a one-character line is passed over, although the downward search has just found it.
  EXPECT_EQ(Search_UP(s, "a").line, -1);

  s.script.memo_macro = {"node", "node"};
  switch_line_numbers(s, true);
  s.script.edit_num_line = -1;
  // The shown number "0000| " is no part of the searched text, so neither the search nor the
  // replacement touches its zeros.
  EXPECT_EQ(Search_DOWN(s, "000").line, -1);
  EXPECT_EQ(Replace_ALL(s, "0", "9").line, -1);
  EXPECT_EQ(s.script.memo_macro[0], "0000| node");
  EXPECT_EQ(Search_UP(s, "NODE").line, 1);
  EXPECT_EQ(s.editor.search_button_red, 1);
}

TEST_F(Search, ReplaceAllNeverRescansTheInsertedText) {
  s.script.memo_macro = {"aaa", "a", "節a点a"};
  const SearchOutcome out = Replace_ALL(s, "a", "aa");
  EXPECT_EQ(s.script.memo_macro, (std::vector<std::string>{"aaaaaa", "a", "節aa点aa"}));
  EXPECT_EQ(s.editor.status_text, "　　文字列　a　を　aa　に変換しました。置換数＝5");
  EXPECT_EQ(out.line, 2);
  EXPECT_TRUE(s.script.script_modified);
  s.script.memo_macro = {"aaa"};
  Replace_ALL(s, "a", "aa");
  EXPECT_EQ(s.editor.status_text, "　　文字列　a　を　aa　に変換しました。置換数＝3");
}

TEST_F(Search, EmptyOrPlaceholderTextsChangeNothing) {
  s.script.memo_macro = {"abc"};
  EXPECT_EQ(Replace_ALL(s, "", "x").line, -1);
  EXPECT_EQ(Replace_ALL(s, "b", "置x").line, -1);
  EXPECT_EQ(ui.notices.back(), "スペルを誤っている可能性があります。置換は行いません");
  EXPECT_EQ(Search_DOWN(s, "").line, -1);
  search_button(s, "", true);
  search_button(s, "Search", true);
  EXPECT_EQ(s.editor.search_history[0], " ");
  // A yes is waiting, so only a refusal ahead of the question can leave the memo unchanged.
  ui.queued_answers = {true};
  EXPECT_EQ(Replace_bClick(s, "検索", "x").line, -1);
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_EQ(s.script.memo_macro, (std::vector<std::string>{"abc"}));
  EXPECT_FALSE(s.script.script_modified);
}

TEST_F(Search, ReplaceButtonAppearsForARealReplaceText) {
  tikan_visible(s, "置換", "abc");
  EXPECT_FALSE(s.editor.replace_b_shown);
  // The search text needs two characters: "a" keeps the button hidden, "ab" shows it.
  tikan_visible(s, "x", "a");
  EXPECT_FALSE(s.editor.replace_b_shown);
  tikan_visible(s, "x", "ab");
  EXPECT_TRUE(s.editor.replace_b_shown);
  tikan_visible(s, "ENG", "検索");
  EXPECT_TRUE(s.editor.translate_eng_enabled);
}

TEST_F(Search, NewWordsEnterTheHistoryOnTop) {
  s.script.memo_macro = {"abc"};
  // The second "a" neither adds an entry nor moves the old one up.
  for (std::string_view w : {"a", "b", "a"}) search_button(s, w, true);
  EXPECT_EQ(s.editor.search_history[0], "b");
  EXPECT_EQ(s.editor.search_history[1], "a");
  EXPECT_EQ(s.editor.search_history[2], " ");
}

}  // namespace
}  // namespace kv::editor
