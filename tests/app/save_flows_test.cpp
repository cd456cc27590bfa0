// The saves of the output menu after a script run: under a name, refusals,
// and the overwrite of the files of that save.
#include "app/save_flows.h"

#include <gtest/gtest.h>

#include "support/script_run.h"

namespace kv::app {
namespace {

namespace fs = std::filesystem;

struct SaveFlows : kv::test::ScriptRun {
  SaveFlows() : ScriptRun(false) {}
  static std::string script() {
    return "パラメータファイル名,_param.txt\n計算ソフト,calculix,beam.inp\n節点,1,0,0,0\n節点,2,1,0,0\n"
           "出力,\"*NODE\"\n節点選択,ｎ,n,1,2\n節点出力カード,1,n_num+\",\"+n_xyz\nend\n";
  }
};

TEST_F(SaveFlows, UnderANameThenOverTheSameFiles) {
  ASSERT_EQ(run(script()), 0) << out.str();
  ui.default_answer = true;
  const std::string name = (drive / "case_beam.inp").string();
  EXPECT_EQ(save_rename(s, name), output::SaveResult::Saved);
  EXPECT_EQ(kv::test::read_all(drive / "case_beam.inp").substr(0, 9), "*NODE\r\n1,");
  ASSERT_FALSE(ui.questions.empty());
  EXPECT_EQ(ui.questions.back(), name + "に書込みます　★新規作成★");
  EXPECT_EQ(s.output.out_range[0].last, 1);

  fs::remove(drive / "case_beam.inp");
  EXPECT_EQ(save_rewrite(s), output::SaveResult::Saved);
  EXPECT_EQ(ui.questions.back(), "データを case_beam.inp   に上書します。よろしいですか？");
  EXPECT_TRUE(fs::exists(drive / "case_beam.inp"));
}

TEST_F(SaveFlows, RefusedNamesAndAnswersWriteNothing) {
  ASSERT_EQ(run(script()), 0);
  ui.default_answer = true;
  EXPECT_EQ(save_rename(s, (drive / "case.dat").string()), output::SaveResult::Failed);
  // The ending check passes every name in a command-line run; the extension check refuses it.
  EXPECT_EQ(ui.notices.back(), (drive / "case.dat").string() + " は計算用ファイルでありません。計算用入力ファイルを指定してください。");
  EXPECT_EQ(save_rename(s, (drive / "no" / "beam.inp").string()), output::SaveResult::Failed);
  ui.default_answer = false;
  EXPECT_EQ(save_rename(s, (drive / "beam.inp").string()), output::SaveResult::Failed);
  EXPECT_EQ(save_rename(s, ""), output::SaveResult::Failed);
  EXPECT_FALSE(fs::exists(drive / "beam.inp"));
  EXPECT_FALSE(fs::exists(drive / "case.dat"));
}

}  // namespace
}  // namespace kv::app
