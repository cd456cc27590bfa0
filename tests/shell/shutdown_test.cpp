/*
 * Checks what closing the program does to settings, work files and the start and end batches. The
 * fixture builds a session on a temporary drive with a headless UI; a test sets state directly in
 * that session, calls FormClose, Delete_temp or Execute_Batch_top, and then looks at the files on
 * disk and at the questions and notices the UI recorded. The batches are shell scripts planted by
 * the tests, so their effect is seen only through the files they write, after polling or a fixed
 * wait. The last test starts the built program itself instead of a session.
 */
#include "shell/shutdown.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <thread>

#include "common/view_panel_state.h"
#include "main_window/main_window_state.h"
#include "shell/settings_copies.h"
#include "common/params_state.h"
#include "platform/codepage.h"
#include "shell/captions.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "support/test_support.h"

namespace kv::app {
namespace {
namespace fs = std::filesystem;

// Waits up to five seconds for a file a started batch writes.
bool appears(const fs::path& p) {
  // The limit is 100 rounds of 50 ms. A true result means the file exists, not that the batch has
  // finished writing it.
  for (int i = 0; i < 100; ++i) {
    if (fs::exists(p)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// A started copy on a temporary drive: folders, init file, captions.
struct Copy : ::testing::Test {
  // Keep this order: the session is built from ui and drive, work and data use drive, and
  // destruction in reverse order ends the session before the other two.
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  fs::path work = drive / "KESTOTEMP";
  fs::path data = drive / "KESTOTEMP" / "Kestrovan";

  void SetUp() override {
    form_create(s, false);
    caption_set(s);
    // As after the start on the model-size panel.
    s.app.shell.capa.shown = false;
    s.app.startup_marker = "start";
  }
  // Uses "<drive>/<name>/" as the work folder.
  fs::path work_folder(const std::string& name) {
    s.app.work_folder = "C:\\" + name + "\\";
    fs::create_directories(drive / name / "Kestrovan");
    ::chmod((drive / name).c_str(), 0700);
    batch_rows_init(s);
    return drive / name;
  }
  int settings_files() const {
    int n = 0;
    // rfind with position 0 is a prefix test, and its bool result adds 0 or 1. The iterator throws
    // when the folder is absent, so data must exist by then.
    for (const auto& e : fs::directory_iterator(data)) n += e.path().filename().string().rfind("Kesto_set", 0) == 0;
    return n;
  }
  // A batch that appends a line to out.
  static void plant_batch(const fs::path& batch, const fs::path& out) {
    // Appending makes a second run visible as a second line, and the quotes keep a path with a
    // blank in one piece.
    test::write_all(batch, "echo ran >> '" + out.string() + "'\n");
  }
};

// The highest group wins among edits: view angle (3) plus parameter box (6) gives 6. The
// model-size panel breaks the numeric order, since its 10 counts only while no edit is pending;
// with an edit of group 8 the result is 8. The emergency panel's 11 beats everything it is
// combined with here.
TEST_F(Copy, PendingEditsGiveTheHighestGroup) {
  struct Case {
    const char* what;
    std::function<void(Session&)> set;
    int group;
  };
  const Case cases[] = {
      {"nothing", [](Session&) {}, 0},
      {"view scale", [](Session& t) { t.view_panel.view_box[6] = "2*"; }, 2},
      {"view angle", [](Session& t) { t.view_panel.view_box[1] = "*"; }, 3},
      {"main box 8", [](Session& t) { t.params.row.edit_text[8] = "*"; }, 5},
      {"view angle and parameter box",
       [](Session& t) {
         t.view_panel.view_box[1] = "*";
         t.app.shell.shutdown.pending.param_edit[1] = "1*";
       },
       6},
      {"filter bar panel 6", [](Session& t) { t.app.shell.shutdown.pending.bar_panel[6] = "*x"; }, 9},
      {"model-size panel", [](Session& t) { t.app.shell.capa.shown = true; }, 10},
      {"model-size panel behind an edit",
       [](Session& t) {
         t.app.shell.capa.shown = true;
         t.app.shell.shutdown.pending.view_button[2] = "*";
       },
       8},
      {"emergency panel over all",
       [](Session& t) {
         t.view_panel.view_box[1] = "*";
         t.app.shell.shutdown.pending.emergency_shown = true;
       },
       11},
  };
  for (const Case& c : cases) {
    // A new session for each case keeps the marks of one case from raising the group of the next.
    Session t{ui, drive.path()};
    c.set(t);
    EXPECT_EQ(mihozon_i(t), c.group) << c.what;
  }
}

// With edits pending, FormClose asks nothing, writes no settings file and still cleans up. File
// names must match as a whole: ktemp.inp goes, ktemp.inp.keep stays.
TEST_F(Copy, APendingEditEndsWithoutSettingsAndCleansTheWorkFiles) {
  const fs::path w = work_folder("WORK");
  s.view_panel.view_box[1] = "12*";
  s.app.shell.shutdown.pending.param_edit[1] = "*";
  for (const char* f : {"ktemp.inp", "Ktdir.OUT", "Rireki_1.txt", "KTEMP.FRD", "ktemp.inp.keep"})
    test::write_all(w / f, "x");
  // This copy lies outside the chosen work folder; the clean-up has to reach KESTOTEMP as well.
  test::write_all(work / "Ktdir.OUT", "x");
  std::vector<std::string> notices;
  ui.notice_sink = [&](std::string_view t) { notices.emplace_back(t); };

  EXPECT_EQ(FormClose(s), CloseResult::Close);
  // The number at the end is the pending group: 3 from the view box and 6 from the parameter box
  // give 6.
  EXPECT_EQ(notices, std::vector<std::string>{"設定を変更せず　終了します。  6"});
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_EQ(settings_files(), 0);
  for (const char* gone : {"ktemp.inp", "Ktdir.OUT", "KTEMP.FRD"}) EXPECT_FALSE(fs::exists(w / gone)) << gone;
  EXPECT_FALSE(fs::exists(work / "Ktdir.OUT"));
  EXPECT_TRUE(fs::exists(w / "Rireki_1.txt"));
  EXPECT_TRUE(fs::exists(w / "ktemp.inp.keep"));
}

TEST_F(Copy, NoKeepsTheProgramAndAsksAgainYesWritesTheSettings) {
  test::write_all(work / "ktemp.inp", "x");
  // One answer is used per close: two refusals that leave settings and work files alone, then the
  // consent that writes one settings file and deletes ktemp.inp.
  ui.queued_answers = {false, false, true};
  EXPECT_EQ(FormClose(s), CloseResult::KeepRunning);
  EXPECT_EQ(FormClose(s), CloseResult::KeepRunning);
  ASSERT_EQ(ui.questions.size(), 2u);
  EXPECT_EQ(ui.questions[1], "Kestrovan    プリ処理 15K     終了しますか ?");
  EXPECT_EQ(settings_files(), 0);
  EXPECT_TRUE(fs::exists(work / "ktemp.inp"));

  EXPECT_EQ(FormClose(s), CloseResult::Close);
  EXPECT_EQ(s.win.main_caption, "Finish Kestrovan");
  EXPECT_EQ(settings_files(), 1);
  EXPECT_FALSE(fs::exists(work / "ktemp.inp"));
}

TEST_F(Copy, AChangedRegistrationAsksAndNoDropsTheSettings) {
  // 19 is the value kidou_touroku leaves here after a slot's script was changed; FormClose takes
  // it as the reason for its second question.
  s.app.shell.shutdown.main_button_height = 19;
  // The first answer agrees to end, the second refuses the changed registration. The refusal costs
  // the settings file but does not stop the close.
  ui.queued_answers = {true, false};
  EXPECT_EQ(FormClose(s), CloseResult::Close);
  ASSERT_EQ(ui.questions.size(), 2u);
  EXPECT_EQ(ui.questions[1], "登録スクリプトが変更され、次回利用時、ボタン登録は変更されます。良いですか？　(Y/N)");
  EXPECT_EQ(settings_files(), 0);
}

// Both states return Close without a question and without the clean-up, which is why ktemp.inp is
// still there after each call. Only the running job is announced.
TEST_F(Copy, ARunningJobOnlySaysSoAndAStoppedCopyEndsAtOnce) {
  test::write_all(work / "ktemp.inp", "x");
  s.status.stop_button_shown = true;
  EXPECT_EQ(FormClose(s), CloseResult::Close);
  EXPECT_EQ(ui.notices.back(), "実行中の処理があります。処理停止が必要。");
  EXPECT_TRUE(fs::exists(work / "ktemp.inp"));

  s.status.stop_button_shown = false;
  s.app.shell.guard.main_controls_hidden = true;
  EXPECT_EQ(FormClose(s), CloseResult::Close);
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_TRUE(fs::exists(work / "ktemp.inp"));
}

TEST_F(Copy, NumberedMeshesGoOnlyAfterASiblingSolverRun) {
  const char* numbered[] = {"ktemp0.unv", "ktemp999.unv", "ktemp_therm_05.unv", "ktemp_therm_12.unv", "kesto_baB.sh"};
  for (const char* f : numbered) test::write_all(work / f, "x");
  test::write_all(work / "ktemp_therm_5.unv", "x");  // not a name of the list
  Delete_temp(s);
  for (const char* f : numbered) EXPECT_TRUE(fs::exists(work / f)) << f;

  // QTORSEL.DATA is what makes Delete_temp include the numbered names. It is deleted in the same
  // pass, so later numbered files stay until it appears again.
  test::write_all(work / "QTORSEL.DATA", "x");
  Delete_temp(s);
  for (const char* f : numbered) EXPECT_FALSE(fs::exists(work / f)) << f;
  EXPECT_FALSE(fs::exists(work / "QTORSEL.DATA"));
  EXPECT_TRUE(fs::exists(work / "ktemp_therm_5.unv"));
}

TEST_F(Copy, TheStartBatchRunsOnceFromAPathWithABlank) {
  const fs::path w = work_folder("my work");
  const fs::path out = drive / "top.txt";
  plant_batch(w / "Kestrovan" / "batch_top.sh", out);
  EXPECT_TRUE(Execute_Batch_top(s));
  ASSERT_TRUE(appears(out));
  EXPECT_EQ(s.app.shell.shutdown.batch.panel17, "Batch_top.sh 実行済です");
  EXPECT_TRUE(Execute_Batch_top(s));
  // Gives a wrongly started second batch time to write; without the wait the single "ran" line
  // would prove little.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(test::read_all(out), "ran\n");
}

// The first call uses up the one start even though it finds no batch. The second call returns true
// without running anything, so true does not mean that a batch was started now.
TEST_F(Copy, AMissingStartBatchIsNotStartedWhenItAppearsLater) {
  const fs::path w = work_folder("WORK");
  EXPECT_FALSE(Execute_Batch_top(s));
  const fs::path out = drive / "top.txt";
  plant_batch(w / "Kestrovan" / "batch_top.sh", out);
  EXPECT_TRUE(Execute_Batch_top(s));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(Copy, ATask2CopyRunsNeitherBatch) {
  const fs::path w = work_folder("WORK");
  const fs::path out = drive / "ran.txt";
  plant_batch(w / "Kestrovan" / "batch_top.sh", out);
  plant_batch(w / "Kestrovan" / "batch_end.sh", out);
  s.app.task_no = -2;
  EXPECT_FALSE(Execute_Batch_top(s));
  // A pending edit makes FormClose end without a question, so no answer has to be queued for
  // either close.
  s.view_panel.view_box[1] = "*";
  EXPECT_EQ(FormClose(s), CloseResult::Close);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(fs::exists(out));

  // The same copy as a normal one runs the end batch on that path.
  s.app.task_no = 1;
  EXPECT_EQ(FormClose(s), CloseResult::Close);
  EXPECT_TRUE(appears(out));
}

// KESTROVAN_DRIVE points the program at the temporary drive, and the script holds nothing but its
// end line. The outputs are polled because a batch may still be writing after the program has
// exited.
TEST(ShutdownProgram, TheCommandLineRunsTheStartAndTheEndBatch) {
  test::TempDir d;
  const fs::path data = d / "KESTOTEMP" / "Kestrovan";
  fs::create_directories(data);
  for (const fs::path& f : {d / "KESTOTEMP", data}) ::chmod(f.c_str(), 0700);
  test::write_all(data / "batch_top.sh", "echo top > '" + (d / "top.txt").string() + "'\n");
  test::write_all(data / "batch_end.sh", "echo end > '" + (d / "end.txt").string() + "'\n");
  test::write_all(d / "KESTOTEMP" / "ktemp.inp", "x");
  test::write_all(d / "a.kva", "end\r\n");
  auto r = test::run_program(KESTROVAN_BIN, {"a.kva"}, d.path(), {"KESTROVAN_DRIVE=" + d.path().string()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(appears(d / "top.txt"));
  EXPECT_TRUE(appears(d / "end.txt"));
  EXPECT_TRUE(fs::exists(d / "KESTOTEMP" / "ktemp.inp"));  // no clean-up on the command line
}

}  // namespace
}  // namespace kv::app
