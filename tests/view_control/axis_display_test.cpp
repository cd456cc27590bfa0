/*
 * Checks how the axis modes, the cylindrical systems, the axis design dialog and the choice of
 * vertical axis change a session's state. The tests call the handlers directly on a headless
 * session and read back the fields they fill, with a counter in the redraw hook. For the
 * cylindrical tests define_system first puts rows into the table, then zahyou_set copies one of
 * them into s.model.csys. The dialog tests write text into AxisDialog and let axis_design_set
 * parse it.
 */
#include "view_control/axis_display.h"

#include <gtest/gtest.h>

#include "commands/node/node_state.h"
#include "common/view_panel_state.h"
#include "script/script_state.h"
#include "selection/bar_state.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

struct AxisDisplayTest : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 20, 50));
    script::reset_for_run(s);
    // Counting instead of painting lets a test tell how many redraws a handler asks for.
    s.view_panel.hooks.byouga_x = [this] { ++redraws; };
  }
  // Cylindrical system k with origin (k, 10 k, 100 k) and angles (1, 2, 3).
  void define_system() {
    // Entry 0 is the number of systems, entries 1 and 2 are the first and last of the chosen
    // range. A new system therefore becomes the whole range by itself.
    auto& info = s.nodes.csys_info;
    const int k = ++info[0];
    s.nodes.csys_tab[k] = {11, 1.0 * k, 10.0 * k, 100.0 * k, 1, 2, 3};
    info[1] = info[2] = k;
  }
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  int redraws = 0;
};

TEST_F(AxisDisplayTest, CylindricalModeWithoutSystemsIsGlobal) {
  zahyou_set(s, 3);
  EXPECT_EQ(s.view_panel.axis_display, 2);
  EXPECT_EQ(s.model.csys[0], 0);
  EXPECT_TRUE(s.view_panel.display.axis_mode.zent.lowered);
  EXPECT_TRUE(s.bar.v_zahyou_lowered);
}

// The origins differ between systems, so csys[3] tells which row was copied: 100 * 2 = 200 is
// system 2, where system 1 would give 100.
TEST_F(AxisDisplayTest, CylindricalModeTakesTheLastSystemOfTheRange) {
  define_system();
  define_system();
  entou_smallClick(s, "2");
  Entou_LargeClick(s, "2");
  zahyou_set(s, 3);
  EXPECT_EQ(s.view_panel.axis_display, 3);
  EXPECT_EQ(s.model.csys[0], 11);
  EXPECT_EQ(s.model.csys[1], 2);
  EXPECT_EQ(s.model.csys[3], 200);
  EXPECT_EQ(s.nodes.panel.count_caption, "2-2");
  EXPECT_EQ(s.nodes.panel.panel_colour, 0xFF0000);
  EXPECT_EQ(s.view_panel.display.axis_mode.kyoyou_colour, 0xFF0000);
  EXPECT_TRUE(s.view_panel.display.axis_mode.ent.lowered);
}

// Going back to mode 2 clears the kind in csys[0], while the origin and angles of system 1 stay
// behind it. A reader must test csys[0] before using the rest.
TEST_F(AxisDisplayTest, GlobalOnlyKeepsOriginAndAngles) {
  define_system();
  zahyou_set(s, 3);
  zahyou_set(s, 2);
  EXPECT_EQ(s.model.csys[0], 0);
  EXPECT_EQ(s.model.csys[1], 1);
  EXPECT_EQ(s.model.csys[4], 1);
  EXPECT_EQ(s.nodes.panel.panel_colour, -1);
  zahyou_set(s, 1);
  EXPECT_FALSE(s.bar.v_zahyou_lowered);
  EXPECT_FALSE(s.view_panel.axes_on);
}

TEST_F(AxisDisplayTest, RangeBoundsStayWithinTheSystems) {
  define_system();
  define_system();
  entou_smallClick(s, "5");  // taken as 2, the last system
  EXPECT_EQ(s.nodes.csys_info[1], 2);
  EXPECT_EQ(s.nodes.csys_info[2], 2);
  // A last bound of 1 lies below the first bound of 2, so the first is pulled down with it and the
  // range never runs backwards.
  Entou_LargeClick(s, "1");
  EXPECT_EQ(s.nodes.csys_info[1], 1);
  EXPECT_EQ(s.nodes.csys_info[2], 1);
  Entou_LargeClick(s, "x");  // not an integer: unchanged
  EXPECT_EQ(s.nodes.csys_info[2], 1);
  EXPECT_EQ(s.nodes.panel.first_text, "1");
  EXPECT_EQ(s.nodes.panel.last_text, "1");
}

TEST_F(AxisDisplayTest, NoNodeShownShowsAllBeforeTheRedraw) {
  for (int n = 1; n <= 3; ++n) kv::test::add_node(s, n, n);
  s.view_panel.draw_mode = 1;
  zahyou_set(s, 2);
  for (int r = 1; r <= 3; ++r) EXPECT_TRUE(s.model.node_flag[r][1]);
  EXPECT_EQ(redraws, 1);
}

// Rows 2 to 4 follow from the length: 0.5 gives 0.375 * 0.5 = 0.1875, 0.5 * 0.5 = 0.25 and 0.2 *
// 0.5 = 0.1.
TEST_F(AxisDisplayTest, DesignLengthAndDerivedRows) {
  AxisDialog& d = s.view_panel.display.axis_dialog;
  axis_dialog_create(s);
  s.view_panel.axis_display = 1;
  d.length = "0.5";
  axis_design_set(s);
  const auto& a = s.view_panel.axis_design;
  EXPECT_DOUBLE_EQ(a[1], 0.5);
  EXPECT_DOUBLE_EQ(a[2], 0.1875);
  EXPECT_DOUBLE_EQ(a[3], 0.25);
  EXPECT_DOUBLE_EQ(a[4], 0.1);
  // A length of zero is refused and leaves 0.5 in place; "4x" is not taken as 4.
  d.length = "0";
  d.angle = "4x";
  axis_design_set(s);
  EXPECT_DOUBLE_EQ(a[1], 0.5);
  EXPECT_DOUBLE_EQ(a[5], 60);
  EXPECT_EQ(s.view_panel.axis_display, 2);  // no cylindrical system: mode 3 falls back
  EXPECT_TRUE(d.set_button.lowered);
  EXPECT_EQ(s.view_panel.draw_mode, 1);
}

TEST_F(AxisDisplayTest, MarksAreClampedAndWrittenBack) {
  AxisDialog& d = s.view_panel.display.axis_dialog;
  struct Case {
    const char *width, *angle;
    int w, a;
    const char *w_text, *a_text;
  };
  // The rows run in order on one session. Widths keep to 5..50 and angles to 15..120, but -7 is
  // refused rather than raised to 5, so the last row still shows the 20 and 45 of the row before
  // it.
  const Case cases[] = {{"3", "10", 5, 15, "5", "15"},
                        {"80", "200", 50, 120, "50", "120"},
                        {"20", "45", 20, 45, "20", "45"},
                        {"-7", "ab", 20, 45, "20", "45"}};
  for (const Case& c : cases) {
    d.mark_width = c.width;
    d.mark_angle = c.angle;
    axis_design_set(s);
    EXPECT_EQ(s.view_panel.marks.bc_mark_size, c.w) << c.width;
    EXPECT_EQ(s.view_panel.marks.bc_mark_angle, c.a) << c.angle;
    EXPECT_EQ(d.mark_width, c.w_text);
    EXPECT_EQ(d.mark_angle, c.a_text);
  }
}

TEST_F(AxisDisplayTest, DesignGoesIntoTheStartupSlotInUse) {
  AxisDialog& d = s.view_panel.display.axis_dialog;
  axis_dialog_create(s);
  EXPECT_DOUBLE_EQ(d.slot_design[30][1], 12);
  // This setting picks the slot that receives the design; slot 3 must keep its 12.
  s.app.settings.move_steps[0] = 4;
  d.length = "20";
  axis_design_set(s);
  EXPECT_DOUBLE_EQ(d.slot_design[4][1], 20);
  EXPECT_DOUBLE_EQ(d.slot_design[4][3], 10);
  EXPECT_DOUBLE_EQ(d.slot_design[3][1], 12);
}

TEST_F(AxisDisplayTest, ArrowForm) {
  AxisDialog& d = s.view_panel.display.axis_dialog;
  d.outline_checked = true;
  EXPECT_FALSE(zen_set(s, 100));
  EXPECT_FALSE(zen_set(s, -10));
  d.outline_checked = false;
  EXPECT_FALSE(zen_set(s, 0));
  EXPECT_TRUE(d.outline_checked);
}

TEST_F(AxisDisplayTest, ZUpRelabelsTheStandardViews) {
  jik_ZClick(s);
  // A reference, so the checks after jik_YClick see the captions changed back.
  const auto& b = s.view_panel.button_caption;  // 1 front, 2 back, 3 left, 4 right, 5 top, 6 bottom
  EXPECT_EQ(b[5], "背面");
  EXPECT_EQ(b[6], "正面");
  EXPECT_EQ(b[1], "下面");
  EXPECT_EQ(b[2], "上面");
  EXPECT_EQ(b[3], "左側");
  EXPECT_EQ(s.view_panel.axis_label, "Ｘ軸  Ｚ軸  Ｙ軸");
  EXPECT_EQ(s.view_panel.coord_label, "X座標 Z座標");
  EXPECT_TRUE(s.view_panel.edit5_blue);
  EXPECT_TRUE(s.view_panel.z_vertical);
  jik_YClick(s);
  EXPECT_EQ(b[5], "上面");
  EXPECT_EQ(b[1], "正面");
  EXPECT_EQ(s.view_panel.coord_label, "X座標 Y座標");
  EXPECT_FALSE(s.view_panel.z_vertical);
}

}  // namespace
}  // namespace kv::app
