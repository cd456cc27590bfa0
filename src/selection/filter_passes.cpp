/*
 * Runs the two filter passes of the selection bar: byouga_setten works on nodes and byouga_elem on
 * elements. A pass reads one filter row, turns its kind caption into a selection routine with
 * bounds, and merges the matches into the model's flag tables by the current sel_mode. The two
 * passes share sel_range, coord_range, sel_rec and esel_count, so the bounds must be in place
 * before a selecting routine runs and the counts are read after it. Both end by releasing the
 * contour, recording the order of the pass in junbanx, drawing, and refreshing the labels and
 * counts.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "commands/element/elem_check.h"
#include "commands/node/node_state.h"
#include "commands/selection/node_seall.h"
#include "commands/selection/selection_modes.h"
#include "commands/selection/selection_state.h"
#include "commands/selection/set_rows.h"
#include "common/face_build.h"
#include "common/view_fit.h"
#include "common/view_panel_state.h"
#include "common/window_asks.h"
#include "common/params_state.h"
#include "model/attr_ranges.h"
#include "model/coords.h"
#include "model/element_geometry.h"
#include "model/face_list.h"
#include "model/fluent_blue.h"
#include "model/index.h"
#include "model/queries.h"
#include "model/text.h"
#include "model/waits.h"
#include "results/post_panel.h"
#include "results/post_panel_play.h"
#include "platform/gcc12.h"
#include "script/evaluator.h"
#include "selection/bar_controls.h"
#include "selection/bar_layout.h"
#include "selection/bar_state.h"
#include "selection/elem_filters.h"
#include "selection/filter_bar.h"
#include "selection/filter_text.h"
#include "selection/info_list.h"
#include "session/session.h"
#include "script/solver_pick.h"

namespace kv::selection {
namespace {

using commands::FilterSetRow;


// The axis letter at the end of a lower-case kind, before a "-2" or "-3".
int tail_axis(std::string_view l) {
  // The size test leaves at least one byte after the cut, so "座標で選択y-2" is judged by its "y" and
  // gives 2. A kind that does not end in an axis letter gives 0, which callers take as no axis.
  if ((l.ends_with("-2") || l.ends_with("-3")) && l.size() >= 3) l.remove_suffix(2);
  const char c = l.empty() ? 0 : l.back();
  return c == 'x' ? 1 : c == 'y' ? 2 : c == 'z' ? 3 : 0;
}

bool run_in_progress(const Session& s) { return s.status.stop_button_shown; }

// Ten times a bound for the order record; 0 for bounds too large to hold.
int tenfold(double v) {
  // Written as a negated "less than" so that NaN also gives 0. The largest accepted bound times
  // ten stays below 100,000,000, so the cast to int cannot overflow; 2.5 becomes 25.
  if (!(std::fabs(v) < 9999999.0)) return 0;
  return static_cast<int>(std::nearbyint(v * 10.0));
}

// Empty bound boxes and ones that begin with a blank read "0".
void zero_blank_bounds(FilterSetRow& c) {
  KV_GCC12_FALSE_RESTRICT(for (std::string* t : {&c.min_text, &c.max_text})
    if (t->empty() || (*t)[0] == ' ') *t = "0";)
}

// A star in the first or second byte marks a caption that is no filter. Both passes return on it
// before they select or record an order.
bool separator(std::string_view kind) {
  return (kind.size() >= 1 && kind[0] == '*') || (kind.size() >= 2 && kind[1] == '*');
}

// Column 1 of shown_flag belongs to node rows and column 2 to elements, so the two loops share one
// table without overwriting each other.
void show_all(Session& s) {
  auto& m = s.model;
  const int nn = model::node_rows_in_use(m);
  for (int i = 1; i <= nn; ++i) m.shown_flag[z(i)][1] = true;
  for (int e = 1; e <= m.elem_count; ++e) m.shown_flag[z(e)][2] = true;
}

// Sets flags without looking at sel_mode, so callers decide by mode whether a pass may start from
// a full selection.
void flag_all(Session& s, bool nodes, bool elems) {
  auto& m = s.model;
  if (nodes)
    for (int i = 1, nn = model::node_rows_in_use(m); i <= nn; ++i) m.node_flag[z(i)][1] = true;
  if (elems)
    for (int e = 1; e <= m.elem_count; ++e) m.elem_flag[z(e)][1] = true;
}

int flagged_nodes(const Session& s) {
  int c = 0;
  for (int i = 1, nn = model::node_rows_in_use(s.model); i <= nn; ++i) c += s.model.node_flag[z(i)][1];
  return c;
}

int flagged_elems(const Session& s) {
  int c = 0;
  for (int e = 1; e <= s.model.elem_count; ++e) c += s.model.elem_flag[z(e)][1];
  return c;
}

// The cylindrical display switch of the common steps.
void apply_cylinder_switch(Session& s) {
  // setten_sel rounds csys[0] and compares it with 11 to choose cylindrical coordinates, so this
  // switch has to be applied before the nodes are selected.
  const bool on = s.sel.filter_rows.cylindrical_display;
  s.model.csys[0] = on ? 11.0 : 0.0;
  s.nodes.panel.panel_colour = on ? model::RColor(0, 0, 255) : -1;
}

// The label tint of column m follows the display's axes.
void tint_column(Session& s, int m) {
  if (s.view_panel.hooks.set_ent_f) s.view_panel.hooks.set_ent_f(m);
}

// Reads the element count left by the selecting routine, so call it after that routine; earlier it
// would judge the previous pass.
void nudge(Session& s) {
  if (s.sel.esel_count == 0) s.sel.filter_rows.nudged_in_pass = true;
}

// The order number and record of a pass (both filters share the rule).
void store_order(Session& s, int m, int low10, int high10, int step, int code) {
  auto& j = s.sel.filter_rows.junbanx;
  // Modes 0 and -2 restart the numbering at 1. In the other modes the number rises when the row,
  // mode, bounds, step or code differs from the last record, so repeating the same filter keeps
  // its number.
  const int mode = s.sel.sel_mode;
  if (mode == 0 || mode == -2) {
    j[0] = 1;
    Label_junban_0(s);
  } else if (j[1] != m || j[2] != mode || j[3] != low10 || j[4] != high10 || j[5] != step || j[6] != code) {
    ++j[0];
  }
  j = {j[0], m, mode, low10, high10, step, code, code};
}

// Takes the number from the record, so store_order must have run for this pass. The row is not
// checked for null here; both passes have done that before they call it.
void show_order_label(Session& s, int m) {
  const int n = s.sel.filter_rows.junbanx[0];
  if (n < 1) return;
  FilterSetRow& c = *column(s, m);
  c.order_caption = std::to_string(n);
  c.order_shown = true;
}

void hide_check_marks(Session& s) {
  for (int m = 1; m <= 6; ++m) column(s, m)->check_shown = false;
}

// Shows every node and element and counts the chosen elements (draw modes
// ending in 1).
int show_all_counting(Session& s) {
  show_all(s);
  s.sel.sel_rec.shown_elems = app::count_en_2(s);
  return flagged_elems(s);
}

// A new selection shows the chosen model, not the last distribution: the
// draw button is up and the contour off before the selection is drawn.
void release_contour(Session& s) {
  results::bunpu_on(s, false);
  if (s.post.bpanel4_shown && s.post.panel5_raised) results::Iterb_reset(s);
  results::PostPanelPlay& pp = s.part<results::PostPanelPlay>();
  if (pp.panel_sync) pp.panel_sync(s);
}

// The face list of the shown elements, built for the drawing (the session
// connects it; without a view nothing is built).
void face_list(Session& s, int mode) {
  if (s.view_panel.hooks.men_make_mac) s.view_panel.hooks.men_make_mac(mode);
}

void draw_nodes(Session& s) {
  if (s.view_panel.hooks.byouga_nmaru) s.view_panel.hooks.byouga_nmaru();
}

}  // namespace

// Japanese captions are tested as they stand, English ones on a lower-case copy. Coordinate kinds
// qualify in their form ending in 2, the one for which byouga_elem reads a node count from the
// middle box.
bool middle_visible(std::string_view kind) {
  const std::string l = model::lower_copy(kind);
  if (kind.starts_with("座標") && kind.ends_with("2")) return true;
  if (at(kind, 4, "番号") || at(kind, 4, "属性") || at(kind, 4, "タイ")) return true;
  return begins(l, {"mat", "typ", "rea", "node", "elem"});
}

bool count_boxes_kind(std::string_view kind) {
  return begins(kind, {"要素属性", "材料番号", "要素タイ", "要素節点"}) || begins(model::lower_copy(kind), {"rea", "mat", "typ"});
}

// Selects nodes by kx: 1 to 3 is a coordinate window on that axis, 0 a node number range, 4 copies
// flag column 2, -4 takes the nodes whose column 4 is off, and 5 takes every row. The window and
// number forms merge with the old flag by sel_mode; 4, -4 and 5 overwrite it. Another kx changes
// no flag and just recounts.
void setten_sel(Session& s, int kx) {
  auto& m = s.model;
  const double tol = s.sel.sel_tol;
  int c = static_cast<int>(std::lround(m.csys[0]));
  const auto& panel = s.nodes.panel;
  // A star in either panel text turns the cylindrical reading off for this call, whatever csys[0]
  // says.
  if (panel.first_text.find('*') != std::string::npos || panel.last_text.find('*') != std::string::npos) c = 0;
  const int nn = model::node_rows_in_use(m);
  const int mode = s.sel.sel_mode;
  const auto& r = s.sel.sel_range;
  auto put = [&](int i, bool inside) {
    bool& f = m.node_flag[z(i)][1];
    f = commands::combine(mode, f, inside);
  };
  if (kx >= 1 && kx <= 3) {
    // The tolerance widens the window at both ends, so nodes lying on a bound are not lost to
    // rounding.
    const double lo = s.sel.coord_range[0] - tol, hi = s.sel.coord_range[1] + tol;
    const model::CylFrame frame(m.csys);
    for (int i = 1; i <= nn; ++i) {
      const auto& p = m.node_xyz[z(i)];
      double v = p[z(kx)];
      bool inside;
      if (c == 11) {
        double out[3];
        frame.to_local(p[1], p[2], p[3], out);
        v = out[kx - 1];
        inside = lo <= v && v <= hi;
        // Angles repeat after 360 degrees, so the value is also tried one turn up and one turn
        // down: with a window of 350 to 370, a node at 5 degrees matches as 365. A node whose
        // radius is within the tolerance is taken at whatever angle, since its angle means nothing
        // on the axis.
        if (kx == 2)
          inside = inside || (lo <= v + 360 && v + 360 <= hi) || (lo <= v - 360 && v - 360 <= hi) || tol >= out[0];
      } else {
        inside = lo <= v && v <= hi;
      }
      put(i, inside);
    }
  } else if (kx == 0) {
    // A step below 1 counts as 1, which also keeps the remainder from dividing by zero. The test
    // uses the node number and not the row: 10 to 20 with step 5 takes 10, 15 and 20.
    const int step = std::max(r.step, 1);
    for (int i = 1; i <= nn; ++i) {
      const int n = m.node_num[z(i)];
      put(i, n >= r.lower && n <= r.upper && (n - r.lower) % step == 0);
    }
  } else if (kx == 4 || kx == -4 || kx == 5) {
    for (int i = 1; i <= nn; ++i)
      m.node_flag[z(i)][1] = kx == 4 ? m.node_flag[z(i)][2] : kx == -4 ? !m.node_flag[z(i)][4] : true;
  }
  // Counted over the whole table after merging, so the figure is the size of the resulting
  // selection and not the number of matches in this call.
  const int count = flagged_nodes(s);
  s.sel.sel_rec.sel_count = count;
  const bool en = s.app.eng_mode;
  std::string text = (en ? "  Number of Nodes Selected= " : " 　選択節点数=　") + std::to_string(count);
  if (kx >= 1 && kx <= 3 && c == 11) text += en ? "cylindrical coordinate " : "　　　【円筒座標系】";
  // Appends to the panel text, which is why both passes clear the panel before they get here.
  s.status.status_bar3_panel1 += text;
}

// Runs the node filter of row m. The kind caption picks a branch that sets the flags and fills
// low, high, step and the code k; the finish below then records and draws the result. It returns
// early for a missing row, a running solver, a separator row or a node and element set that yields
// nothing, and then the order record stays as it was.
void byouga_setten(Session& s, int m) {
  auto& bar = s.sel.filter_rows;
  bar.nudged_in_pass = false;
  FilterSetRow* c = column(s, m);
  if (!c || run_in_progress(s)) return;
  Edit_box_del(s, m);
  elf_to_edit(s, m);
  zero_blank_bounds(*c);
  if (separator(c->kind_caption)) return;
  set_mode_from_caption(s, c->mode_caption);
  // Mode 1 keeps the present shown flags; the other modes make the whole model visible before
  // selecting.
  if (s.sel.sel_mode != 1) show_all(s);
  const bool en = s.app.eng_mode;
  const std::string L = model::lower_copy(c->kind_caption);
  const std::string T = en ? L : c->kind_caption;
  double low = 0, high = 0;
  int step = 0, k = 0;
  int imax_override = -1;
  auto& r = s.sel.sel_range;

  if (begins(T, {"全"}) || begins(L, {"sel"})) {
    // Forcing mode 0 makes store_order restart the numbering at 1. The code k stays 0, so the
    // empty-result check at the end does not apply to this kind.
    s.sel.sel_mode = 0;
    s.sel.sel_rec.sel_count = s.model.node_count;
    sel_info(s, c->kind_caption);
    flag_all(s, true, false);
  } else {
    // The common steps of every other kind.
    s.model.face_sel[7] = s.model.face_sel[8] = -1;
    s.status.status_bar3_panel1.clear();
    Pcolor_set(s, m);
    apply_cylinder_switch(s);
    tint_column(s, m);
    if (T == "節点・要素セット" || L == "node_elem_set") {
      const int dm = s.view_panel.draw_mode;
      if (dm != 1 && dm != 2) return;
      if (commands::ne_set_click_n(s, m, dm) != 1) return;
      sel_info(s, c->kind_caption + " " + std::to_string(s.sel.sel_rec.sel_count) + " " + std::to_string(s.sel.esel_count));
      k = 1;
      // The record of a set holds its node count unscaled and, in the step slot, its element
      // count. A set of 25 nodes and 8 elements is stored as 0, 25 and 8, so picking a set with
      // other counts gets a new order number.
      imax_override = s.sel.sel_rec.sel_count;
      step = s.sel.esel_count;
    } else {
      hide_check_marks(s);
      const int mode = s.sel.sel_mode;
      if (s.view_panel.draw_mode == 2 && (mode == 2 || mode == -2 || mode == 0)) E_Check(s, 0);
      if (begins(T, {"要素節点"}) || begins(L, {"con"})) {
        // Just the range is read here. The selection for code 20 is made in the finish, where the
        // sharing counts are prepared first.
        nmax12(s, m);
        k = 20;
        low = r.lower;
        high = r.upper;
        step = r.step;
      } else {
        // In these two modes everything is flagged first, and the routine of the chosen kind then
        // merges its matches into that full set.
        if (mode == 0 || mode == -2) flag_all(s, true, true);
        int axis = 0;
        const char last = L.empty() ? 0 : L.back();
        const auto axis_of = [](char ch) { return ch == 'x' ? 1 : ch == 'y' ? 2 : ch == 'z' ? 3 : 0; };
        if (begins(T, {"要素左", "要素右", "要素回", "ソリッド左"}) || begins(L, {"rever"})) {
          const int dir = begins(T, {"要素左", "ソリッド左"}) || begins(L, {"rever"}) ? -1 : 1;
          commands::solid_uraomo_Select(s, 0, dir);
          commands::setten_sel_seall(s, 0, 1, 0);
          low = high = 1;
          k = 25;
        } else if (int kpr = begins(L, {"rea"}) || begins(T, {"属性"}) || at(T, 4, "属性")   ? 1
                             : begins(L, {"mat"}) || begins(T, {"材料"}) || at(T, 4, "材料") ? 2
                             : begins(L, {"typ"}) || begins(T, {"タイ"}) || at(T, 4, "タイ") ? 3
                             : begins(T, {"要素番号"}) || begins(L, {"elem"})                ? 4
                                                                                              : 0;
                   kpr != 0) {
          // The code is fixed before kpr may drop to 0, so element numbers are recorded as 6
          // either way. With kpr 0, elem_sel_p compares the element's row instead of a stored
          // number; that is the case without the post panel when the upper end of prop_range is 1
          // or less.
          k = kpr + 2;
          if (kpr == 4 && !s.model.post_panel_shown && s.model.prop_range[1] <= 1) kpr = 0;
          nmax_ep(s, m, kpr);
          elem_sel_p(s, kpr);
          commands::setten_sel_seall(s, 0, 1, 0);
          low = r.attr_lower;
          high = r.attr_upper;
          step = r.step;
        } else if ((begins(T, {"座標で選択"}) && (axis = tail_axis(L)) != 0) ||
                   ((begins(T, {"座標で表面", "表面"}) || L.find("surface") != std::string::npos) && (axis = axis_of(last)) != 0) ||
                   ((axis = axis_of(L.empty() ? 0 : L[0])) != 0 &&
                    (L.ends_with("ordinate") || L.ends_with("ordinate-2") || L.find("surface") != std::string::npos ||
                     T.ends_with("ordinate-3")))) {
          // The condition above assigns axis while it tests, so the first alternative that finds a
          // letter decides it. Codes are 7 to 9 for the plain form, 10 to 12 for "-2" and 17 to 19
          // for "-3" and surfaces: "x-coordinate-2" gives axis 1 and code 10.
          const bool english = !begins(T, {"座標で"}) && !begins(T, {"表面"});
          if (english || begins(T, {"座標で選択"})) {
            if (L.ends_with("-2")) k = 9 + axis;
            else if (L.ends_with("-3") || L.find("surface") != std::string::npos) k = 16 + axis;
            else k = 6 + axis;
          } else {
            k = 16 + axis;
          }
          // The window must be in coord_range before setten_sel reads it, and it is recorded
          // afterwards as the bounds of this pass.
          Max_Min_Set(s, m, axis);
          setten_sel(s, axis);
          low = s.sel.coord_range[0];
          high = s.sel.coord_range[1];
        } else if (T == "スクリプト実行後-2" || L == "script-2") {
          // This form is tested before the general script heads, which would otherwise catch it
          // too. It takes the nodes whose flag column 4 is off, while the general form copies
          // column 2.
          setten_sel(s, -4);
          sel_info(s, c->kind_caption);
          k = 16;
        } else if (begins(T, {"マクロ", "スクリ", "scrip", "macro"})) {
          setten_sel(s, 4);
          sel_info(s, c->kind_caption);
          k = 16;
        } else if (begins(T, {"シェル", "ソリッ"})) {
          // The narrow endings are tried first; the plain solid (type 11) and plain shell (type 1)
          // are what remains when none of them fits.
          int type = 0;
          if (ends(T, "三角柱のみ")) type = 12, k = 18;
          else if (ends(T, "四面体のみ")) type = 10, k = 19;
          else if (ends(T, "六面体のみ")) type = 13, k = 19;
          else if (ends(T, "三角のみ")) type = 3, k = 20;
          else if (ends(T, "四辺形のみ")) type = 4, k = 21;
          else if (T.find("四辺形２次") != std::string::npos || ends(T, "次要素")) type = 4, k = 21;
          else if (begins(T, {"ソリッ"})) type = 11, k = 15;
          else type = 1, k = 14;
          elem_sellec_solid(s, type);
          // With no element found, the node count is zeroed so that the check in the finish sees
          // an empty result and not a count left by an earlier pass.
          if (k >= 14 && k <= 20 && s.sel.esel_count == 0) s.sel.sel_rec.sel_count = 0;
          sel_info(s, c->kind_caption);
        } else if (begins(L, {"bar", "she", "sol", "tri", "qua", "tet", "pen", "hex"})) {
          static constexpr struct {
            std::string_view head;
            int type, code;
          } kShapes[] = {{"bar", 2, 13}, {"she", 1, 14}, {"sol", 11, 15}, {"tri", 3, 20},
                         {"qua", 4, 21}, {"tet", 10, 19}, {"pen", 12, 18}, {"hex", 13, 19}};
          for (const auto& sh : kShapes)
            if (L.starts_with(sh.head)) {
              elem_sellec_solid(s, sh.type);
              k = sh.code;
              break;
            }
        } else if (begins(T, {"節点番号で"}) || begins(L, {"node num"})) {
          nmax12(s, m);
          setten_sel(s, 0);
          low = r.lower;
          high = r.upper;
          step = r.step;
          k = 1;
        }
      }
    }
  }

  // Finish.
  release_contour(s);
  // Codes 0 and 20 are left out: 0 means no coded branch ran or the whole model was taken, and for
  // 20 the nodes are counted further down.
  if (k != 0 && k != 20 && s.sel.sel_rec.sel_count == 0) bar.nudged_in_pass = true;
  const int low10 = tenfold(low), high10 = imax_override >= 0 ? imax_override : tenfold(high);
  store_order(s, m, low10, high10, step, k);
  if (k == 20) {
    // The draw mode is raised by 5 while the mesh is checked and the flags are set, and put back
    // before drawing. A return added between the two changes would leave the session in the wrong
    // draw mode.
    s.view_panel.draw_mode += 5;
    check_mesh_1(s);
    Byouga_nmaru_t(s, false);
    s.view_panel.draw_mode -= 5;
    Byouga_nmaru_t(s, true);
  } else {
    draw_nodes(s);
  }
  jyouhou_list(s);
  if (s.view_panel.draw_mode % 10 == 1) {
    const int ne = show_all_counting(s);
    // The mark appears for a true part of the model: with 100 elements, 1 to 99 chosen show it, 0
    // or 100 do not.
    if (s.view_panel.draw_mode == 1 && ne >= 1 && ne <= s.model.elem_count - 1) c->check_shown = true;
  }
  show_order_label(s, m);
}

// Selects elements by row number (kpr 0) or by the absolute value of attribute column kpr, held
// within 1 to 4. It leaves the merged total in esel_count, which nudge and the status texts read.
void elem_sel_p(Session& s, int kpr) {
  auto& m = s.model;
  const auto& r = s.sel.sel_range;
  const int step = std::max(r.step, 1);
  // The step box has two meanings. If it divides the span, the bounds form a stepped range: 1 to 9
  // with step 2 takes 1, 3, 5, 7 and 9. If not, the three boxes are a list: 3, 10 and step 5 take
  // exactly 3, 5 and 10, since 7 is no multiple of 5. The difference is taken in 64 bits so that
  // wide bounds cannot overflow.
  const bool range_form = std::llabs(static_cast<long long>(r.attr_upper) - r.attr_lower) % step == 0;
  const int mode = s.sel.sel_mode;
  int count = 0;
  for (int e = 1; e <= m.elem_count; ++e) {
    const int v = kpr == 0 ? e : std::abs(m.elem_attr[z(e)][z(std::clamp(kpr, 1, 4))]);
    const bool match = range_form ? (v >= r.attr_lower && v <= r.attr_upper && (v - r.attr_lower) % step == 0)
                                  : (v == r.step || v == r.attr_lower || v == r.attr_upper);
    bool& f = m.elem_flag[z(e)][1];
    f = commands::combine(mode, f, match);
    count += f;
  }
  s.sel.esel_count = count;
}

// Runs the element filter of row m. The branches set the element flags and usually build the face
// list; the common end derives node flags where needed, draws, records the order and refreshes the
// counts. The two per-pass flags are reset before the early returns, so a refused call still
// clears them.
void byouga_elem(Session& s, int m) {
  auto& bar = s.sel.filter_rows;
  auto& md = s.model;
  bar.check_2 = false;
  bar.nudged_in_pass = false;
  FilterSetRow* c = column(s, m);
  if (!c || run_in_progress(s)) return;
  Edit_box_del(s, m);
  apply_cylinder_switch(s);
  tint_column(s, m);
  elf_to_edit(s, m);
  // Output-element marks of every element row.
  if (md.out_elem_sel.cols() > 1)
    for (int e = 1; e <= md.elem_count && static_cast<std::size_t>(e) < md.out_elem_sel.rows(); ++e) md.out_elem_sel.set(z(e), 1, true);
  md.resort_faces = true;
  s.status.status_bar3_panel1.clear();
  md.face_sel[7] = md.face_sel[8] = -1;
  Pcolor_set(s, m);
  s.status.error_box_shown = false;
  zero_blank_bounds(*c);
  const bool en = s.app.eng_mode;
  const std::string L = model::lower_copy(c->kind_caption);
  if (separator(c->kind_caption)) return;
  hide_check_marks(s);
  // The mode has to be known before the next line, because mode 1 alone keeps the present shown
  // flags.
  set_mode_from_caption(s, en ? model::lower_copy(c->mode_caption) : c->mode_caption);
  if (s.sel.sel_mode != 1) show_all(s);
  const std::string K = en ? L : c->kind_caption;
  double low = 0, high = 0;
  int step = 0, low10 = 0, high10 = 0, code = 0;
  bool derive_nodes = false, redraw = true;
  auto& r = s.sel.sel_range;
  const auto axis_of = [](char ch) { return ch == 'x' ? 1 : ch == 'y' ? 2 : ch == 'z' ? 3 : 0; };

  if (K.starts_with("全") || K == "select all") {
    s.sel.sel_mode = 0;
    setten_sel(s, 5);
    elem_sellec_n2(s, 0);
    face_list(s, 1);
    sel_info(s, c->kind_caption);
  }
  // Read after the branch above, which may have forced mode 0.
  const int mode = s.sel.sel_mode;
  if (s.view_panel.draw_mode == 12 && (mode == 2 || mode == -2 || mode == 0)) E_Check(s, 0);

  // Codes 3 to 6 are the ones byouga_setten stores for the same kinds; subtracting 2 gives the
  // attribute column 1 to 4.
  int attr_code = 0;
  if (K.starts_with("要素属性") || L == "real constant") attr_code = 3;
  if (K.starts_with("材料番号") || L == "material number") attr_code = 4;
  if (K.starts_with("要素タイ") || L == "type number") attr_code = 5;
  if (K.starts_with("要素番号") || L == "element number") attr_code = 6;
  // After a Fluent read the faces carry no element numbers of their own: the
  // number kinds number them by row, by owner cell or by neighbour cell.
  int renumber_by = -1;  // 0 the row, 7 or 8 the node slot
  const bool fluent_read = s.solver_pick.mesh_source_font == model::kFluentBlue;
  if (fluent_read) {
    if (K.starts_with("要素番号")) renumber_by = 0;
    else if (L.starts_with("ow")) renumber_by = 7;
    else if (L.starts_with("ne")) renumber_by = 8;
    if (renumber_by >= 0) attr_code = 6;
  }

  if (K.starts_with("全") || K == "select all") {
    // done above
  } else if (K == "節点・要素セット" || L == "node_elem_set") {
    int got = 0;
    if (s.view_panel.draw_mode == 11) got = commands::ne_set_click_e(s, m, 1);
    if (s.view_panel.draw_mode == 12) got = commands::ne_set_click_e(s, m, 2);
    // The counts go into the record unscaled, as in the node pass. Unless the set call returns 2,
    // the redraw and the node derivation are skipped, but the order is still recorded.
    sel_info(s, c->kind_caption);
    code = 6;
    high10 = s.sel.sel_rec.sel_count;
    step = s.sel.esel_count;
    if (got != 2) redraw = false;
  } else if (K.starts_with("要素角度") || begins(L, {"elem. le", "elem. an"})) {
    code = 14;
    // Modes other than 0 and 1 first go through chushutu_set and then continue as mode 1 under
    // code 89.
    if (mode != 0 && mode != 1) {
      commands::chushutu_set(s, m);
      code = 89;
      s.sel.sel_mode = 1;
    }
    // Flag column 3 is the set the angle check works from. Mode 0 fills it with the whole model;
    // otherwise it holds what an earlier pass left there.
    if (s.sel.sel_mode == 0)
      for (int e = 1; e <= md.elem_count; ++e) md.elem_flag[z(e)][3] = true;
    Kmax_set(s, m);
    const auto& lim = bar.elem_check_limits;
    commands::elem_check_from_eok(s, 0, 3, lim[1], lim[2]);
    low = lim[0];
    high = lim[1];
    step = 1;
    face_list(s, 1);
  } else if (K.starts_with("要素節点") || L.starts_with("con")) {
    // An empty mesh ends the pass here, before the contour is released or an order is recorded.
    if (md.elem_count < 1) return;
    if (mode == 0) flag_all(s, true, true);
    // Both steps must come before Byouga_nmaru_t(false): it compares the sharing counts with the
    // range in sel_range.
    nmax12(s, m);
    check_mesh_1(s);
    code = 90;
    low = r.lower;
    high = r.upper;
    step = r.step;
    Byouga_nmaru_t(s, false);
    face_list(s, 1);
  } else if (K.starts_with("節点番号で") || L.starts_with("node num")) {
    nmax12(s, m);
    setten_sel(s, 0);
    // A trailing 2 selects the second form, passed to elem_sellec_n2 as 1 and recorded as code 2.
    // The nodes are flagged first because the elements are then chosen from them.
    const bool second = !K.empty() && K.back() == '2';
    elem_sellec_n2(s, second ? 1 : 0);
    code = second ? 2 : 1;
    nudge(s);
    face_list(s, 1);
    low = r.lower;
    high = r.upper;
    step = r.step;
  } else if (attr_code != 0) {
    code = attr_code;
    // Overwrites attribute column 4 for the whole mesh, the column elem_sel_p reads for code 6, so
    // the usual number filter also serves owner and neighbour cells.
    if (renumber_by >= 0)
      for (int e = 1; e <= md.elem_count; ++e) md.elem_attr[z(e)][4] = renumber_by == 0 ? e : md.elem_node[z(e)][z(renumber_by)];
    if (fluent_read && code == 6) {
      // The limits are taken afresh from column 4 because it may just have been renumbered, and
      // this is done before nmax_ep sets up the row's bounds.
      int lo = 1000000, hi = -1000000;
      for (int e = 1; e <= md.elem_count; ++e) {
        lo = std::min(lo, md.elem_attr[z(e)][4]);
        hi = std::max(hi, md.elem_attr[z(e)][4]);
      }
      md.prop_range = {lo, hi};
    }
    const int kpr = code - 2;
    s.view_panel.e_zokusei_mat = kpr - 1;
    nmax_ep(s, m, kpr);
    elem_sel_p(s, kpr);
    nudge(s);
    commands::setten_sel_seall(s, 0, 1, 0);
    face_list(s, 1);
    low = r.attr_lower;
    high = r.attr_upper;
    step = r.step;
    derive_nodes = true;
  } else if (begins(K, {"ソリッド左", "要素左", "要素右", "要素回"}) || L.starts_with("rever")) {
    code = 25;
    const int dir = begins(K, {"ソリッド左", "要素左"}) || L.starts_with("rever") ? -1 : 1;
    low = high = 1;
    commands::solid_uraomo_Select(s, 0, dir);
    nudge(s);
    face_list(s, 1);
    sel_info(s, c->kind_caption);
    commands::setten_sel_seall(s, 0, 1, 0);
  } else if (K == "燃焼領域") {
    // The combustion zone: the window in z between the data source's burner
    // heights, as the values-only build set them or as the script did.
    const bool preview = s.params.para_preview;
    // The window is written straight to coord_range, without Max_Min_Set, and applied on axis 3.
    // The upper end is an expression the script evaluates: with dnaga1 at 10 and the second height
    // at 2, it is 8.
    s.sel.coord_range[0] = script::Buf_To_Float(s, -1, preview ? "dd_z1_shoki" : "dd_z1");
    s.sel.coord_range[1] = script::Buf_To_Float(s, -1, preview ? "dnaga1-dd_z2_shoki" : "dnaga1-dd_z2");
    setten_sel(s, 3);
    elem_sellec_n2(s, 0);
    face_list(s, 1);
    code = 8;
    low = s.sel.coord_range[0];
    high = s.sel.coord_range[1];
  } else if (begins(K, {"座標で表面", "表面"}) || L.ends_with("-3")) {
    // The axis is the letter just before "-3" or else the last letter: "表面z" gives axis 3 and code
    // 29. An empty kind gives an empty view and axis 0, which selects nothing.
    const std::string_view tail = L.ends_with("-3") && L.size() >= 3 ? std::string_view(L).substr(L.size() - 3, 1)
                                                                     : std::string_view(L).substr(L.empty() ? 0 : L.size() - 1);
    const int axis = tail.empty() ? 0 : axis_of(tail[0]);
    if (axis != 0) {
      code = 26 + axis;
      Max_Min_Set(s, m, axis);
      setten_sel(s, axis);
      app::Men_make_px3(s);
      low = s.sel.coord_range[0];
      high = s.sel.coord_range[1];
    }
  } else {
    // The tests below are tried in order, coordinate, surface, shape and script, until one sets
    // done; a coordinate kind without an axis letter thus still reaches the later ones.
    bool done = false;
    const bool coord = K.starts_with("座標") || at(K, 1, "座標") || at(K, 2, "座標") ||
                       (L.size() >= 6 && (L.compare(2, 4, "coor") == 0 || L.compare(2, 4, "cord") == 0));
    if (coord) {
      int axis = 0, need = 0;
      const char first = L.empty() ? 0 : L[0];
      if (L.ends_with("-2")) {
        // The second form: at least n nodes in the window; n is the step box,
        // a text that is no whole number counting as 1.
        const double v = c->mid_text.empty() ? 1.0 : script::Buf_To_Float(s, -1, c->mid_text);
        // Whole numbers from 1 to 10 are accepted and the rest becomes 1: "3" needs three nodes,
        // "2.5" or "12" one.
        need = std::isfinite(v) && v == std::floor(v) && v >= 1 && v <= 10 ? static_cast<int>(v) : 1;
        // The first letter is tried, then the one before "-2", and a later hit wins. For a kind of
        // two bytes the last position wraps to a huge value, which the size test discards.
        for (std::size_t p : {std::size_t{0}, L.size() - 2, L.size() - 3})
          if (p < L.size() && axis_of(L[p]) != 0) axis = axis_of(L[p]);
        if (axis != 0) code = 9 + axis;
      } else {
        if (axis_of(first) != 0) axis = axis_of(first);
        // A letter at the end overrides one at the start.
        if (!L.empty() && axis_of(L.back()) != 0) axis = axis_of(L.back());
        if (axis != 0) code = 6 + axis;
      }
      if (axis != 0) {
        Max_Min_Set(s, m, axis);
        // Codes 10 to 12 belong to the "-2" form and pass its node count; the plain form, codes 7
        // to 9, passes 0.
        elem_sellec_zah(s, axis, code >= 10 ? need : 0);
        nudge(s);
        face_list(s, 1);
        low = s.sel.coord_range[0];
        high = s.sel.coord_range[1];
        derive_nodes = true;
        done = true;
      }
    }
    if (!done && !L.empty() && axis_of(L[0]) != 0 && L.find("surface") != std::string::npos) {
      const int axis = axis_of(L[0]);
      code = 26 + axis;
      Max_Min_Set(s, m, axis);
      setten_sel(s, axis);
      app::Men_make_px3(s);
      low = s.sel.coord_range[0];
      high = s.sel.coord_range[1];
      done = true;
    }
    if (!done) {
      // Exact shape endings come first. While type is still 0 the general heads are tried, so
      // "ソリッド" with no known ending becomes type 11, code 15.
      int type = 0;
      if (K.starts_with("ソリッ") && ends(K, "四面体のみ")) type = 10, code = 17;
      if (K.starts_with("ソリッ") && ends(K, "三角柱のみ")) type = 12, code = 18;
      if (K.starts_with("ソリッ") && ends(K, "六面体のみ")) type = 13, code = 19;
      if (K.starts_with("シェル") && ends(K, "三角のみ")) type = 3, code = 20;
      if (K.starts_with("シェル") && ends(K, "四辺形のみ")) type = 4, code = 16;
      if (K.starts_with("シェル") && (ends(K, "四辺形２次") || ends(K, "次要素"))) type = 4, code = 21, bar.check_2 = true;
      if (type == 0) {
        // The Japanese heads on the kind, the English ones on the lower kind
        // ("bar" also meets "BARを選択").
        static constexpr struct {
          std::string_view head;
          bool lower;
          int type, code;
        } kHeads[] = {{"ソリッ", false, 11, 15}, {"シェル", false, 1, 14}, {"tri", true, 3, 20}, {"bar", true, 2, 13},
                      {"sol", true, 11, 15},     {"qua", true, 4, 16},      {"tet", true, 10, 17}, {"pen", true, 12, 18},
                      {"hex", true, 13, 19}};
        for (const auto& h : kHeads)
          if ((h.lower ? L : K).starts_with(h.head)) {
            type = h.type;
            code = h.code;
            break;
          }
        if (type == 0 && L.starts_with("she")) {
          // An English shell kind that mentions "node" is handled like the quadratic shell above:
          // type 4, code 21, with check_2 set so that shell_shell_change runs before the faces are
          // built.
          const bool eight = L.find("node") != std::string::npos;
          type = eight ? 4 : 1;
          code = eight ? 21 : 14;
          bar.check_2 = eight;
        }
      }
      if (type != 0) {
        elem_sellec_solid(s, type);
        nudge(s);
        if (bar.check_2) shell_shell_change(s, 1);
        face_list(s, 1);
        sel_info(s, c->kind_caption);
        commands::setten_sel_seall(s, 0, 1, 0);
        done = true;
      }
    }
    if (!done && (K == "スクリプト実行後-2" || L == "script-2" || L == "macro-2")) {
      // Mode 0 makes the order numbering restart at 1. The "-2" form is tested before the general
      // heads, which would match it as well; the two differ in the mode given to the face list, 4
      // against 2.
      s.sel.sel_mode = 0;
      face_list(s, 4);
      code = 16;
      sel_info(s, c->kind_caption);
      done = true;
    }
    if (!done && (begins(K, {"マクロ", "スクリ"}) || begins(L, {"scrip", "macro"}))) {
      s.sel.sel_mode = 0;
      face_list(s, 2);
      code = 16;
      sel_info(s, c->kind_caption);
    }
  }

  release_contour(s);
  if (redraw) {
    // Nodes are derived from the chosen elements when the branch asked for it, when the post panel
    // is shown, or when no node is flagged, and this must happen before the drawing call.
    if (derive_nodes || s.model.post_panel_shown || flagged_nodes(s) == 0) commands::setten_sel_seall(s, 0, 1, 0);
    if (s.view_panel.hooks.byouga_e) s.view_panel.hooks.byouga_e(1);
  }
  if (low10 == 0) low10 = tenfold(low);
  // The node and element set alone fills high10 itself; the other kinds leave it 0 and get their
  // scaled bound here.
  if (high10 == 0) high10 = tenfold(high);
  store_order(s, m, low10, high10, step, code);
  s.bar.volume_panel_shown = false;
  if (s.view_panel.hooks.taiseki_reset) s.view_panel.hooks.taiseki_reset();
  jyouhou_list(s);
  // Reads the code just stored, so it must follow store_order. The tolerance of 1.05 around 28
  // covers 27, 28 and 29, the surface codes of the three axes.
  bar.grey = app::ask_main_window(s, &app::WindowAsks::face_panel_shown) && std::fabs(bar.junbanx[6] - 28) < 1.05;
  if (s.view_panel.draw_mode % 10 == 1) {
    const int ne = show_all_counting(s);
    if (s.view_panel.draw_mode == 11 && ne >= 1 && ne <= md.elem_count - 1) c->check_shown = true;
  }
  show_order_label(s, m);
  // Recounted at the end because the node flags may have been derived and the whole model shown
  // since the selecting routine ran.
  s.sel.sel_rec.sel_count = flagged_nodes(s);
  int shown = 0;
  for (int i = 1, nn = model::node_rows_in_use(md); i <= nn; ++i) shown += md.shown_flag[z(i)][1];
  s.sel.sel_rec.shown_nodes = shown;
  // Copies the selection to column 3 as the starting set of a later angle check. The angle kind
  // itself, code 14, keeps its own column 3 and its error box.
  if (code != 14) {
    for (int e = 1; e <= md.elem_count; ++e) md.elem_flag[z(e)][3] = md.elem_flag[z(e)][1];
    s.status.error_box_shown = false;
  }
  if (!K.starts_with("要素節点")) panel_set_youso_setten(s);
  if (s.bar.info.shown) app::kakudai_Idou_e(s);
  if (bar.junbanx[6] == 16)
    s.status.status_bar3_panel0 = (en ? " Draw Selected elements.  Num of Selected Elements=" : "　スクリプト実行後の選択要素を描画　 選択要素数= ") +
                               std::to_string(s.sel.esel_count);
}

// Refreshes the rows whose kind is the element-node one. The mesh check runs once, at the first
// such row, and not at all if there is none.
void panel_set_youso_setten(Session& s) {
  bool counted = false;
  for (int m = 1; m <= 6; ++m) {
    if (!column(s, m)->kind_caption.starts_with("要素節点")) continue;
    if (!counted) check_mesh_1(s);
    counted = true;
    elf_set(s, -m);
  }
}

namespace {

// The node row's sharing count lies in the node range of sel_range.
bool shared_in_range(const Session& s, int row) {
  // The ends count as inside and the step is ignored: a range of 2 to 4 accepts counts 2, 3 and 4.
  const auto& r = s.sel.sel_range;
  const int c = s.model.sort_tmp_index[z(row)];
  return c >= r.lower && c <= r.upper;
}

}  // namespace

// Flags the elements that have at least one corner node with a sharing count in range, in flag
// column 2 if m is 2 and column 1 otherwise. The sharing counts and sel_range must be ready.
// Returns the flagged total after merging by sel_mode.
int sellect_em(Session& s, int m) {
  auto& md = s.model;
  const std::size_t col = m == 2 ? 2 : 1;
  const int mode = s.sel.sel_mode;
  auto empty = [](int slot) { return slot <= 0; };
  int count = 0;
  for (int e = 1; e <= md.elem_count; ++e) {
    const auto& en = md.elem_node[z(e)];
    // The filled slots decide how many corners are looked at: slots 5, 9, 0, 0 give 2, four filled
    // slots with slot 5 empty give 4, and a full element gives 8.
    const int k = empty(en[3]) || empty(en[4]) ? 2 : empty(en[5]) || empty(en[8]) ? 4 : 8;
    bool hit = false;
    for (int j = 1; j <= k && !hit; ++j) {
      const int row = model::face_corner_row(md, en[z(j)]);
      // The row is tested first, so a corner without a node row never indexes the count table.
      hit = row >= 1 && shared_in_range(s, row);
    }
    bool& f = md.elem_flag[z(e)][col];
    f = commands::combine(mode, f, hit);
    count += f;
  }
  return count;
}

// The node counterpart of sellect_em: it tests the node's own sharing count, with the same choice
// of column, merging and return value.
int sellect_nm(Session& s, int m) {
  auto& md = s.model;
  const std::size_t col = m == 2 ? 2 : 1;
  const int mode = s.sel.sel_mode;
  int count = 0;
  for (int i = 1, n = model::node_rows_in_use(md); i <= n; ++i) {
    bool& f = md.node_flag[z(i)][col];
    f = commands::combine(mode, f, shared_in_range(s, i));
    count += f;
  }
  return count;
}

// Works in two phases. With draw false it sets the flags and writes the info text; with draw true
// it just calls the drawing hook, if one is connected. The selecting call therefore has to come
// first.
void Byouga_nmaru_t(Session& s, bool draw) {
  if (draw) {
    if (s.view_panel.hooks.byouga_nmaru_t) s.view_panel.hooks.byouga_nmaru_t();
    return;
  }
  const int e = sellect_em(s, 1);
  const int n = sellect_nm(s, 1);
  node_elem_sel_info(s, n, e);
}

}  // namespace kv::selection
