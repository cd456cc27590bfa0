/*
 * Checks the wrapping millisecond clock, the interval throttle and the scripted UI host without a
 * window.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include "platform/ui_host.h"

namespace kv::platform {
namespace {

TEST(Clock, DifferencesWrapAround) {
  // Unsigned subtraction wraps: 6 ticks from 4294967290 to 2^32, then 5 more, give 11.
  EXPECT_EQ(clock_diff(5u, 4294967290u), 11u);
  EXPECT_EQ(clock_diff(1000u, 250u), 750u);
  std::uint32_t a = clock_ms();
  sleep_ms(20);
  EXPECT_GE(clock_diff(clock_ms(), a), 15u);
}

TEST(Clock, PumpThrottleFiresOncePerInterval) {
  PumpThrottle t(10000);
  // The interval counts from construction, so nothing is due yet; a zero interval is due at once.
  EXPECT_FALSE(t.due());
  PumpThrottle every(0);
  EXPECT_TRUE(every.due());
}

TEST(HeadlessUiHost, AnswersQueuedThenDefaultAndLogsNotices) {
  HeadlessUiHost ui;
  ui.queued_answers = {true};
  std::string seen;
  ui.notice_sink = [&](std::string_view t) { seen.assign(t); };
  UiHost& host = ui;
  EXPECT_TRUE(host.ask_yes_no("2重起動をしますか？"));
  EXPECT_FALSE(host.ask_yes_no("again?"));
  host.notice("done");
  host.pump();
  EXPECT_EQ(ui.questions.size(), 2u);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"done"});
  EXPECT_EQ(seen, "done");
  EXPECT_EQ(ui.pump_count, 1);
}

}  // namespace
}  // namespace kv::platform
