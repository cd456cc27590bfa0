/*
 * Checks the timed waits, the elapsed time texts and the yes/no question against a headless host,
 * which counts event pumps, replays queued answers and records the questions. Session flags set
 * between calls choose the language and the stop and job states.
 */
#include "common/waits.h"

#include <gtest/gtest.h>

#include "main_window/main_window_state.h"
#include "model/waits.h"
#include "session/session.h"

namespace kv::model {

using namespace app;
namespace {

struct WaitsFixture : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(WaitsFixture, WaitTimeStepsAndStops) {
  WaitTime(s, 0.04);  // rounds to no step at all
  EXPECT_EQ(ui.pump_count, 0);
  WaitTime(s, -0.25);  // |t|, halves to even: 2 steps
  EXPECT_EQ(ui.pump_count, 2);

  // The count must restart, or it would go from 2 to 3 and the hook below would never raise the
  // stop flag.
  ui.pump_count = 0;
  s.win.yusen_panel_shown = true;
  ui.on_pump = [&] {
    if (ui.pump_count == 2) s.app.stop_flag = true;
  };
  WaitTime(s, 5);  // the rest of the 50 steps only let events through
  EXPECT_EQ(ui.pump_count, 50);
  EXPECT_FALSE(s.win.yusen_panel_shown);
}

TEST_F(WaitsFixture, WaitTime2LetsEventsThroughOncePerSecond) {
  s.app.stop_flag = true;  // ignored
  WaitTime_2(s, 0.5);
  EXPECT_EQ(ui.pump_count, 0);
}

TEST_F(WaitsFixture, ElapsedTimeTexts) {
  // The tick count wraps at 2^32: 6 ticks up to the wrap and 5 after it make 11.
  EXPECT_EQ(Time_Time_sum(5, 4294967290u), 11);
  s.app.eng_mode = true;
  // 75230 ms is 75 s and 23 hundredths.
  EXPECT_EQ(Time_Time_S100(s, 75230), "01min 15sec  23");
  EXPECT_EQ(Time_Time_S100(s, 5120), "05sec  12");
  EXPECT_EQ(Time_Time_S100(s, -75230), "01min 15sec ");
  EXPECT_EQ(Time_Time_S100(s, -5120), "05sec  12");
  // Past midnight a day is added: 65 - 86390 + 86400 = 75 s.
  EXPECT_EQ(Time_Time(s, "0:01:05", "23:59:50"), " 01:15");  // English too
  s.app.eng_mode = false;
  EXPECT_EQ(Time_Time_S100(s, 75230), "01 分 15 秒 23");
  s.win.combo4_text = "パラメータ";
  EXPECT_EQ(Time_Time_S100(s, 75230), "01min 15sec 23");
  EXPECT_EQ(Time_Time(s, "0:01:05", "23:59:50"), " 01:15");
  // Ten hours apart, but whole hours are dropped.
  EXPECT_EQ(Time_Time(s, "19:05:07", "9:05:07"), " 00:00");
  EXPECT_EQ(Time_Time(s, "x:01:05", "0:00:00"), " 17:36");  // unreadable later text: 123,456 s
}

TEST_F(WaitsFixture, YesClickIsFalseWhileAJobRuns) {
  s.win.main_caption = "Kestrovan";
  ui.queued_answers = {true, true, false};
  EXPECT_TRUE(yes_click(s, "続けますか"));
  s.status.stop_button_shown = true;
  // The queued answer is yes, so the false comes from the stop button being shown.
  EXPECT_FALSE(yes_click(s, "1"));
  EXPECT_EQ(ui.questions.back(), "Kestrovan     終了しますか ?");
  s.status.stop_button_shown = false;
  s.app.eng_mode = true;
  EXPECT_FALSE(yes_click(s, "1"));
  EXPECT_EQ(ui.questions.back(), "Finish Kestrovan ?");
}

}  // namespace
}  // namespace kv::model
