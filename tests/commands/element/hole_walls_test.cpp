// The hole-wall command on small plates: the outer boundary is dropped, each
// hole gets its loop number and a row of walls, and a store without room for
// the walls is left as it was.
#include "commands/element/hole_walls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "commands/element/elem_fixture.h"

namespace kv::commands::test {
namespace {

struct HoleWalls : ElemFixture {
  // Node of grid point (i, j): number 10 j + i + 1 at x = i + 1, y = j, z = 0.
  static int at(int i, int j) { return 10 * j + i + 1; }
  // An n x n plate of quadrilaterals (counter-clockwise), without the cells
  // listed in holes.
  void plate(int n, const std::vector<std::pair<int, int>>& holes) {
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) put_node(at(i, j));
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        if (std::find(holes.begin(), holes.end(), std::make_pair(i, j)) != holes.end()) continue;
        put_elem({at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
      }
  }
  std::vector<int> props() const {
    std::vector<int> v;
    for (int e = 1; e <= s.model.elem_count; ++e) v.push_back(attr(e, 1));
    return v;
  }
};

TEST_F(HoleWalls, OneHoleInAThreeByThreePlate) {
  plate(3, {{1, 1}});
  ASSERT_EQ(s.model.elem_count, 8);
  EXPECT_TRUE(cmd("管の外周"));
  EXPECT_EQ(props(), (std::vector<int>{1, 99, 1, 99, 99, 1, 99, 1, 101, 101, 101, 101}));
  ASSERT_EQ(s.model.node_count, 16 + 8);
  for (int r = 17; r <= 24; ++r) {
    const auto& p = s.model.node_xyz[static_cast<std::size_t>(r)];
    EXPECT_EQ(p[3], 3.0);
    EXPECT_EQ(s.model.node_num[static_cast<std::size_t>(r)], 34 + r - 16);  // after the largest number, 34
    EXPECT_EQ(s.model.node_index[static_cast<std::size_t>(34 + r - 16)], r);
  }
  for (int e = 9; e <= 12; ++e) {
    const auto w = row(e);
    EXPECT_EQ(attr(e, 3), 2);
    // First node, second node, the new node above the second, above the first.
    const auto& a = s.model.node_xyz[static_cast<std::size_t>(s.model.node_index[static_cast<std::size_t>(w[1])])];
    const auto& d = s.model.node_xyz[static_cast<std::size_t>(s.model.node_index[static_cast<std::size_t>(w[4])])];
    EXPECT_EQ(a[1], d[1]);
    EXPECT_EQ(a[2], d[2]);
    EXPECT_EQ(w[5], 0);
  }
}

TEST_F(HoleWalls, TwoHolesNumberedFromTheLargestXPlusY) {
  plate(5, {{1, 1}, {3, 3}});
  EXPECT_TRUE(cmd("管の外周"));
  // Property of the cell right of each hole.
  auto cell = [&](int i, int j) {
    int e = 0;
    for (int k = 1; k <= 23; ++k)  // the plate, not the walls
      if (row(k)[1] == at(i, j)) e = k;
    return attr(e, 1);
  };
  EXPECT_EQ(cell(4, 3), 99);
  EXPECT_EQ(cell(2, 1), 98);
  EXPECT_EQ(s.model.elem_count, 23 + 8);
}

TEST_F(HoleWalls, EdgesOutOfTheFlatAndWithoutRoomAreLeft) {
  plate(3, {{1, 1}});
  s.model.caps.node_num_max = 40;  // the new numbers would reach 42
  EXPECT_FALSE(cmd("管の外周"));
  EXPECT_EQ(s.model.node_count, 16);
  EXPECT_EQ(s.model.elem_count, 8);
  EXPECT_EQ(props(), std::vector<int>(8, 1));
  s.model.caps.node_num_max = 3000;
  // Lift one hole corner a little: its two hole edges are no longer flat.
  s.model.node_xyz[static_cast<std::size_t>(s.model.node_index[static_cast<std::size_t>(at(2, 2))])][3] = 0.001;
  EXPECT_TRUE(cmd("管の外周"));
  ASSERT_GT(s.model.elem_count, 8);
  for (int e = 9; e <= s.model.elem_count; ++e) {
    EXPECT_NE(row(e)[1], at(2, 2));
    EXPECT_NE(row(e)[2], at(2, 2));
  }
}

// A hole whose corner is lifted leaves an open chain of two flat edges: both
// get their wall, whichever end the walk starts from.
TEST_F(HoleWalls, AnOpenChainGetsAWallOnEveryEdge) {
  plate(3, {{1, 1}});
  s.model.node_xyz[static_cast<std::size_t>(s.model.node_index[static_cast<std::size_t>(at(2, 2))])][3] = 0.001;
  EXPECT_TRUE(cmd("管の外周"));
  ASSERT_EQ(s.model.elem_count, 8 + 2);
  std::vector<std::pair<int, int>> walls{{row(9)[1], row(9)[2]}, {row(10)[1], row(10)[2]}};
  std::sort(walls.begin(), walls.end());
  EXPECT_EQ(walls, (std::vector<std::pair<int, int>>{{at(1, 1), at(1, 2)}, {at(2, 1), at(1, 1)}}));
}

}  // namespace
}  // namespace kv::commands::test
