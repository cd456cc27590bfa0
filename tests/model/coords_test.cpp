/*
 * Checks conversions between cylindrical and global coordinates, distances between nodes, and the
 * lookup from node number to row. Conversions read the coordinate system from m.csys and leave
 * their point in xyz_work, so a result has to be copied out before the next call overwrites it.
 * Chained distances walk by node number and report refusals through the message log.
 */
#include "model/coords.h"

#include <cmath>

#include <gtest/gtest.h>

#include "model/model_store.h"
#include "model/numbers.h"
#include "support/floor_support.h"

namespace kv::model {
namespace {

struct Coords : ::testing::Test {
  ModelStore m;
  kv::test::MessageLog log;

  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(m, 50, 150));
  }
  int add_node(int num, double x, double y, double z) {
    int r = ++m.node_count;
    m.node_num[r] = num;
    m.node_xyz[r][1] = x;
    m.node_xyz[r][2] = y;
    m.node_xyz[r][3] = z;
    // The number must lie within the 150 the store was set up for, because it indexes the lookup
    // directly.
    m.node_index[num] = r;
    return r;
  }
  void cylindrical(double ox, double oy, double oz, double a, double b, double g) {
    // The first entry is the kind, 11 for cylindrical; then come the origin and three rotation
    // angles in degrees.
    m.csys = {11, ox, oy, oz, a, b, g};
  }
  std::array<double, 3> work() const { return {m.xyz_work[1], m.xyz_work[2], m.xyz_work[3]}; }
  std::string last_message() const {
    const auto& l = log.lines;
    return l.empty() ? std::string() : l[l.size() - 1];
  }
  int messages() const { return static_cast<int>(log.lines.size()); }
};

TEST_F(Coords, QuarterTurnsGiveExactPoints) {
  cylindrical(0, 0, 0, 0, 0, 0);
  struct {
    double r, th, z;
    std::array<double, 3> want;
  } cases[] = {
      {2, 90, 5, {0, 2, 5}}, {2, 180, 5, {-2, 0, 5}}, {2, -90, 5, {0, -2, 5}},
      {2, 270, 5, {0, -2, 5}}, {3, 0, -1, {3, 0, -1}},
  };
  for (const auto& c : cases) {
    Define_xyz(m, c.r, c.th, c.z);
    // In doubles the cosine of 90 degrees is about 6e-17, not 0, so plain equality demands that
    // quarter turns yield true zeros.
    EXPECT_EQ(work(), c.want) << c.th;  // exact, not near
  }
  // Turned 90 degrees about x: the point at 90 degrees goes down z.
  cylindrical(0, 0, 0, 90, 0, 0);
  Define_xyz(m, 1, 90, 0);
  EXPECT_EQ(work(), (std::array<double, 3>{0, 0, -1}));
  // The origin is added.
  cylindrical(10, 20, 30, 0, 0, 0);
  Define_xyz(m, 2, 90, 5);
  EXPECT_EQ(work(), (std::array<double, 3>{10, 22, 35}));
}

TEST_F(Coords, ConvertingBackReturnsTheCylindricalPoint) {
  cylindrical(1.5, -2, 3, 30, -45, 60);
  for (double th : {-180.0, -135.0, -90.0, -30.0, 0.0, 45.0, 90.0, 179.0, 180.0}) {
    Define_xyz(m, 4, th, -2.5);
    // Copied because Define_r_the writes its answer over the same work columns.
    auto g = work();
    EXPECT_TRUE(Define_r_the(m, g[0], g[1], g[2]));
    auto l = work();
    EXPECT_NEAR(l[0], 4, 1e-12) << th;
    EXPECT_NEAR(l[2], -2.5, 1e-12) << th;
    // -180 and 180 are the same angle; the conversion gives 180 when the point
    // lies in the reference plane.
    double want = th == -180.0 ? 180.0 : th;
    EXPECT_NEAR(l[1], want, 1e-9) << th;
  }
}

TEST_F(Coords, AnglesNearThePlaneAndOnTheAxis) {
  cylindrical(0, 0, 0, 0, 0, 0);
  Define_r_the(m, 1, -0.000005, 7);  // within the tolerance below the plane
  EXPECT_GT(work()[1], 0.0);
  Define_r_the(m, 1, -0.0001, 7);
  EXPECT_LT(work()[1], 0.0);
  // On the axis no angle is defined; the conversion settles on 0.
  Define_r_the(m, 0, 0, 7);
  EXPECT_EQ(work(), (std::array<double, 3>{0, 0, 7}));
}

TEST_F(Coords, OtherKindsLeaveGlobalCoordinates) {
  // Only a kind of exactly 11 converts: 11.2 is not cut down to 11, and 12 is the sphere. The
  // origin and angles are non-zero so that an unwanted conversion would show.
  for (double kind : {0.0, 12.0, 11.2}) {
    m.csys = {kind, 5, 5, 5, 10, 20, 30};
    Define_r_the(m, 1, 2, 3);
    EXPECT_EQ(work(), (std::array<double, 3>{1, 2, 3})) << kind;
  }
}

TEST_F(Coords, SphereDistance) {
  m.csys = {12, 1, 1, 1, 0, 0, 0};
  // The offsets are 3, 4 and 12: 9 + 16 + 144 = 169, whose root is 13.
  EXPECT_DOUBLE_EQ(bkyori_get(0, 0, 0, 3, 4, 12), 13);
}

TEST_F(Coords, ChainedDistances) {
  // Links of lengths 1, 2, 3, 4 along x, with y growing by 1 per node.
  add_node(1, 0, 0, 0);
  add_node(2, 1, 1, 0);
  add_node(3, 3, 2, 0);
  add_node(4, 6, 3, 0);
  add_node(5, 10, 4, 0);
  auto len = [](double dx, double dy) { return std::sqrt(dx * dx + dy * dy); };
  // The arguments after the two end nodes are the step and the component. Step 0 measures straight
  // from end to end, while step 2 adds the links 1-3 and 3-5.
  EXPECT_DOUBLE_EQ(skyori_get(m, log.channel(), 1, 1, 5, 0, 0), len(10, 4));
  EXPECT_DOUBLE_EQ(skyori_get(m, log.channel(), 1, 1, 5, 2, 0), len(3, 2) + len(7, 2));
  // Walking down from 5 to 1 needs a negative step and gives the same length.
  EXPECT_DOUBLE_EQ(skyori_get(m, log.channel(), 1, 5, 1, -2, 0), len(3, 2) + len(7, 2));
  // A negative first node with step 0 follows the chain through every number in between.
  EXPECT_DOUBLE_EQ(skyori_get(m, log.channel(), 1, -1, 5, 0, 0), len(1, 1) + len(2, 1) + len(3, 1) + len(4, 1));
  // Component 0 is the full length; 1, 2 and 3 add up x, y or z alone.
  EXPECT_DOUBLE_EQ(skyori_get(m, log.channel(), 1, -1, 5, 0, 1), 10);
  EXPECT_DOUBLE_EQ(skyori_get(m, log.channel(), 1, -1, 5, 0, 2), 4);
  EXPECT_DOUBLE_EQ(skyori_get(m, log.channel(), 1, 1, 5, 0, 3), 0);
  EXPECT_EQ(messages(), 0);
}

TEST_F(Coords, ChainedDistanceRefusals) {
  add_node(1, 0, 0, 0);
  add_node(2, 1, 0, 0);
  add_node(3, 2, 0, 0);
  add_node(5, 4, 0, 0);
  log.eng = true;
  // The distance in numbers from 1 to 5 is 4, which steps of 3 cannot hit.
  EXPECT_EQ(skyori_get(m, log.channel(), 1, 1, 5, 3, 0), kMissing);
  EXPECT_EQ(last_message(), "Error.  Step number 3 is not correct.");
  EXPECT_EQ(skyori_get(m, log.channel(), 1, 0, 5, 0, 0), kMissing);
  EXPECT_EQ(last_message(), "Error.　Node number 0 is not acceptable");
  EXPECT_EQ(skyori_get(m, log.channel(), 1, 1, 151, 0, 0), kMissing);
  EXPECT_EQ(last_message(), "Error  Node 1 or 151 exceed limitation of Max node Num.");
  EXPECT_EQ(skyori_get(m, log.channel(), 1, 4, 9, 0, 0), kMissing);
  EXPECT_EQ(last_message(), "ERROR.  Node 4 is not defined. Node 9 is not defined.");
  // A gap in the chain ends the walk with the length so far.
  EXPECT_DOUBLE_EQ(skyori_get(m, log.channel(), 1, 1, 5, 1, 0), 2);
  EXPECT_EQ(last_message(), "ERROR.  Node 4 is not defined.");
  // The step leads away from the end node, so nothing is walked.
  EXPECT_DOUBLE_EQ(skyori_get(m, log.channel(), 1, 1, 5, -1, 0), 0);

  log.eng = false;
  skyori_get(m, log.channel(), 1, 0, 500, 0, 0);
  const auto& l = log.lines;
  // Both faults of one call are reported, the forbidden 0 before the number that is too large.
  EXPECT_EQ(l[l.size() - 2], "エラー　節点指定が誤りです 　節店番号 0 は不可");
  EXPECT_EQ(l[l.size() - 1], "エラー　節点番号が大き過ぎます");
  skyori_get(m, log.channel(), 1, 1, 4, 0, 0);
  EXPECT_EQ(last_message(), "エラー 節点 4 未設定です");
}

TEST_F(Coords, LookupIsRepairedNotTrusted) {
  add_node(7, 1, 2, 3);
  add_node(8, 4, 5, 6);
  m.node_index[8] = 0;  // added since the lookup was built
  // The zeroed entry makes the lookup miss; the row is still found and written back for the next
  // call.
  EXPECT_EQ(node_row(m, 8), 2);
  EXPECT_EQ(m.node_index[8], 2);
  // Row 1 now holds another number; the old entry of 7 must not be trusted.
  m.node_num[1] = 9;
  EXPECT_EQ(node_row(m, 7), 0);
  EXPECT_EQ(m.node_index[7], 0);
  EXPECT_EQ(node_row(m, 9), 1);
  // An entry past the rows in use is stale too.
  m.node_index[20] = 40;
  EXPECT_EQ(node_row(m, 20), 0);
  // Zero, negative numbers and numbers above 150 have no lookup entry and must give row 0.
  for (int n : {0, -7, 151, 5000000}) EXPECT_EQ(node_row(m, n), 0) << n;
}

}  // namespace
}  // namespace kv::model
