/*
 * Locks and releases the controls of several windows around long operations, and writes the node
 * and element counts for the status bar. pal_visi and bpal_visi switch whole groups by a state
 * number, while Button_shoukyo records which parameter controls were visible before hiding them
 * and Button_Draw restores them from that record. During a repeated-run series the hiding and
 * restoring return early, as does the change to idle in pal_visi. script_demo_all loops over the
 * start-up script slots and is ended through the flags that stop_showcase sets.
 */
#include "main_window/processing_state.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "commands/selection/selection_state.h"
#include "common/editor_state.h"
#include "common/settings_record.h"
#include "common/shell_asks.h"
#include "common/view_panel_state.h"
#include "common/waits.h"
#include "main_window/launch_panel.h"
#include "main_window/main_form.h"
#include "main_window/main_layout.h"
#include "main_window/main_window_state.h"
#include "model/waits.h"
#include "common/params_state.h"
#include "platform/paths.h"
#include "session/session.h"

namespace kv::app {
namespace {


// The parameter controls in the order of vis_saved.
const Ctl kParamControls[12] = {Ctl::para_combo, Ctl::Edit1, Ctl::Edit2, Ctl::Edit3, Ctl::Edit4, Ctl::Edit5, Ctl::Edit6, Ctl::Edit7, Ctl::Edit8, Ctl::Edit9, Ctl::Edit10, Ctl::Button1};

void set_visible(Session& s, std::initializer_list<Ctl> names, bool v) {
  for (Ctl n : names) sw(s, n).visible = v;
}
void set_enabled(Session& s, std::initializer_list<Ctl> names, bool v) {
  for (Ctl n : names) sw(s, n).enabled = v;
}

// The stop buttons of the main, script and parameter windows.
void stop_buttons(Session& s, bool v) {
  s.status.stop_button_shown = v;
  sw(s, Ctl::Form17_Teisi).visible = v;
  sw(s, Ctl::Form2_teisi).visible = v;
}

// Button1 leads and the other build controls copy it, so its visibility must be settled before
// this is called. The copies in the main window go through place, those of Form17 through sw.
void build_buttons_follow(Session& s) {
  const bool v = place(s, Ctl::Button1).visible;
  for (Ctl n : {Ctl::Form17_Button1, Ctl::Form17_Button4, Ctl::Form17_Button8}) sw(s, n).visible = v;
  for (Ctl n : {Ctl::Button4, Ctl::Button8, Ctl::para_combo}) place(s, n).visible = v;
}

// The post-processing panel's controls locked during processing.
void post_controls(Session& s, bool on, bool bpal) {
  for (Ctl n : {Ctl::Form11_b_button, Ctl::Form11_h_up, Ctl::Form11_h_down, Ctl::Form11_BitBtn1, Ctl::Form11_BitBtn2, Ctl::Form11_BitBtn7, Ctl::Form11_BitBtn8, Ctl::Form11_BitBtn9, Ctl::Form11_BitBtn10, Ctl::Form11_BitBtn11, Ctl::Form11_BitBtn12})
    sw(s, n).enabled = on;
  // The two callers lock different parts: bpal_visi passes true and switches single controls and
  // Form11_Bpanel2, the parameter-control functions pass false and switch the two panels.
  if (bpal)
    set_enabled(s, {Ctl::Form11_BitBtn16, Ctl::Form11_CheckBox1, Ctl::Form11_CheckBox2, Ctl::Form11_Bpanel2}, on);
  else
    set_enabled(s, {Ctl::Form11_Panel1, Ctl::Form11_Panel2}, on);
  // The filter bar and the view panel.
  set_enabled(s, {Ctl::Form4, Ctl::Form7}, on);
}

}  // namespace

void pal_visi(Session& s, int k) {
  // While the yusen panel is shown, idle is treated as 2, so the controls stay locked. The last
  // line of the function then hides the stop buttons that state 2 would show.
  if (k == 1 && s.win.yusen_panel_shown) k = 2;
  const bool f = k == 1;
  MainForm& m = s.win.form;
  if (f) m.nyuryoku_pressed = false;
  // A repeated-run series keeps the processing state to its end.
  if (f && s.params.repeat_running) return;
  if (f) {
    s.status.progress_shown = false;
    sw(s, Ctl::Batch_Panel).enabled = true;
  }
  s.win.close_greyed = !f;
  sw(s, Ctl::j_panel).enabled = f;
  set_visible(s, {Ctl::settei, Ctl::hyouji_k, Ctl::Output, Ctl::File1, Ctl::Version_info}, f);
  set_enabled(s, {Ctl::Dread, Ctl::y_solve}, f);
  for (Ctl n : {Ctl::BitBtn1, Ctl::BitBtn2, Ctl::Panel_UP, Ctl::Panel_DN}) place(s, n).visible = f;
  // The script window.
  sw(s, Ctl::Form2_memo_macro).enabled = f;
  set_visible(s, {Ctl::Form2_SaveBtn, Ctl::Form2_open_btn, Ctl::Form2_Sakusei_Start, Ctl::Form2_ken_b1, Ctl::Form2_ken_b2, Ctl::Form2_script_combo, Ctl::Form2_kensaku_combo_2, Ctl::Form2_quit_combo, Ctl::Form2_Edit_Num, Ctl::Form2_Edit_Tikan, Ctl::Form2_top_Migi_panel, Ctl::Form2_N2, Ctl::Form2_macro0, Ctl::Form2_macrok0, Ctl::Form2_henshuu, Ctl::Form2_Draw, Ctl::Form2_Font2},
              f);
  sw(s, Ctl::Form2_Button1).visible = false;
  // The quit counter shows only while the combo is off its first item.
  sw(s, Ctl::Form2_quit_1kt).visible = f && s.editor.quit_1kt_shown;
  set_enabled(s, {Ctl::Form2_List_file, Ctl::Form2_List_Shori_File, Ctl::Form2_m_saku, Ctl::Form2_m_sakua}, f);
  // The batch panel group (batch_panel_true).
  set_enabled(s, {Ctl::batch_Panel_n, Ctl::e_zokusei_mat, Ctl::ComboBox4, Ctl::Macro_Panel, Ctl::Form2_ListBox_Process}, f);
  // Parameter-read menus.
  set_visible(s, {Ctl::RjVetch, Ctl::Read_Para}, false);
  // Both menus were just hidden, so nothing below shows them unless the state is idle. Read_Para
  // takes precedence and hides RjVetch again when both would qualify.
  if (f && s.app.edition == Edition::RNVetch) sw(s, Ctl::RjVetch).visible = s.params.read_para_only_enabled;
  if (f && s.params.read_para_kesto_enabled) {
    // A param_1_check hook that is not set counts as registered. Only a set stop flag together
    // with a failed check keeps Read_Para hidden.
    const bool registered = !m.param_1_check || m.param_1_check(s);
    if (!s.app.stop_flag || registered) {
      sw(s, Ctl::Read_Para).visible = true;
      sw(s, Ctl::RjVetch).visible = false;
    }
  }
  // Model-build buttons.
  place(s, Ctl::Button1).visible = (m.post_window_shown && !s.sel.result_carry) ? false : f;
  build_buttons_follow(s);
  // The stop buttons.
  if (k == 1) {
    stop_buttons(s, false);
    s.win.hyouji_menu_shown = true;
    sw(s, Ctl::hyouji).visible = true;
  } else {
    // State 2 shows the stop buttons and state 3 hides them; the controls are locked alike in
    // both.
    stop_buttons(s, k == 2);
  }
  if (s.win.yusen_panel_shown) stop_buttons(s, false);
}

// Unlike pal_visi, this has no state without stop buttons: whatever k is, other than 1, locks the
// controls and shows them.
void bpal_visi(Session& s, int k) {
  const bool f = k == 1;
  s.win.close_greyed = !f;
  sw(s, Ctl::batch_Panel_n2).enabled = f;
  set_visible(s, {Ctl::File1, Ctl::Output, Ctl::settei, Ctl::hyouji_k, Ctl::Version_info}, f);
  if (f) {
    s.win.hyouji_menu_shown = true;
    sw(s, Ctl::hyouji).visible = true;
  } else {
    set_visible(s, {Ctl::hyouji, Ctl::Read_Para}, false);
  }
  if (s.app.edition == Edition::RNVetch) sw(s, Ctl::RjVetch).visible = s.params.read_para_only_enabled;
  else if (s.params.read_para_kesto_enabled) sw(s, Ctl::Read_Para).visible = true;
  post_controls(s, f, true);
  stop_buttons(s, !f);
}

void batch_panel_true(Session& s, bool on) {
  set_enabled(s, {Ctl::batch_Panel_n, Ctl::e_zokusei_mat, Ctl::ComboBox4, Ctl::Macro_Panel, Ctl::Form2_ListBox_Process, Ctl::Dread, Ctl::y_solve}, on);
  const bool pan = place(s, Ctl::BitBtn_migi).visible;
  for (Ctl n : {Ctl::BitBtn1, Ctl::BitBtn2}) place(s, n).visible = pan;
}

// The marked launch button is the one whose bevel is lowered.
void bpanel_bw(Session& s, bool bw) { bpanel_bw_lowered(s, bw); }

// The record must be taken before the hiding. A second call before Button_Draw would record twelve
// hidden controls and lose the first record; Button_shoukyo_x hides without recording and so
// leaves it intact.
void Button_shoukyo(Session& s) {
  for (std::size_t i = 0; i < 12; ++i) s.win.form.vis_saved[i] = place(s, kParamControls[i]).visible;
  Button_shoukyo_x(s);
}

void Button_shoukyo_x(Session& s) {
  if (s.params.repeat_running) return;
  for (Ctl n : kParamControls) place(s, n).visible = false;
  // These two are not among the twelve recorded controls; Button_Draw derives them from Button1
  // instead.
  place(s, Ctl::Button4).visible = place(s, Ctl::Button8).visible = false;
  post_controls(s, false, false);
}

void Button_Draw(Session& s) {
  if (s.params.repeat_running) return;
  const auto& saved = s.win.form.vis_saved;
  // An operation that started with Button1 hidden leaves all twelve hidden.
  for (std::size_t i = 0; i < 12; ++i) place(s, kParamControls[i]).visible = saved[11] && saved[i];
  // Read only after the loop has restored Button1, because the build buttons of both windows take
  // over its visibility.
  const bool v = place(s, Ctl::Button1).visible;
  place(s, Ctl::Button4).visible = place(s, Ctl::Button8).visible = v;
  for (Ctl n : {Ctl::Form17_Button1, Ctl::Form17_Button4, Ctl::Form17_Button8}) sw(s, n).visible = v;
  post_controls(s, true, false);
  // Button_shoukyo does not disable this control, but pal_visi does in its processing states, so
  // the restore releases it here as well.
  sw(s, Ctl::Form2_memo_macro).enabled = true;
}

// vis_saved is not touched, so a later Button_Draw still brings back the controls recorded by the
// last Button_shoukyo.
void all_button_del(Session& s) {
  s.win.output2_menu_enabled = false;
  for (Ctl n : {Ctl::para_combo, Ctl::Button1, Ctl::Button4, Ctl::Button8, Ctl::Edit1, Ctl::Edit2, Ctl::Edit3, Ctl::Edit4, Ctl::Edit5, Ctl::Edit6, Ctl::Edit7, Ctl::renzoku})
    place(s, n).visible = false;
  sw(s, Ctl::Form17_renzoku).visible = false;
}

void bpanel_gray(Session& s) {
  bpanel_bw(s, false);
  double& m0 = s.app.settings.move_steps[0];
  // The sign carries the greyed state and the size of the step is kept: 5 becomes -5, and -5 stays
  // -5 when this is called again.
  m0 = -std::abs(m0);
}

std::string count_text(Session& s, bool elf) {
  const auto& st = s.model;
  int largest = 0;
  // The highest number is searched for because node numbers need not be consecutive: nodes
  // numbered 1, 2 and 50 give a count of 3 and a highest number of 50.
  for (int i = 1; i <= st.node_count; ++i) largest = std::max(largest, st.node_num[static_cast<std::size_t>(i)]);
  s.ui.pump();
  const std::string n = std::to_string(st.node_count), e = std::to_string(st.elem_count);
  if (s.app.eng_mode) return "Nodes=" + n + "  Elements=" + e;
  std::string t = "節点=" + n + " 最大番号=" + std::to_string(largest) + " 要素=" + e;
  if (!elf) return t;
  int solids = 0;
  // Counting starts at elem_base, so elements before it are left out of the solids though they are
  // in the total. The max keeps the index at 1 or above, where the element tables begin.
  for (int i = std::max(1, s.sel.sel_rec.elem_base); i <= st.elem_count; ++i) {
    const auto& en = st.elem_node[static_cast<std::size_t>(i)];
    const auto& ea = st.elem_attr[static_cast<std::size_t>(i)];
    // k is a node count standing for the shape, and later tests override earlier ones. Entries 5
    // and 8 filled give 8, but 4 when ea[3] is negative; entries 9 and 10 filled give 10 whatever
    // came before. Only 8 and 10 count as solids, so an element with ea[3] = -1 and eight nodes is
    // not counted.
    int k = 2;
    if (en[3] >= 1 && en[4] >= 1) {
      k = en[3] == en[4] ? 3 : 4;
      if (ea[1] <= -1) k = -4;
      if (en[5] >= 1 && en[8] >= 1) k = ea[3] < 0 ? 4 : 8;
      if (en[9] >= 1 && en[10] >= 1) k = 10;
    }
    if (k >= 8) ++solids;
  }
  return t + " ソリッド=" + std::to_string(solids);
}

void show_en(Session& s) {
  if (s.win.form.rsol_elf) return show_en_elf(s);
  s.win.form.status_text1 = count_text(s, false);
}

void show_en_elf(Session& s) { s.win.form.status_text1 = count_text(s, true); }

void script_demo_all(Session& s, const std::function<void(Session&, int slot)>& run_slot) {
  MainForm& f = s.win.form;
  // The item chosen again while the loop runs ends it (no second loop inside the first).
  if (f.script_demo_running) return stop_showcase(s);
  f.script_demo_running = true;
  f.script_demo_stop = false;
  sw(s, Ctl::Script_Demo).checked = true;
  // Cleared at the start, or a stop left from an earlier operation would end the loop before its
  // first script.
  s.app.stop_flag = false;
  Place& teisi = place(s, Ctl::Teisi);
  teisi.width = 65;
  const auto& slots = s.app.settings.kidou_script;
  auto stopped = [&] { return f.script_demo_stop || s.app.stop_flag; };
  // A pass that ran no script ends the loop: nothing would ever run.
  for (bool ran = true; ran && !stopped();) {
    ran = false;
    for (std::size_t k = 1; k <= 30; ++k) {
      // Pending clicks are handled here, so the stop button or the menu item can set the flags
      // that the next line tests.
      s.ui.pump();
      if (stopped()) break;
      if (slots[k].empty()) continue;
      const auto path = platform::native_file_path(slots[k], s.app.drive_root, s.app.folder_listings);
      std::error_code ec;
      // An empty slot, a path that cannot be resolved and a missing file are passed over without
      // setting ran. With only slots 3 and 7 usable, the loop runs 3, 7, 3, 7 and so on; when
      // their files vanish, the next pass runs nothing and the loop ends.
      if (!path || !std::filesystem::is_regular_file(*path, ec)) continue;
      ran = true;
      // A run refuses to start beside a stop button; it shows its own.
      s.status.stop_button_shown = false;
      run_slot(s, static_cast<int>(k));
      if (f.script_demo_stop) break;
      // Between the scripts the stop stays on the screen; the wait ends at once on a stop.
      place_showcase_stop(s);
      s.status.stop_button_shown = true;
      app::WaitTime(s, 2.0);
    }
  }
  // Every way out of the loop comes through here, which puts back the button width and the menu
  // check. script_demo_stop is cleared for the next start, while stop_flag stays as it is.
  s.status.stop_button_shown = false;
  teisi.width = 45;
  sw(s, Ctl::Script_Demo).checked = false;
  f.script_demo_running = false;
  f.script_demo_stop = false;
}

// Outside a showcase this changes nothing, so the stop handlers can call it unconditionally. Two
// flags are set because script_demo_stop keeps the request even if stop_flag is cleared while a
// script runs.
void stop_showcase(Session& s) {
  if (!s.win.form.script_demo_running) return;
  s.win.form.script_demo_stop = true;
  s.app.stop_flag = true;
}

std::optional<std::filesystem::path> web_page_file(Session& s) {
  const std::filesystem::path doc = s.app.install_prefix / "doc" / "README.md";
  std::error_code ec;
  // Without a prefix the path would be relative and could find a file under the current directory,
  // so an empty prefix counts as not installed. The error_code form reports a failed lookup as
  // false instead of throwing.
  if (!s.app.install_prefix.empty() && std::filesystem::is_regular_file(doc, ec)) return doc;
  s.ui.notice(s.app.eng_mode ? "The documentation is not installed." : "説明書がインストールされていません。");
  return std::nullopt;
}

void N38Click(Session& s) { ask_shell(s, &ShellAsks::write_settings); }

void zah_set_hozonClick(Session& s) {
  // From a settings state of 1 the settings, registered views included, are
  // written at the end of the program; the button is disabled then.
  if (s.app.settings_state >= 1) return;
  N38Click(s);
  s.view_panel.panel.hozon_lowered = true;
}

}  // namespace kv::app
