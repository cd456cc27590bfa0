// The run history switch: its host test, the menu pair and the settings
// panel's group with their one confirmation, the settings value, and the
// listing choice's warning.
#include <gtest/gtest.h>

#include "main_window/main_form.h"
#include "shell/settings_copies.h"
#include "shell/settings_file.h"
#include "shell/run_history.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "solver/run_history.h"
#include "solver/solver_state.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

struct RunHistory : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  bool host = true;
  RunHistory() { s.solver.history.host_probe = [this] { return host; }; }
  // The settings as the file keeps them, read back into a fresh state.
  bool read_back() {
    const std::string text = write_settings_text(s.app.settings, settings_context(s, 3));
    SettingsFile back;
    read_settings_text(text, back, settings_context(s, 3));
    return back.rireki;
  }
};

TEST_F(RunHistory, MenuTurnsItOnWithOneConfirmation) {
  rireki_startup(s);
  EXPECT_TRUE(sw(s, Ctl::rireki_set).enabled);
  EXPECT_TRUE(sw(s, Ctl::rireki_set_no).checked);
  rireki_set_yesClick(s);
  ASSERT_EQ(ui.notices.size(), 1u);
  // The work folder as this system names it.
  EXPECT_EQ(ui.notices[0], (drive / "KESTOTEMP").string() + "/Rireki_1～8.txt に、計算履歴記述");
  EXPECT_TRUE(s.app.settings.rireki);
  EXPECT_TRUE(sw(s, Ctl::rireki_set_yes).checked);
  EXPECT_FALSE(sw(s, Ctl::rireki_set_no).checked);
  EXPECT_NE(write_settings_text(s.app.settings, settings_context(s, 3)).find(",2,"), std::string::npos);
  EXPECT_TRUE(read_back());
  rireki_set_noClick(s);
  EXPECT_FALSE(s.app.settings.rireki);
  EXPECT_FALSE(read_back());
  EXPECT_EQ(ui.notices.size(), 1u);
}

TEST_F(RunHistory, SettingsPanelShownConfirmsThroughTheGroupOnly) {
  s.app.eng_mode = true;
  place(s, Ctl::Set_Whole_Style).visible = true;
  rireki_set_yesClick(s);  // the group's selection changes and confirms
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0], "Write down process to the file " + (drive / "KESTOTEMP").string() + "/Rireki.txt.");
  rireki_set_yesClick(s);  // already on: the group does not change
  EXPECT_EQ(ui.notices.size(), 1u);
  Rireki_groupClick(s, 1);
  EXPECT_FALSE(s.app.settings.rireki);
  Rireki_groupClick(s, 0);
  EXPECT_EQ(ui.notices.size(), 2u);
  place(s, Ctl::Set_Whole_Style).visible = false;
  Rireki_groupClick(s, 0);
  EXPECT_EQ(ui.notices.size(), 2u);
}

TEST_F(RunHistory, WithoutTheHostItStaysOff) {
  host = false;
  rireki_startup(s);
  EXPECT_FALSE(sw(s, Ctl::rireki_set).enabled);
  EXPECT_FALSE(s.solver.history.group_enabled);
  rireki_set_yesClick(s);
  EXPECT_FALSE(s.app.settings.rireki);
  EXPECT_TRUE(ui.notices.empty());
  // A file written while the host was there reads back off.
  s.app.settings.rireki = true;
  EXPECT_FALSE(read_back());
  EXPECT_TRUE(ui.notices.empty());
}

}  // namespace
}  // namespace kv::app
