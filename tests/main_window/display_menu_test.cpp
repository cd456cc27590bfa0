/*
 * Checks the display menu's handlers: the information window, the colour and axis dialogs, the
 * status bar modes and the reset of the set buttons. The fixture fills the three opening hooks
 * with recorders, so a test reads from one list which windows were asked for and in what order.
 * Tests that need the information window to count as open replace its hook with one that sets the
 * shown flag. The others compare session state before and after a click, which covers what a
 * handler prepares in the model as well as what it opens.
 */
#include "main_window/display_menu.h"

#include <gtest/gtest.h>

#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "main_window/window_asks.h"
#include "platform/ui_host.h"
#include "script/script_state.h"
#include "selection/bar_state.h"
#include "selection/info_export.h"
#include "session/session.h"
#include "support/test_support.h"
#include "view_control/colour_settings.h"

namespace kv::app {
namespace {

class DisplayMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 20, 40));
    script::reset_for_run(s);
    auto& d = s.view_panel.display_menu;
    d.show_info_window = [this] { opened.push_back("info"); };
    d.show_colour_dialog = [this] { opened.push_back("colour"); };
    d.show_axis_dialog = [this] { opened.push_back("axis"); };
  }
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  std::vector<std::string> opened;
};

// The click returns true only when it opens the window. It is refused first for want of a node,
// then because the filter rows are disabled. The list is not cleared in between, so its single
// entry at the end covers both refusals.
TEST_F(DisplayMenuTest, InformationItemDoesNothingOnAnEmptyModel) {
  EXPECT_FALSE(jyouhou_hClick(s));
  EXPECT_FALSE(s.view_panel.jyouhou_h_checked);
  EXPECT_TRUE(opened.empty());
  kv::test::add_node(s, 1, 0, 0, 0);
  s.sel.filter_rows.enabled = false;
  EXPECT_FALSE(jyouhou_hClick(s));
  s.sel.filter_rows.enabled = true;
  EXPECT_TRUE(jyouhou_hClick(s));
  EXPECT_TRUE(s.view_panel.jyouhou_h_checked);
  EXPECT_EQ(opened, std::vector<std::string>{"info"});
}

TEST_F(DisplayMenuTest, InformationItemOpensTheWindowInListViewWithItsLists) {
  // Takes the window's place by marking it shown, which the fixture's recorder does not do.
  s.view_panel.display_menu.show_info_window = [this] { s.bar.info.shown = true; };
  auto& w = s.part<selection::InfoWindow>();
  // Starts as true so that the later false can only come from the click, which switches to the
  // list view.
  w.node_pane_shown = true;
  for (int n = 1; n <= 3; ++n) kv::test::add_node(s, n, n, 0, 0);
  for (int r = 1; r <= 3; ++r) s.model.node_flag[static_cast<std::size_t>(r)][1] = true;
  int shown = 0;
  w.show_now = [&shown] { ++shown; };
  ASSERT_TRUE(jyouhou_hClick(s));
  EXPECT_EQ(s.bar.info.node_lines.size(), 3u);  // filled on the first opening too
  EXPECT_FALSE(w.node_pane_shown);
  EXPECT_EQ(shown, 1);
}

// With a face-set button down the window shows the drawn face set: its
// corner nodes are marked and the button stays down.
TEST_F(DisplayMenuTest, InformationItemShowsTheDrawnFaceSetWhileItsButtonIsDown) {
  s.view_panel.display_menu.show_info_window = [this] { s.bar.info.shown = true; };
  // Node 5 belongs to no element and so must stay unmarked; the loop at the end expects marks on 1
  // to 4 only.
  for (int n = 1; n <= 5; ++n) kv::test::add_node(s, n, n, n % 2, 0);
  kv::test::add_elem(s, 4, {1, 2, 3, 4});
  s.model.face_set_count = 1;
  s.model.faceset_count[1] = 1;
  s.model.faceset_face[1] = 1.01;  // element 1, face 1
  // A 0 closes the flat list of face entries after the last set.
  s.model.faceset_face[2] = 0;
  s.win.face_label = "CALCULIX 面番号";
  s.view_panel.combo_men_index = 0;
  s.view_panel.surface_blue_lowered = true;
  ASSERT_TRUE(jyouhou_hClick(s));
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(s.model.node_flag[static_cast<std::size_t>(r)][1], r <= 4) << r;
  EXPECT_TRUE(s.view_panel.surface_blue_lowered);
}

TEST_F(DisplayMenuTest, ColourDialogShowsEveryElementAgain) {
  for (int n = 1; n <= 4; ++n) kv::test::add_node(s, n, n, 0, 0);
  kv::test::add_elem(s, 2, {1, 2});
  kv::test::add_elem(s, 2, {3, 4});
  s.model.elem_flag[1][1] = true;  // the filter bar had hidden element 2
  // The value that face button 3 leaves; opening the dialog must replace it with -1.
  s.model.face_sel[7] = 3;
  color_pClick(s);
  EXPECT_TRUE(s.model.elem_flag[2][1]);
  // The range is widened together with the flags: with two elements it runs from 1 to 2.
  EXPECT_EQ(s.sel.sel_range.elem_lower, 1);
  EXPECT_EQ(s.sel.sel_range.elem_upper, 2);
  EXPECT_EQ(s.model.face_sel[7], -1);
  EXPECT_EQ(s.view_panel.draw_mode, 11);
  EXPECT_TRUE(s.view_panel.color_p_checked);
  EXPECT_EQ(opened, std::vector<std::string>{"colour"});
}

// While the colour dialog is open the post-processing panel is shown and
// greyed; closing the dialog gives it its clicks back and closes it, unless
// the parameter picture window stands beside it.
TEST_F(DisplayMenuTest, ColourDialogShowsThePostPanelGreyedAndClosesItAfter) {
  install_window_asks(s);
  // The last column follows picture_open alone: whether the panel was shown before the dialog
  // makes no difference to whether it stays afterwards.
  const struct {
    bool shown_before, picture_open, shown_after;
  } cases[] = {{false, false, false}, {true, false, false}, {false, true, true}, {true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.shown_before) + " " + std::to_string(c.picture_open));
    s.win.form.post_window_shown = c.shown_before;
    sw(s, Ctl::Form11).enabled = true;
    // Without the picture window its entry is removed altogether, so a case does not depend on its
    // place in the table.
    if (c.picture_open) sw(s, Ctl::Form14).visible = true;
    else s.win.form.switches.erase("Form14");
    color_pClick(s);
    EXPECT_TRUE(s.win.form.post_window_shown);
    // Only a panel that the dialog itself brought up is greyed; one that was already shown stays
    // enabled.
    EXPECT_EQ(sw(s, Ctl::Form11).enabled, c.shown_before);
    dialog_close(s);
    EXPECT_TRUE(sw(s, Ctl::Form11).enabled);
    EXPECT_EQ(s.win.form.post_window_shown, c.shown_after);
  }
}

// Mode 1 shows the third status bar and mode 2 hides it. The unknown mode 4 is tried while the bar
// is shown, so an unwanted hide would be noticed.
TEST_F(DisplayMenuTest, OpenersAndStatusBarModes) {
  jiku_hClick(s);
  EXPECT_EQ(opened, std::vector<std::string>{"axis"});
  spanel_Click(s, 1);
  EXPECT_TRUE(s.win.form.statusbar3_shown);
  spanel_Click(s, 4);  // no such mode: nothing changes
  EXPECT_TRUE(s.win.form.statusbar3_shown);
  spanel_Click(s, 2);
  EXPECT_FALSE(s.win.form.statusbar3_shown);
}

TEST_F(DisplayMenuTest, SetButtonsComeBackRaised) {
  auto& p = s.bar.set_panel;
  p.red_pressed = true;
  // Any colour but white would do: the reset has to be visible in the comparison with kWhite.
  p.colour = 0x123456;
  s.view_panel.volume.button_lowered = true;
  mesh_set_up(s);
  EXPECT_FALSE(p.red_pressed);
  EXPECT_FALSE(p.blue_pressed);
  EXPECT_EQ(p.colour, selection::kWhite);
  EXPECT_FALSE(s.view_panel.volume.button_lowered);
  // The raised button takes its colour from the weight caption, so the two are compared with each
  // other and not with a fixed value.
  EXPECT_EQ(s.view_panel.volume.button_colour, s.view_panel.volume.weight_caption_colour);
}

}  // namespace
}  // namespace kv::app
