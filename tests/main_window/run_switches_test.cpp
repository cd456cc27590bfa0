#include "main_window/run_switches.h"

#include <gtest/gtest.h>

#include "common/editor_state.h"
#include "common/params_state.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "run/continuous_count.h"
#include "script/info_state.h"
#include "shell/shell_state.h"
#include "support/script_run.h"

namespace kv::app {
namespace {

struct RunSwitches : test::ScriptRun {
  // 50 nodes, no run, the model-build buttons shown but the panels hidden.
  void idle_small_model() {
    s.model.node_count = 50;
    place(s, Ctl::Button4).visible = true;
    s.status.solver_banner_shown = false;
    place(s, Ctl::BitBtn1).visible = false;
    place(s, Ctl::Button1).visible = false;
    s.app.stop_flag = false;
  }
};

TEST_F(RunSwitches, EmergencyButtonRestoresWhileCtrlQStops) {
  idle_small_model();
  kinkyuu_panel_R1Click(s);
  EXPECT_FALSE(s.app.stop_flag);
  EXPECT_TRUE(place(s, Ctl::BitBtn1).visible);
  EXPECT_FALSE(s.status.stop_button_shown);

  idle_small_model();
  s.script.busy = true;
  s.status.solver_banner_shown = false;
  kinkyuu_qClick(s);
  EXPECT_TRUE(s.app.stop_flag);
  EXPECT_FALSE(s.script.busy);
  EXPECT_TRUE(s.model.resort_faces);

  // A solver banner makes the buttons stop too.
  idle_small_model();
  s.status.solver_banner_shown = true;
  kinkyuu_panel_R1Click(s);
  EXPECT_TRUE(s.app.stop_flag);
  EXPECT_FALSE(s.status.solver_banner_shown);
}

TEST_F(RunSwitches, CtrlQShowsTheBuildButtonsAsThePreProcessItem) {
  for (bool checked : {true, false}) {
    sw(s, Ctl::P_Prem).checked = checked;
    kinkyuu_qClick(s);
    for (Ctl n : {Ctl::Button1, Ctl::Button4, Ctl::Button8, Ctl::para_combo, Ctl::Panel26}) EXPECT_EQ(shown(s, n), checked) << n;
  }
}

// The two items of the emergency-menu choice are a pair; offering it says how to stop.
TEST_F(RunSwitches, EmergencyMenuChoiceIsAPair) {
  for (bool english : {false, true}) {
    s.app.eng_mode = english;
    ui.notices.clear();
    k_hyoujiClick(s);
    EXPECT_TRUE(sw(s, Ctl::k_hyouji).checked);
    EXPECT_FALSE(sw(s, Ctl::k_hihyouji).checked);
    ASSERT_EQ(ui.notices.size(), 1u);
    EXPECT_NE(ui.notices[0].find("CTRL+Q"), std::string::npos);
    k_hihyoujiClick(s);
    EXPECT_FALSE(sw(s, Ctl::k_hyouji).checked);
    EXPECT_TRUE(sw(s, Ctl::k_hihyouji).checked);
    EXPECT_EQ(ui.notices.size(), 1u);
  }
}

TEST_F(RunSwitches, ContinuousSwitchAndTheSaveAsItem) {
  auto& count = s.part<script::ContinuousCount>().scripts;
  s.editor.macro_checked[2] = true;
  s.script.script_slot[2] = "C:\\b.kva";
  count = 2;
  s.script.renzoku = false;
  renzokuClick(s);  // to the continuous mode
  EXPECT_TRUE(s.script.renzoku);
  EXPECT_TRUE(s.editor.continuous_chosen_last);
  EXPECT_TRUE(s.win.output2_menu_enabled);
  EXPECT_TRUE(s.params.window.save.visible);
  count = 3;  // the third script is not registered
  ren_check(s);
  EXPECT_FALSE(s.win.output2_menu_enabled);

  // After a run start emptied the count the switch leaves Output_2 alone.
  s.script.renzoku = false;
  s.script.tandoku = true;
  count = 3;
  ASSERT_EQ(run_window("end\n"), 0);
  EXPECT_EQ(count, 0);
  s.win.output2_menu_enabled = true;
  const bool mode = s.script.renzoku;
  renzokuClick(s);
  EXPECT_NE(s.script.renzoku, mode);
  EXPECT_TRUE(s.win.output2_menu_enabled);
}

// The two switches guard on different things: the main window's on a busy
// run, the parameter window's on the stop button.
TEST_F(RunSwitches, TheParameterWindowsSwitchWaitsForTheStopButton) {
  s.editor.macro_checked[2] = true;
  s.script.script_slot[2] = "C:\\b.kva";
  const struct {
    bool busy, stop_shown;
    bool main_switches, form17_switches;
  } cases[] = {{false, false, true, true}, {true, false, false, true}, {false, true, true, false}};
  for (const auto& c : cases) {
    s.script.busy = c.busy;
    s.status.stop_button_shown = c.stop_shown;
    bool before = s.script.renzoku;
    renzokuClick(s);
    EXPECT_EQ(s.script.renzoku != before, c.main_switches) << c.busy << c.stop_shown;
    before = s.script.renzoku;
    form17_renzokuClick(s);
    EXPECT_EQ(s.script.renzoku != before, c.form17_switches) << c.busy << c.stop_shown;
  }
  s.script.busy = false;
  s.status.stop_button_shown = false;
}

// The emergency menu is offered while a script runs only when chosen so.
TEST_F(RunSwitches, TheRunOffersTheEmergencyMenuAsChosen) {
  for (bool offered : {true, false}) {
    if (offered) k_hyoujiClick(s);
    else k_hihyoujiClick(s);
    bool seen = false;
    s.script.on_message = [&](std::string_view) { seen |= s.win.emergency_menu_shown; };
    ASSERT_EQ(run_window("a=1\n変数,b,2\nend\n"), 0);
    EXPECT_EQ(seen, offered);
    EXPECT_FALSE(s.win.emergency_menu_shown);  // gone at the run's end
  }
}

TEST_F(RunSwitches, CopyOfAStartUpSlotNeedsASlotNumber) {
  auto& slots = s.app.settings.kidou_script;
  slots[5] = "C:\\w\\five.kva";
  for (const char* shown_slot : {"0", "31", "x", ""}) {
    s.info.script_num = shown_slot;
    EXPECT_FALSE(touroku_r(s, 2)) << shown_slot;
  }
  EXPECT_TRUE(ui.questions.empty());
  s.info.script_num = "5";
  ui.queued_answers = {true};
  EXPECT_TRUE(touroku_r(s, 2));
  EXPECT_EQ(ui.questions.back(), "Register five as Continuous Run 2 ");
  EXPECT_EQ(slots[2], "C:\\w\\five.kva");
}

}  // namespace
}  // namespace kv::app
