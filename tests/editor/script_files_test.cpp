/*
 * Follows a script from disk into the memo and back. Registering a file in a slot loads its lines
 * and remembers its line-end form, and a save turns the memo into bytes again with that form. The
 * tests check those bytes directly and through real files on a temporary drive, then the refusals
 * that must leave files untouched. The remaining ones cover result files picked from the process
 * list and the side effects of registering or removing a slot, including the filter bar's number
 * ranges.
 */
#include "editor/script_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/editor_state.h"
#include "editor/run_modes.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::editor {
namespace {
namespace fs = std::filesystem;

// A drive "C:\" in a temporary folder with the script folder C:\w.
struct ScriptFiles : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  // Uses the temporary folder as the drive, so "C:\w\a.kva" in a test is the file w/a.kva under
  // it. The drive and the host are declared first and so outlive the session.
  Session s{ui, drive.path()};

  ScriptFiles() { fs::create_directories(drive / "w"); }
  void memo(std::vector<std::string> lines) { s.script.memo_macro = std::move(lines); }
  // Searches all the notices so far, so a test does not depend on how many came before or after.
  bool noticed(const std::string& text) const {
    for (const auto& n : ui.notices)
      if (n == text) return true;
    return false;
  }
};

TEST(ScriptFileBytes, LinesAsWritten) {
  std::string eleven;
  // An empty memo is still written as eleven empty lines.
  for (int k = 0; k < 11; ++k) eleven += "\r\n";
  const struct {
    std::vector<std::string> memo;
    bool numbers;
    std::string bytes;
  } cases[] = {
      {{"node,1,0,0,0", "@abc", "end", " "}, false, "node,1,0,0,0\r\nabc\r\nend\r\n\r\n"},
      {{}, false, eleven},
      {{"0000| node,1", "0012| end", "10000| x", "7|x", " "}, true, "node,1\r\nend\r\nx\r\n7|x\r\n"},
      {{"0000| @abc", "END"}, true, "@abc\r\nEND\r\n\r\n"},
      {{"a", "EnD", "", ""}, false, "a\r\nEnD\r\n\r\n"},
  };
  // Without a form read from a file, lines end in CR LF. A leading "@" is dropped, but not behind
  // a line number. A final "end", in any case, is followed by one empty line, however many the
  // memo has. "7|x" lacks the blank after the bar and so keeps its digit. The closing " " is not
  // written as a line of its own.
  for (const auto& c : cases) EXPECT_EQ(script_file_bytes(c.memo, c.numbers), c.bytes);
}

// A file read keeps its line ends and its end: LF or CR LF as its first line
// end, no line end after a last line that had none, the empty lines it had
// after its last line (and no more after "end").
TEST(ScriptFileBytes, TheFormReadIsKept) {
  const struct {
    std::string file;
    std::vector<std::string> edited;  // the memo changed before the save; empty: as read
    std::string bytes;                // empty: the file as it was
  } cases[] = {
      {"node,1,0,0,0\nend\n", {}, ""},
      {"node,1,0,0,0\r\nend\r\n", {}, ""},
      {"node,1,0,0,0\r\nend\r\n\r\n", {}, ""},
      {"a1\nend\n\n\n", {}, ""},
      {"a1\nend", {}, ""},
      {"a1\nb2\n", {"a1", "@x2", "b2", "end", " "}, "a1\nx2\nb2\nend\n"},
      {"a1\r\nb2", {"a1", "b2", "c3", " "}, "a1\r\nb2\r\nc3"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines;
    // Splits the file into lines the way the memo holds them. For "a1\r\nb2" the first line feed
    // is at 3 with a CR before it, so the length is 3 - 0 - 1 = 2; the last line has no line feed
    // and runs to the end of the file.
    for (std::size_t at = 0; at < c.file.size();) {
      std::size_t nl = c.file.find('\n', at);
      if (nl == std::string::npos) nl = c.file.size();
      // The test nl > at keeps nl - 1 from reaching before the current line, which matters when
      // the file starts with an empty line.
      lines.push_back(c.file.substr(at, nl - at - (nl > at && c.file[nl - 1] == '\r' ? 1 : 0)));
      at = nl + 1;
    }
    // The form is taken from the bytes and lines as read, before any edit; the edited memo is then
    // written with it. In the last case the added "c3" ends without a line end because "b2" had
    // none.
    const script::ScriptFileForm form = script::script_file_form_of(c.file, lines);
    std::vector<std::string> memo = c.edited.empty() ? lines : c.edited;
    if (c.edited.empty()) memo.push_back(" ");  // the load appends one
    EXPECT_EQ(script_file_bytes(memo, false, form), c.bytes.empty() ? c.file : c.bytes) << c.file;
  }
}

TEST(NumberPrefix, DigitsThenBarAndBlank) {
  struct {
    const char* line;
    std::size_t len;
  } cases[] = {{"0012| end", 6}, {"10000| x", 7}, {"1| a", 3}, {"| a", 0}, {"12 | a", 0}, {"12|a", 0}, {"abc", 0}};
  // The length includes the bar and the blank: "0012| " is 6. At least one digit is needed, with
  // nothing between it and the bar.
  for (const auto& c : cases) EXPECT_EQ(number_prefix_length(c.line), c.len) << c.line;
}

TEST_F(ScriptFiles, SaveWritesTheMemo) {
  s.script.cur_script = "C:\\w\\a.kva";
  memo({"node,1,0,0,0", "@abc", "end", " "});
  s.script.script_modified = true;
  ASSERT_TRUE(Save_macro(s));
  EXPECT_EQ(test::read_all(drive / "w/a.kva"), "node,1,0,0,0\r\nabc\r\nend\r\n\r\n");
  // A successful save clears the change flag; the failed one further down must leave it set.
  EXPECT_FALSE(s.script.script_modified);
}

// Read through the registration and saved: an LF script, a CR LF one and
// a UTF-8 one come back byte for byte; a save as keeps the form.
TEST_F(ScriptFiles, AScriptReadAndSavedIsTheSameFile) {
  const std::string files[] = {"スクリプトバージョン,  1.000\nnode,1,0,0,0\nend\n", "node,1,0,0,0\r\nend\r\n\r\n",
                               "\xE7\xAF\x80\xE7\x82\xB9,1,0,0,0\n\xE7\xB5\x82\xE4\xBA\x86\n"};
  for (const std::string& bytes : files) {
    test::write_all(drive / "w/a.kva", bytes);
    touroku_macro(s, 1, std::string("C:\\w\\a.kva"));
    // Makes sure the script really was loaded, as a save of an unloaded memo would test nothing.
    ASSERT_GE(s.script.memo_macro.size(), 2u);
    s.script.script_modified = true;
    ASSERT_TRUE(Save_macro(s));
    EXPECT_EQ(test::read_all(drive / "w/a.kva"), bytes);
    ASSERT_TRUE(save_as(s, save_as_target(s), std::string("C:\\w\\b.kva")));
    EXPECT_EQ(test::read_all(drive / "w/b.kva"), bytes);
    // Removes the copy so that the next round's b.kva can come from no save but its own.
    fs::remove(drive / "w/b.kva");
  }
}

TEST_F(ScriptFiles, FailedWriteLeavesTheOldFile) {
  test::write_all(drive / "w/a.kva", "old\r\n");
  s.script.cur_script = "C:\\w\\a.kva";
  // Fifty lines of 12 characters plus CR LF are 700 bytes, well over the 64 allowed below.
  memo(std::vector<std::string>(50, "node,1,0,0,0"));
  s.script.script_modified = true;
  // A file-size limit makes the write itself fail.
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  // By default SIGXFSZ ends the process. Ignored, it lets the write return an error that
  // Save_macro can report.
  auto* previous = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Lowers just the soft limit, so the old value can be set again afterwards.
  small.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &small);
  const bool saved = Save_macro(s);
  // The limit and the signal handler are restored before the first check, so that neither the test
  // output nor later tests run under them.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, previous);
  EXPECT_FALSE(saved);
  // The old content must survive, so the target may not be emptied before the new bytes are known
  // to be written.
  EXPECT_EQ(test::read_all(drive / "w/a.kva"), "old\r\n");
  EXPECT_TRUE(s.script.script_modified);
  ASSERT_EQ(ui.notices.size(), 1u);
  // The notice has to name the script that could not be saved.
  EXPECT_NE(ui.notices[0].find("C:\\w\\a.kva"), std::string::npos);
}

TEST_F(ScriptFiles, InstallFolderRefused) {
  fs::create_directories(drive / "opt/kv");
  // The prefix is a host path and the script a drive path; both lead to the same folder, so the
  // comparison must resolve the drive first.
  s.app.install_prefix = drive / "opt/kv";
  s.script.cur_script = "C:\\opt\\kv\\s.kva";
  memo({"end"});
  EXPECT_FALSE(Save_macro(s));
  EXPECT_TRUE(noticed("スクリプトが　Program Files 内で、保存できません"));
  EXPECT_FALSE(fs::exists(drive / "opt/kv/s.kva"));
}

TEST_F(ScriptFiles, GuardedOverwriteOfAMissingFile) {
  s.script.cur_script = "C:\\w\\gone.kva";
  memo({"a", "node,1,0,0,0", "end"});
  EXPECT_FALSE(Macro_Save_Keikoku(s));
  EXPECT_TRUE(noticed("No exist of the file C:\\w\\gone.kva"));
  // The guarded overwrite replaces existing files and does not create one.
  EXPECT_FALSE(fs::exists(drive / "w/gone.kva"));
}

TEST_F(ScriptFiles, GuardedOverwriteWritesAChangedScriptAtOnce) {
  test::write_all(drive / "w/a.kva", "old\r\n");
  s.script.cur_script = "C:\\w\\a.kva";
  memo({"x", "node,1,0,0,0", "end"});
  s.script.script_modified = true;
  EXPECT_TRUE(Macro_Save_Keikoku(s));
  // The change flag is set, so the save goes through without a question.
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_EQ(test::read_all(drive / "w/a.kva"), "x\r\nnode,1,0,0,0\r\nend\r\n\r\n");
}

TEST_F(ScriptFiles, NewModelScriptBesideSample1) {
  test::write_all(drive / "w/sample_1.kva", "end\r\n");
  s.script.cur_script = "C:\\w\\sample_1.kva";
  Make_new_script(s, 1);
  // sample_1 is taken, so the next number is used. The new script exists just in the memo, with
  // the save buttons off, until save_as gives it a file.
  EXPECT_EQ(s.script.cur_script, "C:\\w\\sample_2.kva");
  ASSERT_EQ(s.script.memo_macro.size(), 20u);
  EXPECT_EQ(s.script.memo_macro[0], "スクリプトバージョン,  1.000");
  EXPECT_EQ(s.script.memo_macro[1], "選択許容値,    0.01");
  EXPECT_EQ(s.script.memo_macro[15], "end");
  EXPECT_FALSE(s.editor.save_btn_enabled);
  EXPECT_FALSE(s.editor.save2_enabled);
  EXPECT_FALSE(fs::exists(drive / "w/sample_2.kva"));

  const int target = save_as_target(s);
  // Slot 4 is where a script made this way is registered once it is saved.
  EXPECT_EQ(target, 4);
  EXPECT_FALSE(save_as(s, target, std::string("C:\\w\\sample_1.kva")));
  EXPECT_TRUE(noticed("登録済スクリプトと同一名称のため保存不可　　名前を変え　実施して下さい"));
  // The refusal must come before any write, so the existing sample_1.kva keeps its content.
  EXPECT_EQ(test::read_all(drive / "w/sample_1.kva"), "end\r\n");
}

TEST_F(ScriptFiles, SaveAsRegistersSlot4) {
  s.script.cur_script = "C:\\w\\sample_1.kva";
  Make_new_script(s, 1);
  ASSERT_TRUE(save_as(s, save_as_target(s), std::string("C:\\w\\m.kva")));
  EXPECT_EQ(s.script.script_slot[4], "C:\\w\\m.kva");
  EXPECT_EQ(s.script.cur_slot, 4);
  // Saving under a name gives the script a file, which turns the save button back on.
  EXPECT_TRUE(s.editor.save_btn_enabled);
  EXPECT_EQ(s.script.memo_macro[0], "スクリプトバージョン,  1.000");
  EXPECT_TRUE(noticed("登録-4 に m が設定されています　　登録-1 へ読込設定が実行に必要"));
}

TEST_F(ScriptFiles, RegisteringARoutineNameChecksSlot6Mode) {
  struct {
    const char* file;
    bool post;
  } cases[] = {{"x_post_1.kva", true}, {"x_Post_1.kva", false}, {"post_12.kva", false}};
  for (const auto& c : cases) {
    // A new session per case, so that a post check set by one name cannot carry over to the next.
    Session t{ui, drive.path()};
    test::write_all(drive / "w" / c.file, "end\r\n");
    touroku_macro(t, 1, "C:\\w\\" + std::string(c.file));
    // The match is case-sensitive: x_post_1 sets the mode and x_Post_1 does not.
    EXPECT_EQ(t.script.tandoku_post, c.post) << c.file;
    EXPECT_EQ(t.script.cur_slot, 1);
    EXPECT_TRUE(t.editor.macro_checked[1]);
    EXPECT_TRUE(t.editor.macrok_checked[1]);
  }
}

TEST_F(ScriptFiles, MissingResultFileLeavesTheMemo) {
  memo({"keep", " "});
  s.script.List_Shori_File = {"gone"};
  s.script.Vname[1] = "C:\\w\\gone.kva";
  // List entries count from 0 and Vname from 1, so entry 0 belongs to Vname[1].
  pick_shori_file(s, 0);
  EXPECT_EQ(s.script.memo_macro, (std::vector<std::string>{"keep", " "}));
  EXPECT_EQ(s.editor.full_path_caption, "★ ファイルが存在しません ★ C:\\w\\gone.kva");
  EXPECT_TRUE(s.editor.full_path_shown);
}

TEST_F(ScriptFiles, ResultFileLoadsWithoutChangingTheSlot) {
  test::write_all(drive / "w/inc.kva", "a\r\nb\r\n");
  s.script.cur_slot = 2;
  s.script.List_Shori_File = {"inc"};
  s.script.Vname[1] = "C:\\w\\inc.kva";
  pick_shori_file(s, 0);
  // The load adds a closing " " line after the file's own lines.
  EXPECT_EQ(s.script.memo_macro, (std::vector<std::string>{"a", "b", " "}));
  EXPECT_EQ(s.script.cur_script, "C:\\w\\inc.kva");
  // Viewing a result file changes the current script but not the current slot.
  EXPECT_EQ(s.script.cur_slot, 2);
  EXPECT_EQ(s.script.jjfile, 1);
  EXPECT_FALSE(list_shori_check(s));  // its name is one of the results
}

TEST_F(ScriptFiles, ListShoriCheckWantsAnAbsolutePath) {
  struct {
    const char* caption;
    bool shown;
  } cases[] = {{"C:\\w\\a.kva", true}, {"/w/a.kva", true}, {"w\\a.kva", false}, {"C:\\w\\Inc.kva", false}};
  s.script.List_Shori_File = {"inc"};
  for (const auto& c : cases) {
    s.editor.full_path_caption = c.caption;
    // A full path in either style is accepted and a relative one is not. "Inc.kva" is refused
    // because its name without the extension matches the result "inc" regardless of case.
    EXPECT_EQ(list_shori_check(s), c.shown) << c.caption;
  }
}

TEST_F(ScriptFiles, RemovingTheOnlySlotEmptiesAllButTheFirstLine) {
  test::write_all(drive / "w/a.kva", "first\r\nsecond\r\n");
  touroku_macro(s, 1, std::string("C:\\w\\a.kva"));
  Sakujyo_macro(s, 1);
  EXPECT_TRUE(s.script.script_slot[1].empty());
  EXPECT_FALSE(s.editor.macro_checked[1]);
  EXPECT_FALSE(s.editor.macrok_enabled[1]);
  // The memo had "first", "second" and the added " "; the lines after the first are emptied, not
  // removed, so the count stays three.
  EXPECT_EQ(s.script.memo_macro, (std::vector<std::string>{"first", "", ""}));
}

// Registering a script resets the number ranges of the node-number and
// element-number columns (1..5); other columns and column 6 keep theirs.
TEST_F(ScriptFiles, RegisteringResetsTheNumberColumnsOfTheFilterBar) {
  test::write_all(drive / "w/a.kva", "node,1,0,0,0\r\nend\r\n");
  // Column 5 mentions nodes and elements but no number, and column 6 is a node-number column
  // outside the five; both must keep their ranges.
  const char* kinds[] = {"", "節点番号", "要素番号", "X座標", "要素番号", "全ての節点要素を選択", "節点番号"};
  for (int k = 1; k <= 6; ++k) {
    auto& r = s.sel.filter_rows.row[static_cast<std::size_t>(k)];
    r.kind_caption = kinds[k];
    // Non-zero limits, so that a reset to "0" can be told from a range left alone.
    r.min_text = "5";
    r.max_text = "90";
  }
  touroku_macro(s, 1, std::string("C:\\w\\a.kva"));
  const bool reset[] = {false, true, true, false, true, false, false};
  for (int k = 1; k <= 6; ++k) {
    const auto& r = s.sel.filter_rows.row[static_cast<std::size_t>(k)];
    EXPECT_EQ(r.min_text, reset[k] ? "0" : "5") << k;
    EXPECT_EQ(r.max_text, reset[k] ? "0" : "90") << k;
  }
}

// Registering a script clears the number ranges of the filter bar's node and
// element number columns; other columns keep theirs.
TEST_F(ScriptFiles, RegisteringResetsTheNumberRanges) {
  test::write_all(drive / "w/a.kva", "first\r\n");
  // The captions carry additions such as "で選択" and "-2", and one is English; they must still be
  // recognised as number columns.
  const char* kinds[] = {"", "節点番号で選択", "要素番号で選択", "座標で選択　X", "Element Number", "節点番号で選択-2"};
  auto& rows = s.sel.filter_rows.row;
  for (std::size_t m = 1; m <= 5; ++m) {
    rows[m].kind_caption = kinds[m];
    rows[m].min_text = "3";
    rows[m].max_text = "9";
  }
  rows[6].kind_caption = "節点番号で選択";
  rows[6].max_text = "9";
  touroku_macro(s, 1, std::string("C:\\w\\a.kva"));
  const char* max_after[] = {"", "0", "0", "9", "0", "0"};
  for (std::size_t m = 1; m <= 5; ++m) {
    EXPECT_EQ(rows[m].max_text, max_after[m]) << m;
    // The wanted minimum follows from the maximum: where that is "0" both were reset, otherwise
    // the minimum is still "3".
    EXPECT_EQ(rows[m].min_text, std::string(max_after[m]) == "0" ? "0" : "3") << m;
  }
  EXPECT_EQ(rows[6].max_text, "9");  // the bar has five kind boxes
}

TEST_F(ScriptFiles, ReadParaGuard) {
  memo({"a", "b", "c", "d"});
  // Four lines are too few for a loaded script and bring the notice; five are enough.
  EXPECT_FALSE(keikoku_jikkou_read_para(s));
  EXPECT_TRUE(noticed("左下ボタン押して　スクリプトを起動してください  (1)"));
  memo({"a", "b", "c", "d", "e"});
  EXPECT_TRUE(keikoku_jikkou_read_para(s));
}

}  // namespace
}  // namespace kv::editor
