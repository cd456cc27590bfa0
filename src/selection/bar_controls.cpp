/*
 * Carries out clicks and mouse moves on the filter bar by changing shared session state, and
 * leaves drawing and layout to hooks and to the filter and layout routines. The floating edit box
 * works on one column at a time: edit_box_set copies a column into s.bar.strip, edit_box_set_to
 * copies the strip back, and Edit_box_del hides it by the column number in its caption.
 */
#include "selection/bar_controls.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "commands/node/node_state.h"
#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "model/waits.h"
#include "script/literals.h"
#include "selection/bar_layout.h"
#include "selection/bar_state.h"
#include "selection/filter_bar.h"
#include "selection/filter_text.h"
#include "session/session.h"

namespace kv::selection {
namespace {

bool busy(const Session& s) { return s.status.stop_button_shown || s.status.solver_banner_shown; }

// A colour with every channel scaled, each clamped to 0..255 and rounded.
int scaled(int c, double f) { return model::RColord((c & 0xFF) * f, ((c >> 8) & 0xFF) * f, ((c >> 16) & 0xFF) * f); }

}  // namespace

void merge_set(Session& s) {
  if (std::abs(s.view_panel.draw_mode) <= 2) s.model.resort_faces = true;
}

void filter_button(Session& s, int k, int draw_mode) {
  // merge_set looks at the old draw mode, so it must run before the new one is stored: going from
  // 1 to 11 asks for a new sort, going from 11 to 12 does not.
  if (draw_mode >= 10) merge_set(s);
  s.view_panel.draw_mode = draw_mode;
  if (draw_mode >= 10) byouga_elem(s, k);
  else byouga_setten(s, k);
}

void edit_box_set(Session& s, int jj) {
  auto& b = s.bar;
  auto& strip = b.strip;
  if (s.app.edition == Edition::RNVetch || strip.placement == 3) return;
  const int m = std::abs(jj);
  commands::FilterSetRow* c = column(s, m);
  if (!c) return;
  // The order matters: all_white_18 resets the column colours, so the new box_color has to come
  // after it, and elf_to_edit runs before the column's texts are read into the strip.
  all_white_18(s);
  elf_to_edit(s, m);
  b.j_edit_target = m;
  strip.min_text = c->min_text;
  strip.max_text = c->max_text;
  strip.mid_text = c->mid_text;
  const int base = column_swatch(s, m);
  b.selected_color = {scaled(base, 1.1), scaled(base, 1.0), scaled(base, 0.8)};
  b.look[static_cast<std::size_t>(m)].box_color = b.selected_color[1];
  strip.mid_shown = c->mid_shown;
  strip.strip_color = b.selected_color[2];
  strip.caption = std::to_string(m);
  strip.box_color = b.selected_color[0];
  strip.side_color = b.selected_color[1];
  strip.set_pressed = false;
  if (const auto& place = s.part<EditStripPlacer>().edit_box_place_length) place(s);
  strip.max_font = strip.mid_shown ? model::RColor(1, 1, 1) : 0;
  if (jj < 0) strip.shown = true;
}

void count_box_click(Session& s, int k) {
  if (k >= 1 && k <= 6) edit_box_set(s, -k);
}

void edit_box_set_to(Session& s, int j) {
  auto& strip = s.bar.strip;
  if (commands::FilterSetRow* c = column(s, j)) {
    c->min_text = strip.min_text;
    c->max_text = strip.max_text;
    // The middle text goes back only when the strip shows it; otherwise the column keeps its own.
    if (strip.mid_shown) c->mid_text = strip.mid_text;
    c->elf_min = strip.min_text;
    c->elf_max = strip.max_text;
  }
  strip.set_pressed = true;
}

void Edit_box_del(Session& s, int m) {
  auto& strip = s.bar.strip;
  if (strip.shown && strip.caption == std::to_string(m)) strip.shown = false;
}

void form_Pick(Session& s, int x) {
  for (int k = 1; k <= 6; ++k) {
    const ColumnGeometry& c = s.bar.geo.col[static_cast<std::size_t>(k)];
    // With kind_left 33 and panel_width 138, x from 171 to 191 widens the column. Panel_set_t lays
    // the bar out anew, so the columns after it are tested against the new positions.
    const int e = c.kind_left + c.panel_width;
    if (s.bar.geo.laid_out && e <= x && x <= e + 20) Panel_set_t(s, k);
  }
}

void FormMouseMove(Session& s, Docking& d, int x) {
  // Docks left of the bar but no further than -8: bar_left 300 with a width of 320 gives -20,
  // which is raised to -8.
  d.view_left = std::max(d.bar_left - d.view_width, -8);
  d.view_top = d.bar_top;
  if (d.post_shown) {
    d.post_left = d.view_left;
    d.post_top = d.view_top + d.view_height;
  }
  form_Pick(s, x);
  if (d.main_top > d.bar_top) d.main_top = std::max(d.main_top, d.bar_top + d.bar_height - 10);
  d.main_top = std::min(d.main_top, d.screen_height - 100);
}

void Edit1Click(Session& s, std::string_view text) {
  double v = 0;
  if (!script::Floatcheck(text) || !script::to_real(text, v)) return;
  s.sel.sel_tol = v;
  s.bar.tol_color = model::RColor(225, 245, 255);
}

void v_bangouClick(Session& s) {
  if (busy(s)) return;
  s.bar.v_bangou_lowered = !s.bar.v_bangou_lowered;
  // Brings element modes back to node modes: 11 becomes 1 and 12 becomes 2.
  s.view_panel.draw_mode %= 5;
  if (s.view_panel.hooks.byouga_nmaru) s.view_panel.hooks.byouga_nmaru();
}

void v_zahyouClick(Session& s) {
  if (busy(s)) return;
  int a = 0;
  if (s.nodes.csys_info[0] >= 0) {
    a = s.bar.v_zahyou_lowered ? 1 : 2;
  } else {
    // The axis display menu: item 3 gives 1, item 1 gives 2, item 2 gives 3.
    const int item = s.view_panel.axis_display;
    a = item == 3 ? 1 : item == 1 ? 2 : item == 2 ? 3 : 0;
  }
  if (a != 0 && s.bar.zahyou_set) s.bar.zahyou_set(a);
}

void BitBtn1Click(Session& s) {
  auto& b = s.bar;
  // A click while the stop button shows takes the closing branch, even if the window is already
  // closed.
  if (!b.copy_window_shown && !s.status.stop_button_shown) {
    b.copy_window_shown = true;
  } else {
    b.copy_frame = 0;
    b.copy_window_shown = false;
  }
}

void but_set(Session& s, int m) {
  const commands::FilterSetRow* c = column(s, m);
  if (!c) return;
  ColumnLook& look = s.bar.look[static_cast<std::size_t>(m)];
  // Both groups stay on unless a named set is shown; kind 1 then leaves the node buttons and kind
  // 2 the element buttons.
  look.node_buttons = look.elem_buttons = true;
  if (!c->set_shown) return;
  if (c->kind == 1) look.elem_buttons = false;
  if (c->kind == 2) look.node_buttons = false;
}

}  // namespace kv::selection
