/*
 * Covers the lines that define named parameters and the question of which value wins: the script's
 * own, the one set in the parameter window before a rebuild, or the one read from a parameter
 * file. A helper tokenises each line, runs the definition and leaves the result in parallel arrays
 * for name, value and origin, counted from 1. Starting from the script window clears those arrays
 * before the run reset, while a rebuild does the reset alone and so keeps the values.
 */
#include "script/parameters.h"

#include <gtest/gtest.h>

#include <string>

#include "script/arrays.h"
#include "script/lookup.h"
#include "script/script_state.h"
#include "script/tokenizer.h"
#include "script/variables.h"
#include "session/session.h"

namespace kv::script {
namespace {

struct Params : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};

  Params() { start_from_script_window(); }
  // A run started from the script window forgets the parameters.
  void start_from_script_window() {
    clear_named_parameters(s.script);
    start_run();
  }
  // The run start of every run, rebuilds included.
  void start_run() {
    reset_for_run(s);
    s.script.read_count = 0;
    add_variable(s, 0, "kv_run", 0);
    s.script.read_count = 1;
  }
  // The parameter window before a rebuild: the user's value, origins to line 0.
  void rebuild_with(const std::string& name, double v) {
    // The parameter must already exist: the lookup gives 0 for an unknown name, and the value
    // would land in slot 0.
    s.script.jyousuu_value[static_cast<std::size_t>(jtarget_j(s, name, 0))] = v;
    for (int k = 1; k <= s.script.jyousuu_count; ++k) s.script.jyousuu_src[static_cast<std::size_t>(k)].line = 0;
    start_run();
  }
  void line(const std::string& text, int i = 3) {
    Define_buf2x(s, i, text);
    Set_jyousuu(s, i);
  }
  double value(const std::string& name) {
    // An unknown name yields -1e300, so a missing parameter fails a comparison instead of passing
    // with whatever slot 0 holds.
    int k = jtarget_j(s, name, 0);
    return k ? s.script.jyousuu_value[static_cast<std::size_t>(k)] : -1e300;
  }
  std::string last() const {
    const auto& l = s.script.process_list;
    return l.empty() ? "" : l[l.size() - 1];
  }
};

TEST_F(Params, AShortFormLineDefinesAndARebuildKeepsTheWindowsValue) {
  line("t==5");
  EXPECT_EQ(value("t"), 5);
  EXPECT_EQ(s.script.jyousuu_count, 1);
  EXPECT_EQ(s.script.jyousuu_src[1].line, 3);

  rebuild_with("t", 7);
  line("t==5");
  EXPECT_EQ(value("t"), 7);
  EXPECT_EQ(last(), "パラメータ　t　は、パラメータ変更等での設定値を使用します。値=(7)  設定済 (JTG=1)");
  EXPECT_EQ(s.script.jyousuu_src[1].line, 3);

  rebuild_with("t", 7);
  // The word reset lets the script value win. It goes into the existing slot, so the count stays
  // at 1.
  line("t==5,reset");
  EXPECT_EQ(value("t"), 5);
  EXPECT_EQ(s.script.jyousuu_count, 1);
  EXPECT_FALSE(s.script.err_flag) << last();

  start_from_script_window();
  line("パラメータ,t,6");
  EXPECT_EQ(value("t"), 6);
}

TEST_F(Params, NewParameterMessages) {
  s.app.eng_mode = true;
  line("パラメータ,t,5");
  // The note in English too.
  EXPECT_EQ(last(), "Parameter (Real) t has been set to 5 .    [1] New (JTG=0) zahyoux=false ");
  s.app.eng_mode = false;
  line("パラメータ,n_el,2.5");
  EXPECT_EQ(last().rfind("パラメータ (整数) n_el を ", 0), 0u) << last();
  EXPECT_NE(last().find(" に設定しました。 【2】個目 新規設定 (JTG=0) zahyoux=false "), std::string::npos) << last();
}

TEST_F(Params, IntegerNamesRoundHalfAwayFromZero) {
  // The names n_el, Kx and m hold whole numbers, x_el does not. Halves move away from zero: 2.5
  // becomes 3 and -2.5 becomes -3.
  struct {
    const char* name;
    const char* v;
    double stored;
  } cases[] = {{"n_el", "2.5", 3}, {"x_el", "2.5", 2.5}, {"Kx", "-2.5", -3}, {"m", "0.4", 0}};
  for (const auto& c : cases) {
    line(std::string("パラメータ,") + c.name + "," + c.v);
    EXPECT_EQ(value(c.name), c.stored) << c.name;
  }
}

TEST_F(Params, ParameterFileValuesWinOverTheScriptUnlessReset) {
  s.script.readpara_count = 2;
  s.script.readpara_name[1] = "a";
  s.script.readpara_value[1] = 1;
  s.script.readpara_name[2] = "T";
  s.script.readpara_value[2] = 9;
  line("パラメータ,t,5");
  // The file's entry T matches t regardless of case. It is the second entry, which is the position
  // the message gives.
  EXPECT_EQ(value("t"), 9);
  EXPECT_NE(last().find(" 読込デ-タ値に設定　順番=2"), std::string::npos) << last();
  line("パラメータ,u,5,reset");
  EXPECT_EQ(value("u"), 5);
  s.script.readpara_name[1] = "n";
  s.script.readpara_value[1] = 1.5;
  line("パラメータ,n,5");
  EXPECT_EQ(value("n"), 2);  // rounded like a script value
}

TEST_F(Params, CheckedRunsRefuseSecondDefinitionsAndBadNames) {
  s.script.macro_h = true;
  // Messages show the script file without folder and extension, here frame.
  s.script.Vname[1] = "C:\\w\\frame.kva";
  line("パラメータ,t,5");
  line("パラメータ,t,6", 9);
  EXPECT_EQ(last(), "エラー t 　は、  パラメータで既に定義済。(frame) 3 行目でも定義されてます。");
  EXPECT_EQ(value("t"), 5);

  struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"パラメータ,12,1", "エラー　数値でなく、適切な文字列を入力して下さい。"},
      {"パラメータ,result,1", "Error parameter name (Result) is not acceptable."},
      {"パラメータ,Result,1", "Error parameter name (Result) is not acceptable."},
      {"パラメータ,kv_run,1", "エラー パラメータ kv_run は、変数で定義済。(ファイル名=) 0 行目でも定義されてます"},
      {"パラメータ,w,3+", "エラー　パラメータ設定　3+ に問題があります。"},
      {"パラメータ,w,(2", "エラー　パラメータ設定　(2 に問題があります。"},
  };
  for (const auto& c : cases) {
    // This start keeps the parameter t from above but drops the error of the previous case.
    start_run();
    line(c.line);
    EXPECT_EQ(last(), c.message) << c.line;
  }
  start_run();
  Define_buf2x(s, 1, "配列定義,arr,3");
  Set_Hairetu_define(s, 1);
  line("パラメータ,arr,1");
  EXPECT_EQ(last(), "エラー arr 　は、配列にて定義済です。");
  // Only t is in the table: none of the refused lines took a slot.
  EXPECT_EQ(s.script.jyousuu_count, 1);
}

TEST_F(Params, UncheckedRunsKeepTheFirstValue) {
  line("パラメータ,t,5");
  // Without macro_h the same repeat is passed over silently, with neither an error nor a new
  // value.
  line("パラメータ,t,6", 9);
  EXPECT_EQ(value("t"), 5);
  EXPECT_FALSE(s.script.err_flag);
}

TEST_F(Params, NewParametersAreRefusedInsideLoops) {
  s.script.loop_active[2] = true;
  line("パラメータ,t,5");
  EXPECT_EQ(last(), "エラー 　パラメータを、繰返文の中で定義することはできません。");
  EXPECT_EQ(s.script.jyousuu_count, 0);
}

TEST_F(Params, TheTableHolds1780Parameters) {
  for (int k = 1; k <= 1780; ++k) line("パラメータ,p" + std::to_string(k) + ",1", -3);
  EXPECT_EQ(s.script.jyousuu_count, 1780);
  EXPECT_FALSE(s.script.err_flag);
  line("パラメータ,one_more,1");
  EXPECT_EQ(last(), "ERROR Exceed Limitation =1780");
  EXPECT_EQ(s.script.jyousuu_count, 1780);
}

TEST_F(Params, RestoreListTakes29Entries) {
  line("パラメータ,a,1,shoki");
  // Slot 0 of the value array holds the number of entries, so the entries themselves begin at 1.
  EXPECT_EQ(s.script.fukugen_value[0], 1);
  EXPECT_EQ(s.script.fukugen_name[1], "a");
  EXPECT_EQ(s.script.fukugen_value[1], 1);
  EXPECT_TRUE(fukugen_sonzai(s.script, "a"));
  // The word start, one item further on, registers the parameter as shoki does, and the name is
  // kept in lower case. The word other below adds nothing.
  line("パラメータ,B,2,,start");
  EXPECT_EQ(s.script.fukugen_name[2], "b");
  line("パラメータ,c,2,other");
  EXPECT_EQ(s.script.fukugen_value[0], 2);
  // a and b are in the list already, so the 27 names r3 to r29 fill it to exactly 29.
  for (int k = 3; k <= 29; ++k) line("パラメータ,r" + std::to_string(k) + ",1,shoki", -3);
  EXPECT_EQ(s.script.fukugen_value[0], 29);
  line("パラメータ,r30,1,shoki");
  EXPECT_EQ(last(), "Error Error Exceed Limitation. Number of setting must be less than 29.");
  EXPECT_EQ(value("r30"), 1);  // the parameter itself stays
  EXPECT_EQ(s.script.fukugen_value[0], 29);
}

TEST_F(Params, AMetParameterShowsNoExplanationOfAnEarlierLine) {
  line("パラメータ,t,5");
  // An explanation is planted as if an earlier variable line had left it. The message for the
  // known parameter t must not pick it up.
  s.script.buf_atai = " 変数 x を 1 に設定 stale";
  line("パラメータ,t,6");
  EXPECT_EQ(last().find("stale"), std::string::npos) << last();
}

}  // namespace
}  // namespace kv::script
