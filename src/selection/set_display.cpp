/*
 * Shows a named set in the model view and keeps the set boxes in step with the stored sets. A box
 * holds only text, so each handler looks the name up again in s.sets. NE_SET_Click copies the
 * members into column 1 of the node or element flags, redraws through the view hooks and refreshes
 * lists and counts, while the other two click handlers change only colours, labels and column
 * state. The boxes list copies of the names, so list_sets has to run again after a set is added.
 */
#include "selection/set_display.h"

#include <string>

#include "commands/selection/node_seall.h"
#include "commands/selection/selection_state.h"
#include "common/view_fit.h"
#include "common/view_panel_state.h"
#include "model/coords.h"
#include "selection/bar_controls.h"
#include "selection/bar_state.h"
#include "selection/filter_bar.h"
#include "selection/info_list.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::selection {

namespace {

std::string kind_label(const Session& s, int kind) {
  if (kind == 1) return s.app.eng_mode ? "(Node)" : "(節点)";
  return s.app.eng_mode ? "(Element)" : "(要素)";
}

void raise_draw_buttons(Session& s) { s.bar.set_panel.blue_pressed = s.bar.set_panel.red_pressed = false; }

// The main set box's name: its set number, or -1 (the box turned white
// while enabled) or -2 (empty).
int main_box_set(Session& s) {
  SetPanel& p = s.bar.set_panel;
  const int J = s.sets.find(p.text);
  if (J == -1 && s.sel.filter_rows.main_set_box_enabled) p.colour = kWhite;
  return J;
}

}  // namespace

void NE_SET_Click(Session& s, int button) {
  // 1-2.
  raise_draw_buttons(s);
  if (button == 0) return;
  // 3.
  const int J = main_box_set(s);
  // Only an unknown name stops here. An empty box goes on without a set: the button is pressed and
  // the lists and counts are still refreshed.
  if (J == -1) return;
  model::ModelStore& m = s.model;
  SetPanel& p = s.bar.set_panel;
  auto& rows = s.sel.filter_rows;
  // 4.
  m.face_sel[7] = m.face_sel[8] = -1;
  (button == 1 ? p.blue_pressed : p.red_pressed) = true;
  if (J >= 1) {
    const bool en = s.app.eng_mode;
    const std::string& name = s.sets.name(J);
    if (s.sets.kind(J) == 1) {
      // 5.
      rows.junbanx[6] = 1;
      int count = 0;
      const int n = model::node_rows_in_use(m);
      // The inner assignment writes every row, so nodes outside the set lose the flag, and its
      // value of 0 or 1 is added to the count.
      for (int r = 1; r <= n; ++r) count += m.node_flag[static_cast<std::size_t>(r)][1] = s.sets.member(J, static_cast<std::size_t>(r));
      s.view_panel.draw_mode = button;
      // The hooks may be unset, so each is tested before it is called.
      if (s.view_panel.hooks.byouga_nmaru) s.view_panel.hooks.byouga_nmaru();
      p.colour = kNodeSetColour;
      s.status.status_bar3_panel1 = name + "  " + (en ? "Number of Nodes=" : "選択節点数=") + std::to_string(count);
      s.sel.sel_rec.sel_count = count;
    } else if (s.sets.kind(J) == 2) {
      // 6.
      rows.junbanx[6] = 6;
      // Zeroed first because the loop adds each member straight onto the shared count.
      s.sel.esel_count = 0;
      for (int r = 1; r <= m.elem_count; ++r)
        s.sel.esel_count += m.elem_flag[static_cast<std::size_t>(r)][1] = s.sets.member(J, static_cast<std::size_t>(r));
      std::string note;
      if (m.post_panel_shown && !s.status.solver_banner_shown) {
        const std::string n = std::to_string(commands::setten_sel_seall(s, 0, 1, 0));
        note = en ? "  Selected Nodes=" + n : "  選択点数= " + n;
      }
      // Element sets use modes 11 and 12 for the two buttons, where node sets use 1 and 2.
      s.view_panel.draw_mode = button + 10;
      if (s.view_panel.hooks.men_make_mac) s.view_panel.hooks.men_make_mac(1);
      if (s.view_panel.hooks.byouga_e) s.view_panel.hooks.byouga_e(1);
      p.colour = kElemSetColour;
      s.status.status_bar3_panel1 = name + "  " + (en ? "Number of Elements=" : "選択要素数=") + std::to_string(s.sel.esel_count) + note;
    }
  }
  // 7.
  jyouhou_list(s);
  if (J >= 1 && s.sets.kind(J) == 2 && s.bar.info.shown) app::kakudai_Idou_e(s);
  rows.junbanx[4] = s.sel.sel_rec.sel_count;
  rows.junbanx[5] = s.sel.esel_count;
  rows.junbanx[0] = 1;
  Label_junban_0(s);
}

void NE_SET_Click_2(Session& s) {
  // 1.
  if (s.status.stop_button_shown || s.status.progress_shown) return;
  // 2.
  const int J = main_box_set(s);
  if (J < 1) return;
  // 3-4.
  SetPanel& p = s.bar.set_panel;
  const int kind = s.sets.kind(J);
  p.colour = kind == 1 ? kNodeSetColour : kElemSetColour;
  p.label = kind_label(s, kind);
  raise_draw_buttons(s);
  s.status.status_bar3_panel1 = s.sets.name(J) + "  " + p.label;
}

void NE_SET_Click_2m(Session& s, int m) {
  // Columns count from 1 to 6; another number is ignored before it can index the rows.
  if (m < 1 || m > 6) return;
  commands::FilterSetRow& c = s.sel.filter_rows.row[static_cast<std::size_t>(m)];
  // 1-2.
  c.kind = 0;
  const int J = s.sets.find(c.set_name);
  if (J < 1) {
    // An empty name turns this box white too, unlike the main box. With the main set box disabled
    // the old colour stays.
    if (s.sel.filter_rows.main_set_box_enabled) {
      c.set_box_white = true;
      c.set_box_colour = kWhite;
    }
  } else {
    // 3-4.
    const int kind = s.sets.kind(J);
    c.kind = kind;
    c.set_box_white = false;
    c.set_box_colour = kind == 1 ? kNodeSetColour : kElemSetColour;
    raise_draw_buttons(s);
    s.status.status_bar3_panel1 = s.sets.name(J) + "  " + kind_label(s, kind);
  }
  // 5.
  but_set(s, m);
}

void list_sets(Session& s) {
  auto& items = s.bar.set_panel.items;
  items.clear();
  // Sets are numbered from 1 and entries from 0, so set J is entry J - 1; rename_set_entry relies
  // on this order.
  for (int j = 1; j <= s.sets.set_count; ++j) items.push_back(s.sets.name(j));
  for (int m = 1; m <= 6; ++m) s.sel.filter_rows.row[static_cast<std::size_t>(m)].set_items = items;
}

void rename_set_entry(Session& s, int J, const std::string& name) {
  auto& items = s.bar.set_panel.items;
  // A number outside the present list is ignored, so a set not listed yet does no harm.
  if (J >= 1 && static_cast<std::size_t>(J) <= items.size()) items[static_cast<std::size_t>(J - 1)] = name;
}

void reset_set_panel(Session& s) {
  SetPanel& p = s.bar.set_panel;
  p.items.clear();
  p.text.clear();
  p.colour = kWhite;
  // The lookups turn a box white for an unknown name only while this is true. The sets in s.sets
  // are not touched here.
  s.sel.filter_rows.main_set_box_enabled = true;
}

}  // namespace kv::selection
