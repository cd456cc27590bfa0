/*
 * Checks how typed sizes are corrected before they take effect, first on bare SizeBoxes values and
 * then through the size panel of a session. The check functions rewrite the text boxes in place,
 * and haba_Size_c also stores the accepted numbers in the array of sizes in force. The panel tests
 * show the same corrections reaching the filter bar and the settings when the panel is applied or
 * closed.
 */
#include "main_window/size_settings.h"

#include <gtest/gtest.h>

#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "platform/ui_host.h"
#include "selection/bar_layout.h"
#include "selection/bar_state.h"
#include "session/session.h"
#include "shell/shell_state.h"

namespace kv::app {
namespace {

// The limits of the normal width depend on the screen: 60 becomes 70 at 1280 and 80 at 1920, while
// 300 becomes 140 and 150. The selected width is then raised to the corrected normal width if it
// is smaller, so 130 beside 300 at 1280 ends as 140.
TEST(SizeSettings, StartButtonWidthsFollowTheScreen) {
  struct Case {
    const char* normal;
    const char* selected;
    int screen;
    const char* want_normal;
    const char* want_selected;
  } cases[] = {
      {"60", "130", 1280, "70", "130"},  {"60", "130", 1920, "80", "130"},
      {"300", "130", 1280, "140", "140"}, {"300", "300", 1920, "150", "180"},
      {"120", "100", 1920, "120", "120"},  // at least 90, then at least the normal width
      {"x1", "130", 1920, "110", "130"},   // no number: the size in force stays
  };
  for (const Case& c : cases) {
    SizeBoxes b;
    b.edit24 = c.normal;
    b.edit26 = c.selected;
    // Built anew for each case because the call overwrites it, and the entry 110 is what the box
    // holding "x1" falls back to.
    std::array<int, 4> sizes{110, 130, 80, 35};
    haba_Size_c(b, sizes, c.screen);
    EXPECT_EQ(b.edit24, c.want_normal) << c.normal << " on " << c.screen;
    EXPECT_EQ(b.edit26, c.want_selected) << c.selected << " on " << c.screen;
    EXPECT_EQ(sizes[0], std::stoi(c.want_normal));
  }
}

// 20 is raised to 50 and 90 is cut to 65, each landing in its own entry, while the two button
// widths before them keep their values.
TEST(SizeSettings, PrePostSizesAreClamped) {
  SizeBoxes b;
  b.edit37 = "20";
  b.edit_koum = "90";
  std::array<int, 4> sizes{110, 130, 80, 35};
  haba_Size_c(b, sizes, 1920);
  EXPECT_EQ(b.edit37, "50");
  EXPECT_EQ(b.edit_koum, "65");
  EXPECT_EQ(sizes, (std::array<int, 4>{110, 130, 50, 65}));
}

// A width is rounded down to a multiple of four, and edit21 may not be less than edit20. So 149
// first becomes 148 and is then raised to the 200 of edit20. In the first case 250 is cut to 240,
// which pulls 152 up to 240 as well. Text that is no number gives 152.
TEST(SizeSettings, FilterBarWidthsAreClampedToMultiplesOfFour) {
  struct Case {
    const char *e20, *e21, *e42;
    const char *w20, *w21, *w42;
  } cases[] = {
      {"250", "152", "140", "240", "240", "140"},
      {"150", "152", "140", "148", "152", "140"},
      {"200", "149", "140", "200", "200", "140"},
      {"152", "152", "155", "152", "152", "152"},
      {"abc", "152", "999", "152", "152", "160"},
  };
  for (const Case& c : cases) {
    SizeBoxes b;
    b.edit20 = c.e20;
    b.edit21 = c.e21;
    b.edit42 = c.e42;
    EXPECT_TRUE(Edit20_21_Check(b));
    EXPECT_EQ(b.edit20, c.w20) << c.e20;
    EXPECT_EQ(b.edit21, c.w21) << c.e21;
    EXPECT_EQ(b.edit42, c.w42) << c.e42;
  }
}

// Unlike "abc" above, which is replaced, "10" makes the check return false and leave all boxes as
// typed. Closing then sets edit20 to 152 but does not repeat the check, so the 155 in edit42
// survives until a later one.
TEST(SizeSettings, AShortWidthBlocksTheCheckAndTheCloseButtonMends) {
  SizeBoxes b;
  b.edit20 = "10";
  b.edit42 = "155";
  EXPECT_FALSE(Edit20_21_Check(b));
  EXPECT_EQ(b.edit20, "10");
  EXPECT_EQ(b.edit42, "155");
  std::array<int, 4> sizes{110, 130, 80, 35};
  close_size_checks(b, sizes, 1920);
  EXPECT_EQ(b.edit20, "152");
  EXPECT_EQ(b.edit42, "155");  // the check was blocked
  SizeBoxes ok;
  ok.edit42 = "155";
  close_size_checks(ok, sizes, 1920);
  EXPECT_EQ(ok.edit42, "152");
}

// The flag changes the limits: 250 in edit40 stays without it but is raised to 270 with it, where
// edit42 is also cut from 300 to 200.
TEST(SizeSettings, ParameterWindowCheckByEdition) {
  SizeBoxes b;
  b.edit42 = "155";
  b.edit40 = "250";
  b.edit41 = "260";
  b.edit39 = "abc";
  b.edit38 = "30";
  panel_size_check(b, false);
  EXPECT_EQ(b.edit42, "155");  // no multiple of four here
  EXPECT_EQ(b.edit40, "250");
  EXPECT_EQ(b.edit41, "250");  // cut to the normal width
  EXPECT_EQ(b.edit39, "22");
  EXPECT_EQ(b.edit38, "22");
  SizeBoxes r;
  r.edit40 = "250";
  r.edit42 = "300";
  panel_size_check(r, true);
  EXPECT_EQ(r.edit40, "270");
  EXPECT_EQ(r.edit42, "200");
}

class SizePanelTest : public ::testing::Test {
 protected:
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  // Refers to the session's own boxes, so text written here is what the click handlers read.
  SizeBoxes& boxes() { return s.win.form.size_boxes; }
};

TEST_F(SizePanelTest, OpensOnlyWhileIdleAndClosesWithTheChecks) {
  // The visibility of this button stands for the idle state: while it is hidden the panel refuses
  // to open.
  place(s, Ctl::BitBtn_ueue).visible = false;
  EXPECT_FALSE(panel_size(s));
  EXPECT_FALSE(place(s, Ctl::Set_Whole_Style).visible);
  place(s, Ctl::BitBtn_ueue).visible = true;
  ASSERT_TRUE(panel_size(s));
  EXPECT_TRUE(place(s, Ctl::Set_Whole_Style).visible);
  EXPECT_TRUE(sw(s, Ctl::j_onof_p).enabled);
  EXPECT_FALSE(sw(s, Ctl::View_touroku_win).enabled);  // always greyed
  boxes().edit20 = "10";
  boxes().edit24 = "300";
  Panel30Click(s);
  EXPECT_EQ(boxes().edit20, "152");
  EXPECT_EQ(s.bar.edit20, "152");  // the bar lays out with the checked width
  EXPECT_EQ(boxes().edit24, "150");
  EXPECT_EQ(s.app.settings.button_sizes[0], 150);
  EXPECT_FALSE(place(s, Ctl::Set_Whole_Style).visible);
  // Without a drag mode the options take no choice until the panel opens again.
  EXPECT_FALSE(sw(s, Ctl::j_onof_p).enabled);
}

TEST_F(SizePanelTest, ApplyChecksTheWidthsAndKeepsTheColumnCount) {
  // Four columns are set first so that the later check can show that applying new widths lays the
  // bar out again without changing the count.
  selection::Panel_set(s, 4);
  boxes().edit42 = "155";
  boxes().edit21 = "149";
  boxes().edit20 = "200";
  place(s, Ctl::Edit11).visible = true;
  Panel35Click(s);
  EXPECT_EQ(boxes().edit42, "152");
  EXPECT_EQ(boxes().edit21, "200");
  EXPECT_EQ(s.bar.edit21, "200");
  EXPECT_EQ(s.bar.columns, 4);
  EXPECT_FALSE(place(s, Ctl::Edit11).visible);
}

TEST_F(SizePanelTest, FluidOptionGreyedInTheMeshEditionAndThe32BitBuild) {
  // Starts switched on, so the final 0 shows that opening the panel clears the setting as well as
  // greying its switch.
  s.app.settings.fluid_output = 1;
  s.app.build_config = "32";
  place(s, Ctl::BitBtn_ueue).visible = true;
  panel_size(s);
  EXPECT_FALSE(sw(s, Ctl::j_onof_p).enabled);
  EXPECT_EQ(s.app.settings.fluid_output, 0);
}

}  // namespace
}  // namespace kv::app
