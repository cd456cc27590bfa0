/*
 * Checks running, registering and removing the numbered start-up scripts, along with the script
 * window and the provisional run from the file dialog. A test stores a script path in
 * settings.kidou_script, and sometimes a partner in kidou_pair, then calls kidou_jikkou for a
 * start without arguments or kidou_jikkou_j for a given slot. The run first resets what the last
 * script left, then fills script_slot and adds its messages to process_list, which the tests
 * search. Several tests therefore plant leftovers before the call, because a clean session would
 * pass even if the reset did nothing.
 */
#include "shell/startup_scripts.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/editor_state.h"
#include "common/graph_state.h"
#include "common/heat_state.h"
#include "common/params_state.h"
#include "common/view_panel_state.h"
#include "script/info_state.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "script/output_plan.h"
#include "platform/paths.h"
#include "shell/batch.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "solver/solver_state.h"
#include "support/test_support.h"

namespace kv::app {
namespace {
namespace fs = std::filesystem;

// A window-started program (no command-line argument) on a temporary drive.
struct Started {
  // The session is constructed from ui and d, so both must be declared before it; they also
  // outlive it on destruction.
  test::TempDir d;
  platform::HeadlessUiHost ui;
  Session s{ui, d.path()};
  std::ostringstream err;
  Started() {
    // EXPECT is used because the fatal ASSERT macros need a function returning void and cannot
    // stand in a constructor.
    EXPECT_TRUE(test::small_store(s, 2500, 7500));
    fs::create_directories(d / "w");
  }
  // The file's CP932 path; its name on disk is the native form.
  std::string script(const std::string& name, const std::string& text) {
    // The returned path is the form the settings hold, while the file is written under the
    // converted name. The conversion result is used unchecked, so a test must choose a name that
    // converts.
    const std::string path = (d / "w").string() + "/" + name;
    test::write_all(*platform::to_native_path(path, s.app.drive_root), text);
    return path;
  }
  // Matches any part of any message, so a short fragment can hit an unrelated one; pick text that
  // occurs only in the message meant.
  bool said(const std::string& text) const {
    for (const std::string& m : s.script.process_list)
      if (m.find(text) != std::string::npos) return true;
    return false;
  }
};

// The empty argument list makes kidou_jikkou take slot 1. The script stops at its first quit, so
// the count in the closing message is 1 and b=2, which stands after it, leaves no message. The
// slot number is kept twice, as a number in move_steps[0] and as text in script_num.
TEST(StartupScripts, WithoutArgumentsSlotOneRunsUpToItsFirstQuit) {
  Started t;
  t.s.app.settings.kidou_script[1] = t.script("s.kva", "a=1\r\nquit\r\nb=2\r\nend\r\n");
  bool running_during = false;
  // startup_running is true only while the run lasts, so it has to be sampled from inside through
  // the message callback; the |= keeps a single sighting.
  t.s.script.on_message = [&](std::string_view) { running_during |= t.s.script.startup_running; };
  EXPECT_EQ(kidou_jikkou(t.s, {}, t.d.path(), t.err), kExitOk);
  EXPECT_TRUE(t.said("【仮作成】 終了  　Quit 出現回数=【1 】"));
  EXPECT_FALSE(t.said("b "));
  EXPECT_EQ(t.s.app.settings.move_steps[0], 1);
  EXPECT_EQ(t.s.info.script_num, "1");
  EXPECT_TRUE(running_during);
  EXPECT_FALSE(t.s.script.startup_running);
  EXPECT_FALSE(t.s.app.close_requested);  // the program stays open
  EXPECT_TRUE(t.s.app.command_log_path.empty());
}

TEST(StartupScripts, RunningASlotTwiceGivesTheSameState) {
  Started t;
  t.s.app.settings.kidou_script[3] = t.script("s3.kva", "a=1\r\nend\r\n");
  // A pair is two parts, each closed by _$$_. Here the first is cont_a.kva, which lands in
  // script_slot[2], and the second is empty.
  t.s.app.settings.kidou_pair[3] = t.script("cont_a.kva", "b=1\r\nend\r\n") + "_$$_" + "_$$_";
  for (int run = 1; run <= 2; ++run) {
    // Set again in each round, so the second run also has a loaded design to forget.
    t.s.heat.boiler_loaded = true;  // a loaded heat-exchanger design is forgotten
    kidou_jikkou_j(t.s, 3);
    EXPECT_FALSE(t.s.heat.boiler_loaded);
    EXPECT_EQ(t.s.script.script_slot[1], (t.d / "w" / "s3.kva").string()) << run;
    EXPECT_EQ(t.s.script.script_slot[2], (t.d / "w" / "cont_a.kva").string()) << run;
    EXPECT_TRUE(t.s.editor.continuous_panels_shown) << run;
    EXPECT_EQ(t.s.app.settings.move_steps[0], 3);
    EXPECT_EQ(t.s.info.script_num, "3");
  }
}

// Every start-up run puts the view buttons, the axis labels and the
// emergency-save item into the language of the interface.
TEST(StartupScripts, TheViewCaptionsFollowTheLanguage) {
  Started t;
  t.s.app.settings.kidou_script[4] = t.script("v.kva", "a=1\r\nend\r\n");
  // The Japanese emergency-save caption shows this folder as its real path, <drive>/KT/, while the
  // English one names no folder.
  t.s.app.work_folder = "C:\\KT\\";
  for (const bool eng : {true, false}) {
    t.s.app.eng_mode = eng;
    // Clearing the captions before each run proves that the run wrote them and that they are not
    // left from the other language.
    t.s.view_panel.button_caption = {};
    t.s.params.out_kinkyuu_caption.clear();
    kidou_jikkou_j(t.s, 4);
    EXPECT_EQ(t.s.view_panel.button_caption[1], eng ? "Front" : "正面");
    EXPECT_EQ(t.s.view_panel.button_caption[6], eng ? "Buttom" : "下面");
    EXPECT_EQ(t.s.view_panel.axis_label, eng ? "XRot  YRot  ZRot" : "Ｘ軸  Ｙ軸  Ｚ軸");
    EXPECT_EQ(t.s.params.out_kinkyuu_caption, eng ? "  Save Parameter for emergenecy" : "  緊急用パラメ-タ保存 保存先 " + (t.s.app.drive_root / "KT").string() + "/");
  }
}

// A PrePost routine in the pair stays in slot 2 without the continuous-run panels.
TEST(StartupScripts, APrepostPairIsNotSwitchedTo) {
  Started t;
  t.s.app.settings.kidou_script[2] = t.script("m.kva", "end\r\n");
  // The first part still goes to slot 2 as with any pair; its PrePost name only keeps the
  // continuous-run panels from being shown.
  t.s.app.settings.kidou_pair[2] = t.script("PrePost_2.kva", "end\r\n") + "_$$_x_$$_";
  kidou_jikkou_j(t.s, 2);
  EXPECT_EQ(t.s.script.script_slot[2], (t.d / "w" / "PrePost_2.kva").string());
  EXPECT_FALSE(t.s.editor.continuous_panels_shown);
}

// The level is 0 for a name with 連鋳ノ型 and 1 for 連鋳型 or model in the Main edition, so the single ノ
// decides. In the RNVetch edition model gives 0 as well. The first half goes through a whole run
// to show that the level is also reported; the table calls gokan_ren_set directly.
TEST(StartupScripts, CompatibilityLevelFollowsTheFileName) {
  Started t;
  t.s.app.settings.kidou_script[1] = t.script("連鋳ノ型_1.kva", "円筒座標,1,0,0,0\r\nend\r\n");
  kidou_jikkou(t.s, {}, t.d.path(), t.err);
  EXPECT_EQ(t.s.win.gokan_c, 0);
  // The failure text shows the first message, and the check for an empty list keeps the index
  // valid when nothing was reported.
  EXPECT_TRUE(t.said("互換レベル=0")) << (t.s.script.process_list.empty() ? "" : t.s.script.process_list[0]);
  struct {
    const char* path;
    Edition edition;
    int level;
  } cases[] = {{"/w/連鋳ノ型_1.kva", Edition::Main, 0},
               {"/w/連鋳型_1.kva", Edition::Main, 1},
               {"/w/model.kva", Edition::Main, 1},
               {"/w/model.kva", Edition::RNVetch, 0}};
  for (const auto& c : cases) {
    t.s.app.edition = c.edition;
    gokan_ren_set(t.s, c.path);
    EXPECT_EQ(t.s.win.gokan_c, c.level) << c.path;
  }
}

TEST(StartupScripts, AMissingSlotScriptStillResetsAndRunsNothing) {
  Started t;
  t.s.script.script_slot[2] = "/w/old.kva";
  // The path is registered but no such file is written. The slot number is still recorded and the
  // old slot 2 is emptied, while no message appears.
  t.s.app.settings.kidou_script[4] = (t.d / "w" / "gone.kva").string();
  kidou_jikkou_j(t.s, 4);
  EXPECT_TRUE(t.s.script.script_slot[2].empty());
  EXPECT_TRUE(t.s.script.process_list.empty());
  EXPECT_EQ(t.s.app.settings.move_steps[0], 4);
  // Outside 1..30 nothing at all happens.
  kidou_jikkou_j(t.s, 31);
  EXPECT_EQ(t.s.app.settings.move_steps[0], 4);
}

// What the last script left for its repeated runs, its comparison and the
// run-series mark does not reach the next slot's run.
TEST(StartupScripts, ASlotRunForgetsTheLastScriptsRepeatsAndComparison) {
  Started t;
  t.s.app.settings.kidou_script[2] = t.script("p.kva", "a==1\r\nchange_para,A,a\r\nend\r\n");
  kidou_jikkou_j(t.s, 2);
  // The first script must really have left repeat lines, otherwise the checks after the second run
  // would pass without showing anything.
  ASSERT_GE(t.s.script.para_line_count, 1);
  t.s.params.renzoku_set.at(1, 1, 2, 3) = 7;
  t.s.params.compare.active = true;
  // The run-series mark is held in panel widths: R1 one narrower than L1 means set, equal widths
  // mean cleared.
  place(t.s, Ctl::kinkyuu_panel_R1).width = place(t.s, Ctl::kinkyuu_panel_L1).width - 1;
  t.s.app.settings.kidou_script[3] = t.script("q.kva", "b=1\r\nend\r\n");
  kidou_jikkou_j(t.s, 3);
  EXPECT_EQ(t.s.params.renzoku_set.at(1, 1, 2, 3), 0);
  EXPECT_FALSE(t.s.params.compare.active);
  EXPECT_EQ(place(t.s, Ctl::kinkyuu_panel_R1).width, place(t.s, Ctl::kinkyuu_panel_L1).width);
}

// The 8.2 heat form needs a usable SPOOLES entry in the model-generator edition.
TEST(StartupScripts, HeatFormFallsBackWithoutSpooles) {
  struct {
    const char* choice;
    const char* path;
    double heat;
  } cases[] = {{"No_use", "/opt/long/ccx_spooles", 8.1}, {"Auto", "ccx", 8.1}, {"Auto", "/opt/long/ccx_spooles", 8.2}};
  // 8.2 survives only when the choice is not No_use and the entry is more than the bare ccx.
  // Either failing alone gives 8.1, and the saved copy follows. No script is registered here, so
  // the fallback belongs to the slot run itself and not to a script line.
  for (const auto& c : cases) {
    Started t;
    t.s.app.edition = Edition::RNVetch;
    t.s.params.heat.par_heat_s = 8.2;
    t.s.solver.calculix.c_spooles = c.choice;
    t.s.solver.calculix.e_spooles = c.path;
    kidou_jikkou_j(t.s, 1);
    EXPECT_DOUBLE_EQ(t.s.params.heat.par_heat_s, c.heat) << c.choice << " " << c.path;
    EXPECT_DOUBLE_EQ(t.s.params.heat.par_heat_s_saved, c.heat);
  }
}

TEST(StartupScripts, TheStopButtonRefusesTheRun) {
  Started t;
  t.s.app.settings.kidou_script[1] = t.script("s.kva", "a=1\r\nend\r\n");
  // With the stop button showing, the run is refused before any script line is handled: one
  // notice, no messages, and startup_running left false.
  t.s.status.stop_button_shown = true;
  kidou_jikkou_j(t.s, 1);
  ASSERT_EQ(t.ui.notices.size(), 1u);
  EXPECT_EQ(t.ui.notices[0], "計算ジョブ実行中の可能性があります　停止ボタンを押して下さい");
  EXPECT_TRUE(t.s.script.process_list.empty());
  EXPECT_FALSE(t.s.script.startup_running);
}

TEST(StartupScripts, ReadClickRunsAPickedScriptProvisionally) {
  Started t;
  std::string picked;
  // The lambda holds picked by reference, so each case changes what the dialog returns without
  // installing it again.
  t.s.win.form.open_dialog = [&](Session&, const OpenRequest& r) -> std::optional<std::string> {
    EXPECT_EQ(r.filter, "Kesto DATA files (*.kva)|*.Kva");
    return picked;
  };
  struct {
    const char* name;
    bool runs;
    const char* notice;
  } cases[] = {{"Prepost_3.kva", false, "Prepost ファイルは 仮実行の、対象外です"},
               {"model_backup2.kva", false, ""},
               {"model.kva", true, ""}};
  for (const auto& c : cases) {
    picked = t.script(c.name, "a=1\r\nquit\r\nb=2\r\nend\r\n");
    t.ui.notices.clear();
    t.s.script.process_list.clear();
    t.s.script.script_slot[3] = "/w/x.kva";
    ReadClick(t.s);
    EXPECT_EQ(t.said("【仮作成】 終了"), c.runs) << c.name;
    EXPECT_EQ(t.ui.notices.empty() ? "" : t.ui.notices[0], c.notice) << c.name;
    EXPECT_EQ(t.s.app.stop_flag, !c.runs) << c.name;
    // The two refusals differ. The Prepost file gives a notice and leaves slot 3 as it was; the
    // backup file is refused silently, yet slot 3 is emptied just as for the script that runs.
    // stop_flag is set in both refusals.
    EXPECT_EQ(t.s.script.script_slot[3].empty(), std::string(c.notice).empty()) << c.name;
    EXPECT_FALSE(sw(t.s, Ctl::Read).checked);
  }
}

// main_button_height doubles as the change mark that FormClose reads: 20 after picking the script
// already registered, 19 after picking another. A cancelled dialog returns no path and leaves the
// slot empty.
TEST(StartupScripts, RegistrationMarksAChangedSlot) {
  Started t;
  std::optional<std::string> picked;
  t.s.win.form.open_dialog = [&](Session&, const OpenRequest&) { return picked; };
  const std::string a = t.script("a.kva", "end\r\n");
  t.s.app.settings.kidou_script[5] = a;
  picked = a;
  kidou_touroku(t.s, 5);
  EXPECT_EQ(t.s.app.shell.shutdown.main_button_height, 20);
  picked = t.script("b.kva", "end\r\n");
  kidou_touroku(t.s, 5);
  EXPECT_EQ(t.s.app.settings.kidou_script[5], *picked);
  EXPECT_EQ(t.s.app.shell.shutdown.main_button_height, 19);
  picked.reset();  // a cancelled dialog changes nothing
  kidou_touroku(t.s, 6);
  EXPECT_TRUE(t.s.app.settings.kidou_script[6].empty());
}

TEST(StartupScripts, UnregisteringKeepsThePairInJapaneseModeOnly) {
  for (bool english : {false, true}) {
    Started t;
    t.s.app.eng_mode = english;
    t.s.app.settings.kidou_script[7] = "/w/s7.kva";
    t.s.app.settings.kidou_pair[7] = "/w/p.kva_$$_/w/q.kva_$$_";
    // No answers are queued, so this default confirms the removal. The mark then becomes 18, not
    // the 19 of a changed slot, and the question names the script by its bare file name, s7.
    t.ui.default_answer = true;
    k_sakujyo(t.s, 7);
    EXPECT_TRUE(t.s.app.settings.kidou_script[7].empty());
    EXPECT_EQ(t.s.app.settings.kidou_pair[7].empty(), english);
    EXPECT_EQ(t.s.app.shell.shutdown.main_button_height, 18);
    ASSERT_EQ(t.ui.questions.size(), 1u);
    EXPECT_EQ(t.ui.questions[0], english ? "Remove script s7 OK? " : "起動スクリプト s7 を登録解除します。よろしいですか");
  }
}

// The reset before a slot runs puts the companion windows and their looks back
// to the start state, also for a slot without a script.
TEST(StartupScripts, TheResetBeforeASlotCleansTheCompanionWindows) {
  for (Edition e : {Edition::Main, Edition::RNVetch}) {
    for (bool with_script : {true, false}) {
      Started t;
      t.s.app.edition = e;
      if (with_script) t.s.app.settings.kidou_script[5] = t.script("s5.kva", "a=1\r\nend\r\n");
      Session& s = t.s;
      // From here to the save flag, fields are set away from the values expected after the run, so
      // each later check fails if the reset skips its field. The four rounds combine both editions
      // with and without a script.
      place(s, Ctl::Combo_NE).left = 300;
      text_of(s.win.form, Ctl::mesh_h).caption = "mesh";
      s.graph.shown = s.graph.status_shown = true;
      s.params.undo_enabled = s.params.redo_enabled = true;
      s.view_panel.jyouhou_h_checked = true;
      for (Ctl n : {Ctl::B_shokyo, Ctl::button7, Ctl::B_Start}) sw(s, n).visible = false;
      s.heat.boiler.panels.smooz_shown = true;
      sw(s, Ctl::CheckBox1).enabled = false;
      sw(s, Ctl::CheckBox1).checked = true;
      s.heat.boiler.panels.rv_time.font = heat::rgb(0, 128, 0);
      s.heat.boiler.can_panel.fname_torikomi = "old.dat";
      s.info.para_suffix_bg = 0x00ffff;
      s.params.file.edit12_colour = 0x00ff00;
      place(s, Ctl::kpanel).visible = true;
      s.solver.slot_tab.panel2_shown = true;
      s.solver.slot_tab.panel.batch_inf_shown = s.solver.slot_tab.panel.batch_inf_lowered = true;
      s.output.save_flag[0] = true;
      // Hiding the information list is counted, not stored as a state, so the check is for exactly
      // one more than before the run.
      const int hides = s.part<SlotRunLooks>().info_list_hides;
      kidou_jikkou_j(s, 5);
      const std::string what = std::to_string(static_cast<int>(e)) + (with_script ? " script" : " empty");
      EXPECT_EQ(place(s, Ctl::Combo_NE).left, 2) << what;
      EXPECT_EQ(text_of(s.win.form, Ctl::mesh_h).caption, std::string()) << what;
      EXPECT_FALSE(s.graph.shown || s.graph.status_shown) << what;
      EXPECT_FALSE(s.params.undo_enabled || s.params.redo_enabled) << what;
      EXPECT_FALSE(s.view_panel.jyouhou_h_checked) << what;
      EXPECT_EQ(s.part<SlotRunLooks>().info_list_hides, hides + 1) << what;
      // The sum works out to 0xC3FFFF.
      EXPECT_EQ(s.part<SlotRunLooks>().gokan_c_colour, 255 + 256 * 255 + 65536 * 195) << what;
      EXPECT_EQ(s.part<SlotRunLooks>().quit_1kt_colour, 0xffffff) << what;
      for (Ctl n : {Ctl::B_shokyo, Ctl::button7, Ctl::B_Start}) EXPECT_TRUE(sw(s, n).visible) << n << what;
      EXPECT_FALSE(s.heat.boiler.panels.smooz_shown) << what;
      EXPECT_TRUE(sw(s, Ctl::CheckBox1).enabled) << what;
      EXPECT_FALSE(sw(s, Ctl::CheckBox1).checked) << what;
      EXPECT_EQ(s.heat.boiler.panels.rv_time.font, heat::rgb(0, 0, 0)) << what;
      EXPECT_TRUE(s.heat.boiler.can_panel.fname_torikomi.empty()) << what;
      EXPECT_EQ(s.info.para_suffix_bg, 0xffffff) << what;
      EXPECT_EQ(s.params.file.edit12_colour, 0xffffff) << what;
      EXPECT_FALSE(place(s, Ctl::kpanel).visible) << what;
      EXPECT_FALSE(s.solver.slot_tab.panel2_shown) << what;
      // The one expectation here that depends on the edition: the batch information ends shown in
      // RNVetch and hidden in Main, although it was shown before the run in both. Its lowered
      // position is undone in either case.
      EXPECT_EQ(s.solver.slot_tab.panel.batch_inf_shown, e == Edition::RNVetch) << what;
      EXPECT_FALSE(s.solver.slot_tab.panel.batch_inf_lowered) << what;
      // The save flag is checked only where a script ran; for an empty slot this test promises
      // nothing about it.
      if (with_script) {
        EXPECT_FALSE(s.output.save_flag[0]) << what;
      }
    }
  }
}

// The script window brought up from the menu: an empty memo takes the
// registered slot 1; a hidden window selects line 1, a shown one the line of
// its line-number box.
TEST(StartupScripts, ScriptWindowFromTheMenu) {
  Started t;
  auto& st = t.s.script;
  st.script_slot[1] = t.script("a.kva", "! first\r\nnode,1,0,0,0\r\nnode,2,1,0,0\r\nend\r\n");
  t.s.editor.macro_checked[1] = t.s.editor.macrok_checked[1] = true;
  // An empty memo is what makes the click load the script from slot 1. The load also clears the
  // modified mark set below.
  st.memo_macro.clear();
  st.script_modified = true;
  editor::LineSelection sel = Macro_hClick(t.s, false);
  ASSERT_GE(st.memo_macro.size(), 4u);
  // memo_macro counts from 0, so index 1 is the second script line, while edit_num_line counts
  // from 1.
  EXPECT_EQ(st.memo_macro[1], "node,1,0,0,0");
  EXPECT_TRUE(sel.valid);
  EXPECT_EQ(st.edit_num_line, 1);
  EXPECT_TRUE(sw(t.s, Ctl::macro_h).checked);
  EXPECT_FALSE(st.script_modified);

  st.edit_num_line = 2;
  sel = Macro_hClick(t.s, true);
  EXPECT_TRUE(sel.valid);
  EXPECT_EQ(st.edit_num_line, 2);
  st.edit_num_line = 40;  // beyond the memo: nothing selected
  EXPECT_FALSE(Macro_hClick(t.s, true).valid);
}

}  // namespace
}  // namespace kv::app
