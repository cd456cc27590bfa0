// Parameter files beside saved decks: the bytes a batch save writes, the
// number fields, the read back with its refusals, the script choice and the
// comparison with reference files.
#include "params/param_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "heat/can_body.h"
#include "common/heat_state.h"
#include "main_window/main_window_state.h"
#include "script/output_plan.h"
#include "params/compare.h"
#include "params/param_reader.h"
#include "common/params_state.h"
#include "params/script_choice.h"
#include "model/waits.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "run/run_start.h"
#include "model/set_store.h"
#include "script/solver_pick.h"
#include "support/script_run.h"

namespace kv::params {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines_of(const std::string& t) {
  std::vector<std::string> v;
  for (auto l : platform::split_lines(t)) v.emplace_back(l);
  return v;
}

bool crlf_only(const std::string& t) {
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i] == '\n' && (i == 0 || t[i - 1] != '\r')) return false;
  return !t.empty() && t.ends_with("\r\n");
}

struct ParamFiles : kv::test::ScriptRun {
  ParamFiles() : ScriptRun(false) { s.solver_pick.data_ext = ".inp"; }
  static std::string head(const std::string& suffix = "_boxcase.txt") {
    return "パラメータファイル名," + suffix + "\n計算ソフト,calculix,boxA.inp\n出力,\"*HEADING\"\n";
  }
  // A model with two parameter lines, a variable, an array and a marked node set.
  static std::string model() {
    return head() + "nx==2\nlx==1.5\nt==0.25\nパラメータ変更,Size,nx,lx\nパラメータ変更,T,t\nvv=7\n"
                    "配列定義,table_x,10,50\n配列設定,table_x[2][5],lx,10\n" +
           kv::test::two_hexa_script() + "節点選択,ｎ,n,1,6\n節点選択,set_to,wall,1\nend\n";
  }
  fs::path save(const std::string& script, const std::string& name = "boxA.inp") {
    fs::create_directories(drive / "w");
    const fs::path deck = drive / "w" / name;
    EXPECT_EQ(run(script, {deck.string()}), 0) << out.str() << err.str();
    return deck;
  }
  double param(const std::string& name) const {
    for (int k = 1; k <= s.script.jyousuu_count; ++k)
      if (s.script.jyousuu_name[static_cast<std::size_t>(k)] == name) return s.script.jyousuu_value[static_cast<std::size_t>(k)];
    return -1e300;
  }
};

// An empty model saved by the command line: both files, exact records, CP932 with CR LF.
TEST_F(ParamFiles, BatchSaveWritesTheFullAndTheSuffixFile) {
  const fs::path deck = save(head() + "end\n");
  const std::string full = kv::test::read_all(drive / "w" / "boxA_Pam.txt");
  const std::string suffix = kv::test::read_all(drive / "w" / "boxA_boxcase.txt");
  ASSERT_TRUE(crlf_only(full));
  ASSERT_TRUE(crlf_only(suffix));
  EXPECT_TRUE(platform::cp932_to_utf8(full).ok);
  const auto l = lines_of(full);
  ASSERT_GE(l.size(), 9u);
  EXPECT_EQ(l[0], ",0,0,-1.434309," + deck.string() +
                      ",_boxcase.txt,12,\"正面\"背面\"左側\"右側\"上面\"下面\",0,,ANSI,PrePost_No_Use_0,");
  EXPECT_EQ(l[1], s.script.script_slot[1]);
  EXPECT_TRUE(l[1].ends_with("m.kva"));
  EXPECT_EQ(l[2], "");
  EXPECT_TRUE(l[3].starts_with("Tolerance_,1.000000E-02,,-1,0,30,"));
  const int vars = s.script.hensuu_count;
  EXPECT_EQ(l[4], "," + std::to_string(vars) + ",0,0,");
  ASSERT_EQ(l.size(), 9u + static_cast<std::size_t>(vars));
  const std::size_t at = 5 + static_cast<std::size_t>(vars);
  EXPECT_EQ(l[at], "Fixp,0000000000");
  EXPECT_EQ(l[at + 1], "Node_Elem_Set_,00000000,00000000,00000000,");
  EXPECT_EQ(l[at + 2], "kjyousu");
  EXPECT_EQ(l[at + 3], "-1");
  EXPECT_TRUE(suffix.starts_with(",0,0,1.434309,"));
  EXPECT_EQ(s.params.file.edit29, "boxA");
}

// The emergency save writes into the work folder after its question.
TEST_F(ParamFiles, EmergencySaveWritesIntoTheWorkFolder) {
  save(head() + "end\n");
  ui.default_answer = true;
  app::sw(s, app::Ctl::Read_Para).visible = false;  // the read menu hidden: nothing
  out_kinkyuuClick(s);
  EXPECT_TRUE(ui.questions.empty());
  app::sw(s, app::Ctl::Read_Para).visible = true;
  ui.default_answer = false;
  out_kinkyuuClick(s);
  EXPECT_FALSE(fs::exists(drive / "KESTOTEMP" / "kinkyuu_Pam.txt"));
  ui.default_answer = true;
  out_kinkyuuClick(s);
  ASSERT_FALSE(ui.questions.empty());
  EXPECT_EQ(ui.questions.back(), "C:\\KESTOTEMP\\kinkyuu_boxcase.txt を保存します　良いですか？");
  EXPECT_TRUE(fs::exists(drive / "KESTOTEMP" / "kinkyuu_boxcase.txt"));
  EXPECT_TRUE(kv::test::read_all(drive / "KESTOTEMP" / "kinkyuu_Pam.txt").starts_with(",0,0,-1.434309,C:\\KESTOTEMP\\kinkyuu.inp,"));
  EXPECT_EQ(s.output.out_name[1], "C:\\KESTOTEMP\\kinkyuu.inp");
}

// Value fields of both widths, the PrePost groups, and what only the full file carries.
TEST_F(ParamFiles, NumberFieldsPrePostGroupsAndTheSuffixVariant) {
  save(model());
  auto& st = s.script;
  st.jyousuu_count = 3;
  st.jyousuu_name[1] = "a", st.jyousuu_value[1] = 1.5;
  st.jyousuu_name[2] = "b", st.jyousuu_value[2] = -1.5;
  st.jyousuu_name[3] = "c", st.jyousuu_value[3] = 1e100;
  st.para_base_value[1][1] = 3;
  st.misiyou = {5, 3, 7, 10, 12, 14};
  s.model.constraints.entries = {{4, 123}};
  const std::string full = para_file_text(s, true), part = para_file_text(s, false);
  const auto f = lines_of(full), p = lines_of(part);
  EXPECT_TRUE(f[0].ends_with(",PrePost_No_Use_5_03_07_10_12_14,"));
  const std::size_t named = 5 + 2;  // header, script, source, two parameter lines, tolerance
  EXPECT_EQ(f[named], "1.500000E+00,a");
  EXPECT_EQ(f[named + 1], "-1.50000E+00,b");
  EXPECT_EQ(f[named + 2].find(','), 13u);  // a three-digit exponent widens the field
  EXPECT_NE(full.find("\r\n00001,3.0000E+00,"), std::string::npos);
  EXPECT_NE(full.find("\r\nFixp,0000000001\r\n0000000004,0000000123\r\n"), std::string::npos);
  EXPECT_NE(full.find("Node_Elem_Set_,00000012,00000001,00000000,\r\n1\r\nwall\r\n1\r\n"), std::string::npos);
  EXPECT_EQ(f[named - 1].substr(0, 1), ",");
  EXPECT_TRUE(f[named - 1].ends_with(",3,1,"));  // variables, parameters, one array
  EXPECT_TRUE(p[0].starts_with(",2,0,1.434309,"));
  EXPECT_TRUE(p[named - 1].ends_with(",3,0,"));
  EXPECT_NE(part.find("\r\nFixp,0000000000\r\nNode_Elem_Set_,00000012,00000000,00000000,\r\nkjyousu\r\n"), std::string::npos);
}

// Written, read in a command read and rebuilt: the values come from the file.
TEST_F(ParamFiles, RoundTripRestoresParametersVariablesArraysAndSets) {
  save(model());
  const fs::path pam = drive / "w" / "boxA_Pam.txt";
  std::vector<double> table;
  for (int k = 1; k <= 500; ++k) table.push_back(s.script.arr_value(1, k));
  // The next run has other values; the read takes the file's back.
  ASSERT_EQ(run(head() + "nx==9\nlx==9\nt==9\nパラメータ変更,Size,nx,lx\nパラメータ変更,T,t\nvv=0\n" +
                kv::test::two_hexa_script() + "end\n"),
            0);
  // As at program start: no named parameters yet.
  script::clear_named_parameters(s.script);
  s.params.reader_mode = ReaderMode::CommandRead;
  Read_para_File(s, pam.string(), false);
  EXPECT_EQ(s.script.readpara_count, 3);
  EXPECT_EQ(s.params.file.lines, 2);  // the box lines the saved script had
  // Names the running script has not defined become named parameters, read
  // once and defined on no line.
  ASSERT_EQ(s.script.jyousuu_count, 3);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(s.script.jyousuu_src[static_cast<std::size_t>(k)].line, 0) << k;
    EXPECT_EQ(s.script.jyousuu_src[static_cast<std::size_t>(k)].read, 1) << k;
  }
  EXPECT_EQ(param("lx"), 1.5);
  EXPECT_EQ(var("vv"), 7);
  ASSERT_EQ(s.script.arr_count, 1);
  EXPECT_EQ(s.script.arr_name[1], "table_x");
  for (int k = 1; k <= 500; ++k) EXPECT_EQ(s.script.arr_value(1, k), table[static_cast<std::size_t>(k - 1)]) << k;
  ASSERT_EQ(s.sets.set_count, 1);
  EXPECT_EQ(s.sets.name(1), "wall");
  EXPECT_EQ(s.sets.members(1, 1, 12), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(s.params.file.para_panel, "Parameter ANSI");
  s.script.process_list.clear();
  script::Trace_Shokica(s, true);
  script::Macro_jikkou(s);
  // The rebuild keeps the parameters the file made: their lines find them set.
  int kept = 0;
  for (const auto& m : s.script.process_list) kept += m.find(" 設定済 (JTG=") != std::string::npos;
  EXPECT_EQ(kept, 3);
  EXPECT_EQ(param("nx"), 2);
  EXPECT_EQ(param("lx"), 1.5);
  EXPECT_EQ(param("t"), 0.25);
  EXPECT_EQ(s.script.para_value[1][2], 1.5);
}

// The tolerance line carries the can-body import panel; the reader takes the
// tolerance and the move step around those fields.
TEST_F(ParamFiles, ToleranceLineCarriesTheImportPanel) {
  save(model());
  fs::create_directories(drive / "rv");
  kv::test::write_all(drive / "rv" / "can_A.qui", "x");
  s.heat.boiler.data_file = "C:\\rv\\heater.qui";
  auto& ip = s.part<heat::ImportPanel>();
  struct Case {
    Edition edition;
    const char* name;
    bool checked, hida, migi;
    int code;
  };
  const Case cases[] = {
      {Edition::Main, "can_A", true, true, false, -1},        // only the heater edition places
      {Edition::RNVetch, "", true, true, false, -1},          // nothing imported
      {Edition::RNVetch, "can_B", true, true, false, -1},     // no can_B.qui beside the data
      {Edition::RNVetch, "can_A", false, true, true, 0},      // box not ticked
      {Edition::RNVetch, "can_A", true, false, false, 0},
      {Edition::RNVetch, "can_A", true, false, true, 1},
      {Edition::RNVetch, "can_A", true, true, false, 2},
      {Edition::RNVetch, "can_A", true, true, true, 2},
  };
  for (const Case& c : cases) {
    s.app.edition = c.edition;
    s.heat.boiler.can_panel.fname_torikomi = c.name;
    s.win.keep_results = c.checked;
    ip.hida = c.hida, ip.migi = c.migi;
    heat::ComboBox10Click(s, 1);
    ip.edit43 = "45";
    const auto l = lines_of(para_file_text(s, true));
    EXPECT_EQ(l[5].substr(0, 24), "Tolerance_,1.000000E-02,") << c.name;
    EXPECT_EQ(l[5].substr(23), std::string(",") + c.name + "," + std::to_string(c.code) + ",1,45," +
                                   l[5].substr(l[5].size() - 13))
        << c.name << " " << c.code;
  }
  // Read back: the tolerance comes back and the move step stays the sixth
  // field, whatever the panel fields hold; the rest of the file reads on.
  s.sel.sel_tol = 0.125;
  s.view_panel.geo.rec.view_set[3] = 2.5;
  const std::string text = para_file_text(s, true);
  EXPECT_TRUE(lines_of(text)[5].ends_with(",can_A,2,1,45,2.500000E+00,"));
  s.sel.sel_tol = 1;
  script::clear_named_parameters(s.script);
  s.params.reader_mode = ReaderMode::CommandRead;
  ASSERT_TRUE(read_para_bytes(s, "C:\\w\\can_Pam.txt", text, false));
  EXPECT_EQ(s.sel.sel_tol, 0.125);
  EXPECT_EQ(param("lx"), 1.5);
}

// Files the reader refuses or reads in part: nothing of a refused file is applied.
TEST_F(ParamFiles, RefusalsAndPartialReads) {
  save(model());
  const std::string good = kv::test::read_all(drive / "w" / "boxA_Pam.txt");
  s.params.reader_mode = ReaderMode::CommandRead;
  const double lx = param("lx");
  const int sets = s.sets.set_count;

  // A named-parameter value that is no number: file and line named, nothing changed.
  std::string bad = good;
  const std::size_t v = bad.find("1.500000E+00,lx");
  ASSERT_NE(v, std::string::npos);
  bad.replace(v, 12, "abc         ");
  ui.notices.clear();
  EXPECT_FALSE(read_para_bytes(s, "C:\\w\\bad_Pam.txt", bad, false));
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_NE(ui.notices[0].find("C:\\w\\bad_Pam.txt"), std::string::npos);
  EXPECT_NE(ui.notices[0].find("行 "), std::string::npos);
  EXPECT_EQ(param("lx"), lx);
  EXPECT_EQ(s.sets.set_count, sets);

  // An array of 20,000 values is refused.
  std::string big = good;
  const std::size_t a = big.find(",5.0000E+01,");
  ASSERT_NE(a, std::string::npos);
  big.replace(a, 12, ",2.0000E+03,");
  EXPECT_FALSE(read_para_bytes(s, "big_Pam.txt", big, false));

  // A header with a version of 1.3 or less: only the header fields.
  const std::string old = ",2,0,-1.3,C:\\w\\x.inp,_o.txt,12,\r\nC:\\other.kva\r\n";
  EXPECT_TRUE(read_para_bytes(s, "old_Pam.txt", old, false));
  EXPECT_DOUBLE_EQ(s.params.file.version, 1.3);
  EXPECT_EQ(param("lx"), lx);

  // A UTF-8 file: values read, fixed points and sets not.
  std::string utf = good;
  utf.replace(utf.find("\r\n") - 1, 1, ",utf8,");
  s.model.constraints.entries.clear();
  EXPECT_TRUE(read_para_bytes(s, "u_Pam.txt", platform::cp932_to_utf8(utf).text, false));
  EXPECT_EQ(s.params.file.para_panel, "Parameter UTF8");
  EXPECT_EQ(s.sets.set_count, sets);
  EXPECT_EQ(param("lx"), 1.5);
}

// Which script the rebuild uses after a read.
TEST_F(ParamFiles, ScriptChoice) {
  kv::test::write_all(drive / "a.kva", "end\n");
  kv::test::write_all(drive / "b.kva", "end\n");
  const std::string A = (drive / "a.kva").string(), B = (drive / "b.kva").string(), gone = (drive / "x.kva").string();
  auto& st = s.script;
  ParamFileDisplay& f = s.params.file;
  struct Case {
    ReaderMode mode;
    std::string P, suffix;
    double version;
    std::string want;
    int font;
  };
  const int green = model::RColor(0, 135, 0), red = model::RColor(250, 0, 0);
  const std::vector<Case> cases = {
      {ReaderMode::CommandRead, B, "", 1, A, green},       // the shown script stays
      {ReaderMode::ResultRead, B, "", 1, B, green},        // same version, P exists
      {ReaderMode::ResultRead, B, "", 2, A, green},        // another version: the shown one
      {ReaderMode::ResultRead, B, "_s.txt", 2, B, red},    // a suffix and another script
      {ReaderMode::ResultRead, gone, "_s.txt", 1, A, 0},   // a missing P never
  };
  for (const Case& c : cases) {
    st.script_slot[1] = A;
    st.script_version = 1;
    f.script_path_e = A;
    f.script_path_e_font = 0;
    s.params.reader_mode = c.mode;
    choose_model_script(s, {c.P, c.suffix, c.version});
    EXPECT_EQ(st.script_slot[1], c.want) << c.P << " " << c.suffix;
    EXPECT_EQ(f.script_path_e_font, c.font) << c.P << " " << c.suffix;
  }
}

// The comparison: data names, the entry limit, and the marks of a changed value.
TEST_F(ParamFiles, ComparisonMarksChangedLinesAndLimitsEntries) {
  ASSERT_EQ(run(head() + "a==1\nb==2\nc==3\nパラメータ変更,L1,a\nパラメータ変更,L2,b\nパラメータ変更,L3,c\nend\n"), 0);
  s.script.para_suffix[0] = "_Pam.txt";
  EXPECT_EQ(define_param_name(s, "C:\\w\\boxA_Pam.txt"), "boxA");
  ui.default_answer = true;
  set_hikaku(s, "*");
  EXPECT_TRUE(s.params.compare.active);
  EXPECT_FALSE(s.params.compare.marks_shown);
  s.script.para_value[3][1] = 4;
  s.params.row.combo_index = 3;
  EXPECT_EQ(para_henka_check(s, 0, 0), 1);
  EXPECT_EQ(s.params.window.gc.at(0, 2), "*");
  EXPECT_EQ(s.params.window.gc.at(0, 1), "");
  EXPECT_EQ(s.params.compare.ha[1], "3");
  EXPECT_EQ(s.params.compare.ha_colour[1], model::RColor(255, 200, 200));

  for (int k = 1; k <= 10; ++k) set_hikaku(s, "C:\\w\\ref" + std::to_string(k) + "_Pam.txt");
  EXPECT_EQ(s.params.compare.items.size(), 11u);
  ui.notices.clear();
  set_hikaku(s, "C:\\w\\ref11_Pam.txt");
  EXPECT_EQ(s.params.compare.items.size(), 11u);
  ASSERT_FALSE(ui.notices.empty());
  EXPECT_EQ(ui.notices.back(), "参照可能な登録データ数(10)をオーバーしています");
}

}  // namespace
}  // namespace kv::params
