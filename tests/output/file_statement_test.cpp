// The output file statement in script runs: switches named from the output,
// the default encoding, the name checks and the limit of switches.
#include "output/file_statement.h"

#include <gtest/gtest.h>

#include <string>

#include "support/script_run.h"

namespace kv::output {
namespace {

namespace fs = std::filesystem;

struct FileRun : kv::test::ScriptRun {
  FileRun() : ScriptRun(false) {}
  static std::string head() { return "パラメータファイル名,_param.txt\n計算ソフト,calculix,model.inp\n"; }
  std::string last_message() const {
    return s.script.process_list.empty() ? "" : s.script.process_list[s.script.process_list.size() - 1];
  }
  int last_code() const { return s.output.out_plan[static_cast<std::size_t>(s.output.out_plan_count)].code; }
};

TEST_F(FileRun, ASwitchSendsTheFollowingLinesToTheNewName) {
  fs::create_directories(drive / "w");
  ASSERT_EQ(run(head() + "出力,\"a\"\nファイル名変更,\"_S.NAS\"\n出力,\"b\"\nend\n", {(drive / "w" / "model.inp").string()}), 0)
      << last_message();
  EXPECT_EQ(s.output.out_text[2], "_s.nas  2");
  EXPECT_EQ(kv::test::read_all(drive / "w" / "model.inp"), "a\r\n");
  EXPECT_EQ(kv::test::read_all(drive / "w" / "model_s.nas"), "b\r\n");
}

TEST_F(FileRun, TheTwentySixthSwitchIsRefused) {
  std::string t = head();
  for (int k = 1; k <= 26; ++k) t += "ファイル名変更,_s.nas\n";
  run(t + "end\n");
  EXPECT_EQ(s.output.out_file_count, 30);
  EXPECT_EQ(last_message(),
            "Error Exceed Limitation of file Name change(Max=30)  Num=29  (Limitation)Max=25000 Num=26  _s.nas");
}

TEST_F(FileRun, DefaultEncodingAndPlanCodes) {
  run(head() + "ファイル名変更,,utf8\nファイル名変更,_b.inp\nend\n");
  EXPECT_TRUE(said("Write down File at UTF-8 Format"));
  EXPECT_EQ(last_code(), 6);
  run(head() + "ファイル名変更,_b.inp,delete\nend\n");
  EXPECT_EQ(last_code(), 8);
  EXPECT_TRUE(said("Delete file _b.inp"));
}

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
  run(head() + "ファイル名変更,_abcdefghij.txt,3\nend\n");
  EXPECT_EQ(s.output.out_text[1], "_abcdefghij.txt  3");
  EXPECT_FALSE(s.script.err_flag) << last_message();
}

}  // namespace
}  // namespace kv::output
