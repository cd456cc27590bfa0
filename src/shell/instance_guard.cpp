/*
 * Decides, while the main window is created, whether this copy goes on as it is, ends, or becomes
 * the Task-2 copy. The start macros shrink the capacities of a copy that must end. kidou_kenti
 * then finds the small element capacity and, with the normal title held elsewhere, turns it into a
 * close request. The capacities, startup_ok and the guard hooks in the session carry the decision
 * from one step to the next.
 */
#include "shell/instance_guard.h"

#include <cstdlib>

#include "common/waits.h"
#include "main_window/window_calls.h"
#include "model/waits.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "shell/captions.h"
#include "session/session.h"
#include "shell/shell_state.h"

namespace kv::app {

namespace {

bool held(const Session& s, const std::string& title) {
  const auto& g = s.app.shell.guard;
  return g.marker_held && g.marker_held(title);
}

// Capacities below the program body's gate: the copy ends without a start-up.
void stop_copy(Session& s, int ne) {
  auto& k = s.model.caps;
  // 61 or 62 elements give a face limit of 461 or 462. Either element capacity lies below the
  // 10000 that kidou_kenti compares with, which is how the stop reaches it.
  k.ne_capacity = ne;
  k.face_limit = ne + 400;
  k.node_num_max = 400;
  k.data_capacity = 40;
  s.app.shell.startup_ok = 0;
  hide_priority_notice(s);
}

}  // namespace

std::string view_panel_marker(bool eng_mode, bool task2) {
  std::string t = eng_mode ? "Set View" : "表示関連";
  return task2 ? t + "   Task-2" : t;
}

void start_macro_1(Session& s, bool command_line) {
  if (!command_line && (held(s, view_panel_marker(false, false)) || held(s, view_panel_marker(true, false))))
    stop_copy(s, 61);
  set_main_caption(s, "Set View");
}

void start_macro_2(Session& s, bool command_line) {
  if (!command_line) {
    bool both = false;
    // A normal and a Task-2 title held in one language mean that two copies run, so a third is
    // stopped with 62. One title alone stops nothing here.
    for (bool eng : {false, true})
      both = both || (held(s, view_panel_marker(eng, false)) && held(s, view_panel_marker(eng, true)));
    if (both) stop_copy(s, 62);
  }
  KV_GCC12_FALSE_RESTRICT(set_main_caption(s, " ");)
}

void kidou_kenti(Session& s) {
  auto& sh = s.app.shell;
  const bool e = s.app.eng_mode;
  set_view_panel_title(s, "");
  const bool first = held(s, view_panel_marker(e, false));
  const bool second = held(s, view_panel_marker(e, true));
  // A small capacity is not enough to close the copy: the normal title in this session's language
  // must be held too.
  if (first && (second || s.model.caps.ne_capacity < 10000)) {
    sh.startup_ok = 0;
    hide_priority_notice(s);
    sh.guard.main_controls_hidden = true;
    s.app.close_requested = true;
  }
  bool task2 = false;
  if (std::abs(s.app.task_no) == 2 && first) {
    if (app::yes_click(s, platform::in_language(s.app.eng_mode, "2重起動をしますか？")))
      task2 = true;
    else
      s.app.task_no = 0;
  }
  auto& c = sh.captions;
  if (!task2) {
    set_view_panel_title(s, view_panel_marker(e, false));
    c.prepost = e ? "PrePost Procedure Penel" : "定型処理パネル";
    return;
  }
  set_view_panel_title(s, view_panel_marker(e, true));
  c.prepost = e ? "PrePost Procedure Penel　Task-2" : "定型処理パネル  Task-2";
  if (!e) {
    c.script = "スクリプトウィンドウ　Task-2";
    c.colour_dialog = "カラー設定　Task-2";
    c.info_window = "Kestrovan　スクリプトなどの情報　Task-2";
    c.param_window = "パラメータウィンドウ　Task-2";
  }
  s.app.caption_version += "   Task-2";
  sh.capa.checked = 1;
  caption_set(s);
  sh.guard.task2_menus_disabled = true;
  // The test above takes the absolute value, so -2 still counts as two tasks while it marks the
  // accepted Task-2 copy.
  s.app.task_no = -2;
}

}  // namespace kv::app
