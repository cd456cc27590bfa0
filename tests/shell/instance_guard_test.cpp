/*
 * Checks what a starting copy does when other copies already run, and the window captions that
 * follow from it. Running copies are simulated by a set of panel titles: form_create looks them up
 * through the guard's hooks and may shrink the capacities to stop the copy, then kidou_kenti
 * closes it, asks about a second task or lets it go on. The task number chosen there decides the
 * Task-2 suffix and the name of the settings file. The Captions tests need no running copies and
 * set the session fields directly.
 */
#include "shell/instance_guard.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "main_window/main_window_state.h"
#include "shell/settings_copies.h"
#include "shell/captions.h"
#include "script/info_state.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "support/test_support.h"

namespace kv::app {
namespace {
namespace fs = std::filesystem;

// A copy being created while the copies whose view panel titles are in
// `running` run; the init file allows two tasks when asked.
struct NewCopy {
  // The order of these members matters: the session is built from the folder and the host, so both
  // must be declared before it and are destroyed after it.
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  std::set<std::string> running;
  std::vector<std::string> held;  // the titles this copy held, in order

  void create(bool two_tasks, bool command_line = false) {
    const fs::path data = drive / "KESTOTEMP" / "Kestrovan";
    fs::create_directories(data);
    // The mode is set explicitly, so the rights of the folders do not depend on the umask of the
    // test run.
    for (const fs::path& f : {drive / "KESTOTEMP", data}) ::chmod(f.c_str(), 0700);
    if (two_tasks) test::write_all(data / "Kestrovan_64H.ini", "task_num_max=2\r\n");
    // Both hooks must be in place before form_create runs, because it already consults the
    // markers. They capture this, so a NewCopy must stay where it was built.
    s.app.shell.guard.marker_held = [this](const std::string& t) { return running.count(t) > 0; };
    s.app.shell.guard.hold_marker = [this](const std::string& t) { held.push_back(t); };
    form_create(s, command_line);
  }
};

struct Guard : ::testing::Test, NewCopy {};

TEST_F(Guard, TheCreationGuardStopsACopyByTheRunningOnes) {
  struct Case {
    bool two_tasks;
    std::set<std::string> running;
    bool command_line;
    int capacity;  // 0: unchanged
  };
  // With one task, the plain title in either language stops the copy. With two tasks, the plain
  // and the Task-2 title must both be running in the same language; one title alone, or a mixed
  // pair, leaves room. A command line start is not stopped by the running title.
  const Case cases[] = {
      {false, {"表示関連"}, false, 61},
      {false, {"Set View"}, false, 61},
      {false, {"表示関連"}, true, 0},
      {false, {}, false, 0},
      {true, {"表示関連", "表示関連   Task-2"}, false, 62},
      {true, {"Set View", "Set View   Task-2"}, false, 62},
      {true, {"表示関連"}, false, 0},
      {true, {"表示関連", "Set View   Task-2"}, false, 0},  // one of each language
  };
  for (const Case& c : cases) {
    // Each row gets its own folder, so the init file written for a two-task row cannot reach a
    // later one.
    NewCopy g;
    g.running = c.running;
    g.create(c.two_tasks, c.command_line);
    const auto& k = g.s.model.caps;
    std::string what = c.two_tasks ? "two tasks:" : "one task:";
    for (const std::string& r : c.running) what += " " + r;
    if (c.capacity) {
      EXPECT_EQ(k.ne_capacity, c.capacity) << what;
      // A stopped copy keeps only tiny limits: a capacity of 61 gives a face limit of 461, and 62
      // gives 462. The capacity gate then refuses it.
      EXPECT_EQ(k.face_limit, c.capacity + 400) << what;
      EXPECT_EQ(k.node_num_max, 400) << what;
      EXPECT_EQ(g.s.app.shell.startup_ok, 0) << what;
      EXPECT_FALSE(passes_capacity_gate(g.s)) << what;
    } else {
      EXPECT_EQ(k.ne_capacity, 1000000) << what;
      EXPECT_EQ(g.s.app.shell.startup_ok, 1) << what;
    }
    EXPECT_EQ(g.s.win.main_caption, c.two_tasks ? " " : "Set View") << what;
  }
}

TEST_F(Guard, AStoppedCopyIsClosedByTheEndOfCreationCheck) {
  running = {"表示関連"};
  create(false);
  // This must come after creation, since it acts on the result that form_create left in the
  // session. A stopped copy is closed without a question.
  kidou_kenti(s);
  EXPECT_TRUE(s.app.close_requested);
  EXPECT_TRUE(s.app.shell.guard.main_controls_hidden);
  EXPECT_TRUE(ui.questions.empty());
}

TEST_F(Guard, AFirstCopyTakesTheNormalTitle) {
  create(true);
  kidou_kenti(s);
  EXPECT_TRUE(ui.questions.empty());
  // task_no tells the outcomes apart: 2 for the first copy when two tasks are allowed, -2 for the
  // Task-2 copy, and 0 when the user answers No.
  EXPECT_EQ(s.app.task_no, 2);
  EXPECT_EQ(s.app.shell.captions.view_panel, "表示関連");
  EXPECT_EQ(held, (std::vector<std::string>{"", "表示関連"}));
  EXPECT_FALSE(s.app.close_requested);
}

TEST_F(Guard, YesMakesTheTask2CopyWithItsOwnSettingsFile) {
  running = {"表示関連"};
  create(true);
  // The answer has to be queued before the check asks; with an empty queue the host answers No, as
  // the test after this one uses.
  ui.queued_answers = {true};
  kidou_kenti(s);
  EXPECT_EQ(ui.questions, std::vector<std::string>{"2重起動をしますか？"});
  const auto& sh = s.app.shell;
  EXPECT_EQ(s.app.task_no, -2);
  EXPECT_EQ(sh.captions.view_panel, "表示関連   Task-2");
  EXPECT_EQ(held.back(), "表示関連   Task-2");
  EXPECT_EQ(s.app.caption_version, " 15K   Task-2");
  EXPECT_TRUE(sh.guard.task2_menus_disabled);
  caption_set(s);
  EXPECT_EQ(sh.captions.filter_bar, "要素・節点選択　表示  Task-2");
  // The file name depends on task_no, so writing comes after kidou_kenti. The 2T name keeps the
  // second copy from overwriting the settings of the first.
  ASSERT_TRUE(Wsetfile_F2(s));
  EXPECT_TRUE(fs::exists(drive / "KESTOTEMP" / "Kestrovan" / "Kesto_set_V15J1_2T_64.ini"));
  EXPECT_FALSE(fs::exists(drive / "KESTOTEMP" / "Kestrovan" / "Kesto_set_V15J1_64.ini"));
}

TEST_F(Guard, NoRunsANormalCopyBesideTheFirst) {
  running = {"表示関連"};
  create(true);
  kidou_kenti(s);  // the headless answer is No
  EXPECT_EQ(s.app.task_no, 0);
  EXPECT_EQ(s.app.shell.captions.view_panel, "表示関連");
  EXPECT_EQ(s.app.shell.captions.prepost, "定型処理パネル");
}

TEST_F(Guard, AnEnglishTask2CopyKeepsItsMarker) {
  running = {"Set View"};
  create(true);
  s.app.eng_mode = true;
  ui.queued_answers = {true};
  kidou_kenti(s);
  caption_set(s);
  EXPECT_EQ(s.app.shell.captions.view_panel, "Set View   Task-2");
  EXPECT_EQ(held.back(), "Set View   Task-2");
  // The English filter bar contains caption_version, which already ends in Task-2 here, so the
  // suffix appears twice. The Japanese text has no version and shows it once.
  EXPECT_EQ(s.app.shell.captions.filter_bar, "Node and Elements Select 15K   Task-2  Task-2");
}

struct Captions : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  Captions() { s.app.caption_version = " 15K"; }
};

TEST_F(Captions, FollowEditionLanguageAndUser) {
  struct Case {
    bool eng;
    Edition edition;
    const char* user;
    const char* main;
    const char* script;
  };
  // Q-Larin-Mesh has the same captions in both languages, while the main edition changes with eng.
  // A user text is appended after a blank.
  const Case cases[] = {
      {false, Edition::Main, "", "Kestrovan    プリ処理 15K", "Kestrovan  スクリプト"},
      {false, Edition::Main, "Taro", "Kestrovan    プリ処理 15K Taro", "Kestrovan  スクリプト"},
      {false, Edition::RNVetch, "", "RN-Vetch    プリ処理 15K", "RN-Vetch  スクリプト"},
      {true, Edition::Main, "", "Kestrovan 15K", "Kestrovan  Script "},
      {true, Edition::QLarinMesh, "", "Q-Larin-Mesh 15K", "Q-Larin-Mesh Script"},
      {false, Edition::QLarinMesh, "", "Q-Larin-Mesh 15K", "Q-Larin-Mesh Script"},
  };
  for (const Case& c : cases) {
    Session t{ui, "/tmp"};
    t.app.caption_version = " 15K";
    t.app.eng_mode = c.eng;
    t.app.edition = c.edition;
    t.app.shell.user_text = c.user;
    caption_set(t);
    EXPECT_EQ(t.win.main_caption, c.main);
    EXPECT_EQ(t.app.shell.captions.script, c.script) << c.main;
    // In Japanese caption_set leaves this title alone, so it is still empty here; the startup path
    // sets it in the Guard tests.
    EXPECT_EQ(t.app.shell.captions.view_panel, c.eng ? "Set View" : "") << c.main;
  }
}

// Opening the version window reads its size text again and colours it.
TEST_F(Captions, TheVersionWindowColoursItsSizeText) {
  // The blanks around the hyphen are removed and the asterisks turn the box red. Plain numbers
  // turn it white again, so an earlier colour does not stick.
  s.info.edit32 = "*900 - *600";
  V_info_show(s);
  EXPECT_EQ(s.info.edit32, "*900-*600");
  EXPECT_EQ(s.info.edit32_look, help::BoxLook::Red);
  s.info.edit32 = "90-60";
  V_info_show(s);
  EXPECT_EQ(s.info.edit32_look, help::BoxLook::White);
}

TEST_F(Captions, TheVersionWindowAddsTheFaceFactorOnce) {
  V_info_show(s);
  V_info_show(s);
  const auto& vi = s.app.shell.version_info;
  EXPECT_EQ(vi.w_set, "0-4");
  EXPECT_EQ(vi.edit4, " バージョン=1.434309");
  EXPECT_EQ(vi.edit_task, "Task=1");
  s.app.eng_mode = true;
  Version_information_StartClick(s);
  EXPECT_EQ(vi.edit4, " Ver.=1.434309");
  EXPECT_EQ(s.status.status_bar1_panel0, " Ver.=1.434309");
  EXPECT_EQ(s.info.script_path_e, "     Version=1.434309");
  EXPECT_FALSE(vi.lower_panel_shown);
  // The window has now been filled three times, twice by V_info_show and once by the start click,
  // and the text is still the same.
  EXPECT_EQ(vi.w_set, "0-4");
}

}  // namespace
}  // namespace kv::app
