// The main menu's parameter-file reads: the rebuild with the file's values,
// the suffix check of the read with data-source data, and the emergency read
// that needs no script in the window.
#include "app/param_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/script_run.h"

namespace kv::app {
namespace {

namespace fs = std::filesystem;

// Fixture for the parameter reads: the script below writes and later reads back a parameter file,
// and the tests watch the number of dialogs and the x of node 1.
struct ParamMenu : kv::test::ScriptRun {
  ParamMenu() : ScriptRun(false) {}
  int dialogs = 0;
  std::string chosen;
  // Node 1 takes its x from nx, so its coordinate shows which value the last run used: 3 when it
  // came from the file, 8 when it came from the script.
  static std::string script(const std::string& nx) {
    return "パラメータファイル名,_parm.txt\n計算ソフト,calculix,m.inp\n出力,\"*HEADING\"\nnx==" + nx +
           "\nパラメータ変更,Size,nx\n節点,1,nx,0,0\nend\n";
  }
  // Installs a file dialog that answers with the given path. The handler reads the member when it
  // is called and holds a pointer to the fixture, so it must not outlive it.
  void dialog_returns(const std::string& path) {
    chosen = path;
    s.app.form.open_dialog = [this](Session&, const OpenRequest& r) -> std::optional<std::string> {
      ++dialogs;
      EXPECT_NE(r.filter.find("(*_parm.txt)|*_parm.txt"), std::string::npos) << r.filter;
      return chosen;
    };
  }
  double x_of_node1() { return at(1)[0]; }
};

TEST_F(ParamMenu, ParametersOnlyRebuildsTentativelyWithTheFilesValues) {
  ASSERT_EQ(run(script("3"), {(drive / "m.inp").string()}), 0) << out.str() << err.str();
  ASSERT_TRUE(fs::exists(drive / "m_parm.txt"));
  // This run is given no file argument and m_parm.txt keeps nx 3. Node 1 at 8 beforehand shows
  // that the later 3 can come only from the file.
  ASSERT_EQ(run(script("8")), 0);
  EXPECT_EQ(x_of_node1(), 8);
  dialog_returns((drive / "m_parm.txt").string());
  read_para_RN_NomiClick(s);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(x_of_node1(), 3);
  EXPECT_TRUE(s.script.kari_mode);  // "全体作成" not checked
  EXPECT_FALSE(place(s, "sansho_para_panel").visible);
}

TEST_F(ParamMenu, WithDataSourceNeedsASuffix) {
  // This script names no parameter file, so there is no suffix to check against and the read stops
  // before the dialog. The installed handler would otherwise raise the count.
  ASSERT_EQ(run("計算ソフト,calculix,m.inp\n節点,1,0,0,0\n節点,2,1,0,0\n節点,3,2,0,0\n節点,4,3,0,0\nend\n"), 0);
  dialog_returns((drive / "m_parm.txt").string());
  ui.notices.clear();
  Read_Para_And_RVClick(s);
  EXPECT_EQ(dialogs, 0);
  ASSERT_FALSE(ui.notices.empty());
  EXPECT_EQ(ui.notices.back(), "左下の起動パネル(ボタン)クリック　スクリプトを読込んで下さい (5)");
}

TEST_F(ParamMenu, EmergencyReadRunsWithoutAScriptInTheWindow) {
  ASSERT_EQ(run(script("3"), {(drive / "m.inp").string()}), 0) << out.str() << err.str();
  // Both macro lines become a bare "end", so the window holds nothing that could build the model.
  s.script.memo_macro.assign(2, "end");
  s.script.script_slot[1] = (drive / "m.kva").string();
  dialog_returns((drive / "m_parm.txt").string());
  Read_para_4Click(s);
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(s.script.kari_mode);
  EXPECT_FALSE(s.params.file.read_para_4_checked);
}

}  // namespace
}  // namespace kv::app
