/*
 * Checks the smoothing of a numbered node grid, in which interior nodes move towards the average
 * of their four neighbours while the border is held. Each test builds the grid, which also records
 * the starting positions, then runs one command through the script handler and compares positions
 * and messages. The grid has to be built again before another run is compared with the recorded
 * positions, since smoothing changes the model in place. Later tests cover the choice of axes, the
 * second way of describing the rows, and the inputs that end the command without moving a node.
 */
#include "commands/node/node_smoothing.h"

#include <cmath>
#include <map>

#include "commands/node/node_fixture.h"
#include "run/command_tables.h"

namespace kv::commands::test {
namespace {

// The guide's grid: rows 1..10, 101..110, .., 401..410 at x = column, y = row.
struct Smoothing : NodeFixture {
  using P = std::array<double, 3>;
  // Positions by node number as grid() left them; now() reads the same set of numbers, so a node
  // left out of the grid is not asked for.
  std::map<int, P> before;

  // Node numbers are 100 * row + column, so the neighbours of n are n - 1, n + 1, n - 100 and n +
  // 100. The node given as missing is skipped, and the default 0 matches none.
  void grid(bool distorted, int missing = 0) {
    s.model.node_count = 0;
    for (int row = 0; row < 5; ++row)
      for (int col = 1; col <= 10; ++col) {
        const int n = 100 * row + col;
        if (n == missing) continue;
        // Only interior nodes are disturbed, so the border of the distorted grid is still the
        // regular one.
        const bool inner = row > 0 && row < 4 && col > 1 && col < 10;
        // A fixed, uneven disturbance of the interior in all three axes.
        const double d = distorted && inner ? 0.3 * std::sin(n * 1.7) : 0;
        put(n, col + d, row - d * 0.5, 0.2 * d);
      }
    before.clear();
    for (int k = 1; k <= s.model.node_count; ++k) before[s.model.node_num[static_cast<std::size_t>(k)]] = at(s.model.node_num[static_cast<std::size_t>(k)]);
  }
  void smooth(const std::string& items) {
    script::Define_buf2x(s, 3, "スムージング," + items);
    script::run_handler(s, 3, script::Handler::set_poason);
  }
  // Must pick out the same nodes as the condition in grid(): columns 2 to 9 of rows 1 to 3.
  static bool inner(int n) { return n % 100 >= 2 && n % 100 <= 9 && n / 100 >= 1 && n / 100 <= 3; }
  double avg(int n, int axis) {
    return (at(n - 1)[axis] + at(n + 1)[axis] + at(n - 100)[axis] + at(n + 100)[axis]) / 4;
  }
  std::map<int, P> now() {
    std::map<int, P> r;
    for (const auto& [n, p] : before) r[n] = at(n);
    return r;
  }
};

// Each interior node already lies at the average of its neighbours, so the sweeps must leave even
// the last bit alone, and the comparison is exact. The message also shows the defaults: 20 sweeps,
// on x and y.
TEST_F(Smoothing, AUniformPlanarGridStaysAsItIs) {
  grid(false);
  smooth("1,10,1,5,100");
  EXPECT_FALSE(s.script.err_flag) << last();
  for (const auto& [n, p] : before) EXPECT_EQ(at(n), p) << n;
  EXPECT_EQ(last(), "n1=1 n2=10 Step=1 Ngen=5 add=100 Poason_ITER=20 coordinate x-y");
}

TEST_F(Smoothing, InteriorNodesMoveToTheAverageOfTheirNeighboursAndTheBoundaryStays) {
  grid(true);
  smooth("1,10,1,5,100");
  EXPECT_FALSE(s.script.err_flag) << last();
  for (const auto& [n, p] : before) {
    const P q = at(n);
    EXPECT_EQ(q[2], p[2]) << n;  // z is not smoothed
    if (!inner(n)) {
      EXPECT_EQ(q, p) << n;
      continue;
    }
    // The sweeps approach the average without reaching it exactly, hence the loose tolerance.
    EXPECT_NEAR(q[0], avg(n, 0), 0.01) << n;
    EXPECT_NEAR(q[1], avg(n, 1), 0.01) << n;
  }
}

TEST_F(Smoothing, OneSweepIsOneRelaxedJacobiStep) {
  grid(true);
  smooth("1,10,1,5,100,,0,,,1.5");  // item 7 = 0 counts as one sweep
  const auto after = now();
  for (int n : {102, 205, 309}) {
    for (int a = 0; a < 2; ++a) {
      // The neighbours are read from the starting positions. A sweep that used neighbours it had
      // already moved would miss this value. Item 10, here 1.5, scales the step, so a node goes
      // half as far again as its average.
      const double nb = (before[n - 1][a] + before[n + 1][a] + before[n - 100][a] + before[n + 100][a]) / 4;
      EXPECT_NEAR(after.at(n)[a], before[n][a] + 1.5 * (nb - before[n][a]), 1e-12) << n;
    }
  }
  EXPECT_EQ(last(), "n1=1 n2=10 Step=1 Ngen=5 add=100 Poason_ITER=1 coordinate x-y");
}

TEST_F(Smoothing, AxisLettersChooseTheSmoothedCoordinates) {
  grid(true);
  // Item 7 takes letters as well as a sweep count; with letters the count stays at 20.
  smooth("1,10,1,5,100,,xz");
  EXPECT_EQ(last(), "n1=1 n2=10 Step=1 Ngen=5 add=100 Poason_ITER=20 coordinate x-z");
  for (const auto& [n, p] : before) {
    EXPECT_EQ(at(n)[1], p[1]) << n;  // y stays
    if (inner(n)) {
      EXPECT_NE(at(n)[2], p[2]) << n;
    }
  }
  grid(true);
  // The letters are also accepted in item 10, where the test before had the factor, and the
  // message keeps their order.
  smooth("1,10,1,5,100,,,,,z-y");
  EXPECT_EQ(last(), "n1=1 n2=10 Step=1 Ngen=5 add=100 Poason_ITER=20 coordinate z-y");
}

TEST_F(Smoothing, PatternThreeGivesTheLastRowByItsEnds) {
  grid(true);
  smooth("1,10,1,5,100");
  const auto plain = now();
  // With 3 as item 8, items 4 and 5 are the ends of the last row and item 11 is the row offset.
  // From 1 to 401 by 100 there are 5 rows, the same grid as the plain form, so the results must
  // agree.
  const char* forms[] = {"1,10,1,401,410,,,3,,,100",   // last row above the first
                         "401,410,1,1,10,,,3,,,100"};  // below it: rows taken from 401 downwards
  for (const char* items : forms) {
    grid(true);
    smooth(items);
    EXPECT_FALSE(s.script.err_flag) << items << ": " << last();
    for (const auto& [n, p] : plain) {
      EXPECT_NEAR(at(n)[0], p[0], 1e-12) << items << " " << n;
      EXPECT_NEAR(at(n)[1], p[1], 1e-12) << items << " " << n;
    }
  }
  // A letter item 11 leaves the offset at the row length: rows 1, 11, 21 ..
  // of which this model has none.
  grid(true);
  // The row length is 10, so 401 is reached after (401 - 1) / 10 + 1 = 41 rows. The second of them
  // would need node 11.
  smooth("1,10,1,401,410,,,3,,,xz");
  const auto m = messages();
  ASSERT_GE(m.size(), 2u);
  EXPECT_EQ(m[m.size() - 2], "n1=1 n2=10 Step=1 Ngen=41 add=10 Poason_ITER=20 coordinate x-z");
  EXPECT_EQ(m.back(), "ERROR Node does not exist");
}

TEST_F(Smoothing, GridsThatAreTooSmallOrInconsistentEndSilently) {
  for (const char* items : {"1,10,1,3,100",              // one interior row
                            "1,4,1,5,100",               // (n2 - n1) / step not above 3
                            "1,10,0,5,100",              // no step
                            "1,10,1,401,409,,,3,,,100",  // rows of different lengths
                            "1,10,1,401,410,2,,3,,,100", // another step in the last row
                            "1,10,1,401,410,,,3,,,5"}) { // rows would overlap
    grid(true);
    // The message count shows that not even the report line is written, and the comparison of
    // positions shows that nothing moved.
    const int messages_before = s.script.process_list.size();
    smooth(items);
    EXPECT_EQ(s.script.process_list.size(), messages_before) << items;
    EXPECT_EQ(now(), before) << items;
  }
}

TEST_F(Smoothing, AMissingNodeStopsBeforeAnythingMoves) {
  // Node 205 lies inside the grid. The report line comes out before the error, but the positions
  // are untouched, so a gap has to be found before the first sweep.
  grid(true, 205);
  smooth("1,10,1,5,100");
  const auto m = messages();
  ASSERT_GE(m.size(), 2u);
  EXPECT_EQ(m[m.size() - 2], "n1=1 n2=10 Step=1 Ngen=5 add=100 Poason_ITER=20 coordinate x-y");
  EXPECT_EQ(m.back(), "ERROR Node does not exist");
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(now(), before);
}

TEST_F(Smoothing, GridNumbersOutsideTheLookupAreRefused) {
  grid(true);
  smooth("1,10,1,5,-100");  // rows 1, -99, .. below the first number
  EXPECT_EQ(last(), "Error Error Node Number must be greater than 0.　　amd must be less than 1000");
  EXPECT_EQ(now(), before);
}

}  // namespace
}  // namespace kv::commands::test
