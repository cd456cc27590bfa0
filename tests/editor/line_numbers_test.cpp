/*
 * Covers what the editor does to memo lines as a whole: numbering them, indenting them and linking
 * a picked line to its message in the process list. Numbers are real text inside memo_macro, so
 * numbering and indenting must take prefixes off and put them back without marking the script as
 * changed. The lookup from line to message relies on entries made beforehand with
 * set_memo_to_vlist. A shown stop button stands for a run in progress and blocks both numbering
 * and the change mark.
 */
#include "editor/line_numbers.h"

#include <gtest/gtest.h>

#include "common/editor_state.h"
#include "editor/output_link.h"
#include "main_window/main_window_state.h"
#include "session/session.h"

namespace kv::editor {
namespace {

using Lines = std::vector<std::string>;

struct LineNumbers : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(LineNumbers, OnAndOffAgain) {
  s.script.memo_macro = {"node,1,0,0,0", "", "end", ""};
  s.script.script_modified = true;
  switch_line_numbers(s, true);
  // An empty line in the middle gets a number, while the empty last line stays bare.
  EXPECT_EQ(s.script.memo_macro, (Lines{"0000| node,1,0,0,0", "0001| ", "0002| end", ""}));
  switch_line_numbers(s, true);  // renumbering does not stack prefixes
  EXPECT_EQ(s.script.memo_macro, (Lines{"0000| node,1,0,0,0", "0001| ", "0002| end", ""}));
  switch_line_numbers(s, false);
  EXPECT_EQ(s.script.memo_macro, (Lines{"node,1,0,0,0", "", "end", ""}));
  // Numbering leaves the change flag as it finds it; both values are tried, here true and below
  // false.
  EXPECT_TRUE(s.script.script_modified);
  s.script.script_modified = false;
  switch_line_numbers(s, true);
  EXPECT_FALSE(s.script.script_modified);
}

TEST_F(LineNumbers, LinesThatLookNumbered) {
  // Enough lines to pass 9999: four digits are a minimum width, so index 10000 takes five.
  Lines lines(10002, "x");
  // Digits without a bar and blank after them are the user's own text. They are kept when numbers
  // go on and survive when they come off.
  lines[0] = "123456";
  lines[1] = " 012| x";
  number_lines(lines, true, 0);
  EXPECT_EQ(lines[0], "0000| 123456");
  EXPECT_EQ(lines[10], "0010| x");
  EXPECT_EQ(lines[1000], "1000| x");
  EXPECT_EQ(lines[10000], "10000| x");
  number_lines(lines, false, 0);
  EXPECT_EQ(lines[0], "123456");
  EXPECT_EQ(lines[10000], "x");
  EXPECT_EQ(lines[10001], "x");
  // A blank before the digits means this is no number prefix, so taking numbers off leaves the
  // line whole.
  Lines blank{" 012| x"};
  number_lines(blank, false, 0);
  EXPECT_EQ(blank[0], " 012| x");
}

TEST_F(LineNumbers, CaretBackOnTheEditNumLine) {
  s.script.memo_macro = {"a", "bb", "c"};
  s.script.edit_num_line = 1;
  const LineSelection sel = switch_line_numbers(s, true);
  EXPECT_TRUE(sel.valid);
  EXPECT_EQ(sel.start, 8);
  EXPECT_EQ(sel.length, 8);
}

TEST_F(LineNumbers, NothingWhileARunIsGoing) {
  s.script.memo_macro = {"a"};
  s.status.stop_button_shown = true;
  switch_line_numbers(s, true);
  EXPECT_EQ(s.script.memo_macro, (Lines{"a"}));
}

TEST_F(LineNumbers, AutoIndent) {
  struct {
    Lines in, out;
  } cases[] = {
      {{"loop,i,1,3,1", "node,i,0,0,0", "loopend"}, {"loop,i,1,3,1", "   node,i,0,0,0", "loopend"}},
      {{"if,a,>,1,then,begin", "x=1", "end,else,begin", "x=2", "endif"},
       {"if,a,>,1,then,begin", "   x=1", "end,else,begin", "   x=2", "endif"}},
      {{"通常座標,1", "節点の補間,1,5,3", "node,1,0,0,0,,, ", "　　 節点,1"},
       {"全体系", "節点補間,1,5,3", "node,1,0,0,0", "節点,1"}},
      {{"節点移動,start", "node,1", "! note", "節点移動,end"}, {"節点移動,start", "   node,1", "   ! note", "節点移動,end"}},
  };
  // Each open block indents by three blanks. "end,else,begin" closes one block and opens the next,
  // so it stands at the outer level itself. The pass also rewrites some words, such as 節点の補間 to
  // 節点補間, drops trailing commas and blanks, and strips leading full-width blanks. A line starting
  // with "!" is indented like the others.
  for (auto& c : cases) {
    s.script.memo_macro = c.in;
    EXPECT_EQ(Auto_Indent(s), 0);
    EXPECT_EQ(s.script.memo_macro, c.out);
  }
  EXPECT_EQ(s.script.process_list[s.script.process_list.size() - 1], "自動インデント処理を、行いました");
  s.script.memo_macro = {"loop,i,1,3,1", "node,i,0,0,0"};
  // The loop is left open, so the result is 1 instead of 0, yet the lines are still indented.
  EXPECT_EQ(Auto_Indent(s), 1);
  EXPECT_EQ(s.script.memo_macro[1], "   node,i,0,0,0");
}

TEST_F(LineNumbers, AutoIndentCommandKeepsTheChangeFlagAndTheNumbers) {
  s.script.memo_macro = {"loop,i,1,3,1", "node,i,0,0,0", "loopend"};
  switch_line_numbers(s, true);
  s.script.memo_macro[1] = "0001|    node,i,0,0,0";
  a_indentClick(s);
  // With numbers shown the check finds no opener, the pass strips them and the numbering puts them back.
  EXPECT_EQ(s.script.memo_macro, (Lines{"0000| loop,i,1,3,1", "0001|    node,i,0,0,0", "0002| loopend"}));
  EXPECT_EQ(s.editor.status_text, "Auto indent has finished.");
  EXPECT_FALSE(s.script.script_modified);
}

TEST_F(LineNumbers, StructureCheckReportsABadIf) {
  s.script.memo_macro = {"if,a,==,b,then"};
  s.script.script_modified = true;
  a_indentClick(s);
  // A malformed if is reported with its line index, counted from 0, and stops the command before
  // it touches the memo, the status text or the change flag.
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0], "エラー 0 行目　If 文記述ミス 等式 又は goto begin　等記載願います  if,a,==,b,then");
  EXPECT_EQ(s.script.memo_macro, (Lines{"if,a,==,b,then"}));
  EXPECT_TRUE(s.editor.status_text.empty());
  EXPECT_TRUE(s.script.script_modified);

  s.script.memo_macro = {"loop,i,1,3,1", "x=1"};
  EXPECT_FALSE(Auto_Indent_check(s));  // unbalanced: no message of its own
  // The count is still the one notice from the bad if above.
  EXPECT_EQ(ui.notices.size(), 1u);
}

TEST_F(LineNumbers, MemoPickSelectsTheLinesMessage) {
  s.script.memo_macro = {"a", "b", "c"};
  s.script.cur_script = "C:\\m.kva";
  s.script.Vname[1] = "C:\\m.kva";
  s.script.read_count = 1;
  s.script.script_window_shown = true;
  s.script.process_list.push_back("m0");
  s.script.process_list.push_back("m1");
  script::set_memo_to_vlist(s.script, 1, 1, 1);
  Memo_pick(s, 1);
  EXPECT_EQ(s.editor.process_list_index, 1);
  // Reset to a value the pick does not leave for a linked line, so an unwanted selection would
  // show.
  s.editor.process_list_index = -1;
  Memo_pick(s, 2);  // the last line: nothing
  EXPECT_EQ(s.editor.process_list_index, -1);
}

TEST(OutputCount, TheNumberAfterTheCountKey) {
  const std::pair<std::string, int> cases[] = {
      {"節点出力 calc　　　節点・要素　出力記述回数=【3】【上限200】", 3},
      {"a.inp 要素出力 　　節点・要素　出力記述回数=【120】【上限200】", 120},
      {"Output Elem. a 　Output Num.=2 ( Limit=200)", 0},              // no Japanese key
      {"短い出力記述回数=【3】【上限200】", 0},                         // the key starts before byte 10
      {"節点出力 calc　　　節点・要素　出力記述回数=【3", 0},           // too near the end
      {"ｘｘｘｘ出力記述回数=【】【上限５】　出力記述回数=【12】【上限200】", 12},  // a hit without digits is passed
  };
  // A result of 0 means no usable count was found.
  for (const auto& [m, want] : cases) EXPECT_EQ(output_count_of(m), want) << m;
}

TEST_F(LineNumbers, MemoPickChoosesTheOutputEntryOfItsMessage) {
  s.script.memo_macro = {"節点出力,calc", "要素出力,calc", "end", ""};
  s.script.cur_script = "C:\\m.kva";
  s.script.Vname[1] = "C:\\m.kva";
  s.script.read_count = 1;
  s.script.script_window_shown = true;
  s.script.process_list.push_back("calc　　　節点・要素　出力記述回数=【1】【上限200】");
  s.script.process_list.push_back("calc 要素出力 　　節点・要素　出力記述回数=【2】【上限200】");
  script::set_memo_to_vlist(s.script, 0, 1, 0);
  script::set_memo_to_vlist(s.script, 1, 1, 1);
  // Message index -1 records that this line has no message.
  script::set_memo_to_vlist(s.script, 2, 1, -1);
  std::vector<int> chosen;
  // The hook stands in for the output panel and records the entries asked for. It holds chosen by
  // reference, so that vector must live as long as the hook can be called.
  s.part<OutputPanelLink>().choose_entry = [&chosen](Session&, int entry) { chosen.push_back(entry); };
  Memo_pick(s, 1);
  Memo_pick(s, 0);
  EXPECT_EQ(chosen, (std::vector<int>{1, 0}));
  Memo_pick(s, 2);  // "end": no message of its own
  EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(LineNumbers, UserEditsMarkTheScript) {
  memo_changed_by_user(s);
  EXPECT_TRUE(s.script.script_modified);
  s.script.script_modified = false;
  // With a run going, a change of the memo does not count as a user edit.
  s.status.stop_button_shown = true;
  memo_changed_by_user(s);
  EXPECT_FALSE(s.script.script_modified);
}

}  // namespace
}  // namespace kv::editor
