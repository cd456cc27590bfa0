/*
 * Carries out the display menu's items and the set panel's clicks: it puts the selection and draw
 * state in order, then opens a window or dialog through a callback or hands over to the selection
 * code. The flags that tick the menu items are set here, after the callback that shows the window.
 */
#include "main_window/display_menu.h"

#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "main_window/colouring.h"
#include "main_window/face_set_display.h"
#include "main_window/main_form.h"
#include "main_window/main_layout.h"
#include "main_window/main_window_state.h"
#include "view_control/view_control.h"
#include "selection/bar_state.h"
#include "selection/info_export.h"
#include "selection/info_list.h"
#include "selection/set_display.h"
#include "session/session.h"

namespace kv::app {
namespace {

// The callbacks are optional: an unset one is skipped and the state changes around it still
// happen.
void call_display_menu(const std::function<void()>& f) {
  if (f) f();
}

}  // namespace

bool jyouhou_hClick(Session& s) {
  // Without nodes or with the filter rows disabled, nothing is changed and false is returned.
  if (s.model.node_count <= 0 || !s.sel.filter_rows.enabled) return false;
  selection::Form6_reset(s);
  // Shown first: the lists are filled only into a shown window.
  call_display_menu(s.view_panel.display_menu.show_info_window);
  // A lowered face-set button: the window shows the drawn face set.
  if (s.view_panel.surface_blue_lowered || s.view_panel.surface_red_lowered) push_surface(s, 100);
  else selection::jyouhou_list(s);
  s.view_panel.jyouhou_h_checked = true;
  call_display_menu(s.part<selection::InfoWindow>().show_now);
  return true;
}

void color_pClick(Session& s) {
  model::ModelStore& m = s.model;
  s.sel.sel_range.elem_lower = 1;
  s.sel.sel_range.elem_upper = m.elem_count;
  // Elements count from 1, so the loop runs up to and including elem_count and leaves entry 0
  // alone.
  for (int e = 1; e <= m.elem_count; ++e) m.elem_flag[static_cast<std::size_t>(e)][1] = true;
  m.face_sel[7] = m.face_sel[8] = -1;
  s.view_panel.draw_mode = 1;
  s.bar.bar_shown = s.bar.view_panel_shown = true;
  // A hidden post-processing panel is shown, greyed, while the dialog is open.
  if (!s.win.form.post_window_shown) {
    s.win.form.post_window_shown = true;
    sw(s, Ctl::Form11).enabled = false;
  }
  s.view_panel.draw_mode = 11;
  kaiten_Idou(s);
  call_display_menu(s.view_panel.display_menu.show_colour_dialog);
  s.view_panel.color_p_checked = true;
  Pro_button_low(s, false);
}

void jiku_hClick(Session& s) { call_display_menu(s.view_panel.display_menu.show_axis_dialog); }

void spanel_Click(Session& s, int j) {
  // Other values of j are ignored.
  if (j >= 1 && j <= 3) s_set(s, j);
}

void NE_set_byouga_but_blueClick(Session& s) { selection::NE_SET_Click(s, 1); }
void NE_set_byouga_but_RedClick(Session& s) { selection::NE_SET_Click(s, 2); }
void Combo_NEClick(Session& s) { selection::NE_SET_Click_2(s); }

// Puts the set and volume buttons back to their raised state. The set panel turns white only while
// the main set box is enabled; otherwise it keeps its colour.
void mesh_set_up(Session& s) {
  selection::SetPanel& p = s.bar.set_panel;
  p.blue_pressed = p.red_pressed = false;
  if (s.sel.filter_rows.main_set_box_enabled) p.colour = selection::kWhite;
  VolumePanel& v = s.view_panel.volume;
  v.button_colour = v.weight_caption_colour;
  v.button_lowered = false;
  v.button_font = 0;
}

}  // namespace kv::app
