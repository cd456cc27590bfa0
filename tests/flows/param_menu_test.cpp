// The main menu's parameter-file reads: the rebuild with the file's values,
// the suffix check of the read with data-source data, and the emergency read
// that needs no script in the window.
#include "flows/param_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/params_state.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "main_window/open_dialog.h"
#include "support/script_run.h"

namespace kv::app {
namespace {

namespace fs = std::filesystem;

struct ParamMenu : kv::test::ScriptRun {
  ParamMenu() : ScriptRun(false) {}
  int dialogs = 0;
  std::string chosen;
  static std::string script(const std::string& nx) {
    return "パラメータファイル名,_parm.txt\n計算ソフト,calculix,m.inp\n出力,\"*HEADING\"\nnx==" + nx +
           "\nパラメータ変更,Size,nx\n節点,1,nx,0,0\nend\n";
  }
  void dialog_returns(const std::string& path) {
    chosen = path;
    s.win.form.open_dialog = [this](Session&, const OpenRequest& r) -> std::optional<std::string> {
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
  ASSERT_EQ(run(script("8")), 0);
  EXPECT_EQ(x_of_node1(), 8);
  dialog_returns((drive / "m_parm.txt").string());
  read_para_RN_NomiClick(s);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(x_of_node1(), 3);
  EXPECT_TRUE(s.script.kari_mode);  // "全体作成" not checked
  EXPECT_FALSE(place(s, Ctl::sansho_para_panel).visible);
}

TEST_F(ParamMenu, WithDataSourceNeedsASuffix) {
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
  s.script.memo_macro.assign(2, "end");
  s.script.script_slot[1] = (drive / "m.kva").string();
  dialog_returns((drive / "m_parm.txt").string());
  Read_para_4Click(s);
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(s.script.kari_mode);
  EXPECT_FALSE(s.params.file.read_para_4_checked);
}

// Opening the menu only prepares the dialog: a later request without a filter
// shows the main edition's parameter filter, one with its own filter keeps it.
TEST_F(ParamMenu, OpeningTheMenuPreparesTheDialogFilterInEveryEdition) {
  ASSERT_EQ(run(script("3")), 0);
  for (Edition e : {Edition::Main, Edition::RNVetch, Edition::QLarinMesh}) {
    s.app.edition = e;
    remembered_filter(s, OpenRequest{"Text (*.txt)|*.txt", 2, ""});
    Read_ParaClick(s);
    const OpenRequest plain = remembered_filter(s, OpenRequest{});
    EXPECT_EQ(plain.filter, "Kestrovan Parameter files (*_parm.txt)|*_parm.txt");
    EXPECT_EQ(plain.filter_index, 1);
    const OpenRequest own = remembered_filter(s, OpenRequest{"RN-Vetch Parameter files (*_parm.txt)|*_parm.txt", 1, ""});
    EXPECT_EQ(own.filter.rfind("RN-Vetch", 0), 0u);
    EXPECT_EQ(remembered_filter(s, OpenRequest{}).filter, own.filter);  // the dialog keeps what it showed last
  }
}

// The data-source reads open the Rh-Vetch dialog only in the model-generator
// edition; the one from the RH-Vetch menu first wants the main script back.
TEST_F(ParamMenu, DataSourceReadsWantTheirEditionAndTheMainScript) {
  ASSERT_EQ(run(script("3")), 0);
  std::vector<std::string> filters;
  s.win.form.open_dialog = [&](Session&, const OpenRequest& r) -> std::optional<std::string> {
    filters.push_back(r.filter);
    return std::nullopt;
  };
  s.app.edition = Edition::Main;
  RhVetch1Click(s);
  EXPECT_TRUE(filters.empty());
  s.app.edition = Edition::RNVetch;
  RhVetch1Click(s);
  ASSERT_EQ(filters.size(), 1u);
  EXPECT_EQ(filters[0], "Rh-Vetch DATA files (*.qui)|*.Qui");

  // Slot 1 holds another script and the main one is gone: no dialog, the message.
  s.script.memo_macro.assign(8, "a=1");  // the window holds a script
  s.script.script_slot[0] = (drive / "gone.kva").string();
  s.script.script_slot[1] = (drive / "other.kva").string();
  s.script.macrok6 = false;
  sw(s, Ctl::Batch_Panel).visible = true;
  ui.notices.clear();
  Read_Rhvetch_GUIClick(s);
  ASSERT_FALSE(ui.notices.empty());
  EXPECT_EQ(ui.notices.back(), "スクリプトを起動してください");
  EXPECT_EQ(filters.size(), 1u);
  EXPECT_FALSE(sw(s, Ctl::Batch_Panel).visible);  // stays hidden after the refusal

  // With the main script there it comes back into slot 1 and the dialog opens.
  kv::test::write_all(drive / "main.kva", "end\n");
  s.script.script_slot[0] = (drive / "main.kva").string();
  sw(s, Ctl::Batch_Panel).visible = true;
  Read_Rhvetch_GUIClick(s);
  EXPECT_EQ(s.script.script_slot[1], s.script.script_slot[0]);
  EXPECT_EQ(s.script.cur_script, s.script.script_slot[0]);
  EXPECT_EQ(filters.size(), 2u);
  EXPECT_TRUE(sw(s, Ctl::Batch_Panel).visible);  // each panel back as it was
}

}  // namespace
}  // namespace kv::app
