/*
 * Tests the view logic without any window: snapping and dragging angles, moving boxes and the crop
 * frame, storing and recalling views, and the standard view buttons. The functions work on a
 * Session, and drawing goes out through hooks that the fixture replaces with counters. Mouse tests
 * follow the sequence press, move, release, where the press decides what is grabbed and the
 * release clears it. Stored views are integers in thousandths, six buttons to a page, so page and
 * button together give the row.
 */
#include "view_control/view_control.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/editor_state.h"
#include "common/params_state.h"
#include "common/view_panel_state.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "model/colour_scale.h"
#include "results/contour_state.h"
#include "script/script_state.h"
#include "script/solver_pick.h"
#include "selection/bar_state.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

using VR = model::ViewRecord;
using W = ViewPanelWindow;

// The accessors give short names to the state under test: ang is the angle about one axis, rec an
// entry of the view record, where rec(1) is the snapping step, and row a stored view. They return
// references, so tests use them for both setting and checking.
class ViewControl : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::small_store(s, 20, 50));
    script::reset_for_run(s);
    test::add_node(s, 1, 0, 0, 0);
    test::add_node(s, 2, 10, 4, 2);
    s.app.startup_marker = "start";
    s.view_panel.hooks.byouga_x = [this] { ++redraws; };
    s.view_panel.mouse_hooks.draw_frame = [this] { ++frames; };
    s.view_panel.mouse_hooks.draw_box = [this](ViewBox b) { drawn.push_back(b); };
    s.view_panel.mouse_hooks.copy_frame_set = [this] { ++frame_sets; };
  }
  double& ang(int a) { return s.view_panel.geo.rec.view_rot[static_cast<std::size_t>(a)][1]; }
  double& rec(int k) { return s.view_panel.geo.rec.view_set[static_cast<std::size_t>(k)]; }
  std::array<int, 6>& row(int r) { return s.app.settings.view_preset[static_cast<std::size_t>(r)]; }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  int redraws = 0, frames = 0, frame_sets = 0;
  std::vector<ViewBox> drawn;
};

TEST_F(ViewControl, SnapGoesUpToTheNextStep) {
  struct Case {
    double step, in, out;
  };
  // Folding by a full turn comes before snapping. 224 is not folded and snaps up to 225, while 225
  // folds to -135, already a multiple of 1.5. -226 folds to 134 and then snaps up to 135. Up means
  // towards larger values, so -1 gives 0.
  const Case cases[] = {
      {1.5, 1, 1.5}, {1.5, 2, 3}, {1.5, -1, 0}, {1.5, 224, 225}, {1.5, 225, -135},  // folded first
      {1.5, -226, 135}, {1.5, 4.5, 4.5},  {0.001, 1.2345, 1.23},                    // hundredths only
      {-2, 300, -60},  // a negative step only folds
  };
  for (const Case& c : cases) {
    rec(1) = c.step;
    ang(2) = c.in;
    rak_refine(s, 2);
    EXPECT_DOUBLE_EQ(ang(2), c.out) << c.step << " " << c.in;
  }
  // A huge step returns at once.
  rec(1) = 1e7;
  ang(1) = 1, ang(3) = -0.5;
  const auto t0 = std::chrono::steady_clock::now();
  // Axis 0 stands for all axes: both angles set above are snapped by the one call. The result 1e7
  // is not folded again.
  rak_refine(s, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(1));
  EXPECT_EQ(ang(1), 1e7);
  EXPECT_EQ(ang(3), 0);
}

TEST_F(ViewControl, DragTurnsByAWholeDegreePerTwentyPixels) {
  rec(1) = 0.001;  // hundredths: the drag's own degrees stay visible
  // Halves round to the even degree: 10 px is 0.5 and gives 0, 30 px is 1.5 and gives 2, 50 px is
  // 2.5 and also gives 2, 70 px is 3.5 and gives 4.
  for (auto [dx, dy_deg] : std::vector<std::pair<int, double>>{{10, 0}, {30, 2}, {50, 2}, {70, 4}}) {
    ang(2) = 0;
    FormMouseDown(s, 100, 100);
    FormMouseMove(s, 100 + dx, 100, 1000, 700);
    EXPECT_EQ(ang(2), dy_deg) << dx;
    FormMouseUp(s);
  }
  // Upside down, dragging down increases x.
  ang(1) = 0, ang(2) = 180;
  FormMouseDown(s, 100, 100);
  FormMouseMove(s, 100, 160, 1000, 700);
  EXPECT_EQ(ang(1), 3);
  // The four horizontal moves and the vertical one each draw at least one frame.
  EXPECT_GE(frames, 5);
  const int before = redraws;
  FormMouseUp(s);
  EXPECT_EQ(redraws, before + 1);  // one full redraw at the release
  EXPECT_FALSE(s.view_panel.mouse.rotating);
}

TEST_F(ViewControl, QLarinSnapsAndTheGuards) {
  s.solver_pick.qlarin_chosen = true;
  ang(2) = 200;
  FormMouseDown(s, 0, 0);
  // 500 px is 25 degrees, so 200 becomes 225, which is folded to -135.
  FormMouseMove(s, 500, 0, 1000, 700);  // 225 -> -135
  EXPECT_EQ(ang(2), -135);
  FormMouseUp(s);
  // Busy: a press does nothing, the release still clears.
  s.script.busy = true;
  FormMouseDown(s, 0, 0);
  EXPECT_FALSE(s.view_panel.mouse.rotating);
  // Set by hand, since the press was refused, to show that a release clears both the rotation and
  // the grabbed handle even while busy.
  s.view_panel.mouse.rotating = true;
  s.bar.copy_frame = 2;
  FormMouseUp(s);
  EXPECT_FALSE(s.view_panel.mouse.rotating);
  EXPECT_EQ(s.bar.copy_frame, 0);
}

TEST_F(ViewControl, CaptionBoxesAndCropHandles) {
  s.contour.post_mode = true;
  auto& b = s.contour.scale_box;  // 40, 60, 60, 240
  // Left 40, top 60, width 60, height 240. A grab is kept as the offset from the corner, and 0, 0
  // means none, so the exact corner pixel cannot start a drag.
  FormMouseDown(s, 40, 60);  // the corner pixel: offsets 0, 0, no drag
  EXPECT_FALSE(s.view_panel.mouse.grab[1].grabbed());
  FormMouseMove(s, 90, 90, 1000, 700);
  EXPECT_EQ(b.left, 40);
  FormMouseUp(s);
  FormMouseDown(s, 41, 100);  // on the left edge
  // The press was at offset 1, 40 from the corner, and the drag keeps it: 141 - 1 = 140 and 150 -
  // 40 = 110.
  FormMouseMove(s, 141, 150, 1000, 700);
  EXPECT_EQ(b.left, 140);
  EXPECT_EQ(b.top, 110);
  FormMouseUp(s);
  EXPECT_FALSE(s.view_panel.mouse.grab[1].grabbed());
  FormMouseDown(s, 143 + 3, 150);  // 3 pixels inside: a rotation
  EXPECT_TRUE(s.view_panel.mouse.rotating);
  FormMouseUp(s);

  // Parameter box: clamped, and its right 80 pixels are inert.
  s.contour.post_mode = false;
  app::place(s, Ctl::para_combo).visible = true;
  s.script.para_line_count = 1;
  int clicks = 0;
  s.view_panel.mouse_hooks.para_click = [&](int, int) { ++clicks; };
  auto& p = s.params.para_box;  // 5, 40, 100, 200: the box the painter draws
  FormMouseDown(s, 20, 100);
  EXPECT_EQ(clicks, 1);
  // The box runs from 5 to 105, so the inert part begins at 105 - 80 = 25 and the press at 20 was
  // still a click.
  FormMouseDown(s, 25, 100);  // the right 80 pixels of the box
  EXPECT_EQ(clicks, 1);
  // The offset is 0, 60, which counts as a grab because just one part is zero. The move below
  // would put the box at -50, 840; the limits make it 1, 550.
  FormMouseDown(s, 5, 100);
  FormMouseMove(s, -50, 900, 1000, 700);
  EXPECT_EQ(p.left, 1);
  EXPECT_EQ(p.top, 550);
  FormMouseUp(s);

  // Crop frame: both handles near, the bottom-right one is taken.
  s.bar.copy_window_shown = true;
  auto& f = s.view_panel.mouse.copy_frame;
  f.right = f.left + 5, f.bottom = f.top + 5;
  // With a frame of 5 by 5 px this point is near both corners. It lies 2 px from the bottom-right
  // one, and that distance is kept, so moving to x 400 gives a right edge of 402.
  FormMouseDown(s, f.left + 3, f.top + 3);
  EXPECT_EQ(s.bar.copy_frame, 2);
  FormMouseMove(s, 400, 300, 1000, 700);
  EXPECT_EQ(f.right, 400 + 2);
  EXPECT_EQ(f.width, 402 - f.left);
  FormMouseUp(s);
  EXPECT_FALSE(s.view_panel.mouse.rotating);
  FormMouseDown(s, 700, 600);  // misses both: only the frame is redrawn
  EXPECT_FALSE(s.view_panel.mouse.rotating);
  EXPECT_GE(frame_sets, 3);
}

TEST_F(ViewControl, RegistrationStoresThousandths) {
  touroku_panel_reset(s, 1);
  ang(1) = -390, ang(2) = 720, ang(3) = -30.5;
  rec(VR::kCentreX) = 1e5, rec(VR::kCentreY) = -2;
  rec(VR::kScale) = 12.3456;
  touroku_z(s, 3);
  // Angles are folded first: -390 becomes -30 and 720 becomes 0. The centre 1e5 would be 100000000
  // thousandths and is capped at 9999999, and 12.3456 rounds to 12346.
  EXPECT_EQ(row(3), (std::array<int, 6>{-30000, 0, -30500, 9999999, -2000, 12346}));
  // The current page is read from the colours of the page buttons, so colouring button 4 moves the
  // target to row (4 - 1) * 6 + 3 = 21.
  s.view_panel.panel.page_color[4] = W::kAqua;
  EXPECT_EQ(registration_group(s), 4);
  touroku_z(s, 3);
  EXPECT_EQ(row(21)[5], 12346);

  // With the question: declined leaves the slot, accepted stores and marks.
  ui.queued_answers = {false, true};
  touroku_panel_reset(s, 2);
  rec(VR::kScale) = 5;
  touroku_zz(s, 1);
  EXPECT_EQ(row(7)[5], 0);
  EXPECT_EQ(s.view_panel.panel.tr[1].color, W::kFace);
  touroku_zz(s, 1);
  EXPECT_EQ(row(7)[5], 5000);
  EXPECT_EQ(s.view_panel.panel.tr[1].color, W::kRed);
  EXPECT_TRUE(s.view_panel.panel.reg[1].lowered);
}

TEST_F(ViewControl, RecallingAView) {
  view_preset_start(s);
  // Row 8 is page 2, button 2. Recalling divides by 1000, so 45500 gives 45.5.
  row(8) = {45500, 10000, 0, 1250, -2000, 12000};
  touroku_panel_reset(s, 2);
  Panel_click(s, 2);
  EXPECT_EQ(ang(1), 45.5);
  EXPECT_EQ(ang(2), 10);
  EXPECT_EQ(ang(3), 0);
  EXPECT_EQ(rec(VR::kCentreX), 1.25);
  EXPECT_EQ(rec(VR::kCentreY), -2);
  EXPECT_EQ(rec(VR::kScale), 12);
  EXPECT_TRUE(s.view_panel.panel.reg[2].lowered);

  // Automatic focus and size.
  touroku_panel_reset(s, 1);
  Panel_click(s, 1);  // row 1: 15, 0, 0 with the focus to be found
  EXPECT_EQ(ang(1), 15);
  EXPECT_NE(rec(VR::kScale), 0);
  EXPECT_EQ(s.status.status_bar1_panel0, "  描画位置はオートフォーカスで、大きさはオートスケール指定されています。");

  // An empty button does nothing, even with a stored focus.
  ang(1) = 33;
  // A row counts as empty when its three angles are zero, whatever the focus and scale after them.
  // Angle 33 is set so that an unwanted recall would show.
  row(7) = {0, 0, 0, 500, 500, 1000};
  EXPECT_TRUE(view_row_empty(s, 7));
  const int before = redraws;
  touroku_panel_reset(s, 2);
  EXPECT_EQ(s.view_panel.panel.reg[1].font, W::kAqua);
  Panel_click(s, 1);
  EXPECT_EQ(ang(1), 33);
  EXPECT_EQ(redraws, before);
}

TEST_F(ViewControl, SetAppliesTheBoxes) {
  auto& b = s.view_panel.view_box;
  struct Case {
    std::string angle, scale;
    double x, sc;
  };
  // The angles in the cases are all multiples of this step, so snapping to it cannot alter them.
  rec(1) = 0.5;
  // Boxes accept expressions: 45/2 gives 22.5 and 3*4 gives 12. The scale is held between 0.1 and
  // 10000.
  const Case cases[] = {{"45/2", "0", 22.5, 0.1}, {"10", "20000", 10, 10000}, {"-1", "3*4", -1, 12}};
  for (const Case& c : cases) {
    b = {"", c.angle, "0", "0", "1", "2", c.scale};
    Panel16Click(s);
    EXPECT_EQ(ang(1), c.x);
    EXPECT_EQ(rec(VR::kScale), c.sc);
    EXPECT_EQ(rec(VR::kCentreY), 2);
  }
  EXPECT_EQ(s.view_panel.panel.set_button.color, 0x000069);
  EXPECT_FALSE(s.editor.translate_eng_enabled);
  // A box that does not evaluate changes nothing.
  b = {"", "undefined_name", "0", "0", std::string(kTranslateSwitch), "2", "5"};
  Panel16Click(s);
  EXPECT_EQ(ang(1), -1);
  EXPECT_EQ(rec(VR::kScale), 12);
  EXPECT_TRUE(s.editor.translate_eng_enabled);
  EXPECT_FALSE(s.script.err_flag);
  EXPECT_FALSE(s.app.stop_flag);
  // A leading space is enough for the text not to be taken as the switch.
  b[4] = " " + std::string(kTranslateSwitch);
  s.editor.translate_eng_enabled = false;
  Panel16Click(s);
  EXPECT_FALSE(s.editor.translate_eng_enabled);
}

TEST_F(ViewControl, StandardViewsAndTheLock) {
  struct Case {
    bool z_up;
    int ii;
    double x, y;
  };
  const Case cases[] = {{true, 10, -90, 180}, {false, 10, 90, 0}, {false, 9, -90, 0}, {true, 12, -90, 90},
                        {false, 14, 0, 180}};
  for (const Case& c : cases) {
    s.view_panel.edit5_blue = c.z_up;
    // A nonzero start value, so the check below shows that a standard view clears the third angle.
    ang(3) = 5;
    panel_9_14_set(s, c.ii);
    EXPECT_EQ(ang(1), c.x);
    EXPECT_EQ(ang(2), c.y);
    EXPECT_EQ(ang(3), 0);
    EXPECT_TRUE(s.view_panel.panel.standard[static_cast<std::size_t>(c.ii)].lowered);
  }
  std::vector<bool> locks;
  s.view_panel.mouse_hooks.lock_windows = [&](bool on, bool) { locks.push_back(on); };
  // With this many faces the windows are locked before the view changes and released afterwards,
  // hence true followed by false.
  s.model.face_count = 70000;
  panel_9_14_set(s, 13);
  EXPECT_EQ(locks, (std::vector<bool>{true, false}));
  // A run shown: the whole panel is disabled and the rotation buttons do nothing.
  s.status.stop_button_shown = true;
  // View 9 would set the first angle to -90, so the 0 left by view 13 shows that the call was
  // refused.
  panel_9_14_set(s, 9);
  EXPECT_FALSE(s.view_panel.panel.enabled);
  EXPECT_EQ(ang(1), 0);
  rotate_button(s, 1, 1);
  EXPECT_EQ(ang(1), 0);
  s.status.stop_button_shown = false;
  Form7_True(s, true);
  rotate_button(s, 1, -1);
  // One press turns by the snapping step, here the session's starting value of 1.5.
  EXPECT_EQ(ang(1), -1.5);
}

TEST_F(ViewControl, NearbyViewsAreHighlighted) {
  view_preset_start(s);
  s.view_panel.combo4_index = 2;
  // Close to row 1, which holds 15, 0, 0. Being 0.4 and 0.3 degrees off still counts as near, and
  // the button takes the colour chosen by combo4_index.
  ang(1) = 15.4, ang(2) = 0.3;
  touroku_panel_reset(s, 1);
  EXPECT_TRUE(s.view_panel.panel.reg[1].lowered);
  EXPECT_EQ(s.view_panel.panel.reg[1].color, model::RColor_P(2));
  EXPECT_FALSE(s.view_panel.panel.reg[2].lowered);
  EXPECT_EQ(s.view_panel.panel.reg_caption[6], "登録6");
  ang(1) = 0, ang(2) = 0;
  Panel_reset(s);
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(s.view_panel.panel.reg[static_cast<std::size_t>(i)].lowered);
  touroku_panel_reset(s, 2);
  EXPECT_EQ(s.view_panel.panel.tr[1].font, W::kTeal);  // row 7 is empty
  EXPECT_EQ(s.view_panel.panel.tr[3].font, 0);
}

TEST_F(ViewControl, ViewMenu) {
  int nodes = 0, elems = 0;
  s.view_panel.hooks.byouga_nmaru = [&] { ++nodes; };
  s.view_panel.hooks.byouga_e = [&](int) { ++elems; };
  s.view_panel.draw_mode = -12;
  node_hClick(s);
  EXPECT_EQ(s.view_panel.draw_mode, 2);
  elem_hClick(s);
  EXPECT_EQ(s.view_panel.draw_mode, 12);
  // Counts the two hooks together: two draws in all, one for each menu call.
  EXPECT_EQ(nodes + elems, 2);
  s.view_panel.edit5_blue = true;
  jyoumen_vClick(s);  // standard view 10
  EXPECT_EQ(ang(1), -90);
  EXPECT_EQ(ang(2), 180);
  sokumen_vClick(s);
  EXPECT_EQ(ang(2), 90);
  shoumen_vClick(s);
  EXPECT_EQ(ang(1), 0);
  EXPECT_TRUE(s.view_panel.panel.standard[13].lowered);
}

TEST_F(ViewControl, ColumnSwap) {
  ViewPanelState& v = s.view_panel;
  rev_set(v, "13");
  EXPECT_EQ(v.panel.column_swapped, (std::array<bool, 4>{false, true, false, true}));
  // A fresh state, so the swaps made above do not carry over. Characters other than the column
  // digits, such as x, are ignored.
  ViewPanelState w;
  rev_set(w, "2x");
  EXPECT_EQ(w.panel.column_swapped, (std::array<bool, 4>{false, false, true, false}));
}

}  // namespace
}  // namespace kv::app
