// The nearest-node search behind the built-in values and the covers, and the
// number windows the number range tests each node against.
#include <gtest/gtest.h>

#include <vector>

#include "commands/node/node_fixture.h"
#include "commands/selection/nearest_node.h"
#include "commands/selection/node_ranges.h"
#include "commands/selection/selection_state.h"

namespace kv::commands {
namespace {

struct Nearest : test::NodeFixture {};

TEST_F(Nearest, RankAndOneSidedRanges) {
  put(1, 0, 0, 0);
  put(2, 1, 0, 0);
  put(3, 3, 0, 0);
  // The fifth argument is the rank. From x = 0.9 the distances are 0.9, 0.1 and 2.1, so rank 1 is
  // node 2 and rank 2 is node 1.
  EXPECT_EQ(setten_sel_near(s, 0, 104, 0, 1, 0.9, 0, 0), 2);
  EXPECT_EQ(setten_sel_near(s, 0, 104, 0, 2, 0.9, 0, 0), 1);
  EXPECT_EQ(setten_sel_near(s, 0, 1101, 0, 1, 1.5, kNotGiven, kNotGiven), 3);  // at least 1.5 - tol
  EXPECT_EQ(setten_sel_near(s, 0, 2101, 0, 1, 0.5, kNotGiven, kNotGiven), 1);  // at most 0.5 + tol
  EXPECT_EQ(setten_sel_near(s, 0, 111, 0, 1, 0, 0, 0), 0);  // no node selected
  EXPECT_EQ(last().rfind("ERROR Canot Select Nodes. Maybe number of Selected Nodes 0 not sufficient. am=111 jj=1", 0), 0u) << last();
}

TEST_F(Nearest, CoordinateResultInterpolates) {
  put(1, 0, 0, 0);
  put(2, 2, 4, 0);
  // x = 0.5 lies a quarter of the way from node 1 to node 2, so y becomes 4 * 0.25 = 1.
  EXPECT_DOUBLE_EQ(setten_sel_near(s, 0, 101, 100002, 1, 0.5, kNotGiven, kNotGiven), 1.0);
  EXPECT_DOUBLE_EQ(setten_sel_near(s, 0, 101, 100001, 1, 0.5, kNotGiven, kNotGiven), 0.0);
}

TEST_F(Nearest, LevelMoveCountsTheMovedNodes) {
  put(1, 1, 0, 0);
  put(2, 1.005, 3, 0);
  put(3, 2, 0, 0);
  // Node 1 is the nearest, and node 2, only 0.005 away in x, moves with it to x = 0.5. The other
  // coordinates stay, and node 3 is not touched.
  EXPECT_EQ(setten_sel_near(s, 0, 101, 10, 1, 0.5, kNotGiven, kNotGiven), 1);
  EXPECT_EQ(s.sel.sel_rec.moved_nodes, 2);  // "at most" the tolerance
  EXPECT_EQ(at(2), (std::array<double, 3>{0.5, 3, 0}));
}

TEST_F(Nearest, CoverKindHandsBothNodesBack) {
  s.model.csys = {11, 0, 0, 0, 0, 0, 0};
  put(1, 1, 0.2, 0, true);
  put(2, 1, 1, 0, true);
  put(3, 1, -1, 0, true);
  // Row 4 is the first past the three nodes. Its value is read before the search so that a stray
  // write shows up afterwards.
  const int after = s.model.node_num[4];
  std::vector<int> chosen;
  EXPECT_EQ(setten_sel_near(s, 0, 118, 0, 2, 0, 0, 0, &chosen), 2);
  EXPECT_EQ(chosen, (std::vector<int>{1, 2}));
  EXPECT_EQ(s.model.node_num[4], after);  // nothing written past the nodes
}

TEST_F(Nearest, SameSpotIsRefusedForTheSecondRank) {
  put(1, 0, 0, 0);
  put(2, 0.001, 0, 0);
  // The second nearest node is just 0.001 from the first, so the search returns 0 instead of
  // ranking the two.
  EXPECT_EQ(setten_sel_near(s, 0, 104, 0, 2, 0, 0, 0), 0);
  EXPECT_EQ(last(), "ERROR 2 Nodes Exists at same Position   Node=2 0.001 Node=1 0.001");
}

// Every window taken pass by pass, as the range is defined.
bool brute(const NumberWindows& w, long long n) {
  const long long st = w.step == 0 ? 1 : std::llabs(w.step);
  // Reversed bounds are swapped only for a negative step: 10, 1, -1 covers 1 to 10, while 10, 1, 1
  // has lo above hi and is empty.
  const bool rev = w.step < 0 && w.lower > w.upper;
  for (long long k = 0; k < w.outer; ++k)
    for (long long j = 0; j < w.count; ++j) {
      const long long off = j * w.inc + k * w.outer_inc;
      const long long lo = (rev ? w.upper : w.lower) + off, hi = (rev ? w.lower : w.upper) + off;
      // The step is counted from the lower end of this pass, so a shifted window carries its own
      // pattern along.
      if (lo <= n && n <= hi && (n - lo) % st == 0) return true;
    }
  return false;
}

TEST(NumberWindowsTest, SameUnionAsPassByPass) {
  // A fixed seed and unsigned arithmetic, which wraps by definition, give the same 3000 windows on
  // each run.
  unsigned seed = 12345;
  auto rnd = [&](int lo, int hi) {
    seed = seed * 1103515245u + 12345u;
    return lo + static_cast<int>((seed >> 8) % static_cast<unsigned>(hi - lo + 1));
  };
  for (int t = 0; t < 3000; ++t) {
    NumberWindows w;
    w.lower = rnd(-5, 40);
    w.upper = rnd(-5, 40);
    w.step = rnd(-7, 7);
    w.count = rnd(1, 6);
    w.inc = rnd(-15, 15);
    w.outer = rnd(1, 3);
    w.outer_inc = rnd(-40, 40);
    // The highest number a window can reach is 40 + 5 * 15 + 2 * 40 = 195, so 200 lies past them
    // all.
    for (long long n = -20; n <= 200; ++n)
      ASSERT_EQ(in_number_windows(w, n), brute(w, n))
          << w.lower << " " << w.upper << " " << w.step << " " << w.count << " " << w.inc << " " << w.outer << " " << w.outer_inc << " n=" << n;
  }
}

}  // namespace
}  // namespace kv::commands
