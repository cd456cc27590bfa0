// The output file statement in script runs: switches named from the output,
// the default encoding, the name checks and the limit of switches.
#include "output/file_statement.h"

#include <gtest/gtest.h>

#include <string>

#include "script/output_plan.h"
#include "script/solver_pick.h"
#include "support/script_run.h"

namespace kv::output {
namespace {

namespace fs = std::filesystem;

struct FileRun : kv::test::ScriptRun {
  FileRun() : ScriptRun(false) {}
  // The two lines these scripts start with: the parameter file name and the solver with its main
  // file, model.inp. Later switches build their names on the stem of that file.
  static std::string head() { return "パラメータファイル名,_param.txt\n計算ソフト,calculix,model.inp\n"; }
  std::string last_message() const {
    return s.script.process_list.empty() ? "" : s.script.process_list[s.script.process_list.size() - 1];
  }
  // Plan entries count from 1, so the count itself is the index of the last one.
  int last_code() const { return s.output.out_plan[static_cast<std::size_t>(s.output.out_plan_count)].code; }
};

TEST_F(FileRun, ASwitchSendsTheFollowingLinesToTheNewName) {
  fs::create_directories(drive / "w");
  ASSERT_EQ(run(head() + "出力,\"a\"\nファイル名変更,\"_S.NAS\"\n出力,\"b\"\nend\n", {(drive / "w" / "model.inp").string()}), 0)
      << last_message();
  // The name is stored in small letters, followed by two blanks and the code, which is 2 when the
  // switch gives none.
  EXPECT_EQ(s.output.out_text[2], "_s.nas  2");
  EXPECT_EQ(kv::test::read_all(drive / "w" / "model.inp"), "a\r\n");
  // The suffix replaces the extension: model.inp with _s.nas gives model_s.nas. Lines after the
  // switch go there, and the first file keeps only what came before.
  EXPECT_EQ(kv::test::read_all(drive / "w" / "model_s.nas"), "b\r\n");
}

TEST_F(FileRun, TheTwentySixthSwitchIsRefused) {
  std::string t = head();
  for (int k = 1; k <= 26; ++k) t += "ファイル名変更,_s.nas\n";
  run(t + "end\n");
  // The refused switch leaves the file count at 30, not at 26.
  EXPECT_EQ(s.output.out_file_count, 30);
  EXPECT_EQ(last_message(),
            "Error Exceed Limitation of file Name change(Max=30)  Num=29  (Limitation)Max=25000 Num=26  _s.nas");
}

TEST_F(FileRun, DefaultEncodingAndPlanCodes) {
  // A switch with an encoding but no name sets the default for those after it, so _b.inp gets code
  // 6 without an item of its own.
  run(head() + "ファイル名変更,,utf8\nファイル名変更,_b.inp\nend\n");
  EXPECT_TRUE(said("Write down File at UTF-8 Format"));
  EXPECT_EQ(last_code(), 6);
  run(head() + "ファイル名変更,_b.inp,delete\nend\n");
  EXPECT_EQ(last_code(), 8);
  EXPECT_TRUE(said("Delete file _b.inp"));
}

// The name part before the period has 11 characters in the first two cases, the figure shown as
// dami. A name without a period needs no_period, and no_period in turn refuses a name that has
// one.
TEST_F(FileRun, NameChecks) {
  struct Case {
    std::string items, message;
  } cases[] = {
      {"_abcdefghij.txt", "エラー　入力①又は②　設定不適切です  dami=11  _abcdefghij.txt"},
      // A longer name with a fixed code would empty the file just written.
      {"_abcdefghij.txt,utf8", "エラー　入力①又は②　設定不適切です  dami=11  _abcdefghij.txt"},
      {"_s", "ERROR. File name without Period  not acceptable. Use Period.  Otherwise write down no_period to 2nd input.  _s"},
      {"_s.txt,no_period", "ERROR. File name not acceptable. Period not necessary.   _s.txt"},
      {"\"_s.txt", "エラー　ダブルクオテーションが不適切です  または　出力未記載  \"_s.txt"},
  };
  for (const Case& c : cases) {
    run(head() + "ファイル名変更," + c.items + "\nend\n");
    EXPECT_EQ(last_message(), c.message) << c.items;
  }
  // The same long name is accepted when the second item is a plain number.
  run(head() + "ファイル名変更,_abcdefghij.txt,3\nend\n");
  EXPECT_EQ(s.output.out_text[1], "_abcdefghij.txt  3");
  EXPECT_FALSE(s.script.err_flag) << last_message();
}

// The sibling suite's friction conditions: the lines written into a
// "_qhxin.txt" switch are collected until the next switch, which needs more
// than nine blanks in them; the saved file becomes the friction file.
TEST_F(FileRun, FrictionLinesAreCollectedForTheSiblingSolver) {
  fs::create_directories(drive / "w");
  const std::string lines = "出力,\"fric 1 2\"\n出力,\"fric 3 4\"\n出力,\"fric 5 6\"\n";
  auto script = [&](const std::string& friction) {
    return "パラメータファイル名,_param.txt\n計算ソフト,qlarin,model.unv\n出力,\"a\"\nファイル名変更,_qhxin.txt\n" + friction +
           "ファイル名変更,_b.unv\n出力,\"b\"\nend\n";
  };
  auto& extra = s.output.slot_out_extra;
  s.solver_pick.e_qlarin = "C:\\q\\ql.exe";
  // Each line adds three blanks, counting the one before it, so three lines make exactly nine and
  // are refused. The fourth line below brings twelve.
  EXPECT_EQ(run(script(lines)), 1);
  EXPECT_EQ(last_message(), "エラー　摩擦設定の出力記述が不適切です");
  // The text collected so far stays in the slot even though the run failed.
  EXPECT_EQ(extra[2][0], "+* fric 1 2 fric 3 4 fric 5 6");

  s.solver_pick.e_qlarin = "C:\\q\\ql.exe";
  ASSERT_EQ(run(script(lines + "出力,\"fric 7 8\"\n"), {(drive / "w" / "model.unv").string()}), 0) << last_message();
  EXPECT_EQ(extra[2][0], "+* fric 1 2 fric 3 4 fric 5 6 fric 7 8");
  // Slot 1 receives the path of the saved file, slot 2 the collected text. The file itself still
  // gets each line separately.
  EXPECT_TRUE(extra[1][0].ends_with("model_qhxin.txt")) << extra[1][0];
  EXPECT_EQ(kv::test::read_all(drive / "w" / "model_qhxin.txt"), "fric 1 2\r\nfric 3 4\r\nfric 5 6\r\nfric 7 8\r\n");

  s.solver_pick.e_qlarin = "C:\\q\\ql.exe";
  // Without the leading underscore the name is refused, and the message tells the user the form to
  // use.
  run("計算ソフト,qlarin,model.unv\nファイル名変更,qhxin.txt\nend\n");
  EXPECT_EQ(last_message(),
            "エラー　摩擦設定は、ファイル名変更,_qhxin.txt と設定し、条件記述願います。記述された摩擦条件にて計算実施します。"
            "他の方法では摩擦設定できません");
  // Without the sibling solver nothing is collected.
  extra[2][0].clear();
  // With the other solver these three lines bring no collected text; the slot was emptied just
  // before, so nothing from the earlier runs can remain in it.
  run(head() + "ファイル名変更,_qhxin.txt\n" + lines + "ファイル名変更,_b.inp\nend\n");
  EXPECT_EQ(extra[2][0], "");
}

}  // namespace
}  // namespace kv::output
