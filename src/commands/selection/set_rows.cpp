#include "commands/selection/set_rows.h"

#include <string>

#include "commands/selection/node_seall.h"
#include "commands/selection/selection_modes.h"
#include "commands/selection/selection_state.h"
#include "commands/selection/set_upkeep.h"
#include "model/coords.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::commands {

namespace {

FilterSetRow* row_of(Session& s, int m) {
  return m >= 1 && m <= 6 ? &s.sel.filter_rows.row[static_cast<std::size_t>(m)] : nullptr;
}

// The set of row m when it is a set of that kind: its number, else 0 (an
// unknown name whitens the set box while the main set box is enabled).
int row_set(Session& s, int m, int kind) {
  FilterSetRow* row = row_of(s, m);
  if (!row || row->kind != kind) return 0;
  const int J = Nebuf_to_J(s.sets, row->set_name);
  if (J == -1 && s.sel.filter_rows.main_set_box_enabled) row->set_box_white = true;
  if (J < 1 || s.sets.kind(J) != kind) return 0;
  return J;
}

// Column 1 of rows 1..rows := the stored mode's combination with the members
// of set J (every row: the bases do not apply); the rows left flagged.
int apply_set(Session& s, model::Rows<model::TFlagRow>& flags, int rows, int J) {
  int count = 0;
  for (int r = 1; r <= rows; ++r) {
    const bool in = s.sets.member(J, static_cast<std::size_t>(r));
    bool& f = flags[static_cast<std::size_t>(r)][1];
    f = combine(s.sel.sel_mode, f, in);
    count += f;
  }
  return count;
}

}  // namespace

int ne_set_click_n(Session& s, int m, int) {
  const int J = row_set(s, m, 1);
  if (J == 0) return 0;
  s.sel.filter_rows.junbanx[6] = 6;
  s.sel.sel_rec.sel_count = 0;
  s.sel.sel_rec.sel_count = apply_set(s, s.model.node_flag, model::node_rows_in_use(s.model), J);
  const std::string n = std::to_string(s.sel.esel_count);
  s.status.status_bar3_panel1 = s.app.eng_mode ? "Selected Elem.=" + n : "選択要素数 = " + n;
  return 1;
}

int ne_set_click_e(Session& s, int m, int) {
  const int J = row_set(s, m, 2);
  if (J == 0) return 0;
  s.sel.esel_count = 0;
  s.sel.esel_count = apply_set(s, s.model.elem_flag, s.model.elem_count, J);
  s.sel.filter_rows.junbanx[6] = 6;
  s.sel.filter_rows.junbanx[5] = s.sel.esel_count;
  const bool en = s.app.eng_mode;
  std::string note;
  if (s.model.post_panel_shown && s.sel.filter_rows.kinkyuu_panels_same_width) {
    const std::string n = std::to_string(setten_sel_seall(s, 0, 1, 0));
    note = en ? "  Selected Nodes=" + n : "  選択点数= " + n;
  }
  if (s.model.rebuild_shown_faces) s.model.rebuild_shown_faces();
  const std::string e = std::to_string(s.sel.esel_count);
  s.status.status_bar3_panel1 = (en ? "Selected Elem.=" : "選択要素数 =") + e + note;
  return 2;
}

void chushutu_set(Session& s, int m) {
  if (FilterSetRow* row = row_of(s, m)) row->mode_caption = s.app.eng_mode ? "Sel." : "抜出し";
}

}  // namespace kv::commands
