// The element copy: last N and ranges, node orders, attribute increments,
// selected elements and element number shifts.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "commands/element/elem_fixture.h"

namespace kv::commands::test {
namespace {

// Drives the elemcopy line through the dispatcher on a store of nodes 1 to 999 and reads the
// element rows back. Elements are put straight into the store, then a line copies them, moves them
// in place, reorders their nodes or renumbers them. Slot 1 of a row shows which node shift it
// received, so many checks compare only those first nodes. Within a test, later lines build on the
// rows that earlier ones left, so their order matters.
struct ElemCopy : ElemFixture {
  ElemCopy() { nodes(1, 999); }
  // Node numbers go up by 1, 10 and 100 along the three directions, as put_node places them:
  // hexa(1) holds 1, 2, 12, 11 and then 101, 102, 112, 111. n0 may be at most 888 to stay within
  // the nodes made above.
  int hexa(int n0, bool selected = false) {
    return put_elem({n0, n0 + 1, n0 + 11, n0 + 10, n0 + 100, n0 + 101, n0 + 111, n0 + 110}, 1, 1, 1, selected);
  }
  std::vector<int> firsts() const {
    std::vector<int> f;
    for (int e = 1; e <= s.model.elem_count; ++e) f.push_back(row(e)[1]);
    return f;
  }
};

// Item 1 counts the source too: 3 with shift 100 adds two sets, at 100 and 200. A negative item 3
// takes that many last elements; otherwise items 3 and 4 are the ends and item 5 the step. nshift
// adds no rows and moves the nodes of the chosen ones in place.
TEST_F(ElemCopy, LastNAndRanges) {
  struct Case {
    const char* line;
    std::vector<int> firsts;  // slot 1 of every element afterwards
  } cases[] = {
      {"elemcopy,3,100,-4", {1, 2, 3, 4, 101, 102, 103, 104, 201, 202, 203, 204}},
      {"elemcopy,2,100,2,3", {1, 2, 3, 4, 102, 103}},
      {"elemcopy,2,100,3,2,-1", {1, 2, 3, 4, 103, 102}},
      {"elemcopy,2,100,3,3,-1", {1, 2, 3, 4, 103}},  // equal ends: once
      {"elemcopy,2,100,3,99", {1, 2, 3, 4, 103, 104}},  // the end stops at the last element
      {"elemcopy,3,100,3,2", {1, 2, 3, 4}},
      {"elemcopy,nshift,100,-2", {1, 2, 103, 104}},
      {"elemcopy,nshift,100,2,3", {1, 102, 103, 4}},
  };
  for (const Case& c : cases) {
    // Dropping the count is enough to start over, as put_elem clears the row it takes; the nodes
    // stay.
    s.model.elem_count = 0;
    for (int n : {1, 2, 3, 4}) hexa(n);
    EXPECT_TRUE(cmd(c.line)) << c.line << ": " << last();
    EXPECT_EQ(firsts(), c.firsts) << c.line;
  }
}

TEST_F(ElemCopy, NodeOrdersAndAttributeIncrements) {
  hexa(1);
  // -1 with shift 0 turns the row over in place: each group of four is read backwards, so 1, 2,
  // 12, 11 becomes 11, 12, 2, 1, and no row is added.
  EXPECT_TRUE(cmd("elemcopy,-1,0,1,1"));
  EXPECT_EQ(row(1), (std::array<int, 11>{0, 11, 12, 2, 1, 111, 112, 102, 101, 0, 0}));
  EXPECT_EQ(last(), "Element has been copyed revercebly 1 to 1");
  // Each copy adds the increment once more, and to column 1 only: 1 gives 11, then 21.
  EXPECT_TRUE(cmd("elemcopy,3,100,1,1,,rea,10"));
  EXPECT_EQ(attr(2, 1), 11);
  EXPECT_EQ(attr(3, 1), 21);
  EXPECT_EQ(attr(3, 2), 1);
  // A negative type number grows away from zero, -4 with increment 3 giving -7, while the material
  // of the same row goes from 1 to 4. The result is row 4, after the two copies made above.
  s.model.elem_attr[1][3] = -4;
  EXPECT_TRUE(cmd("elemcopy,2,100,1,1,,typmat,3"));
  EXPECT_EQ(attr(4, 3), -7);
  EXPECT_EQ(attr(4, 2), 4);
}

TEST_F(ElemCopy, RefusalsChangeNothing) {
  put_elem({1, 2});
  hexa(5);
  struct Case {
    const char* line;
    const char* message;
    bool error;
  } cases[] = {
      {"elemcopy,-2,100,1,1", "ERROR Element copy: the node order names a node beyond the 2 nodes of element 1", true},
      {"elemcopy,2.5,100,-2", "ERROR Element copy: the node order names a node beyond the 2 nodes of element 1", true},
      {"elemcopy,2,2000,1,2", "ERROR ERROR NODE 2001 is not defined", true},
      {"elemcopy,nshift,2000,-1", "ERROR NODE 2005 is not defined", true},
      {"elemcopy,2,100,-3", "ERROR too big Value.  Exceed Number od total elements 2", true},
      {"elemcopy,2,100,0", "ERROR 3rd item is wrong Omit Processing Element copy", true},
      {"elemcopy,2,100,1,0", "ERROR  3rd and 4th Item must be gerater than 1 otherwise minus to 3rd item ", true},
      {"elemcopy,1,100,1,2", "Skip Processing Element copy", false},
      {"elemcopy,2.7,100,1,2", "ERROR Element copy option 2.7 : the first decimal must be 0 to 5.", true},
  };
  // Takes the whole table, past elem_count too, so a refused copy that left nodes in a new row
  // would show.
  const std::vector<model::TElemNodeRow> before(s.model.elem_node.begin(), s.model.elem_node.end());
  for (const Case& c : cases) {
    EXPECT_EQ(cmd(c.line), !c.error) << c.line;
    EXPECT_EQ(last(), c.message) << c.line;
    EXPECT_EQ(s.model.elem_count, 2) << c.line;
    EXPECT_TRUE(std::equal(before.begin(), before.end(), s.model.elem_node.begin(), s.model.elem_node.end())) << c.line;
  }
}

TEST_F(ElemCopy, SelectedElements) {
  hexa(1, true);
  hexa(2);
  hexa(3, true);
  // The sources stay selected and the copies are not; the nshift line below relies on both, since
  // it must move rows 1 and 3 alone.
  EXPECT_TRUE(cmd("elemcopy,3,100,sall"));
  EXPECT_EQ(firsts(), (std::vector<int>{1, 2, 3, 101, 103, 201, 203}));
  EXPECT_FALSE(s.model.elem_flag[4][2]);
  EXPECT_EQ(last(), "Elements has Copied.         Nubmer of copy original=2  Copy= 3 ADD=100　Number of element=7");
  EXPECT_TRUE(cmd("elemcopy,nshift,10,sall"));
  EXPECT_EQ(firsts(), (std::vector<int>{11, 2, 13, 101, 103, 201, 203}));
  for (int e = 1; e <= 7; ++e) s.model.elem_flag[static_cast<std::size_t>(e)][2] = false;
  // With nothing selected, -1 in item 5 lets the line pass without an error; the same line without
  // it is refused. Neither adds a row.
  EXPECT_TRUE(cmd("elemcopy,2,100,sall,,-1"));
  EXPECT_FALSE(cmd("elemcopy,2,100,sall"));
  EXPECT_EQ(last(), "ERROR No Element selected. If 3rd input is 1 then skip element copy process.");
  EXPECT_EQ(s.model.elem_count, 7);
}

TEST_F(ElemCopy, ElementNumberShift) {
  hexa(1, true);
  hexa(2);
  hexa(3);
  // The number is worked out from the row position, not added to the stored one: put_elem stores 1
  // in every row, yet row 2 ends as 2, and row 1 goes 1001, 51, 1 over the three lines.
  EXPECT_TRUE(cmd("elemcopy,eshift,1000,sall"));
  EXPECT_EQ((std::vector<int>{attr(1, 4), attr(2, 4), attr(3, 4)}), (std::vector<int>{1001, 2, 3}));
  EXPECT_TRUE(cmd("elemcopy,eshift,50,-9"));  // only the existing rows
  EXPECT_EQ((std::vector<int>{attr(1, 4), attr(2, 4), attr(3, 4), attr(4, 4)}), (std::vector<int>{51, 52, 53, 1}));
  EXPECT_TRUE(cmd("elemcopy,eshift,50,2,9"));
  EXPECT_EQ((std::vector<int>{attr(1, 4), attr(2, 4), attr(3, 4), attr(4, 4)}), (std::vector<int>{1, 52, 53, 1}));
  EXPECT_FALSE(cmd("elemcopy,eshift,0,1,2"));
  EXPECT_EQ(last(), "Error.0 not acceptable.");
  EXPECT_FALSE(cmd("elemcopy,eshift,5,3,2"));
}

// The model-generator edition closes a ring of copies: item 4 = 10 with the
// last M elements adds one element per source whose nodes go one increment
// back, or |N| increments on where the source holds the node one on.
TEST_F(ElemCopy, ModelGeneratorClosesTheRing) {
  // In the last case the source has no node 501, so closing takes node 1 back to 1 - 500 = -499,
  // which fails after the copy was made.
  struct Case {
    Edition edition;
    const char* line;
    bool ok;
    std::vector<int> firsts;
    const char* message;  // "" to skip
  } cases[] = {
      {Edition::RNVetch, "elemcopy,3,10,-1,10", true, {1, 11, 21, 31}, ""},
      {Edition::Main, "elemcopy,3,10,-1,10", true, {1, 11, 21}, ""},
      {Edition::RNVetch, "elemcopy,-3,10,-1,10", false, {1}, "Error: the first value of the element copy must be positive."},
      {Edition::RNVetch, "elemcopy,2,500,-1,10", false, {1}, "ERROR ERROR NODE -499 is not defined"},
  };
  for (const Case& c : cases) {
    s.model.elem_count = 0;
    // Resetting the count alone would leave nodes of an earlier case in row 2, which the check
    // after a refusal reads.
    for (std::size_t e = 1; e <= 5; ++e) s.model.elem_node[e] = {};
    s.app.edition = c.edition;
    put_elem({1, 11, 12, 2}, 4, 5, 6);
    EXPECT_EQ(cmd(c.line), c.ok) << c.line;
    EXPECT_EQ(firsts(), c.firsts) << c.line;
    if (*c.message) {
      EXPECT_EQ(last(), c.message) << c.line;
    }
    if (!c.ok) {  // what the line made is gone
      EXPECT_EQ(s.model.elem_node[2][1], 0) << c.line;
    }
  }
  s.model.elem_count = 0;
  s.app.edition = Edition::RNVetch;
  put_elem({1, 11, 12, 2}, 4, 5, 6);
  ASSERT_TRUE(cmd("elemcopy,3,10,-1,10"));
  // Source 1, 11, 12, 2 with shift 10: 11 and 12 go back to 1 and 2, while 1 and 2 find 11 and 12
  // in the source and go 3 * 10 on to 31 and 32. The row joins the last copy to the start.
  EXPECT_EQ(row(4), (std::array<int, 11>{0, 31, 1, 2, 32, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ((std::vector<int>{attr(4, 1), attr(4, 2), attr(4, 3)}), (std::vector<int>{4, 5, 6}));
}

}  // namespace
}  // namespace kv::commands::test
