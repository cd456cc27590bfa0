/*
 * Closes the batch panel in two stages: both panels take the close colour and are pumped to the
 * screen between two waits, then they are hidden and the form is laid out again.
 */
#include "main_window/batch_panel_close.h"

#include "common/waits.h"
#include "editor/layout.h"
#include "main_window/main_form.h"
#include "main_window/main_layout.h"
#include "main_window/main_window_state.h"
#include "model/waits.h"
#include "session/session.h"
#include "solver/solver_state.h"
#include "common/view_panel_state.h"

namespace kv::app {

void B_shokyoClick(Session& s) {
  solver::SlotTable& st = s.solver.slot_tab;
  st.shokyo_pressed = true;
  const editor::Rgb c = editor::Close_color(s.view_panel.combo4_index);
  st.panel_bg = st.panel2_bg = model::RColor(c.r, c.g, c.b);
  s.ui.pump();
  app::WaitTime_2(s, 0.1);
  s.ui.pump();
  app::WaitTime_2(s, 0.7);
  st.panel_shown = st.panel2_shown = false;
  sw(s, Ctl::bpanel_h).checked = false;
  Form1_resize_je(s);
  st.shokyo_pressed = false;
  // The resting colour returns while the panels are hidden, so their next showing does not begin
  // in the flash colour.
  const auto& rgb = s.view_panel.colours.design_rgb;
  st.panel_bg = st.panel2_bg = model::RColord(rgb[25], rgb[26], rgb[27]);
}

}  // namespace kv::app
