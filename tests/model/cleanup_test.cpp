/*
 * Checks node_from_elem, which drops the nodes no element refers to and packs the remaining rows
 * upward in their old order. Elements name nodes by number, so packing leaves their rows valid,
 * but the lookup from number to row has to follow the move.
 */
#include "model/cleanup.h"

#include <gtest/gtest.h>

#include "support/floor_support.h"

#include "model/coords.h"
#include "model/model_store.h"

namespace kv::model {
namespace {

class CleanupTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kv::test::small_store(m, 20, 100)); }

  int node(int n, double x, double y, double z, bool selected = true) {
    int r = ++m.node_count;
    m.node_num[r] = n;
    set_node_index(m, n, r);
    m.node_xyz[r] = {0, x, y, z, 0, 0, 0};
    m.node_flag[r][2] = selected;
    return r;
  }
  const TNodeRow& row(int r) const { return m.node_xyz[r]; }

  ModelStore m;
};

TEST_F(CleanupTest, UnusedNodesAreRemovedAndRowsPacked) {
  node(10, 0, 0, 0);
  node(11, 1, 0, 0);  // used by no element
  node(12, 2, 0, 0);
  node(13, 3, 0, 0);
  m.elem_count = 1;
  m.elem_node[1] = {0, 10, 12, 0, 0, 0, 0, 0, 0, 0, 0};
  m.elem_count = 2;
  m.elem_node[2] = {0, 12, 13, 0, 0, 0, 0, 0, 0, 0, 0};
  node_from_elem(m);
  EXPECT_EQ(m.node_count, 3);
  EXPECT_EQ(m.node_num[1], 10);
  EXPECT_EQ(m.node_num[2], 12);
  EXPECT_EQ(m.node_num[3], 13);
  // Coordinates travel with their number: node 12 moved from row 3 to row 2 and kept x = 2.
  EXPECT_EQ(row(2)[1], 2);
  EXPECT_EQ(row(3)[1], 3);
  EXPECT_EQ(node_row(m, 13), 3);  // the lookup heals
  EXPECT_EQ(node_row(m, 11), 0);
}

TEST_F(CleanupTest, CleanupSlotRules) {
  // A quadrilateral whose slot 5 is empty uses slots 1..4 only; a quadratic
  // tetrahedron reaches slots 9 and 10.
  for (int n = 1; n <= 12; ++n) node(n, n, 0, 0);
  m.elem_count = 2;
  // Node 11 stands only in slot 8 behind an empty slot 5, so it counts as unused and goes. Node 12
  // then moves up to row 11.
  m.elem_node[1] = {0, 1, 2, 3, 4, 0, 0, 0, 11, 0, 0};
  m.elem_node[2] = {0, 5, 6, 7, 8, 9, 9, 9, 9, 10, 12};
  node_from_elem(m);
  EXPECT_EQ(m.node_count, 11);
  EXPECT_EQ(m.node_num[11], 12);
}

}  // namespace
}  // namespace kv::model
