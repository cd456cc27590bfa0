/*
 * Handles the switches around a run: choosing single or continuous execution, stopping whatever is
 * going on, and the status updates when model construction begins and ends. The stop handlers
 * first end a showcase, then judge from the node count, Button4 and the solver banner whether
 * something is running, and pass to full_stop if so. full_stop relies on pal_visi and Button_Draw
 * to give the controls back. Each change of the run mode finishes with ren_check, which decides
 * whether the output menus may be used.
 */
#include "main_window/run_switches.h"

#include <charconv>

#include "common/editor_state.h"
#include "common/params_state.h"
#include "common/settings_record.h"
#include "common/view_panel_state.h"
#include "common/waits.h"
#include "editor/run_modes.h"
#include "script/info_state.h"
#include "main_window/main_form.h"
#include "main_window/main_layout.h"
#include "main_window/main_options.h"
#include "main_window/main_window_state.h"
#include "main_window/processing_state.h"
#include "model/path_names.h"
#include "model/waits.h"
#include "script/output_plan.h"
#include "params/summary.h"
#include "params/values.h"
#include "platform/english_words.h"
#include "run/continuous_count.h"
#include "session/session.h"
#include "solver/marker.h"
#include "solver/solver_state.h"

namespace kv::app {

namespace {

// The stop of every running operation, the main window's controls back.
void full_stop(Session& s) {
  solver::Teisi_Push(s, true);
  s.app.stop_flag = true;
  s.output.save_flag[0] = false;
  s.model.resort_faces = true;
  s.script.busy = false;
  s.status.solver_banner_shown = false;
  s.view_panel.b_teisi_2 = false;
  place(s, Ctl::b_teisi_2).visible = false;
  // The run's own banners: hiding b_teisi_2 ends a run wait.
  s.solver.b_teisi_shown = s.solver.b_teisi_2_shown = false;
  // The order matters: pal_visi sets Button1 by the idle state, and Button_Draw then overrides it
  // with the recorded visibility. During a repeated-run series both return early, so the controls
  // stay locked.
  pal_visi(s, 1);
  Button_Draw(s);
}

bool usable(Session& s, Ctl name) { return shown(s, name) && sw(s, name).enabled; }

}  // namespace

namespace {

// Single-file runs when the continuous one is chosen, else the continuous one.
void switch_run_mode(Session& s) {
  if (s.script.renzoku) {
    editor::Renzoku_c(s, 1);
    s.editor.continuous_chosen_last = false;
  } else {
    editor::Renzoku_c(s, 3);
    s.editor.continuous_chosen_last = true;
  }
  // Comes last because it reads s.script.renzoku, the mode that has just been switched.
  ren_check(s);
}

}  // namespace

void renzokuClick(Session& s) {
  if (s.script.busy) return;
  switch_run_mode(s);
}

void form17_renzokuClick(Session& s) {
  if (s.status.stop_button_shown) return;  // a run is going on
  switch_run_mode(s);
}

void ren_check(Session& s) {
  const int m = s.part<script::ContinuousCount>().scripts;
  // With no continuous count the menus and save controls keep their present state.
  if (m == 0) return;
  const auto& macro = s.editor.macro_checked;
  bool on = false;
  // Each script after the first must be checked: a count of 2 needs macro[2], a count of 3 needs
  // macro[2] and macro[3]. Other counts, and single runs, switch the output off.
  if (s.script.renzoku) on = (m == 2 && macro[2]) || (m == 3 && macro[2] && macro[3]);
  s.win.output2_menu_enabled = on;
  s.win.output_menu_enabled = on;
  params::ParamWindow& w = s.params.window;
  w.save.visible = on;
  w.uwagaki.visible = s.win.output_menu_enabled && sw(s, Ctl::Output_1).enabled;
}

bool touroku_r(Session& s, int k) {
  const std::string& t = s.info.script_num;
  int n = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), n);
  // Only a slot number names a script to copy.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || n < 1 || n > 30 || k < 1 || k > 30) return false;
  auto& slots = s.app.settings.kidou_script;
  // Copied before the question, so the name shown to the user is also the one stored. A refusal
  // leaves the slots as they were.
  const std::string from = slots[static_cast<std::size_t>(n)];
  if (!app::yes_click(s, platform::worded(s.app.eng_mode, "%1 を 連続実行 2 に登録します ", {model::Aname(from)}))) return false;
  slots[static_cast<std::size_t>(k)] = from;
  return true;
}

void kinkyuu_panel_R1Click(Session& s) {
  stop_showcase(s);
  // A model of 100 nodes with Button4 shown and no solver banner counts as idle; 101 nodes already
  // lead to full_stop.
  const bool idle = s.model.node_count <= 100 && shown(s, Ctl::Button4) && !s.status.solver_banner_shown;
  if (idle) {
    // Idle but with neither button usable means the controls were left locked, so they are
    // released without stopping anything.
    if (!usable(s, Ctl::BitBtn1) && !usable(s, Ctl::Button1)) {
      // The stop button stays as it was.
      const bool teisi = s.status.stop_button_shown;
      pal_visi(s, 1);
      Button_Draw(s);
      s.status.stop_button_shown = teisi;
      sw(s, Ctl::Form17_Teisi).visible = sw(s, Ctl::Form2_teisi).visible = teisi;
    }
  } else {
    full_stop(s);
  }
  if (!shown(s, Ctl::Macro_Panel)) macro_panel_hyouji(s);
}

void kinkyuu_qClick(Session& s) { TeisiClick(s); }

void TeisiClick(Session& s) {
  stop_showcase(s);
  // The limit is lower than for the emergency buttons: 11 nodes are enough for a full stop here.
  if (s.model.node_count > 10 || !shown(s, Ctl::Button4) || s.status.solver_banner_shown) full_stop(s);
  // Applied after full_stop, so P_Prem has the last word over the visibility that Button_Draw
  // restored, and it applies even when nothing had to be stopped.
  const bool v = sw(s, Ctl::P_Prem).checked;
  for (Ctl n : {Ctl::Button1, Ctl::Button4, Ctl::Button8, Ctl::para_combo, Ctl::Panel26}) place(s, n).visible = v;
}

void k_hihyoujiClick(Session& s) {
  // The two items exclude each other, which holds only because both handlers set both check marks.
  sw(s, Ctl::k_hihyouji).checked = true;
  sw(s, Ctl::k_hyouji).checked = false;
}

void k_hyoujiClick(Session& s) {
  sw(s, Ctl::k_hyouji).checked = true;
  sw(s, Ctl::k_hihyouji).checked = false;
  s.ui.notice(s.app.eng_mode ? "Stop Model Construction Using (CTRL+Q)"
                             : "モデル構築時、 ショートカットキー(CTRL+Q) で停止可  スクリプト実行時、メイン画面上、緊急用メニュー表示");
}

void Sakusei_Start_begin(Session& s) {
  statusbar3_top_set(s);
  s.status.error_box_shown = false;
}

void Sakusei_Start_end(Session& s) {
  script::ScriptState& st = s.script;
  // Without elements no success text or end time is written, but the summary, the starting values
  // and the status bar below are still updated.
  if (s.model.elem_count > 0) {
    // The run has ended now: its time runs to this moment.
    st.run_start_text[1] = model::time_of_day_text();
    s.editor.status_text = (s.app.eng_mode ? "Model construction has successfully finished.  totai time required="
                                           : "　形状作成が完了しました　所要時間=") +
                           app::Time_Time(s, st.run_start_text[1], st.run_start_text[0]);
  }
  params::show_info_scrip(s);
  // The script's values are where repeated runs start.
  params::kihon_set_0(s);
  if (s.params.seams.h_set) s.params.seams.h_set(s);
  statusbar3_end_set(s);
}

}  // namespace kv::app
