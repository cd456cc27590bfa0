#include "main_window/processing_state.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "commands/selection/selection_state.h"
#include "common/editor_state.h"
#include "common/settings_record.h"
#include "common/shell_asks.h"
#include "common/waits.h"
#include "main_window/launch_panel.h"
#include "main_window/main_form.h"
#include "main_window/main_layout.h"
#include "main_window/main_window_state.h"
#include "model/waits.h"
#include "common/params_state.h"
#include "platform/paths.h"
#include "shell/session.h"

namespace kv::app {
namespace {


// The parameter controls in the order of vis_saved.
const char* const kParamControls[12] = {"para_combo", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5",
                                        "Edit6",      "Edit7", "Edit8", "Edit9", "Edit10", "Button1"};

void set_visible(Session& s, std::initializer_list<const char*> names, bool v) {
  for (const char* n : names) sw(s, n).visible = v;
}
void set_enabled(Session& s, std::initializer_list<const char*> names, bool v) {
  for (const char* n : names) sw(s, n).enabled = v;
}

// The stop buttons of the main, script and parameter windows.
void stop_buttons(Session& s, bool v) {
  s.status.stop_button_shown = v;
  sw(s, "Form17.Teisi").visible = v;
  sw(s, "Form2.teisi").visible = v;
}

void build_buttons_follow(Session& s) {
  const bool v = place(s, "Button1").visible;
  for (const char* n : {"Form17.Button1", "Form17.Button4", "Form17.Button8"}) sw(s, n).visible = v;
  for (const char* n : {"Button4", "Button8", "para_combo"}) place(s, n).visible = v;
}

// The post-processing panel's controls locked during processing.
void post_controls(Session& s, bool on, bool bpal) {
  for (const char* n : {"Form11.b_button", "Form11.h_up", "Form11.h_down", "Form11.BitBtn1", "Form11.BitBtn2",
                        "Form11.BitBtn7", "Form11.BitBtn8", "Form11.BitBtn9", "Form11.BitBtn10", "Form11.BitBtn11",
                        "Form11.BitBtn12"})
    sw(s, n).enabled = on;
  if (bpal)
    set_enabled(s, {"Form11.BitBtn16", "Form11.CheckBox1", "Form11.CheckBox2", "Form11.Bpanel2"}, on);
  else
    set_enabled(s, {"Form11.Panel1", "Form11.Panel2"}, on);
  // The filter bar and the view panel.
  set_enabled(s, {"Form4", "Form7"}, on);
}

}  // namespace

void pal_visi(Session& s, int k) {
  if (k == 1 && s.win.yusen_panel_shown) k = 2;
  const bool f = k == 1;
  MainForm& m = s.win.form;
  if (f) m.nyuryoku_pressed = false;
  // A repeated-run series keeps the processing state to its end.
  if (f && s.params.repeat_running) return;
  if (f) {
    s.status.progress_shown = false;
    sw(s, "Batch_Panel").enabled = true;
  }
  s.win.close_greyed = !f;
  sw(s, "j_panel").enabled = f;
  set_visible(s, {"settei", "hyouji_k", "Output", "File1", "Version_info"}, f);
  set_enabled(s, {"Dread", "y_solve"}, f);
  for (const char* n : {"BitBtn1", "BitBtn2", "Panel_UP", "Panel_DN"}) place(s, n).visible = f;
  // The script window.
  sw(s, "Form2.memo_macro").enabled = f;
  set_visible(s, {"Form2.SaveBtn", "Form2.open_btn", "Form2.Sakusei_Start", "Form2.ken_b1", "Form2.ken_b2",
                  "Form2.script_combo", "Form2.kensaku_combo_2", "Form2.quit_combo",
                  "Form2.Edit_Num", "Form2.Edit_Tikan", "Form2.top_Migi_panel", "Form2.N2", "Form2.macro0",
                  "Form2.macrok0", "Form2.henshuu", "Form2.Draw", "Form2.Font2"},
              f);
  sw(s, "Form2.Button1").visible = false;
  // The quit counter shows only while the combo is off its first item.
  sw(s, "Form2.quit_1kt").visible = f && s.editor.quit_1kt_shown;
  set_enabled(s, {"Form2.List_file", "Form2.List_Shori_File", "Form2.m_saku", "Form2.m_sakua"}, f);
  // The batch panel group (batch_panel_true).
  set_enabled(s, {"batch_Panel_n", "e_zokusei_mat", "ComboBox4", "Macro_Panel", "Form2.ListBox_Process"}, f);
  // Parameter-read menus.
  set_visible(s, {"RjVetch", "Read_Para"}, false);
  if (f && s.app.edition == Edition::RNVetch) sw(s, "RjVetch").visible = s.params.read_para_only_enabled;
  if (f && s.params.read_para_kesto_enabled) {
    const bool registered = !m.param_1_check || m.param_1_check(s);
    if (!s.app.stop_flag || registered) {
      sw(s, "Read_Para").visible = true;
      sw(s, "RjVetch").visible = false;
    }
  }
  // Model-build buttons.
  place(s, "Button1").visible = (m.post_window_shown && !s.sel.result_carry) ? false : f;
  build_buttons_follow(s);
  // The stop buttons.
  if (k == 1) {
    stop_buttons(s, false);
    s.win.hyouji_menu_shown = hyouji_visible(s);
    sw(s, "hyouji").visible = true;
  } else {
    stop_buttons(s, k == 2);
  }
  if (s.win.yusen_panel_shown) stop_buttons(s, false);
}

void bpal_visi(Session& s, int k) {
  const bool f = k == 1;
  s.win.close_greyed = !f;
  sw(s, "batch_Panel_n2").enabled = f;
  set_visible(s, {"File1", "Output", "settei", "hyouji_k", "Version_info"}, f);
  if (f) {
    s.win.hyouji_menu_shown = hyouji_visible(s);
    sw(s, "hyouji").visible = true;
  } else {
    set_visible(s, {"hyouji", "Read_Para"}, false);
  }
  if (s.app.edition == Edition::RNVetch) sw(s, "RjVetch").visible = s.params.read_para_only_enabled;
  else if (s.params.read_para_kesto_enabled) sw(s, "Read_Para").visible = true;
  post_controls(s, f, true);
  stop_buttons(s, !f);
}

void batch_panel_true(Session& s, bool on) {
  set_enabled(s, {"batch_Panel_n", "e_zokusei_mat", "ComboBox4", "Macro_Panel", "Form2.ListBox_Process", "Dread", "y_solve"}, on);
  const bool pan = place(s, "BitBtn_migi").visible;
  for (const char* n : {"BitBtn1", "BitBtn2"}) place(s, n).visible = pan;
}

// The marked launch button is the one whose bevel is lowered.
void bpanel_bw(Session& s, bool bw) { bpanel_bw_lowered(s, bw); }

void Button_shoukyo(Session& s) {
  for (std::size_t i = 0; i < 12; ++i) s.win.form.vis_saved[i] = place(s, kParamControls[i]).visible;
  Button_shoukyo_x(s);
}

void Button_shoukyo_x(Session& s) {
  if (s.params.repeat_running) return;
  for (const char* n : kParamControls) place(s, n).visible = false;
  place(s, "Button4").visible = place(s, "Button8").visible = false;
  post_controls(s, false, false);
}

void Button_Draw(Session& s) {
  if (s.params.repeat_running) return;
  const auto& saved = s.win.form.vis_saved;
  // An operation that started with Button1 hidden leaves all twelve hidden.
  for (std::size_t i = 0; i < 12; ++i) place(s, kParamControls[i]).visible = saved[11] && saved[i];
  const bool v = place(s, "Button1").visible;
  place(s, "Button4").visible = place(s, "Button8").visible = v;
  for (const char* n : {"Form17.Button1", "Form17.Button4", "Form17.Button8"}) sw(s, n).visible = v;
  post_controls(s, true, false);
  sw(s, "Form2.memo_macro").enabled = true;
}

void all_button_del(Session& s) {
  s.win.output2_menu_enabled = false;
  for (const char* n : {"para_combo", "Button1", "Button4", "Button8", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5",
                        "Edit6", "Edit7", "renzoku"})
    place(s, n).visible = false;
  sw(s, "Form17.renzoku").visible = false;
}

void bpanel_gray(Session& s) {
  bpanel_bw(s, false);
  double& m0 = s.app.settings.move_steps[0];
  m0 = -std::abs(m0);
}

std::string count_text(Session& s, bool elf) {
  const auto& st = s.model;
  int largest = 0;
  for (int i = 1; i <= st.node_count; ++i) largest = std::max(largest, st.node_num[static_cast<std::size_t>(i)]);
  s.ui.pump();
  const std::string n = std::to_string(st.node_count), e = std::to_string(st.elem_count);
  if (s.app.eng_mode) return "Nodes=" + n + "  Elements=" + e;
  std::string t = "節点=" + n + " 最大番号=" + std::to_string(largest) + " 要素=" + e;
  if (!elf) return t;
  int solids = 0;
  for (int i = std::max(1, s.sel.sel_rec.elem_base); i <= st.elem_count; ++i) {
    const auto& en = st.elem_node[static_cast<std::size_t>(i)];
    const auto& ea = st.elem_attr[static_cast<std::size_t>(i)];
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
  f.script_demo_running = true;
  sw(s, "Script_Demo").checked = true;
  s.app.stop_flag = false;
  Place& teisi = place(s, "Teisi");
  teisi.width = 65;
  const auto& slots = s.app.settings.kidou_script;
  // A pass that ran no script ends the loop: nothing would ever run.
  for (bool ran = true; ran && !s.app.stop_flag;) {
    ran = false;
    for (std::size_t k = 1; k <= 30; ++k) {
      s.ui.pump();
      if (s.app.stop_flag) break;
      if (slots[k].empty()) continue;
      const auto path = platform::native_file_path(slots[k], s.app.drive_root, s.app.folder_listings);
      std::error_code ec;
      if (!path || !std::filesystem::is_regular_file(*path, ec)) continue;
      ran = true;
      run_slot(s, static_cast<int>(k));
      if (teisi.left == 1) s.status.stop_button_shown = true;
      app::WaitTime_2(s, 2.0);
    }
  }
  s.status.stop_button_shown = false;
  teisi.width = 45;
  sw(s, "Script_Demo").checked = false;
  f.script_demo_running = false;
}

std::optional<std::filesystem::path> web_page_file(Session& s) {
  const std::filesystem::path doc = s.app.install_prefix / "doc" / "README.md";
  std::error_code ec;
  if (!s.app.install_prefix.empty() && std::filesystem::is_regular_file(doc, ec)) return doc;
  s.ui.notice(s.app.eng_mode ? "The documentation is not installed." : "説明書がインストールされていません。");
  return std::nullopt;
}

void N38Click(Session& s) { ask_shell(s, &ShellAsks::write_settings); }

}  // namespace kv::app
