/*
 * Checks the command that moves selected nodes to coordinates given as expressions, on one line or
 * in a block between a start and an end line. For each selected node the expressions are evaluated
 * with variables holding its position, named in one of three families ending in sel, mot or ori.
 * The handler returns the script line it stopped at, which lets the tests see where a block ends
 * or is refused. Node 2 is left unselected and must stay where it is.
 */
#include "commands/node/node_move.h"

#include <algorithm>

#include "commands/node/node_fixture.h"
#include "main_window/main_window_state.h"
#include "run/command_tables.h"

namespace kv::commands::test {
namespace {

struct NodeMove : NodeFixture {
  NodeMove() {
    put(1, 0, 0, 0, true);
    put(2, 5, 5, 5, false);
    put(3, 1, 2, 3, true);
  }
  // The script around the command: its line 3 is the start line.
  void script(std::initializer_list<std::string> block) {
    // Three filler lines occupy indexes 0 to 2, so the block starts at index 3, the line number
    // passed to the handler.
    s.script.memo_macro = {"a", "b", "c"};
    s.script.memo_macro.insert(s.script.memo_macro.end(), block);
    s.script.memo_macro.emplace_back(" ");
  }
  // Calls the command directly, without the command table; a single-line command returns its own
  // line number, 3.
  int move(const std::string& text) {
    script::Define_buf2x(s, 3, text);
    return set_node_movem(s, 3);
  }
  // Line 3 of the script through the command table's handler.
  int run_handler_line() {
    script::Define_buf2x(s, 3, s.script.memo_macro[3]);
    return script::run_handler(s, 3, script::Handler::set_node_movem);
  }
  void clear_error() {
    s.script.err_flag = false;
    s.status.error_box_shown = false;
    s.app.stop_flag = false;
  }
  // Counts list entries equal to the whole text, which shows whether a message was repeated for
  // each node.
  int count(const std::string& text) const {
    const auto& l = s.script.process_list;
    return static_cast<int>(std::count(l.begin(), l.end(), text));
  }
  using P = std::array<double, 3>;
  void unmoved() {
    EXPECT_EQ(at(1), (P{0, 0, 0}));
    EXPECT_EQ(at(2), (P{5, 5, 5}));
    EXPECT_EQ(at(3), (P{1, 2, 3}));
  }
};

TEST_F(NodeMove, OneLineMovesEverySelectedNodeByItsExpressions) {
  EXPECT_EQ(move("節点移動,xsel+1,ysel,zsel"), 3);
  EXPECT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(at(1), (P{1, 0, 0}));
  EXPECT_EQ(at(3), (P{2, 2, 3}));
  EXPECT_EQ(at(2), (P{5, 5, 5}));  // not selected
  EXPECT_EQ(last(), "Selected nodes moved  xsel+1 , ysel , zsel sel");
  EXPECT_EQ(s.script.func_use, 1);

  // Each family alone does the same.
  move("節点移動,xmot,ymot*2,zMOT-3");
  // Starts from the (2, 2, 3) left by the first move: y is 2 * 2 = 4 and z is 3 - 3 = 0. The
  // capitals in zMOT make no difference.
  EXPECT_EQ(at(3), (P{2, 4, 0}));
  EXPECT_EQ(last(), "Selected nodes moved  xmot , ymot*2 , zMOT-3 mot");
  move("節点移動,xori-2,yori,zori");
  EXPECT_EQ(at(3), (P{0, 4, 0}));
  EXPECT_FALSE(s.script.err_flag) << last();
}

TEST_F(NodeMove, FamiliesMayNotBeMixed) {
  // Tries sel with mot, ori with sel, and mot with ori; the three pairs share one message.
  for (const char* line : {"節点移動,xsel+1,ysel,zmot", "節点移動,xori,ysel,zsel", "節点移動,xmot,ymot,zori"}) {
    clear_error();
    move(line);
    EXPECT_EQ(last(), "error error. Use of both xmot and xsel is not acceptable") << line;
    EXPECT_TRUE(s.script.err_flag);
    unmoved();
  }
}

TEST_F(NodeMove, PlainNumbersMoveEveryNodeToOnePointAndSetNoVariables) {
  // Expressions without family words must not add script variables, so the count is compared
  // before and after the move.
  const int variables = s.script.hensuu_count;
  move("節点移動,7,8,9");
  EXPECT_EQ(at(1), (P{7, 8, 9}));
  EXPECT_EQ(at(3), (P{7, 8, 9}));
  EXPECT_EQ(s.script.hensuu_count, variables);
  EXPECT_EQ(s.script.func_use, 0);
  EXPECT_EQ(last(), "Selected nodes moved  7 , 8 , 9");
}

TEST_F(NodeMove, RefusalsOfTheCommandLine) {
  // Two coordinates are too few for the one-line form, and the command then asks for the block
  // form instead.
  move("節点移動,1,2");
  EXPECT_EQ(last(), "Error: please give start");
  unmoved();
  // With the selection emptied, the one-line form and the block form must both refuse.
  for (auto& f : s.model.node_flag) f[2] = false;
  for (const char* line : {"節点移動,1,2,3", "節点移動,start"}) {
    clear_error();
    EXPECT_EQ(move(line), 3);
    EXPECT_EQ(last(), "ERROR ERROR. No Nodes selected.");
    EXPECT_TRUE(s.script.err_flag);
  }
}

TEST_F(NodeMove, InACylindricalSystemTheVariablesAndTheLineAreRThetaZ) {
  s.model.csys = {11, 0, 0, 1, 0, 0, 0};
  // Node 3 is (1, 2) about the axis. Turning it by 90 degrees gives (-2, 1), and z returns to 3
  // because the origin's height of 1 is taken off and added again.
  move("節点移動,xsel,ysel+90,zsel");
  // Node 3 lies at r = sqrt(5) about the axis through (0, 0, 1).
  const P p = at(3);
  EXPECT_NEAR(p[0], -2, 1e-12);
  EXPECT_NEAR(p[1], 1, 1e-12);
  EXPECT_NEAR(p[2], 3, 1e-12);
}

TEST_F(NodeMove, BlockRunsItsLinesForEveryNodeAndGoesOnAtTheEndLine) {
  script({"節点移動,start", "d=xsel*2", "! a note", "if,xsel>0,then,d=10", "d,ysel,zsel+d", "節点移動,end"});
  // The start line is index 3 and the five lines after it are 4 to 8, so the script goes on from
  // the end line.
  EXPECT_EQ(run_handler_line(), 8);
  EXPECT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(at(1), (P{0, 0, 0}));     // d = 0, the condition does not hold
  EXPECT_EQ(at(3), (P{10, 2, 13}));  // d = 2, then 10
  EXPECT_EQ(at(2), (P{5, 5, 5}));
  // Only the first node's messages are listed.
  EXPECT_EQ(count("1- Start Moving Selected Nodes"), 1);
  EXPECT_EQ(count("!"), 1);
  EXPECT_EQ(count("Setting the Value of X-Y-Z."), 1);
  EXPECT_EQ(last(), "2-Finish Moving Nodes.");
  EXPECT_EQ(s.script.List_to_Memo[s.script.msg_no], 8);
  // The lines after the start line once each, the variable line twice.
  EXPECT_EQ(s.script.func_use, 6);
}

TEST_F(NodeMove, BlockRefusalsMoveNothing) {
  std::vector<std::string> far(31, "d=1");
  far.insert(far.begin(), "節点移動,start");
  far.emplace_back("節点移動,end");
  struct {
    std::vector<std::string> block;
    int result;
    const char* message;
  } cases[] = {
      {{"節点移動,start", "節点移動,end"}, 3, "Error accceptable scripts are if and equation( such as a=1)"},
      {{"節点移動,start", "節点,1,2,3,4", "xsel,ysel,zsel", "節点移動,end"}, 3,
       "Error accceptable scripts are if and equation( such as a=1)"},
      {{"節点移動,start", "d=1", "! no coordinates", "節点移動,end"}, 6,
       "ERROR please writedown x-y-z, before end of node move"},
      {{"節点移動,start", "d=1", "xsel,ysel", "節点移動,end"}, 6, "ERROR please writedown x-y-z, before end of node move"},
      {far, 3, "ERROR Pleas write down end."},
  };
  // An empty block or another command inside it is refused at the start line, 3. A block without
  // three coordinates is refused at its end line, 6, and neither a note nor a pair of values
  // counts as coordinates.
  for (const auto& c : cases) {
    clear_error();
    s.script.memo_macro = {"a", "b", "c"};
    s.script.memo_macro.insert(s.script.memo_macro.end(), c.block.begin(), c.block.end());
    EXPECT_EQ(run_handler_line(), c.result) << c.message;
    EXPECT_EQ(last(), c.message) << c.block[2];
    EXPECT_TRUE(s.script.err_flag);
    unmoved();
  }
}

TEST_F(NodeMove, BlockWithMixedFamiliesIsRefused) {
  script({"節点移動,start", "d=xmot", "xsel+d,ysel,zsel", "節点移動,end"});
  run_handler_line();
  // The families are mixed across two lines, not within one, so the block is judged as a whole.
  // Two nodes are selected, but the message appears once.
  EXPECT_EQ(count("error error. Use of both xmot and xsel is not acceptable"), 1);
  unmoved();
}

TEST_F(NodeMove, WordCounts) {
  struct {
    const char* text;
    const char* word;
    int count;
  } cases[] = {{"xsel+XSEL*ysel", "sel", 3}, {"a!xsel", "sel", 0}, {"xsel!xsel", "sel", 2},
               {"se", "sel", 0},             {"aaaa", "aa", 3},    {"!", "!", 1}};
  // Matches ignore case and may overlap, so aa occurs three times in aaaa. A word found only after
  // an exclamation mark counts 0, but once one stands before the mark the later one counts too.
  for (const auto& c : cases) EXPECT_EQ(num_buf(c.text, c.word), c.count) << c.text;
  // The word needs its coordinate letter in front: Zsel is recognised, sel alone is not.
  EXPECT_TRUE(spell_check("1+Zsel"));
  EXPECT_FALSE(spell_check("sel"));
  EXPECT_FALSE(spell_check("xmot"));
  EXPECT_TRUE(spell_check2("ymot"));
  EXPECT_FALSE(spell_check2("xori"));
}

}  // namespace
}  // namespace kv::commands::test
