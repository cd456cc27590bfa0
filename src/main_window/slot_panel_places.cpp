/*
 * Feeds the main window's places into the run-slot layout and copies the computed sizes and
 * visibility back to the two panels.
 */
#include "main_window/slot_panel_places.h"

#include <algorithm>

#include "main_window/main_form.h"
#include "main_window/main_layout.h"
#include "session/session.h"
#include "solver/slot_panel.h"
#include "solver/solver_state.h"

namespace kv::app {

void slot_panel_layout(Session& s) {
  solver::SlotTable& st = s.solver.slot_tab;
  solver::SlotPanelLayout& p = st.panel;
  Place& outer = place(s, Ctl::Batch_Panel);
  Place& outer2 = place(s, Ctl::Batch_Panel2);
  p.panel_left = outer.left;
  // The leftmost right-hand panel sets the limit, at most 1320: lefts of 1400, 1350 and 1500 give
  // 1320.
  p.right_limit = std::min({place(s, Ctl::j_panel).left, place(s, Ctl::Rv_panel_B).left, place(s, Ctl::KI_panel_1).left, 1320});
  // Reads the two inputs set above, so the results are copied only after it.
  solver::BZset_x(s);
  outer.width = p.panel_width;
  outer.height = p.panel_height;
  outer.visible = st.panel_shown;
  outer2.left = p.panel2_left;
  outer2.width = p.panel2_width;
  outer2.height = p.panel_height;
  outer2.top = outer.top;
  outer2.visible = st.panel_shown && st.panel2_shown;
  sw(s, Ctl::bpanel_h).checked = st.panel_shown;
  rv_panel_top_set(s);
}

}  // namespace kv::app
