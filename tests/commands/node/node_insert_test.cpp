/*
 * Runs insert commands on small hand-built node sets and checks coordinates, numbers and the
 * closing message. The selected nodes form a chain, and new nodes go into its gaps, the largest
 * first. With no sort key the chain follows node numbers, a new node takes the next number of the
 * sequence and the ones behind it move up. With a key such as x or -y the chain follows that
 * coordinate, and new nodes are numbered after the largest number or after a given one. Refused
 * commands set err_flag, and the node count shows that nothing was added.
 */
#include "commands/node/node_insert.h"

#include "commands/node/node_fixture.h"
#include "commands/selection/selection_state.h"
#include "main_window/main_window_state.h"
#include "run/command_tables.h"

namespace kv::commands::test {
namespace {

struct NodeInsert : NodeFixture {
  using P = std::array<double, 3>;
  void insert(const std::string& text) { line(text, set_nsel_add); }
  // Rows count from 1, so a result below 1 means the number is unknown and reads as not selected
  // instead of indexing the flags.
  bool selected(int n) {
    const int r = model::node_row(s.model, n);
    return r >= 1 && s.model.node_flag[static_cast<std::size_t>(r)][2];
  }
  // Needed between cases that share one fixture: a flag left set by the previous case would let
  // the next check of err_flag pass without a new refusal.
  void clear_error() {
    s.script.err_flag = false;
    s.status.error_box_shown = false;
    s.app.stop_flag = false;
  }
};

TEST_F(NodeInsert, NumberOrderRenumbersTheNodesBehindTheGap) {
  put(10, 0, 0, 0, true);
  put(20, 1, 0, 0, true);
  put(30, 2, 0, 0, true);
  // Both gaps are 1 long and the first wins, so the midpoint 0.5 is filled. Numbers step by 10,
  // which makes the new node 20 and pushes 20 to 30 and 30 to 40.
  insert("節点選択,add,1,sall");
  EXPECT_FALSE(s.script.err_flag) << last();
  ASSERT_EQ(s.model.node_count, 4);
  EXPECT_EQ(at(10), (P{0, 0, 0}));
  EXPECT_EQ(at(20), (P{0.5, 0, 0}));  // the new node
  EXPECT_EQ(at(30), (P{1, 0, 0}));    // was 20
  EXPECT_EQ(at(40), (P{2, 0, 0}));    // was 30
  // The new node sits in the last row although its number is second in the chain: renumbering
  // changes numbers, not rows.
  EXPECT_EQ(s.model.node_num[4], 20);
  EXPECT_TRUE(selected(20));
  EXPECT_EQ(last(),
            "Node number of selected node has been aranged automatically.  Add 1 nodes. Totally 1 nodes has added.  Num. "
            "of Selected Nodes=4");
}

TEST_F(NodeInsert, TheShortWordInsertsInNumberOrderFromTheLargestNumber) {
  s.app.eng_mode = false;
  put(10, 0, 0, 0, true);
  put(20, 1, 0, 0, true);
  put(30, 2, 0, 0, true);
  // Not selected, so it stays out of the chain: the message counts 5 selected nodes, three old and
  // two new.
  put(5, 9, 9, 9, false);
  script::Define_buf2x(s, 3, "節点追加,2");
  script::run_handler(s, 3, script::Handler::set_nsel_add);
  EXPECT_FALSE(s.script.err_flag) << last();
  // One node into each gap: 10, 20 (new), 30, 40 (new), 50.
  EXPECT_EQ(at(20), (P{0.5, 0, 0}));
  EXPECT_EQ(at(30), (P{1, 0, 0}));
  EXPECT_EQ(at(40), (P{1.5, 0, 0}));
  EXPECT_EQ(at(50), (P{2, 0, 0}));
  EXPECT_EQ(last(), "節点追加後、同一増分で節点番号順に並ぶよう、番号付替えとなります 1点追加 1点追加 計2点追加。選択点数=5");
}

TEST_F(NodeInsert, EachPassFillsTheLargestGap) {
  // Two nodes and three new ones: halves, then quarters.
  put(1, 0, 0, 0, true);
  put(2, 4, 0, 0, true);
  // The gap of 4 is halved at 2, then the first of the two gaps of 2 is halved at 1, then the
  // other at 3. Numbers follow the order of creation, not the position, and start at 3 because 2
  // was the largest.
  insert("節点選択,add,3,sall,x");
  EXPECT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(at(3), (P{2, 0, 0}));
  EXPECT_EQ(at(4), (P{1, 0, 0}));
  EXPECT_EQ(at(5), (P{3, 0, 0}));
  EXPECT_EQ(last(), "Num. of Selected Nodes are=2  Starting node num. of generated nodes is 3  Add 1 nodes.  Add 1 nodes.  Add "
                    "1 nodes. Totally 3 nodes has added.  Num. of Selected Nodes=5");
}

TEST_F(NodeInsert, KeysDirectionsAndStartNumbers) {
  struct {
    const char* line;
    int first_new;
    P first_at, second_at;
  } cases[] = {
      {"節点選択,add,2,sall,X", 8, {1, 0, 0}, {3, 0, 0}},
      {"節点選択,add,2,sall,+x", 8, {1, 0, 0}, {3, 0, 0}},
      {"節点選択,add,2,sall,-x", 8, {3, 0, 0}, {1, 0, 0}},  // the chain runs from the largest x
      {"節点選択,add,2,sall,y", 8, {3, 0, 0}, {1, 0, 0}},   // y is 4 - x here
      {"節点選択,add,2,sall,-y", 8, {1, 0, 0}, {3, 0, 0}},
      {"節点選択,add,2,sall,z,100", 101, {1, 0, 0}, {3, 0, 0}},
      {"節点選択,add,-2,sall,x", 8, {1, 0, 0}, {3, 0, 0}},  // a negative count works the same
  };
  // By x the chain is 1, 7, 2 with two equal gaps, so the first new node lands at x = 1 and the
  // second at x = 3; a reversed chain swaps them. Numbering starts at 7 + 1 = 8, or at 100 + 1 =
  // 101 when 100 is given.
  for (const auto& c : cases) {
    // Empties the reused store, so that the nodes of the previous case do not join the chain.
    s.model.node_count = 0;
    put(1, 0, 4, 0, true);
    put(2, 4, 0, 4, true);
    put(7, 2, 2, 2, true);  // the middle node
    insert(c.line);
    EXPECT_FALSE(s.script.err_flag) << c.line << ": " << last();
    const P a = at(c.first_new), b = at(c.first_new + 1);
    EXPECT_EQ(a[0], c.first_at[0]) << c.line;
    EXPECT_EQ(b[0], c.second_at[0]) << c.line;
  }
  // Without the first-pass text.
  EXPECT_EQ(last(), "  Add 1 nodes.  Add 1 nodes. Totally 2 nodes has added.  Num. of Selected Nodes=5");
}

TEST_F(NodeInsert, ALargeGapTakesSeveralNodesInOnePass) {
  // Gaps 1, 4 and 1: the large one takes 4 / 1 - 1 = 3 at once.
  put(1, 0, 0, 0, true);
  put(2, 1, 0, 0, true);
  put(3, 5, 0, 0, true);
  put(4, 6, 0, 0, true);
  // Three nodes cut the stretch from x = 1 to x = 5 into four steps of 1, giving 2, 3 and 4, and
  // the message reports a single pass.
  insert("節点選択,add,3,sall,x");
  EXPECT_EQ(at(5), (P{2, 0, 0}));
  EXPECT_EQ(at(6), (P{3, 0, 0}));
  EXPECT_EQ(at(7), (P{4, 0, 0}));
  EXPECT_EQ(last(), "Num. of Selected Nodes are=4  Starting node num. of generated nodes is 5  Add 3 nodes. Totally 3 nodes has "
                    "added.  Num. of Selected Nodes=7");
}

TEST_F(NodeInsert, NewNodesLieOnStraightLinesInAnyCoordinateSystem) {
  // Type 11 is a cylindrical system. Halfway along the arc the node would be near (0.707, 0.707);
  // the expected (0.5, 0.5) is the middle of the straight line.
  s.model.csys = {11, 0, 0, 0, 0, 0, 0};
  put(1, 1, 0, 0, true);
  put(2, 0, 1, 0, true);
  insert("節点選択,add,1,sall,y");
  EXPECT_EQ(at(3), (P{0.5, 0.5, 0}));
}

TEST_F(NodeInsert, OnlySelectedNodesFromTheSelectionBaseOn) {
  put(1, 0, 0, 0, true);
  put(2, 9, 0, 0, false);
  put(50, 2, 0, 0, true);
  put(60, 4, 0, 0, true);
  // Node 1 is selected but lies below the base of 10. If it took part, its gap of 2 would tie with
  // the one between 50 and 60 and come first, putting node 61 at x = 1. Node 2 is above neither
  // limit: it is not selected, and its number is below 10 too.
  s.sel.sel_rec.node_base = 10;
  insert("節点選択,add,1,sall,x");
  EXPECT_EQ(at(61), (P{3, 0, 0}));
}

TEST_F(NodeInsert, Refusals) {
  // Without a key the numbers must rise in equal steps, which 1, 2, 4 do not. The count is checked
  // before the number of nodes, as the case with no nodes shows. In the last case the step is 998,
  // so the old node 999 would have to become 1997.
  struct {
    std::vector<std::array<double, 4>> nodes;  // number, x, y, z (all selected)
    const char* line;
    const char* message;
  } cases[] = {
      {{{1, 0, 0, 0}, {2, 1, 0, 0}, {4, 2, 0, 0}}, "節点選択,add,1,sall", "ERROR Node order is not collect."},
      {{{1, 0, 0, 0}, {2, 1, 0, 0}}, "節点選択,add,0,sall,x", "Error Num. of additional nodes must be greater than 1."},
      {{{1, 0, 0, 0}}, "節点選択,add,2,sall,x", "ERROR Nubmer of nodes selected =1 Select more than 2 nodes."},
      {{}, "節点選択,add,0,sall,x", "Error Num. of additional nodes must be greater than 1."},
      {{{1, 0, 0, 0}, {2, 1, 0, 0}, {3, 1.001, 0, 0}}, "節点選択,add,1,sall,x", "Error Distance between node 2 and 3 is 0"},
      {{{1, 0, 0, 0}, {2, 1, 0, 0}}, "節点選択,add,1,sall,-q", "ERROR. Please set any one of X Y Z Node at 4th input"},
      {{{1, 0, 0, 0}, {2, 1, 0, 0}}, "節点追加,1,sall,-n", "ERROR. Please set any one of X Y Z Node at 3rd input"},
      // A start number whose next number is taken.
      {{{1, 0, 0, 0}, {2, 1, 0, 0}}, "節点選択,add,1,sall,x,1",
       "ERROR ERROR Node number 2 is used by a node that is not in the chain."},
      {{{1, 0, 0, 0}, {2, 1, 0, 0}}, "節点選択,add,1,sall,x,999",
       "Error Error Node Number must be greater than 0.　　amd must be less than 1000"},
      // The largest Integer as start number: no overflow, the same refusal.
      {{{1, 0, 0, 0}, {2, 1, 0, 0}}, "節点選択,add,1,sall,x,2147483647",
       "Error Error Node Number must be greater than 0.　　amd must be less than 1000"},
      // Renumbering would reach past the numbers a node may have.
      {{{1, 0, 0, 0}, {999, 1, 0, 0}}, "節点選択,add,1,sall",
       "Error Error Node Number must be greater than 0.　　amd must be less than 1000"},
  };
  for (const auto& c : cases) {
    clear_error();
    s.model.node_count = 0;
    for (const auto& n : c.nodes) put(static_cast<int>(n[0]), n[1], n[2], n[3], true);
    insert(c.line);
    EXPECT_EQ(last(), c.message) << c.line;
    EXPECT_TRUE(s.script.err_flag) << c.line;
    // The store must keep the size it had before the command.
    EXPECT_EQ(s.model.node_count, static_cast<int>(c.nodes.size())) << c.line;
  }
}

TEST_F(NodeInsert, RenumberingStopsAtANodeOutsideTheChain) {
  put(10, 0, 0, 0, true);
  put(20, 1, 0, 0, true);
  put(30, 2, 0, 0, true);
  put(40, 7, 7, 7, false);
  // Making room would turn node 30 into 40, a number held by an unselected node. The refusal comes
  // before anything is renumbered, so node 20 is still at x = 1.
  insert("節点選択,add,1,sall");
  EXPECT_EQ(last(), "ERROR ERROR Node number 40 is used by a node that is not in the chain.");
  EXPECT_EQ(s.model.node_count, 4);
  EXPECT_EQ(at(20), (P{1, 0, 0}));
  EXPECT_EQ(at(40), (P{7, 7, 7}));
}

TEST_F(NodeInsert, TheStoreLimitIsKept) {
  // The fixture's store takes 58 nodes.
  put(1, 0, 0, 0, true);
  put(2, 100, 0, 0, true);
  insert("節点選択,add,60,sall,x");
  EXPECT_TRUE(s.script.err_flag);
  // An upper bound only: 2 + 60 nodes do not fit, and the test leaves open how many were added
  // before the error.
  EXPECT_LE(s.model.node_count, 58);
}

}  // namespace
}  // namespace kv::commands::test
