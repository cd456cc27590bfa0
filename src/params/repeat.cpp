/*
 * Keeps the settings of repeated runs: which parameter cells vary, how often, by what step and in
 * what processing order. The shared store is the renzoku_set table, indexed by line, cell, slot
 * and pattern; panel_to_grid writes it from the setting fields, repeat_cell decodes it, and the
 * order checks and save counts work on the decoded cells. A new setting goes into the table first,
 * is validated there, and is taken back when the orders do not fit. Window indices count from 0,
 * table indices from 1.
 */
#include "params/repeat.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/params_state.h"
#include "common/window_asks.h"
#include "model/index.h"
#include "model/numbers.h"
#include "params/grids.h"
#include "params/repeat_state.h"
#include "params/row_layout.h"
#include "params/values.h"
#include "params/window_asks.h"
#include "platform/english_words.h"
#include "script/evaluator.h"
#include "script/names.h"
#include "session/session.h"

namespace kv::params {
namespace {

using script::kParaCells;
using script::kParaLines;


int round_int(double x) { return static_cast<int>(std::clamp(model::round_half_even(x), -2e9, 2e9)); }

// Setting fields are expressions; an empty one counts as 0.
double field_value(Session& s, const std::string& t) { return t.empty() ? 0.0 : script::Buf_To_Float(s, 0, t); }
int field_int(Session& s, const std::string& t) { return t.empty() ? 0 : script::Buf_to_Int(s, 0, t); }

int lines(const Session& s) { return std::clamp(s.script.para_line_count, 0, kParaLines); }
int columns(const Session& s) { return repeat_columns(s); }

bool integer_cell(const Session& s, int line, int cell) {
  const int p = jk_to_i(s, line, cell);
  return p >= 1 && script::is_integer_name(s.script.jyousuu_name[z(p)]);
}

// Column comes before row, as in TextGrid::at. Outside the grid it returns a shared empty string,
// which field_value and field_int read as 0.
const std::string& grid_cell(const TextGrid& g, int c, int r) {
  static const std::string none;
  return r >= 0 && c >= 0 && r < g.rows && c < g.cols ? g.at(c, r) : none;
}

void set_grid_cell(TextGrid& g, int c, int r, const std::string& t) {
  if (r >= 0 && c >= 0 && r < g.rows && c < g.cols) g.at(c, r) = t;
}

// The step of a count, mode and entered value from base.
double step_of(int n, int mode, double value, double base) {
  // Modes 1 and 2 divide by n - 1, so callers make sure that n is at least 2. With n = 5, base 10
  // and value 30, mode 1 gives (30 - 10) / 4 = 5, mode 2 gives 30 / 4 = 7.5 and mode 0 gives 30.
  if (mode == 1) return (value - base) / (n - 1);
  if (mode == 2) return value / (n - 1);
  return value;
}

constexpr int kBlue = rgb(0, 0, 255);
constexpr int kGrid5 = rgb(235, 255, 220);  // StringGrid5's background

}  // namespace

// Slot 1 packs count and mode as count + mode / 10, the form panel_to_grid writes: 5.2 rounds to
// count 5 and leaves 0.2, so mode 2. The 0.001 tolerance is there because these tenths have no
// exact binary form. Any other remainder leaves mode 0.
RepeatCell repeat_cell(const RenzokuSet& t, int line, int cell, int pattern) {
  RepeatCell c;
  const double slot = t.at(line, cell, 1, pattern);
  c.count = round_int(slot);
  if (std::fabs(slot - c.count - 0.1) < 0.001) c.mode = 1;
  else if (std::fabs(slot - c.count - 0.2) < 0.001) c.mode = 2;
  c.value = t.at(line, cell, 2, pattern);
  c.order = round_int(t.at(line, cell, 3, pattern));
  return c;
}

double repeat_end(const RepeatCell& c, double start) {
  if (c.mode == 1) return c.value;
  if (c.mode == 2) return start + c.value;
  return start + (c.count - 1) * c.value;
}

int repeat_columns(const Session& s) { return std::clamp(s.params.window.value_columns, 0, kParaCells); }

// The chooser index counts from 0, the pattern from 1. Nothing here keeps the first at or below
// the last; if it is above, loops over the range run zero times and totals stay 0.
int range_first(Session& s) { return std::clamp(s.part<RepeatState>().combo3 + 1, 1, 5); }
int range_last(Session& s) { return std::clamp(s.part<RepeatState>().combo4 + 1, 1, 5); }

// The current cell is left out so that editing it again does not count its own order. Others count
// by order alone, even with a repeat count below 2. If their orders are 1 and 2, k is 2 and
// panel_to_grid proposes 3.
int define_g5(Session& s, int c, int r, int pattern) {
  const RenzokuSet& t = s.params.renzoku_set;
  int k = 0, lo = 1000, hi = -1000;
  for (int line = 1; line <= lines(s); ++line)
    for (int cell = 1; cell <= columns(s); ++cell) {
      if (line == r + 1 && cell == c + 1) continue;
      const int o = repeat_cell(t, line, cell, pattern).order;
      if (o < 1) continue;
      ++k;
      lo = std::min(lo, o);
      hi = std::max(hi, o);
    }
  // The limit of 4 keeps the proposed order k + 1 within the five allowed.
  return k >= 1 && k <= 4 && hi == k && lo == 1 ? k : 0;
}

bool check_g5(Session& s, int ptx) {
  ParamsState& ps = s.params;
  RepeatState& rs = s.part<RepeatState>();
  const bool en = s.app.eng_mode;
  int first = ptx, last = ptx, shown = ps.window.pattern;
  if (ptx == -1) {
    first = 1;
    last = 5;
  } else if (ptx == 0) {
    first = range_first(s);
    last = range_last(s);
  } else {
    shown = ptx;
  }
  if (ptx <= 0) rs.hozon_suu_pt_colour = 0;
  double total = 0;
  bool result = true;
  for (int q = first; q <= last; ++q) {
    int n = 0, lo = 1000, hi = -1000;
    std::array<bool, 7> used{};
    double product = 1;
    for (int line = 1; line <= lines(s); ++line)
      for (int cell = 1; cell <= columns(s); ++cell) {
        const RepeatCell c = repeat_cell(ps.renzoku_set, line, cell, q);
        if (!c.varied()) continue;
        // The count stops at 6, one over the limit, which is enough to fail the test below.
        n = std::min(n + 1, 6);
        product *= c.count;
        lo = std::min(lo, c.order);
        hi = std::max(hi, c.order);
        // varied() guarantees an order of at least 1, and orders above 5 share slot 6, so the
        // index stays inside the array.
        used[z(std::min(c.order, 6))] = true;
      }
    // Cells multiply and patterns add: pattern 1 with counts 3 and 4 and pattern 2 with count 2
    // give 12 + 2 = 14. A pattern without varied cells has product 1 and adds nothing.
    if (product >= 2) total += product;
    if (q == shown) rs.hozon_suu_pt = (en ? "Save Num.=" : "保存数=") + model::number_text(product);
    bool valid = n == 0;
    // The n cells must carry 1..n once each. Orders 1, 1, 3 pass the count, smallest and largest
    // tests, but used[2] stays false and the pattern is refused.
    if (n >= 1 && n <= 5 && hi == n && lo == 1) {
      valid = true;
      for (int o = 1; o <= n; ++o) valid = valid && used[z(o)];
    }
    result = result && valid;
  }
  rs.save_caption = en ? "Save Rename" : "名前つけ保存";
  if (ptx == 0) {
    rs.gk_colour = kWhite;
    rs.hozon_suu = "総保存数 0";
    if (ps.k_set && total >= 2) {
      rs.gk_colour = rgb(255, 255, 215);
      rs.hozon_suu_shown = true;
      rs.save_caption = en ? "Save Basic Data" : "基本デ-タ保存";
      rs.hozon_suu = (en ? "Save Num.=" : "総保存数=") + model::number_text(total);
    }
  }
  if (!result && total != 0) {
    rs.edit10z_colour = rgb(155, 0, 0);
    rs.edit10z_white_text = true;
    rs.panel8_colour = rgb(255, 100, 100);
  } else {
    rs.edit10z_colour = kGrid5;
    rs.edit10z_white_text = false;
    rs.panel8_colour = -1;
  }
  if (ptx <= 0 && total >= 1) rs.hozon_suu_pt_colour = kBlue;
  return result;
}

namespace {

// The models pattern q builds (1 without a varied cell); any: it has one.
double pattern_product(Session& s, int q, bool& any) {
  double product = 1;
  any = false;
  for (int line = 1; line <= lines(s); ++line)
    for (int cell = 1; cell <= columns(s); ++cell) {
      const RepeatCell c = repeat_cell(s.params.renzoku_set, line, cell, q);
      if (!c.varied()) continue;
      any = true;
      product *= c.count;
    }
  return product;
}

}  // namespace

bool repeat_defined(Session& s) {
  if (!s.params.k_set) return false;
  double total = 0;
  bool any = false;
  for (int q = range_first(s); q <= range_last(s); ++q)
    if (const double product = pattern_product(s, q, any); product >= 2) total += product;
  return total >= 2;
}

std::int64_t count_kosuu(Session& s, int ptx) {
  RepeatState& rs = s.part<RepeatState>();
  const int first = ptx == -1 ? 1 : range_first(s), last = ptx == -1 ? 5 : range_last(s);
  for (PatternBar& b : rs.bars) b.shown = false;
  double total = 0;
  for (int q = first; q <= last; ++q) {
    bool any = false;
    const double product = pattern_product(s, q, any);
    rs.bars[z(q)].shown = any;
    if (product >= 2) total += product;
  }
  if (total >= 2) {
    s.params.file.kpanel_shown = true;
    app::ask_main_window(s, &MainWindowAsks::show_repeat_panel, true);
    if (rs.panel_layout) rs.panel_layout(s);
  }
  return static_cast<std::int64_t>(std::llround(total));
}

void edit11_set(Session& s) {
  ParamsState& ps = s.params;
  ParamWindow& w = ps.window;
  RepeatState& rs = s.part<RepeatState>();
  const int c = w.col, r = w.row;
  std::string count = grid_cell(w.g3, c, r);
  // The count column may end in the mode letter that panel_to_grid appends, as in 5M; it must go
  // before the text is evaluated. The mode itself is taken from combo1.
  if (!count.empty() && (count.back() == 'm' || count.back() == 'M' || count.back() == 'k' || count.back() == 'K'))
    count.pop_back();
  const int n = field_int(s, count);
  const double base = field_value(s, grid_cell(w.gk, c, r));
  const double v = field_value(s, grid_cell(w.g4, c, r));
  rs.edit11_colour = kWhite;
  if (n < 2) {
    rs.edit11_shown = false;
    return;
  }
  const double step = step_of(n, w.combo1, v, base);
  const double last = w.combo1 == 1 ? v : w.combo1 == 2 ? base + v : base + v * (n - 1);
  std::string step_text = model::number_text(step);
  if (step_text.size() > 6) step_text = model::henkan_xxx_keta_e2(step, 7, 0).substr(0, 7);
  rs.edit11_shown = ps.k_set;
  rs.edit11 = "回数=" + std::to_string(n) + " 初期値=" + model::number_text(base) + " 増分=" + step_text +
              " 最終値=" + model::number_text(last);
  if (integer_cell(s, r + 1, c + 1) && step != std::round(step)) rs.edit11_colour = rgb(255, 150, 150);
  if (step == 0) rs.edit11_colour = rgb(150, 150, 255);
}

void panel_to_grid(Session& s) {
  ParamsState& ps = s.params;
  ParamWindow& w = ps.window;
  RepeatState& rs = s.part<RepeatState>();
  const int p = std::clamp(w.pattern, 1, 5), c = w.col, r = w.row;
  const int line = r + 1, cell = c + 1;
  if (line < 1 || line > kParaLines || cell < 1 || cell > kParaCells) return;
  // 1-4.
  const int k0 = define_g5(s, c, r, p);
  const bool integer = integer_cell(s, line, cell);
  rs.markers_grey = true;
  const int n = field_int(s, w.edit8z);
  // An empty or zero order is filled with the proposal: 1 if define_g5 gives 0, 3 if the other
  // cells hold 1 and 2.
  if (n > 1 && (w.edit10z.empty() || w.edit10z == "0")) w.edit10z = std::to_string(k0 + 1);
  // 5-6.
  const double base = field_value(s, grid_cell(w.gk, c, r));
  const double e = field_value(s, w.edit9z);
  const int ord = field_int(s, w.edit10z);
  RenzokuSet& t = ps.renzoku_set;
  const double kept[3] = {t.at(line, cell, 1, p), t.at(line, cell, 2, p), t.at(line, cell, 3, p)};
  // 7-8. Refusals leave table and grids as they were.
  auto refuse = [&](const std::string& text) {
    s.ui.notice(text);
    // The flag also tells Panel10Click that the apply was refused, so it skips h_set.
    rs.edit9z_blue = true;
  };
  const int mode = std::clamp(w.combo1, 0, 2);
  if (n > 1) {
    const double step = step_of(n, mode, e, base);
    if (step == 0) return refuse(platform::in_language(s.app.eng_mode, "増分値ゼロ　不適切です"));
    // Count 4 from base 1 to end value 3 gives a step of 2/3, which an integer parameter cannot
    // take.
    if (integer && step != model::round_half_even(step))
      return refuse(platform::in_language(s.app.eng_mode, "増分値は、整数でなければなりません (可変パラメータが整数のため)"));
  }
  if (ord >= 6) return refuse(platform::in_language(s.app.eng_mode, "繰り返し変更設定できる、可変パラメータは 上限 5 までです"));
  // 9-11.
  rs.edit9z_blue = false;
  if (n > 1) {
    t.at(line, cell, 1, p) = n + mode / 10.0;
    t.at(line, cell, 2, p) = e;
    t.at(line, cell, 3, p) = ord;
    // check_g5 reads the table, so the cell is written before the test; the grid texts follow only
    // once it passes.
    if (check_g5(s, p)) {
      set_grid_cell(w.g3, c, r, std::to_string(n) + (mode == 1 ? "M" : mode == 2 ? "K" : ""));
      set_grid_cell(w.g4, c, r, model::number_text(e));
      set_grid_cell(w.g5, c, r, std::to_string(ord));
    } else {
      for (int k = 0; k < 3; ++k) t.at(line, cell, k + 1, p) = kept[k];
      s.ui.notice(platform::in_language(s.app.eng_mode, "処理順　が不適切です"));
    }
  } else {
    for (TextGrid* g : {&w.g3, &w.g4, &w.g5}) set_grid_cell(*g, c, r, "");
    for (int k = 1; k <= 3; ++k) t.at(line, cell, k, p) = 0;
  }
  // 12.
  edit11_set(s);
  // Comes last because the one-pattern check above resets the save caption, which only the range
  // check can set to the basic-data form.
  check_g5(s, 0);
}

void Panel10Click(Session& s) {
  panel_to_grid(s);
  if (!s.part<RepeatState>().edit9z_blue) h_set(s);
}

void Repeat_setClick(Session& s) {
  ParamsState& ps = s.params;
  if (!ps.window.save.visible) return;
  RepeatState& rs = s.part<RepeatState>();
  ps.k_set = !ps.k_set;
  if (!ps.k_set) {
    rs.edit11_shown = false;
    ps.file.kpanel_shown = false;
    app::ask_main_window(s, &MainWindowAsks::show_repeat_panel, false);
  }
  check_g5(s, 0);
  h_set(s);
}

void k_setClick(Session& s) {
  ParamsState& ps = s.params;
  if (!ps.window.save.visible) return;
  ps.k_set = !ps.k_set;
  if (ps.k_set && ps.mode == ParaMode::Hidden) para_tomoClick(s);
  size_set(s);
}

void ComboBox2Click(Session& s, int index) {
  ParamsState& ps = s.params;
  ps.window.pattern = std::clamp(index + 1, 1, 5);
  h_set(s);
  check_g5(s, 0);
  // The range check gives the pattern's save count only if the pattern lies inside the save range;
  // this call gives it in either case.
  check_g5(s, ps.window.pattern);
}

void ComboBox3Click(Session& s, int index) {
  s.part<RepeatState>().combo3 = std::clamp(index, 0, 4);
  check_g5(s, 0);
}

void ComboBox4Click(Session& s, int index) {
  s.part<RepeatState>().combo4 = std::clamp(index, 0, 4);
  check_g5(s, 0);
}

}  // namespace kv::params
