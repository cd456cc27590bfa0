/*
 * Checks the values a variable line can take from outside plain expressions: whether a file or
 * folder exists, whether a parameter changed, and the digits of an integer. run() puts the items
 * behind a variable head and calls define_atai, which returns the value and leaves its side
 * results in the script state. Tests read three of these: zahyoux, which tells that the items were
 * recognised, err_flag, and the explanation in buf_atai.
 */
#include "script/file_values.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "script/builtin_values.h"
#include "script/evaluator.h"
#include "script/script_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::script {
namespace {

class FileValues : public ::testing::Test {
 protected:
  // Files are made in the temporary folder that s has as its root, so dir must be declared before
  // s.
  FileValues() {
    test::write_all(dir / "a.txt", "x");
    std::filesystem::create_directories(dir / "sub");
    std::filesystem::create_directories(dir / "kestotemp");
    test::write_all(dir / "kestotemp" / "t.dat", "x");
    reset_for_run(s);
  }
  // The items start at line_tok[2], behind the head and the variable name, so the ③ and ④ in the
  // error messages are the indices 3 and 4 of line_tok. Clearing the array first keeps items of a
  // longer earlier line from being read again.
  double run(std::vector<std::string> t) {
    reset_for_run(s);
    s.script.line_tok.fill("");
    s.script.line_tok[0] = "変数";
    s.script.line_tok[1] = "a";
    for (std::size_t k = 0; k < t.size(); ++k) s.script.line_tok[k + 2] = t[k];
    return define_atai(s, 1);
  }
  std::string last() const {
    const auto& l = s.script.process_list;
    return l.empty() ? "" : l[l.size() - 1];
  }
  // The explanation after the composed head " 変数 a を ... に設定 ".
  std::string description() const {
    const std::string& b = s.script.buf_atai;
    const auto p = b.find("に設定 ");
    // size() counts bytes, as find does, so the cut falls right behind the marker though its
    // characters take several bytes each.
    return p == std::string::npos ? b : b.substr(p + std::string("に設定 ").size());
  }

  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
};

TEST_F(FileValues, FilesAndFoldersOnTheDrive) {
  struct {
    const char* name;
    const char* path;
    double value;
  } cases[] = {
      {"file_exist", "C:\\a.txt", 1},
      {"File_Exists", "D:/a.txt", 1},  // every drive letter is the drive root
      {"fileexist", "C:\\A.TXT", 1},   // names compare as the platform's file system would
      {"file_exist", "C:\\missing.txt", 0},
      {"file_exist", "C:\\sub", 0},     // a folder is no file
      {"file_exist", "a.txt", 0},       // no drive letter: never found
      {"file_exist", "", 0},
      {"folder_exist", "C:\\sub", 1},
      {"directory_exists", "C:\\sub\\", 1},
      {"folder_exists", "C:\\a.txt", 0},
      {"folder_exist", "C:\\nothing", 0},
      // Another drive's temporary folder is the one on the work drive.
      {"file_exist", "Q:\\KestoTemp\\t.dat", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run({c.name, c.path}), c.value) << c.name << " " << c.path;
    // A file that is not there gives 0 and still counts as recognised, which keeps it apart from
    // kMissing.
    EXPECT_TRUE(s.script.zahyoux) << c.name;
    EXPECT_FALSE(s.script.err_flag) << c.name << " " << last();
  }
  run({"file_exist", "C:\\missing.txt"});
  EXPECT_EQ(description(), "（ファイル C:\\missing.txt 存在で決定)　結果=0");
  s.app.work_folder = "E:\\KESTOTEMP\\";
  s.app.eng_mode = true;
  run({"folder_exist", "q:\\kestotemp\\"});
  EXPECT_TRUE(s.script.buf_atai.ends_with(". if E:\\kestotemp\\ exist then 1 no exist then 0.  Result=1")) << s.script.buf_atai;
}

TEST_F(FileValues, OtherExistNamesAreRefused) {
  EXPECT_EQ(run({"exist", "C:\\a.txt"}), kMissing);
  EXPECT_EQ(last(), "ERROR Use of File_Exist not correct.");
  EXPECT_FALSE(s.script.zahyoux);
}

// Plain change looks at the change flag alone, kido accepts a change or a startup run, and
// kido_only looks at the startup run alone. So a changed parameter outside startup gives 1, 1 and
// 0.
TEST_F(FileValues, ParameterChange) {
  ScriptState& st = s.script;
  struct {
    bool changed;
    bool startup;
    std::vector<std::string> items;
    double value;
  } cases[] = {
      {false, false, {"T", "change"}, 0},
      {true, false, {"t", "CHANGE"}, 1},
      {false, true, {"t", "change"}, 0},
      {false, false, {"t", "change", "kido"}, 0},
      {false, true, {"t", "change", "KIDO"}, 1},
      {true, false, {"t", "change", "kido"}, 1},
      {true, false, {"t", "change", "kido_only"}, 0},
      {false, true, {"t", "change", "kido_only"}, 1},
  };
  for (const auto& c : cases) {
    // The parameter table and the startup flag are set before run(), so they have to survive its
    // reset_for_run.
    st.jyousuu_count = 1;
    st.jyousuu_name[1] = "t";
    st.jyousuu_flag[1] = c.changed;
    st.startup_running = c.startup;
    EXPECT_EQ(run(c.items), c.value) << c.changed << c.startup << " " << c.items.back();
    EXPECT_TRUE(st.zahyoux);
  }
  st.startup_running = false;
  run({"t", "change"});
  EXPECT_EQ(description(), "（パラメータt 変更検知で決定  変更時=1 それ以外=0)  0");
  run({"t", "change", "kido_only"});
  EXPECT_EQ(description(), "（パラメータt 起動検知で決定  初回起動時=1 それ以外=0)  0");

  // A name that is no parameter is left to the expression evaluator.
  EXPECT_EQ(run({"u", "change"}), kMissing);
  EXPECT_FALSE(st.zahyoux);
  EXPECT_EQ(st.process_list.size(), 0);
}

// A positive position counts from the left and a negative one from the right: in 12345, 2 gives 2
// and -5 gives 1. Position 0 or an empty one gives the number of characters, sign included, so -12
// gives 3. The sign takes up a position as well, which makes position 3 of -12 the digit 2.
TEST_F(FileValues, DigitsOfAnInteger) {
  struct {
    const char* n;
    const char* pos;
    double value;
  } cases[] = {
      {"12345", "2", 2}, {"12345", "-1", 5}, {"12345", "0", 5}, {"12345", "5", 5},
      {"12345", "-5", 1}, {"-12", "0", 3},  {"-12", "3", 2},   {"7", "", 1},
      {"12.4", "1", 1},  // the value rounds to an integer first
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run({"digi_n", c.n, c.pos}), c.value) << c.n << " " << c.pos;
    EXPECT_TRUE(s.script.zahyoux);
    EXPECT_FALSE(s.script.err_flag) << last();
  }
  run({"digi_n", "12345", "2"});
  EXPECT_EQ(description(), "12345");
}

// These lines return kMissing and raise err_flag, but zahyoux stays set and the message also takes
// the place of the explanation. Position 1 of -12 is the sign, so it is refused although it is
// within the length.
TEST_F(FileValues, DigitErrorsStillCountAsRecognised) {
  struct {
    std::vector<std::string> items;
    std::string message;
  } cases[] = {
      {{"digi_n", "123", "4"}, "エラー 入力④の値は 0 ～3　でなければなりません　又は　③が桁数不足です"},
      {{"digi_n", "123", "-4"}, "エラー 入力④の値は 0 ～3　でなければなりません　又は　③が桁数不足です"},
      {{"digi_n", "", "1"}, "エラー 入力③　は 整数　でなければなりません"},
      {{"digi_n", "-12", "1"}, "エラー 入力④の位置は負号で数字ではありません"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.items), kMissing) << c.message;
    EXPECT_EQ(last(), c.message);
    EXPECT_TRUE(s.script.zahyoux);
    EXPECT_EQ(description(), c.message);
    EXPECT_TRUE(s.script.err_flag);
  }
  s.app.eng_mode = true;
  run({"digi_n", "123", "4"});
  EXPECT_EQ(last(), "ERROR 4th Input must be between 1 to 3 otherwise 3th input is too small.");
}

}  // namespace
}  // namespace kv::script
