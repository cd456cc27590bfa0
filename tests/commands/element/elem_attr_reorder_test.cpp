// Attribute numbers of elements and the element reorderings.
#include <gtest/gtest.h>

#include <vector>

#include "commands/element/elem_fixture.h"
#include "commands/element/elem_reorder.h"
#include "commands/selection/selection_state.h"
#include "model/set_store.h"

namespace kv::commands::test {
namespace {

// Fixture for attribute writes and reorderings, in which each element carries its first row as a
// node number.
struct ElemAttr : ElemFixture {
  // Elements whose slot 1 is their old row, properties as given.
  void props(std::initializer_list<int> p) {
    nodes(1, 20);
    int k = 0;
    // Slot 1 takes 1, 2, 3 and so on, and node 20 is the shared second end. Slot 1 moves with the
    // element, so reading it back row by row gives the permutation.
    for (int v : p) put_elem({++k, 20}, v);
  }
  std::vector<int> order() const {
    std::vector<int> o;
    for (int e = 1; e <= s.model.elem_count; ++e) o.push_back(row(e)[1]);
    return o;
  }
};

TEST_F(ElemAttr, WritingForms) {
  props({1, 1, 1, 1});
  // Marks the row behind the four elements, so a write that ran on towards 99 would change the 55.
  s.model.elem_attr[5][2] = 55;  // a row past the last element
  s.model.elem_flag[2][2] = true;
  EXPECT_TRUE(cmd("mat,3,-2"));
  EXPECT_TRUE(cmd("mat,7,2,99"));  // the end stops at the last element
  EXPECT_EQ((std::vector<int>{attr(1, 2), attr(2, 2), attr(3, 2), attr(4, 2), attr(5, 2)}), (std::vector<int>{1, 7, 7, 7, 55}));
  // The selected form reaches only element 2, the one flagged above.
  EXPECT_TRUE(cmd("real,0,sall"));
  EXPECT_EQ(attr(2, 1), 0);
  // A range that starts past the last element is an error, unlike one that merely ends past it.
  EXPECT_FALSE(cmd("real,7,9,10"));
  EXPECT_EQ(last(), "ERROR Exceed Limitation. Real number　7   Element Number= 9 to  10");
  for (const char* line : {"real,0", "mat,3,-2,5", "mat,3,0,2", "mat,3,2,0"}) {
    EXPECT_FALSE(cmd(line)) << line;
    EXPECT_EQ(last(), "ERROR ERROR Wrong Usage!") << line;
  }
  // With nothing selected the command reports a skip and still succeeds.
  s.model.elem_flag[2][2] = false;
  EXPECT_TRUE(cmd("typ,4,sall"));
  EXPECT_EQ(last(), "Skip Processing. 4  Num. of selected elements=0　Num. of whole element=4");
}

// The selected exchange turns 1, 2, 1, 2 into 2, 1, 1, 2, touching only the first two. The
// exchange over all then swaps each 1 and 2, and the -1 stays because it matches neither.
TEST_F(ElemAttr, Exchange) {
  props({1, 2, 1, 2, -1});
  s.model.elem_flag[1][2] = s.model.elem_flag[2][2] = true;
  EXPECT_TRUE(cmd("real,1,2,rev,sall"));
  EXPECT_EQ((std::vector<int>{attr(1, 1), attr(2, 1), attr(3, 1), attr(4, 1), attr(5, 1)}), (std::vector<int>{2, 1, 1, 2, -1}));
  EXPECT_TRUE(cmd("real,1,2,rev,all"));
  EXPECT_EQ(last(), "Real 1 Num. of elem.(2)  and Real 2 Num. of elem.(2) has been exchanged");
  EXPECT_EQ(attr(5, 1), -1);
  EXPECT_TRUE(cmd("real,2,2,rev,all"));
  EXPECT_EQ(last(), "Illegal use of Reversible of Material or Property");
  // Property 9 is on no element, which is an error unless the line ends with 2; then the exchange
  // is skipped.
  EXPECT_FALSE(cmd("real,1,9,rev,all"));
  EXPECT_TRUE(cmd("real,1,9,rev,all,2"));
  EXPECT_EQ(last(), "Skip exchange Process.");
}

TEST_F(ElemAttr, ReorderAcrossContinuationLines) {
  props({1, 2, 3, 2, 1});
  // A line ending in conti only stores its values, so the order has not changed yet.
  EXPECT_TRUE(cmd("要素並替,rea,2,conti"));
  EXPECT_EQ(last(), " Process has not completly Finished.Reorder Using Following ReaL Order(2)　Num.=1 ");
  EXPECT_EQ(order(), (std::vector<int>{1, 2, 3, 4, 5}));
  // The stored 2 and the new 1 are used together: rows 2 and 4 come first, then 1 and 5. No
  // element has -3, so the element with 3 is not named and goes last. Elements with equal values
  // keep their order.
  EXPECT_TRUE(cmd("要素並替,rea,1,-3"));
  EXPECT_EQ(order(), (std::vector<int>{2, 4, 1, 5, 3}));
  EXPECT_EQ(last(), "Reorder Using Following ReaL Order(2,1,-3)　Num.=3  No Exist of ReaL(-3,) Reorder of Following Elements Completed[2,1]");
}

TEST_F(ElemAttr, AutomaticDescendingAndTheElementBase) {
  props({1, 1, 1, 1, 1, 1});
  for (int e = 1; e <= 6; ++e) s.model.elem_attr[static_cast<std::size_t>(e)][3] = (e % 3) * (e % 2 ? 1 : -1);
  // Rows before the base stay in place, so elements 1 and 2 do not move. The others end up as 2,
  // -1, 0, 0, falling by size without the sign, with the two zeros in their old order.
  s.sel.sel_rec.elem_base = 3;
  EXPECT_TRUE(cmd("要素並替,typ,auto,rev"));  // types of rows 3..6: 0, -1, 2, 0
  EXPECT_EQ(order(), (std::vector<int>{1, 2, 5, 4, 3, 6}));
}

TEST_F(ElemAttr, ReorderRefusals) {
  props({1, 2});
  s.model.prop_range[1] = 2;  // numbered at a run end
  EXPECT_FALSE(cmd("要素並替,rea,2"));
  s.model.prop_range[1] = 1;
  EXPECT_FALSE(cmd("要素並替,xyz,2"));
  EXPECT_EQ(last(), "Error please set real or mat or typ.");
  // 10,000 pending values at most.
  bool ok = true;
  // A thousand lines of ten values fill the list to exactly 10,000. The next single value is
  // refused, and the refusal empties the list, since the plain command after it sorts by its own
  // value alone.
  for (int l = 0; l < 1000 && ok; ++l) {
    std::string line = "要素並替,rea";
    for (int k = 1; k <= 10; ++k) line += "," + std::to_string(l * 10 + k);
    ok = cmd(line + ",conti");
  }
  EXPECT_TRUE(ok);
  EXPECT_FALSE(cmd("要素並替,rea,20001"));
  EXPECT_EQ(last(), "ERROR Too many reorder values. Up to 10000.");
  EXPECT_TRUE(cmd("要素並替,rea,2"));  // a fresh list
  EXPECT_EQ(order(), (std::vector<int>{2, 1}));
}

TEST_F(ElemAttr, ReorderByDirection) {
  nodes(1, 999);
  // Hexahedra one above the other, selected rows 2..4 with z = 0, 2, 1.
  for (int z : {5, 0, 2, 1}) put_elem({1 + 100 * z, 2 + 100 * z, 12 + 100 * z, 11 + 100 * z, 101 + 100 * z, 102 + 100 * z, 112 + 100 * z, 111 + 100 * z}, 1, 1, 1, true);
  s.model.elem_flag[1][2] = false;
  EXPECT_TRUE(cmd("要素並替,ele,-z"));
  EXPECT_EQ((std::vector<int>{row(1)[1], row(2)[1], row(3)[1], row(4)[1]}), (std::vector<int>{501, 201, 101, 1}));
  EXPECT_EQ(last(), "Selected Elements has reordered by direction -Z ");
  // Rows 2 and 4 stay selected with a gap between them. Reordering works on one unbroken block, so
  // this is refused.
  s.model.elem_flag[3][2] = false;
  EXPECT_FALSE(cmd("要素並替,ele,3"));
  EXPECT_EQ(last(), "Error: the elements must be one continuous row (1) (E1,E2)=(1,5)  Selected elements=2");
  EXPECT_FALSE(cmd("要素並替,ele,7"));
}

TEST_F(ElemAttr, ElemOrderMovesAGroupAndLeavesFlags) {
  props({1, 2, 3, 4});
  // Odd elements get material 6. Sending it to the bottom gives 2, 4, 1, 3.
  for (int e = 1; e <= 4; ++e) s.model.elem_attr[static_cast<std::size_t>(e)][2] = e % 2 ? 6 : 1;
  s.model.elem_flag[3][2] = true;
  EXPECT_TRUE(cmd("elem_order,mat,6,-1"));
  EXPECT_EQ(order(), (std::vector<int>{2, 4, 1, 3}));
  EXPECT_EQ(last(), "Elements has reordered under the rule that Material number  6　is buttom");
  // Flags belong to rows and do not travel: row 3, flagged for old element 3, now holds old
  // element 1. That is the one the selected form moves to the top, and the flag is still on row 3
  // afterwards.
  EXPECT_TRUE(cmd("elem_order,sall,0,1"));
  EXPECT_EQ(order(), (std::vector<int>{1, 2, 4, 3}));
  EXPECT_TRUE(s.model.elem_flag[3][2]);
  EXPECT_FALSE(cmd("elem_order,foo,0,1"));
  EXPECT_FALSE(cmd("elem_order,sall,0,2"));
}

TEST_F(ElemAttr, SetsFollowRenumberedElements) {
  props({1, 1, 1});
  auto& m = s.model;
  s.sets.set_count = 1;
  s.sets.set_kind[1] = 2;
  s.sets.set_member(1, 1, true);
  for (int e = 1; e <= 3; ++e) m.elem_attr[static_cast<std::size_t>(e)][4] = 10 + e;
  // The two calls work as a pair around a move. With -1 the members are noted by element number
  // (attribute 4), and with 1 they are looked up again and set at their new rows. Without the
  // first call, the set would go on pointing at row 1.
  change_elem_set(s, 0, -1);
  std::swap(m.elem_attr[1], m.elem_attr[3]);  // the caller moves element 11 to row 3
  change_elem_set(s, 0, 1);
  EXPECT_FALSE(s.sets.member(1, 1));
  EXPECT_TRUE(s.sets.member(1, 3));
  // A number beyond the work table leaves the set alone.
  m.elem_attr[1][4] = 100000;
  change_elem_set(s, 0, -1);
  change_elem_set(s, 0, 1);
  EXPECT_TRUE(s.sets.member(1, 3));
}

}  // namespace
}  // namespace kv::commands::test
