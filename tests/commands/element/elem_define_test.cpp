// The element line, the kind refresh and the removal of unused nodes.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/element/elem_define.h"
#include "commands/element/element_state.h"
#include "commands/node/node_rows.h"
#include "commands/element/elem_fixture.h"
#include "main_window/main_window_state.h"

namespace kv::commands::test {
namespace {

// Checks how the elem line turns its items into an element row, then calls two whole-model passes
// directly: one refreshes the kind of each row, the other drops nodes that no element uses. Lines
// go through the dispatcher and report a refusal through the error flag, while the checks read the
// row, its attributes and the messages. Where a line is meant to pass, its nodes are made first,
// since a missing node raises the flag as well.
struct ElemDefine : ElemFixture {};

TEST_F(ElemDefine, ItemForms) {
  // 14 is the highest node needed: increment 10 on nodes 1 to 4 gives 11 to 14, the same row that
  // the eight-item line spells out.
  nodes(1, 14);
  struct Case {
    const char* line;
    std::array<int, 11> slots;
  } cases[] = {
      {"elem,1,2,0,4", {0, 1, 2, 0, 4}},                          // the zero slot stays empty
      {"elem,1,2,3,4,5", {0, 1, 2, 3, 4, 6, 7, 8, 9}},            // five items: the increment form
      {"elem,1,2,3,4,10", {0, 1, 2, 3, 4, 11, 12, 13, 14}},
      {"elem,1,2,3,4,11,12,13,14", {0, 1, 2, 3, 4, 11, 12, 13, 14}},
      {"elem,1,2,,4", {0, 1, 2, 0, 4}},
  };
  for (const Case& c : cases) {
    // Leftovers in the next row must not survive.
    s.model.elem_node[static_cast<std::size_t>(s.model.elem_count + 1)] = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    EXPECT_TRUE(cmd(c.line)) << c.line << ": " << last();
    auto r = row(s.model.elem_count);
    // Slot 0 holds the kind, not a node, so it is kept out of the comparison.
    r[0] = 0;
    EXPECT_EQ(r, c.slots) << c.line;
  }
  // The cases do not reset the count, so the last one is element 5; its empty item is echoed as 0.
  EXPECT_EQ(last(), "Element  , 1, 2, 0, 4  Element number= 5 Real number=1 Material number=1 Type number=1");
}

TEST_F(ElemDefine, RefusedLinesMakeNothing) {
  nodes(1, 4);
  for (const char* line : {"elem,1", "elem,0,2,3,4", "elem,1,3000,3,4", "elem,1,2,3,4,3000"}) {
    EXPECT_FALSE(cmd(line)) << line;
    EXPECT_EQ(last(), "Error error node numbers are wrong  ") << line;
  }
  EXPECT_EQ(s.model.elem_count, 0);
}

TEST_F(ElemDefine, IncrementPastTheLargestNumberIsAMissingNode) {
  nodes(1, 4);
  // 2999 is accepted as an increment, but 2999 + 1 to 2999 + 4 are nodes 3000 to 3003, which do
  // not exist. The flag is raised and yet the element is made, unlike the lines refused above.
  EXPECT_FALSE(cmd("elem,1,2,3,4,2999"));
  const auto& l = s.script.process_list;
  EXPECT_EQ(std::count(l.begin(), l.end(), "ERROR　 Element number= 1 Node Does not Exist"), 5);  // four slots and the summary
  EXPECT_EQ(last(), "Element  , 1, 2, 3, 4, 3000, 3001, 3002, 3003  Element number= 1 Real number=1 Material number=1 Type number=1");
  EXPECT_EQ(s.model.elem_count, 1);
}

TEST_F(ElemDefine, FullRowsAreRefused) {
  nodes(1, 4);
  s.model.elem_count = elem_row_limit(s.model);
  script::Define_buf2x(s, 3, "elem,1,2,3,4");
  // Called directly, because at this count the dispatcher would refuse the line before it got
  // here.
  Set_Elem(s, 3, 0);
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(s.model.elem_count, elem_row_limit(s.model));
}

TEST_F(ElemDefine, NewElementsTakeTheCurrentNumbers) {
  nodes(1, 4);
  EXPECT_TRUE(cmd("elem,1,2,3,4"));
  EXPECT_TRUE(cmd("mat,3"));
  EXPECT_TRUE(cmd("elem,1,2,3,4"));
  EXPECT_EQ(attr(1, 2), 1);
  EXPECT_EQ(attr(2, 2), 3);
}

TEST_F(ElemDefine, KindRefresh) {
  const int tet10 = put_elem({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 3);
  const int wedge = put_elem({1, 2, 3, 3, 5, 6, 7, 7});
  const int shell8 = put_elem({1, 2, 3, 4, 5, 6, 7, 8}, 1, 1, -2);
  const int bar = put_elem({1, 2});
  define_elem_0(s);
  // The second run shows that the refresh can be repeated: property 3 becomes -3 and must not turn
  // back.
  define_elem_0(s);
  EXPECT_EQ(row(tet10)[0], 4);
  EXPECT_EQ(attr(tet10, 0), 10);
  EXPECT_EQ(attr(tet10, 1), -3);
  // The wedge fills eight slots but has six distinct nodes, 1, 2, 3, 5, 6, 7, and slot 0 gets that
  // 6. The eight-node row of type -2 gets 4 there and keeps its full 8 in attribute 0.
  EXPECT_EQ(row(wedge)[0], 6);
  EXPECT_EQ(row(shell8)[0], 4);
  EXPECT_EQ(attr(shell8, 0), 8);
  EXPECT_EQ(row(bar)[0], 2);
  EXPECT_TRUE(s.win.face_p_shown);
  EXPECT_TRUE(s.elem.face_label_blue);
}

TEST_F(ElemDefine, UnusedNodesAreRemovedAndTheLookupStaysExact) {
  nodes(1, 12);
  put_elem({2, 4});
  put_elem({5, 6, 7, 8, 9, 10, 11, 12, 1, 3});  // slots 9 and 10 do not keep nodes
  elem_to_node(s);
  EXPECT_EQ(s.model.node_count, 10);
  for (int n : {1, 3}) EXPECT_EQ(find_node_row(s.model, n), 0) << n;
  for (int n : {2, 4, 5, 12}) {
    const int r = find_node_row(s.model, n);
    ASSERT_GE(r, 1) << n;
    EXPECT_EQ(s.model.node_num[static_cast<std::size_t>(r)], n);
    // put_node set this coordinate to the last digit of the number, so a match shows that
    // coordinates moved along with their numbers when the rows closed up.
    EXPECT_EQ(s.model.node_xyz[static_cast<std::size_t>(r)][1], n % 10);
  }
  // Without elements no node is in use, so the pass empties the table.
  s.model.elem_count = 0;
  elem_to_node(s);
  EXPECT_EQ(s.model.node_count, 0);
}

}  // namespace
}  // namespace kv::commands::test
