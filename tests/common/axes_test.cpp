#include "common/axes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/view_panel_state.h"
#include "main_window/main_window_state.h"
#include "script/script_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::model {

using namespace app;
namespace {

class AxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 20, 50));
    script::reset_for_run(s);
    s.win.main_width = 800;
    s.win.main_height = 600;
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

// Axis rows among the faces: every row keyed by its two first corners, with
// the axis as colour attribute, after the model's faces.
TEST_F(AxesTest, AxisRowsFollowTheFaces) {
  ASSERT_TRUE(kv::test::small_store(s, 120, 200));  // 480 face rows
  auto& a = axes();
  a.axis_seg_count = 128;
  // Depth of point j on axis i: distinct for every point.
  for (int j = 1; j <= kAxisRows; ++j)
    for (int i = 1; i <= 3; ++i) a.axis_geom[j][15 + i] = 1000.0 * i + j;
  s.model.face_count = 5;
  ASSERT_TRUE(men_make_jiku(s));
  EXPECT_EQ(axis_rows(128), 398);
  const int n = 128, f0 = 5;
  auto depth = [&](int j, int i) { return a.axis_geom[j][15 + i]; };
  int rows = 0;
  for (int f = f0 + 1; f <= f0 + 398; ++f, ++rows) {
    const TFaceRow& r = s.model.face_tab[f];
    ASSERT_EQ(r[0], f);
    ASSERT_GE(r[1], 1);
    ASSERT_LE(r[1], 3);
    EXPECT_DOUBLE_EQ(s.model.sort_key[f], -2 * (depth(r[2], r[1]) + depth(r[3], r[1]))) << f;
  }
  EXPECT_EQ(rows, 398);
  // Shafts: axis 2's last shaft row carries the head's third corner.
  const TFaceRow& last_y = s.model.face_tab[f0 + 2 * (n + 1)];
  EXPECT_EQ(last_y[1], 2);
  EXPECT_EQ(last_y[2], n + 1);
  EXPECT_EQ(last_y[4], n + 3);
  // Heads, then the eight letter strokes (Y: three strokes from the centre).
  const TFaceRow& head_z = s.model.face_tab[f0 + 3 * (n + 1) + 3];
  EXPECT_EQ(head_z[1], 3);
  EXPECT_EQ(head_z[4], n + 2);
  const TFaceRow& y3 = s.model.face_tab[f0 + 398 - 3];
  EXPECT_EQ(y3[1], 2);
  EXPECT_EQ(y3[2], n + 4);
  EXPECT_EQ(y3[3], n + 7);
  EXPECT_EQ(s.model.face_count, 5);  // the rows follow the faces, they are not counted in
}

// At the end of the face table the rows do not fit: nothing is written.
TEST_F(AxesTest, AxisRowsAtTheLimitWriteNothing) {
  ASSERT_TRUE(kv::test::small_store(s, 120, 200));
  axes().axis_seg_count = 128;
  const int size = static_cast<int>(s.model.sort_key.size());
  for (int fc : {size - 398, size - 1, size, size + 10}) {
    s.model.face_count = fc;
    EXPECT_FALSE(men_make_jiku(s)) << fc;
  }
  s.model.face_count = size - 399;
  EXPECT_TRUE(men_make_jiku(s));
  EXPECT_EQ(s.model.face_tab[size - 1][0], size - 1);
}

}  // namespace
}  // namespace kv::model
