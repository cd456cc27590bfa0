// The post-processing panel's colour scale: the truncating number text of
// the scale buttons, the increments they step by, the automatic scale and
// the marker rank.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "commands/selection/selection_state.h"
#include "common/window_asks.h"
#include "model/numbers.h"
#include "results/contour_captions.h"
#include "results/contour_state.h"
#include "results/post_panel.h"
#include "results/post_panel_play.h"
#include "results/value_setters.h"
#include "script/evaluator.h"
#include "script/literals.h"
#include "session/session.h"

namespace kv::results {

namespace {

// Keeps the contour colour scale and the marker rank in step between their numbers and their edit
// texts. The numbers live in cont_range: [0] colours, [1] and [3] the value range, [4] minimum,
// [5] step, [6] top. The arrow buttons change a number and write its text; define_color_step goes
// the other way, reading the texts back and turning to Define_Auto_Contour when both are zero. The
// arrow buttons leave the top alone, although the size of their increments depends on it.
double trunc_digits(double x) { return std::trunc(x); }

// 1 + the integer digits of |x| (at least 1), one more for a minus.
int lead_width(double x) {
  int d = x == 0 ? 1 : static_cast<int>(std::trunc(std::log10(std::fabs(x)))) + 1;
  if (d < 1) d = 1;
  if (x < 0) ++d;
  return d;
}

}  // namespace

// The text is fitted to L characters: the leading width d, the point and k decimals. With k = 1,
// 1.26 gives d = 1, L = 3 and "1.2"; with k = 2, 2 is padded through "2.0" to "2.00". Infinite and
// NaN values leave first, since no width can be worked out from their logarithm.
std::string Kirisute(double x, int k) {
  if (!std::isfinite(x)) return model::number_text(x);
  k = std::clamp(k, -20, 20);
  const int d = lead_width(x);
  int L = d + k + 1;
  double r = 0;
  if (k == 0) {
    // Without decimals the point needs no place: 12.7 has d = 2, so "12.7" is cut to "12" below.
    L = d;
    r = trunc_digits(x * 10) / 10;
  } else {
    const double p = std::pow(10.0, k);
    r = trunc_digits(x * p) / p;
  }
  std::string s = model::number_text(r);
  if (L < 0) L = 0;
  if (static_cast<int>(s.size()) > L) s.resize(static_cast<std::size_t>(L));
  while (static_cast<int>(s.size()) < L) s += static_cast<int>(s.size()) == d ? ".0" : "0";
  if (static_cast<int>(s.size()) > L) s.resize(static_cast<std::size_t>(L));
  return s;
}

ScaleSteps scale_increments(double top) {
  ScaleSteps st{0.001, 0.001, 0.001};
  struct Rung {
    double inc, a_from, bc_from;
    bool a_strict, bc_strict;
  };
  // The later rungs override the earlier ones.
  static const Rung rungs[] = {
      {0.01, 0.1, 0.5, true, true}, {0.1, 1, 5, false, false},       {1, 10, 50, false, false},
      {10, 100, 500, false, false}, {100, 1000, 5000, false, false},
  };
  for (const Rung& g : rungs) {
    // The minimum changes rung at lower tops than the step does: a top of 20 gives a = 1 but b = c
    // = 0.1, while 60 gives 1 for all three.
    if (g.a_strict ? top > g.a_from : top >= g.a_from) st.a = g.inc;
    if (g.bc_strict ? top > g.bc_from : top >= g.bc_from) st.b = st.c = g.inc;
  }
  // Only the step-up increment grows from here; at a top of 60000, b is 1000 and c stays 100.
  if (top >= 50000) st.b = 1000;
  if (top >= 500000) st.b = 10000;
  return st;
}

// An increment of 0.001 gives 3 and 10 gives -1. It rounds because a computed logarithm may fall
// just short of the whole number.
int increment_decimals(double inc) { return static_cast<int>(model::round_half_even(-std::log10(inc))); }

namespace {

// A checked literal without its blanks and plus sign, for from_chars.
std::string bare(const std::string& t) {
  std::string u = t;
  u.erase(std::remove(u.begin(), u.end(), ' '), u.end());
  if (!u.empty() && u.front() == '+') u.erase(0, 1);
  return u;
}

template <class T>
bool parse(const std::string& u, T& v) {
  // The whole text must be consumed, so "12.5" read as an int stops at the point and fails; a
  // number too large for T fails through ec.
  const auto [end, ec] = std::from_chars(u.data(), u.data() + u.size(), v);
  return ec == std::errc() && end == u.data() + u.size();
}

// An edit's real text as the conversion reads it; false when it is none.
bool real_of(const std::string& t, double& v) { return script::Floatcheck(t) && parse(bare(t), v); }

}  // namespace

std::optional<int> whole_number(const std::string& t) {
  int v = 0;
  if (!script::Intcheck(t) || !parse(bare(t), v)) return std::nullopt;
  return v;
}

bool define_color_step(Session& s) {
  PostPanelPlay& pp = s.part<PostPanelPlay>();
  auto& cr = s.contour.cont_range;
  double m = 0, w = 0;
  if (!real_of(pp.edit2, m) || !real_of(pp.edit3, w)) {
    // What the conversion would say; the caller draws nothing.
    const std::string bad = real_of(pp.edit2, m) ? pp.edit3 : pp.edit2;
    // cont_range is still untouched here, so a bad text leaves the previous scale in force. When
    // both texts are bad, the minimum's is named.
    s.ui.notice("'" + bad + "' is not a valid floating point value");
    return false;
  }
  cr[4] = m;
  cr[5] = w;
  if (m == 0 && w == 0) Define_Auto_Contour(s);
  // The count comes from cr[0], not from band_text: minimum 10, step 5 and 10 colours give a top
  // of 60.
  cr[6] = cr[4] + cr[5] * cr[0];
  return true;
}

void Define_Auto_Contour(Session& s) {
  PostPanelPlay& pp = s.part<PostPanelPlay>();
  auto& cr = s.contour.cont_range;
  const int n = script::Buf_to_Int(s, 0, s.post.band_text);
  // A count below 1 becomes 1, which keeps the step's division away from zero. Values from 0 to 50
  // with 10 colours give a step of 5, and the corrected count is written back to the edit.
  cr[0] = n < 1 ? 1 : n;
  cr[4] = cr[1];
  cr[5] = (cr[3] - cr[1]) / cr[0];
  cr[6] = cr[3];
  if (cr[6] <= cr[4] + 1e-20) cr[6] = cr[4] + 1e-20;
  s.post.band_text = Sishago(cr[0], 0);
  pp.edit2 = Sishago(cr[4], 5);
  pp.edit3 = Sishago(cr[5], 6);
}

void Check_BScale(Session& s) {
  auto& cr = s.contour.cont_range;
  // This drawing keeps its count; the next one takes 10.
  if (cr[0] <= 1) s.post.band_text = "10";
  // A zero step gives no scale, so the automatic one replaces it. That routine reads band_text,
  // including a "10" set just above.
  if (cr[5] == 0) {
    Define_Auto_Contour(s);
    if (cr[6] - cr[4] == 0) Define_Auto_Contour(s);
  }
}

void scale_button(Session& s, ScaleButton b) {
  PostPanelPlay& pp = s.part<PostPanelPlay>();
  auto& cr = s.contour.cont_range;
  const ScaleSteps st = scale_increments(cr[6]);
  switch (b) {
    case ScaleButton::ColoursUp:
      cr[0] += 1;
      s.post.band_text = model::number_text(cr[0]);
      break;
    case ScaleButton::ColoursDown:
      cr[0] = std::max(cr[0] - 1, 1.0);
      s.post.band_text = model::number_text(cr[0]);
      break;
    case ScaleButton::MinUp:
      cr[4] += st.a;
      pp.edit2 = Kirisute(cr[4], increment_decimals(st.a));
      break;
    case ScaleButton::MinDown:
      cr[4] = std::max(cr[4] - st.a, st.a);
      pp.edit2 = Kirisute(cr[4], increment_decimals(st.a));
      break;
    case ScaleButton::StepUp:
      // The number keeps its full value while the edit gets the cut one: with a top of 60, a step
      // of 6.25 becomes 7.25 and shows "7", which define_color_step later reads back.
      cr[5] += st.b;
      pp.edit3 = Kirisute(cr[5], increment_decimals(st.b));
      break;
    case ScaleButton::StepDown:
      // Stopping at one increment keeps the step above zero, which Check_BScale would answer with
      // the automatic scale.
      cr[5] = std::max(cr[5] - st.c, st.c);
      pp.edit3 = Kirisute(cr[5], increment_decimals(st.c));
      break;
    case ScaleButton::Auto:
      // The box may still hold its heading instead of an item, so one is chosen before the values
      // are set; the scale comes last because it takes the range that stands then.
      if (s.sel.post.post_item == "表示項目") set_post_item(s, "主応力１");
      n_atai_set(s, 11);
      Define_Auto_Contour(s);
      break;
  }
  bunpu_on(s, false);
}

void rank_labels(PostPanelPlay& pp, int rank, bool english) {
  if (english) {
    if (rank < 0) pp.rank_labels = {"M", "I", "N", ""};
    else if (rank > 0) pp.rank_labels = {"M", "A", "X", ""};
    else pp.rank_labels = {"O", "F", "F", ""};
  } else if (rank < 0) {
    pp.rank_labels = {"最", "小", "箇", "所"};
  } else if (rank > 0) {
    pp.rank_labels = {"最", "大", "箇", "所"};
  } else {
    pp.rank_labels = {"非", "表", "示", ""};
  }
}

void rank_step(Session& s, int dir) {
  PostPanelPlay& pp = s.part<PostPanelPlay>();
  if (!s.post.edit4_white || s.contour.rank_greyed) return;
  // The old marker goes with the redraw; its box stays on the window and
  // keeps to the other captions.
  int line[4];
  plan_max_min_erase(s.contour, app::ask_main_window(s, &app::WindowAsks::window_width),
                     app::ask_main_window(s, &app::WindowAsks::window_height), line);
  int& rank = s.contour.maxmin_rank;
  // A number typed in the edit wins over the stored rank; a text that is no whole number leaves
  // the stored one as the start.
  if (const std::optional<int> typed = whole_number(pp.edit4)) rank = *typed;
  const int n = s.sel.sel_rec.sel_count;
  // Positive ranks count from the largest value, negative ones from the smallest, and 0 hides the
  // marker. With 120 values, a step up from 120 stays at 120.
  rank = dir > 0 ? std::min(n, rank + 1) : std::max(-n, rank - 1);
  pp.edit4 = std::to_string(rank);
  rank_labels(pp, rank, s.app.eng_mode);
  s.ui.request_redraw();
}

void Edit4Change(Session& s) {
  PostPanelPlay& pp = s.part<PostPanelPlay>();
  // An unreadable text becomes 1 and "+3" becomes "3". maxmin_rank is not changed here; rank_step
  // takes the number over at its next press.
  const std::optional<int> v = whole_number(pp.edit4);
  pp.edit4 = std::to_string(v.value_or(1));
  rank_labels(pp, v.value_or(1), s.app.eng_mode);
}

}  // namespace kv::results
