/*
 * Checks how choosing an output statement marks its nodes or elements, how the draw buttons then
 * show them, and how labels are gathered for drawing. Choosing fills the shown flags and the draw
 * mode but draws nothing; out_draw is the step that calls the redraw hook, which the fixture
 * counts. The statement's code decides whether its selection column is read as node or as element
 * numbers.
 */
#include "main_window/output_display.h"

#include <gtest/gtest.h>

#include "common/view_panel_state.h"
#include "script/output_plan.h"
#include "script/script_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

struct OutputDisplayTest : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 20, 50));
    script::reset_for_run(s);
    // The rows must exist before out_combo_ref is indexed, here and in the tests.
    output::ensure_statement_rows(s.output, 2);
    for (int n = 1; n <= 4; ++n) kv::test::add_node(s, n, n);
    kv::test::add_elem(s, 2, {1, 2});
    kv::test::add_elem(s, 2, {2, 3});
    kv::test::add_elem(s, 2, {3, 4});
    // The row is a node or element number and the column is the statement, so one table serves
    // both kinds.
    auto& sel = s.model.out_elem_sel;
    // Statement 1 a node statement of nodes 2 and 4; statement 2 an element
    // statement of element 3.
    sel.set(2, 1, true);
    sel.set(4, 1, true);
    sel.set(3, 2, true);
    s.output.out_combo_ref[2] = {7, 12, 20};
    s.view_panel.hooks.byouga_x = [this] { ++redraws; };
  }
  void label(int node, const char* text, int kind) {
    auto& m = s.model;
    // Counting up first makes the labels start at slot 1. The node is not checked, which lets a
    // test add labels for missing nodes.
    const int k = ++m.node_label_count;
    m.node_label[k] = {text, node, kind};
  }
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  int redraws = 0;
};

TEST_F(OutputDisplayTest, StatementCodesChooseNodesOrElements) {
  struct Case {
    int code;
    bool nodes;   // node rows chosen (else element rows, or nothing)
    bool select;  // anything chosen
  };
  const Case cases[] = {{1, true, true}, {9, true, true}, {121, true, true}, {12, false, true}, {10, false, false}, {11, false, false}};
  for (const Case& c : cases) {
    s.output.out_combo_ref[1] = {3, c.code, 10};
    // Every flag starts set, so the false results below prove that the click clears what the
    // statement does not choose.
    for (int r = 1; r <= 4; ++r) s.model.node_flag[r][1] = true;
    for (int e = 1; e <= 3; ++e) s.model.elem_flag[e][1] = true;
    // A marker value: codes 10 and 11 must leave the mode untouched.
    s.view_panel.draw_mode = 99;
    Combo_OUTClick(s, 0, "1 節点出力 a");
    if (!c.select) {
      EXPECT_EQ(s.view_panel.draw_mode, 99) << c.code;
      continue;
    }
    EXPECT_EQ(s.view_panel.draw_mode, c.nodes ? 1 : 11) << c.code;
    EXPECT_EQ(s.model.node_flag[2][1], c.nodes) << c.code;
    EXPECT_FALSE(s.model.node_flag[3][1]) << c.code;
    EXPECT_FALSE(s.model.elem_flag[1][1]) << c.code;
    EXPECT_FALSE(s.model.elem_flag[3][1]) << c.code;  // column 1 holds no elements
  }
  EXPECT_EQ(redraws, 0);
}

TEST_F(OutputDisplayTest, ComboTintByCommandWord) {
  Combo_OUTClick(s, 0, "1 節点 a");
  // The tint follows the word after the number, 節点 or 要素.
  EXPECT_EQ(s.view_panel.display.out.combo_tint, 0xFFC8C8);
  Combo_OUTClick(s, 1, "12 要素 b");
  EXPECT_EQ(s.view_panel.display.out.combo_tint, 0xC8C8FF);
}

TEST_F(OutputDisplayTest, DrawButtonsShowTheStatementsRows) {
  Combo_OUTClick(s, 1, "2 要素 b");
  out_draw(s, true);
  EXPECT_EQ(s.view_panel.draw_mode, 12);
  EXPECT_TRUE(s.model.elem_flag[3][1]);
  EXPECT_FALSE(s.model.elem_flag[1][1]);
  EXPECT_TRUE(s.model.node_flag[1][1]);  // every node shown
  EXPECT_TRUE(s.view_panel.display.out.red.lowered);
  EXPECT_EQ(s.view_panel.display.out.red.font, 0xFFFFFF);
  EXPECT_EQ(redraws, 1);

  s.output.out_combo_ref[1] = {3, 2, 10};
  Combo_OUTClick(s, 0, "1 節点 a");
  // Overwrites the mode the click has set, so the 1 below has to come from out_draw itself.
  s.view_panel.draw_mode = -11;
  out_draw(s, false);
  EXPECT_EQ(s.view_panel.draw_mode, 1);
  EXPECT_TRUE(s.view_panel.display.out.blue.lowered);
  rireki_up(s);
  EXPECT_FALSE(s.view_panel.display.out.blue.lowered);
  // Nothing chosen: nothing drawn.
  s.view_panel.display.out.combo_index = -1;
  out_draw(s, true);
  // Still the two earlier draws.
  EXPECT_EQ(redraws, 2);
}

TEST_F(OutputDisplayTest, LabelsAtOnePlaceCarryEachOther) {
  auto& m = s.model;
  m.node_xyz[3][1] = m.node_xyz[1][1];  // node 3 where node 1 is
  for (int r = 1; r <= 4; ++r) m.node_flag[r][1] = true;
  m.node_flag[4][1] = false;
  label(1, "A", 2);
  label(3, "B", 4);   // takes the colour of the label drawn before it
  label(2, "C", 3);
  label(2, "D", 1);   // same node: drawn on its own
  label(4, "E", 5);   // hidden node
  label(9, "F", 1);   // no such node
  label(60, "G", 1);  // beyond the node numbers
  // Seven labels give four draws, as E, F and G have no visible node. Labels of different nodes at
  // one place join, each putting its own text first, hence both \"B A\" and \"A B\".
  const std::vector<LabelDraw> d = nyuryoku_labels(s);
  ASSERT_EQ(d.size(), 4u);
  // Last label first.
  EXPECT_EQ(d[0].text, "D");
  EXPECT_EQ(d[0].colour, 0);
  EXPECT_EQ(d[1].text, "C");
  EXPECT_EQ(d[1].colour, 0x9B0000);
  EXPECT_EQ(d[2].text, "B A");
  // B is drawn straight after C, so its kind 4 repeats C's colour.
  EXPECT_EQ(d[2].colour, 0x9B0000);
  EXPECT_EQ(d[3].text, "A B");
  EXPECT_EQ(d[3].colour, 0xFF0000);
}

}  // namespace
}  // namespace kv::app
