#include "shell/batch_start.h"

#include <algorithm>
#include <array>

#include "common/view_panel_state.h"
#include "common/waits.h"
#include "heat/heat_state.h"
#include "main_window/launch_panel.h"
#include "main_window/main_form.h"
#include "main_window/main_layout.h"
#include "main_window/main_window_state.h"
#include "main_window/processing_state.h"
#include "model/waits.h"
#include "output/output_plan.h"
#include "params/compare.h"
#include "shell/session.h"
#include "shell/shell_state.h"
#include "solver/marker.h"
#include "solver/run_series.h"
#include "solver/solver_state.h"

namespace kv::app {
namespace {

// The menus the series disables and enables again.
constexpr const char* kMenus[] = {"settei", "hyouji_k", "hyouji", "Output", "File1", "Version_info", "RjVetch", "Read_Para"};
constexpr const char* kChecks[] = {"cdata_1", "cdata_2", "Cdata_3", "Cdata_4", "cdata_5", "cdata_6", "cdata_7", "cdata_8"};

}  // namespace

bool teisi_kenti(Session& s) {
  if (!s.status.stop_button_shown) return true;
  s.ui.notice(s.app.eng_mode ? "Please Push Stop Button. Before Processing Script."
                             : "計算ジョブ実行中の可能性があります　停止ボタンを押して下さい");
  return false;
}

void series_lock(Session& s) {
  MainForm& m = s.win.form;
  // The series rebuilds the model from its decks: no comparison of parameters stands.
  params::sansho_clear(s);
  // Deck reads during the series leave the registered views as they were.
  for (std::size_t i = 0; i < m.series_views.size(); ++i) m.series_views[i] = s.app.shell.settings.view_preset[i];
  m.post_window_shown = false;
  for (const char* n : {"Form14", "Panel26", "para_Panel", "B_shokyo", "button7", "B_Start", "batch_inf", "PaneL_KetaD",
                        "Form17.Button1", "Form17.Button4", "Form17.Button8", "Form17"})
    sw(s, n).visible = false;
  m.script_window_shown = false;
  for (const char* n : {"para_combo", "Button1", "Button4", "Button8", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5",
                        "Edit6", "Edit7", "Edit8", "Edit9", "Edit10"})
    place(s, n).visible = false;
  sw(s, "batch_Panel_n").enabled = false;
  for (const char* n : kChecks) sw(s, n).enabled = false;
  for (const char* n : kMenus) sw(s, n).enabled = false;
  s.status.stop_button_shown = true;
  s.part<LaunchPanel>().solver_series = true;
  // Checked rows start white.
  for (auto& row : s.solver.slot_tab.rows)
    if (row.check_shown && row.checked) row.name_bg = solver::kWhite;
  s.app.shell.shutdown.close_greyed = true;
}

void series_slot_starting(Session& s) {
  // The running banner with the solver's label, the stop button to its left.
  s.status.solver_banner_shown = true;
  s.view_panel.b_teisi_2 = true;
  Place& banner = place(s, "b_teisi_2");
  banner.visible = true;
  s.win.form.texts["b_teisi_2"].caption = s.solver.b_teisi_2;
  place_stop_beside_banner(s);
  for (const char* n : {"BitBtn1", "BitBtn2", "Panel_UP", "Panel_DN"}) place(s, n).visible = false;
  for (const char* n : {"Form11", "Form14", "Panel26"}) sw(s, n).visible = false;
  s.win.form.post_window_shown = false;
  bpanel_gray(s);
}

void series_unlock(Session& s) {
  MainForm& m = s.win.form;
  s.status.solver_banner_shown = false;
  s.view_panel.b_teisi_2 = false;
  place(s, "b_teisi_2").visible = false;
  // The stop button goes back beside the progress bar.
  place(s, "Teisi").left = place(s, "ProgressBar1").right() + 8;
  sw(s, "batch_Panel_n").enabled = true;
  for (const char* n : kChecks) sw(s, n).enabled = true;
  for (const char* n : {"B_shokyo", "button7", "B_Start"}) sw(s, n).visible = true;
  s.status.stop_button_shown = false;
  s.part<LaunchPanel>().solver_series = false;
  s.app.shell.shutdown.close_greyed = false;
  for (const char* n : kMenus) sw(s, n).enabled = true;
  sw(s, "Output").enabled = sw(s, "out_kinkyuu").enabled = sw(s, "Output_2").enabled;
  for (const char* n : {"BitBtn1", "BitBtn2"}) place(s, n).visible = true;
  for (const char* n : {"Panel_UP", "Panel_DN"}) place(s, n).visible = place(s, "BitBtn1").visible;
  place(s, "Button1").visible = false;
  for (const char* n : {"Button4", "Button8", "para_combo"}) place(s, n).visible = false;
  for (std::size_t i = 0; i < m.series_views.size(); ++i) s.app.shell.settings.view_preset[i] = m.series_views[i];
}

void B_StartClick(Session& s) {
  solver::SlotTable& st = s.solver.slot_tab;
  const bool batch_inf = sw(s, "batch_inf").visible;
  const bool any = std::any_of(st.rows.begin() + 1, st.rows.begin() + 9, [](const solver::SlotRow& r) { return r.check_shown && r.checked; });
  if (any && !s.solver.b_teisi_shown && teisi_kenti(s)) {
    solver::Teisi_Push(s, false);
    sw(s, "renzoku").visible = sw(s, "nyuryoku_but").visible = false;
    if (sw(s, "torikomi").visible) {
      sw(s, "torikomi").enabled = sw(s, "ComboBox10").enabled = false;
      app::WaitTime_2(s, 0.6);
    }
    if (s.output.out_range[0].first >= 2) sw(s, "Output_1").enabled = false;
    // The menu states the series changes, given back as they were.
    const std::array<const char*, 2> shown{"RjVetch", "Read_Para"};
    const std::array<const char*, 6> enabled{"read_para_RN_Nomi", "Read_Para_And_RV", "Read_para_Kesto", "Output", "Output_1", "Output_2"};
    std::array<bool, 2> was_shown{};
    std::array<bool, 6> was_enabled{};
    for (std::size_t i = 0; i < shown.size(); ++i) was_shown[i] = sw(s, shown[i]).visible;
    for (std::size_t i = 0; i < enabled.size(); ++i) was_enabled[i] = sw(s, enabled[i]).enabled;
    s.app.stop_flag = false;
    for (const char* n : {"Form17.cancel_1", "Form17.cancel_2"}) sw(s, n).enabled = false;
    for (const char* n : {"Form6", "Form10"}) sw(s, n).visible = false;
    sw(s, "jyouhou_h").checked = false;
    solver::batch_Start(s);
    sw(s, "Form18").visible = false;
    for (std::size_t i = 0; i < shown.size(); ++i) sw(s, shown[i]).visible = was_shown[i];
    for (std::size_t i = 0; i < enabled.size(); ++i) sw(s, enabled[i]).enabled = was_enabled[i];
    sw(s, "out_kinkyuu").enabled = sw(s, "Output_2").enabled;
    s.model.node_count = 0;
    sw(s, "Form14").visible = false;
    if (place(s, "para_combo").left > 10) sw(s, "Panel26").visible = place(s, "Button4").visible;
    if (s.app.edition == Edition::RNVetch) {
      sw(s, "torikomi").enabled = false;
      s.heat.boiler_loaded = false;
      s.heat.boiler.panels.rjvetch_caption = "RH-Vetchデータ読込";
    }
  }
  sw(s, "batch_inf").visible = sw(s, "CheckBox2").visible = batch_inf;
  if (s.app.edition == Edition::RNVetch) {
    sw(s, "Read_Para").visible = sw(s, "RjVetch").visible = false;
  } else if (s.win.form.param_1_check && s.win.form.param_1_check(s)) {
    sw(s, "Read_Para").visible = true;
  }
}

}  // namespace kv::app
