/*
 * Checks how node positions in model units, columns 1 to 3 of a row, become picture positions in
 * columns 4 to 6. Tests on the fixture put nodes into a headless session, run a transform and read
 * back the rows, the view record or the panel state. Their numbers rest on the record SetUp fills:
 * scale 10 and picture point (400, 300). The last test builds its own far larger store.
 */
#include "model/view_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/bounding_frame.h"
#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "model/model_store.h"
#include "results/post_panel.h"
#include "script/script_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::model {

using namespace app;
namespace {

class ViewTransformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 20, 100));
    script::reset_for_run(s);
    ViewRecord& r = rec();
    r.view_set[ViewRecord::kCentreX] = 0;
    r.view_set[ViewRecord::kCentreY] = 0;
    r.view_set[ViewRecord::kScale] = 10;
    r.view_ofs[4] = 400;
    r.view_ofs[5] = 300;
  }
  ViewRecord& rec() { return s.view_panel.geo.rec; }
  int node(int n, double x, double y, double z) {
    int r = ++s.model.node_count;
    s.model.node_num[r] = n;
    s.model.node_xyz[r] = {0, x, y, z, 0, 0, 0};
    return r;
  }
  // Stores the angles besides passing them, because Kaiten_xyz works from the stored ones.
  void turn_to(double a, double b, double c) {
    rec().view_rot[1][1] = a, rec().view_rot[2][1] = b, rec().view_rot[3][1] = c;
    Kaiten(s, a, b, c);
  }
  const TNodeRow& row(int r) { return s.model.node_xyz[static_cast<std::size_t>(r)]; }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

// At zero angles the picture position is 400 - 10 * x and 300 - 10 * y. Depth counts from the
// rotation centre, here the node itself, so column 6 is 0 and the centre's own 3 * 10 stands in
// view_ofs[9].
TEST_F(ViewTransformTest, SingleNodeLandsOnTheRotationCentre) {
  node(1, 1, 2, 3);
  turn_to(0, 0, 0);
  EXPECT_DOUBLE_EQ(row(1)[4], 390);
  EXPECT_DOUBLE_EQ(row(1)[5], 280);
  EXPECT_DOUBLE_EQ(row(1)[6], 0);
  EXPECT_DOUBLE_EQ(rec().view_ofs[9], 30);
  EXPECT_EQ(s.view_panel.view_box[6], "10");
  EXPECT_EQ(s.view_panel.view_box[1], "0");
}

TEST_F(ViewTransformTest, ChosenViewClearedOnlyWhenTheAnglesMoved) {
  node(1, 1, 2, 3);
  turn_to(10, 20, 30);
  struct Case {
    double da, db, dc;
    bool kept;
  } cases[] = {{0.05, 0, 0, true}, {0.02, -0.02, 0.01, true}, {0.2, 0, 0, false}, {0.1, 0.05, 0.05, false}};
  for (const Case& c : cases) {
    s.view_panel.chosen_view = 3;
    const auto& r = rec().view_rot;
    // The steps add up: the first angle goes 10, 10.05, 10.07, 10.27, 10.37. turn_to overwrites
    // view_rot before calling Kaiten, so the change has to be measured against angles kept
    // elsewhere.
    turn_to(r[1][1] + c.da, r[2][1] + c.db, r[3][1] + c.dc);
    EXPECT_EQ(s.view_panel.chosen_view == 3, c.kept) << c.da << " " << c.db << " " << c.dc;
  }
}

TEST_F(ViewTransformTest, TurnKeepsDistancesAndNoScaleMatchesTheFullTransform) {
  node(1, 0, 0, 0);
  node(2, 1, 0, 0);
  node(3, 0, 2, 1);
  turn_to(30, 40, 50);
  // Copies, since row() refers to live rows that later calls may rewrite.
  TNodeRow full[4];
  for (int r = 1; r <= 3; ++r) full[r] = row(r);
  auto dist = [&](int a, int b) {
    double d = 0;
    for (int k : {4, 5, 6}) d += (row(a)[k] - row(b)[k]) * (row(a)[k] - row(b)[k]);
    return std::sqrt(d);
  };
  EXPECT_NEAR(dist(1, 2), 10, 1e-9);
  EXPECT_NEAR(dist(1, 3), 10 * std::sqrt(5.0), 1e-9);
  app::Kaiten_no_Scale(s, 30, 40, 50);
  for (int r = 1; r <= 3; ++r)
    for (int k : {4, 5, 6}) EXPECT_NEAR(row(r)[k], full[r][k], 1e-9) << r << " " << k;
  // The depth alone, as the borrowing sort restores it.
  for (int r = 1; r <= 3; ++r) s.model.node_xyz[r][6] = -1;
  // The third angle is 99 instead of 50 on purpose: a turn about the view axis leaves depth alone.
  // Column 6 was spoiled first so that old values cannot pass.
  Kaiten_zahyou_6(s, 30, 40, 99);
  for (int r = 1; r <= 3; ++r) EXPECT_NEAR(row(r)[6], full[r][6], 1e-9);
  // One point by the stored angles.
  Kaiten_xyz(s, 0, 2, 1);
  // (0, 2, 1) is node 3's position, so the single point must agree with its row.
  EXPECT_NEAR(s.model.xyz_work[4], full[3][4], 1e-9);
  EXPECT_NEAR(s.model.xyz_work[5], full[3][5], 1e-9);
}

TEST_F(ViewTransformTest, CentreFromTheMarkedNodesOrAll) {
  node(1, 0, 0, 0);
  node(2, 10, 0, 0);
  for (int r = 1; r <= 2; ++r) s.model.node_flag[r][1] = false, s.model.shown_flag[r][1] = false;
  s.model.node_flag[2][1] = true;
  // Modes 1 and 11 centre on the marked node at x = 10, giving 400 - 10 * 10 = 300. The others
  // take both nodes, though neither is shown: the middle is 5, giving 350.
  struct Case {
    int mode;
    double cx;
  } cases[] = {{1, 300}, {11, 300}, {2, 350}, {3, 350}, {0, 350}};
  for (const Case& c : cases) {
    s.view_panel.draw_mode = c.mode;
    turn_to(0, 0, 0);
    EXPECT_DOUBLE_EQ(rec().view_ofs[7], c.cx) << c.mode;
  }
}

TEST_F(ViewTransformTest, DeformedViewOnlyWithThePanelShown) {
  node(1, 0, 0, 0);
  node(2, 1, 0, 0);
  s.model.node_vec[2] = {0, 0.5, 0, 0, 0};
  s.view_panel.deform_pressed = s.view_panel.deform_panel_shown = true;
  s.view_panel.deform_mag = {0, 2, 2, 2};
  turn_to(0, 0, 0);
  EXPECT_DOUBLE_EQ(row(1)[4] - row(2)[4], 10);
  s.model.post_panel_shown = true;
  turn_to(0, 0, 0);
  // Node 2 now stands at 1 + 0.5 * 2 = 2, twice as far from node 1.
  EXPECT_DOUBLE_EQ(row(1)[4] - row(2)[4], 20);
  EXPECT_DOUBLE_EQ(rec().view_ofs[1], 2);
}

TEST_F(ViewTransformTest, ExtentsAreNotClampedAtAMillion) {
  node(1, -3e6, 5, 2e6);
  node(2, -1e6, 7, 4e6);
  // A search for the smallest z that started at 1e6 would stay there and miss 2e6.
  define_max_min_xyz(s);
  const auto& ex = s.view_panel.geo.model_extent;
  EXPECT_DOUBLE_EQ(ex[1], -3e6);
  EXPECT_DOUBLE_EQ(ex[4], -1e6);
  EXPECT_DOUBLE_EQ(ex[3], 2e6);
  EXPECT_DOUBLE_EQ(ex[6], 4e6);
  EXPECT_DOUBLE_EQ(ex[7], 2e6);
}

TEST_F(ViewTransformTest, UnscaledTurnForFitting) {
  node(1, 0, 0, 0);
  node(2, 4, 2, 0);
  // The record's scale of 10 is left out, so the offsets come back in model units.
  Kaiten_2(s, 0, 0, 90);
  // A quarter turn about the view axis swaps width and height.
  EXPECT_NEAR(std::fabs(row(2)[4] - row(1)[4]), 2, 1e-9);
  EXPECT_NEAR(std::fabs(row(2)[5] - row(1)[5]), 4, 1e-9);
}

// A long list is walked on the cores: the model extent (seeded with the first
// node, a later NaN passed over, a first NaN kept) and the frame box are
// those of one walk, whose extremes here lie in different pieces.
TEST(ViewTransformRows, ALongListOnTheCoresGivesTheOneWalksExtentAndBox) {
  constexpr int kRows = 250000;
  for (const bool nan_first : {false, true}) {
    platform::HeadlessUiHost ui;
    Session s{ui, "/tmp"};
    ASSERT_TRUE(kv::test::small_store(s, kRows + 1, kRows + 1));
    script::reset_for_run(s);
    ModelStore& m = s.model;
    for (int r = 1; r <= kRows; ++r) {
      // x runs through 0 to 999 again and again, y has its largest value in the first row and its
      // smallest in the last, and z dips to -7 only at row 200000. A piece left out of the merge
      // would therefore show.
      const double x = r == 1 && nan_first ? std::numeric_limits<double>::quiet_NaN() : r == 150000 ? std::numeric_limits<double>::quiet_NaN() : r % 1000;
      m.node_num[r] = r;
      m.node_xyz[r] = {0, x, -0.5 * r, r == 200000 ? -7.0 : 1.0, 0, 0, 0};
      m.node_flag[r][2] = true;
    }
    m.node_count = kRows;
    define_max_min_xyz(s);
    const auto& ex = s.view_panel.geo.model_extent;
    if (nan_first) {
      // Comparisons with NaN are false, so a NaN seed is never replaced.
      EXPECT_TRUE(std::isnan(ex[1]) && std::isnan(ex[4]));
    } else {
      EXPECT_EQ(ex[1], 0);
      EXPECT_EQ(ex[4], 999);
    }
    EXPECT_EQ(ex[2], -0.5 * kRows);
    EXPECT_EQ(ex[5], -0.5);
    EXPECT_EQ(ex[3], -7);
    EXPECT_EQ(ex[6], 1);
    // The frame box passes every NaN over (its start is no node).
    s.sel.sel_rec.node_base = 1;
    ASSERT_TRUE(make_waku(s, 0, 0));
    const auto& line = s.view_panel.geo.frame_tab[1];
    EXPECT_EQ(line[0][0], 0);
    EXPECT_EQ(line[1][0], 999);
    EXPECT_EQ(line[0][1], -0.5 * kRows);
    EXPECT_EQ(line[0][2], -7);
  }
}

}  // namespace
}  // namespace kv::model
