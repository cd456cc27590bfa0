/*
 * Builds tiny models and checks which elements each selection filter leaves shown. A filter tests
 * the nodes or the shape of an element, combines the outcome with the element's shown flag
 * according to sel_mode, and updates counts, status text or panel colour. The fixture's elem()
 * adds elements with that flag cleared, and shown() reads the flags back in element order. Filters
 * write into the same flags they may read, so a test that runs several in a row sets the mode or
 * the flags anew.
 */
#include "selection/elem_filters.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "commands/node/node_state.h"
#include "commands/selection/selection_state.h"
#include "main_window/main_window_state.h"
#include "script/script_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::selection {
namespace {

class ElemFiltersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 20, 50));
    script::reset_for_run(s);
    s.sel.sel_tol = 0.01;
  }
  void node(int n, double x, double y, double z) { kv::test::add_node(s, n, x, y, z); }
  // Clears the flag after adding, so an element counts as shown only if a filter selected it.
  int elem(int kind, std::initializer_list<int> nodes, int prop = 1, int type = 1) {
    const int e = kv::test::add_elem(s, kind, nodes, prop, type);
    s.model.elem_flag[e][1] = false;
    return e;
  }
  // Entry 0 of the result belongs to element 1.
  std::vector<bool> shown() {
    std::vector<bool> v;
    for (int e = 1; e <= s.model.elem_count; ++e) v.push_back(s.model.elem_flag[e][1]);
    return v;
  }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

// A need of 0 asks for all nodes inside the window, other values for that many distinct ones. The
// third element has node 1 in both slots: it passes with 0 and 1 but fails with 2. Node 2 lies
// exactly on the upper limit and counts as inside.
TEST_F(ElemFiltersTest, CoordinateWindowAllNodesOrDistinctOnes) {
  node(1, 0, 0, 0);
  node(2, 1, 0, 0);
  node(3, 5, 0, 0);
  elem(2, {1, 2});
  elem(2, {1, 3});
  elem(2, {1, 1});  // both slots on one node
  s.sel.coord_range = {-0.5, 1.0};
  struct Case {
    int need;
    std::vector<bool> want;
  } cases[] = {{0, {true, false, true}}, {1, {true, true, true}}, {2, {true, false, false}}};
  for (const Case& c : cases) {
    s.sel.sel_mode = 0;
    elem_sellec_zah(s, 1, c.need);
    EXPECT_EQ(shown(), c.want) << c.need;
  }
  // The count belongs to the last case, where only the first element passed.
  EXPECT_EQ(s.sel.esel_count, 1);
  EXPECT_EQ(s.nodes.panel.panel_colour, -1);
}

// Element 1 matches the window and element 2 does not. Mode 0 replaces the flags, 1 keeps only
// shown elements that match, 2 adds matches to those shown, and -1 takes matches away. The -2 row
// ends with the element outside the window alone.
TEST_F(ElemFiltersTest, ModesCombineWithTheShownFlag) {
  node(1, 0, 0, 0);
  node(2, 9, 0, 0);
  elem(2, {1, 1});  // inside
  elem(2, {2, 2});  // outside
  s.sel.coord_range = {-1, 1};
  struct Case {
    int mode;
    std::vector<bool> before, after;
  } cases[] = {
      {0, {false, true}, {true, false}},  {1, {false, true}, {false, false}}, {1, {true, true}, {true, false}},
      {2, {false, true}, {true, true}},   {-1, {true, true}, {false, true}},  {-1, {false, false}, {false, false}},
      {-2, {true, false}, {false, true}},
  };
  for (const Case& c : cases) {
    for (int e = 1; e <= 2; ++e) s.model.elem_flag[e][1] = c.before[e - 1];
    s.sel.sel_mode = c.mode;
    elem_sellec_zah(s, 1, 0);
    EXPECT_EQ(shown(), c.after) << c.mode;
  }
}

// With 11 as the first entry of csys, axis 1 is the radius. Nodes 1 and 2 both lie at radius 2,
// whatever their height, but node 3 at radius 3 fails the second element.
TEST_F(ElemFiltersTest, CylindricalWindowOnTheRadius) {
  node(1, 2, 0, 0);
  node(2, 0, 2, 5);
  node(3, 3, 0, 0);
  elem(2, {1, 2});
  elem(2, {1, 3});
  s.model.csys = {11, 0, 0, 0, 0, 0, 0};
  s.sel.coord_range = {1.9, 2.1};
  elem_sellec_zah(s, 1, 0);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false}));
  EXPECT_EQ(s.nodes.panel.panel_colour, 0xFF0000);
}

TEST_F(ElemFiltersTest, ShownNodesAndTheStatusText) {
  for (int n = 1; n <= 4; ++n) node(n, n, 0, 0);
  elem(4, {1, 2, 3, 4});
  elem(2, {3, 4});
  // Only nodes 3 and 4 are shown. That is both nodes of the bar but half of the quadrilateral, so
  // the larger element passes only when two nodes are enough.
  for (int r = 1; r <= 4; ++r) s.model.node_flag[r][1] = r >= 3;
  s.app.eng_mode = true;
  elem_sellec_n2(s, 0);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true}));
  EXPECT_EQ(s.status.status_bar3_panel0, " Num. of selected node=2 Num. of selected Elem.=1");
  elem_sellec_n2(s, 2);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true}));
  s.app.eng_mode = false;
  s.status.status_bar3_panel0_width = 100;
  s.status.status_bar3_panel1 = "a";
  // A count of -1 leaves the node part out, and the text is added behind what the panel already
  // holds.
  node_elem_sel_info(s, -1, 12);
  EXPECT_EQ(s.status.status_bar3_panel1, "a     選択要素数=12");
  sel_info(s, "x");  // 100 pixels: not narrower than 100
  EXPECT_EQ(s.status.status_bar3_panel0, " x");
  // One pixel less sends the text to the second panel, where sel_info replaces the old content
  // instead of adding to it.
  s.status.status_bar3_panel0_width = 99;
  sel_info(s, "x");
  EXPECT_EQ(s.status.status_bar3_panel1, " x");
}

// The shape comes from more than the node count: a repeated last node makes a triangle, and
// property -1 turns four nodes into a tetrahedron. The quadratic shell is therefore found under 1
// and 4, the tetrahedron only under 10 and 11.
TEST_F(ElemFiltersTest, ShapesAndTheNodesThatFollow) {
  for (int n = 1; n <= 8; ++n) node(n, n, 0, 0);
  elem(4, {1, 2, 3, 3});             // triangle
  elem(4, {1, 2, 3, 4});             // quadrilateral
  elem(4, {5, 6, 7, 8}, -1);         // tetrahedron
  elem(8, {1, 2, 3, 4, 5, 6, 7, 8}, 1, -1);  // quadratic shell
  elem(2, {7, 8});
  struct Case {
    int stype;
    std::vector<bool> want;
  } cases[] = {{1, {true, true, false, true, false}}, {2, {false, false, false, false, true}},
               {3, {true, false, false, false, false}}, {4, {false, true, false, true, false}},
               {10, {false, false, true, false, false}}, {11, {false, false, true, false, false}},
               {13, {false, false, false, false, false}}};
  for (const Case& c : cases) {
    s.sel.sel_mode = 0;
    elem_sellec_solid(s, c.stype);
    EXPECT_EQ(shown(), c.want) << c.stype;
  }
  // Bars: nodes 7 and 8 follow the last element that uses them.
  elem_sellec_solid(s, 2);
  // Nodes 7 and 8 also belong to the tetrahedron and the quadratic shell, which are not selected.
  // They are shown all the same, because the bar is the last element using them.
  std::vector<bool> nodes;
  for (int r = 1; r <= 8; ++r) nodes.push_back(s.model.node_flag[r][1]);
  EXPECT_EQ(nodes, (std::vector<bool>{false, false, false, false, false, false, true, true}));
}

}  // namespace
}  // namespace kv::selection
