// Triangles from quadrilaterals and bars on their edges.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>

#include "commands/element/derived_fixture.h"
#include "commands/element/elem_quad.h"
#include "script/tokenizer.h"

namespace kv::commands::test {
namespace {

using Row = std::array<int, 11>;

// Runs the quadtri and quadbar forms of the element copy command on tiny models and compares the
// element rows they leave. A test places nodes, puts in elements with a selection flag, sends one
// script line through cmd(), then reads rows, attributes and the last message. quadtri overwrites
// the quadrilateral with one triangle and appends the other, while quadbar leaves the source
// elements and appends bars after them. The model is shared within a test, so counts are reset by
// hand between cases.
struct Quad : DerivedFixture {
  void unit_square(int a, int b, int c, int d, double w = 1, double h = 1) {
    node_at(a, 0, 0, 0);
    node_at(b, w, 0, 0);
    node_at(c, w, h, 0);
    node_at(d, 0, h, 0);
  }
  // Collects the node pairs of the rows from the given one to the end. A set drops repeats, so a
  // bar made twice does not show in its size; the generated count in the message is what reveals
  // that.
  std::set<std::pair<int, int>> bars(int from) const {
    std::set<std::pair<int, int>> b;
    for (int e = from; e <= elems(); ++e) {
      // Bars are stored with the smaller node number first, which lets an edge met from two
      // elements compare equal.
      EXPECT_LT(row(e)[1], row(e)[2]);
      EXPECT_EQ(row(e)[3], 0);
      b.insert({row(e)[1], row(e)[2]});
    }
    return b;
  }
};

// In the unit square both diagonals are equal and node 1 is the smallest, so the cut runs 2-4 and
// leaves 1 alone in its triangle. In the 2 by 1 rectangle the smallest is 4, so the cut runs
// 11-13.
TEST_F(Quad, SplitsAlongTheShorterDiagonalOrAwayFromTheSmallestNumber) {
  struct {
    std::array<int, 4> nodes;
    double w, h;
    Row first, second;
  } cases[] = {
      {{1, 2, 3, 4}, 1, 1, {0, 1, 2, 4, 4}, {0, 3, 4, 2, 2}},
      {{11, 12, 13, 4}, 2, 1, {0, 11, 12, 13, 13}, {0, 13, 4, 11, 11}},
  };
  for (const auto& c : cases) {
    s.model.elem_count = s.model.node_count = 0;
    unit_square(c.nodes[0], c.nodes[1], c.nodes[2], c.nodes[3], c.w, c.h);
    put_elem({c.nodes[0], c.nodes[1], c.nodes[2], c.nodes[3]}, 3, 4, 5, true);
    EXPECT_TRUE(cmd("要素コピー,quadtri,,sall")) << last();
    ASSERT_EQ(elems(), 2);
    EXPECT_EQ(row(1), c.first);
    EXPECT_EQ(row(2), c.second);
    EXPECT_EQ(attr(2, 1), 3);
    EXPECT_EQ(attr(2, 3), 5);
  }
  // A rhombus keeps its short diagonal a-c whatever the numbers.
  s.model.elem_count = 0;
  node_at(7, 0, 0, 0), node_at(2, 2, 1, 0), node_at(5, 0, 2, 0), node_at(1, -2, 1, 0);
  put_elem({7, 2, 5, 1}, 1, 1, 1, true);
  EXPECT_TRUE(cmd("elemcopy,quadtri,,sall"));
  EXPECT_EQ(row(1), (Row{0, 7, 2, 5, 5}));
  EXPECT_EQ(row(2), (Row{0, 5, 1, 7, 7}));
}

// The bar in row 2 sits between two good quadrilaterals. Row 1 staying whole shows that the check
// covers the selection before the first split.
TEST_F(Quad, ANonQuadRefusesTheWholeSplit) {
  unit_square(1, 2, 3, 4);
  node_at(5, 2, 0, 0);
  put_elem({1, 2, 3, 4}, 1, 1, 1, true);
  put_elem({2, 5}, 1, 1, 1, true);
  put_elem({1, 2, 3, 4}, 1, 1, 1, true);
  EXPECT_FALSE(cmd("elemcopy,quadtri,,sall"));
  EXPECT_EQ(last(), "Error Please select 4-node Quad shell element.");
  EXPECT_EQ(elems(), 3);
  EXPECT_EQ(row(1), (Row{0, 1, 2, 3, 4}));
  EXPECT_EQ(row(3), (Row{0, 1, 2, 3, 4}));
  EXPECT_FALSE(cmd("elemcopy,quadtri,1,sall"));
  EXPECT_EQ(last(), "Error Error 2nd input item should be brunc.");
  // The last N are cut to the existing rows.
  EXPECT_TRUE(cmd("elemcopy,quadtri,,,-1")) << last();
  EXPECT_EQ(elems(), 4);
  EXPECT_EQ(last(), "Number of Elem. generateded = 1 3-->3 Translate Last 1 Quad Elements into Triangle.");
  // The end 99 is cut to row 4, the only row in the range, so just one element is added.
  EXPECT_TRUE(cmd("elemcopy,quadtri,,4,99")) << last();
  EXPECT_EQ(elems(), 5);
}

TEST_F(Quad, BarsOnEveryEdgeOnce) {
  grid_nodes(1);
  node_at(3, 2, 0, 0), node_at(13, 2, 1, 0);
  put_elem({1, 2, 12, 11}, 1, 1, 1, true);
  put_elem({2, 3, 13, 12}, 1, 1, 1, true);
  EXPECT_TRUE(cmd("elemcopy,quadbar,,sall")) << last();
  EXPECT_EQ(last(), "Bar Element has generated.    Num. of Generated Elements=7   Total Num. of Elem.=2");
  EXPECT_EQ(bars(3), (std::set<std::pair<int, int>>{{1, 2}, {1, 11}, {2, 3}, {2, 12}, {3, 13}, {11, 12}, {12, 13}}));
  // Dropping the count to 2 discards the seven bars, so the next run appends from row 3 again.
  s.model.elem_count = 2;
  EXPECT_TRUE(cmd("elemcopy,quadbar,,sall,-4")) << last();
  // With -4 the edge 2-12, which both quadrilaterals use, gets no bar: 7 - 1 = 6.
  EXPECT_EQ(bars(3).size(), 6u);
  EXPECT_EQ(bars(3).count({2, 12}), 0u);
  // One hexahedron: its twelve edges.
  s.model.elem_count = 0;
  hexa(1);
  EXPECT_TRUE(cmd("elemcopy,quadbar,,sall")) << last();
  // Six faces with four edges give 24, and each edge belongs to two faces, hence 12.
  EXPECT_EQ(bars(2).size(), 12u);
  EXPECT_EQ(bars(2).count({1, 101}), 1u);
}

TEST_F(Quad, NothingSelectedIsAnError) {
  EXPECT_FALSE(cmd("elemcopy,quadbar,,sall"));
  EXPECT_EQ(last(), "Error No element has selected.");
}

TEST_F(Quad, CapacityIsCheckedBeforeTheFirstBar) {
  grid_nodes(1);
  put_elem({1, 2, 12, 11}, 1, 1, 1, true);
  while (elems() < s.model.caps.ne_capacity - 4) put_elem({1, 2});
  // Four rows are left, as many as the one selected quadrilateral has edges, and the command still
  // refuses.
  const int before = elems();
  script::Define_buf2x(s, 3, "elemcopy,quadbar,,sall");
  elem_copy_quad_bar(s, 3);
  EXPECT_EQ(last().rfind("ERROR", 0), 0u) << last();
  EXPECT_EQ(elems(), before);
  // The row after the count must still be blank, which an unchanged count alone would not prove.
  EXPECT_EQ(row(before + 1)[1], 0);
}

}  // namespace
}  // namespace kv::commands::test
