/*
 * Drives a Session without a window. One unit cube is put straight into the model arrays, the view
 * is turned, and then a script draw command or a depth reprojection works on it. The later test
 * covers part<T>(), which makes one object of each type for each session.
 */
#include "session/session.h"

#include <gtest/gtest.h>

#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "model/view_transform.h"
#include "script/draw_command.h"
#include "script/script_state.h"
#include "script/tokenizer.h"
#include "support/test_support.h"

namespace kv {
namespace {

class SessionDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::small_store(s, 120, 200));
    script::reset_for_run(s);
    const double p[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    auto& m = s.model;
    for (int k = 0; k < 8; ++k) {
      m.node_num[k + 1] = k + 1;
      model::set_node_index(m, k + 1, k + 1);
      m.node_xyz[k + 1] = {0, p[k][0], p[k][1], p[k][2], 0, 0, 0};
    }
    m.node_count = 8;
    // The first slot is the node count, then come the eight node numbers, the four corners at z =
    // 0 before the four at z = 1, as in p.
    m.elem_node[1] = {8, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0};
    m.elem_attr[1] = {8, -1, 1, 1, 1};
    m.elem_flag[1][2] = true;
    m.shown_flag[1][2] = true;
    m.elem_count = 1;
  }
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(SessionDrawingTest, DrawCommandBuildsFacesAxesAndProjection) {
  auto& r = s.view_panel.geo.rec;
  r.view_rot[1][1] = 30, r.view_rot[2][1] = 30;
  app::Kaiten(s, 30, 30, 0);  // the reduction reads the projection in force
  script::Define_buf2x(s, 2, "描画,3");
  script::Set_Byouga(s, 2);
  EXPECT_EQ(s.model.face_total, 6);
  // Turned about two axes, the cube shows three of its six faces.
  EXPECT_EQ(s.model.face_count, 3);
  EXPECT_EQ(s.view_panel.geo.axes.axis_seg_count, 128);
  EXPECT_EQ(s.view_panel.view_box[1], "30");
  EXPECT_EQ(r.view_rot[1][3], 30);
}

TEST_F(SessionDrawingTest, BorrowingSortGetsTheDepthsBack) {
  auto& m = s.model;
  auto& r = s.view_panel.geo.rec;
  r.view_rot[1][1] = 10, r.view_rot[2][1] = 20;
  app::Kaiten(s, 10, 20, 0);
  const double depth = m.node_xyz[7][6];
  // Slot 6 holds the depth. The test overwrites it as a sort borrowing the slot would, and the
  // callback has to bring the old value back.
  m.node_xyz[7][6] = 1e9;
  ASSERT_TRUE(m.reproject_depth);
  m.reproject_depth();
  EXPECT_NEAR(m.node_xyz[7][6], depth, 1e-9);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

struct PartA {
  int value = 7;
};
struct PartB {
  std::string text = "b";
};

TEST(SessionPartTest, EachTypeIsMadeOnceAndBelongsToItsSession) {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  PartA& a = s.part<PartA>();
  EXPECT_EQ(a.value, 7);
  a.value = 9;
  EXPECT_EQ(&s.part<PartA>(), &a);
  EXPECT_EQ(s.part<PartA>().value, 9);
  EXPECT_EQ(s.part<PartB>().text, "b");
  // Same host and drive, yet the value is 7 again and not 9: parts are not shared between
  // sessions.
  Session fresh{ui, "/tmp"};
  EXPECT_EQ(fresh.part<PartA>().value, 7);
}

}  // namespace
}  // namespace kv
