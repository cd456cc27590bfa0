/*
 * Runs the script commands that set the parameter file suffix, group parameters into boxes for the
 * parameter window, and register values whose difference from a parameter raises a warning. The
 * helpers put a line into the session's tokens and then call the command, which reads them from
 * there, so the tokens must be filled first. Results are read back from the script state and from
 * the last text of the process list. A parameter has to be defined before a box can name it, and
 * the warning tests put their parameter in a box first.
 */
#include "script/param_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/params_state.h"
#include "script/info_state.h"
#include "main_window/main_window_state.h"
#include "script/parameters.h"
#include "script/script_state.h"
#include "script/tokenizer.h"
#include "script/variables.h"
#include "session/session.h"
#include "script/solver_pick.h"

namespace kv::script {
namespace {

struct ParamFile : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};

  ParamFile() {
    clear_named_parameters(s.script);
    reset_for_run(s);
    add_variable(s, 0, "kv_run", 0);
  }
  // Fills the tokens without the tokenizer, so control characters, quotes and separators reach the
  // command unchanged. Emptying the array first keeps items of a longer earlier line from being
  // read as part of this one.
  void items(std::vector<std::string> t) {
    s.script.line_tok.fill("");
    for (std::size_t k = 0; k < t.size(); ++k) s.script.line_tok[k] = t[k];
  }
  void suffix(const std::string& name, const std::string& keep = "") {
    items({"パラメータファイル名", name, "", "", keep});
    Define_param(s, 1);
  }
  void parameter(const std::string& line) {
    Define_buf2x(s, 1, line);
    Set_jyousuu(s, 1);
  }
  void box(const std::string& line, int group = 1) {
    Define_buf2x(s, 1, line);
    Set_Combob(s, 1, group);
  }
  void warning(const std::string& line) {
    Define_buf2x(s, 1, line);
    Set_Tikan(s, 1);
  }
  std::string last() const {
    const auto& l = s.script.process_list;
    return l.empty() ? "" : l[l.size() - 1];
  }
  // Lets a test go on after a refusal it expected; otherwise the flag would still be set when the
  // next case is judged.
  void clear_error() {
    s.script.err_flag = false;
    s.status.error_box_shown = false;
  }
};

TEST_F(ParamFile, SuffixRules) {
  const std::string length = "エラー　パラメータファイル文字列が不適切です。拡張子を含め、9～30文字でなければなりません。";
  const std::string first = "エラー　パラメータファイル文字列が不適切です。一番目は　\"-\"　もしくは　\"_\"　でなければなりません。";
  const std::string ext = "エラー　パラメータファイル文字列が不適切です。最後4文字を.txt　または　.csv　に設定してください";
  const std::string unsafe = "エラー　パラメータファイル文字列が不適切です。「/」「\\」「:」「..」と制御文字は使えません。";
  // Each name breaks one rule at most, so the message tells which rule caught it. Lengths are
  // counted in bytes: one for the sign, 26 letters and four for the extension make 31.
  struct {
    std::string name;
    std::string error;  // "" when accepted
  } cases[] = {
      {"-abc.txt", length},
      {"-abcde.txt", ""},
      {"_abcde.CSV", ""},
      {"-" + std::string(26, 'a') + ".txt", ""},   // 31 bytes
      {"-" + std::string(27, 'a') + ".txt", length},  // 32 bytes
      {"abcdef.txt", first},
      {"-abcdef.dat", ext},
      {"-a/bcdef.txt", unsafe},
      {"-a\\bcdef.txt", unsafe},
      {"-a:bcdef.txt", unsafe},
      {"-..bcdef.txt", unsafe},
      {"-ab\x01" "cdef.txt", unsafe},
      {"-表abcde.txt", ""},  // its second byte 0x5C is no separator
      {"-a\x81/bcdef.txt", unsafe},  // a lead byte does not hide what follows it
      {"-a\x81\x01" "bcdef.txt", unsafe},
      {"-a\xE0:bcdef.txt", unsafe},
  };
  for (const auto& c : cases) {
    clear_error();
    // Both slots start empty. Otherwise a name accepted in an earlier case would still be in slot
    // 0, and a refusal could not be told from a stored value.
    s.script.para_suffix = {"", ""};
    suffix(c.name);
    if (c.error.empty()) {
      EXPECT_FALSE(s.script.err_flag) << c.name << ": " << last();
      EXPECT_EQ(s.script.para_suffix[0], c.name);
    } else {
      EXPECT_EQ(last(), c.error) << c.name;
      EXPECT_EQ(s.script.para_suffix[0], "") << c.name;
    }
  }
  clear_error();
  // The quotes have to go before the rules are applied, since with them the name would neither
  // begin with a dash nor end in .txt.
  suffix("\"-quoted.txt\"");
  EXPECT_EQ(s.script.para_suffix[0], "-quoted.txt");
}

TEST_F(ParamFile, APreviousSuffixBecomesTheSecondFile) {
  suffix("-first.txt");
  EXPECT_EQ(s.script.para_suffix[1], "");
  suffix("-second.txt");
  EXPECT_EQ(s.script.para_suffix[0], "-second.txt");
  EXPECT_EQ(s.script.para_suffix[1], "-first.txt");
  EXPECT_NE(last().find("  登録済文字列　-first.txt　サブパラメ-タに設定　 保存時、サブパラメ-タファイルあれば消去"),
            std::string::npos)
      << last();
  // With 1 in the last item both suffixes come out in upper case, including the one that moves to
  // the second slot.
  suffix("-Third.txt", "1");
  EXPECT_EQ(s.script.para_suffix[0], "-THIRD.TXT");
  EXPECT_EQ(s.script.para_suffix[1], "-SECOND.TXT");
  // The stored name is -THIRD.TXT, so the comparison ignores letter case. Taken as a different
  // name, it would have pushed -SECOND.TXT out of the second slot.
  suffix("-third.txt");  // the same name: no second file
  EXPECT_EQ(s.script.para_suffix[1], "-SECOND.TXT");
}

TEST_F(ParamFile, SuffixSetsTheWindowsAndMenus) {
  int layouts = 0;
  s.script.para_style_x = [&] { ++layouts; };
  s.app.work_folder = "C:\\kv\\";
  s.solver_pick.data_ext = ".inp";
  suffix("-abcde.txt");
  // The drive part of the work folder is replaced by drive_root, the folder kv stays, and the
  // suffix is attached directly to the fixed stem, giving kinkyuu-abcde.txt.
  EXPECT_EQ(s.params.out_kinkyuu_caption, "緊急用パラメ-タ保存 " + (s.app.drive_root / "kv" / "kinkyuu-abcde.txt").string() + " ");
  EXPECT_EQ(s.info.para_suffix, "-abcde.txt");
  // The colour is packed with red in the lowest byte, so this is red 255, green 210 and blue 210.
  EXPECT_EQ(s.info.para_suffix_bg, 255 + 210 * 256 + 210 * 65536);
  EXPECT_TRUE(s.params.read_para_kesto_enabled);
  EXPECT_FALSE(s.params.read_para_only_enabled);
  EXPECT_TRUE(s.params.p_prem_enabled);
  EXPECT_EQ(layouts, 1);
  EXPECT_EQ(last(), "パラメ-タファイル文字列を　-abcde.txt と設定。 保存デ-タから、パラメ-タ復元可能。 KESTLOVAN");
}

TEST_F(ParamFile, ParameterBoxLines) {
  parameter("w==2");
  parameter("h==3");
  box("パラメータ変更,Size,w,h");
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(s.script.para_line_count, 1);
  // One digit stands for each cell of the box, 1 where a parameter is named. Of ten cells the
  // first two hold w and h.
  EXPECT_EQ(s.script.para_name[1][0], "1100000000");
  EXPECT_EQ(s.script.para_name[1][1], "w");
  EXPECT_EQ(s.script.para_value[1][1], 2);
  EXPECT_EQ(s.script.para_value[1][2], 3);
  EXPECT_EQ(last(), "パラメータ変更　を設定しました。Size    w  h    入力設定数=1  Group=1");
  // The list begins with a blank entry, so one box gives two entries and its title sits at index
  // 1.
  ASSERT_EQ(s.script.para_combo.size(), 2);
  EXPECT_EQ(s.script.para_combo[0], " ");
  EXPECT_EQ(s.script.para_combo[1], "Size");
  EXPECT_EQ(s.script.para_combo_text, "パラメータ変更");
  EXPECT_FALSE(s.params.edit_boxes_shown);

  // Two cells, the second empty; group 3.
  items({"パラメータ変更", "\"Two\"", "h", "", "", "", "", "", "", "", "", "", "2"});
  // The cell count 2 stands in item 12, behind the ten cell items 2 to 11. It shortens the digits
  // of this line to "10".
  Set_Combob(s, 1, 3);
  EXPECT_EQ(s.script.para_name[2][0], "10");
  EXPECT_EQ(s.script.para_group[2], 3);
  EXPECT_EQ(s.script.para_group[0], 3);

  // The run start empties the box.
  reset_for_run(s);
  EXPECT_EQ(s.script.para_line_count, 0);
  EXPECT_EQ(s.script.para_combo.size(), 0);
  EXPECT_EQ(s.script.para_group[0], 0);
}

TEST_F(ParamFile, ParameterBoxRefusals) {
  s.script.script_window_shown = true;
  // No parameter is defined yet, so there is nothing a box could refer to.
  box("パラメータ変更,Size,w");
  EXPECT_EQ(last(), "エラー、パラメータ　が未設定です");
  clear_error();
  parameter("w==2");
  parameter("h==3");
  parameter("d==4");
  box("パラメータ変更,Size,w,h");
  // The box Size already holds w, which gives the clash marked (1). d and D in one line are the
  // same name, which gives (2).
  struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"パラメータ変更,Again,w", "エラー、w　が重複設定されています。  (1)"},
      {"パラメータ変更,Twice,d,D", "エラー、d　が重複設定されています。  (2)"},
      {"パラメータ変更,Unknown,zz", "エラー zz  は、パラメータ　として使用されていません。"},
      {"パラメータ変更,\"a\"b\",d", "エラー、ダブルクオテーション の使い方が不適切です"},
  };
  for (const auto& c : cases) {
    clear_error();
    box(c.line);
    EXPECT_NE(last().find(c.message), std::string::npos) << c.line << ": " << last();
  }
  clear_error();
  box("パラメータ変更,Group,d", 8);
  EXPECT_EQ(last(), "エラー　項目数オーバーです8");
  clear_error();
  // The counter is set straight to the limit instead of defining 100 boxes. The refused line must
  // leave it there.
  s.script.para_line_count = 100;
  box("パラメータ変更,Full,d");
  EXPECT_EQ(last(), "エラー、使用上限(100)を超えています");
  EXPECT_EQ(s.script.para_line_count, 100);
}

TEST_F(ParamFile, ReplacementRegistersDifferingValues) {
  parameter("t==5");
  box("パラメータ変更,T,t");
  // The registered value equals the current value of t, so there is nothing to warn about and no
  // entry is made.
  warning("t<<5");
  EXPECT_EQ(s.script.tikan_count, 0);
  EXPECT_NE(last().find("  *警告表示なし* 　設定パラメータ値=5"), std::string::npos) << last();
  warning("t<<6");
  ASSERT_EQ(s.script.tikan_count, 1);
  EXPECT_EQ(s.script.tikan_name[1], "t");
  EXPECT_EQ(s.script.tikan_value[1], 6);
  // The arrows may point either way, and T finds the entry of t. The entry is replaced, not added,
  // so the count stays at 1.
  warning("7>>T");
  EXPECT_EQ(s.script.tikan_count, 1);
  EXPECT_EQ(s.script.tikan_value[1], 7);
  EXPECT_EQ(last(), "パラメータ T　が　7 と、同一値でない時、警告を表示。   *警告表示あり* (既設定変更) T は 7 置換されました");
  EXPECT_FALSE(s.script.err_flag) << last();

  // With abs() only the size is given, and the sign comes from the current value: t is -2, so 3 is
  // stored as -3.
  s.script.jyousuu_value[1] = -2;
  warning("abs(t)<<3");
  EXPECT_EQ(s.script.tikan_value[1], -3);

  // Exactly one side has to be a parameter, so both t<<t and 1<<2 are refused.
  warning("t<<t");
  EXPECT_EQ(last(), "エラー　入力①②双方、パラメータが設定されています");
  clear_error();
  warning("1<<2");
  EXPECT_EQ(last(), "エラー　入力①②、いずれかを、パラメータとして下さい");
}

TEST_F(ParamFile, TheReplacementTableHolds210Entries) {
  parameter("t==5");
  box("パラメータ変更,T,t");
  // The table is declared full without filling it. Since 6 differs from 5, the line would need
  // entry 211.
  s.script.tikan_count = 210;
  warning("t<<6");
  EXPECT_EQ(s.script.tikan_count, 210);
  EXPECT_EQ(last().rfind("エラー (設定上限オーバー）", 0), 0u) << last();
  EXPECT_TRUE(s.script.err_flag);
}

}  // namespace
}  // namespace kv::script
