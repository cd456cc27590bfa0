/*
 * Drives Set_hensuu with hand-made items and then looks at the variable table, the message list
 * and the error flag. The fixture's set() plays the part of the tokenizer, value() finds a
 * variable again by name, and last() gives the newest message. The tests cover rounding by name,
 * resetting, the capacity limit and the input checks. They also cover the side effects: window
 * size, node coordinates and the removal of a parameter of the same name.
 */
#include "script/variables.h"

#include <gtest/gtest.h>

#include "common/set_array.h"
#include "main_window/main_window_state.h"
#include "script/info_state.h"
#include "script/lookup.h"
#include "script/script_state.h"
#include "session/session.h"

namespace kv::script {
namespace {

struct Vars : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};

  // The run variable takes the first entry, so a test that sets one new variable ends with a
  // hensuu_count of 2.
  Vars() {
    reset_for_run(s);
    add_variable(s, 0, "kv_run", 0);  // the run's own first variable
  }
  // Lays the items out as a tokenized "変数,name,value,third" line. All slots are blanked first, so
  // an item of an earlier call cannot be taken for a third input.
  void set(const std::string& name, const std::string& value, int line = 1, const std::string& third = "") {
    s.script.line_tok.fill("");
    s.script.line_tok[0] = "変数";
    s.script.line_tok[1] = name;
    s.script.line_tok[2] = value;
    s.script.line_tok[3] = third;
    Set_hensuu(s, line);
  }
  double value(const std::string& name) {
    // jtarget_j gives 0 for an unknown name. The huge negative number then makes the comparison in
    // the test fail instead of reading entry 0.
    int e = jtarget_j(s, name, 3);
    return e ? s.script.hensuu_value[static_cast<std::size_t>(e)] : -1e300;
  }
  std::string last() const {
    // The empty case is caught first, because size() - 1 would wrap around on an empty list.
    const auto& l = s.script.process_list;
    return l.empty() ? "" : l[l.size() - 1];
  }
};

// The name decides whether a value is rounded: 2.5 is stored as 3 under "i" but stays 2.5 under
// "x". Halves go away from zero on both sides, so -2.5 becomes -3.
TEST_F(Vars, IntegerNamesRoundHalfAwayFromZero) {
  struct {
    const char* name;
    const char* value;
    double stored;
  } cases[] = {{"i", "2.5", 3}, {"i2", "-2.5", -3}, {"k", "0.4", 0}, {"x", "2.5", 2.5}, {"Mx", "1.5", 2}};
  for (const auto& c : cases) {
    set(c.name, c.value);
    EXPECT_EQ(value(c.name), c.stored) << c.name;
  }
  EXPECT_FALSE(s.script.err_flag);
}

// Names match regardless of case: "A" finds "a", the expression reads the old 3 and stores 4. The
// count stays at 2, the run variable and "a".
TEST_F(Vars, ResetKeepsTheNumberAndReportsTheOldValue) {
  s.app.eng_mode = true;
  set("a", "3");
  EXPECT_NE(last().find("Temporary (Real) a has been set to"), std::string::npos) << last();
  EXPECT_NE(last().find("[1]"), std::string::npos) << last();
  set("A", "a+1");
  EXPECT_EQ(value("a"), 4);
  EXPECT_EQ(s.script.hensuu_count, 2);
  EXPECT_NE(last().find(" reset  from "), std::string::npos) << last();
}

// A name in parentheses is an initial value only. "(a)" finds "a" and leaves its 3 alone, with a
// message about the value not assigned; "(b)" finds nothing and creates "b".
TEST_F(Vars, KeepOldFormSetsOnlyNewVariables) {
  set("a", "3");
  set("(a)", "7");
  EXPECT_EQ(value("a"), 3);
  EXPECT_NE(last().find("値 7 の代入は行いません。"), std::string::npos) << last();
  set("(b)", "7");
  EXPECT_EQ(value("b"), 7);
}

TEST_F(Vars, TheTableHoldsAtMost2499Variables) {
  // The run variable already holds one entry, so the 2498 names v2 to v2499 fill the table to
  // 2499. The negative line number keeps these calls out of the message list.
  for (int k = 2; k <= 2499; ++k) set("v" + std::to_string(k), "1", -1);
  EXPECT_EQ(s.script.hensuu_count, 2499);
  EXPECT_FALSE(s.script.err_flag);
  set("one_more", "1");
  EXPECT_EQ(s.script.hensuu_count, 2499);
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last(), "エラー 変数設定数が多すぎます Max=2500");
}

// With both window flags set, bad input is refused before anything is stored: a number as name, a
// missing value, an operator without operand, an unclosed parenthesis and an unknown third item.
TEST_F(Vars, ChecksWhileTheScriptWindowChecks) {
  s.script.macro_h = true;
  s.script.script_window_shown = true;
  s.app.eng_mode = true;
  struct {
    const char* name;
    const char* value;
    const char* third;
    const char* msg;
  } cases[] = {
      {"12", "5", "", "Error please do not set Number."},
      {"a", "", "", "ERROR ERROR 2nd input is wrong."},
      {"a", "3*", "", "ERROR temporary 3* is wrong"},
      {"a", "(3+4", "", "ERROR temporary (3+4 is wrong"},
      {"a", "3", "4", "ERROR　3rd input item must be brunc. now 4."},
  };
  for (const auto& c : cases) {
    // The flag stays set after an error, so it is lowered by hand; otherwise a row that reports
    // nothing would pass on its predecessor's error.
    s.script.err_flag = false;
    set(c.name, c.value, 2, c.third);
    EXPECT_TRUE(s.script.err_flag) << c.name << "=" << c.value;
    EXPECT_EQ(last(), c.msg);
  }
  EXPECT_EQ(jtarget_j(s, "a", 3), 0) << "a refused line stores nothing";
}

TEST_F(Vars, WithoutChecksAnythingTheEvaluatorGivesIsStored) {
  set("a", "3*");  // the evaluator reports the empty operand
  EXPECT_TRUE(s.script.err_flag);
}

TEST_F(Vars, NegativeLinesListOnlyErrors) {
  std::size_t before = s.script.process_list.size();
  set("n", "5", -4);
  EXPECT_EQ(value("n"), 5);
  EXPECT_EQ(s.script.process_list.size(), before);
}

// The name "window_x" does two things at once: it is stored like another variable and it also sets
// the width of the main window.
TEST_F(Vars, WindowSizeNames) {
  set("window_x", "800");
  EXPECT_EQ(s.win.main_width, 800);
  EXPECT_EQ(value("window_x"), 800);
  EXPECT_TRUE(s.info.edit32_silver);
  EXPECT_NE(last().find("ウインドウサイズ設定"), std::string::npos);
}

TEST_F(Vars, NodeVariablesFollowTheNode) {
  s.model.caps.ne_capacity = 10;
  s.model.caps.node_num_max = 30;
  s.model.caps.data_capacity = 10;
  s.model.caps.face_limit = -40;
  // Set_array sizes the model arrays from the capacities above, so it has to succeed before
  // node_xyz is written.
  ASSERT_EQ(app::Set_array(s), app::AllocResult::Ok);
  s.model.node_xyz[1] = {0, 1, 2, 3, 0, 0, 0};
  s.model.node_xyz[2] = {0, 4, 5, 6, 0, 0, 0};
  // The last argument picks the node. Coordinates sit in slots 1 to 3 of its row, so node 1 gives
  // xsel 1 and zsel 3, and node 2 gives ysel 5.
  Set_hensuu_zah1(s, 1, 1);
  EXPECT_EQ(value("xsel"), 1);
  EXPECT_EQ(value("zsel"), 3);
  int count = s.script.hensuu_count;
  Set_hensuu_zah1(s, 1, 2);  // the remembered numbers take the new values
  EXPECT_EQ(value("ysel"), 5);
  EXPECT_EQ(s.script.hensuu_count, count);
  // The work array keeps the table number of zsel, which is how the second call updates the entry
  // instead of adding one.
  EXPECT_EQ(s.model.xyz_work[9], jtarget_j(s, "zsel", 3));
}

// The order inside Set_hensuu matters here: "t+1" has to be evaluated while the parameter t = 4
// still exists, giving 5, and only then may the parameter be removed.
TEST_F(Vars, AReadParameterGivesWayOnlyWhenTheLineIsAccepted) {
  s.script.read_para_kesto = true;
  s.script.jyousuu_count = 1;
  s.script.jyousuu_name[1] = "t";
  s.script.jyousuu_value[1] = 4;
  s.script.jyousuu_src[1] = LineRead{0, 1};  // read from a file, not a script line
  s.script.macro_h = true;
  set("t", "3*");  // refused: the parameter stays
  EXPECT_EQ(s.script.jyousuu_count, 1);
  s.script.err_flag = false;
  set("t", "t+1");  // accepted: the value still sees the parameter, then it goes
  EXPECT_EQ(s.script.jyousuu_count, 0);
  EXPECT_EQ(value("t"), 5);
}

}  // namespace
}  // namespace kv::script
