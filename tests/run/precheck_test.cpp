/*
 * The tests cover the check made on a script when it is loaded, before its lines run. It pairs
 * loops, looks at include names, enforces the read limit and copies subroutine blocks into tables.
 * The fixture puts lines straight into the memo and calls the check, and the last test reaches it
 * through a real file load. Failures arrive as messages, each tied to a script line counted from
 * 0. Blocks and messages stay in the session between checks, so independent cases call
 * reset_for_run first.
 */
#include "run/precheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_window/main_window_state.h"
#include "script/lookup.h"
#include "script/script_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::script {
namespace {

struct Precheck : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};

  Precheck() {
    s.app.eng_mode = true;
    reset_for_run(s);
    s.script.cur_script = "C:\\w\\main.kva";
  }
  // The file name is set along with the lines because messages quote it and subroutine blocks are
  // stored per file.
  void check(const std::vector<std::string>& lines, const std::string& file = "C:\\w\\main.kva") {
    s.script.cur_script = file;
    s.script.memo_macro = lines;
    loop_check(s, 0);
  }
  std::vector<std::string> messages() const { return {s.script.process_list.begin(), s.script.process_list.end()}; }
  // msg_no is the index of the newest message, and List_to_Memo gives the script line it belongs
  // to.
  int last_line() const { return s.script.List_to_Memo[static_cast<std::size_t>(s.script.msg_no)]; }
  // The table is indexed by line first and block second, both counted from 1.
  const std::string& block_line(int line, int block) const {
    return s.script.Sub_routine[static_cast<std::size_t>(line)][static_cast<std::size_t>(block)];
  }
};

TEST_F(Precheck, LoopPairing) {
  // In the second case loop2 is the innermost open loop when the plain loopend comes at index 2,
  // so that line is reported and not the loopend2 after it.
  struct {
    std::vector<std::string> lines;
    const char* message;  // "" when the file passes
    int line;
  } cases[] = {
      {{"loop,i=1,i=2", "loop2,j=1,j=2", "loopend2", "loopend", "end"}, "", 0},
      {{"loop,i=1,i=2", "loop2,j=1,j=2", "loopend", "loopend2", "end"},
       "ERROR. Macro filemain not correct.  File main  Line 2 . Loop sentense loopend is wrong.", 2},
      {{"loops", "end"}, "ERROR ERROR. Macro filemain error.  File main  Line 0 . Loop sentense loops is wrong.", 0},
      {{"loop12,i=1,3", "end"}, "ERROR. Macro filemain error.  File main  Line 0 . Loop sentense loop12 is wrong.", 0},
      {{"LoopEnd3", "end"}, "ERROR. Macro filemain not correct.  File main  Line 0 . Loop sentense LoopEnd3 is wrong.", 0},
      // Past "end" nothing is paired.
      {{"end", "loopend"}, "", 0},
      // A sixth open loop has no level to take.
      {{"loop1", "loop2", "loop3", "loop4", "loop5", "loop1", "end"},
       "ERROR ERROR. Macro filemain error.  File main  Line 5 . Loop sentense loop1 is wrong.", 5},
  };
  for (const auto& c : cases) {
    reset_for_run(s);
    check(c.lines);
    if (*c.message == '\0') {
      EXPECT_TRUE(messages().empty()) << c.lines[0] << ": " << messages().front();
    } else {
      EXPECT_EQ(messages(), std::vector<std::string>{c.message});
      EXPECT_EQ(last_line(), c.line);
      // A failed check also raises the stop flag, beyond adding its message.
      EXPECT_TRUE(s.app.stop_flag);
    }
  }
  // The same kind of fault is checked once more for the Japanese wording, which also gives the
  // line as an index from 0.
  s.app.eng_mode = false;
  reset_for_run(s);
  check({"loop", "loopend2", "end"});
  EXPECT_EQ(messages().back(),
            "エラー　入力ファイルmain　（読込前）事前チェックエラー。　ファイル main 1 行目ループ文　loopend2の対応がとれていません。");
}

TEST_F(Precheck, IncludeNamesWithTheExtension) {
  check({"ファイル入力,parts.kva", "if,a>1,then,inputfile,f1.KVA", "ファイル入力,parts", "end", "ファイル入力,after.kva"});
  // The extension is recognised in upper and lower case and inside an if line. Both names are
  // reported in one pass, and the one after "end" is not looked at.
  EXPECT_EQ(messages(), (std::vector<std::string>{"ERROR. parts.kva  .kva not necessary.", "ERROR. f1.KVA  .kva not necessary."}));
}

TEST_F(Precheck, ReadLimit) {
  // With 200 reads already counted, even a file that holds nothing but "end" is refused.
  s.script.read_count = 200;
  check({"end"});
  EXPECT_EQ(messages(), std::vector<std::string>{"ERROR. Total Number of times of reading script file exceed Limitation."});
}

TEST_F(Precheck, SubroutineBlocksAreStoredAndListed) {
  s.script.script_window_shown = true;
  // The keyword is accepted with or without underscores and in mixed case. The lines between start
  // and end become the block, without those two lines.
  check({"a=1", "end", "subrountine,calc(x),start", "b=2", "c=3", "Sub_Rountine,calc(x),end",
         "sub_rountine,more(),start", "d=4", "subrountine,more(),end"});
  EXPECT_TRUE(messages().empty()) << messages().front();
  const ScriptState& st = s.script;
  // Entry 0 holds the number of blocks, and entry b the number of lines in block b.
  ASSERT_EQ(st.Sub_routine_L[0], 2);
  EXPECT_EQ(st.Sub_name[1], "calc");
  EXPECT_EQ(st.Sub_routine_L[1], 2);
  EXPECT_EQ(block_line(1, 1), "b=2");
  EXPECT_EQ(block_line(2, 1), "c=3");
  EXPECT_EQ(sub_to_k(s, 0, "MORE()"), 2);
  // The listing is made because the script window is shown. Each block follows a header with its
  // number.
  EXPECT_EQ(s.script.display, (std::vector<std::string>{"-----(1)-----", "b=2", "c=3", "-----(2)-----", "d=4"}));
  EXPECT_EQ(s.status.status_bar4_panel0, "Sub C:\\w\\main.kva");
  EXPECT_TRUE(s.win.script_display_read_only);

  // Loading the same file again replaces its blocks; another file adds its own.
  check({"end", "subrountine,calc(),start", "e=5", "subrountine,calc(),end"});
  // The file had two blocks before. They are dropped and the single new one is stored, so the
  // count falls from 2 to 1.
  EXPECT_EQ(st.Sub_routine_L[0], 1);
  check({"end", "subrountine,other(),start", "f=6", "subrountine,other(),end"}, "C:\\w\\inc.kva");
  EXPECT_EQ(st.Sub_routine_L[0], 2);
  // Block 1 of the main script keeps its place when the other file adds block 2.
  EXPECT_EQ(sub_to_k(s, 0, "calc()"), 1);
  EXPECT_EQ(block_line(1, 1), "e=5");
}

TEST_F(Precheck, SubroutineErrors) {
  struct {
    std::vector<std::string> lines;
    const char* message;
    int line;
  } cases[] = {
      {{"subrountine,a(),start", "end"},
       "ERROR. Macro filemain error.  File main  Line 0. Sabroutine must be located after end sentence. subrountine", 0},
      {{"end", "subrountine,a(),begin"}, "ERROR Please set Subroutine name and write start or end.C:\\w\\main.kva", 1},
      {{"end", "subrountine,(a),start"}, "ERROR Please set Subroutine name correctly.C:\\w\\main.kva", 1},
      {{"end", "subrountine,a(),start", "x=1"}, "ERROR. Macro filemain setting subroutine is not correct", 3},
  };
  for (const auto& c : cases) {
    reset_for_run(s);
    check(c.lines);
    EXPECT_EQ(messages().back(), c.message);
    EXPECT_EQ(last_line(), c.line);
  }
}

TEST_F(Precheck, TablesAreCheckedBeforeTheyAreWritten) {
  // 52 lines fit a block, the 53rd does not.
  std::vector<std::string> lines{"end", "subrountine,long(),start"};
  for (int k = 1; k <= 52; ++k) lines.push_back("a=" + std::to_string(k));
  lines.push_back("subrountine,long(),end");
  check(lines);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(s.script.Sub_routine_L[1], 52);
  // "end" and the start line take indexes 0 and 1, and a=1 to a=52 take 2 to 53. The inserted line
  // is therefore index 54, the one reported below.
  lines.insert(lines.end() - 1, "a=53");
  check(lines);
  EXPECT_EQ(messages().back(), "ERROR Too many number of subrountine lines. limitation is 52.");
  EXPECT_EQ(last_line(), 54);

  // Ten blocks fit; the eleventh is refused at its start line.
  reset_for_run(s);
  lines = {"end"};
  // Each block takes three lines after "end", so block b starts at 1+3*(b-1), which is 31 for the
  // eleventh.
  for (int b = 1; b <= 11; ++b) {
    lines.push_back("subrountine,s" + std::to_string(b) + "(),start");
    lines.push_back("x=" + std::to_string(b));
    lines.push_back("subrountine,s" + std::to_string(b) + "(),end");
  }
  check(lines, "C:\\w\\eleven.kva");
  EXPECT_EQ(messages(), std::vector<std::string>{"ERROR Exceed limitation of Maximum Time of using subrountine."});
  EXPECT_EQ(last_line(), 31);
  // The ten blocks stored before the refusal remain in the tables.
  EXPECT_EQ(s.script.Sub_routine_L[0], 10);
  EXPECT_EQ(s.script.Sub_name[10], "s10");
}

TEST_F(Precheck, SubroutineNames) {
  // A name needs some text before a parenthesis and a closing one after it. A leading parenthesis
  // alone does not rule it out, as "(a()" shows.
  for (const char* ok : {"a()", "name(x)", "(a()"}) EXPECT_TRUE(check_sub_name(s, 1, ok)) << ok;
  EXPECT_TRUE(messages().empty());
  for (const char* bad : {"()", "(a)", "abc", "ab(", ""}) EXPECT_FALSE(check_sub_name(s, 1, bad)) << bad;
  EXPECT_EQ(get_sub_name("calc(x)"), "calc");
  EXPECT_EQ(get_sub_name("calc"), "calc");
  EXPECT_EQ(get_sub_name("calc)"), "");
  reset_for_run(s);
  // An unknown name gives 0 both times. With 0 as the line argument the lookup is silent, with 4
  // it also adds a message.
  EXPECT_EQ(sub_to_k(s, 0, "none()"), 0);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(sub_to_k(s, 4, "none()"), 0);
  EXPECT_EQ(messages().back(), "ERROR subrountine name is not correct.");
}

TEST_F(Precheck, LoadingChecksTheFile) {
  test::TempDir d;
  Session t{ui, d.path()};
  test::write_all(d / "a.kva", "loop\r\nend\r\n");
  t.script.cur_script = "C:\\a.kva";
  ASSERT_TRUE(Read_macrof(t));
  // The line break after "end" leaves one more entry in the memo, a single blank.
  EXPECT_EQ(t.script.memo_macro, (std::vector<std::string>{"loop", "end", " "}));
  EXPECT_EQ(t.script.load_count, 1);
  test::write_all(d / "b.kva", "loopend\r\nend\r\n");
  t.script.cur_script = "C:\\b.kva";
  // The load returns true because the file could be read. The failed check shows in err_flag, so a
  // caller has to look at both.
  ASSERT_TRUE(Read_macrof(t));
  EXPECT_TRUE(t.script.err_flag);
  t.script.cur_script = "C:\\missing.kva";
  std::string why;
  EXPECT_FALSE(Read_macrof(t, &why));
  EXPECT_EQ(t.script.memo_macro.size(), 3u);  // left as it was
  // The attempt on the missing file is counted as well, which makes three.
  EXPECT_EQ(t.script.load_count, 3);
}

}  // namespace
}  // namespace kv::script
