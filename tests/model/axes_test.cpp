#include "model/axes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/session.h"
#include "script/script_state.h"
#include "support/test_support.h"

namespace kv::model {
namespace {

class AxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 20, 50));
    script::reset_for_run(s);
    s.app.main_width = 800;
    s.app.main_height = 600;
  }
  void node(double x, double y, double z) {
    int r = ++s.model.node_count;
    s.model.node_num[r] = r;
    s.model.node_xyz[r] = {0, x, y, z, 0, 0, 0};
  }
  AxisTables& axes() { return s.view_panel.geo.axes; }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(AxesTest, AxisLengthFromTheModel) {
  EXPECT_DOUBLE_EQ(axis_length(s.model, 42), 42);
  node(-10, -3, -2);
  node(-1, -20, -4);
  EXPECT_DOUBLE_EQ(axis_length(s.model, 42), 0.7 * 20);
  node(5, 0, 0);
  EXPECT_DOUBLE_EQ(axis_length(s.model, 42), 1.4 * 10);  // -0.5 x -20 beats 5
}

TEST_F(AxesTest, SegmentsHeadsAndLetters) {
  node(10, 0, 0);
  s.view_panel.geo.rec.view_set[ViewRecord::kScale] = 0;
  Jiku_shokika_0(s);
  const double sc = s.view_panel.geo.rec.scale();
  EXPECT_EQ(sc, 1e-10);
  const double f = 14, m = 800 / sc / 40, d = m * std::tan(30.0 / 180 * 3.141592653589793);
  EXPECT_EQ(axes().axis_seg_count, 128);
  const auto& g = axes().axis_geom;
  EXPECT_DOUBLE_EQ(g[129][1], f);      // x tip
  EXPECT_DOUBLE_EQ(g[129][5], f);      // y of the y tip
  EXPECT_DOUBLE_EQ(g[65][9], f / 2);   // z point halfway
  EXPECT_DOUBLE_EQ(g[130][1], f - m);  // x head side
  EXPECT_DOUBLE_EQ(g[130][4], -d);
  EXPECT_DOUBLE_EQ(g[131][7], 0);      // flat layout: z of the x head is 0
  EXPECT_DOUBLE_EQ(g[132][2], 0);      // Y letter centre x
  EXPECT_DOUBLE_EQ(g[132][5], f + 1.5 * m);
  s.view_panel.z_vertical = true;
  Jiku_shokika_0(s);
  EXPECT_DOUBLE_EQ(g[130][7], -d);     // the x head now lies in the x-z plane
  EXPECT_DOUBLE_EQ(g[130][4], 0);
  EXPECT_DOUBLE_EQ(axes().triad_placed[4].z, f);
}

TEST_F(AxesTest, BandEndsInItsHeadAndShadesDarken) {
  Jiku_shokika(s);
  const auto& b = axes().band_tab;
  EXPECT_DOUBLE_EQ(b[1][0].x, 4.5);
  EXPECT_DOUBLE_EQ(b[1][1].x, 6);
  EXPECT_DOUBLE_EQ(b[37][0].x, b[37][1].x);
  EXPECT_NEAR(b[37][0].x, 6 - 0.8 * 4.5, 1e-12);
  EXPECT_NEAR(b[36][1].y, -(6 + 0.2 * 4.5), 1e-12);
  EXPECT_EQ(band_shade(7), 213);
  EXPECT_EQ(band_shade(19), 127);
  EXPECT_EQ(band_shade(31), 43);
  EXPECT_EQ(band_shade(37), 0);
  // Placed at an origin and turned a quarter about z: the x tip goes to -y.
  jiku_make(s, 1, 2, 3, 0, 0, 90);
  EXPECT_NEAR(axes().triad_placed[2].x, 1, 1e-12);
  EXPECT_NEAR(axes().triad_placed[2].y, 2 - 12, 1e-12);
  EXPECT_NEAR(axes().triad_placed[2].z, 3, 1e-12);
}

}  // namespace
}  // namespace kv::model
