/*
 * The tests write small scripts to a temporary drive, run them in batch mode and check how one
 * script reads another in the middle of its run. After a run they read back script variables, the
 * message list and the record of file reads, all held in the session. Two tests go below that
 * level and call the line classifier and the include step directly on tokenized lines. The second
 * fixture drives the one-line if the same way: an assignment first, then the if line, then a look
 * at the items left for the dispatcher.
 */
#include "run/include.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "script/evaluator.h"
#include "script/if_forms.h"
#include "script/lookup.h"
#include "script/tokenizer.h"
#include "script/variables.h"
#include "shell/batch.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::script {
namespace {
namespace fs = std::filesystem;

// Runs C:\w\m\main.kva in batch mode with the files a test writes beside it.
struct Include : ::testing::Test {
  // Members are constructed in the order they are declared, so the drive and the UI host must stay
  // above the session that is built from them.
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  std::ostringstream out, err;

  // The expected texts are the English ones, hence eng_mode. EXPECT is used because the ASSERT
  // macros cannot return from a constructor.
  Include() {
    s.app.eng_mode = true;
    EXPECT_TRUE(kv::test::small_store(s, 2500, 7500, 5));
    fs::create_directories(drive / "w/m/sub");
  }
  void file(const std::string& rel, const std::string& text) { test::write_all(drive / rel, text); }
  // The host path C:\w\m\main.kva is the file w/m/main.kva under the temporary drive. The result
  // is 0 for a completed run and 1 for one that stopped on an error. Session and streams are
  // shared by repeated calls within a test.
  int run(const std::string& main_text) {
    file("w/m/main.kva", main_text);
    return app::run_batch(s, {"C:\\w\\m\\main.kva"}, drive.path(), out, err);
  }
  // Index 0 means that the name is unknown. The result is then -1e300, so a missing variable
  // cannot pass for one that holds 0.
  double var(const std::string& name) {
    int e = jtarget_j(s, name, 3);
    return e ? s.script.hensuu_value[static_cast<std::size_t>(e)] : -1e300;
  }
  std::vector<std::string> messages() const { return {s.script.process_list.begin(), s.script.process_list.end()}; }
  bool listed(const std::string& text) const {
    for (const auto& m : messages())
      if (m == text) return true;
    return false;
  }
  // rfind with position 0 can match only at the start of the message, and the comparison adds 0 or
  // 1 to the count.
  int count_starting(const std::string& head) const {
    int n = 0;
    for (const auto& m : messages()) n += m.rfind(head, 0) == 0;
    return n;
  }
  std::string last() const { return messages().empty() ? "" : messages().back(); }
};

TEST_F(Include, ReadsTheFileBesideTheMainScriptAndReturns) {
  file("w/m/parts.kva", "a=10\r\nend\r\n");
  ASSERT_EQ(run("a=1\r\nファイル入力,parts\r\nb=a+1\r\nend\r\n"), 0) << last();
  // The include sets a to 10 after the main script set it to 1. So 11 shows both that variables
  // are shared and that the run went on after the include; a skipped include would give 2.
  EXPECT_EQ(var("b"), 11);
  EXPECT_TRUE(listed("Read Script File (i-file=0) C:\\w\\m\\parts.kva"));
  const ScriptState& st = s.script;
  // The return to the main script counts as a read too: main, parts, main. Vname is indexed by
  // read number from 1, while List_Shori_File starts at 0 and holds names without folder or
  // extension.
  EXPECT_EQ(st.read_count, 3);
  EXPECT_EQ(st.Vname[2], "C:\\w\\m\\parts.kva");
  EXPECT_EQ(st.Vname[3], "C:\\w\\m\\main.kva");
  EXPECT_EQ(st.List_Shori_File, (std::vector<std::string>{"main", "parts", "main"}));
  EXPECT_EQ(st.cur_script, "C:\\w\\m\\main.kva");
}

TEST_F(Include, IncludeOnTheFirstLineReturnsToIt) {
  file("w/m/parts.kva", "a=10\r\nend\r\n");
  // The include is at line index 0, so the place to return to is 0 as well, and that value has to
  // work as a real position.
  ASSERT_EQ(run("ファイル入力,parts\r\nb=a+1\r\nend\r\n"), 0) << last();
  EXPECT_EQ(var("b"), 11);
}

TEST_F(Include, RelativeAndAbsoluteNames) {
  file("w/m/sub/p1.kva", "x1=1\r\nend\r\n");
  file("w/p2.kva", "x2=2\r\nend\r\n");
  file("w/m/sub/p3.kva", "x3=3\r\nend\r\n");
  ASSERT_EQ(run("ファイル入力,./sub/p1\r\nファイル入力,..\\p2\r\nファイル入力,C:\\w\\m\\sub\\p3\r\nend\r\n"), 0) << last();
  EXPECT_EQ(var("x1"), 1);
  EXPECT_EQ(var("x2"), 2);
  EXPECT_EQ(var("x3"), 3);
  // The reads are main, p1, main, p2, which makes p2 number 4. Its stored name has the ".."
  // already resolved against C:\w\m.
  EXPECT_EQ(s.script.Vname[4], "C:\\w\\p2.kva");
}

TEST_F(Include, NamesFromTheDriveRootAndRefusedNames) {
  fs::create_directory(drive / "sub");
  file("sub/x.kva", "x=1\r\nend\r\n");
  ASSERT_EQ(run("ファイル入力,\\sub\\x\r\nend\r\n"), 0) << last();  // the root of the current drive
  EXPECT_EQ(var("x"), 1);
  // A name from the root is stored as written plus the extension, without a drive letter.
  EXPECT_EQ(s.script.Vname[2], "\\sub\\x.kva");

  // Files that exist, named with a NUL (which would cut the name short) or an escape byte.
  file("w/m/sub/data", "y=1\r\nend\r\n");
  file("w/m/sub/p\x1B.kva", "y=1\r\nend\r\n");
  // The length 18 covers the 17 visible characters and the NUL. Without it the string constructor
  // would stop at the NUL and the case would test an ordinary name.
  for (const std::string& name : {std::string("C:\\w\\m\\.\\sub\\data\0", 18), std::string("C:\\w\\m\\sub\\p\x1B"),
                                 std::string("\\\\server\\share\\x")}) {
    EXPECT_EQ(run("y=0\r\nファイル入力," + name + "\r\nend\r\n"), 1) << name;
    // y keeps the 0 set just before the include, so no line of the existing files was executed.
    EXPECT_EQ(var("y"), 0) << name;
    EXPECT_TRUE(listed("Error.  File " + name + ".kva does not exist.")) << name << ": " << last();
  }
}

TEST_F(Include, ConditionsAndElseFiles) {
  file("w/m/f1.kva", "x=1\r\nend\r\n");
  file("w/m/f2.kva", "x=2\r\nend\r\n");
  struct {
    const char* line;
    double a, b;
    double x;  // 0: nothing read
  } cases[] = {
      {"if,a>1,then,ファイル入力,f1", 2, 0, 1},
      {"if,a>1,then,ファイル入力,f1", 0, 0, 0},
      {"if,a>1,then,ファイル入力,f1,else,ファイル入力,f2", 2, 0, 1},
      {"if,a>1,then,ファイル入力,f1,else,ファイル入力,f2", 0, 0, 2},
      {"if,a>1,then,inputfile,f1,else,inputfile,f2", 0, 0, 0},  // the else file needs the Japanese word
      {"if,a>1,and,b<2,then,ファイル入力,f1", 2, 1, 1},
      {"if,a>1,and,b<2,then,ファイル入力,f1", 2, 3, 0},
      {"if,a>1,or,b<2,then,Input_File,f1", 0, 1, 1},
  };
  // The session is reused, so the script itself sets x back to 0 in each case; otherwise a value
  // from the case before could hide a file that was not read. In the last row a>1 fails but b<2
  // holds for b=1, so "or" reads f1 and x becomes 1.
  for (const auto& c : cases) {
    ASSERT_EQ(run("x=0\r\na=" + std::to_string(c.a) + "\r\nb=" + std::to_string(c.b) + "\r\n" + c.line + "\r\nend\r\n"), 0)
        << c.line << ": " << last();
    EXPECT_EQ(var("x"), c.x) << c.line << " a=" << c.a << " b=" << c.b;
  }
}

TEST_F(Include, BadIncludeLines) {
  file("w/m/f1.kva", "end\r\n");
  struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"if,a>1,then,ファイル入力,f1,else,ファイル入力,f2,x", "ERROR ERROR File name not accepable x"},
      {"if,a>1,and,b<2,or,c<1,then,ファイル入力,f1", "ERROR ERROR Usage of and or or are not good"},
      {"ファイル入力,p.x", "ERROR USE of period is not acceptable p.x"},
      {"ファイル入力,missing", "Error.  File C:\\w\\m\\missing.kva does not exist."},
  };
  // With a=0 the first row would take its else file f2, which does not exist. The expected message
  // names the surplus item x instead, so the form of the line is what gets reported.
  for (const auto& c : cases) {
    EXPECT_EQ(run(std::string("a=0\r\nb=0\r\nc=0\r\n") + c.line + "\r\nend\r\n"), 1) << c.line;
    EXPECT_TRUE(listed(c.message)) << c.line << ": " << last();
  }
}

TEST_F(Include, OnlyTheFirstFileIncludes) {
  file("w/m/parts.kva", "ファイル入力,deeper\r\nend\r\n");
  // deeper.kva exists, so the failure comes from the nesting and not from a missing file.
  file("w/m/deeper.kva", "end\r\n");
  EXPECT_EQ(run("ファイル入力,parts\r\nend\r\n"), 1);
  EXPECT_EQ(last(), "ERROR input_File can be used only at 1st Script file  C:\\w\\m\\parts.kva");
  // Even when its condition is false.
  file("w/m/parts.kva", "if,1>2,then,ファイル入力,deeper\r\nend\r\n");
  EXPECT_EQ(run("ファイル入力,parts\r\nend\r\n"), 1);
  EXPECT_EQ(last(), "ERROR input_File can be used only at 1st Script file  C:\\w\\m\\parts.kva");
}

TEST_F(Include, LoopLinesOfTheIncludedFileDoNotStandForTheIncludingOne) {
  // Both files have a loop line at index 2, with names of different lengths.
  file("w/m/sub.kva", "a=0\r\nb=0\r\nloop3,k=1,k=1\r\nloopend3\r\nend\r\n");
  ASSERT_EQ(run("t=0\r\nloop1,i=1,i=2\r\nloop2,jj=1,jj=2\r\nt=t+jj\r\nloopend2\r\nファイル入力,sub\r\nloopend1\r\nend\r\n"),
            0)
      << last();
  // Each pass of loop1 adds 1+2, and two passes give 6. The second pass is the critical one,
  // because loop2 at index 2 then runs again after sub.kva put its own loop3 at that index.
  EXPECT_EQ(var("t"), 6);
}

TEST_F(Include, ShownScriptWindowChecksTheIncludedFile) {
  s.script.script_window_shown = true;
  file("w/m/good.kva", "g=1\r\nend\r\n");
  ASSERT_EQ(run("ファイル入力,good\r\nend\r\n"), 0) << last();
  EXPECT_EQ(s.script.load_count, 2);
  // A loopend without an open loop fails the pairing check. The line number in the message counts
  // from 0 within the included file.
  file("w/m/bad.kva", "loopend\r\nend\r\n");
  EXPECT_EQ(run("ファイル入力,bad\r\nh=1\r\nend\r\n"), 1);
  EXPECT_TRUE(listed("ERROR. Macro filebad not correct.  File bad  Line 0 . Loop sentense loopend is wrong."));
  EXPECT_EQ(var("h"), -1e300);  // the run ended in the included file
}

TEST_F(Include, TheTwoHundredthReadRefusesAnInclude) {
  file("w/m/sub.kva", "n=n+1\r\nend\r\n");
  // The loop asks for 150 includes, but each costs two reads, one for sub.kva and one for the
  // return. The first read of main plus 100 includes makes 1+2*100=201, and the next include is
  // refused.
  EXPECT_EQ(run("n=0\r\nloop,i=1,i=150\r\nファイル入力,sub\r\nloopend\r\nend\r\n"), 1);
  // Reads 2, 4 ... 200 are the included file, the others the main script.
  EXPECT_EQ(var("n"), 100);
  EXPECT_EQ(count_starting("Read Script File (i-file=0) "), 100);
  EXPECT_EQ(s.script.read_count, 201);
  EXPECT_EQ(last(), "Error Total number of times of reading script file exceed limitation. ");
}

// The form is 0 for a plain include, the number of conditions for an if line, and -1 for a line
// that other commands must handle.
TEST_F(Include, LineForms) {
  struct {
    std::vector<const char*> items;
    int form;
  } cases[] = {
      {{"ファイル入力", "parts"}, 0},
      {{"inputfile", "parts"}, 0},
      {{"ファイル入力", "parts", "x"}, -1},  // the mesh import of the output commands
      {{"if", "a>1", "then", "ファイル入力", "f1"}, 1},
      {{"if", "a>1", "and", "b<2", "then", "input_file", "f1"}, 2},
      {{"if", "a>1", "or", "b<2", "or", "c=1", "then", "ファイル入力", "f1"}, 3},
      {{"if", "a>1", "then", "node", "1"}, -1},
      {{"x", "a>1", "then", "ファイル入力", "f1"}, -1},
      {{"if", "a>1", "then", "ファイル入力", "f1", "else", "node"}, -1},
  };
  for (const auto& c : cases) {
    // Items left from a longer case would change the form of a shorter one, so the whole array is
    // cleared first.
    s.script.line_tok.fill("");
    for (std::size_t k = 0; k < c.items.size(); ++k) s.script.line_tok[k] = c.items[k];
    EXPECT_EQ(file_input_line_check(s, 1), c.form) << c.items[0] << "," << c.items[1];
  }
  // A result of -1 is an answer and not an error, so the flag stays clear.
  EXPECT_FALSE(s.script.err_flag);
}

TEST_F(Include, MarksWhatWasMadeBefore) {
  ScriptState& st = s.script;
  file("w/m/p.kva", "end\r\n");
  // This builds by hand the state of a run that has read its main script once, which
  // include_script needs in order to accept the line.
  st.script_slot[1] = st.Vname[1] = st.cur_script = "C:\\w\\m\\main.kva";
  st.script_dir[0] = "C:\\w\\m";
  st.read_count = 1;
  Define_buf2x(s, 0, "ファイル入力,p");
  IncludeFrame f;
  int bound = 1;
  long long result = 1;
  s.model.node_count = 5;
  s.model.elem_count = 2;
  ASSERT_EQ(include_script(s, 0, 0, f, bound, result), IncludeStep::FileLoaded);
  // Nodes and elements are numbered from 1, so 5 and 2 are the last ones that existed when the
  // include was met.
  EXPECT_TRUE(s.model.node_flag[5][4]);
  EXPECT_TRUE(s.model.elem_flag[2][4]);
  EXPECT_EQ(f.return_line, 0);
  // Rows freed since lose their mark at the next include.
  st.cur_script = st.Vname[1];
  // Lowering the count from 5 to 3 stands for two freed nodes. Node 4 must lose its mark while
  // node 3 keeps it.
  s.model.node_count = 3;
  Define_buf2x(s, 0, "ファイル入力,p");
  ASSERT_EQ(include_script(s, 0, 0, f, bound, result), IncludeStep::FileLoaded);
  EXPECT_TRUE(s.model.node_flag[3][4]);
  EXPECT_FALSE(s.model.node_flag[4][4]);
  // The frame keeps the highest count seen, 5, although only 3 nodes remain. The same frame has to
  // be passed again, as it tells how far old marks can reach.
  EXPECT_EQ(f.node_high, 5);
}

// The statement form of an if line: the chosen command moves to item 0 and
// the dispatcher goes on with it.
struct IfStatement : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  IfStatement() { reset_for_run(s); }
  // The assignment goes through the tokenizer like a script line and overwrites the current items,
  // so it must come before the if line is defined.
  void set(const std::string& assignment) {
    Define_buf2x(s, 0, assignment);
    Set_hensuu(s, 0);
  }
  std::string last() const { return s.script.process_list[s.script.process_list.size() - 1]; }
};

TEST_F(IfStatement, NodeCommandRunsOnlyWhenTheConditionHolds) {
  s.app.eng_mode = true;
  // Items 3 to 19: the then-part and twelve empty items.
  std::string items = "   ,node ,1 ,0 ,0 ,0";
  // The line fills items 0 to 7, which leaves 8 to 19, twelve items, each printed as a space and a
  // comma.
  for (int k = 0; k < 12; ++k) items += " ,";
  set("a=2");
  Define_buf2x(s, 1, "if,a>1,then,node,1,0,0,0");
  EXPECT_TRUE(Set_If(s, 1));
  EXPECT_EQ(last(), "a is 2 Doing Macro  " + items);
  const auto& tok = s.script.line_tok;
  // The command moves from item 3 to item 0 with its arguments behind it, so the dispatcher sees a
  // plain node line.
  EXPECT_EQ(std::vector<std::string>(tok.begin(), tok.begin() + 6), (std::vector<std::string>{"node", "1", "0", "0", "0", ""}));
  EXPECT_EQ(s.script.len_buf[0], 4);

  set("a=0");
  Define_buf2x(s, 2, "if,a>1,then,node,1,0,0,0");
  // False tells the caller that nothing is left to run. The items stay where they were, with "if"
  // still first, and no error is raised.
  EXPECT_FALSE(Set_If(s, 2));
  EXPECT_EQ(last(), "a is 0 Doing Macro Script has quitted" + items);
  EXPECT_EQ(s.script.line_tok[0], "if");
  EXPECT_FALSE(s.script.err_flag);
}

TEST_F(IfStatement, ElsePartAndJapaneseWording) {
  set("a=0");
  // The node numbers differ between the two parts, so item 1 shows which part was chosen: 2 is the
  // else part.
  Define_buf2x(s, 1, "if,a>1,then,node,1,0,0,0,else,node,2,0,0,0");
  EXPECT_TRUE(Set_If(s, 1));
  EXPECT_EQ(s.script.line_tok[0], "node");
  EXPECT_EQ(s.script.line_tok[1], "2");
  EXPECT_EQ(last().rfind("a は 0です else 以下　   ,node ,1 ,0 ,0 ,0 ,node ,2 ,0 ,0 ,0", 0), 0u) << last();
  set("a=2");
  Define_buf2x(s, 2, "if,a>1,then,node,1");
  EXPECT_TRUE(Set_If(s, 2));
  const std::string tail = " を実施　 入力項目最大 18";
  // Without this check a shorter message would make the unsigned subtraction wrap, and substr
  // would throw.
  ASSERT_GE(last().size(), tail.size());
  EXPECT_EQ(last().substr(last().size() - tail.size()), tail);
}

}  // namespace
}  // namespace kv::script
