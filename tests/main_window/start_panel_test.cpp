/*
 * Checks the start panel's slide and the count of registered start-up scripts. The slide is tested
 * first as a plain height function, then through the toggle button, whose callback records the
 * panel's place at each step.
 */
#include "main_window/start_panel.h"

#include <fstream>
#include <gtest/gtest.h>

#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "platform/paths.h"
#include "platform/ui_host.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

// (1/50)^0.2 is about 0.457. Neighbouring steps may round to the same height, so the loop only
// asks that the height does not fall.
TEST(StartPanel, SlideStartsNearHalfAndEndsFull) {
  EXPECT_EQ(slide_height(1000, 1), 457);  // (1/50)^0.2 of the height
  EXPECT_EQ(slide_height(1000, kSlideSteps), 1000);
  for (int s = 2; s <= kSlideSteps; ++s) EXPECT_GE(slide_height(1000, s), slide_height(1000, s - 1));
  EXPECT_EQ(slide_height(0, 1), 0);
}

// Slots 1 and 30, the two ends of the range, both count, while the missing file in slot 2 does
// not.
TEST(StartPanel, CountsExistingPathsLongerThanFiveBytes) {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  kv::test::TempDir dir;
  std::ofstream(dir / "a.kva") << "x";
  std::ofstream(dir / "b.kva") << "x";
  const std::string folder = *platform::from_native_path(dir.path());
  auto& slots = s.app.settings.kidou_script;
  slots[1] = folder + "/a.kva";
  slots[30] = folder + "/b.kva";
  slots[2] = folder + "/missing.kva";
  EXPECT_EQ(kidou_check(s), 2);
  // A path of five bytes or fewer is not counted even when it exists.
  const auto short_exists = [](const std::string&) { return true; };
  // "a.kva" has five bytes and "ab.kva" six, so only the second counts although the predicate
  // accepts both.
  std::array<std::string, 31> short_slots{};
  short_slots[3] = "a.kva";
  short_slots[4] = "ab.kva";
  EXPECT_EQ(kidou_check(short_slots, short_exists), 1);
}

TEST(StartPanel, ToggleSlidesWithTheBottomInPlaceAndIsIgnoredWhileBusy) {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  Place& p = place(s, Ctl::Macro_Panel);
  // The bottom edge is 560 + 50 = 610. The smallest step is 23 high, so its top is 587.
  p = Place{2, 560, 640, 50, true};
  std::vector<std::pair<int, int>> steps;  // top, height
  const auto step = [&] {
    steps.emplace_back(p.top, p.height);
    EXPECT_FALSE(sw(s, Ctl::BitBtn_KHYOUJI).enabled);
  };
  ASSERT_TRUE(BitBtn_KHYOUJIClick(s, step));
  ASSERT_EQ(steps.size(), 50u);
  EXPECT_EQ(steps.front(), std::make_pair(560, 50));
  EXPECT_EQ(steps.back(), std::make_pair(560 + 50 - 23, 23));
  EXPECT_FALSE(p.visible);
  // The full height is put back once the panel is hidden, ready for the next opening.
  EXPECT_EQ(p.height, 50);
  EXPECT_TRUE(sw(s, Ctl::BitBtn_KHYOUJI).enabled);
  steps.clear();
  ASSERT_TRUE(BitBtn_KHYOUJIClick(s, step));
  EXPECT_EQ(steps.front(), std::make_pair(587, 23));
  EXPECT_TRUE(p.visible);
  s.win.form.busy = true;
  EXPECT_FALSE(BitBtn_KHYOUJIClick(s, step));
  EXPECT_TRUE(p.visible);
  // Still the 50 steps of the opening: the refused click added none.
  EXPECT_EQ(steps.size(), 50u);
}

}  // namespace
}  // namespace kv::app
