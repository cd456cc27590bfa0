/*
 * Checks plane geometry on points and on nodes of a small store: circle centres, node distances,
 * and crossings of lines with lines or with chains of nodes. Expected values are worked out by
 * hand from simple coordinates. A result that cannot be given comes back as kMissing, and the
 * message log shows whether the user was told as well; parallel lines are reported, while bad
 * arguments stay silent.
 */
#include "model/plane_geometry.h"

#include <gtest/gtest.h>

#include "support/floor_support.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/numbers.h"

namespace kv::model {
namespace {

class PlaneGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kv::test::small_store(m, 40, 120)); }
  // Adds a node and keeps node_num and node_index pointing at each other, as lookups by number
  // need. It returns the row, which need not equal the number: node 10 in the chain test is only
  // the fourth one added.
  int node(int n, double x, double y, double z = 0) {
    int r = ++m.node_count;
    m.node_num[r] = n;
    m.node_index[n] = r;
    m.node_xyz[r][1] = x;
    m.node_xyz[r][2] = y;
    m.node_xyz[r][3] = z;
    return r;
  }
  std::vector<std::string> messages() const { return log.lines; }
  void clear_messages() {
    log.lines.clear();
    log.at.clear();
  }

  ModelStore m;
  kv::test::MessageLog log;
};

// The third argument picks the coordinate returned, 1 for x and 2 for y, and the text picks one of
// the two possible centres. For radius 2 through (0, 0) and (2, 0) they lie at x = 1, y = ±sqrt(4
// - 1). In the table "xmin" means centre (0, 2), so it gives 0 for x and 2 for y; "zmin" and
// "zmax" choose like "ymin" and "ymax".
TEST_F(PlaneGeometryTest, CircleCentreThroughTwoPoints) {
  EXPECT_EQ(chusin_rxy2(log.channel(), 1, 2, 2.0, 0, 0, 2, 0, "ymax"), 1.7320508075688772);
  EXPECT_EQ(chusin_rxy2(log.channel(), 1, 2, 2.0, 0, 0, 2, 0, "ymin"), -1.7320508075688772);
  EXPECT_DOUBLE_EQ(chusin_rxy2(log.channel(), 1, 1, 2.0, 0, 0, 2, 0, "ymin"), 1.0);
  EXPECT_TRUE(messages().empty());

  // Centres (2, 0) and (0, 2) of the circle of radius 2 through (0, 0) and (2, 2).
  struct Case {
    int kx;
    const char* buff;
    double v;
  } cases[] = {
      {1, "xmin", 0}, {1, "xmax", 2}, {1, "ymin", 2}, {1, "ymax", 0}, {1, "zmin", 2}, {1, "zmax", 0},
      {2, "xmin", 2}, {2, "xmax", 0}, {2, "ymin", 0}, {2, "ymax", 2}, {2, "zmin", 0}, {2, "zmax", 2},
      {-1, "xmax", 2}, {-101, "xmax", 2}, {-2, "ymax", 2}, {-102, "ymax", 2},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(chusin_rxy2(log.channel(), 1, c.kx, 2.0, 0, 0, 2, 2, c.buff), c.v, 1e-12) << c.kx << " " << c.buff;
}

// The distance from the chord's midpoint to the centre is sqrt(1 - 1) = 0, so both centres fall on
// (1, 0) and the choice makes no difference.
TEST_F(PlaneGeometryTest, OneCentreWhenTheRadiusIsHalfTheChord) {
  for (const char* b : {"xmin", "xmax", "ymin", "ymax", "zmin", "zmax"}) {
    EXPECT_DOUBLE_EQ(chusin_rxy2(log.channel(), 1, 1, 1.0, 0, 0, 2, 0, b), 1.0) << b;
    EXPECT_DOUBLE_EQ(chusin_rxy2(log.channel(), 1, 2, 1.0, 0, 0, 2, 0, b), 0.0) << b;
  }
}

TEST_F(PlaneGeometryTest, NodeDistance) {
  int a = node(1, 1, 1, 1), b = node(2, 4, 5, 1);
  EXPECT_DOUBLE_EQ(kyori_k(m, a, b), 5.0);
  EXPECT_EQ(kyori_k(m, a, 0), kMissing);
  EXPECT_EQ(kyori_k(m, a, 1000), kMissing);
}

TEST_F(PlaneGeometryTest, IntersectionOfTwoNodeLines) {
  int p1 = node(1, 0, 0), p2 = node(2, 2, 0);    // y = 0
  int p3 = node(3, 1, -1), p4 = node(4, 1, 1);   // x = 1
  int p5 = node(5, 0, 2), p6 = node(6, 2, 0);    // y = 2 - x
  int p7 = node(7, 0, 0), p8 = node(8, 3, 3);    // y = x
  // The line x = 1 has no finite slope, so it is tried as the first and as the second line.
  EXPECT_DOUBLE_EQ(kouten_xy(m, log.channel(), 1, p1, p2, p3, p4, 1), 1.0);
  EXPECT_DOUBLE_EQ(kouten_xy(m, log.channel(), 1, p1, p2, p3, p4, 2), 0.0);
  EXPECT_DOUBLE_EQ(kouten_xy(m, log.channel(), 1, p3, p4, p1, p2, 1), 1.0);
  EXPECT_DOUBLE_EQ(kouten_xy(m, log.channel(), 1, p3, p4, p1, p2, 2), 0.0);
  EXPECT_DOUBLE_EQ(kouten_xy(m, log.channel(), 1, p5, p6, p7, p8, 1), 1.0);
  EXPECT_DOUBLE_EQ(kouten_xy(m, log.channel(), 1, p5, p6, p7, p8, 2), 1.0);
  EXPECT_DOUBLE_EQ(kouten_xy(m, log.channel(), 1, p3, p4, p7, p8, 2), 1.0);
  EXPECT_EQ(kouten_xy(m, log.channel(), 1, p1, p2, p3, p4, 3), kMissing);
  EXPECT_EQ(kouten_xy(m, log.channel(), 1, p1, p2, p3, 0, 1), kMissing);
  EXPECT_TRUE(messages().empty());
}

TEST_F(PlaneGeometryTest, ParallelLinesAreReportedNotDivided) {
  int p1 = node(1, 0, 0), p2 = node(2, 2, 0);
  int q1 = node(3, 0, 1), q2 = node(4, 5, 1);
  int v1 = node(5, 1, 0), v2 = node(6, 1, 1);
  int w1 = node(7, 3, 0), w2 = node(8, 3, 1);
  int st1 = node(9, 0, 0), st2 = node(10, 1e-25, 1);  // slope 1e25: vertical too
  // The last row crosses a line with itself, which counts as parallel too and gives no point.
  struct Case {
    int a, b, c, d;
  } cases[] = {{p1, p2, q1, q2}, {v1, v2, w1, w2}, {v1, v2, st1, st2}, {p1, p2, p1, p2}};
  for (const Case& c : cases) {
    for (int kx : {1, 2}) {
      // Each call must add exactly one message, so the log starts empty for every coordinate.
      clear_messages();
      EXPECT_EQ(kouten_xy(m, log.channel(), 6, c.a, c.b, c.c, c.d, kx), kMissing);
      EXPECT_EQ(messages(), std::vector<std::string>{"エラー　２直線同一傾斜です"});
    }
  }
  clear_messages();
  log.eng = true;
  EXPECT_EQ(kouten_xy(m, log.channel(), 6, p1, p2, q1, q2, 1), kMissing);
  EXPECT_EQ(messages(), std::vector<std::string>{"Error Lines are Same Decline Ratio"});
}

// The last three arguments are a point and a slope: 0, 1, 0 is the line y = 1. The two before them
// are node numbers, and the chain joins consecutive numbers between them. A range of one node has
// no segment and gives kMissing.
TEST_F(PlaneGeometryTest, LineAcrossANodeChain) {
  node(1, 0, 0);
  node(2, 2, 2);
  node(3, 4, 0);
  // y = 1 crosses segment 1-2 at x = 1 and segment 2-3 at x = 3: the later wins.
  EXPECT_DOUBLE_EQ(kouten_xyn(m, 1, 1, 3, 0, 1, 0), 3.0);
  EXPECT_DOUBLE_EQ(kouten_xyn(m, 2, 1, 3, 0, 1, 0), 1.0);
  EXPECT_DOUBLE_EQ(kouten_xyn(m, 1, 1, 2, 0, 1, 0), 1.0);
  EXPECT_EQ(kouten_xyn(m, 1, 2, 2, 0, 1, 0), kMissing);
  EXPECT_EQ(kouten_xyn(m, 3, 1, 3, 0, 1, 0), kMissing);
  EXPECT_EQ(kouten_xyn(m, 1, 1, 3, 0, 5, 0), kMissing);  // misses the chain
  // A line parallel to a segment skips it.
  EXPECT_EQ(kouten_xyn(m, 1, 1, 2, 0, 1, 1), kMissing);

  // A segment parallel to the y axis; a missing node skips the segments at it.
  node(10, 1, -1);
  node(11, 1, 1);
  node(13, 5, -1);
  node(14, 5, 1);
  EXPECT_DOUBLE_EQ(kouten_xyn(m, 2, 10, 11, 0, 0, 0.5), 0.5);
  // Node 12 does not exist, so only 10-11 and 13-14 are segments. The line y = 0.2x meets the
  // second at (5, 1), which is node 14 itself: an end point counts as a crossing.
  EXPECT_DOUBLE_EQ(kouten_xyn(m, 1, 10, 14, 0, 0, 0.2), 5.0);
  EXPECT_DOUBLE_EQ(kouten_xyn(m, 1, 10, 13, 0, 0, 0.2), 1.0);
  // The range spans every int, so a counter that steps past the last number would overflow. No
  // node reaches y = 100, which leaves nothing to find.
  EXPECT_EQ(kouten_xyn(m, 1, INT_MIN, INT_MAX, 100, 100, 0), kMissing);
}

}  // namespace
}  // namespace kv::model
