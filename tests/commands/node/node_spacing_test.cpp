/*
 * Checks the routines that divide a length into graded steps and leave the positions in spare
 * columns of the node coordinate table. The tests call them directly and read the rows back from
 * 1, without defining a node. The first routine also stores the end value after the N inner
 * points, so it needs N + 1 rows. A ratio of zero or of size 1 means equal steps.
 */
#include "commands/node/node_spacing.h"

#include <cmath>

#include "commands/node/node_fixture.h"

namespace kv::commands::test {
namespace {

struct NodeSpacing : NodeFixture {
  // Columns 4 to 6 hold the work values for axes 1 to 3, behind the coordinates. The axis is
  // passed here without the sign some calls give it.
  std::vector<double> col(int axis, int rows) const {
    std::vector<double> v;
    for (int r = 1; r <= rows; ++r) v.push_back(s.model.node_xyz[static_cast<std::size_t>(r)][static_cast<std::size_t>(axis + 3)]);
    return v;
  }
};

void expect_near(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-12) << "row " << k + 1;
}

TEST_F(NodeSpacing, OneCoordinateBetweenTwoEnds) {
  struct {
    int N;
    double a, b, ratio;
    std::vector<double> rows;  // 1..N + 1
  } cases[] = {
      {1, 0, 3, 2, {2, 3}},               // first step 2, last step 1
      {3, 0, 4, 0, {1, 2, 3, 4}},         // ratio 0: uniform
      {3, 0, 4, 1, {1, 2, 3, 4}},
      {3, 0, 4, -1, {1, 2, 3, 4}},
      {2, 0, 5, -2, {2, 3, 5}},           // steps 2, 1, 2
      {3, 0, 12, -2, {6 / (1 + std::sqrt(0.5)), 6, 12 - 6 / (1 + std::sqrt(0.5)), 12}},  // odd: halves meet
      {2, 0, 7, 0.25, {1, 3, 7}},         // steps 1, 2, 4
      {2, 5, 5 + 1e-17, 3, {5, 5, 5}},    // equal ends
  };
  // A positive ratio is the first step over the last: 0.25 with two inner points gives steps 1, 2,
  // 4. A negative one grades both halves alike, so -2 gives 2, 1, 2.
  for (const auto& c : cases) {
    ASSERT_TRUE(Fill_Node_Fill_KX(s.model, -2, c.N, c.a, c.b, c.ratio));
    expect_near(col(2, c.N + 1), c.rows);
  }
  // The end value lands exactly.
  ASSERT_TRUE(Fill_Node_Fill_KX(s.model, 3, 7, 0.1, 0.7, 1.3));
  // Compared exactly, because adding up eight steps could miss 0.7 by rounding.
  EXPECT_EQ(col(3, 8).back(), 0.7);
}

TEST_F(NodeSpacing, RowsBeyondTheStoreAreRefused) {
  const int rows = static_cast<int>(s.model.node_xyz.size()) - 1;
  // N = rows - 1 fills the last row with the end value, and one more would run past it. Axis 4 and
  // N = 0 are refused too.
  EXPECT_TRUE(Fill_Node_Fill_KX(s.model, 1, rows - 1, 0, 1, 1));
  EXPECT_FALSE(Fill_Node_Fill_KX(s.model, 1, rows, 0, 1, 1));
  EXPECT_FALSE(Fill_Node_Fill_KX(s.model, 4, 2, 0, 1, 1));
  EXPECT_FALSE(Fill_Node_Fill_KX(s.model, 1, 0, 0, 1, 1));
}

TEST_F(NodeSpacing, GradedFromOneSide) {
  // Here the ratio is between neighbouring steps: 1 + 2 + 4 = 7. Its negative sign does not make
  // the grading symmetric.
  EXPECT_EQ(Fill_Node_Fill_kx3_ka(s.model, 1, 2, 0, 0, 7, -2), 0);
  expect_near(col(1, 3), {1, 3, 7});
  EXPECT_EQ(Fill_Node_Fill_kx3_ka(s.model, 1, 3, 0, 0, 8, 1), 0);
  expect_near(col(1, 3), {2, 4, 6});
}

TEST_F(NodeSpacing, GradedFromBothSides) {
  // The steps grow by 2 from either end and meet in the middle: 2 + 4 + 4 + 2 = 12.
  EXPECT_EQ(Fill_Node_Fill_kx3_Ry(s.model, 1, 3, 0, 0, 12, 2, 1), 0);
  expect_near(col(1, 3), {2, 6, 10});
  // Two uniform middle steps of the length the graded sides would take next.
  EXPECT_EQ(Fill_Node_Fill_kx3_Ry(s.model, 1, 5, 1, 0, 14, 2, 1), 2);
  expect_near(col(1, 5), {1, 3, 7, 11, 13});
  EXPECT_EQ(Fill_Node_Fill_kx3_Ry(s.model, 1, 3, 0, 0, 8, 1, 1), 0);
  expect_near(col(1, 3), {2, 4, 6});
}

}  // namespace
}  // namespace kv::commands::test
