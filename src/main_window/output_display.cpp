/*
 * Shows which nodes or elements an output statement covers, and prepares the node labels and mark
 * switches of the view. Combo_OUTClick stores the chosen entry and writes its rows into flag
 * column 1; out_draw later reads that stored entry, writes the rows again, settles the draw mode
 * and calls the drawing hook. Both find the statement through out_combo_ref. The mark buttons
 * share the flags in view_panel.marks and then call a hook, while nyuryoku_labels only builds a
 * list of labels for its caller to draw.
 */
#include "main_window/output_display.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "commands/selection/selection_state.h"
#include "common/face_build.h"
#include "common/face_numbering.h"
#include "common/view_panel_state.h"
#include "script/info_state.h"
#include "view_control/axis_display.h"
#include "main_window/colouring.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "model/coords.h"
#include "model/face_list.h"
#include "model/faces.h"
#include "model/index.h"
#include "model/waits.h"
#include "output/out_combo.h"
#include "output/plan_codes.h"
#include "script/output_plan.h"
#include "run/message_nav.h"
#include "session/session.h"

namespace kv::app {
namespace {

// Calling an empty std::function throws, so a hook that was never set is skipped.
void call(const std::function<void()>& f) {
  if (f) f();
}

constexpr int kRedOutputDisplay = 0x0000FF, kBlueOutputDisplay = 0xFF0000, kWhiteOutputDisplay = 0xFFFFFF;

// Node statements (codes below 10 and the heat-boundary output) select
// nodes, element statements (from the element card's code on) elements; 10
// and 11 nothing. The bound 10 is no row's: the node side's last row is the
// file deletion (8), and 9, which no row holds, still counts as a node code.
enum class Rows { None, Nodes, Elements };
Rows rows_of(int code) {
  using output::PlanCode;
  constexpr int kNodesBelow = 10;
  // The heat-boundary code is tested ahead of the element bound, so it selects nodes wherever its
  // number lies. By the bounds alone, 8 gives nodes and 10 gives nothing.
  if (code < kNodesBelow || output::is_code(code, PlanCode::HeatBoundary)) return Rows::Nodes;
  if (code >= output::code_of(PlanCode::ElemCard)) return Rows::Elements;
  return Rows::None;
}

// The statement's rows into flag column 1: the chosen kind from its column
// of out_elem_sel, the other kind all set (show_other) or all cleared.
void select_rows(Session& s, int k, Rows kind, bool show_other) {
  model::ModelStore& m = s.model;
  const auto& sel = m.out_elem_sel;
  // A column outside the table picks nothing, and so does a row beyond its end; the flags of the
  // chosen kind are then all cleared.
  const bool column = k >= 1 && static_cast<std::size_t>(k) < sel.cols();
  auto picked = [&](int row) { return column && static_cast<std::size_t>(row) < sel.rows() && sel.get(z(row), z(k)); };
  // Rows count from 1 and slot 0 is unused, hence size minus one. An empty flag table gives -1 and
  // its loop doesn't run.
  const int nodes = std::min(m.node_count, static_cast<int>(m.node_flag.size()) - 1);
  const int elems = std::min(m.elem_count, static_cast<int>(m.elem_flag.size()) - 1);
  for (int i = 1; i <= nodes; ++i) m.node_flag[z(i)][1] = kind == Rows::Nodes ? picked(i) : show_other;
  for (int e = 1; e <= elems; ++e) m.elem_flag[z(e)][1] = kind == Rows::Elements ? picked(e) : show_other;
  s.view_panel.draw_mode = kind == Rows::Elements ? 11 : 1;
}

// The statement code of combo entry index, or -1 when there is none.
int entry_code(const Session& s, int index) {
  const auto& ref = s.output.out_combo_ref;
  // The combo counts from 0 and the reference table from 1, so index 0 reads row 1. Column 1 of a
  // row holds the code; column 0 is what Combo_OUTClick hands to list_click_i.
  const int k = index + 1;
  if (index < 0 || static_cast<std::size_t>(k) >= ref.size()) return -1;
  return ref[z(k)][1];
}

}  // namespace

void rireki_up(Session& s) {
  OutputButtons& o = s.view_panel.display.out;
  o.red = {-1, kRedOutputDisplay, false};
  o.blue = {-1, kBlueOutputDisplay, false};
}

void Combo_OUTClick(Session& s, int index, std::string_view text) {
  OutputButtons& o = s.view_panel.display.out;
  o.combo_index = index;
  // The script window shows the statement's confirmation and its line.
  const auto& ref = s.output.out_combo_ref;
  if (s.script.script_window_shown && index >= 0 && static_cast<std::size_t>(index + 1) < ref.size()) {
    bool& blue = s.part<output::OutCombo>().font_blue;
    // The flag is up only during list_click_i and must drop again afterwards, or later output
    // would still find it set.
    blue = true;
    script::list_click_i(s, ref[z(index + 1)][0]);
    blue = false;
  }
  auto word_at = [&text](std::size_t at, std::string_view w) { return text.size() >= at + 2 && text.substr(at, 2) == w; };
  if (word_at(2, "節") || word_at(3, "節")) o.combo_tint = model::RColor(200, 200, 255);
  else if (word_at(2, "要") || word_at(3, "要")) o.combo_tint = model::RColor(255, 200, 200);
  const int code = entry_code(s, index);
  if (code < 0) return;
  const Rows kind = rows_of(code);
  // The other kind is cleared here, whereas out_draw keeps all nodes flagged when the statement
  // selects elements.
  if (kind != Rows::None) select_rows(s, index + 1, kind, false);
}

void out_draw(Session& s, bool red) {
  ViewPanelState& v = s.view_panel;
  OutputButtons& o = v.display.out;
  if (s.status.stop_button_shown || !v.build_button_visible) return;
  color_button_bevel(s, -1);
  const int code = entry_code(s, o.combo_index);
  if (code < 0) return;
  s.sel.sel_mode = 0;
  const Rows kind = rows_of(code);
  if (kind != Rows::None) select_rows(s, o.combo_index + 1, kind, kind == Rows::Elements);
  int& d = v.draw_mode;
  // select_rows has just left 11 for elements or 1 for nodes, so red turns these into 12 or 2 and
  // blue keeps them. A statement that selects nothing keeps the earlier mode, and modes 3 to 9
  // pass through unchanged.
  if (d > 9) d = red ? 12 : 11;
  else if (d <= 2) d = red ? 2 : 1;
  if (d == 12 || d == 11) app::men_make_px2f(s);
  s.model.face_sel[7] = -1;
  s.model.face_sel[8] = -1;
  v.mesh_but_raised = true;
  color_button_bevel(s, -1);
  app::face_no_set(s);
  // Both buttons go back to idle before one is marked, so red and blue are never marked together.
  // The hook comes last and sees the finished state.
  rireki_up(s);
  Pro_button_low(s, false);
  if (red) o.red = {kRedOutputDisplay, kWhiteOutputDisplay, true};
  else o.blue = {kBlueOutputDisplay, kWhiteOutputDisplay, true};
  call(v.hooks.byouga_x);
}

std::vector<LabelDraw> nyuryoku_labels(Session& s) {
  model::ModelStore& m = s.model;
  // The lookups below go from node number to row through node_index, so it has to match the
  // current nodes first.
  model::rebuild_node_index(m);
  const int count = std::min(m.node_label_count, static_cast<int>(m.node_label.size()) - 1);
  // Row of each label's node when it exists and is shown, else 0.
  std::vector<int> row(z(count + 1), 0);
  const int nodes = std::min(m.node_count, static_cast<int>(std::min(m.node_flag.size(), m.node_xyz.size())) - 1);
  for (int k = 1; k <= count; ++k) {
    const int n = m.node_label[z(k)].node;
    if (n < 1 || n > m.caps.node_num_max || static_cast<std::size_t>(n) >= m.node_index.size()) continue;
    const int r = m.node_index[z(n)];
    // The row counts only if it really holds node n and its flag column 1 is set; labels of hidden
    // or absent nodes keep 0 and are left out.
    if (r >= 1 && r <= nodes && m.node_num[z(r)] == n && m.node_flag[z(r)][1]) row[z(k)] = r;
  }
  // Labels grouped by place: one sort instead of comparing every pair.
  auto place = [&](int k) {
    const model::TNodeRow& q = m.node_xyz[z(row[z(k)])];
    return std::array<double, 3>{q[1] + 0.0, q[2] + 0.0, q[3] + 0.0};
  };
  std::vector<int> order;
  order.reserve(z(count));
  for (int k = 1; k <= count; ++k)
    if (row[z(k)]) order.push_back(k);
  // Being stable, the sort keeps labels at one place in ascending label order, which fixes the
  // order of the joined texts. Only exactly equal coordinates form a group.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return place(a) < place(b); });
  std::vector<int> group_of(z(count + 1), 0);       // first position of the label's group in order
  std::vector<int> group_end(order.size(), 0);
  // If labels 1 and 3 share a place that sorts before label 2's, order is 1, 3, 2. Labels 1 and 3
  // get group_of 0 with group_end 2, and label 2 gets 2 and 3.
  for (std::size_t i = 0; i < order.size();) {
    std::size_t j = i;
    while (j < order.size() && place(order[j]) == place(order[i])) ++j;
    for (std::size_t t = i; t < j; ++t) {
      group_of[z(order[t])] = static_cast<int>(i);
      group_end[t] = static_cast<int>(j);
    }
    i = j;
  }

  std::vector<LabelDraw> out;
  out.reserve(order.size());
  int colour = 0;
  // The downward direction matters for the colour: a label of another kind takes that of the
  // nearest higher-numbered label drawn, or 0 if there is none.
  for (int k = count; k >= 1; --k) {
    const int r = row[z(k)];
    if (!r) continue;
    const int n = m.node_label[z(k)].node;
    LabelDraw d;
    d.text = m.node_label[z(k)].text;
    const int first = group_of[z(k)];
    for (int t = first; t < group_end[z(first)]; ++t) {
      const int other = order[z(t)];
      // Only labels of other nodes at the same place are joined. Nodes 7 and 8 with texts "A" and
      // "B" give "A B" and "B A"; two labels on one node stay separate.
      if (m.node_label[z(other)].node != n) d.text += " " + m.node_label[z(other)].text;
    }
    switch (m.node_label[z(k)].kind) {
      case 1: colour = 0; break;
      case 2: colour = kBlueOutputDisplay; break;
      case 3: colour = model::RColor(0, 0, 155); break;
      case 5: colour = model::RColor(155, 0, 155); break;
      default: break;  // the colour of the label drawn before
    }
    d.colour = colour;
    d.x = m.node_xyz[z(r)][4];
    d.y = m.node_xyz[z(r)][5];
    out.push_back(std::move(d));
  }
  // The count is the stored number of labels, including those skipped above.
  if (s.info.shown) s.view_panel.display.out.message = " Node_num=" + std::to_string(m.node_label_count);
  return out;
}

void nyuryoku_butClick(Session& s) {
  ViewPanelState& v = s.view_panel;
  v.marks.nyuryoku_pressed = !v.marks.nyuryoku_pressed;
  if (v.marks.nyuryoku_pressed) {
    call(v.hooks.byouga_nyuryoku);
  } else {
    call(v.hooks.byouga_x);
  }
  // Cleared after the hook has run, so the drawing call still finds the earlier kousoku_pressed;
  // P_kajyuuClick and P_kousokuClick clear their flag before drawing.
  v.marks.kousoku_pressed = false;
}

void P_kajyuuClick(Session& s) {
  ViewPanelState& v = s.view_panel;
  v.marks.kajyuu_pressed = !v.marks.kajyuu_pressed;
  v.marks.nyuryoku_pressed = false;
  call(v.hooks.byouga_nmaru);
}

void P_kousokuClick(Session& s) {
  ViewPanelState& v = s.view_panel;
  v.marks.kousoku_pressed = !v.marks.kousoku_pressed;
  v.marks.nyuryoku_pressed = false;
  call(v.hooks.byouga_nmaru);
}

void displacement_click(Session& s, bool displaced) {
  // The mark is stored inverted, true meaning not displaced, and the two switches are set as
  // opposites so that exactly one is checked.
  s.view_panel.marks.displacement_of = !displaced;
  sw(s, Ctl::Displacement_ON).checked = displaced;
  sw(s, Ctl::Displacement_OF).checked = !displaced;
}

}  // namespace kv::app
