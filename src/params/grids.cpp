/*
 * Fills the parameter window's grids from the script's parameter table and lays out the controls
 * around them. h_set is the full refresh: it sizes the grids, writes the cells, sets the heights
 * and then calls size_set for widths and horizontal places. size_set goes on to grid_pick, which
 * brings the current cell's repeat settings into the boxes and passes to panel_set for colours and
 * enabling; grid2_select joins the chain at grid_pick. line_passes decides which lines the chosen
 * tab shows. Script lines and cells count from 1, grid positions from 0 and column first, so cell
 * i of line k is at(i - 1, k - 1).
 */
#include "params/grids.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/editor_state.h"
#include "common/params_state.h"
#include "common/settings_record.h"
#include "common/window_asks.h"
#include "model/index.h"
#include "model/numbers.h"
#include "model/text.h"
#include "params/repeat.h"
#include "params/tabs.h"
#include "params/window_asks.h"
#include "session/session.h"

namespace kv::params {
namespace {

using script::kParaCells;
using script::kParaLines;


// rfind from position 0 can match only at the start, so the rest of the text is not searched.
bool starts(const std::string& t, const char* p) { return t.rfind(p, 0) == 0; }
bool ends(const std::string& t, const std::string& p) {
  return t.size() >= p.size() && t.compare(t.size() - p.size(), p.size(), p) == 0;
}

// The line's label: item k of the parameter combo.
const std::string& label_of(const Session& s, int k) {
  // A function-local static gives an out-of-range k something lasting to refer to; a temporary
  // would be gone on return.
  static const std::string none;
  const auto& c = s.script.para_combo;
  return k >= 0 && k < c.size() ? c[k] : none;
}

// "sversi" needs its own test because it does not begin with "versi" and its label need not end in
// "version". h_set asks for it when it writes the version cells, line_passes does not.
bool version_label(const std::string& label, bool with_sversi) {
  const std::string l = model::lower_copy(label);
  return starts(l, "versi") || ends(l, "version") || (with_sversi && starts(l, "sversi"));
}

// The fixed-point text of a version, cut to seven characters.
std::string version_text(double v) { return model::henkan_xxx_keta_e2(v, 7, 0).substr(0, 7); }

int label_bytes(const std::string& t) { return static_cast<int>(t.size()); }  // narrow texts are CP932

bool digits_only(const std::string& t) { return model::Intcheck_s1(t); }


// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int round_even(double x) { return static_cast<int>(model::round_half_even(x)); }

}  // namespace

// The range test comes first because it guards the index into para_group; callers pass a combo
// index that can be 0. Version lines show only on tab 0.
bool line_passes(const Session& s, int k) {
  if (k < 1 || k > kParaLines) return false;
  const int tab = s.params.window.tab;
  if (!cjyousuu_on(tab, round_even(s.script.para_group[z(k)]))) return false;
  return tab == 0 || !version_label(label_of(s, k), false);
}

// The order matters: the cells fix the column count, size_set lays out by that count, and the
// value boxes are copied last. Running it again with an unchanged script gives the same cells.
void h_set(Session& s) {
  ParamsState& ps = s.params;
  ParamWindow& w = ps.window;
  const script::ScriptState& st = s.script;
  const bool en = s.app.eng_mode;
  const bool rn = s.app.edition == Edition::RNVetch;
  if (en) w.caption = "Parameters";
  const int n = std::clamp(st.para_line_count, 0, kParaLines);

  // 5-6. Value cells; the column count grows to the highest filled cell.
  int columns = rn ? 7 : 5;
  // The scan ignores the chosen tab, so the columns do not change when the tab does. One name in
  // cell 8 gives every line eight columns.
  for (int k = 1; k <= n; ++k)
    for (int i = 1; i <= kParaCells; ++i)
      if (!st.para_name[z(k)][z(i)].empty()) columns = std::max(columns, i);
  // Same dimensions keep the cells: every filled one is written again below.
  for (TextGrid* g : {&w.g2, &w.gk, &w.g3, &w.g4, &w.g5})
    if (g->rows != n || g->cols != columns) g->resize(n, columns);
  // This function writes no comparison marks, so with an unchanged row count those set by
  // para_henka_check stay in place.
  for (TextGrid* g : {&w.g1, &w.gc})
    if (g->rows != n) g->resize(n, 1);
  w.value_columns = columns;
  w.g3.col_width = 14;
  // Picks one of the five sets of repeat settings and is used as an index, hence the clamp.
  const int p = std::clamp(w.pattern, 1, 5);
  for (int k = 1; k <= n; ++k) {
    const std::string& label = label_of(s, k);
    const bool passes = line_passes(s, k) && label != " " && label != "★";
    for (int i = 1; i <= kParaCells; ++i) {
      const int c = i - 1, r = k - 1;
      const std::string& name = st.para_name[z(k)][z(i)];
      const bool filled = passes && !name.empty();
      if (c >= columns) continue;
      // Grids of unchanged size keep their text, so cells without a parameter on this tab have to
      // be emptied here or the previous tab's values would remain.
      if (!filled) {
        for (TextGrid* g : {&w.g2, &w.gk, &w.g3, &w.g4, &w.g5}) g->at(c, r).clear();
        continue;
      }
      w.g2.at(c, r) = model::number_text(st.para_value[z(k)][z(i)]);
      w.gk.at(c, r) = model::number_text(st.para_base_value[z(k)][z(i)]);
      // The count carries its kind in the first decimal: 5 shows as "5", 5.1 as "5M" and 3.2 as
      // "3K". The comparison needs a tolerance because 0.1 and 0.2 have no exact binary form.
      // grid_pick takes the letter off again.
      const double count = ps.renzoku_set.at(k, i, 1, p);
      if (count == 0) {
        w.g3.at(c, r).clear();
        w.g4.at(c, r).clear();
        w.g5.at(c, r).clear();
      } else {
        const double whole = model::round_half_even(count);
        std::string t = std::to_string(static_cast<long long>(whole));
        if (std::fabs(count - whole - 0.1) < 0.001) t += "M";
        else if (std::fabs(count - whole - 0.2) < 0.001) t += "K";
        // One lettered count is enough to widen the whole column from 14 to 20; each refresh
        // starts again at 14.
        if (t.back() == 'M' || t.back() == 'K') w.g3.col_width = 20;
        w.g3.at(c, r) = t;
        w.g4.at(c, r) = model::number_text(ps.renzoku_set.at(k, i, 2, p));
        w.g5.at(c, r) = model::number_text(ps.renzoku_set.at(k, i, 3, p));
      }
      // A replacement constant of the same name shows instead; the last wins.
      for (int t = 1; t <= std::min(st.tikan_count, script::kTikanLast); ++t)
        if (model::equal_ignoring_case(st.tikan_name[z(t)], name))
          w.g2.at(c, r) = "**" + model::number_text(st.tikan_value[z(t)]);
    }
  }
  // 7. Labels; version lines show the program's and the script's versions.
  for (int k = 1; k <= n; ++k) {
    if (!line_passes(s, k)) continue;
    const std::string& label = label_of(s, k);
    w.g1.at(0, k - 1) = label;
    if (version_label(label, true)) {
      // Written after the value cells so that it replaces them. Column 4 is used below, which the
      // minimum of five columns allows for.
      w.g2.at(0, k - 1) = "*Soft";
      w.g2.at(1, k - 1) = version_text(s.app.program_version);
      w.g2.at(3, k - 1) = "*Script";
      w.g2.at(4, k - 1) = version_text(st.script_version);
    }
  }

  // 2-3. Heights: one row per line, room for the tab captions with groups.
  const int h = w.row_height + w.grid_line;
  // One row more than there are lines, plus 15 px: ten lines of 20 px give 235.
  const int H = (n + 1) * h + 15;
  int height = std::max(H, 40);
  // The captions run down the edge, so their total length can ask for more height than the rows.
  // Twenty bytes at font size 9 need 254 px, which wins over the 235 of ten lines. Bytes serve as
  // the measure because a full-width character takes two in CP932.
  if (st.para_group[0] >= 2) {
    double sum = 0;
    for (const std::string& t : w.tabs) sum += label_bytes(t) * 12.7;
    height = std::max(H, round_even(w.tab_font_size / 9.0 * sum));
  }
  for (TextGrid* g : {&w.g1, &w.gc, &w.g2, &w.gk, &w.g3, &w.g4, &w.g5}) {
    g->box.top = w.g1.box.top;
    g->box.height = height;
  }
  // The vertical places are chained from the button row through the grid panel and the tabs to the
  // window height, so these lines have to keep their order.
  w.gpanel.top = w.button1.top + w.button1.height + 2;
  w.gpanel.height = w.g1.box.top * 2 + height;
  // The tabs run down the left edge beside the grid panel, 2 px past its bottom.
  w.koumoku.top = w.gpanel.top;
  w.koumoku.height = w.gpanel.height + 2;
  w.client_height = w.koumoku.top + w.koumoku.height + 1;
  const int button_top = w.g1.box.top + height - w.panel4.height - 3;
  for (RowControl* b : {&w.panel4, &w.repeat_set, &w.panel6, &w.shut, &w.pstyle}) b->top = button_top;

  // 8. The build buttons follow the main row's.
  w.button1.visible = ps.row.button1.visible;
  w.button4.visible = ps.row.button4.visible;
  w.button8.visible = ps.row.button8.visible;
  w.save.top = w.uwagaki.top = w.button1.top;
  if (rn) {
    w.panel1.visible = w.para_read.visible = w.panel3.visible = w.button1.visible;
  } else {
    w.para_read.visible = s.params.read_para_kesto_enabled;
  }
  // Comes before the box copy: it hides boxes beyond the columns or off the tab, and the copy then
  // sets the visibility of each box afresh.
  size_set(s);
  // The value boxes above the grids show the line the main row shows, of
  // this script (a new script's run leaves no row click to copy them).
  if (ps.seams.edit_form1_to_form17) ps.seams.edit_form1_to_form17(s);
  if (ps.seams.window_sync) ps.seams.window_sync(s);
}


// Places are chained: the grids from left to right starting at the name column, then the buttons
// leftwards from the right-hand end. Each control reads the edge of one placed before it, so
// moving a line can pick up a place from the previous call.
void size_set(Session& s) {
  ParamsState& ps = s.params;
  ParamWindow& w = ps.window;
  const bool rn = s.app.edition == Edition::RNVetch;
  // 1.
  app::ask_main_window(s, &MainWindowAsks::check_panel_sizes);
  // 2.
  static constexpr int kLeft[] = {24, 26, 27, 28, 28, 29};
  const int fs = s.editor.font_size;
  // The table starts at font size 9: size 9 gives 24 and size 14 gives 29. Other sizes keep the
  // left edge as it was.
  if (fs >= 9 && fs <= 14) w.gpanel.left = kLeft[fs - 9];
  // 3. Widths from the size boxes (digits only), the repeat mode's or the normal ones.
  int W = 290, V = 40;
  const std::string wb = app::ask_main_window(s, &MainWindowAsks::size_box, ps.k_set ? SizeBox::RepeatNameColumn : SizeBox::NameColumn);
  const std::string vb = app::ask_main_window(s, &MainWindowAsks::size_box, ps.k_set ? SizeBox::RepeatValueColumn : SizeBox::ValueColumn);
  // Six digits at most keep stoi within int; other text leaves the default of 290 or 40.
  if (digits_only(wb) && wb.size() <= 6) W = std::stoi(wb);
  if (digits_only(vb) && vb.size() <= 6) V = std::stoi(vb);
  // The "表入力部の幅" choice: its items "-4" .. "+5" widen the boxes by that much.
  const int input_extra = std::clamp(s.app.settings.data_edit_combo, 0, 9) - 4;
  // With V 40, choice 4 adds nothing, choice 9 gives 45, and repeat mode makes that 55.
  const int edit_width = V + input_extra + (ps.k_set ? 10 : 0);
  // 4-5.
  w.g1.col_width = std::min(W - 3, 500);
  w.g1.box.width = std::min(W - 2, 500);
  w.edit0.width = w.g1.box.width;
  w.g2.col_width = V;
  w.gk.col_width = w.g4.col_width = V - 2;
  w.g5.col_width = 14;
  w.gc.col_width = 10;
  w.panel6.width = std::min(w.panel6.width, 152);
  // 6. The boxes beyond the value columns are hidden.
  for (int k = 1; k <= kParaCells; ++k) {
    RowControl& e = w.edit[z(k)];
    e.width = edit_width;
    e.top = w.edit[1].top;
    // Boxes are only hidden here; Edit_Form1_to_Form17 is what shows them again.
    if (k > w.value_columns) e.visible = false;
  }
  const int E = w.value_columns * edit_width;
  // 7.
  for (TextGrid* g : {&w.g2, &w.gk, &w.g3, &w.g4, &w.g5, &w.gc})
    g->box.width = (g->col_width + 1) * g->cols + 4;
  // The mark column lies over the right end of the name grid and takes no width of its own, so the
  // value grid is placed from the name grid's edge.
  w.gc.box.left = w.g1.box.right() - w.gc.box.width;
  w.g2.box.left = w.g1.box.right() + 2;
  w.gk.box.left = w.g2.box.right();
  w.g3.box.left = w.gk.box.right();
  w.g4.box.left = w.g3.box.right();
  w.g5.box.left = w.g4.box.right();
  // 8.
  const int T = w.g2.box.width + w.g1.box.width;
  // Both buttons grow by a fifth of the width beyond 500: at 700 they are 113 and 98 wide. Below
  // 500 they shrink no further than 73 and 52.
  w.para_read.width = std::max(round_even((T - 500) * 0.2 + 73), 73);
  w.uwagaki.width = std::max(round_even((T - 500) * 0.2 + 58), 52);
  w.button1.width = ps.row.button1.width;
  w.button4.width = ps.row.button4.width;
  w.button8.width = ps.row.button8.width;
  w.uwagaki.left = w.save.right();
  const int B = w.button1.width + w.button4.width + w.button8.width + w.cancel_1.width;
  // 9.
  for (TextGrid* g : {&w.gk, &w.g3, &w.g4, &w.g5}) g->box.visible = ps.k_set;
  int edits_right;
  // In repeat mode the last repeat grid is the right edge, otherwise the value grid is. The bottom
  // buttons are placed leftwards from that edge.
  if (ps.k_set) {
    w.gpanel.width = w.g5.box.right() + w.g1.box.left;
    w.shut.left = w.g5.box.right() - 2 - w.shut.width;
    w.panel4.left = w.shut.left - 6 - w.panel4.width;
    w.panel6.left = w.panel4.left - 6 - w.panel6.width;
    w.panel9.left = w.gpanel.width - 1 - w.panel9.width;
    w.panel8.visible = true;
    w.panel8.left = w.panel9.left - 3 - w.panel8.width;
    w.edit[1].left = std::min(w.panel8.left - E - 4, T);
    edits_right = w.edit[1].left + E;
  } else {
    w.gpanel.width = w.g2.box.right() + 5;
    edits_right = w.gpanel.left + w.gpanel.width;
    w.edit[1].left = edits_right - E;
    w.panel4.left = w.g2.box.left + 4;
    w.shut.left = w.g2.box.right() - 2 - w.shut.width;
    w.panel6.left = w.gc.box.left - 2 - w.panel6.width;
    w.panel8.visible = false;
  }
  if (rn) {
    w.button1.left = (ps.k_set ? w.panel8.left - 12 : w.gpanel.right()) - w.button1.width;
    // Replaces the place worked out above: in this edition the row of boxes ends flush with the
    // build button.
    w.edit[1].left = w.button1.right() - E;
    w.panel1.left = w.save.left;
    w.para_read.left = w.panel1.right();
    w.panel3.left = w.para_read.right();
  } else {
    w.para_read.left = (ps.k_set ? edits_right + 1 : w.gpanel.right()) - w.para_read.width;
    // Centres a group of width B, whose rightmost member is this button, between the overwrite and
    // read buttons. With a gap from 200 to 500 and B 160, the group's right end is (500 + 200 +
    // 160) / 2 = 430, so it spans 270 to 430.
    w.button1.left = (w.para_read.left + w.uwagaki.right() + B) / 2 - w.button1.width;
  }
  // 10.
  w.panel9.visible = w.panel8.visible;
  w.client_width = w.gpanel.right() + 2;
  for (RowControl* b : {&w.cancel_1, &w.cancel_2, &w.button4, &w.button8, &w.teisi}) {
    b->top = w.button1.top;
    b->height = w.button1.height;
  }
  w.cancel_1.width = w.cancel_2.width = 30;
  // The remaining buttons hang leftwards from the build button, so its left must be final by now.
  w.button4.left = w.button1.left - w.button4.width;
  w.button8.left = w.button4.left - w.button8.width;
  w.cancel_1.left = w.button8.left - 15 - w.cancel_1.width;
  w.cancel_2.left = w.cancel_1.left - w.cancel_2.width;
  w.teisi.left = w.g1.box.width - 40;
  w.kinkyuu.left = w.client_width - 6 - w.kinkyuu.width;
  for (int k = 2; k <= kParaCells; ++k) w.edit[z(k)].left = w.edit[z(k - 1)].right();
  // Overrides the width set earlier: the name box now fills the space up to the first value box,
  // and is never negative when the boxes reach past it.
  w.edit0.width = std::max(w.edit[1].left - w.edit0.left, 0);
  w.pstyle.left = (w.panel6.right() + w.shut.left) / 2 - w.pstyle.width / 2;
  w.koumoku.left = 0;
  w.koumoku.width = w.client_width - 2;
  // 11.
  grid_pick(s, 2);
  w.renzoku.left = w.button1.right() + 10;
  w.renzoku.top = w.button1.top + (w.button1.height - w.renzoku.height) / 2;
}

void grid_pick(Session& s, int) {
  ParamsState& ps = s.params;
  ParamWindow& w = ps.window;
  // The value grids share one current cell; it stays inside them.
  w.col = std::clamp(w.col, 0, std::max(w.value_columns - 1, 0));
  w.row = std::clamp(w.row, 0, std::max(w.g2.rows - 1, 0));
  // The panel state gets its own copy of the cell, taken after the clamp so that it is a valid
  // position too.
  ps.panel.grid_row = w.row;
  ps.panel.grid_col = w.col;
  for (int k = 1; k <= kParaCells; ++k) {
    // One box is highlighted and the others are white, in both windows alike; form17's EditClick
    // relies on this to tell the current box.
    w.edit_colour[z(k)] = k == w.col + 1 ? kEditHighlight : kWhite;
    ps.row.edit_colour[z(k)] = w.edit_colour[z(k)];
  }
  // A cell outside the grid reads as empty, which covers a script with no lines, where row 0 does
  // not exist.
  auto cell = [&](const TextGrid& g) { return w.row < g.rows && w.col < g.cols ? g.at(w.col, w.row) : std::string(); };
  w.edit8z = cell(w.g3);
  w.edit9z = cell(w.g4);
  w.edit10z = cell(w.g5);
  w.combo1 = 0;
  // Splits the text h_set put together: "5M" gives choice 1 and "5", "3K" gives choice 2 and "3",
  // and a plain number gives choice 0.
  if (!w.edit8z.empty() && (w.edit8z.back() == 'M' || w.edit8z.back() == 'K')) {
    w.combo1 = w.edit8z.back() == 'M' ? 1 : 2;
    w.edit8z.pop_back();
  }
  panel_set(s);
}

void panel_set(Session& s) {
  ParamWindow& w = s.params.window;
  auto cell = [&](int c) { return w.row < w.g2.rows && c >= 0 && c < w.g2.cols ? w.g2.at(c, w.row) : std::string(); };
  auto marked = [](std::string t) {
    model::fold_ascii_case(t);
    return starts(t, "soft") || starts(t, "scri") || starts(t, "*s");
  };
  const std::string here = cell(w.col);
  // The repeat panel is for real parameters only. On a version line the cells "*Soft" and
  // "*Script" are ruled out by their own text, and the numbers to their right by the neighbour on
  // the left.
  w.panel8_enabled = !here.empty() && !marked(here) && !(w.col > 0 && marked(cell(w.col - 1)));
  w.label_colour = w.panel8_enabled ? 0 : rgb(128, 128, 128);
  // The two tables run in step, one colour for each pattern from 1 to 5, so a further pattern
  // needs an entry in both and a wider clamp.
  static constexpr int kPanel[] = {rgb(220, 220, 220), rgb(250, 230, 200), rgb(200, 230, 250), rgb(200, 250, 200),
                                   rgb(250, 220, 250)};
  static constexpr int kCombo[] = {rgb(240, 240, 240), rgb(255, 250, 230), rgb(220, 250, 254), rgb(220, 255, 220),
                                   rgb(253, 240, 255)};
  const int p = std::clamp(w.pattern, 1, 5) - 1;
  w.panel8_colour = kPanel[p];
  w.combo2_colour = kCombo[p];
  // Off the chosen tab the boxes do not show.
  if (!line_passes(s, w.row + 1))
    for (int k = 1; k <= kParaCells; ++k) w.edit[z(k)].visible = false;
  edit11_set(s);
}

// Moves only the current cell: unlike form17::stringgrid2Click it does not call Combo_set2 to
// choose the line.
void grid2_select(Session& s, int row, int col) {
  ParamWindow& w = s.params.window;
  w.row = std::clamp(row, 0, std::max(w.g2.rows - 1, 0));
  w.col = std::clamp(col, 0, std::max(w.g2.cols - 1, 0));
  grid_pick(s, 2);
}

}  // namespace kv::params
