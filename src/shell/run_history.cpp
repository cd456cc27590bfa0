/*
 * Keeps the on/off flag app.settings.rireki in step with the menu pair and the settings group: the
 * handlers write the flag first, then mirror() passes it on. A menu switch from off to on also
 * goes through the group's handler; the two test style_panel_shown in opposite senses, so one
 * notice appears, not two.
 */
#include "shell/run_history.h"

#include "main_window/main_form.h"
#include "main_window/window_calls.h"
#include "platform/english_words.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "solver/run_history.h"
#include "solver/solver_state.h"

namespace kv::app {
namespace {

constexpr int kBlue = 0xFF0000;  // r + 256 g + 65536 b

void mirror(Session& s) {
  check_history_items(s, s.app.settings.rireki);
}

void confirm(Session& s) {
  // The folder as this system names it.
  const std::string w = platform::shown_path(s.app.work_folder, s.app.drive_root);
  // The file name is joined straight onto w, so the folder has to end in its separator.
  s.ui.notice(s.app.eng_mode ? "Write down process to the file " + w + "Rireki.txt." : w + "Rireki_1～8.txt に、計算履歴記述");
}

}  // namespace

void rireki_startup(Session& s) {
  solver::RunHistory& h = s.solver.history;
  h.menu_enabled = solver::rireki_enable(s);
  enable_history_menu(s, h.menu_enabled);
  if (h.menu_enabled) h.group_font = 0;
  mirror(s);
}

void rireki_set_yesClick(Session& s) {
  if (!solver::rireki_enable(s)) return;
  const bool was_on = s.app.settings.rireki;
  s.app.settings.rireki = true;
  mirror(s);
  // The group's selection changes as a click would change it.
  if (!was_on) Rireki_groupClick(s, 0);
  if (!style_panel_shown(s)) confirm(s);
  s.solver.history.group_font = kBlue;
}

void rireki_set_noClick(Session& s) {
  s.app.settings.rireki = false;
  mirror(s);
}

void Rireki_groupClick(Session& s, int item) {
  // Only item 0 switches on; any other index switches off and returns before the notice and the
  // font change.
  s.app.settings.rireki = item == 0;
  mirror(s);
  if (item != 0) return;
  if (style_panel_shown(s)) confirm(s);

  s.solver.history.group_font = kBlue;
}

}  // namespace kv::app
