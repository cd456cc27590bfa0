/*
 * Turns the display definition of the current parameter cell into a selection and has it drawn.
 * Both button handlers store their draw mode and then call para_hani_byouga, which reads the
 * cell's numbers from s.script, builds the selection in s.sel range by range and ends in the
 * byouga_e hook when one is set. Code 9 tries a named set first and falls back to the ranges when
 * no entry carries the name. The model's coordinate system is exchanged while the ranges are
 * applied, so it is saved beforehand and written back at the end.
 */
#include "main_window/para_range.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "commands/node/node_state.h"
#include "commands/selection/node_seall.h"
#include "commands/selection/selection_state.h"
#include "common/face_build.h"
#include "common/params_state.h"
#include "common/view_panel_state.h"
#include "main_window/colouring.h"
#include "main_window/main_window_state.h"
#include "model/face_list.h"
#include "model/text.h"
#include "params/hints.h"
#include "selection/bar_state.h"
#include "selection/elem_filters.h"
#include "selection/filter_bar.h"
#include "selection/set_display.h"
#include "session/session.h"

namespace kv::app {
namespace {

constexpr double kUnsetAbove = -123456788;  // a bound above this is set (the missing value is -123456789)

std::string shortest(double x) {
  char b[32];
  const auto r = std::to_chars(b, b + sizeof b, x);
  return std::string(b, r.ptr);
}

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4. NaN
// gives 0, and the clamp has to come before the cast because converting a double outside the int
// range is undefined.
int round_even(double x) {
  const double r = std::nearbyint(x);
  if (!(r == r)) return 0;
  return static_cast<int>(std::clamp(r, -2147483647.0, 2147483647.0));
}

bool same_ascii_case(std::string a, std::string b) {
  model::fold_ascii_case(a);
  model::fold_ascii_case(b);
  return a == b;
}

// A named set chosen in Combo_NE and shown; false when no entry has the name.
bool show_named_set(Session& s, const std::string& name) {
  selection::SetPanel& p = s.bar.set_panel;
  for (const std::string& item : p.items) {
    if (!same_ascii_case(item, name)) continue;
    // The list's own spelling replaces the script's, so a name that differs only in case still
    // stands in the panel exactly as its entry does when NE_SET_Click runs.
    p.text = item;
    selection::NE_SET_Click(s, s.view_panel.draw_mode == 11 ? 1 : 2);
    return true;
  }
  return false;
}

constexpr const char* kLabel[10] = {"", "X-", "Y-", "Z-", "REA-", "MAT-", "TYP-", "ELEM-", "NODE-", "NODX-"};

}  // namespace

void para_hani_byouga(Session& s) {
  params::ParaPanel& pp = s.params.panel;
  // The grid counts from 0 and the script tables from 1. A position outside the tables returns
  // before any state has been changed.
  const int r = pp.grid_row + 1, c = pp.grid_col + 1;
  if (r < 1 || r > script::kParaLines || c < 1 || c > script::kParaCells) return;
  const auto& opt = s.script.para_cell_opt[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  model::ModelStore& m = s.model;
  auto& sel = s.sel;
  // 1.
  std::string digits = shortest(std::fabs(std::trunc(opt[1])));
  // Each digit of the code tells what one range filters, three at most. Code 14 is kind 1 with
  // opt[2] and opt[3], then kind 4 with opt[4] and opt[5].
  int n = std::min<int>(static_cast<int>(digits.size()), 3);
  const char d = digits[static_cast<std::size_t>(n - 1)];
  // Bounds set beyond the written digits repeat the last digit: code 1 with opt[4] set reads "11",
  // with opt[6] set as well "111", and code 12 with both set reads "122".
  if (opt[4] > kUnsetAbove) {
    n = std::max(n, 2);
    if (opt[6] > kUnsetAbove) {
      n = std::max(n, 3);
      digits += d;
      digits += d;
    }
  }
  if (static_cast<int>(digits.size()) < n) digits.append(static_cast<std::size_t>(n) - digits.size(), d);
  // 2.
  const model::TCoordSys saved = m.csys;
  // 3.
  s.bar.draw_panel_pressed = false;
  m.face_sel[7] = -1;
  color_button_bevel(s, -1);
  m.face_sel[8] = -1;
  s.view_panel.mesh_but_raised = true;
  s.view_panel.marks.nyuryoku_pressed = false;
  m.resort_faces = true;
  // 4.
  const bool cyl = opt[1] <= -0.99;
  bool shown_set = false;
  // 5.
  if (opt[1] == 9) shown_set = show_named_set(s, params::henkan_set_ne(s, 2, s.script.para_hint[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
  if (!shown_set) {
    // 6.
    std::string bounds, labels;
    const bool en = s.app.eng_mode;
    if (cyl) {
      // A negative code selects in the cell's own system. The sign was dropped when the digits
      // were read, so -12 filters by the same kinds as 12.
      const auto& cs = s.script.para_cell_csys[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      for (std::size_t k = 1; k <= 6; ++k) m.csys[k] = cs[k];
      m.csys[0] = 11;
      s.nodes.panel.panel_colour = saved[0] == 11 ? 0xFF0000 : 0x0000FF;
      bounds = "　円筒系";
    } else {
      m.csys[0] = 0;
      s.nodes.panel.panel_colour = -1;
    }
    // 7.
    bool e = false;
    int previous = 0;
    for (int i = 1; i <= n; ++i) {
      const int k = digits[static_cast<std::size_t>(i - 1)] - '0';
      const double lo = opt[static_cast<std::size_t>(2 * i)], hi = opt[static_cast<std::size_t>(2 * i + 1)];
      if (k >= 1 && k <= 3) {
        sel.coord_range = {lo, hi};
        bounds += " " + shortest(lo) + "～" + shortest(hi);
        // Equal bounds describe a surface. The flag then holds for the remaining ranges too:
        // coordinate and node kinds no longer pass on to elem_sellec_n2, and Men_make_px3 builds
        // the faces instead of men_make_mac.
        if (lo == hi) e = true;
      } else if (k >= 4 && k <= 9) {
        if (k <= 7) sel.sel_range.attr_lower = round_even(lo), sel.sel_range.attr_upper = round_even(hi);
        else sel.sel_range.lower = round_even(lo), sel.sel_range.upper = round_even(hi);
        sel.sel_range.step = 1;
        bounds += " " + std::to_string(round_even(lo)) + "～" + std::to_string(round_even(hi));
      }
      pp.para_edit_k = labels;
      pp.para_edit_h = bounds;
      // A repeated kind adds to the selection and a changed kind narrows it: "11" joins two X
      // ranges, while "14" keeps what also meets the REA range. Its label reads "X-(抽出)REA" once
      // the last dash is cut.
      if (i == 1) {
        sel.sel_mode = 0;
      } else if (k == previous) {
        sel.sel_mode = 2;
        labels += "(追加)";
      } else {
        sel.sel_mode = 1;
        labels += "(抽出)";
      }
      if (k >= 1 && k <= 9) labels += kLabel[k];
      if (k >= 1 && k <= 3) {
        selection::setten_sel(s, k);
        // The add or narrow mode was meant for setten_sel alone; it is cleared before the step to
        // the elements.
        sel.sel_mode = 0;
        if (!e) selection::elem_sellec_n2(s, 0);
      } else if (k >= 4 && k <= 7) {
        selection::elem_sel_p(s, k - 3);
        commands::setten_sel_seall(s, 0, 1, 0);
      } else if (k == 8 || k == 9) {
        selection::setten_sel(s, 0);
        if (!e) selection::elem_sellec_n2(s, k == 8 ? 0 : 1);
      }
      static constexpr int kKind[10] = {0, 7, 8, 9, 4, 5, 6, 7, 1, 1};
      if (k >= 1 && k <= 9) s.sel.filter_rows.junbanx[6] = e ? k + 26 : kKind[k];
      previous = k;
    }
    // 8.
    if (!labels.empty()) labels.pop_back();
    // 9.
    if (e) {
      app::Men_make_px3(s);
      bounds += en ? " Surface" : " 面";
    } else {
      app::men_make_mac(s, 1);
    }
    pp.para_edit_k = labels;
    pp.para_edit_h = bounds;
    // 10.
    if (s.status.status_bar3_panel0_width >= 100) s.status.status_bar3_panel0 = " " + labels + " " + bounds;
    // 11.
    if (s.view_panel.hooks.byouga_e) s.view_panel.hooks.byouga_e(1);
  }
  // 12. The system comes back on every path.
  m.csys = saved;
  // 14.
  s.view_panel.display.axis_mode.kyoyou_colour = s.nodes.panel.panel_colour;
  s.status.status_bar3_panel1 = "** " + pp.para_jyouhou + " **";
}

namespace {

void draw_button(Session& s, int mode) {
  params::ParaPanel& pp = s.params.panel;
  if (pp.para_edit_white) return;
  // The mode must be stored before the call, since show_named_set reads it to choose the argument
  // of NE_SET_Click.
  s.view_panel.draw_mode = mode;
  para_hani_byouga(s);
  (mode == 12 ? pp.red_pressed : pp.blue_pressed) = true;
  ColouringButtons& c = s.view_panel.display.colouring;
  (mode == 12 ? c.para_red_lowered : c.para_blue_lowered) = true;
}

}  // namespace

void Para_redClick(Session& s) { draw_button(s, 12); }
void para_blueClick(Session& s) { draw_button(s, 11); }

}  // namespace kv::app
