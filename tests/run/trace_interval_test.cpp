#include "run/trace_interval.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kv::script
