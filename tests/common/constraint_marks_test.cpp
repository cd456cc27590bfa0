/*
 * Tests the marks for constraints and loads, from solver card text to triangles and load sums. A
 * card's text becomes a decimal code whose digits name freedoms; the constraint table pairs node
 * numbers with such codes, and constraint_triangles turns the entries of shown nodes into coloured
 * triangles. Load records are summed per node, and the sums are stored behind the records in the
 * same layer. Both drawing steps also set the flags that show their buttons, so these are read
 * after the call. The last tests cover filling, overflow and reset of the table.
 */
#include "common/constraint_marks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/view_panel_state.h"
#include "main_window/main_window_state.h"
#include "model/constraint_table.h"
#include "model/view_transform.h"
#include "output/card_statements.h"
#include "run/run_start.h"
#include "script/output_plan.h"
#include "script/script_state.h"
#include "session/session.h"
#include "solver/solver_state.h"
#include "support/test_support.h"

namespace kv::model {

using namespace app;
namespace {

class ConstraintMarks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::small_store(s, 50, 100));
    script::reset_for_run(s);
  }
  // Numbers are ten times the row, so confusing the two shows up in a test: row 2 is node 20. The
  // index must be set for the number to be found again.
  int node(double x, double y, double z, bool shown = true) {
    const int r = ++s.model.node_count;
    s.model.node_num[r] = 10 * r;
    set_node_index(s.model, 10 * r, r);
    s.model.node_xyz[r] = {0, x, y, z, 0, 0, 0};
    s.model.node_flag[r][1] = shown;
    return r;
  }
  void constraint(int number, int code) {
    s.model.constraints.entries.push_back({number, code});
  }
  void load(int number, double x, double y = 0, double z = 0) {
    const int k = ++s.output.load_count;
    auto& l = s.model.res_layer;
    l.at(k, 0, 1) = number, l.at(k, 1, 1) = x, l.at(k, 2, 1) = y, l.at(k, 3, 1) = z;
  }

  // Must stay ahead of s: members are built in order of declaration, and the session is built from
  // it.
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(ConstraintMarks, CodeOfANodeCardByItsSolver) {
  struct Case {
    double solver;
    int section;
    const char* text;
    int code;
  } cases[] = {
      {40, 1, "\"n_num\",1,3", 31},  // last freedom in the tens: x and z, not y
      {40, 1, "\"n_num\",1,1", 1},
      {-30, 1, "n_num\",2,3,\"n_num\",2,2", 2},  // the rightmost wins
      {40, 1, "123", 123},
      {40, 1, "120", 0},
      {40, 1, "12345678901", 0},  // no Integer
      {40, 2, "\"n_num\",1,3", 0},  // after *cload
      {40, 0, "123", 0},
      {10, 0, "\"spc\",123", 123},
      {12, 0, "\"SPC\",456", 45},
      {15, 0, "\"spc\",\"999\"", 99},
      {10, 0, "\"spc\",\"1\"", 0},  // a quote too near the end is not looked at
      {10, 0, "spc,123", 0},
      {1, 0, "n_num,ux,..,uy,", 2},
      {5, 0, "n_num, ux ,", 1},  // blanks removed
      {5, 0, "x,n_num,ux,", 0},
      {20, 1, "123", 0},
  };
  for (const Case& c : cases) {
    // define_ux_buf depends on the solver and card section held in the session, so both are set
    // before each text. In the first case freedom 1 goes in the units and the last freedom 3 in
    // the tens, giving 31.
    s.solver_pick.solver_code[10] = c.solver;
    s.output.keyword_section = c.section;
    EXPECT_EQ(define_ux_buf(s, c.text), c.code) << c.solver << " " << c.text;
  }
}

TEST_F(ConstraintMarks, FreedomsOfACode) {
  EXPECT_EQ(define_ux(31), (std::array<bool, 7>{false, true, false, true, false, false, false}));
  // The digits 0, 7, 8 and 9 name no freedom and are passed over, leaving 4, 5 and 6. Index 0 of
  // the result is unused.
  EXPECT_EQ(define_ux(4560789), (std::array<bool, 7>{false, false, false, false, true, true, true}));
  EXPECT_EQ(define_ux(0), (std::array<bool, 7>{}));
}

TEST_F(ConstraintMarks, TrianglesOfTheShownConstrainedNodes) {
  s.view_panel.geo.rec.view_set[ViewRecord::kScale] = 1;
  s.view_panel.marks.bc_mark_angle = 60;  // equilateral: W = L tan 60
  node(0, 0, 0);
  node(5, 0, 0, false);
  constraint(10, 31);
  constraint(20, 123);       // not shown
  constraint(5000000, 123);  // past node_num_max: never looked up
  constraint(10, 456);       // rotations are not drawn
  constraint(10, 2);
  // Of the five entries three triangles remain: two from code 31 and one from code 2.
  const auto t = constraint_triangles(s);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].colour, kMarkBlue);
  EXPECT_EQ(t[1].colour, kMarkRed);
  EXPECT_EQ(t[2].colour, kMarkGreen);
  EXPECT_EQ(std::abs(t[0].base1[0] - t[0].apex[0]), 8);
  EXPECT_EQ(std::abs(t[0].base1[1] - t[0].apex[1]), 14);  // 8 tan 60 = 13.86
  EXPECT_TRUE(s.view_panel.marks.kousoku_shown);

  s.view_panel.marks.bc_mark_angle = 0;  // clamped to 15: no tan 90
  s.view_panel.marks.bc_mark_size = 0;   // clamped to 5
  // Half base 5 with an apex angle of 15 degrees gives a height of 5 / tan 7.5, about 38, inside
  // the bound.
  for (const auto& m : constraint_triangles(s)) EXPECT_LT(std::abs(m.base1[1] - m.apex[1]), 100);

  s.view_panel.marks.kousoku_pressed = false;
  EXPECT_TRUE(constraint_triangles(s).empty());
  s.view_panel.marks.kousoku_pressed = true;
  s.status.stop_button_shown = true;  // a run in progress hides the button
  EXPECT_TRUE(constraint_triangles(s).empty());
  EXPECT_FALSE(s.view_panel.marks.kousoku_shown);
}

TEST_F(ConstraintMarks, LoadTotalsSumTheFirstThreeRecordsOfANode) {
  ASSERT_GT(s.model.res_layer.layers(), 1u);
  node(0, 0, 0), node(1, 0, 0), node(2, 0, 0);
  // A stale count that the call must overwrite with 2.
  s.output.loaded_node_count = 7;
  load(30, 1, 1, 1);
  load(20, 1);
  load(20, 2, 5);
  load(99, 100);  // names no node: skipped, the summary goes on
  load(20, 4);
  load(0, 100);
  load(20, 8);  // a fourth record of node 20 is not used
  set_kousoku_max(s);
  // Totals start behind the seven records, at L + 1 = 8. Node 20 comes before node 30, though 30
  // was loaded first. Its x sum is 1 + 2 + 4 = 7; the fourth record would have made it 15.
  const int L = s.output.load_count;
  ASSERT_EQ(s.output.loaded_node_count, 2);
  const auto& l = s.model.res_layer;
  EXPECT_EQ(l.at(L + 1, 0, 1), 2.0);  // node ROW of number 20
  EXPECT_EQ(l.at(L + 1, 1, 1), 7.0);
  EXPECT_EQ(l.at(L + 1, 2, 1), 5.0);
  EXPECT_EQ(l.at(L + 2, 0, 1), 3.0);
  EXPECT_EQ(l.at(L + 2, 3, 1), 1.0);
  EXPECT_TRUE(s.view_panel.marks.bound_item_shown);
  EXPECT_TRUE(s.view_panel.marks.kajyuu_shown);

  s.output.load_count = 0;
  set_kousoku_max(s);
  EXPECT_FALSE(s.view_panel.marks.bound_item_shown);
  EXPECT_FALSE(s.view_panel.marks.kajyuu_shown);
}

TEST_F(ConstraintMarks, RestraintsKeepTheirEntriesWhenElementsFollow) {
  node(0, 0, 0), node(1, 0, 0), node(2, 0, 0);
  s.model.node_flag[1][2] = s.model.node_flag[3][2] = true;
  // Returns the number of restraints added; the entries hold node numbers 10 and 30, not rows 1
  // and 3.
  EXPECT_EQ(output::set_kousoku_xyz(s, 0, 123), 2);
  test::add_elem(s, 2, {10, 30});
  test::add_elem(s, 2, {10, 20});
  ASSERT_EQ(s.model.constraints.count(), 2);
  EXPECT_EQ(s.model.constraints.entries[0].node, 10);
  EXPECT_EQ(s.model.constraints.entries[1].node, 30);
  EXPECT_EQ(s.model.constraints.entries[1].code, 123);
  EXPECT_EQ(s.model.elem_attr[1][1], 1);  // the element rows are the elements' own
}

TEST_F(ConstraintMarks, AFullTableTakesNoFurtherRestraint) {
  node(0, 0, 0), node(1, 0, 0);
  s.model.node_flag[1][2] = s.model.node_flag[2][2] = true;
  // Leaves one place free of 50: one of the two selected nodes gets it, the other is refused, and
  // the return value counts just the one stored.
  s.model.constraints.entries.assign(static_cast<std::size_t>(constraint_capacity(s.model)) - 1, {10, 1});
  EXPECT_EQ(output::set_kousoku_xyz(s, 0, 3), 1);
  EXPECT_EQ(s.model.constraints.count(), constraint_capacity(s.model));
  ASSERT_TRUE(s.script.err_flag);
  const auto& l = s.script.process_list;
  EXPECT_EQ(l[l.size() - 1], "エラー　拘束条件の数が上限 50 を超えます。");
}

TEST_F(ConstraintMarks, TheRunResetPressesTheConstraintButton) {
  s.view_panel.marks.kousoku_pressed = false;
  s.view_panel.marks.nyuryoku_pressed = true;
  s.model.constraints.entries = {{1, 1}, {2, 2}, {3, 3}};
  s.output.load_count = 2;
  // Constraints and loads are emptied, while both buttons change from the states set above: the
  // constraint button is pressed, the other released.
  script::Trace_Shokica(s, false);
  EXPECT_EQ(s.model.constraints.count(), 0);
  EXPECT_EQ(s.output.load_count, 0);
  EXPECT_TRUE(s.view_panel.marks.kousoku_pressed);
  EXPECT_FALSE(s.view_panel.marks.nyuryoku_pressed);
}

}  // namespace
}  // namespace kv::model
