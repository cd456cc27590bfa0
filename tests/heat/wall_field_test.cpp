// The wall temperature field: the grid filling, the near-wall and section
// cases of the profile, its clean-up and the interpolation the side
// functions read.
#include "heat/wall_field.h"

#include <gtest/gtest.h>

#include "commands/node/node_rows.h"
#include "common/heat_state.h"
#include "heat/heater_helpers.h"
#include "script/variables.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::heat {
namespace {

struct WallFieldTest : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  BoilerData& b = s.heat.boiler;
  WallField& w = b.wall;

  // Walls at x = -50 and 50; the left near-wall field has 3 columns and
  // rows at y 0 and 10 with 100, 200, 300 degrees from column 1 to 3; the
  // section field has positions -50, 0, 50 and four blocks 50 apart, value
  // 10 i + p at position i, block p. The right side has no near-wall rows.
  WallFieldTest() {
    b.para_at(1, 1) = 100, b.para_at(2, 1) = 1, b.para_at(2, 2) = 20;
    b.zone_start[8] = 2, b.zone[8].blocks = 3;
    b.zone_pos[1] = -50, b.zone_pos[2] = 0, b.zone_pos[3] = 50, b.zone_pos[8] = 10;
    for (int n = 1; n <= 2; ++n)
      for (int i = 1; i <= 3; ++i) b.zone_grid_at(n, i, 8)[1] = static_cast<float>(100 * i);
    b.grid_size[3] = 3, b.grid_size[4] = 4;
    for (int i = 1; i <= 3; ++i)
      for (int p = 1; p <= 4; ++p) b.grid_at(i, p)[1] = static_cast<float>(10 * i + p);
  }
};

TEST_F(WallFieldTest, GridFillSteps) {
  const struct {
    int i2, j2;
    double r;
    double first, second;
  } cases[] = {{1, 4, 0.5, 4.5308, 7.7346}, {4, 1, 0.5, 4.5308, 7.7346}, {1, 4, 1, 10.0 / 3, 20.0 / 3}};
  for (const auto& c : cases) {
    w.point(0, 1, 1) = {0, 0};
    w.point(0, c.i2, c.j2) = {c.j2 == 4 ? 10.0 : 0.0, c.i2 == 4 ? 10.0 : 0.0};
    Grid_fill(w, 1, 1, c.i2, c.j2, 0, c.r);
    const auto along = [&](int k) {
      const auto& p = c.j2 == 4 ? w.point(0, 1, 1 + k) : w.point(0, 1 + k, 1);
      return p[0] + p[1];
    };
    EXPECT_NEAR(along(1), c.first, 1e-4);
    EXPECT_NEAR(along(2), c.second, 1e-4);
  }
}

TEST_F(WallFieldTest, NearWallAndSectionCases) {
  Define_kabe_ondo_r(s, 2);
  // Left: columns at 3.5, 1.1667 and 0 from the wall; 2 lies in the first
  // interval with weight (2 - 1.1667) / 2.3333 for column 1.
  EXPECT_NEAR(w.point(0, 1, 2)[0], -50 + 3.5 - 3.5 / 1.5, 1e-9);
  const double wt = (2 - 3.5 / 3) / (3.5 - 3.5 / 3);
  EXPECT_NEAR(wt, 0.357, 1e-3);
  EXPECT_EQ(w.count[0], 2);
  EXPECT_NEAR(w.temp[0][2], wt * 100 + (1 - wt) * 200, 1e-4);
  EXPECT_EQ(w.temp[0][1], w.temp[0][2]);
  EXPECT_DOUBLE_EQ(w.height[0][2], 10);
  // Right: from the section field between positions 0 and 50 at 48.
  EXPECT_EQ(w.count[1], 4);
  EXPECT_NEAR(w.temp[1][3], 29.6 + 3, 1e-4);
  EXPECT_NEAR(w.temp[1][1], 29.6 + 2, 1e-4);
  EXPECT_DOUBLE_EQ(w.height[1][4], 150);

  Define_kabe_ondo_r(s, 0);  // the wall column itself
  EXPECT_NEAR(w.temp[0][2], 300, 1e-4);
  Define_kabe_ondo_r(s, 4);  // beyond the near-wall field
  EXPECT_EQ(w.count[0], 4);
  EXPECT_NEAR(w.temp[0][3], 10.8 + 3, 1e-4);
}

TEST_F(WallFieldTest, CoolRowsTakeTheLastWarmOne) {
  b.zone_start[8] = 8;
  b.zone_pos[8] = 70;
  for (int n = 1; n <= 8; ++n)
    for (int i = 1; i <= 3; ++i) b.zone_grid_at(n, i, 8)[1] = n <= 6 ? static_cast<float>(100 + n) : 5.0f;
  Define_kabe_ondo_r(s, 2);
  ASSERT_EQ(w.count[0], 8);
  EXPECT_FLOAT_EQ(w.temp[0][1], 102);
  EXPECT_FLOAT_EQ(w.temp[0][7], 106);
  EXPECT_FLOAT_EQ(w.temp[0][8], 106);
  EXPECT_EQ(wall_profile_report(w, 0).substr(0, 18), "8 , 102.0, 102.0, ");
}

TEST_F(WallFieldTest, ProfileInterpolationAndSides) {
  w.count[0] = 3;
  const double h[] = {-100, -50, 0}, t[] = {300, 200, 100};
  for (int n = 1; n <= 3; ++n) w.height[0][static_cast<std::size_t>(n)] = h[n - 1], w.temp[0][static_cast<std::size_t>(n)] = static_cast<float>(t[n - 1]);
  const struct {
    double yp, v;
  } cases[] = {{-75, 250}, {-120, 300}, {10, 100}, {-50, 200}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(define_Kondo_hida_x(s, c.yp), c.v) << c.yp;
  EXPECT_DOUBLE_EQ(define_Kondo_migi_x(s, -75), 0);  // an empty side gives its start value
  // Node 1 at x >= 0 swaps the sides.
  ASSERT_TRUE(test::small_store(s, 20, 20));
  const int row = commands::append_node_row(s.model, 1);
  EXPECT_DOUBLE_EQ(define_Kondo_hida(s, -75), 0);
  EXPECT_DOUBLE_EQ(define_Kondo_migi(s, -75), 250);
  s.model.node_xyz[static_cast<std::size_t>(row)][1] = -1;
  EXPECT_DOUBLE_EQ(define_Kondo_hida(s, -75), 250);
}

TEST_F(WallFieldTest, RebuildTakesTheScriptsDistance) {
  wall_profile_after_build(s);
  EXPECT_EQ(w.count[0], 0);  // no design loaded: nothing
  s.heat.boiler_loaded = true;
  s.script.hensuu_count = 0;
  ASSERT_TRUE(test::small_store(s, 20, 20));
  ASSERT_TRUE(script::add_variable(s, 1, "sk_kyori", 2));
  wall_profile_after_build(s);
  EXPECT_EQ(w.count[0], 2);
}

}  // namespace
}  // namespace kv::heat
