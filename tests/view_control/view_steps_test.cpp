#include "view_control/view_steps.h"

#include <gtest/gtest.h>

#include <vector>

#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

class ViewSteps : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test::small_store(s, 20, 50)); }
  double step(int k) { return step_value(s, k); }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(ViewSteps, ToleranceAndMoveStepFollowTheExtents) {
  struct Case {
    std::vector<std::array<double, 3>> nodes;
    double tol, move;
  };
  const Case cases[] = {
      {{{0, 0, 5}, {200, 50, 5}}, 0.01, 10},           // S / 100 = 0.5, L / 10 = 20
      {{{0, 0, 0}, {0.003, 0.003, 0.003}}, 1e-5, 1e-4},  // the first powers at or below
      {{{7, 7, 7}, {7, 7, 7}}, 0.01, 4.0},              // one point: the move step stays
  };
  for (const Case& c : cases) {
    s.model.node_count = 0;
    step_value(s, 2) = 4.0;
    s.app.settings.move_steps[0] = 3;
    for (const auto& p : c.nodes) test::add_node(s, s.model.node_count + 1, p[0], p[1], p[2]);
    define_Tolerance_idou_post(s);
    EXPECT_EQ(s.sel.sel_tol, c.tol);
    EXPECT_EQ(step(2), c.move);
    EXPECT_EQ(s.app.settings.move_steps[0], -3);  // the slot table is detached
  }
  EXPECT_EQ(s.view_panel.steps.editk, "許容値=0.01");
}

TEST_F(ViewSteps, MoveSetTakesTheLaterChoiceOnATie) {
  s.app.settings.move_steps[0] = 2;
  move_set(s, 3);
  EXPECT_EQ(step(2), 4.0);
  EXPECT_EQ(s.view_panel.steps.index[2], 15);
  EXPECT_EQ(s.app.settings.move_steps[2], 4.0);  // kept in the slot's entry
  size_set(s, 100);  // a twentieth: 5 is nearer 4 than 8
  EXPECT_EQ(step(2), 4.0);
  size_set(s, 10000);  // the list's 512 is not limited here, unlike a choice in the combo
  EXPECT_EQ(step(2), 512.0);
}

TEST_F(ViewSteps, StepButtonsWalkTheChoices) {
  step_value(s, 1) = 1.5;
  EXPECT_EQ(get_index(s, 1), 5);
  upper(s, 1);
  EXPECT_EQ(step(1), 2.0);
  step_value(s, 1) = 1.5;
  lower(s, 1);
  EXPECT_EQ(step(1), 1.0);
  // A step that is not among the choices counts as the first one.
  step_value(s, 1) = 1.7;
  upper(s, 1);
  EXPECT_EQ(step(1), 0.2);
  step_value(s, 1) = 1.7;
  lower(s, 1);
  EXPECT_EQ(step(1), 0.1);
  step_value(s, 3) = 1.64;
  upper(s, 3);  // the last choice stays
  EXPECT_EQ(step(3), 1.64);
  lower(s, 2);
  EXPECT_EQ(s.view_panel.steps.status_move, "2.0");
}

TEST_F(ViewSteps, ComboChoicesAreLimitedAndTypingDoesNotZoom) {
  s.app.settings.move_steps[0] = 1;
  step_combo_click(s, 2, "512.0");
  EXPECT_EQ(step(2), 256.0);
  EXPECT_EQ(s.app.settings.move_steps[1], 256.0);
  EXPECT_EQ(s.view_panel.steps.idou, "256");
  step_combo_click(s, 1, "2*3");  // not a plain literal
  EXPECT_EQ(step(1), 1.5);
  s.view_panel.steps.kakudai = "1.1";
  kakudai_comboKeyUp(s);
  EXPECT_EQ(s.view_panel.steps.kakudai, "1.08");
  EXPECT_EQ(step(3), 1.08);
  // The step display takes the move step from the slot in use, unless red.
  s.app.settings.move_steps[1] = 0.5;
  Kpanel_Set(s);
  EXPECT_EQ(step(2), 0.5);
  s.view_panel.steps.idou_red = true;
  s.app.settings.move_steps[1] = 8;
  Kpanel_Set(s);
  EXPECT_EQ(step(2), 0.5);
}

}  // namespace
}  // namespace kv::app
