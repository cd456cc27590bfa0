// The node copy of the selected nodes.
#include "commands/node/node_copy_selected.h"

#include "commands/node/coord_systems.h"
#include "commands/node/node_fixture.h"
#include "main_window/main_window_state.h"

namespace kv::commands::test {
namespace {

// Runs the copy of the selected nodes and gives access to the selection flag. The tests depend on
// the order in which nodes enter the model, because the copy uses it when the line asks for no
// other.
struct SelCopy : NodeFixture {
  void copy(const std::string& text) { line(text, Set_Node_Copy_s); }
  // The number must belong to a node, since a missing one gives row 0, which is no node's row.
  bool sel(int n) { return s.model.node_flag[static_cast<std::size_t>(model::node_row(s.model, n))][2]; }
  // Both flags are taken back, so that a later check sees the outcome of its own line.
  void clear_error() {
    s.script.err_flag = false;
    s.status.error_box_shown = false;
  }
  // Nodes 1..3 selected, in model order 2, 3, 1, at x = 1, 2, 3 and y = 0.
  void three() {
    put(2, 2, 0, 0, true);
    put(3, 3, 0, 0, true);
    put(1, 1, 0, 0, true);
  }
};

using A3 = std::array<double, 3>;

TEST_F(SelCopy, PlainIncrementsAndInPlaceChange) {
  three();
  put(9, 9, 9, 9);
  // The count 3 includes the source, so each node gets two copies. Node 3 becomes 103 and 203,
  // moved by 1 and 2 in y, and the model grows from 4 to 4 + 3 * 2 = 10 nodes.
  copy("nodecopy,3,100,sall,,,0,1,0");
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(at(102), (A3{2, 1, 0}));
  EXPECT_EQ(at(203), (A3{3, 2, 0}));
  EXPECT_FALSE(sel(101));
  EXPECT_EQ(s.model.node_count, 10);
  EXPECT_EQ(last().rfind("NodeCopy (copy=3   node addtion=100  Global (X,Y,Z) Add (Coordinate ", 0), 0u) << last();
  EXPECT_EQ(last().substr(last().size() - 19), " (Global)  start2=2");
  // Count 1 with number increment 0 means a change in place. Beside the letter m the 7 is a target
  // value, not an increment.
  copy("nodecopy,1,0,sall,,,m,m,7");  // change in place: z of every selected node
  EXPECT_EQ(at(1), (A3{1, 0, 7}));
  EXPECT_EQ(at(9), (A3{9, 9, 9}));
  copy("nodecopy,1,10,sall,,,m,m,8");  // one copy of each: nothing to do
  EXPECT_EQ(last(), "Omit Copy process because copy number eq. to 1");
  EXPECT_EQ(at(1), (A3{1, 0, 7}));
  EXPECT_FALSE(s.script.err_flag);
}

TEST_F(SelCopy, AnExistingNumberKeepsItsRowAndSelection) {
  three();
  copy("nodecopy,2,2,sall,,,0,0,5");  // 2 -> 4 and 3 -> 5 are new, 1 -> 3 exists
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(at(3), (A3{1, 0, 5}));
  EXPECT_EQ(model::node_row(s.model, 3), 2);
  // Node 3 is both a source and a target. Its row and selection survive, and node 5 below still
  // gets x = 3, the place node 3 had before it was overwritten.
  EXPECT_TRUE(sel(3));
  EXPECT_FALSE(sel(4));
  EXPECT_EQ(s.model.node_count, 5);
  EXPECT_EQ(at(5), (A3{3, 0, 5}));
}

TEST_F(SelCopy, OrderedByAxisWithElementsAndVariables) {
  three();
  // Item 12 asks for elements: three nodes in three layers give 2 * 2 = 4. Items 10 and 11 name
  // variables for the ends of the last layer, 1 + 20 = 21 and 3 + 20 = 23.
  copy("nodecopy,3,10,sall,x,,0,1,0,,first,last,1");
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(s.model.elem_count, 4);
  const auto& e = s.model.elem_node[1];
  EXPECT_EQ(e[1], 1);  // the strip starts at the smallest x
  EXPECT_NE(last().find("  Temporary first=21  Temporary last=23"), std::string::npos) << last();
}

TEST_F(SelCopy, ChainCodesStartAtTheExtremeNode) {
  three();
  // The minus sign starts the chain at the largest x, node 3, whose copy is 13. Without it the
  // chain starts at node 1, whose copy is 21.
  copy("nodecopy,2,10,sall,-xn,,0,1,0,,first");
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_NE(last().find(" (Start node at the largest X)"), std::string::npos) << last();
  EXPECT_NE(last().find("Temporary first=13"), std::string::npos) << last();
  copy("nodecopy,2,20,sall,xn,,0,1,0,,first");
  EXPECT_NE(last().find(" (Start node at the smallest X)"), std::string::npos) << last();
  EXPECT_NE(last().find("Temporary first=21"), std::string::npos) << last();
  copy("nodecopy,2,30,sall,0+3,,0,1,0,,first");  // an expression is a start node
  EXPECT_NE(last().find(" 1st Node=3"), std::string::npos) << last();
  copy("nodecopy,2,40,sall,1,,0,1,0,,first");  // exactly "1" is no start node
  EXPECT_EQ(last().find("1st Node"), std::string::npos) << last();
}

TEST_F(SelCopy, SameCoordinateCheckAndItsOmission) {
  three();
  // Nodes 3 and 4 now share x = 3, so sorting by x cannot tell them apart. The code xx accepts
  // this and x stops with an error.
  put(4, 3, 1, 0, true);
  copy("nodecopy,2,10,sall,xx,,0,0,1");
  EXPECT_FALSE(s.script.err_flag) << last();
  copy("nodecopy,2,20,sall,x,,0,0,1");
  EXPECT_TRUE(s.script.err_flag);
}

TEST_F(SelCopy, RingClosesTheElements) {
  line("cyl,0,0,0,0,0,0", Set_Entou_2);
  // Four nodes on the unit circle, 90 degrees apart. An open row of four would give three elements
  // between two layers; the ring gives a fourth from the last node back to the first.
  for (int k = 0; k < 4; ++k) put(1 + k, k == 0 ? 1 : k == 2 ? -1 : 0, k == 1 ? 1 : k == 3 ? -1 : 0, 0, true);
  copy("nodecopy,2,10,sall,y360,,0,0,1,,,,1");
  ASSERT_FALSE(s.script.err_flag) << last();
  ASSERT_EQ(s.model.elem_count, 4);
  const auto& e = s.model.elem_node[4];
  const auto& f = s.model.elem_node[1];
  EXPECT_EQ(e[2], f[1]);  // the last strip joins the last node and the first
}

TEST_F(SelCopy, AutomaticNumbering) {
  three();
  put(50, 0, 0, 0);
  // The highest number is 50, so the in-place layer takes 51 to 53, the next 54 to 56 and the last
  // 57 to 59. The message names 57, where the last layer starts.
  copy("nodecopy,3,autoa,sall,node,,0,1,0");  // three copies each, the first in place
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(at(51), at(1));
  EXPECT_EQ(at(54), (A3{1, 1, 0}));
  EXPECT_EQ(at(59), (A3{3, 2, 0}));
  EXPECT_NE(last().find(" kaisi=50 nnew_s57"), std::string::npos) << last();
  // Numbering goes on after 59, and 60 is already a moved copy: with auto the in-place layer is
  // not written here.
  copy("nodecopy,2,auto,sall,node,,0,1,0");
  EXPECT_EQ(at(60), (A3{1, 1, 0}));  // after node 59
}

TEST_F(SelCopy, GradedSpacingOfTheCopies) {
  put(1, 0, 0, 0, true);
  // With k in the other places 15 is the total shift of the last layer. Its four steps are graded
  // so that the first is twice the last.
  copy("nodecopy,5,1,sall,,,k,k,15,2");
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_NEAR(at(5)[2], 15, 1e-12);
  EXPECT_NEAR(at(2)[2] / (at(5)[2] - at(4)[2]), 2, 1e-12);
  copy("nodecopy,2,10,sall,,,k,k,15,2");  // two copies: no grading
  EXPECT_NEAR(at(11)[2], 15, 1e-12);
  // Two steps with ratio 0 share the 10 evenly, so the middle copy is at 5.
  copy("nodecopy,3,20,sall,,,k,k,10,0");  // ratio 0: linear
  EXPECT_NEAR(at(21)[2], 5, 1e-12);
}

TEST_F(SelCopy, NodeVariables) {
  put(1, 1, 2, 3, true);
  copy("nodecopy,2,10,sall,,,xsel*2,ysel,zsel");  // all three named: targets
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(at(11), (A3{2, 2, 3}));
  // With number increment 0 each of the three copies is written onto node 1 itself. The counter
  // ends at 3, which is the y that remains.
  copy("nodecopy,3,0,sall,,,m,kais,m");  // the copy counter: in place, copy by copy
  EXPECT_EQ(at(1), (A3{1, 3, 3}));
}

TEST_F(SelCopy, Spherical) {
  line("球座標,0,0,0", Set_kyuu);
  put(1, 3, 4, 0, true);
  // The 50 is the radius of the last layer. The node starts at radius 5, so the middle layer has
  // 27.5 and scales (3, 4) by 5.5, and the last scales it by 10, giving y = 40.
  copy("nodecopy,3,10,sall,,,50,m,m");
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_NEAR(at(11)[0], 3 * 27.5 / 5, 1e-12);
  EXPECT_NEAR(at(21)[1], 40, 1e-12);
  copy("nodecopy,2,100,sall,,,0,m,m");
  EXPECT_EQ(last(), "error error. 6th input must be greater than 0");
  clear_error();
  // A node at the centre has no direction along which a radius could be set. The count of 4 below
  // is node 1, its two copies and this node, so the refused lines added nothing.
  put(2, 0, 0, 0, true);
  copy("nodecopy,2,100,sall,,,5,m,m");
  EXPECT_EQ(last(), "Error: the node lies on the centre of the spherical system and cannot be handled.");
  EXPECT_EQ(s.model.node_count, 4);
}

TEST_F(SelCopy, Refusals) {
  copy("nodecopy,2,10,sall,,,0,0,1");
  EXPECT_EQ(last(), "ERROR ERROR No Nodes Selected");
  put(1, 1, 2, 3, true);
  // This node is there for the last case: the copy of node 1 fits, then 995 + 10 = 1005 is past
  // the limit.
  put(995, 0, 0, 0, true);
  struct Case {
    const char* text;
    const char* msg;
  } cases[] = {
      {"nodecopy,2,10,sall,,,0,0,1,,,,1", "ERROR not acceptable use of 12th item"},
      {"nodecopy,0,10,sall,,,0,0,1", "Error Error quit node generation because first input value is less than 0"},
      {"nodecopy,2,10,sall,,,xsel,xmot,m", "error error. Use of both xmot and xsel is not acceptabl"},
      {"nodecopy,2,10,sall,,,0,ysel,0", "error error. Input item 6 to 7 must be m or k"},
      {"nodecopy,2,10,sall,,,i,ysel,0", "error error. Input item 6 to 7 must be m or k　　　Symmetry cannot be acceptabl"},
      {"nodecopy,2,10,sall,,,m,k,0", "ERROR ERROR X-Y-Z Additions are wrong  use i or m or k"},
      {"nodecopy,2,10,sall,,,0,0,1", "ERROR. Exceed limitation node number 1000"},  // 995 + 10
  };
  // The flags are reset before each line, so every message and flag checked below comes from its
  // own case.
  for (const Case& c : cases) {
    clear_error();
    copy(c.text);
    EXPECT_EQ(last(), c.msg) << c.text;
    EXPECT_TRUE(s.script.err_flag) << c.text;
  }
  EXPECT_EQ(s.model.node_count, 2);  // the copy of node 1 made before the limit is given up
  EXPECT_EQ(model::node_row(s.model, 11), 0);
}

}  // namespace
}  // namespace kv::commands::test
