#include "model/plane_geometry.h"

#include <gtest/gtest.h>

#include "commands/element/outline_geometry.h"
#include "script/messages.h"
#include "support/test_support.h"

#include <climits>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "script/evaluator.h"
#include "script/script_state.h"
#include "shell/session.h"

namespace kv::model {
namespace {

constexpr double kMissing = script::kMissing;

class PlaneGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 40, 120));
    script::reset_for_run(s);
  }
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

TEST_F(PlaneGeometryTest, CircleCentreThroughTwoPoints) {
  EXPECT_EQ(chusin_rxy2(script::message_channel(s), 1, 2, 2.0, 0, 0, 2, 0, "ymax"), 1.7320508075688772);
  EXPECT_EQ(chusin_rxy2(script::message_channel(s), 1, 2, 2.0, 0, 0, 2, 0, "ymin"), -1.7320508075688772);
  EXPECT_DOUBLE_EQ(chusin_rxy2(script::message_channel(s), 1, 1, 2.0, 0, 0, 2, 0, "ymin"), 1.0);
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
    EXPECT_NEAR(chusin_rxy2(script::message_channel(s), 1, c.kx, 2.0, 0, 0, 2, 2, c.buff), c.v, 1e-12) << c.kx << " " << c.buff;
}

TEST_F(PlaneGeometryTest, OneCentreWhenTheRadiusIsHalfTheChord) {
  for (const char* b : {"xmin", "xmax", "ymin", "ymax", "zmin", "zmax"}) {
    EXPECT_DOUBLE_EQ(chusin_rxy2(script::message_channel(s), 1, 1, 1.0, 0, 0, 2, 0, b), 1.0) << b;
    EXPECT_DOUBLE_EQ(chusin_rxy2(script::message_channel(s), 1, 2, 1.0, 0, 0, 2, 0, b), 0.0) << b;
  }
}

TEST_F(PlaneGeometryTest, CircleCentreRefusals) {
  EXPECT_EQ(chusin_rxy2(script::message_channel(s), 4, 2, 0.5, 0, 0, 2, 0, "ymax"), kMissing);
  EXPECT_EQ(messages(), std::vector<std::string>{"エラー　Rが小さ過ぎます。   1　より大きくないといけません"});
  EXPECT_TRUE(s.script.err_flag);

  script::reset_for_run(s);
  s.app.eng_mode = true;
  EXPECT_EQ(chusin_rxy(script::message_channel(s), 4, 1, std::nan(""), 0, 0, 3, 0), kMissing);
  EXPECT_EQ(messages(), std::vector<std::string>{"Error too small R.  R must me greater than 1.5"});

  script::reset_for_run(s);
  for (int kx : {101, 102, 3, -3, -103, 0, INT_MIN, INT_MAX})
    EXPECT_EQ(chusin_rxy2(script::message_channel(s), 1, kx, 2.0, 0, 0, 2, 0, "ymax"), kMissing) << kx;
  for (const char* b : {"YMAX", "ymax ", "", "x"})
    EXPECT_EQ(chusin_rxy2(script::message_channel(s), 1, 2, 2.0, 0, 0, 2, 0, b), kMissing) << b;
  EXPECT_TRUE(messages().empty());
}

TEST_F(PlaneGeometryTest, CircleCentreChosenByKx) {
  // First centre (2, 0), second (0, 2).
  struct Case {
    int kx;
    double v;
  } cases[] = {{1, 2}, {2, 0}, {-1, 0}, {-2, 2}, {-101, 2}, {-102, 0}, {101, kMissing}, {3, kMissing}};
  for (const Case& c : cases) EXPECT_NEAR(chusin_rxy(script::message_channel(s), 1, c.kx, 2.0, 0, 0, 2, 2), c.v, 1e-12) << c.kx;
}

TEST_F(PlaneGeometryTest, EllipseAnglesInEqualSteps) {
  auto& th = s.elem.daen_th;
  struct Case {
    double rf1, rf2;
    bool loaded;
  } cases[] = {{10, 10.01, true}, {3, 1, true}, {10, 5, false}};
  for (const Case& c : cases) {
    EXPECT_FALSE(commands::daen_define2(s, 2, c.rf1, c.rf2, c.loaded));
    for (int k = 1; k <= 18; ++k)
      EXPECT_DOUBLE_EQ(th[k][2], (191.25 + 22.5 * (k - 1)) * std::numbers::pi / 180) << k;
  }
  EXPECT_FALSE(commands::daen_define2(s, 3, 10, 5, true));
  EXPECT_FALSE(commands::daen_define2(s, 0, 10, 5, true));
}

TEST_F(PlaneGeometryTest, EllipseAnglesByArcLength) {
  auto& th = s.elem.daen_th;
  const double a = 10, b = 5;  // (b cos t, a sin t)
  ASSERT_TRUE(commands::daen_define2(s, 1, a, b, true));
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
  EXPECT_NEAR(arc(std::numbers::pi, th[1][1]), perimeter / 32, perimeter * 1e-4);
  for (int k = 1; k < 16; ++k) {
    EXPECT_LT(th[k][1], th[k + 1][1]);
    EXPECT_NEAR(arc(th[k][1], th[k + 1][1]), perimeter / 16, perimeter * 1e-4) << k;
  }
  EXPECT_EQ(th[17][1], th[1][1]);
  EXPECT_EQ(th[18][1], th[2][1]);
  // The other column keeps its own angles.
  EXPECT_EQ(th[1][2], 0.0);
}

TEST_F(PlaneGeometryTest, SharpestCornerOfAnOutline) {
  // Radii (x in the global system): 0 1 5 1 0 3 0.
  auto& ol = s.elem.outline_list;
  ol.rows[1] = {0};
  for (double x : {0.0, 1.0, 5.0, 1.0, 0.0, 3.0, 0.0}) ol.rows[1].push_back(node(static_cast<int>(ol.rows[1].size()), x, 7));
  ol.count[1] = 7;
  s.sel.sel_tol = 0.01;
  EXPECT_EQ(commands::define_kk12(s, 0, 1), 2);  // position 3, less one
  EXPECT_EQ(commands::define_kk12(s, 1, 1), 2);
  EXPECT_EQ(commands::define_kk12(s, 2, 1), 1);  // position 6, counted from the end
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
  ol.rows[3] = {0, node(1, 0, 1), node(2, 0, -4), node(3, 1, 0)};
  ol.count[3] = 3;
  s.model.csys[0] = 11;
  EXPECT_EQ(commands::define_kk12(s, 0, 3), 1);
  s.model.csys[0] = 0;
  EXPECT_EQ(commands::define_kk12(s, 0, 3), -1);
}

TEST_F(PlaneGeometryTest, NodeDistance) {
  int a = node(1, 1, 1, 1), b = node(2, 4, 5, 1);
  EXPECT_DOUBLE_EQ(kyori_k(s.model, a, b), 5.0);
  EXPECT_EQ(kyori_k(s.model, a, 0), kMissing);
  EXPECT_EQ(kyori_k(s.model, a, 1000), kMissing);
}

TEST_F(PlaneGeometryTest, IntersectionOfTwoNodeLines) {
  int p1 = node(1, 0, 0), p2 = node(2, 2, 0);    // y = 0
  int p3 = node(3, 1, -1), p4 = node(4, 1, 1);   // x = 1
  int p5 = node(5, 0, 2), p6 = node(6, 2, 0);    // y = 2 - x
  int p7 = node(7, 0, 0), p8 = node(8, 3, 3);    // y = x
  EXPECT_DOUBLE_EQ(kouten_xy(s.model, script::message_channel(s), 1, p1, p2, p3, p4, 1), 1.0);
  EXPECT_DOUBLE_EQ(kouten_xy(s.model, script::message_channel(s), 1, p1, p2, p3, p4, 2), 0.0);
  EXPECT_DOUBLE_EQ(kouten_xy(s.model, script::message_channel(s), 1, p3, p4, p1, p2, 1), 1.0);
  EXPECT_DOUBLE_EQ(kouten_xy(s.model, script::message_channel(s), 1, p3, p4, p1, p2, 2), 0.0);
  EXPECT_DOUBLE_EQ(kouten_xy(s.model, script::message_channel(s), 1, p5, p6, p7, p8, 1), 1.0);
  EXPECT_DOUBLE_EQ(kouten_xy(s.model, script::message_channel(s), 1, p5, p6, p7, p8, 2), 1.0);
  EXPECT_DOUBLE_EQ(kouten_xy(s.model, script::message_channel(s), 1, p3, p4, p7, p8, 2), 1.0);
  EXPECT_EQ(kouten_xy(s.model, script::message_channel(s), 1, p1, p2, p3, p4, 3), kMissing);
  EXPECT_EQ(kouten_xy(s.model, script::message_channel(s), 1, p1, p2, p3, 0, 1), kMissing);
  EXPECT_TRUE(messages().empty());
}

TEST_F(PlaneGeometryTest, ParallelLinesAreReportedNotDivided) {
  int p1 = node(1, 0, 0), p2 = node(2, 2, 0);
  int q1 = node(3, 0, 1), q2 = node(4, 5, 1);
  int v1 = node(5, 1, 0), v2 = node(6, 1, 1);
  int w1 = node(7, 3, 0), w2 = node(8, 3, 1);
  int st1 = node(9, 0, 0), st2 = node(10, 1e-25, 1);  // slope 1e25: vertical too
  struct Case {
    int a, b, c, d;
  } cases[] = {{p1, p2, q1, q2}, {v1, v2, w1, w2}, {v1, v2, st1, st2}, {p1, p2, p1, p2}};
  for (const Case& c : cases) {
    for (int kx : {1, 2}) {
      script::reset_for_run(s);
      EXPECT_EQ(kouten_xy(s.model, script::message_channel(s), 6, c.a, c.b, c.c, c.d, kx), kMissing);
      EXPECT_EQ(messages(), std::vector<std::string>{"エラー　２直線同一傾斜です"});
    }
  }
  script::reset_for_run(s);
  s.app.eng_mode = true;
  EXPECT_EQ(kouten_xy(s.model, script::message_channel(s), 6, p1, p2, q1, q2, 1), kMissing);
  EXPECT_EQ(messages(), std::vector<std::string>{"Error Lines are Same Decline Ratio"});
}

TEST_F(PlaneGeometryTest, LineAcrossANodeChain) {
  node(1, 0, 0);
  node(2, 2, 2);
  node(3, 4, 0);
  // y = 1 crosses segment 1-2 at x = 1 and segment 2-3 at x = 3: the later wins.
  EXPECT_DOUBLE_EQ(kouten_xyn(s.model, 1, 1, 3, 0, 1, 0), 3.0);
  EXPECT_DOUBLE_EQ(kouten_xyn(s.model, 2, 1, 3, 0, 1, 0), 1.0);
  EXPECT_DOUBLE_EQ(kouten_xyn(s.model, 1, 1, 2, 0, 1, 0), 1.0);
  EXPECT_EQ(kouten_xyn(s.model, 1, 2, 2, 0, 1, 0), kMissing);
  EXPECT_EQ(kouten_xyn(s.model, 3, 1, 3, 0, 1, 0), kMissing);
  EXPECT_EQ(kouten_xyn(s.model, 1, 1, 3, 0, 5, 0), kMissing);  // misses the chain
  // A line parallel to a segment skips it.
  EXPECT_EQ(kouten_xyn(s.model, 1, 1, 2, 0, 1, 1), kMissing);

  // A segment parallel to the y axis; a missing node skips the segments at it.
  node(10, 1, -1);
  node(11, 1, 1);
  node(13, 5, -1);
  node(14, 5, 1);
  EXPECT_DOUBLE_EQ(kouten_xyn(s.model, 2, 10, 11, 0, 0, 0.5), 0.5);
  EXPECT_DOUBLE_EQ(kouten_xyn(s.model, 1, 10, 14, 0, 0, 0.2), 5.0);
  EXPECT_DOUBLE_EQ(kouten_xyn(s.model, 1, 10, 13, 0, 0, 0.2), 1.0);
  EXPECT_EQ(kouten_xyn(s.model, 1, INT_MIN, INT_MAX, 100, 100, 0), kMissing);
}

}  // namespace
}  // namespace kv::model
