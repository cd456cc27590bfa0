/*
 * Exercises the main set box of the selection bar through session state alone, with no widgets. A
 * test writes a set name into the box text, calls the click or reflect function directly, then
 * reads back the shown flags, selection counts, box colour, draw mode and status text. The fixture
 * first shows everything, so a lower count afterwards comes from the set that was chosen.
 */
#include "selection/set_display.h"

#include <gtest/gtest.h>

#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "main_window/main_window_state.h"
#include "platform/ui_host.h"
#include "selection/bar_state.h"
#include "selection/filter_bar.h"
#include "model/set_store.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::selection {
namespace {

// The host is declared before the session because the session is built on it and must be destroyed
// first.
struct Display : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  int nodes = 0, elems = 0;
  void SetUp() override {
    ASSERT_TRUE(test::small_store(s, 50, 100, 3));
    s.app.eng_mode = true;
    for (int n = 1; n <= 4; ++n) test::add_node(s, n, n);
    test::add_elem(s, 2, {1, 2});
    test::add_elem(s, 2, {2, 3});
    test::add_elem(s, 2, {3, 4});
    // The set holds nodes 2 and 3 of four, and the other set holds element 3 of three, so neither
    // expected count can be mistaken for the whole model.
    const int a = s.sets.add("nodes", 1);
    s.sets.set_member(a, 2, true);
    s.sets.set_member(a, 3, true);
    const int b = s.sets.add("bars", 2);
    s.sets.set_member(b, 3, true);
    E_Check(s, 0);  // every node and element shown, as after a run reset
    s.view_panel.hooks.men_make_mac = nullptr;  // no face list: it recounts bars as faceless
  }
  int shown(bool elements) const {
    int c = 0;
    const int rows = elements ? s.model.elem_count : s.model.node_count;
    // Rows start at 1, and column 1 of the flags is the shown state, so the sum of flags is the
    // number shown.
    for (int r = 1; r <= rows; ++r) c += (elements ? s.model.elem_flag : s.model.node_flag)[static_cast<std::size_t>(r)][1];
    return c;
  }
};

TEST_F(Display, TheBlueButtonOnAnElementSetShowsTheElements) {
  // The name is matched without regard to case, and the status text below gives the stored
  // spelling.
  s.bar.set_panel.text = "BARS";
  NE_SET_Click(s, 1);
  EXPECT_TRUE(s.bar.set_panel.blue_pressed);
  EXPECT_FALSE(s.bar.set_panel.red_pressed);
  EXPECT_EQ(s.view_panel.draw_mode, 11);
  EXPECT_EQ(s.sel.esel_count, 1);
  EXPECT_EQ(shown(true), 1);
  // The count alone would also pass with a wrong bar shown.
  EXPECT_TRUE(s.model.elem_flag[3][1]);
  EXPECT_EQ(s.bar.set_panel.colour, kElemSetColour);
  EXPECT_EQ(s.status.status_bar3_panel1, "bars  Number of Elements=1");
}

// With the information window open an element set is drawn twice: once for
// the set, once more at the current zoom as the window's rows follow it.
TEST_F(Display, AnElementSetIsDrawnAgainForTheInformationWindow) {
  int draws = 0;
  s.view_panel.hooks.byouga_e = [&](int) { ++draws; };
  s.bar.set_panel.text = "bars";
  NE_SET_Click(s, 1);
  EXPECT_EQ(draws, 1);
  s.bar.info.shown = true;
  NE_SET_Click(s, 1);
  EXPECT_EQ(draws, 3);
  s.bar.set_panel.text = "nodes";  // a node set: no element drawing
  NE_SET_Click(s, 1);
  EXPECT_EQ(draws, 3);
}

TEST_F(Display, TheRedButtonOnANodeSetShowsTheNodes) {
  s.bar.set_panel.text = "nodes";
  NE_SET_Click(s, 2);
  EXPECT_TRUE(s.bar.set_panel.red_pressed);
  EXPECT_EQ(s.view_panel.draw_mode, 2);
  EXPECT_EQ(shown(false), 2);
  EXPECT_EQ(s.sel.sel_rec.sel_count, 2);
  EXPECT_EQ(s.bar.set_panel.colour, kNodeSetColour);
}

TEST_F(Display, AnUnknownNameWhitensTheBoxAndShowsNothing) {
  // A colour and a draw mode are preset so that the white box and the untouched 7 can be told
  // apart.
  s.bar.set_panel.colour = kNodeSetColour;
  s.bar.set_panel.text = "none";
  s.view_panel.draw_mode = 7;
  NE_SET_Click(s, 1);
  EXPECT_EQ(s.bar.set_panel.colour, kWhite);
  EXPECT_FALSE(s.bar.set_panel.blue_pressed);
  EXPECT_EQ(s.view_panel.draw_mode, 7);
}

TEST_F(Display, ReflectingTheMainBoxGivesColourAndLabel) {
  s.bar.set_panel.text = "bars";
  NE_SET_Click_2(s);
  EXPECT_EQ(s.bar.set_panel.colour, kElemSetColour);
  EXPECT_EQ(s.bar.set_panel.label, "(Element)");
  EXPECT_EQ(s.status.status_bar3_panel1, "bars  (Element)");
  s.status.stop_button_shown = true;  // a run is going: nothing changes
  s.bar.set_panel.text = "nodes";
  NE_SET_Click_2(s);
  // The box now names a node set, so the old label proves the call returned without reflecting it.
  EXPECT_EQ(s.bar.set_panel.label, "(Element)");
}

TEST_F(Display, TheRunResetEmptiesTheMainBox) {
  // The three presets differ from the values expected after the reset.
  s.bar.set_panel.items = {"nodes", "bars"};
  s.bar.set_panel.colour = kNodeSetColour;
  s.sel.filter_rows.main_set_box_enabled = false;
  reset_set_panel(s);
  EXPECT_TRUE(s.bar.set_panel.items.empty());
  EXPECT_EQ(s.bar.set_panel.colour, kWhite);
  EXPECT_TRUE(s.sel.filter_rows.main_set_box_enabled);
}

}  // namespace
}  // namespace kv::selection
