#include "solver/solver_command.h"

#include <gtest/gtest.h>

#include "app/session.h"
#include "support/test_support.h"

namespace kv::solver {
namespace {

struct Solver : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  void line(std::vector<std::string> items) {
    s.script.line_tok.fill("");
    for (std::size_t k = 0; k < items.size(); ++k) s.script.line_tok[k] = items[k];
    Define_Solver(s, 3);
  }
  std::string last() const { return s.script.process_list.empty() ? "" : s.script.process_list[s.script.process_list.size() - 1]; }
};

TEST_F(Solver, WordsGiveCodesAndRadioButtons) {
  struct {
    const char* word;
    double code;
    SolverRadio radio;
  } cases[] = {
      {"HEAT3", 3, SolverRadio::Nisa},    {"heat", 2, SolverRadio::Nisa},       {"front", 56, SolverRadio::Front},
      {"frontistr", 55, SolverRadio::Front}, {"*frontc", 57.0, SolverRadio::Front}, {"calculix", 40, SolverRadio::Calculix},
      {"abaqus", 30, SolverRadio::Abaqus}, {"marc", 20, SolverRadio::Marc},
  };
  for (const auto& c : cases) {
    s.script.err_flag = false;
    line({"計算ソフト", c.word, "a.inp"});
    EXPECT_DOUBLE_EQ(s.app.solver_code[10], c.code) << c.word;
    EXPECT_EQ(s.solver.radio, c.radio) << c.word;
  }
  line({"計算ソフト", "elf2", "a.inp"});
  EXPECT_EQ(last(), "エラー、項目　計算ソフトの指定が誤りです。現在の入力＝elf2");
}

TEST_F(Solver, DataFileNameAndOutputNumber) {
  line({"計算ソフト", "calculix", "beam.inp"});
  EXPECT_EQ(s.app.data_ext, ".inp");
  EXPECT_EQ(s.output.out_name_part[1], "beam");
  EXPECT_EQ(s.output.out_range[0].first, 1);
  EXPECT_FALSE(s.script.err_flag);
  EXPECT_EQ(last(), "計算ソフト=calculix　バッチ順=1　ピリオド前のつづり=beam データ拡張子=.inp 出力回数=1  Jbat=1 Auto    Solver_Set_To=40");
  line({"計算ソフト", "calculix", "a.b.inp"});
  EXPECT_EQ(last(), "エラー、項目2番目 拡張子指定が誤りです。現在の入力＝a.b.inp");
  s.script.err_flag = false;
  line({"計算ソフト", "calculix", "b.inp", "", "2"});
  EXPECT_EQ(last(), "エラー、1つめのファイルが空白です。　出力関連の命令が、一度も実行されていません。");
}

TEST_F(Solver, CalculixOptionsAndTheInputFolderRun) {
  line({"計算ソフト", "calculix", "a.inp", "spo", "pas"});
  EXPECT_DOUBLE_EQ(s.app.solver_code[10], 40.4);
  EXPECT_EQ(s.solver.combo_static, 4);
  EXPECT_EQ(s.output.out_range[0].first, 1);  // item 4 is the option, no output number
  line({"計算ソフト", "calculix", "a.inp", "", "", "", "nyuury"});
  EXPECT_DOUBLE_EQ(s.app.solver_code[10], -40);
}

}  // namespace
}  // namespace kv::solver
