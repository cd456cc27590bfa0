// The saves of the output menu after a script run: under a name, refusals,
// and the overwrite of the files of that save.
#include "flows/save_flows.h"

#include <gtest/gtest.h>

#include "common/heat_state.h"
#include "common/output_file_boxes.h"
#include "heat/can_body.h"
#include "script/info_state.h"
#include "main_window/main_window_state.h"
#include "script/output_plan.h"
#include "params/build.h"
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
  // The overwrite item names the file; the next save proposes it again.
  EXPECT_EQ(text_of(s.win.form, Ctl::Output_1).caption, "case_beam& 前回のバッチ計算デ－タに上書");
  EXPECT_EQ(s.info.edit_save, name);
  EXPECT_EQ(s.info.edit_kaku, ".inp");
  EXPECT_EQ(deck_save_request(s).proposed, name);
  // The information window's first output-file box names the file.
  const app::OutputFileBoxes& boxes = s.part<app::OutputFileBoxes>();
  EXPECT_EQ(boxes.items[1], std::vector<std::string>{"case_beam.inp"});
  EXPECT_EQ(boxes.text[1], "case_beam.inp");

  fs::remove(drive / "case_beam.inp");
  EXPECT_EQ(save_rewrite(s), output::SaveResult::Saved);
  EXPECT_EQ(ui.questions.back(), "データを case_beam.inp   に上書します。よろしいですか？");
  EXPECT_TRUE(fs::exists(drive / "case_beam.inp"));
  EXPECT_EQ(boxes.items[1], std::vector<std::string>{"case_beam.inp"});  // the rebuild emptied it first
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

// The dialog proposes the deck the solver command names, beside the script;
// after a save under a name, that deck while the same script is current.
// Another deck (a read one, another script's save) is never proposed: one
// Return would overwrite it.
TEST_F(SaveFlows, TheDialogProposesTheScriptsDeckBesideIt) {
  ASSERT_EQ(run(script()), 0);
  ui.default_answer = true;
  const std::string beside = (drive / "beam.inp").string();
  EXPECT_EQ(s.script.cur_script, (drive / "m.kva").string());
  EXPECT_EQ(deck_save_request(s).proposed, beside);
  EXPECT_EQ(deck_save_request(s).initial_folder, drive.path().string() + "/");
  s.info.edit_save = "/w/old_case.nas";  // a deck read in
  EXPECT_EQ(deck_save_request(s).proposed, beside);
  const std::string saved = (drive / "case_beam.inp").string();
  ASSERT_EQ(save_rename(s, saved), output::SaveResult::Saved);
  EXPECT_EQ(deck_save_request(s).proposed, saved);
  s.script.cur_script = (drive / "sub" / "plate.kva").string();  // another script made current
  EXPECT_EQ(deck_save_request(s).proposed, (drive / "sub" / "beam.inp").string());
  // The model-generator edition proposes its heat-exchanger data's name.
  s.heat.boiler.data_file = "/w/rv/plant.rvd";
  s.app.edition = Edition::RNVetch;
  EXPECT_EQ(deck_save_request(s).proposed, "/w/rv/plant.inp");
}

// The model-generator edition saves only a model made from a loaded design
// whose data source has run.
TEST_F(SaveFlows, GeneratorEditionNeedsADesignThatRan) {
  ASSERT_EQ(run(script()), 0);
  s.app.edition = Edition::RNVetch;
  ui.default_answer = true;
  const std::string name = (drive / "g_beam.inp").string();
  app::sw(s, app::Ctl::RjVetch).visible = true;
  s.heat.boiler_loaded = false;
  EXPECT_EQ(save_rename(s, name), output::SaveResult::Failed);
  EXPECT_TRUE(ui.questions.empty());
  s.heat.boiler_loaded = true;
  s.heat.boiler.panels.rv_time.font = heat::rgb(0, 128, 0);  // no run of the data source
  EXPECT_EQ(save_rename(s, name), output::SaveResult::Failed);
  ASSERT_FALSE(ui.notices.empty());
  EXPECT_EQ(ui.notices.back(), "RH-Vetchにて計算実行されておりません。(計算回数０回) 　データ保存＆計算はできません。");
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_FALSE(fs::exists(name));
}

// A long first output of a loaded design asks when the combustion regions of
// the design and of the model differ; "no" saves nothing.
TEST_F(SaveFlows, GeneratorEditionAsksWhenTheCombustionRegionsDiffer) {
  ASSERT_EQ(run(script()), 0);
  s.app.edition = Edition::RNVetch;
  s.heat.boiler_loaded = true;
  s.heat.boiler.panels.rv_time.font = heat::rgb(0, 0, 255);
  s.heat.boiler.para.assign(1000, 0.0);
  s.heat.boiler.para[912] = 9;  // the design's front region; the model sets none
  ui.default_answer = false;
  const std::string name = (drive / "g_beam.inp").string();
  const char* warning = "RH_Vetch計算の（非）燃焼域（前後）は9 0ですがRN_Vetch の設定領域は 0 0 です　本設定で良いですか？";
  for (int last : {80, 79}) {
    ui.questions.clear();
    s.output.out_range[1] = {1, last};
    EXPECT_EQ(save_rename(s, name), output::SaveResult::Failed);
    const bool asked = !ui.questions.empty() && ui.questions.front() == warning;
    EXPECT_EQ(asked, last == 80) << last;
  }
  EXPECT_FALSE(fs::exists(name));
}

// With the can-body import panel shown and its box ticked, a rebuild whose
// can body no longer matches the imported one is told; a save then writes
// nothing, the build button only tells.
TEST_F(SaveFlows, AChangedCanBodyIsToldAndStopsTheSaves) {
  ASSERT_EQ(run(script()), 0) << out.str();
  ui.default_answer = true;
  s.heat.boiler_loaded = true;  // a rebuild without design data takes the panel away
  s.heat.boiler.panels.torikomi_shown = true;
  s.win.keep_results = true;  // nothing imported yet: the two rows differ
  const std::string name = (drive / "can_beam.inp").string();
  const std::string ja = heat::kImportMismatch;
  const std::string en = "Height or Flange does not match the Imported Data.  Settings seem changed.  Match the sizes and Rebuild.";
  for (const bool eng : {false, true}) {
    s.app.eng_mode = eng;
    ui.notices.clear();
    EXPECT_EQ(save_rename(s, name), output::SaveResult::Failed);
    ASSERT_EQ(ui.notices.size(), 1u);
    EXPECT_EQ(ui.notices[0], eng ? en : ja);
    EXPECT_FALSE(fs::exists(name));
  }
  s.app.eng_mode = false;
  ui.notices.clear();
  params::Button1Click(s);
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0], ja);
  // Unticked, the same save goes through; then an overwrite with the box
  // ticked again is stopped and leaves the file as it was.
  s.win.keep_results = false;
  s.heat.boiler_loaded = false;  // the design-data file-name rules stay out of this save
  ASSERT_EQ(save_rename(s, name), output::SaveResult::Saved);
  fs::remove(name);
  s.heat.boiler_loaded = true;
  s.heat.boiler.panels.torikomi_shown = true;
  s.win.keep_results = true;
  ui.notices.clear();
  EXPECT_EQ(save_rewrite(s), output::SaveResult::Failed);
  EXPECT_EQ(ui.notices, std::vector<std::string>{ja});
  EXPECT_FALSE(fs::exists(name));
  // The panel hidden: no check.
  s.heat.boiler.panels.torikomi_shown = false;
  s.heat.boiler_loaded = false;
  EXPECT_EQ(save_rewrite(s), output::SaveResult::Saved);
}

TEST(OverwriteCaption, NamesTheFileCutAfterThirtyCharacters) {
  const std::string x29(29, 'x'), x30(30, 'x');
  const struct {
    std::string saved;
    bool eng;
    std::string caption;
  } cases[] = {
      {"/w/case.inp", true, "OverWrite to case"},
      {"/w/" + x29 + ".inp", false, x29 + "& 前回のバッチ計算デ－タに上書"},
      {"/w/" + x30 + ".inp", true, "OverWrite to " + x30 + "…"},
      {"/w/" + x30 + "y.inp", true, "OverWrite to " + x30 + "…"},
      // A double-byte character counts once and is never split.
      {"/w/" + x29 + "梁.inp", true, "OverWrite to " + x29 + "梁…"},
      {"/w/" + x29 + "梁梁.inp", true, "OverWrite to " + x29 + "梁…"},
  };
  for (const auto& c : cases) EXPECT_EQ(overwrite_caption(c.saved, c.eng), c.caption) << c.saved;
}

// A save from the window never writes over an input of the run it rebuilds
// (the deck the script read, a file that deck included) through any file of
// the save: nothing of it is written, and the user is told why in the words
// a command-line run uses.
TEST_F(SaveFlows, NoFileOfTheSaveIsAnInputOfTheRun) {
  const std::string job_text = "*NODE, NSET=NALL\n1, 0, 0, 0\n*INCLUDE, INPUT=case_beam_Pam.txt\n";
  const std::string pam = "*NODE\n7, 0, 0, 1\n";
  kv::test::write_all(drive / "job_beam.inp", job_text);
  kv::test::write_all(drive / "case_beam_Pam.txt", pam);
  std::string plan = script();
  plan.insert(plan.find("節点,"), "ファイル入力,job_beam,.inp\n");
  ASSERT_EQ(run_window(plan), 0) << out.str();
  ui.default_answer = true;
  struct Case {
    const char* saved;  // the deck saved
    const char* input;  // the file of the save that is an input
  };
  for (const Case& c : {Case{"case_beam.inp", "case_beam_Pam.txt"}, Case{"job_beam.inp", "job_beam.inp"}}) {
    SCOPED_TRACE(c.saved);
    ui.notices.clear();
    EXPECT_NE(save_rename(s, (drive / c.saved).string()), output::SaveResult::Saved);
    // The command line's words (the input named as the deck's line names it).
    const std::string head = "エラー　出力ファイル " + (drive / c.input).string() + " はこの実行の入力ファイル（";
    std::string why, list;
    for (const std::string& m : messages()) {
      list += m + "\n";
      if (m.starts_with(head) && m.ends_with("）です。保存しません。")) why = m;
    }
    ASSERT_FALSE(why.empty()) << list;
    ASSERT_FALSE(ui.notices.empty());
    EXPECT_EQ(ui.notices.back(), why);
  }
  EXPECT_EQ(kv::test::read_all(drive / "job_beam.inp"), job_text);
  EXPECT_EQ(kv::test::read_all(drive / "case_beam_Pam.txt"), pam);
  EXPECT_FALSE(fs::exists(drive / "case_beam.inp"));
  EXPECT_FALSE(fs::exists(drive / "case_beam_param.txt"));
  // Under another name the same run saves.
  EXPECT_EQ(save_rename(s, (drive / "other_beam.inp").string()), output::SaveResult::Saved);
  EXPECT_TRUE(fs::exists(drive / "other_beam_Pam.txt"));
}

}  // namespace
}  // namespace kv::app
