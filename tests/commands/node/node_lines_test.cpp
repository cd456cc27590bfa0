/*
 * Checks how selected nodes are put in order, how the extreme node in a direction is found, and
 * how a row of nodes is copied onto an arc. The sort leaves its result in the model's sort_index
 * as rows, with the keys beside it and the count in outline list 1, and order() turns those rows
 * back into node numbers. The arc copy needs a cylindrical system, so its tests run the cyl line
 * first. The copy can also hand node numbers to script variables and build elements between the
 * copied rows.
 */
#include "commands/node/node_lines.h"

#include <cmath>

#include "commands/element/element_state.h"
#include "commands/node/coord_systems.h"
#include "commands/node/node_fixture.h"
#include "main_window/main_window_state.h"
#include "script/lookup.h"

namespace kv::commands::test {
namespace {

struct NodeLines : NodeFixture {
  std::vector<int> order(int n) const {
    std::vector<int> v;
    for (int p = 1; p <= n; ++p) v.push_back(s.model.node_num[static_cast<std::size_t>(s.model.sort_index[static_cast<std::size_t>(p)])]);
    return v;
  }
  // Index 0 means the variable does not exist; the huge negative value then makes the comparison
  // fail instead of passing on a plausible number.
  double var(const char* name) {
    const int e = script::jtarget_j(s, name, 3);
    return e ? s.script.hensuu_value[static_cast<std::size_t>(e)] : -1e300;
  }
};

TEST_F(NodeLines, SortedByCoordinateOrNumber) {
  put(5, 3, 0, 0, true);
  put(2, 1, 0, 0, true);
  put(4, 0, 0, 0, false);
  put(9, 2, 0, 0, true);
  // The fourth argument picks the order: 0 keeps model order, 1 sorts by x, -1 by falling x, 4 by
  // node number. Node 4 is not selected and is not counted.
  EXPECT_EQ(line_get_all(s, 3, 0, 0, false), 3);
  EXPECT_EQ(order(3), (std::vector<int>{5, 2, 9}));  // model order
  EXPECT_EQ(s.model.sort_key[1], -5);                // keyed by the negated number
  EXPECT_EQ(s.elem.outline_list.count[1], 3);
  line_get_all(s, 3, 0, 1, true);
  EXPECT_EQ(order(3), (std::vector<int>{2, 9, 5}));
  line_get_all(s, 3, 0, -1, true);
  EXPECT_EQ(order(3), (std::vector<int>{5, 9, 2}));
  line_get_all(s, 3, 0, 4, true);
  EXPECT_EQ(order(3), (std::vector<int>{2, 5, 9}));
  EXPECT_FALSE(s.script.err_flag);
}

TEST_F(NodeLines, CoincidentNeighboursAreEachReported) {
  put(1, 0, 0, 0, true);
  put(2, 0.004, 5, 0, true);
  put(3, 0.008, 9, 0, true);
  // Neighbours are compared in the sort coordinate alone: y differs by 5 and 4, yet steps of 0.004
  // in x count as coincident. Each adjacent pair gives its own message.
  line_get_all(s, 3, 0, 1, true);
  ASSERT_TRUE(s.script.err_flag);
  const auto msgs = messages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0], "ERROR Node1 and Node2 exists on same coordinate.Global");
  EXPECT_EQ(msgs[1], "ERROR Node2 and Node3 exists on same coordinate.Global");
}

TEST_F(NodeLines, AnglesStartWhereAsked) {
  for (int k = 0; k < 4; ++k) {
    const double a = 45.0 * k / 180.0 * 3.141592653589793;
    put(k + 1, 10 * std::cos(a), 10 * std::sin(a), 0, true);
  }
  put(5, -10, 0, 0, true);  // theta 180 counts as -180
  line("cyl,0,0,0", Set_Entou_2);
  EXPECT_EQ(line_get_all(s, 3, 11, 2, false), 5);
  EXPECT_EQ(order(5), (std::vector<int>{5, 1, 2, 3, 4}));
  // The sort reads the start angle from the buffered line, so the line must be set before the
  // call. With 100 after the y the order begins at node 3 (90 degrees), passes 135 and 180, and
  // ends with 0 and 45.
  script::Define_buf2x(s, 3, "nodecopy,1,1,sall,y,100");
  line_get_all(s, 3, 11, 2, false);
  EXPECT_EQ(order(5), (std::vector<int>{3, 4, 5, 1, 2}));
}

TEST_F(NodeLines, ExtremeSelectedNode) {
  put(1, 5, 1, 0, true);
  // Has the smallest x but is not selected, so the search must pass over it and answer 3.
  put(2, 1, 2, 0, false);
  put(3, 3, 7, 0, true);
  put(4, 3, 0, 0, true);
  put(5, 5, 3, 0, true);
  EXPECT_EQ(define_ntarget(s, 3, 0, 1), 3);   // the first of the two smallest
  EXPECT_EQ(define_ntarget(s, 3, 0, -1), 1);  // the first of the two largest
  EXPECT_EQ(define_ntarget(s, 3, 0, 2), 4);
  // Key 0 names no direction, and the result is 0 instead of a node number.
  EXPECT_EQ(define_ntarget(s, 3, 0, 0), 0);
}

// A row at x = 10 whose y values are the widths to be kept or spread; the differing z values show
// that z is carried along.
struct NodeArcCopy : NodeLines {
  NodeArcCopy() {
    put(1, 10, -1, 0, true);
    put(2, 10, 0, 1, true);
    put(3, 10, 1, 2, true);
  }
};

TEST_F(NodeArcCopy, EqualAnglesAroundTheCentre) {
  line("cyl,0,0,0", Set_Entou_2);
  // The copies stand 30 degrees apart at radius 20, so the outer ones have x = 20 cos 30 = 10
  // sqrt(3) and y = -10 or 10. The count of 2 includes the original row, which is why only three
  // nodes are added.
  line("nodecopy,2,100,sall,y,,20,12,jw", Set_Node_copy_r);
  EXPECT_FALSE(s.script.err_flag) << last();
  const double h = 10 * std::sqrt(3.0);
  const std::array<double, 3> want[3] = {{h, -10, 0}, {20, 0, 1}, {h, 10, 2}};
  for (int k = 0; k < 3; ++k) {
    const auto p = at(101 + k);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[static_cast<std::size_t>(c)], want[k][static_cast<std::size_t>(c)], 1e-9) << k;
  }
  EXPECT_EQ(at(1), (std::array<double, 3>{10, -1, 0}));
  EXPECT_EQ(s.model.node_count, 6);
  // Compares the start of the message only, since computed angles follow.
  EXPECT_EQ(last().rfind("Arc copy of the selected points keeping their width  R of the copy=20 TH1=", 0), 0u) << last();
}

TEST_F(NodeArcCopy, WidthsStayAndNumbersGoToVariables) {
  line("cyl,0,0,0", Set_Entou_2);
  line("nodecopy,3,auto,sall,y,,20,,j,,first,lastn,1", Set_Node_copy_r);
  EXPECT_FALSE(s.script.err_flag) << last();
  // Copy 1 of each node is a new node on it (4..6), copy 3 on the arc (10..12).
  EXPECT_EQ(at(4), at(1));
  for (int k = 0; k < 3; ++k) {
    const auto p = at(10 + k);
    EXPECT_NEAR(p[1], -1.0 + k, 1e-9);
    // With y kept, x follows from the circle of radius 20: sqrt(400 - 1) for the outer nodes and
    // 20 for the middle one.
    EXPECT_NEAR(p[0], std::sqrt(400.0 - (k - 1) * (k - 1)), 1e-9);
    EXPECT_NEAR(at(7 + k)[1], -1.0 + k, 1e-9);  // copy 2 halfway
  }
  EXPECT_EQ(var("first"), 10);
  EXPECT_EQ(var("lastn"), 12);
  // Elements between the copies: 2 per layer.
  ASSERT_EQ(s.model.elem_count, 4);
  const auto& e = s.model.elem_node[1];
  // The corners run around the element: 4 and 5 in the first row, then back through 8 and 7 in the
  // second.
  EXPECT_EQ((std::array<int, 4>{e[1], e[2], e[3], e[4]}), (std::array<int, 4>{4, 5, 8, 7}));
}

TEST_F(NodeArcCopy, Refusals) {
  auto again = [&] { s.script.err_flag = false, s.status.error_box_shown = false; };
  line("nodecopy,2,100,sall,y,,20,,j", Set_Node_copy_r);
  EXPECT_EQ(last(), "ERROR ERROR please set to  cylind coordinate.  ");
  again();
  // Stays in force for the remaining cases, which must get past the check for a cylindrical system
  // to reach their own refusal.
  line("cyl,0,0,0", Set_Entou_2);
  line("nodecopy,2,100,sall,y,,0,,j", Set_Node_copy_r);
  EXPECT_EQ(last(), "ERROR ERROR R is not deined. ");
  again();
  line("nodecopy,2,100,sall,w,,20,,j", Set_Node_copy_r);
  EXPECT_EQ(last(), "ERROR ERROR selected Nodes numbers are not good for constructing elements");
  again();
  // Node 1 becomes 999, but node 2 would become 1000. The limit is met node by node, and the copy
  // already made remains.
  line("nodecopy,2,998,sall,y,,20,,j", Set_Node_copy_r);
  EXPECT_EQ(last(), "ERROR ERROR Exceed Limitation node number 1000");
  EXPECT_EQ(s.model.node_count, 4);  // 999 was made before the limit
}

TEST_F(NodeArcCopy, RangeForm) {
  line("cyl,0,0,0", Set_Entou_2);
  // Numbers 1 to 3 replace sall and the direction; an increment of 10 gives nodes 11 to 13.
  line("nodecopy,2,10,1,3,1,20,,j", Set_Node_copy_r);
  EXPECT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(s.model.node_count, 6);
  EXPECT_NEAR(at(11)[0], std::sqrt(399.0), 1e-9);
  EXPECT_NEAR(at(12)[0], 20, 1e-9);
  EXPECT_NEAR(at(13)[1], 1, 1e-9);
  EXPECT_EQ(last().rfind("Node1-3: arc copied keeping the width", 0), 0u) << last();
}

}  // namespace
}  // namespace kv::commands::test
