/*
 * Computes the filter bar's column geometry, the number of columns in use and their colours.
 * Panel_set_t_jap calculates from a LayoutInput alone; Panel_set_t feeds it from the session,
 * stores the result in s.bar.geo and lets hashi_set place the right edge. Panel_set changes the
 * column count and then calls hashi_set too. For the colours, color_mark names the highlighted
 * column and panel_colour depends on it, so the mark has to be set or cleared before panel colours
 * are worked out.
 */
#include "selection/bar_layout.h"

#include <algorithm>
#include <charconv>

#include "commands/selection/selection_state.h"
#include "common/heat_state.h"
#include "common/params_state.h"
#include "common/prepost_state.h"
#include "common/view_panel_state.h"
#include "common/window_asks.h"
#include "model/colour_scale.h"
#include "model/index.h"
#include "model/waits.h"
#include "script/literals.h"
#include "selection/bar_state.h"
#include "selection/filter_bar.h"
#include "selection/filter_text.h"
#include "session/session.h"

namespace kv::selection {

bool volume_panel_offered(const Session& s) { return !s.heat.boiler_loaded && !s.params.file.kpanel_shown; }

namespace {

// The design geometry of the two languages: the column's first left and the
// widths of the mode box and the order label.
LayoutInput design_input(Session& s, int m) {
  LayoutInput in;
  in.edit20 = s.bar.edit20;
  in.edit21 = s.bar.edit21;
  in.m = m;
  in.first_left = s.app.eng_mode ? 37 : 33;
  const int design_mode = s.app.eng_mode ? 50 : 49;
  // A mode box needing 60 against a design width of 49 gives a mode_extra of 11, which is added to
  // each column.
  in.mode_width = std::max(design_mode, s.part<ModeBoxNeed>().width);
  // The value boxes (a range such as 0 .. 1000, two count boxes) keep their
  // design room: every column is wider by what its mode box took.
  in.mode_extra = in.mode_width - design_mode;
  for (int k = 1; k <= 6; ++k) {
    const auto& row = s.sel.filter_rows.row[z(k)];
    in.step[z(k)] = middle_visible(row.kind_caption);
    in.elf_max_shown[z(k)] = row.elf_max_shown;
  }
  return in;
}

}  // namespace

bool read_int(std::string_view text, int& out) {
  if (!script::Intcheck(text)) return false;
  const std::size_t a = text.find_first_not_of(' ');
  std::string_view t = text.substr(a, text.find_last_not_of(' ') + 1 - a);
  // std::from_chars does not accept a leading plus sign. Its error code turns away numbers too
  // large for int, and out is written only on success.
  if (t.front() == '+') t.remove_prefix(1);
  int v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
  out = v;
  return true;
}

int width_value(std::string_view text) {
  int v = kDesignWidth;
  return read_int(text, v) ? v : kDesignWidth;
}

BarGeometry Panel_set_t_jap(const LayoutInput& in) {
  BarGeometry g;
  g.laid_out = true;
  const int W = width_value(in.edit20), Wm = width_value(in.edit21);
  int left = in.first_left;
  for (int k = 1; k <= 6; ++k) {
    ColumnGeometry& c = g.col[z(k)];
    const int nominal = k == in.m ? Wm : W;
    const int w = nominal + in.mode_extra;
    const int b = (w - 24) / 4;
    c.kind_left = left;
    c.kind_width = w;
    c.panel_width = w - 16;
    c.button_width = b;
    c.button_left = {4, 4 + b, 4 + 2 * b, 4 + 3 * b};
    const bool step = in.step[z(k)];
    c.mode_width = in.mode_width;
    // Uses nominal rather than w, so extra room for the mode box does not enlarge the middle box.
    c.mid_width = step ? (nominal - 152) / 4 + 20 : 10;
    // Halves what the mode and middle boxes leave: for w = 154, a mode box of 49 and a middle of
    // 20, h is (154 - 49 - 20 + 1) / 2 = 43 and min_width takes the remaining 42. Without a step
    // the maximum box also takes the middle's width.
    const int h = (w - c.mode_width - c.mid_width + 1) / 2;
    c.max_width = step ? h : h + c.mid_width;
    c.min_width = w - c.mode_width - c.max_width - (step ? c.mid_width : 0);
    c.min_left = left;
    c.max_left = left + c.min_width;
    c.mode_left = left + w - c.mode_width;
    c.mid_left = c.mode_left - c.mid_width;
    c.label_left = left + w - in.label_width;
    c.set_left = left;
    c.set_width = w - c.mode_width;
    if (in.elf_max_shown[z(k)]) {
      c.elf_min_width = c.min_width;
      c.elf_max_width = c.max_width;
    } else {
      c.elf_min_width = c.min_width + c.max_width + c.mid_width;
      c.elf_max_width = c.max_width;
    }
    left += w + 2;
  }
  return g;
}

void Panel_set_t(Session& s, int m) {
  s.bar.geo = Panel_set_t_jap(design_input(s, m));
  s.bar.widened = m;
  hashi_set(s);
}

void hashi_set(Session& s) {
  auto& b = s.bar;
  // Before a count was set the columns shown stand for it.
  const int n = std::clamp(b.columns >= 1 ? b.columns : 6, 1, 6);
  if (!b.geo.laid_out) b.geo = Panel_set_t_jap(design_input(s, b.widened));
  const ColumnGeometry& c = b.geo.col[z(n)];
  // The tolerance box is placed 2 pixels after the last column in use and hidden; the client area
  // ends 1 pixel further.
  b.tol_left = c.kind_left + c.kind_width + 2;
  b.tol_shown = false;
  b.client_width = b.tol_left + 1;
}

void Panel_set(Session& s, int m) {
  auto& b = s.bar;
  // The hundreds choose the work and the rest is the count: below 100 goes through the columns
  // from the last down to 1, 103 hides those after the third, 205 handles column 5 alone. Zero or
  // less falls back on a count of 2 or more already set.
  int n = m >= 200 ? m - 200 : m >= 100 ? m - 100 : m;
  if (n <= 0 && b.columns >= 2) n = b.columns;
  if (b.screen_width < 1300) n = std::min(n, 5);
  if (b.screen_width < 1100) n = std::min(n, 4);
  n = std::clamp(n, 2, 6);
  b.columns = n;
  b.client_width = s.app.eng_mode ? 156 * n + 102 : 154 * n + 92;
  b.tol_left = s.app.eng_mode ? 156 * n + 43 : 154 * n + 33;
  auto& rows = s.sel.filter_rows.row;
  for (int k = 2; k <= 6; ++k) rows[z(k)].in_use = k <= n;
  if (m < 100) {
    for (int k = std::max(n, 3); k >= 1; --k) Change_combo_f(s, k);
  } else if (m >= 200) {
    Change_combo_f(s, n);
  } else {
    for (int j = std::max(n + 1, 3); j <= 6; ++j) {
      auto& r = rows[z(j)];
      r.min_shown = r.max_shown = r.mid_shown = r.mode_shown = false;
      r.elf_min_shown = r.elf_max_shown = false;
    }
  }
  hashi_set(s);
  if (s.prepost.hooks.form18_idou) s.prepost.hooks.form18_idou();
}

void Panel_setmp(Session& s, int mp) {
  auto& b = s.bar;
  if (!b.bar_shown || !b.view_panel_shown) return;
  const int n = b.columns;
  // With 4 columns, mp = 1 calls Panel_set with 205 and mp = -1 calls it with 103; the ranges
  // tested keep the count within 2..6.
  if (mp == 1 && n >= 2 && n <= 5) {
    Panel_set(s, n + 201);
    if (b.draw_panel_pressed && std::abs(s.view_panel.draw_mode) >= 11 && s.view_panel.hooks.ipanel_push)
      s.view_panel.hooks.ipanel_push();
  } else if (mp == -1 && n >= 3 && n <= 6) {
    Panel_set(s, n + 99);
  }
}

int column_swatch(const Session& s, int k) {
  // Each entry is the index of the first of three consecutive colour channels; entry 0 is a filler
  // because k starts at 1.
  static constexpr std::array<int, 7> kFirst{0, 19, 22, 25, 28, 31, 40};
  if (k < 1 || k > 6) return kWhite;
  const auto& d = s.view_panel.colours.design_rgb;
  const std::size_t f = z(kFirst[z(k)]);
  return model::RColor(d[f], d[f + 1], d[f + 2]);
}

int panel_colour(const Session& s, int k) {
  if (k >= 1 && k == s.bar.color_mark) return model::RColor_P(s.view_panel.combo4_index);
  const auto& d = s.view_panel.colours.design_rgb;
  return model::RColor(d[34], d[35], d[36]);  // the button panels' swatch
}

void all_white_18(Session& s) {
  auto& b = s.bar;
  // Cleared first, or panel_colour would still give the marked column its highlight.
  b.color_mark = 0;
  for (int k = 1; k <= 6; ++k) {
    b.look[z(k)].box_color = b.look[z(k)].head_color = kWhite;
    b.look[z(k)].panel_color = panel_colour(s, k);
  }
  b.draw_panel_pressed = false;
}

void all_white(Session& s) {
  all_white_18(s);
  s.bar.volume_panel_shown = false;
  s.model.face_sel[7] = -1;
}

void Pcolor_set(Session& s, int k) {
  all_white(s);
  if (k > 0 && s.prepost.shown && s.prepost.hooks.column_current) s.prepost.hooks.column_current();
  // all_white has already run, so a k outside 1..6 leaves the bar without a highlighted column.
  if (k < 1 || k > 6) return;
  auto& look = s.bar.look[z(k)];
  look.box_color = look.head_color = k == 5 ? model::RColor(218, 218, 218) : column_swatch(s, k);
  // Set before the call to panel_colour, which gives the combo colour only to the marked column.
  s.bar.color_mark = k;
  look.panel_color = panel_colour(s, k);
}

}  // namespace kv::selection
