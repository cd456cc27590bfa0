/*
 * Turns a press of the start button into one solver series and puts the main window back
 * afterwards. B_StartClick tests the checked rows, keeps the menu state, calls solver::batch_Start
 * and then restores what it changed, while the series functions act as hooks at the start, at each
 * slot and at the end. They share the stop button flag in s.status: series_lock raises it,
 * teisi_kenti refuses a start while it is up, and series_unlock lowers it.
 */
#include "shell/batch_start.h"

#include <algorithm>

#include "common/heat_state.h"
#include "common/view_panel_state.h"
#include "common/waits.h"
#include "main_window/launch_panel.h"
#include "main_window/main_form.h"
#include "main_window/main_layout.h"
#include "main_window/processing_state.h"
#include "main_window/window_calls.h"
#include "model/waits.h"
#include "params/compare.h"
#include "script/output_plan.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "solver/marker.h"
#include "solver/run_series.h"
#include "solver/solver_state.h"

namespace kv::app {

bool teisi_kenti(Session& s) {
  if (!s.status.stop_button_shown) return true;
  s.ui.notice(s.app.eng_mode ? "Please Push Stop Button. Before Processing Script."
                             : "計算ジョブ実行中の可能性があります　停止ボタンを押して下さい");
  return false;
}

void series_lock(Session& s) {
  // The series rebuilds the model from its decks: no comparison of parameters stands.
  params::sansho_clear(s);
  // Deck reads during the series leave the registered views as they were.
  keep_views_for_series(s);
  show_post_window(s, false);
  lock_controls_for_series(s);
  s.status.stop_button_shown = true;
  hold_launch_marks_for_series(s, true);
  // Checked rows start white.
  for (auto& row : s.solver.slot_tab.rows)
    if (row.check_shown && row.checked) row.name_bg = solver::kWhite;
  // series_unlock has to lift this refusal, just as it undoes the stop button flag, the launch
  // marks and the kept views set above; a lock without its unlock leaves the window unable to
  // close.
  refuse_window_close(s, true);
}

void series_slot_starting(Session& s) {
  // The running banner with the solver's label, the stop button to its left.
  s.status.solver_banner_shown = true;
  s.view_panel.b_teisi_2 = true;
  show_series_banner(s, s.solver.b_teisi_2);
  show_post_window(s, false);
  bpanel_gray(s);
}

void series_unlock(Session& s) {
  s.status.solver_banner_shown = false;
  s.view_panel.b_teisi_2 = false;
  unlock_controls_after_series(s);
  s.status.stop_button_shown = false;
  hold_launch_marks_for_series(s, false);
  refuse_window_close(s, false);
  give_back_views_after_series(s);
}

void B_StartClick(Session& s) {
  solver::SlotTable& st = s.solver.slot_tab;
  const bool batch_inf = batch_info_shown(s);
  // Rows 1 to 8 are looked at, so the table must hold at least nine entries; row 0 does not count.
  const bool any = std::any_of(st.rows.begin() + 1, st.rows.begin() + 9, [](const solver::SlotRow& r) { return r.check_shown && r.checked; });
  // teisi_kenti comes last because it shows a message: with no checked row the click passes
  // silently.
  if (any && !s.solver.b_teisi_shown && teisi_kenti(s)) {
    solver::Teisi_Push(s, false);
    if (hide_controls_for_series_start(s)) app::WaitTime_2(s, 0.6);
    if (s.output.out_range[0].first >= 2) enable_batch_overwrite(s, false);
    const SeriesMenus kept = series_menus(s);
    // Cleared after Teisi_Push and the wait, so nothing they or an earlier run left in the flag
    // reaches batch_Start.
    s.app.stop_flag = false;
    close_windows_for_series(s);
    solver::batch_Start(s);
    hide_prepost_panel(s);
    restore_series_menus(s, kept);
    follow_emergency_save(s);
    s.model.node_count = 0;
    show_param_picture(s, false);
    show_param_display_after_series(s);
    if (s.app.edition == Edition::RNVetch) {
      disable_boiler_import(s);
      s.heat.boiler_loaded = false;
      s.heat.boiler.panels.rjvetch_caption = "RH-Vetchデータ読込";
    }
  }
  // Also reached when nothing was started; batch_inf was read before the run, so the display
  // returns to what the click found.
  show_batch_info(s, batch_inf);
  if (s.app.edition == Edition::RNVetch) {
    show_data_source_menu(s, false);
    show_param_read_item(s, false);
  } else if (param_file_registered(s)) {
    show_param_read_item(s, true);
  }

}

}  // namespace kv::app
