/*
 * Drives the red and blue range buttons on a small plate mesh and checks what each press leaves in
 * the session. A test writes a code and its bounds into the option cell for row 1, column 1,
 * presses a button, then reads back the caption texts, the node flags and the number of draws. The
 * flags show which nodes the range picked, so the expected counts follow from the grid
 * coordinates. Two tests also compare the model's coordinate system before and after, since a
 * press may use another system but has to give the old one back.
 */
#include "main_window/para_range.h"

#include <gtest/gtest.h>

#include "commands/node/node_state.h"
#include "commands/selection/selection_state.h"
#include "common/params_state.h"
#include "common/view_panel_state.h"
#include "main_window/main_window_state.h"
#include "model/numbers.h"
#include "platform/ui_host.h"
#include "script/script_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

class ParaRangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 60, 100));
    script::reset_for_run(s);
    // Nodes on x = 0, 5, ..., 20 and y = 0, 5, 10; quadrilaterals between them.
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 5; ++i) kv::test::add_node(s, 1 + i + 5 * j, 5.0 * i, 5.0 * j);
    // Node numbers run along x first, so the node above a is a + 5. With i = 3 and j = 1, a is 9
    // and the element joins 9, 10, 15 and 14.
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 4; ++i) {
        const int a = 1 + i + 5 * j;
        kv::test::add_elem(s, 1, {a, a + 1, a + 6, a + 5});
      }
    s.params.panel.para_edit_white = false;
    s.params.panel.para_jyouhou = "p1";
    // Counts draw requests in place of drawing, so a test can tell one redraw from none.
    s.view_panel.hooks.byouga_e = [this](int) { ++draws; };
  }
  std::array<double, script::kParaOptions + 1>& cell() { return s.script.para_cell_opt[1][1]; }
  // Slot 1 takes the code and the bounds follow from slot 2 in low, high pairs. Unused slots hold
  // kMissing, so bounds of an earlier call cannot linger. At most kParaOptions - 1 bounds fit.
  void define(double code, std::initializer_list<double> bounds) {
    auto& c = cell();
    c.fill(model::kMissing);
    c[1] = code;
    std::size_t k = 2;
    for (double b : bounds) c[k++] = b;
  }
  int flagged_nodes() {
    int n = 0;
    for (int r = 1; r <= s.model.node_count; ++r) n += s.model.node_flag[static_cast<std::size_t>(r)][1];
    return n;
  }
  // The host is declared before the session because members are built in this order and the
  // session's initialiser uses it.
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  int draws = 0;
};

TEST_F(ParaRangeTest, CoordinateRangeThenEqualBoundsExtract) {
  // X from 0 to 10 takes three columns of the grid, and the equal pair 5, 5 then keeps only their
  // nodes on y = 5.
  define(12, {0, 10, 5, 5});
  s.model.csys = {11, 1, 2, 3, 10, 20, 30};
  const model::TCoordSys before = s.model.csys;
  Para_redClick(s);
  const params::ParaPanel& p = s.params.panel;
  EXPECT_EQ(p.para_edit_k, "X-(抽出)Y");
  EXPECT_EQ(p.para_edit_h, " 0～10 5～5 面");
  EXPECT_EQ(flagged_nodes(), 3);  // (0,5), (5,5), (10,5)
  EXPECT_EQ(s.sel.filter_rows.junbanx[6], 2 + 26);
  EXPECT_EQ(s.model.csys, before);
  EXPECT_EQ(s.view_panel.draw_mode, 12);
  EXPECT_TRUE(p.red_pressed);
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(s.status.status_bar3_panel1, "** p1 **");
}

TEST_F(ParaRangeTest, OneDigitCodeWithThreePairsAddsTheSameItem) {
  // Each pair catches one column of three nodes, at x = 0, 10 and 20, which makes nine.
  define(1, {0, 0.5, 9.5, 10.5, 19.5, 20});
  para_blueClick(s);
  EXPECT_EQ(s.params.panel.para_edit_k, "X-(追加)X-(追加)X");
  EXPECT_EQ(s.params.panel.para_edit_h, " 0～0.5 9.5～10.5 19.5～20");
  EXPECT_EQ(flagged_nodes(), 9);
  EXPECT_EQ(s.view_panel.draw_mode, 11);
  EXPECT_TRUE(s.params.panel.blue_pressed);
}

TEST_F(ParaRangeTest, CylindricalCodeUsesTheCellsSystemAndGivesTheModelsBack) {
  // The node at (5,5) lies at a radius of about 7.07 and stays out, although both its coordinates
  // are below 5.5.
  define(-1, {0, 5.5});
  s.script.para_cell_csys[1][1] = {0, 0, 0, 0, 0, 0, 0};
  s.model.csys = {0, 7, 8, 9, 0, 0, 0};
  const model::TCoordSys before = s.model.csys;
  Para_redClick(s);
  EXPECT_EQ(s.params.panel.para_edit_h, "　円筒系 0～5.5");
  EXPECT_EQ(flagged_nodes(), 3);  // r <= 5.5: (0,0), (5,0), (0,5)
  EXPECT_EQ(s.nodes.panel.panel_colour, 0x0000FF);  // red: the model's system was not cylindrical
  EXPECT_EQ(s.model.csys, before);
}

TEST_F(ParaRangeTest, NamedSetOrNodeNumbers) {
  define(9, {3, 4});
  // The part before the dashes becomes the caption. No set has the second name, so 3 and 4 are
  // taken as node numbers.
  s.script.para_hint[1][1] = "wall---NoSuchSet";
  Para_redClick(s);
  EXPECT_EQ(s.params.panel.caption, "wall");
  EXPECT_EQ(s.params.panel.para_edit_k, "NODX");
  EXPECT_EQ(flagged_nodes(), 2);  // nodes 3 and 4
}

// The button pressed last shows lowered; the next draw raises the other.
TEST_F(ParaRangeTest, TheButtonPressedLastShowsLowered) {
  define(1, {0, 10});
  const ColouringButtons& c = s.view_panel.display.colouring;
  Para_redClick(s);
  EXPECT_TRUE(c.para_red_lowered);
  EXPECT_FALSE(c.para_blue_lowered);
  para_blueClick(s);
  EXPECT_FALSE(c.para_red_lowered);
  EXPECT_TRUE(c.para_blue_lowered);
}

TEST_F(ParaRangeTest, WhiteValueBoxDoesNothing) {
  define(1, {0, 10});
  s.params.panel.para_edit_white = true;
  Para_redClick(s);
  para_blueClick(s);
  EXPECT_EQ(draws, 0);
  EXPECT_FALSE(s.params.panel.red_pressed);
  EXPECT_EQ(s.params.panel.para_edit_k, "");
}

}  // namespace
}  // namespace kv::app
