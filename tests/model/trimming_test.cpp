#include "model/trimming.h"

#include <gtest/gtest.h>

#include "support/floor_support.h"

#include <array>
#include <initializer_list>

#include "model/coords.h"
#include "model/model_store.h"

namespace kv::model {
namespace {

class TrimmingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(m, 200, 400));
  }

  void node(int n, double x, double y, double z) {
    int r = ++m.node_count;
    m.node_num[r] = n;
    set_node_index(m, n, r);
    m.node_xyz[r] = {0, x, y, z, 0, 0, 0};
  }
  int elem(std::initializer_list<int> nodes, int prop, int mat = 1) {
    int e = ++m.elem_count;
    m.elem_node[e] = {};
    int k = 1;
    for (int n : nodes) m.elem_node[e][k++] = n;
    m.elem_attr[e] = {4, prop, mat, 1, 1000 + e};
    return e;
  }
  // Node number of grid point (i, j), i, j = 0..2h; coordinates i - h, j - h, z.
  static int gn(int h, int i, int j) { return 1 + i * (2 * h + 1) + j; }
  // Quadrilaterals on a (2h x 2h) grid centred on the origin.
  void grid(int h, int prop, double z = 0) {
    for (int i = 0; i <= 2 * h; ++i)
      for (int j = 0; j <= 2 * h; ++j) node(gn(h, i, j), i - h, j - h, z);
    for (int i = 0; i < 2 * h; ++i)
      for (int j = 0; j < 2 * h; ++j) elem({gn(h, i, j), gn(h, i + 1, j), gn(h, i + 1, j + 1), gn(h, i, j + 1)}, prop);
  }
  double w(int k) const { return m.xyz_work[k]; }

  ModelStore m;
};

TEST_F(TrimmingTest, BoundingBoxOfAttributeRange) {
  node(1, 1, 2, 3);
  node(2, -4, 5, 0);
  node(3, 20000, 0, 0);
  elem({1, 2}, 3, 7);
  elem({3, 1}, 5, 1);
  elem({1, 2, 99, 99}, 4, 1);  // a corner without a node row is skipped

  maxmin_xyz_ep(m, 3, 4, -1);
  EXPECT_EQ((std::array<double, 6>{w(1), w(2), w(3), w(4), w(5), w(6)}), (std::array<double, 6>{-4, 2, 0, 1, 5, 3}));

  maxmin_xyz_ep(m, 7, 7, 2);
  EXPECT_EQ(w(1), -4);
  maxmin_xyz_ep(m, 5, 5, 1);  // beyond 10000 the extent is clipped
  EXPECT_EQ(w(4), 20000);
  EXPECT_EQ(w(1), 1);
  maxmin_xyz_ep(m, 100, 100, 1);  // none in range
  EXPECT_EQ((std::array<double, 6>{w(1), w(2), w(3), w(4), w(5), w(6)}),
            (std::array<double, 6>{10000, 10000, 10000, -10000, -10000, -10000}));
}

TEST_F(TrimmingTest, SmallestValuesReadTenThousandAboveIt) {
  node(1, 20000, 30000, 40000);
  node(2, 20001, 30001, 40001);
  elem({1, 2}, 1);
  maxmin_xyz_ep(m, 1, 1, 1);
  EXPECT_EQ(w(1), 10000);
  EXPECT_EQ(w(4), 20001);
}

TEST_F(TrimmingTest, QuarterBelowBothCentresIsRemoved) {
  grid(4, 2);  // 64 quadrilaterals, 81 nodes
  // The old lookup entry of a removed node: grid point (0, 0) is node 1.
  ASSERT_EQ(m.node_index[1], 1);
  define_xyp(m, 0);

  EXPECT_EQ(m.elem_count, 48);
  EXPECT_EQ(m.node_count, 65);
  for (int e = 1; e <= m.elem_count; ++e) {
    EXPECT_EQ(m.elem_attr[e][4], e);
    double cx = 0, cy = 0;
    for (int k = 1; k <= 4; ++k) {
      int r = m.node_index[m.elem_node[e][k]];
      ASSERT_GE(r, 1);
      ASSERT_EQ(m.node_num[r], m.elem_node[e][k]);
      cx += m.node_xyz[r][1] / 4;
      cy += m.node_xyz[r][2] / 4;
    }
    EXPECT_FALSE(cx < 0 && cy < 0) << "element " << e;
  }
  // Kept elements keep their order: the first is the old element at i = 0, j = 4.
  EXPECT_EQ(m.elem_node[1][1], gn(4, 0, 4));
  EXPECT_EQ(m.node_index[1], 0);  // removed numbers leave the lookup
  EXPECT_EQ(m.node_num[66], 0);
  EXPECT_EQ(m.node_num[81], 0);
  for (int r = 1; r <= m.node_count; ++r) EXPECT_EQ(m.node_index[m.node_num[r]], r);
}

TEST_F(TrimmingTest, PropertyOneAtZeroHeightStays) {
  grid(4, 2);
  // Property-1 elements in the removed quarter at z = 0 are never removed.
  elem({gn(4, 0, 0), gn(4, 1, 0), gn(4, 1, 1), gn(4, 0, 1)}, 1);
  const int before = m.elem_count;
  define_xyp(m, 0);
  EXPECT_EQ(m.elem_count, before - 16);
  EXPECT_EQ(m.elem_attr[m.elem_count][1], 1);
}

TEST_F(TrimmingTest, NineMarkedElementsChangeNothing) {
  grid(3, 2);  // 36 elements, 9 in the quarter
  define_xyp(m, 0);
  EXPECT_EQ(m.elem_count, 36);
  EXPECT_EQ(m.node_count, 49);
  EXPECT_EQ(m.elem_attr[1][4], 1001);
}

TEST_F(TrimmingTest, MissingCornerNodeChangesNothing) {
  grid(4, 2);
  m.elem_node[64][3] = 399;
  define_xyp(m, 0);
  EXPECT_EQ(m.elem_count, 64);
  EXPECT_EQ(m.node_count, 81);
}

TEST_F(TrimmingTest, StaleRowsAfterTheLastElementDoNotMatter) {
  grid(4, 2);
  // Leftovers after the last element once held a work list; they are not read.
  m.elem_node[65][0] = 50;
  define_xyp(m, 0);
  EXPECT_EQ(m.elem_count, 48);
}

}  // namespace
}  // namespace kv::model
