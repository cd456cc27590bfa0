#include "run/trace_interval.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/view_panel_state.h"
#include "main_window/main_window_state.h"
#include "support/script_run.h"

namespace kv::script {
namespace {

struct Interval : test::ScriptRun {};

TEST_F(Interval, SetChecksOneItemAndShowsTheValue) {
  const struct {
    int k;
    int checked;  // 0: none
    const char* combo;
    int in_force;
  } cases[] = {
      {5, 10, "10", 10},     {30, 50, "50", 50},         {200, 500, "500", 500},
      {300, 0, "300", 2000}, {5000, 5000, "5000", 5000}, {-100, 100, "5000", 100},  // negative: combo kept
  };
  for (const auto& c : cases) {
    kankaku_set(s, c.k);
    EXPECT_EQ(s.part<TraceInterval>().checked, c.checked) << c.k;
    EXPECT_EQ(s.part<TraceInterval>().combo_text, c.combo) << c.k;
    EXPECT_EQ(Get_kankaku(s), c.in_force) << c.k;
  }
  EXPECT_EQ(kankaku_item(500), "K500");
  EXPECT_EQ(kankaku_item(300), "");
}

TEST_F(Interval, TypedComboText) {
  kankaku_set(s, 100);
  Combo_kankakuChange(s, "300");  // digits of no item: nothing changes
  EXPECT_EQ(Get_kankaku(s), 100);
  Combo_kankakuChange(s, "");
  EXPECT_EQ(Get_kankaku(s), 100);
  Combo_kankakuChange(s, "99999999999999");
  EXPECT_EQ(Get_kankaku(s), 100);
  Combo_kankakuChange(s, "50");
  EXPECT_EQ(Get_kankaku(s), 50);
  EXPECT_EQ(s.part<TraceInterval>().combo_text, "50");
  Combo_kankakuChange(s, "abc");  // letters select 2000, the text stays
  EXPECT_EQ(s.part<TraceInterval>().checked, 2000);
  EXPECT_EQ(s.part<TraceInterval>().combo_text, "abc");
}

TEST_F(Interval, TheRunRedrawsEveryIntervalLines) {
  std::string script = "node,1,0,0,0\n";
  for (int k = 2; k <= 39; ++k) script += "a=" + std::to_string(k) + "\n";
  script += "end\n";
  for (const auto& [interval, redraws] : {std::pair{10, 4}, {2000, 1}, {50, 1}}) {
    kankaku_set(s, interval);
    ASSERT_EQ(run_window(script), 0) << messages().back();
    EXPECT_EQ(s.script.redraw_count, redraws) << interval;
  }
}

// Each redraw of a windowed run fits the nodes made so far, projects them and
// draws them as node marks.
TEST_F(Interval, TheRunPreviewFitsAndDrawsTheNodes) {
  int painted = 0;
  double spread = 0;  // screen distance of nodes 1 and 2 when drawn
  s.view_panel.hooks.byouga_nmaru = [&] {
    ++painted;
    spread = s.model.node_xyz[2][4] - s.model.node_xyz[1][4];
  };
  std::string script = "node,1,0,0,0\nnode,2,100,0,0\nnode,3,0,50,0\n";
  for (int k = 4; k <= 25; ++k) script += "a=" + std::to_string(k) + "\n";
  kankaku_set(s, 10);
  ASSERT_EQ(run_window(script + "end\n"), 0) << messages().back();
  EXPECT_EQ(painted, s.script.redraw_count);
  EXPECT_EQ(painted, 3);
  // Fitted to the drawing: 0.75 of the width less its margin, or of the height.
  const double w = s.win.main_width - 25, h = s.win.main_height - 45;
  EXPECT_NEAR(std::fabs(spread), 0.75 * std::min(w / 100, h / 50) * 100, 1e-6);
}

}  // namespace
}  // namespace kv::script
