/*
 * Marks the nodes that fall in repeated number windows, fall in repeated coordinate windows, or
 * were made by the current script. For the two window kinds a reader first turns the line's items
 * into sel_range or coord_range, and a setter then tests the node rows and combines the hits with
 * the selection by sel_mode. The readers must run first, because the setters take their bounds and
 * repeat count from the session. Column 2 of node_flag holds the selection, and nodes numbered
 * below node_base do not become candidates.
 */
#include "commands/selection/node_ranges.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "commands/node/node_rows.h"
#include "commands/selection/selection_modes.h"
#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "model/numbers.h"
#include "model/text.h"
#include "platform/clock.h"
#include "platform/gcc12.h"
#include "platform/parallel.h"
#include "script/array_refs.h"
#include "script/evaluator.h"
#include "script/literals.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

namespace {

using i64 = std::int64_t;

// C++ division truncates towards zero, so the quotient drops by one when there is a remainder and
// the signs differ: -7 / 2 gives -3 and becomes -4. b must not be 0.
i64 floor_div(i64 a, i64 b) {
  i64 q = a / b;
  if (a % b != 0 && ((a < 0) != (b < 0))) --q;
  return q;
}
i64 ceil_div(i64 a, i64 b) { return -floor_div(-a, b); }

// The j in 0..count-1 with lo + j*d <= n <= hi + j*d, as [first, last];
// first > last when there is none.
std::pair<i64, i64> repeats_holding(i64 lo, i64 hi, i64 d, i64 count, i64 n) {
  i64 first = 0, last = count - 1;
  if (d == 0) {
    if (n < lo || n > hi) return {1, 0};
    return {0, 0};  // every repeat is the same window
  }
  // Solves both inequalities for j. With 1..5 repeated 3 times by 10, n = 23 gives first =
  // ceil(18/10) = 2 and last = floor(22/10) = 2, so repeat 2 holds it; n = 27 gives first = 3 and
  // last = 2, which is none.
  if (d > 0) {
    first = std::max(first, ceil_div(n - hi, d));
    last = std::min(last, floor_div(n - lo, d));
  } else {
    first = std::max(first, ceil_div(n - lo, d));
    last = std::min(last, floor_div(n - hi, d));
  }
  return {first, last};
}

// One row of repeats (fixed outer offset): some window holds n on its step.
bool in_repeats(i64 lo, i64 hi, i64 d, i64 count, i64 st, i64 n) {
  if (lo > hi) return false;
  const auto [first, last] = repeats_holding(lo, hi, d, count, n);
  if (first > last) return false;
  if (st == 1) return true;
  // (n - lo - j*d) mod st repeats with this period in j.
  const i64 period = st / std::gcd(std::llabs(d) % st, st);
  // With a step of 4 and an increment of 6 the period is 4 / gcd(2, 4) = 2, so testing two
  // successive repeats settles all of them.
  const i64 stop = std::min(last, first + period - 1);
  for (i64 j = first; j <= stop; ++j)
    if ((n - lo - j * d) % st == 0) return true;
  return false;
}

std::string s64(i64 v) { return std::to_string(v); }

}  // namespace

bool in_number_windows(const NumberWindows& w, i64 n) {
  // Only a negative step turns a window round, and the steps then count from the smaller number:
  // 10 to 1 by -4 takes 1, 5 and 9, not 10.
  const bool reversed = w.step < 0 && w.lower > w.upper;
  const i64 lo = reversed ? w.upper : w.lower, hi = reversed ? w.lower : w.upper;
  const i64 st = w.step == 0 ? 1 : std::llabs(w.step);
  const i64 count = std::max<i64>(w.count, 1), outer = std::max<i64>(w.outer, 1);
  // The hull of the inner repeats picks out the outer repeats that can hold n. It may have gaps,
  // so those left still go through in_repeats.
  const i64 span = (count - 1) * w.inc;
  const i64 span_lo = lo + std::min<i64>(0, span), span_hi = hi + std::max<i64>(0, span);
  const auto [first, last] = repeats_holding(span_lo, span_hi, w.outer_inc, outer, n);
  for (i64 k = first; k <= last; ++k) {
    const i64 off = k * w.outer_inc;
    if (in_repeats(lo + off, hi + off, w.inc, count, st, n)) return true;
  }
  return false;
}

// Only repeats with a step of 1 or -1 are tested. Both checks run, so one line can produce two
// messages.
bool add_hantei(Session& s, int i, const NumberWindows& w) {
  if (w.count <= 1 || std::llabs(w.step) != 1) return true;
  const bool en = s.app.eng_mode;
  KV_GCC12_FALSE_RESTRICT(const std::string seven = " " + s64(w.lower) + " " + s64(w.upper) + " " + s64(w.step) + " " + s64(w.count) + " " +
                            s64(w.inc) + " " + s64(w.outer) + " " + s64(w.outer_inc);)
  bool ok = true;
  const i64 width = std::llabs(w.upper - w.lower);
  // 1 to 5 has width 4: an increment of 4 would start the next window on 5, so 5 is the least
  // accepted.
  if (std::llabs(w.inc) <= width) {
    script::Write_Message(s, i, (en ? "Error 　8th Item muset be greter than " + s64(width + 1)
                                    : "エラー　増分値が小さく不適切です　入力⑦　増分値は " + s64(width + 1) + "　以上の値が必要です  現在値=" +
                                          s64(w.inc) + " 繰返数=" + s64(w.count) + " 第一の増分=" + s64(w.step)) +
                                    seven);
    ok = false;
  }
  if (w.outer > 1) {
    // The outer increment has to clear the whole inner series: 1 to 5 repeated 3 times by 10 ends
    // at 25, so v is 24 and 25 is the least accepted.
    const i64 v = std::llabs(w.upper + w.inc * (w.count - 1) - w.lower);
    if (std::llabs(w.outer_inc) <= v) {
      script::Write_Message(s, i, (en ? "Error 　8th Item muset be greter than " + s64(v + 1)
                                      : "エラー　増分値が小さく不適切です　入力⑨　増分値は " + s64(v + 1) + "　以上の値が必要です  ") +
                                      seven);
      ok = false;
    }
  }
  return ok;
}

// sel_range is written only after the checks have passed, so a refused line leaves the former
// range in place.
bool read_number_range(Session& s, int i) {
  const auto& tok = s.script.line_tok;
  bool& err = s.script.err_flag;
  TSelRange& r = s.sel.sel_range;
  const bool en = s.app.eng_mode;

  const int lower = item_int(s, i, 3);
  const int upper = tok[4].empty() ? lower : item_int(s, i, 4);
  if (err) return false;
  i64 step = 1;
  if (tok[5] == "*") {
    // "*" makes the step the whole distance, so only the two ends match: 10 to 50 gives step 40
    // and takes 10 and 50. A step of -1 on rising bounds does the same.
    step = static_cast<i64>(upper) - lower;
  } else if (!tok[5].empty()) {
    step = item_int(s, i, 5);
    if (upper > lower && step == -1) step = static_cast<i64>(upper) - lower;
  }
  if (err) return false;
  if (step == 0) step = 1;
  int count = tok[6].empty() ? 1 : std::max(1, item_int(s, i, 6));
  if (err) return false;
  const int inc = item_int(s, i, 7);

  if (count >= 2) {
    const std::string head_en = "ERROR ERROR　Number of Operation =" + std::to_string(count) + " Step=" + std::to_string(inc);
    const std::string range = " 番号=" + std::to_string(lower) + "～" + std::to_string(upper);
    std::string error;
    // Repeats without an increment would all be the same window. The limit on the last number
    // applies only from 20 repeats on, and 10000 repeats is the most that passes.
    if (inc == 0) {
      error = en ? head_en : "エラー　(整数の限界突破) 繰返数　又は　増分値が誤りです　繰返数=" + std::to_string(count) + " 増分値=" + std::to_string(inc);
    } else if (static_cast<i64>(count - 1) * inc + upper >= 1000000000 && count >= 20) {
      error = en ? head_en + " number from" + std::to_string(lower) + " to " + std::to_string(upper)
                 : "エラー　(整数の限界突破) 繰返数 又は 増分値が誤りです　繰返数=" + std::to_string(count) + " 増分値=" + std::to_string(inc) + range;
    } else if (count >= 10001) {
      error = en ? head_en + " number from" + std::to_string(lower) + " to " + std::to_string(upper)
                 : "エラー　(節点選択許容限界突破) 繰返数が多過ぎです　繰返数=" + std::to_string(count) + " 増分値=" + std::to_string(inc) + range;
    }
    if (!error.empty()) {
      script::Write_Message(s, i, error);
      return false;
    }
  }
  // A step beyond the Integer range cannot name two numbers of the window.
  r.step = static_cast<int>(std::clamp<i64>(step, -2147483647, 2147483647));
  r.lower = lower;
  r.upper = upper;
  r.repeat_count = count;
  r.repeat_inc = inc;
  return true;
}

bool repeats_allowed(Session& s, int i, int repeat_count, int mode) {
  if (repeat_count <= 1 || mode != 1) return true;
  script::Write_Message(s, i, (s.app.eng_mode ? "ERROR ERROR 1st Item must be \"n\" oterwise 6th Item must be blunk"
                                              : "エラー、6番目をブランク　または　１番目はn、として下さい") +
                                  std::to_string(mode));
  return false;
}

// The refusals come before sel_count is cleared, so a refused line keeps the former count.
void set_nselm_n(Session& s, int i) {
  SelectionState& sel = s.sel;
  const TSelRange& r = sel.sel_range;
  const int mode = sel.sel_mode;
  if (!repeats_allowed(s, i, r.repeat_count, mode)) return;
  NumberWindows w;
  w.lower = r.lower;
  w.upper = r.upper;
  w.step = r.step == 0 ? 1 : r.step;
  w.count = std::max(1, r.repeat_count);
  w.inc = r.repeat_inc;
  w.outer = std::max(1, item_int(s, i, 8));
  w.outer_inc = item_int(s, i, 9);
  if (!add_hantei(s, i, w)) return;

  sel.sel_rec.sel_count = 0;
  if (mode == -2) select_every_node_row(s);
  auto& m = s.model;
  const int base = sel.sel_rec.node_base;
  // Each row's candidacy goes straight into its selection: a large model's
  // rows on every core, a small one's in slices between which the window
  // is kept alive.
  const int how = w.count > 1 && mode == 0 ? 2 : mode;
  // Takes a half-open block counted from 0 and handles rows b + 1 to e. Counting waits until all
  // blocks are finished.
  auto pick = [&](long long b, long long e) {
    for (auto k = static_cast<std::size_t>(b) + 1; k <= static_cast<std::size_t>(e); ++k) {
      const int n = m.node_num[k];
      m.node_flag[k][2] = combine(how, m.node_flag[k][2], n >= base && in_number_windows(w, n));
    }
  };
  if (const int parts = platform::parts_for_rows(m.node_count); parts > 1) {
    platform::run_parts(parts, m.node_count, [&](int, long long b, long long e) { pick(b, e); });
  } else {
    platform::PumpThrottle pump;
    for (long long k = 0; k < m.node_count; k += 0x10000) {
      pick(k, std::min<long long>(k + 0x10000, m.node_count));
      if (pump.due()) s.ui.pump();
    }
  }
  sel.sel_rec.sel_count = count_selected_nodes(s, false);
}

CoordItems read_coord_range(Session& s, int i, int axis) {
  const auto& tok = s.script.line_tok;
  SelectionState& sel = s.sel;
  CoordItems c{axis, 0.0};
  sel.sel_range.repeat_count = tok[6].empty() ? 1 : std::max(1, item_int(s, i, 6));
  c.inc = item_real(s, i, 7);
  sel.coord_range[0] = item_real(s, i, 3);
  sel.coord_range[1] = tok[4].empty() ? sel.coord_range[0] : item_real(s, i, 4);
  if (c.inc != 0.0) {
    // "name[12]": a "[" one to three characters before the closing "]" with
    // an integer literal between them.
    auto element_ref = [](const std::string& t) {
      if (t.size() < 2 || t.back() != ']') return false;
      const std::size_t close = t.size() - 1;
      // In "name[12]" the bracket lies three before the end, so d is 3 and "12" is checked. At
      // most two characters fit between the brackets.
      for (std::size_t d = 1; d <= 3 && d <= close; ++d)
        if (t[close - d] == '[') return script::Intcheck(std::string_view(t).substr(close - d + 1, d - 1));
      return false;
    };
    auto& tok_w = s.script.line_tok;
    // array_bounds reads these tokens again later, so a blank item 4 is filled in here; left
    // blank, it would fail the next test and the bounds would move by plain addition.
    if (element_ref(tok_w[3]) && tok_w[4].empty()) tok_w[4] = tok_w[3];
    if (element_ref(tok_w[3]) && element_ref(tok_w[4])) c.code += 30;
  }
  return c;
}

namespace {

// Without a "[" the result keeps index 0, which next_window passes over. The search does not stop
// at a match, so of equal array names the last one counts.
BoundRef bound_ref(const Session& s, const std::string& own, const std::string& named) {
  BoundRef b;
  const std::size_t open = own.rfind('[');
  if (open == std::string::npos) return b;
  b.index = std::atoi(own.substr(open + 1).c_str());
  const std::size_t nopen = named.find('[');
  b.name = model::lower_copy(named.substr(0, nopen));
  const auto& st = s.script;
  for (int a = 1; a <= st.arr_count && a < static_cast<int>(st.arr_name.size()); ++a)
    if (st.arr_name[static_cast<std::size_t>(a)] == b.name) b.array = a;
  return b;
}

}  // namespace

ArrayBounds array_bounds(const Session& s) {
  const auto& tok = s.script.line_tok;
  // Both bounds are looked up in item 3's array.
  return {bound_ref(s, tok[3], tok[3]), bound_ref(s, tok[4], tok[3])};
}

void next_window(Session& s, int i, const ArrayBounds* b, int p, double inc) {
  auto& r = s.sel.coord_range;
  if (!b) {
    r[0] += inc;
    r[1] += inc;
    return;
  }
  // Worked out from the first element each time, so shifts do not add up: a[3] with increment 2
  // reads a[5] after pass 1 and a[7] after pass 2. An index below 1 leaves its bound alone.
  const int shift = script::Roundoff(p * inc);
  if (b->lo.index >= 1) r[0] = script::Hai_to_Float(s, i, b->lo.array, b->lo.name + "[" + std::to_string(b->lo.index + shift) + "]");
  if (b->hi.index >= 1) r[1] = script::Hai_to_Float(s, i, b->hi.array, b->hi.name + "[" + std::to_string(b->hi.index + shift) + "]");
}

// Collects the hits of all passes in cand and applies sel_mode once at the end, so the mode acts
// on their union and not on each window.
bool setten_zahyou_sel(Session& s, int i, int code, int kind, double inc) {
  SelectionState& sel = s.sel;
  auto& m = s.model;
  sel.sel_rec.sel_count = 0;
  const bool arrays = code > 30;
  const int axis = arrays ? code - 30 : code;
  if (kind == 12 && (axis == 2 || axis == 3)) {
    script::Write_Message(s, i, s.app.eng_mode ? "ERROR ERROR iregal use" : "エラー、球座標では利用できません");
    return false;
  }
  const int mode = sel.sel_mode;
  if (mode == -2) select_every_node_row(s);
  // next_window moves coord_range; it is put back at the end because coordinate_form prints the
  // first window from it.
  const std::array<double, 2> kept = sel.coord_range;
  const int order = item_int(s, i, 5);
  const ArrayBounds bounds = arrays ? array_bounds(s) : ArrayBounds{};
  const double tol = sel.sel_tol;
  const int base = sel.sel_rec.node_base;
  const double ox = m.csys[1], oy = m.csys[2], oz = m.csys[3];
  std::vector<char> cand(static_cast<std::size_t>(m.node_count) + 1, 0);
  platform::PumpThrottle pump;
  const int passes = std::max(1, sel.sel_range.repeat_count);
  for (int p = 1; p <= passes; ++p) {
    double lo = sel.coord_range[0], hi = sel.coord_range[1];
    // Swaps only the local copies; coord_range keeps the order given, which the caller's message
    // compares.
    if (order == -1 && lo > hi) std::swap(lo, hi);
    for (int k = 1; k <= m.node_count; ++k) {
      if ((k & 0xffff) == 0 && pump.due()) s.ui.pump();
      const auto K = static_cast<std::size_t>(k);
      if (m.node_num[K] < base || cand[K]) continue;
      const auto& P = m.node_xyz[K];
      double v = 0.0, r = 0.0;
      if (kind == 0) {
        v = P[static_cast<std::size_t>(axis)];
      } else if (kind == 11) {
        // Define_r_the leaves its result in xyz_work, so v and r are read before the next node
        // overwrites it.
        model::Define_r_the(m, P[1], P[2], P[3]);
        v = m.xyz_work[static_cast<std::size_t>(axis)];
        r = m.xyz_work[1];
      } else if (kind == 12) {
        v = model::bkyori_get(P[1], P[2], P[3], ox, oy, oz);
      } else {
        continue;
      }
      bool in = lo - tol <= v && v <= hi + tol;
      // Angles repeat every 360, so the window is also tried one turn down and one up: 350 to 370
      // takes a node at 5 through -10 to 10. A node within tol of the axis has no definite angle
      // and matches every window.
      if (!in && kind == 11 && axis == 2)
        in = r <= tol || (lo - 360 - tol <= v && v <= hi - 360 + tol) || (lo + 360 - tol <= v && v <= hi + 360 + tol);
      if (in) cand[K] = 1;
    }
    next_window(s, i, arrays ? &bounds : nullptr, p, inc);
  }
  apply_node_candidates(s, mode, cand, false);
  sel.coord_range = kept;
  unselect_below_base(s);
  sel.sel_rec.sel_count = count_selected_nodes(s, false);
  return true;
}

// A node of the current script has column 4 unset; "ball" in Set_nsel tests the same column the
// other way. sel_count is not updated here, so the caller counts afterwards.
void set_nselm_v(Session& s, int) {
  auto& m = s.model;
  const int mode = s.sel.sel_mode;
  if (mode == -2) select_every_node_row(s);
  const int base = s.sel.sel_rec.node_base;
  for (int k = 1; k <= m.node_count; ++k) {
    const auto K = static_cast<std::size_t>(k);
    if (m.node_num[K] < base) continue;
    const bool cand = !m.node_flag[K][4];
    if (mode == -1 || mode == -2) {
      if (cand) m.node_flag[K][2] = false;
    } else {
      m.node_flag[K][2] = combine(mode, m.node_flag[K][2], cand);
    }
  }
}

}  // namespace kv::commands
