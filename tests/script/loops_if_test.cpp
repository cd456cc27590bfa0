#include <gtest/gtest.h>

#include "script/evaluator.h"
#include "script/if_forms.h"
#include "script/lookup.h"
#include "script/loops.h"
#include "script/script_state.h"
#include "script/tokenizer.h"
#include "script/variables.h"
#include "session/session.h"

namespace kv::script {
namespace {

struct ScriptLines : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  ScriptLines() {
    reset_for_run(s);
    reset_run_loop(s.script);
    add_variable(s, 0, "kv_run", 0);
  }
  void line(int i, const std::string& text) { Define_buf2x(s, i, text); }
  double var(const std::string& name) {
    int e = jtarget_j(s, name, 3);
    return e ? s.script.hensuu_value[static_cast<std::size_t>(e)] : -1e300;
  }
  void set(const std::string& name, double v) {
    line(0, name + "=" + model_text(v));
    Set_hensuu(s, 0);
  }
  static std::string model_text(double v) { return std::to_string(v); }
  std::string last() const {
    const auto& l = s.script.process_list;
    return l.empty() ? "" : l[l.size() - 1];
  }
  // Value of the loop variable of level k in pass p.
  double loop_value(int k) {
    auto K = static_cast<std::size_t>(k);
    const auto& t = s.script.loop_tab;
    return static_cast<double>(t.counter[K]) * t.step[K] + t.offset[K];
  }
  int passes(int k) {
    auto K = static_cast<std::size_t>(k);
    return s.script.loop_tab.last[K] - s.script.loop_tab.start[K] + 1;
  }
};

TEST_F(ScriptLines, LoopRangesAndPasses) {
  struct {
    const char* text;
    bool no_pass;
    int passes;
    double first;
  } cases[] = {
      {"loop1,i=1,i=10", false, 10, 1}, {"loop1,i=10,i=1,-1", false, 10, 10}, {"loop1,i=3,i=3", false, 1, 3},
      {"loop1,i=1,i=10,-1", true, 0, 1}, {"loop1,i=10,i=1,1", true, 0, 10}, {"loop,i=1,i=9,2", false, 5, 1},
  };
  int n = 1;
  for (const auto& c : cases) {
    reset_for_run(s);
    reset_run_loop(s.script);
    line(n, c.text);
    EXPECT_EQ(Set_For_1(s, n, 1), c.no_pass) << c.text;
    EXPECT_FALSE(s.script.err_flag) << c.text << ": " << last();
    if (!c.no_pass) {
      EXPECT_EQ(passes(1), c.passes) << c.text;
    }
    EXPECT_EQ(loop_value(1), c.first) << c.text;
    ++n;
  }
}

TEST_F(ScriptLines, LoopRefusals) {
  s.app.eng_mode = true;
  struct {
    const char* text;
    const char* msg;
  } cases[] = {
      {"loop1,i=1,i=10,2", "Error  Loop Parameter  cannot be divided by step number.1-->10   Step=2"},
      {"loop1,i=1,i=10,0", "Error  Loop Parameter  wrong step number.1-->10   Step=0"},
      {"loop1,i=1,j=10", "Error　wrong loop sentense!   Parameter is not correct"},
  };
  for (const auto& c : cases) {
    reset_for_run(s);
    line(3, c.text);
    EXPECT_FALSE(Set_For_1(s, 3, 1));
    EXPECT_TRUE(s.script.err_flag) << c.text;
    EXPECT_EQ(last(), c.msg);
    EXPECT_FALSE(s.script.loop_active[1]);
  }
  reset_for_run(s);
  line(3, "loop6,i=1,i=2");
  EXPECT_FALSE(Set_For_1(s, 3, 6));
  EXPECT_TRUE(s.script.err_flag);
}

TEST_F(ScriptLines, LoopVariableIsCopiedIntoAVariableOfTheSameName) {
  set("k", 0);
  line(4, "loop2,k=2,k=8,3");
  EXPECT_FALSE(Set_For_1(s, 4, 2));
  EXPECT_TRUE(s.script.loop_var_upd[2]);
  EXPECT_EQ(var("k"), 2);
  EXPECT_EQ(Buf_To_Float(s, 4, "k*10"), 20);
  // The run loop's jump back: next pass.
  s.script.loop_iter[2] = 2;
  s.script.loop_tab.counter[2] = s.script.loop_tab.start[2] + 1;
  set_hensuu_to_futeisuu_k(s, 2);
  EXPECT_EQ(var("k"), 5);
}

TEST_F(ScriptLines, InnerLoopStartsAgainWithTheOuterValue) {
  set("i", 3);
  line(7, "loop2,j=1,j=i");
  ASSERT_FALSE(Set_For_1(s, 7, 2));
  EXPECT_EQ(passes(2), 3);
  set("i", 5);
  line(7, "loop2,j=1,j=i");
  ASSERT_FALSE(Set_For_2(s, 7, 2));
  EXPECT_EQ(passes(2), 5);
  EXPECT_EQ(s.script.loop_iter[2], 1);
}

TEST_F(ScriptLines, AssignmentFormWithElse) {
  set("x", 1);
  set("a", 0);
  line(5, "if,a>1,then,x=5,else,x=7");
  EXPECT_FALSE(Set_If(s, 5));
  EXPECT_EQ(var("x"), 7);
  set("a", 2);
  line(5, "if,a>1,then,x=5,else,x=7");
  Set_If(s, 5);
  EXPECT_EQ(var("x"), 5);
  EXPECT_FALSE(s.script.err_flag) << last();
  s.app.eng_mode = true;
  line(5, "if,a>1,then,x=6");
  Set_If(s, 5);
  EXPECT_NE(last().find(" Changed"), std::string::npos) << last();
  line(5, "if,a>1,then,x=5,else,y=7");
  Set_If(s, 5);
  EXPECT_TRUE(s.script.err_flag);
}

TEST_F(ScriptLines, IntegerTargetsRoundHalfToEven) {
  set("n", 0);
  line(2, "if,1=1,then,n=2.5");
  Set_If(s, 2);
  EXPECT_EQ(var("n"), 2);
  line(2, "if,1=1,then,n=3.5");
  Set_If(s, 2);
  EXPECT_EQ(var("n"), 4);
}

TEST_F(ScriptLines, UnknownTargetIsRefused) {
  s.app.eng_mode = true;
  line(2, "if,1=1,then,zz=3");
  Set_If(s, 2);
  EXPECT_EQ(last(), "ERROR ERROR  zz is not defined");
  EXPECT_EQ(jtarget_j(s, "zz", 3), 0);
}

TEST_F(ScriptLines, StatementFormMovesTheCommand) {
  set("a", 2);
  line(6, "if,a>1,then,node,1,0,0,0");
  EXPECT_TRUE(Set_If(s, 6));
  EXPECT_EQ(s.script.line_tok[0], "node");
  EXPECT_EQ(s.script.line_tok[4], "0");
  EXPECT_EQ(s.script.line_tok[5], "");
  set("a", 0);
  line(6, "if,a>1,then,node,1,0,0,0");
  EXPECT_FALSE(Set_If(s, 6));
  line(6, "if,a>1,then,node,1,0,0,0,else,node,2,0,0,0");
  EXPECT_TRUE(Set_If(s, 6));
  EXPECT_EQ(s.script.line_tok[1], "2");
  line(6, "if,a,then,node,1");  // no operator
  EXPECT_FALSE(Set_If(s, 6));
  EXPECT_TRUE(s.script.err_flag);
}

TEST_F(ScriptLines, BlockAndJumpForms) {
  set("a", 2);
  s.script.if_depth = 1;  // the run loop opened the level
  line(8, "if,a>1,and,a<5,then,begin");
  EXPECT_FALSE(Set_If(s, 8));
  EXPECT_TRUE(s.script.if_flags[2][1]);
  EXPECT_TRUE(s.script.if_flags[1][1]);
  line(8, "if,a>1,and,a<5,or,a=0,then,begin");
  Set_If(s, 8);
  EXPECT_TRUE(s.script.err_flag);  // mixed and/or
  EXPECT_EQ(last(), "エラー and 　または　or　による記述のみ　可能です　（混在利用は不可）");

  reset_for_run(s);
  line(9, "if,1<2,then,goto,End1");
  Set_If(s, 9);
  EXPECT_TRUE(s.script.skip_m);
  EXPECT_EQ(s.script.goto_label, "end1");
}

}  // namespace
}  // namespace kv::script
