/*
 * Refills the information window between its working and plain looks, also after a θ range change
 * when the coordinate system kind is 11.
 */
#include "help/info_redisplay.h"

#include "common/view_panel_state.h"
#include "common/window_asks.h"
#include "model/coords.h"
#include "selection/bar_state.h"
#include "selection/info_export.h"
#include "selection/info_list.h"
#include "session/session.h"

namespace kv::help {

void info_redisplay(Session& s) {
  selection::info_working_begin(s);
  selection::Form6_reset(s);
  const auto& vp = s.view_panel;
  // jyouhou_list runs only with both surface buttons up; otherwise the main window is asked.
  if (vp.surface_blue_lowered || vp.surface_red_lowered) app::ask_main_window(s, &app::WindowAsks::mark_drawn_face_set);
  else selection::jyouhou_list(s);
  selection::info_working_end(s);
}

void info_theta_range(Session& s, int index) {
  s.bar.info.combo_180360 = index;
  if (model::csys_kind(s.model) == 11) info_redisplay(s);
}

}  // namespace kv::help
