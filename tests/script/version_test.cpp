/*
 * Checks the version command and the options that travel with it. run() lays the items into
 * line_tok and calls Set_version, after which the tests read the version, the option fields and
 * the last message. Set_quit_d and torikomi are also called directly.
 */
#include "script/version.h"

#include <gtest/gtest.h>

#include "common/view_panel_state.h"
#include "session/session.h"

namespace kv::script {
namespace {

struct Version : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  // Slots beyond the given items are blanked, so options of an earlier run in the same test do not
  // carry over. The list must not be longer than line_tok.
  void run(std::initializer_list<const char*> items) {
    s.script.line_tok.fill("");
    int k = 0;
    for (const char* t : items) s.script.line_tok[static_cast<std::size_t>(k++)] = t;
    Set_version(s, 1);
  }
  std::string last() const {
    const auto& l = s.script.process_list;
    return l.empty() ? "" : l[l.size() - 1];
  }
};

// The Z mark may stand on either side of the number: "1.72-z" and "z-1.5" both give a clean
// version value.
TEST_F(Version, VersionWithTheZAxis) {
  s.app.eng_mode = true;
  run({"sversion", "1.72-z"});
  EXPECT_DOUBLE_EQ(s.script.script_version, 1.72);
  EXPECT_EQ(last(), "Script_Version=1.7200  (Set Z as Vertical)");
  EXPECT_EQ(s.script.edit_ver, "1.7200");
  EXPECT_TRUE(s.view_panel.z_vertical);
  run({"sversion", "z-1.5"});
  EXPECT_DOUBLE_EQ(s.script.script_version, 1.5);
  EXPECT_FALSE(s.script.err_flag);
}

TEST_F(Version, ABadVersionIsAnError) {
  s.app.eng_mode = true;
  run({"sversion", "-z"});
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last(), "ERROR   Verion Number is not good.");  // too short to carry a Z mark
  EXPECT_FALSE(s.view_panel.z_vertical);
}

// Slot 0 holds the count and the buttons follow in the order written, unsorted. The message
// repeats this with two digits per button, so 3, 12 and 5 read "3_03_12_05".
TEST_F(Version, OmitListsUnusedPrePostButtons) {
  run({"スクリプトバージョン", "1.72", "omit-3-12-5"});
  EXPECT_EQ(s.script.misiyou[0], 3);
  EXPECT_EQ(s.script.misiyou[1], 3);
  EXPECT_EQ(s.script.misiyou[2], 12);
  EXPECT_EQ(s.script.misiyou[3], 5);
  EXPECT_NE(last().find(" PrePost_No_Use_3_03_12_05"), std::string::npos) << last();
}

// The count is stored whole and also as two separate digits, "2" and "5". A later "quit-0" is
// ignored and leaves the 25 in place.
TEST_F(Version, QuitOptionInAStartUpRun) {
  s.script.sakusei_star = true;
  s.script.kari_mode = true;
  run({"sversion", "1.72", "quit-25"});
  EXPECT_EQ(s.script.quit_count[1], 25);
  EXPECT_EQ(s.script.quit_1kt, "2");
  EXPECT_EQ(s.script.quit_2kt, "5");
  EXPECT_EQ(last().rfind("  quit=25", 0), 0u) << last();
  EXPECT_NE(last().find("25 times appear then stop."), std::string::npos);
  run({"sversion", "1.72", "quit-0"});
  EXPECT_EQ(s.script.quit_count[1], 25);
}

// With macro_h on, even 3.0 sets nothing until sakusei_star is set. After that 3.1 counts as 3,
// but 4.5 is too far from a whole number and the earlier 3 remains.
TEST_F(Version, QuitFromAVariableValue) {
  s.script.macro_h = true;
  Set_quit_d(s, 3.0);  // a whole number only without the script window's checks
  EXPECT_EQ(s.script.quit_count[1], 0);
  s.script.sakusei_star = true;
  std::string note = Set_quit_d(s, 3.1);
  EXPECT_EQ(s.script.quit_count[1], 3);
  EXPECT_EQ(note, "  ( Quit 停止設定 03)");
  Set_quit_d(s, 4.5);
  EXPECT_EQ(s.script.quit_count[1], 3);
}

TEST_F(Version, ButtonCaptions) {
  // Items 5 and 6 are the captions, stored without their quotes, and item 7 is the reverse
  // setting.
  run({"sversion", "1.72", "", "", "", "\"F\"", "\"B\"", "1"});
  // The reverse setting 1 puts the back view into the left column; captions stay with their views.
  EXPECT_EQ(s.view_panel.button_caption[1], "F");
  EXPECT_EQ(s.view_panel.button_caption[2], "B");
  EXPECT_TRUE(s.view_panel.panel.column_swapped[1]);
  EXPECT_FALSE(s.view_panel.panel.column_swapped[2]);
  EXPECT_NE(last().find("(1,2)=(5,6)"), std::string::npos) << last();
}

// The command does nothing but raise the error flag and list this message, which carries no line
// number.
TEST_F(Version, AbolishedCommand) {
  torikomi(s, 2);
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last(), "エラー 本機能は廃止となりました");
}

}  // namespace
}  // namespace kv::script
