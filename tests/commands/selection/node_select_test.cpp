// The node selection command: the combination rule of the modes, the
// special kinds, number ranges, nearness, lines and distances.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "commands/node/node_fixture.h"
#include "commands/selection/node_select.h"
#include "commands/selection/selection_state.h"

namespace kv::commands {
namespace {

struct NodeSelect : test::NodeFixture {
  // Nodes 1..n at x = 0 .. n - 1.
  void row_of_nodes(int n) {
    for (int k = 1; k <= n; ++k) put(k, k - 1.0, 0, 0);
  }
  // Writes the flag of every row, so nodes missing from nums are unselected.
  void select(const std::set<int>& nums) {
    for (int r = 1; r <= s.model.node_count; ++r)
      s.model.node_flag[static_cast<std::size_t>(r)][2] = nums.count(s.model.node_num[static_cast<std::size_t>(r)]) > 0;
  }
  // Collects node numbers in a set, so results compare by number whatever the row order.
  std::set<int> selected() const {
    std::set<int> out;
    for (int r = 1; r <= s.model.node_count; ++r)
      if (s.model.node_flag[static_cast<std::size_t>(r)][2]) out.insert(s.model.node_num[static_cast<std::size_t>(r)]);
    return out;
  }
  void nsel(const std::string& items) { line("節点選択," + items, Set_nsel); }
};

std::set<int> range(int a, int b) {
  std::set<int> out;
  for (int k = a; k <= b; ++k) out.insert(k);
  return out;
}

TEST_F(NodeSelect, CombinationRuleOfTheModes) {
  // Selection before: 1..5; candidates: 4..7.
  struct {
    // r keeps the overlap 4 and 5, a joins both sets, and d and rej remove the candidates. alld
    // ignores the earlier selection and takes all ten nodes without 4 to 7, which brings in 8 to
    // 10. rev inverts the earlier selection, and n,rev does the same although its mode is 0.
    const char* line;
    std::set<int> after;
    int mode;
  } cases[] = {
      {"n,n,4,7", range(4, 7), 0},
      {"ｎ,n,4,7", range(4, 7), 0},
      {"N,n,4,7", range(4, 7), 0},
      {"r,n,4,7", {4, 5}, 1},
      {"ｒ,n,4,7", {4, 5}, 1},
      {"a,n,4,7", range(1, 7), 2},
      {"ａ,n,4,7", range(1, 7), 2},
      {"d,n,4,7", {1, 2, 3}, -1},
      {"rej,n,4,7", {1, 2, 3}, -1},
      {"alld,n,4,7", {1, 2, 3, 8, 9, 10}, -2},
      {"rev", range(6, 10), -3},
      {"n,rev", range(6, 10), 0},
  };
  row_of_nodes(10);
  for (const auto& c : cases) {
    select(range(1, 5));
    // No case expects 5, so a line that fails to set the mode is noticed.
    s.sel.sel_mode = 5;
    nsel(c.line);
    EXPECT_FALSE(s.script.err_flag) << c.line << " " << last();
    EXPECT_EQ(selected(), c.after) << c.line;
    EXPECT_EQ(s.sel.sel_mode, c.mode) << c.line;
  }
}

TEST_F(NodeSelect, FullWidthCapitalIsNoModeWord) {
  s.app.eng_mode = false;
  row_of_nodes(3);
  select({2});
  // Plain N and the full-width small letter are accepted as mode words, but the full-width capital
  // is not. The line is refused before the selection is touched, so node 2 stays.
  nsel("Ｎ,n,1,3");
  EXPECT_EQ(last(), "エラー、項目　１番目の指定が誤りです。n,r,a,d,all,mall,seall,rev　のいずれかを指定ください。現在の入力＝Ｎ");
  EXPECT_EQ(selected(), std::set<int>{2});
}

TEST_F(NodeSelect, TheBaseKeepsLowerNumbersOut) {
  row_of_nodes(10);
  nsel("kijun,4,0");
  EXPECT_EQ(last(), "Node Select Base=4 Element Select Base0");
  EXPECT_EQ(s.sel.sel_rec.base_node_count, 10);
  select({1, 2});
  nsel("a,x,0,9");  // a coordinate kind unselects the nodes below the base
  EXPECT_EQ(selected(), range(4, 10));
  select({1, 2});
  nsel("a,n,1,10");  // the number kind leaves them in mode add
  // Node 3 is in the range but below the base, so it is not added; 1 and 2 are there only because
  // they were selected before.
  EXPECT_EQ(selected(), (std::set<int>{1, 2, 4, 5, 6, 7, 8, 9, 10}));
  nsel("all");
  EXPECT_EQ(selected(), range(4, 10));
  nsel("alld,n,5,10");  // ... and selects them in mode exclude from all
  EXPECT_EQ(selected(), (std::set<int>{1, 2, 3, 4}));
}

TEST_F(NodeSelect, RepeatedNumberRanges) {
  s.app.eng_mode = false;
  row_of_nodes(40);
  // Three passes with an increment of 10 give 1 to 10, 11 to 20 and 21 to 30. The next line moves
  // by 5, less than the ten numbers of the range, so its windows would overlap and it is refused.
  nsel("n,n,1,10,1,3,10");
  EXPECT_EQ(selected(), range(1, 30));
  EXPECT_EQ(s.sel.sel_rec.sel_count, 30);
  EXPECT_EQ(s.sel.sel_range.step, 1);
  nsel("n,n,1,10,1,3,5");
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last().rfind("エラー　増分値が小さく不適切です　入力⑦　増分値は 10　以上の値が必要です", 0), 0u) << last();
  EXPECT_TRUE(selected().empty());  // mode new cleared the selection first
}

TEST_F(NodeSelect, NumberStepsAndTheirReport) {
  row_of_nodes(12);
  // A step of -1 turns the range round when it is written downwards; on 1 to 10 it leaves only the
  // two ends, as * does. In the last case 2 to 3 repeats at 7 to 8, then both move up by 10 to 12
  // to 13 and 17 to 18, of which only node 12 exists.
  struct {
    const char* line;
    std::set<int> after;
  } cases[] = {
      {"n,n,10,1,-1", range(1, 10)},
      {"n,n,1,10,-1", {1, 10}},
      {"n,n,1,10,*", {1, 10}},
      {"n,n,10,1,*", {1, 10}},
      {"n,n,1,10,3", {1, 4, 7, 10}},
      {"n,n,1,10,0", range(1, 10)},
      {"n,n,3", {3}},
      {"n,node,2,3,1,2,5,2,10", {2, 3, 7, 8, 12}},
  };
  for (const auto& c : cases) {
    nsel(c.line);
    EXPECT_FALSE(s.script.err_flag) << c.line << " " << last();
    EXPECT_EQ(selected(), c.after) << c.line;
  }
  nsel("n,n,1,10,1");
  EXPECT_EQ(last(), "Select nodes by node number from1 to 10　Step=1 Number of nodes selected=10");
  // Items six and seven ask for a repeat, which is taken with mode n but not with r.
  nsel("r,n,1,10,1,2,20");
  EXPECT_EQ(last(), "ERROR ERROR 1st Item must be \"n\" oterwise 6th Item must be blunk1");
}

TEST_F(NodeSelect, RepeatCountsAreChecked) {
  row_of_nodes(3);
  for (const char* l : {"n,n,1,1,1,2,0", "n,n,1,1,1,20,100000000", "n,n,1,1,1,10001,2"}) {
    // Cleared before each line, so a flag left by the previous one cannot pass for a refusal.
    s.script.err_flag = false;
    nsel(l);
    EXPECT_TRUE(s.script.err_flag) << l;
    EXPECT_EQ(last().rfind("ERROR ERROR　Number of Operation =", 0), 0u) << last();
  }
  s.script.err_flag = false;
  // The third window starts at 1 + 2 * 2147483647, about 4.3e9, which does not fit a 32-bit int.
  // The bounds need wider arithmetic, or they could wrap back onto real nodes.
  nsel("n,n,1,1,1,3,2147483647");  // no overflow: the windows lie beyond every node
  EXPECT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(selected(), std::set<int>{1});
}

TEST_F(NodeSelect, CoordinateWindows) {
  row_of_nodes(8);
  nsel("n,x,0,0");
  EXPECT_EQ(selected(), std::set<int>{1});
  put(20, 0.01, 0, 0);
  put(21, -0.011, 0, 0);
  nsel("n,x,0");
  EXPECT_EQ(selected(), (std::set<int>{1, 20}));  // [-0.01, 0.01], bounds included
  nsel("n,x,0,1,,3,2");  // 0..1, 2..3, 4..5
  EXPECT_EQ(selected(), (std::set<int>{1, 2, 3, 4, 5, 6, 20}));
  // The stored range is that of the first pass, not the last window 4 to 5.
  EXPECT_EQ(s.sel.coord_range, (std::array<double, 2>{0, 1}));
  // Bounds in falling order make an empty window. The step of -1 in the next line swaps them, and
  // x from 1 to 4 holds nodes 2 to 5.
  nsel("n,x,4,1");
  EXPECT_TRUE(selected().empty());
  nsel("n,x,4,1,-1");
  EXPECT_EQ(selected(), range(2, 5));
  EXPECT_EQ(last(), "sellct node by X coordinate from4 to 1　tolerance=0.01 Number of nodes selected=4 Global select by min max");
}

TEST_F(NodeSelect, CylindricalAngleWindowsWrap) {
  s.model.csys = {11, 0, 0, 0, 0, 0, 0};
  put(1, std::cos(5 * M_PI / 180), std::sin(5 * M_PI / 180), 0);
  put(2, std::cos(355 * M_PI / 180), std::sin(355 * M_PI / 180), 0);
  put(3, 0, 1, 0);
  put(4, 0, 0, 7);  // on the axis
  // Node 1 at 5 degrees has to match as 365 in the first window, and node 2 at 355 as -5 in the
  // second. Node 3 at 90 degrees is outside both, while the node on the axis is taken each time.
  for (const char* l : {"n,y,350,370", "n,y,-10,10", "n,ｙ,-10,10"}) {
    nsel(l);
    EXPECT_EQ(selected(), (std::set<int>{1, 2, 4})) << l;
  }
  s.model.csys[0] = 12;
  nsel("n,y,0,1");
  EXPECT_EQ(last(), "ERROR ERROR iregal use");  // no report follows
}

TEST_F(NodeSelect, NearestNodesTieToTheLowerRow) {
  put(5, 1, 0, 0);
  put(3, -1, 0, 0);
  put(9, 0.5, 0, 0);
  // Node 9 is the nearest at 0.5. Nodes 5 and 3 tie at distance 1, and the place goes to 5, which
  // has the lower row despite its higher number.
  nsel("n,near,0,0,0,2");
  EXPECT_EQ(selected(), (std::set<int>{9, 5}));
  EXPECT_EQ(s.sel.sel_rec.sel_count, 2);
  EXPECT_EQ(last(), "Select the nearest nodes to the point 0,0,0  Number of nodes selected=2 Select number of Point =2 ");
  nsel("n,near,0,0,0,3");
  EXPECT_EQ(selected(), (std::set<int>{3, 5, 9}));
  nsel("n,near,0,0,0,4");
  EXPECT_EQ(last().rfind("ERROR　selected nodes are not  sufficent must be exceed 4", 0), 0u) << last();
}

TEST_F(NodeSelect, NearestOnOneAxisLevelAndMoved) {
  put(1, 1, 0, 0);
  put(2, 1.005, 5, 0);
  put(3, 3, 0, 0);
  // A count of -1 takes the whole level of the nearest node: node 2 is nearest in x, and node 1
  // lies within the tolerance of it. The y of 5 plays no part in nearx.
  nsel("n,nearx,1.2,,,-1");
  EXPECT_EQ(selected(), (std::set<int>{1, 2}));
  // The last item moves the node found onto the given x.
  nsel("n,nearx,2.5,,,1,1");
  EXPECT_EQ(selected(), std::set<int>{3});
  EXPECT_EQ(at(3), (std::array<double, 3>{2.5, 0, 0}));
  s.model.csys[0] = 11;
  nsel("n,near,0,0,0");
  EXPECT_EQ(last(), "ERROR Must be Global coordinate");
}

TEST_F(NodeSelect, NodesAlongALine) {
  put(1, 0, 0, 0);
  put(2, 5, 0.005, 0);
  put(3, 10, 0, 0);
  put(4, 12, 0, 0);
  put(5, 5, 0.02, 0);
  put(6, 5, 0, 0.009);
  // Node 2 is 0.005 off the line and node 6 is 0.009, both within 0.01, while node 5 is 0.02 off.
  // Node 4 lies beyond the end point at x = 12 and is taken only with mugen.
  nsel("n,line,0,0,0,10,0,0");
  EXPECT_EQ(selected(), (std::set<int>{1, 2, 3, 6}));
  nsel("n,line,0,0,0,10,0,0,,mugen");
  EXPECT_EQ(selected(), (std::set<int>{1, 2, 3, 4, 6}));
  // With the tolerance cut to 0.001 only the end nodes 1 and 3 count as on the line, so only they
  // are removed.
  nsel("d,nline,1,3,0.001");
  EXPECT_EQ(selected(), (std::set<int>{2, 4, 6}));
  // Two equal points give no direction. The line is refused before mode n clears anything.
  nsel("n,line,1,1,1,1,1,1");
  EXPECT_EQ(last(), "Error: the two nodes have the same coordinates");
  EXPECT_EQ(selected(), (std::set<int>{2, 4, 6}));
}

TEST_F(NodeSelect, NodesInAPlaneThroughALine) {
  put(1, 0, 0, 0);
  put(2, 5, 5, 40);
  put(3, 5, 6, 0);
  // The plane contains the line and the z direction, so node 2 matches at z = 40. Node 3 is about
  // 0.71 away from it.
  nsel("n,xy,0,0,0,10,10,0");
  EXPECT_EQ(selected(), (std::set<int>{1, 2}));
}

TEST_F(NodeSelect, NodeAtADistanceAlongTheChain) {
  row_of_nodes(10);
  select({1, 2});
  // The items are the distance 5, the first node and the last node. The nodes are 1 apart, so the
  // walk ends at node 6, which replaces the selection although no mode word is given.
  nsel("ndis,,5,1,10");
  EXPECT_EQ(selected(), std::set<int>{6});
  nsel("ndis,,9,1,10");
  EXPECT_EQ(selected(), std::set<int>{6});  // nothing found: unchanged
  nsel("ndis,,0,1,10");
  EXPECT_EQ(selected(), std::set<int>{1});
  nsel("ndis,,2.5,1,10");
  EXPECT_EQ(selected(), std::set<int>{4});  // halfway: the farther node
}

TEST_F(NodeSelect, AMissingNumberEndsTheWalkWithOneError) {
  put(1, 0, 0, 0);
  put(2, 1, 0, 0);
  put(5, 2, 0, 0);
  // The walk goes by node number and stops at 3, the first one missing. The range runs on to 900,
  // yet there is only one message.
  nsel("ndis,,50,1,900");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(last(), "ERROR No Node Defined 2 3");
}

TEST_F(NodeSelect, ScriptMadeAndEarlierNodes) {
  row_of_nodes(4);
  // Slot 4 marks nodes made before the script: mall takes the nodes without the mark and ball
  // those with it.
  s.model.node_flag[1][4] = s.model.node_flag[2][4] = true;
  nsel("mall");
  EXPECT_EQ(selected(), (std::set<int>{3, 4}));
  nsel("ball");
  EXPECT_EQ(selected(), (std::set<int>{1, 2}));
  nsel("a,mall");
  EXPECT_EQ(selected(), range(1, 4));
}

TEST_F(NodeSelect, NodesOfTheSelectedElements) {
  row_of_nodes(6);
  auto& m = s.model;
  m.elem_count = 1;
  // Nodes start in slot 1 and unused slots are 0. Nodes 5 and 6 belong to no element, so they are
  // what seall_rev selects.
  m.elem_node[1] = {0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0};
  m.elem_flag[1][2] = true;
  nsel("seall");
  EXPECT_EQ(selected(), range(1, 4));
  nsel("seall_rev");
  EXPECT_EQ(selected(), (std::set<int>{5, 6}));
  nsel("all");
  nsel("d,seall");
  EXPECT_EQ(selected(), (std::set<int>{5, 6}));
  // A base below 1 is reported as given and the elements still start at row 1.
  nsel("kijun,1,-5");
  nsel("seall");
  EXPECT_EQ(selected(), range(1, 4));
}

TEST_F(NodeSelect, WrongKindClearsFirst) {
  row_of_nodes(3);
  select({1});
  // all is valid as the first word but not as a kind. Mode n clears the selection before the kind
  // is checked, so node 1 is lost although the line fails.
  nsel("n,all");
  EXPECT_EQ(last(), "Error Error Sentence is wrong. n,x,y,z must be set at second input");
  EXPECT_TRUE(selected().empty());
}

}  // namespace
}  // namespace kv::commands
