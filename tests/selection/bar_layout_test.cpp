/*
 * Checks the selection bar: how many columns are shown, where their boxes lie, and what clicks on
 * them change. The fixture builds a small model store and the bar itself, then the tests call the
 * handlers directly and read the results from the session. Panel_set decides the number of
 * columns, Panel_set_t computes the geometry into s.bar.geo, and the remaining handlers work on
 * the colours, the floating edit strip and the draw mode. Since state stays in the session between
 * calls, several tests depend on the order of their steps.
 */
#include "selection/bar_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "commands/node/node_state.h"
#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "main_window/main_window_state.h"
#include "model/waits.h"
#include "script/script_state.h"
#include "selection/bar_controls.h"
#include "selection/bar_state.h"
#include "selection/filter_bar.h"
#include "selection/filter_text.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::selection {
namespace {

class BarTest : public ::testing::Test {
 protected:
  // The store comes first, because the nodes are written into it. A fatal failure in SetUp keeps
  // GoogleTest from running the test body.
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 40, 100));
    script::reset_for_run(s);
    form4_create(s);
    for (int n = 1; n <= 5; ++n) kv::test::add_node(s, n, n);
  }
  // Columns count from 1 to 6, in the filter rows as in the geometry.
  commands::FilterSetRow& col(int m) { return s.sel.filter_rows.row[m]; }
  const ColumnGeometry& geo(int k) { return s.bar.geo.col[k]; }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

// The screen caps the request: six columns fit on 1920, five on 1280 and four on 1024. A request
// for 1 still shows two, 0 gives three, and 205 gives five. The cases share one session, so
// columns must be switched off and on again as the count moves.
TEST_F(BarTest, ColumnCountFollowsTheScreenAndTheMenuMarks) {
  struct Case {
    int screen, m, shown;
  } cases[] = {{1920, 1, 2}, {1920, 6, 6}, {1280, 6, 5}, {1024, 6, 4}, {1920, 3, 3}, {1920, 0, 3}, {1920, 205, 5}};
  for (const Case& c : cases) {
    s.bar.screen_width = c.screen;
    Panel_set(s, c.m);
    EXPECT_EQ(s.bar.columns, c.shown) << c.m << " on " << c.screen;
    for (int k = 2; k <= 6; ++k) EXPECT_EQ(col(k).in_use, k <= c.shown) << c.m << " column " << k;
    // Bar width cut behind the last column (the tolerance box hidden there).
    EXPECT_EQ(s.bar.tol_left, geo(c.shown).kind_left + geo(c.shown).kind_width + 2);
    EXPECT_EQ(s.bar.client_width, s.bar.tol_left + 1);
    EXPECT_FALSE(s.bar.tol_shown);
  }
}

// 104 asks for four columns by hiding only, so the cleared min_shown of column 1 survives. A plain
// 4 rebuilds even though four columns are already there, and the box appears again.
TEST_F(BarTest, HidingColumnsRebuildsNothing) {
  Panel_set(s, 6);
  col(1).kind_caption = "節点番号で選択";
  col(1).min_shown = false;  // a rebuild would show it again
  Panel_set(s, 104);
  EXPECT_EQ(s.bar.columns, 4);
  EXPECT_FALSE(col(1).min_shown);
  for (int k : {5, 6}) {
    EXPECT_FALSE(col(k).in_use);
    EXPECT_FALSE(col(k).min_shown || col(k).max_shown || col(k).mid_shown || col(k).mode_shown);
  }
  Panel_set(s, 4);
  EXPECT_TRUE(col(1).min_shown);
}

// A step below 2 or above 6 changes nothing, and neither does a step while the view panel is
// hidden.
TEST_F(BarTest, SteppingTheCountStopsAtItsLimits) {
  Panel_set(s, 6);
  Panel_setmp(s, +1);
  EXPECT_EQ(s.bar.columns, 6);
  Panel_set(s, 2);
  Panel_setmp(s, -1);
  EXPECT_EQ(s.bar.columns, 2);
  Panel_setmp(s, +1);
  EXPECT_EQ(s.bar.columns, 3);
  s.bar.view_panel_shown = false;
  Panel_setmp(s, +1);
  EXPECT_EQ(s.bar.columns, 3);
}

// edit20 holds the normal width and edit21 the width of the column under the mouse. For 200 the
// four buttons get 44 each, and with a margin of 4 at both ends the panel is 4 + 4 * 44 + 4 = 184
// wide.
TEST_F(BarTest, ColumnUnderTheMouseIsWidened) {
  s.bar.edit20 = "152";
  s.bar.edit21 = "200";
  Panel_set_t(s, 2);
  EXPECT_EQ(geo(2).kind_width, 200);
  EXPECT_EQ(geo(2).button_width, 44);
  EXPECT_EQ(geo(2).panel_width, 184);
  for (int k : {1, 3, 4, 5, 6}) {
    EXPECT_EQ(geo(k).kind_width, 152);
    EXPECT_EQ(geo(k).button_width, 32);
  }
  // Columns are 2 apart, so column 3 starts 200 + 2 after column 2.
  EXPECT_EQ(geo(3).kind_left - geo(2).kind_left, 202);
  EXPECT_EQ(geo(2).button_left, (std::array<int, 4>{4, 48, 92, 136}));

  // A width text that is no integer counts as the design width.
  s.bar.edit21 = "abc";
  Panel_set_t(s, 2);
  // The first column starts at 33 and the others follow every 152 + 2 pixels.
  int left = 33;
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(geo(k).kind_width, 152);
    EXPECT_EQ(geo(k).kind_left, left);
    left += 154;
  }
}

// With a step, 152 - 49 - 20 = 83 pixels remain for two boxes: the maximum gets 42 and the minimum
// 41, so the odd pixel is not lost. Without a step, the maximum box also takes the 10 of the
// middle box: 47 + 10 = 57 beside 46. The middle width is therefore left out of that second sum.
TEST_F(BarTest, MiddleBoxWidthDependsOnTheKind) {
  col(1).kind_caption = "節点番号で選択";  // uses a step
  col(2).kind_caption = "ソリッドを選択";  // does not
  Panel_set_t(s, 0);
  EXPECT_EQ(geo(1).mid_width, 20);
  EXPECT_EQ(geo(1).max_width, (152 - 49 - 20 + 1) / 2);
  EXPECT_EQ(geo(1).min_width + geo(1).max_width + geo(1).mid_width + geo(1).mode_width, 152);
  EXPECT_EQ(geo(1).mid_left, geo(1).mode_left - 20);
  EXPECT_EQ(geo(2).mid_width, 10);
  EXPECT_EQ(geo(2).max_width, (152 - 49 - 10 + 1) / 2 + 10);
  EXPECT_EQ(geo(2).min_width + geo(2).max_width + geo(2).mode_width, 152);
  EXPECT_EQ(geo(2).max_left, geo(2).kind_left + geo(2).min_width);
}

// A mode box wider than the design (its longest choice needs it) widens
// every column by as much: the value boxes beside it (a range such as
// 0 .. 1000 beside a step, two count boxes, a range without a step) keep
// their design room.
TEST_F(BarTest, AWideModeBoxWidensEveryColumnAndLeavesTheValueBoxesTheirRoom) {
  col(1).kind_caption = "節点番号で選択";
  col(2).kind_caption = "要素属性番号で選択";
  col(3).kind_caption = "ソリッドを選択";
  Panel_set_t(s, 0);
  // This has to be a copy, since the next Panel_set_t overwrites s.bar.geo.
  const BarGeometry design = s.bar.geo;
  s.part<ModeBoxNeed>().width = 75;
  Panel_set_t(s, 0);
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const ColumnGeometry& was = design.col[static_cast<std::size_t>(k)];
    // The mode box needs 75 instead of 49, so the column grows by 26 to 178 and the value boxes
    // keep their sizes.
    EXPECT_EQ(geo(k).kind_width, 152 + 75 - 49);
    EXPECT_EQ(geo(k).mode_width, 75);
    EXPECT_EQ(geo(k).min_width, was.min_width);
    EXPECT_EQ(geo(k).max_width, was.max_width);
    EXPECT_EQ(geo(k).mid_width, was.mid_width);
    EXPECT_EQ(geo(k).elf_min_width, was.elf_min_width);
    EXPECT_EQ(geo(k).elf_max_width, was.elf_max_width);
    EXPECT_EQ(geo(k + 1).kind_left, geo(k).kind_left + geo(k).kind_width + 2);
  }
  // A narrower need leaves the design.
  s.part<ModeBoxNeed>().width = 30;
  Panel_set_t(s, 0);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(geo(k).kind_width, 152);
  EXPECT_EQ(geo(2).mode_width, 49);
}

TEST_F(BarTest, MouseStripRightOfAButtonPanelWidensItsColumn) {
  Panel_set_t(s, 1);
  // Taken before any mouse call, because widening another column moves these positions. The strip
  // ends 20 pixels right of the button panel, and the position one pixel further is tried first,
  // while column 1 is still the widened one.
  const int e3 = geo(3).kind_left + geo(3).panel_width;
  form_Pick(s, e3 + 21);
  EXPECT_EQ(s.bar.widened, 1);
  form_Pick(s, e3 + 20);
  EXPECT_EQ(s.bar.widened, 3);
  // Docking: the view panel to the left of the bar, the main window below it.
  Docking d{.bar_left = 300, .bar_top = 50, .bar_height = 70, .view_width = 200, .view_height = 400,
            .post_shown = true, .main_top = 60, .screen_height = 800};
  // The view panel's left edge is 300 - 200 = 100, and the post panel starts under it at 50 + 400
  // = 450.
  FormMouseMove(s, d, 0);
  EXPECT_EQ(d.view_left, 100);
  EXPECT_EQ(d.view_top, 50);
  EXPECT_EQ(d.post_top, 450);
  EXPECT_EQ(d.main_top, 110);
}

// The sign of the column number carries the kind of click: a positive one refreshes the strip, a
// negative one also opens it.
TEST_F(BarTest, FloatingEditBoxOpensFollowsAppliesAndCloses) {
  // A single click refreshes but does not show a hidden strip.
  edit_box_set(s, 2);
  EXPECT_FALSE(s.bar.strip.shown);
  EXPECT_EQ(s.bar.j_edit_target, 2);
  const int base2 = model::RColor(248, 230, 255);
  EXPECT_EQ(s.bar.look[2].box_color, base2);
  // The third colour is the column's base colour darkened to four fifths: 248, 230, 255 become
  // 198, 184, 204.
  EXPECT_EQ(s.bar.selected_color, (std::array<int, 3>{model::RColor(255, 253, 255), base2, model::RColor(198, 184, 204)}));

  edit_box_set(s, -5);
  EXPECT_TRUE(s.bar.strip.shown);
  EXPECT_EQ(s.bar.strip.caption, "5");
  // Moving the strip to column 5 must give column 2 its white box back.
  EXPECT_EQ(s.bar.look[2].box_color, kWhite);

  // Applying another column leaves it; applying column 5 closes it.
  filter_button(s, 1, 1);
  EXPECT_TRUE(s.bar.strip.shown);
  filter_button(s, 5, 2);
  EXPECT_FALSE(s.bar.strip.shown);

  // The set button without a middle box: min and max into the boxes and the
  // count boxes, the middle box unchanged.
  col(3).kind_caption = "ソリッドを選択";
  col(3).mid_shown = false;
  col(3).mid_text = "7";
  edit_box_set(s, -3);
  s.bar.strip.min_text = "2";
  s.bar.strip.max_text = "9";
  s.bar.strip.mid_text = "4";
  // The target is the column remembered by the call that opened the strip, here 3.
  edit_box_set_to(s, s.bar.j_edit_target);
  EXPECT_EQ(col(3).min_text, "2");
  EXPECT_EQ(col(3).max_text, "9");
  EXPECT_EQ(col(3).elf_min, "2");
  EXPECT_EQ(col(3).elf_max, "9");
  EXPECT_EQ(col(3).mid_text, "7");
  EXPECT_TRUE(s.bar.strip.set_pressed);

  // Hidden placement and the model-generator edition open nothing.
  s.bar.strip = {};
  s.bar.strip.placement = 3;
  edit_box_set(s, -4);
  EXPECT_FALSE(s.bar.strip.shown);
  // Placement goes back to 0 so that the edition alone can be what keeps the strip closed.
  s.bar.strip.placement = 0;
  s.app.edition = Edition::RNVetch;
  edit_box_set(s, -4);
  EXPECT_FALSE(s.bar.strip.shown);
}

// The third argument becomes the draw mode. Mode 2 is only stored, while 11 also asks for the
// faces to be sorted again.
TEST_F(BarTest, FilterButtonsSetTheDrawModeAndResortAfterNodes) {
  filter_button(s, 3, 2);
  EXPECT_EQ(s.view_panel.draw_mode, 2);
  s.model.resort_faces = false;
  filter_button(s, 3, 11);
  EXPECT_EQ(s.view_panel.draw_mode, 11);
  EXPECT_TRUE(s.model.resort_faces);
  // Cleared by hand, so the check below sees only what merge_set does.
  s.model.resort_faces = false;
  merge_set(s);  // element display replaced: no resort by the button
  EXPECT_FALSE(s.model.resort_faces);
}

TEST_F(BarTest, ToleranceAndToggles) {
  Edit1Click(s, "0.05");
  EXPECT_DOUBLE_EQ(s.sel.sel_tol, 0.05);
  EXPECT_EQ(s.bar.tol_color, model::RColor(225, 245, 255));
  // White again, so a colour set by the refused text would show. "abc" must leave both the
  // tolerance and the colour alone.
  s.bar.tol_color = kWhite;
  Edit1Click(s, "abc");
  EXPECT_DOUBLE_EQ(s.sel.sel_tol, 0.05);
  EXPECT_EQ(s.bar.tol_color, kWhite);

  // The click drops the tens and keeps the sign, as a remainder by ten does: -11 becomes -1 and 12
  // becomes 2, while 2 has no tens to lose.
  for (auto [before, after] : {std::pair{-11, -1}, {12, 2}, {11, 1}, {2, 2}}) {
    s.view_panel.draw_mode = before;
    v_bangouClick(s);
    EXPECT_EQ(s.view_panel.draw_mode, after) << before;
  }
  s.status.stop_button_shown = true;
  s.view_panel.draw_mode = 12;
  // Remembered because a click during a run must change neither the draw mode nor the look of the
  // button.
  const bool lowered = s.bar.v_bangou_lowered;
  v_bangouClick(s);
  EXPECT_EQ(s.view_panel.draw_mode, 12);
  EXPECT_EQ(s.bar.v_bangou_lowered, lowered);
  // The copy button closes the copy window while a run goes on.
  BitBtn1Click(s);
  EXPECT_FALSE(s.bar.copy_window_shown);
  s.status.stop_button_shown = false;
  BitBtn1Click(s);
  EXPECT_TRUE(s.bar.copy_window_shown);

  int mode = 0;
  // The callback writes to a local variable, so it must not be called once this test body has
  // ended.
  s.bar.zahyou_set = [&](int a) { mode = a; };
  v_zahyouClick(s);
  EXPECT_EQ(mode, 2);
  s.nodes.csys_info[0] = -1;
  s.view_panel.axis_display = 2;
  v_zahyouClick(s);
  EXPECT_EQ(mode, 3);
}

// Marking a column has to undo the previous mark: column 5 turns white again when column 1 is
// marked. Column 1 has a head colour of its own, and 0 removes the mark altogether.
TEST_F(BarTest, AppliedColumnIsMarkedByColour) {
  s.view_panel.combo4_index = 3;
  Pcolor_set(s, 5);
  const int grey = model::RColor(218, 218, 218);
  EXPECT_EQ(s.bar.look[5].box_color, grey);
  EXPECT_EQ(s.bar.look[5].head_color, grey);
  EXPECT_EQ(s.bar.look[5].panel_color, model::RColor(0, 0, 50));
  EXPECT_EQ(s.bar.look[4].box_color, kWhite);
  EXPECT_EQ(s.bar.look[4].panel_color, model::RColor(100, 100, 120));
  Pcolor_set(s, 1);
  EXPECT_EQ(s.bar.look[1].head_color, model::RColor(200, 240, 255));
  EXPECT_EQ(s.bar.look[5].box_color, kWhite);
  Pcolor_set(s, 0);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(s.bar.look[k].head_color, kWhite);
  EXPECT_EQ(s.bar.color_mark, 0);
}

// Kind 2 leaves the element buttons and kind 1 the node buttons. Once the set button is gone, both
// pairs return.
TEST_F(BarTest, SetColumnHidesTheOtherButtonPair) {
  col(4).set_shown = true;
  col(4).kind = 2;
  but_set(s, 4);
  EXPECT_FALSE(s.bar.look[4].node_buttons);
  EXPECT_TRUE(s.bar.look[4].elem_buttons);
  col(4).kind = 1;
  but_set(s, 4);
  EXPECT_TRUE(s.bar.look[4].node_buttons);
  EXPECT_FALSE(s.bar.look[4].elem_buttons);
  col(4).set_shown = false;
  but_set(s, 4);
  EXPECT_TRUE(s.bar.look[4].node_buttons && s.bar.look[4].elem_buttons);
}

// The decision rests on the caption text alone, Japanese or English, so no session is needed.
// "座標X2" has the middle box, "座標X" has not.
TEST(MiddleBox, KindsThatUseIt) {
  for (const char* k : {"節点番号で選択", "要素属性番号で選択", "材料番号で選択", "Real", "座標X2", "node_no", "Type"})
    EXPECT_TRUE(middle_visible(k)) << k;
  for (const char* k : {"ソリッドを選択", "座標X", "shell", ""}) EXPECT_FALSE(middle_visible(k)) << k;
}

}  // namespace
}  // namespace kv::selection
