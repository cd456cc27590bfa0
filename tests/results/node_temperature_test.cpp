// Node temperatures read from a text file by the file input command, and the
// node selection's post form acting once the file opened the panel.
#include <gtest/gtest.h>

#include <string>

#include "support/script_run.h"

namespace kv::results {
namespace {

struct NodeTemps : test::ScriptRun {
  NodeTemps() : ScriptRun(false) {}
  double temp(int n) { return s.model.node_vec[static_cast<std::size_t>(model::node_row(s.model, n))][4]; }
  int run_with(const std::string& lines) {
    test::write_all(drive / "t.txt", "node,temperature\n" + lines);
    return run("節点,12,0,0,0\n節点,13,1,0,0\n節点,14,2,0,0\nファイル入力,t,.txt,node_temp,1\n節点選択,post,温度\nend\n");
  }
};

TEST_F(NodeTemps, OneLinePerNodeOpensThePanel) {
  EXPECT_EQ(run_with("12,25.5,\n13,1.5E+02,\n14,30\n"), 0);
  EXPECT_DOUBLE_EQ(temp(12), 25.5);
  EXPECT_DOUBLE_EQ(temp(13), 150);
  EXPECT_DOUBLE_EQ(temp(14), 30);
  EXPECT_TRUE(s.model.post_panel_shown);
  EXPECT_TRUE(said("解析結果デ-タ 温度 が設定されました。　iw=0"));
  EXPECT_DOUBLE_EQ(s.model.plot_value[static_cast<std::size_t>(model::node_row(s.model, 13))], 150);
}

TEST_F(NodeTemps, OtherLineCountsKeepThePanelClosed) {
  // A node the model does not hold is skipped; its line still counts.
  run_with("12,25.5,\n13,1.5E+02,\n14,30\n99,1,\n");
  EXPECT_DOUBLE_EQ(temp(14), 30);
  EXPECT_FALSE(s.model.post_panel_shown);
  EXPECT_TRUE(ui.notices.empty());
}

TEST_F(NodeTemps, UnreadableLineIsNamed) {
  run_with("12,25.5,\n13,abc\n14,30\n");
  EXPECT_DOUBLE_EQ(temp(12), 25.5);
  EXPECT_DOUBLE_EQ(temp(13), 0);
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_NE(ui.notices[0].find("line 3"), std::string::npos);
  EXPECT_NE(ui.notices[0].find("t.txt"), std::string::npos);
}

}  // namespace
}  // namespace kv::results
