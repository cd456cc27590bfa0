/*
 * Checks three plane-geometry helpers: the angles that divide an ellipse, the search for the
 * sharpest corner of an outline, and the refusals of the circle-centre calculation. Inputs such as
 * outline lists, tolerance and coordinate system are placed in the session first, and results come
 * back as return values or in its angle table. The circle function gets a message channel made
 * from the session, so its errors show up in the message list and the error flag.
 */
#include "commands/element/outline_geometry.h"

#include <gtest/gtest.h>

#include "model/plane_geometry.h"
#include "script/messages.h"
#include "support/test_support.h"

#include <climits>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "commands/element/element_state.h"
#include "commands/selection/selection_state.h"
#include "model/model_store.h"
#include "script/evaluator.h"
#include "script/script_state.h"
#include "session/session.h"

namespace kv::model {
namespace {

constexpr double kMissing = script::kMissing;

class PlaneGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test works on a store that
    // was not allocated.
    ASSERT_TRUE(kv::test::small_store(s, 40, 120));
    script::reset_for_run(s);
  }
  // Fills both the row and the index from number to row. The tests number their nodes from 1 in
  // order, so the returned row equals the number.
  int node(int n, double x, double y, double z = 0) {
    ModelStore& m = s.model;
    int r = ++m.node_count;
    m.node_num[r] = n;
    m.node_index[n] = r;
    m.node_xyz[r][1] = x;
    m.node_xyz[r][2] = y;
    m.node_xyz[r][3] = z;
    return r;
  }
  std::vector<std::string> messages() const {
    return {s.script.process_list.begin(), s.script.process_list.end()};
  }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(PlaneGeometryTest, EllipseAnglesInEqualSteps) {
  auto& th = s.elem.daen_th;
  struct Case {
    double rf1, rf2;
    bool loaded;
  } cases[] = {{10, 10.01, true}, {3, 1, true}, {10, 5, false}};
  // Nearly equal radii, a ratio of 3 and a false last argument all return false, yet the column is
  // still filled with equal steps.
  for (const Case& c : cases) {
    EXPECT_FALSE(commands::daen_define2(s, 2, c.rf1, c.rf2, c.loaded));
    // A step of 22.5 degrees gives 16 angles a turn, starting half a step past 180. Entries 17 and
    // 18 run on into the next turn: 551.25 and 573.75 degrees.
    for (int k = 1; k <= 18; ++k)
      EXPECT_DOUBLE_EQ(th[k][2], (191.25 + 22.5 * (k - 1)) * std::numbers::pi / 180) << k;
  }
  // Only columns 1 and 2 exist; the radii are ones that column 1 accepts in the next test.
  EXPECT_FALSE(commands::daen_define2(s, 3, 10, 5, true));
  EXPECT_FALSE(commands::daen_define2(s, 0, 10, 5, true));
}

TEST_F(PlaneGeometryTest, EllipseAnglesByArcLength) {
  auto& th = s.elem.daen_th;
  const double a = 10, b = 5;  // (b cos t, a sin t)
  ASSERT_TRUE(commands::daen_define2(s, 1, a, b, true));
  // Measures the arc independently as the sum of 20000 short chords.
  auto arc = [&](double t0, double t1) {
    double len = 0;
    const int n = 20000;
    for (int j = 0; j < n; ++j) {
      double u0 = t0 + (t1 - t0) * j / n, u1 = t0 + (t1 - t0) * (j + 1) / n;
      len += std::hypot(b * (std::cos(u1) - std::cos(u0)), a * (std::sin(u1) - std::sin(u0)));
    }
    return len;
  };
  const double perimeter = arc(std::numbers::pi, 3 * std::numbers::pi);
  // The first point lies half a division past pi, so its arc is 1/32 of the perimeter, and the
  // later gaps are 1/16 each.
  EXPECT_NEAR(arc(std::numbers::pi, th[1][1]), perimeter / 32, perimeter * 1e-4);
  for (int k = 1; k < 16; ++k) {
    EXPECT_LT(th[k][1], th[k + 1][1]);
    EXPECT_NEAR(arc(th[k][1], th[k + 1][1]), perimeter / 16, perimeter * 1e-4) << k;
  }
  // Here the last two entries are exact copies of the first two, with no full turn added as in the
  // equal steps.
  EXPECT_EQ(th[17][1], th[1][1]);
  EXPECT_EQ(th[18][1], th[2][1]);
  // The other column keeps its own angles.
  EXPECT_EQ(th[1][2], 0.0);
}

TEST_F(PlaneGeometryTest, SharpestCornerOfAnOutline) {
  // Radii (x in the global system): 0 1 5 1 0 3 0.
  auto& ol = s.elem.outline_list;
  ol.rows[1] = {0};
  // The list starts with a filler, so its size before each push is both the next position and the
  // node number, 1 to 7.
  for (double x : {0.0, 1.0, 5.0, 1.0, 0.0, 3.0, 0.0}) ol.rows[1].push_back(node(static_cast<int>(ol.rows[1].size()), x, 7));
  ol.count[1] = 7;
  s.sel.sel_tol = 0.01;
  EXPECT_EQ(commands::define_kk12(s, 0, 1), 2);  // position 3, less one
  EXPECT_EQ(commands::define_kk12(s, 1, 1), 2);
  EXPECT_EQ(commands::define_kk12(s, 2, 1), 1);  // position 6, counted from the end
  // The peak at position 3 stands 4 above its neighbours and the one at position 6 stands 3, so
  // 3.5 keeps the first only. A failed search gives the list's count in mode 2 but -1 in mode 0.
  s.sel.sel_tol = 3.5;
  EXPECT_EQ(commands::define_kk12(s, 2, 1), 7);  // no corner above the tolerance
  EXPECT_EQ(commands::define_kk12(s, 0, 1), 2);
  s.sel.sel_tol = 5;
  EXPECT_EQ(commands::define_kk12(s, 0, 1), -1);

  // A short list never looks before its first position; bad lists find nothing.
  s.sel.sel_tol = 0.01;
  ol.count[1] = 2;
  EXPECT_EQ(commands::define_kk12(s, 2, 1), 2);
  ol.count[1] = 50;  // more than the list holds
  EXPECT_EQ(commands::define_kk12(s, 0, 1), 2);
  EXPECT_EQ(commands::define_kk12(s, 0, 4), -1);
  EXPECT_EQ(commands::define_kk12(s, 2, 0), 0);
  ol.rows[2] = {0, 1, 999, 3};
  ol.count[2] = 3;
  EXPECT_EQ(commands::define_kk12(s, 0, 2), -1);
}

TEST_F(PlaneGeometryTest, CornerRadiiInACylindricalSystem) {
  // Distance from the z axis, not x: the corner is the node at radius 4.
  auto& ol = s.elem.outline_list;
  // The radii are 1, 4 and 1, a clear peak at position 2. Read as x they are 0, 0 and 1, which has
  // no peak, so switching the system to 0 must give -1.
  ol.rows[3] = {0, node(1, 0, 1), node(2, 0, -4), node(3, 1, 0)};
  ol.count[3] = 3;
  s.model.csys[0] = 11;
  EXPECT_EQ(commands::define_kk12(s, 0, 3), 1);
  s.model.csys[0] = 0;
  EXPECT_EQ(commands::define_kk12(s, 0, 3), -1);
}

// The circle centres as the script reports them: a refusal is an error
// that stops the run.
TEST_F(PlaneGeometryTest, CircleCentreRefusals) {
  // The points are 2 apart, so no circle through both can have a radius below 1; with points 3
  // apart the bound is 1.5.
  EXPECT_EQ(chusin_rxy2(script::message_channel(s), 4, 2, 0.5, 0, 0, 2, 0, "ymax"), kMissing);
  EXPECT_EQ(messages(), std::vector<std::string>{"エラー　Rが小さ過ぎます。   1　より大きくないといけません"});
  EXPECT_TRUE(s.script.err_flag);

  script::reset_for_run(s);
  s.app.eng_mode = true;
  // NaN compares false with every number, so a check that only asks whether the radius is below
  // the bound would let it through.
  EXPECT_EQ(chusin_rxy2(script::message_channel(s), 4, 1, std::nan(""), 0, 0, 3, 0, "ymax"), kMissing);
  EXPECT_EQ(messages(), std::vector<std::string>{"Error too small R.  R must me greater than 1.5"});

  script::reset_for_run(s);
  // Radius 2 is large enough for these points, so each refusal is due to the selector. INT_MIN is
  // included because its absolute value does not fit in an int.
  for (int kx : {101, 102, 3, -3, -103, 0, INT_MIN, INT_MAX})
    EXPECT_EQ(chusin_rxy2(script::message_channel(s), 1, kx, 2.0, 0, 0, 2, 0, "ymax"), kMissing) << kx;
  for (const char* b : {"YMAX", "ymax ", "", "x"})
    EXPECT_EQ(chusin_rxy2(script::message_channel(s), 1, 2, 2.0, 0, 0, 2, 0, b), kMissing) << b;
  // A bad selector or name returns the missing value silently, unlike a radius that is too small.
  EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace kv::model
