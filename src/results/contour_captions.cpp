/*
 * Computes the number texts, labels and box positions of a contour picture without drawing
 * anything. Settings and boxes live in the caller's ContourState, and most layout calls write back
 * into it, so their order matters: define_ketad settles the digits that the number texts use, and
 * each box snaps to wherever the others stand at that moment. plan_max_min stores the leader line
 * it planned, and plan_max_min_erase later hands that line back once.
 */
#include "results/contour_captions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "model/fixed_decimals.h"
#include "model/model_store.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "model/waits.h"
#include "platform/gcc12.h"
#include "script/literals.h"

namespace kv::results {
namespace {

int rnd(double v) {
  // The negated test also catches NaN, which gives -1000000000, so the cast below stays within
  // int.
  if (!(std::fabs(v) < 1e9)) return v > 0 ? 1000000000 : -1000000000;
  return static_cast<int>(model::round_half_even(v));
}

// A digit box as the setting reads it: an integer literal of at most len
// characters, its absolute value; -1 otherwise.
int box_digits(const std::string& t, std::size_t len) {
  if (t.size() > len || !script::Intcheck(t)) return -1;
  return std::abs(std::atoi(t.c_str()));
}

// Snaps a to b when they lie less than 8 pixels apart.
void snap(int& a, int b) {
  if (std::abs(a - b) < 8) a = b;
}

}  // namespace

// In exponent form, boxes "5" (width) and "7" (decimals) settle as follows: 7 is cut to 3
// decimals, and the width is raised to 3 + 6 = 9. The smallest width is at most 13 in either form,
// so the cap of 23 never undercuts it.
int define_ketad(ContourState& c) {
  const bool exp_form = c.combo_shou == 0;
  int d = box_digits(c.edit3d, exp_form ? 1 : 2);
  // An empty box must not pass as 0 decimals here; it takes the default of 2.
  if (exp_form && c.edit3d.size() != 1) d = -1;
  if (d < 0) d = exp_form ? 2 : 3;
  d = std::min(d, exp_form ? 3 : 10);
  int width = box_digits(c.edit2d, 2);
  if (width < 0) width = 8;
  width = std::min(std::max(width, d + (exp_form ? 6 : 3)), 23);
  c.num_width = width;
  c.num_decimals = d;
  c.edit2d = std::to_string(width);
  c.edit3d = std::to_string(d);
  return width;
}

// With lenx 20 and both sizes 9 the factor stays 1, giving 20 * 6.05 + 18 = 139.
int define_waku_nagasa(int fon, int lenx, int fs) {
  double f = 1.0;
  if (fon == 10 || fon == 13) f = 1.04;
  else if (fon == 11) f = 1.08;
  else if (fon == 14) f = 1.065;
  else if (fon >= 15) f = 1.07;
  return rnd(lenx * f * 6.05 * fs / 9 + 18);
}

std::string Sishago(double x, int k) { return model::fixed_decimals_even(x, k); }

std::string Sishagoxx(double a, int k_shou, int m) {
  std::string s = Sishago(a, k_shou);
  // Padding only widens: a text already longer than m is kept whole, not cut.
  if (m > 0 && static_cast<int>(s.size()) < m) s.insert(0, static_cast<std::size_t>(m) - s.size(), ' ');
  return s;
}

int band_count(const ContourState& c) {
  // The panel keeps it at least 1; the cap keeps a wild entry from looping on.
  const double n = c.cont_range[0];
  if (!(n >= 1)) return 1;
  return std::min(rnd(n), 10000);
}

std::string legend_number(const ContourState& c, double v) {
  if (c.combo_shou == 0) return model::henkan_xxx_keta_e2(v, c.num_width, c.num_decimals);
  return Sishagoxx(v, std::abs(c.num_decimals), c.num_width);
}

// The fixed form is not padded as in the legend, since plan_max_min sets the number directly
// behind "Max." or "Min.".
std::string marker_number(const ContourState& c, double v) {
  if (c.combo_shou == 0) return model::henkan_xxx_keta_e2(v, c.num_width, c.num_decimals);
  return Sishago(v, std::abs(c.num_decimals));
}

int legend_pitch(int fs) { return std::clamp(fs, 9, 14) + 3; }

LegendLayout legend_layout(ContourState& c, int win_w, int win_h, bool drag) {
  LegendLayout L;
  const int fs = c.font_size;
  L.p = legend_pitch(fs);
  if (c.fill) {
    // At pitch 15 a swatch reaches 7 up and 9 down, one pixel more than the pitch.
    L.t = 7;
    L.up = L.p / 2;
    L.down = L.p - L.p / 2 + 1;
    L.swatch_outline = !(c.black_bounds || std::fabs(c.cont_range[5]) <= 1e-30);
  }
  // The width follows the length of the first label alone: 8 characters at size 12 give 64 pixels.
  L.lw = rnd(fs * static_cast<double>(legend_number(c, c.cont_range[4]).size()) / 1.5);
  TCaptionBox& b = c.scale_box;
  // min is applied last, so the right and bottom limits win when the window is too small for both
  // bounds to hold; std::clamp would be undefined there.
  b.left = std::min(std::max(b.left, 2), win_w - 80);
  b.top = std::min(std::max(b.top, 40), win_h - 200);
  b.width = L.lw + 47;
  // Ten bands at pitch 15 give 10 * 1.07 * 14 + 65, rounded to 215. The height must be set before
  // the bottom edges are compared below.
  b.height = rnd(band_count(c) * 1.07 * (L.p - 1) + 65);
  snap(b.left, c.fname_box.left);
  snap(b.top, c.fname_box.top);
  if (drag) {
    snap(b.top, c.maxmin_box.top);
    const int fb = c.fname_box.top + c.fname_box.height;
    if (std::abs(fb - b.top - b.height) < 8) b.top = fb - b.height;
  }
  L.xs = b.left + L.lw + 20;
  L.xt = b.left + 10;
  L.y = b.top + b.height + L.p - 20;
  return L;
}

std::string legend_row_label(const ContourState& c, int i, bool drag) {
  const double m = c.cont_range[4], w = c.cont_range[5];
  const double v = m + (i - 1) * w;
  // A down arrow replaces the bottom number when that lies clearly above cont_range[1]. With w = 5
  // the margin is 0.05, or 0.005 during a drag, so rounding noise alone brings up no arrow.
  if (i == 1 && c.fill && c.cont_range[10] > 0 && v > c.cont_range[1] + w / (drag ? 1000 : 100)) return "　↓　";
  return legend_number(c, v);
}

std::string legend_top_label(const ContourState& c, bool drag) {
  const double w = c.cont_range[5];
  const double v = c.cont_range[4] + band_count(c) * w;
  // Starting at 0 with ten bands of 5, v is 50: a cont_range[3] of 50 keeps the number, while 60
  // gives the up arrow.
  if (v + w / (drag ? 100000 : 1000) > c.cont_range[3] || c.cont_range[10] == 0) return legend_number(c, v);
  return "　↑　";
}

std::string legend_kind_label(const ContourState& c, int& dx) {
  dx = 0;
  if (c.side_shown && !c.side_white) {
    dx = -2;
    return c.side + " [" + c.node_elem + "]";
  }
  return c.node_elem_shown ? "[" + c.node_elem + "]" : "";
}

std::string fname_text(const ContourState& c, const std::string& result_file, bool eng_mode) {
  if (!result_file.empty()) return (eng_mode ? "Data " : "デ-タ ") + model::Aname_A(result_file);
  if (c.pre_mode) return "Data " + model::Aname_A(c.saved_data);
  return "";
}

int fname_layout(ContourState& c, int win_w, int win_h, const std::string& text) {
  const int fs = c.font_size;
  TCaptionBox& b = c.fname_box;
  b.width = define_waku_nagasa(fs, static_cast<int>(text.size()), fs);
  b.left = std::min(std::max(b.left, 2), win_w - 80);
  b.top = std::min(std::max(b.top, 30), win_h - 128);
  if (c.post_mode) {
    const TCaptionBox& sb = c.scale_box;
    // Each snap starts from the result of the one before, so a left of 100 can go to 95 and then
    // to 90. Later neighbours win.
    snap(b.left, sb.left);
    snap(b.top, sb.top);
    snap(b.left, c.maxmin_box.left);
    snap(b.top, c.maxmin_box.top);
    if (std::abs(b.left + b.width - (sb.left + sb.width)) < 8) b.left = sb.left + sb.width - b.width;
    if (std::abs(b.top + b.height - (sb.top + sb.height)) < 8) b.top = sb.top + sb.height - b.height;
  }
  return rnd(b.top + b.height * 0.5 - fs * 0.7 + 1);
}

MarkerPlan plan_max_min(ContourState& c, const model::ModelStore& m, int n, bool eng_mode, bool picture) {
  MarkerPlan P;
  // value_order is used from index 1, largest value first. For n = 100, rank 3 and rank -3 both
  // pick entries 3 and 98; the sign decides which one is marked.
  const int r = c.maxmin_rank;
  // A rank outside -n..n, or no selection pass yet, marks nothing.
  if (r == 0 || n <= 0 || std::abs(r) > n || static_cast<std::size_t>(n) >= m.value_order.size()) return P;
  const int imax = m.value_order[static_cast<std::size_t>(std::abs(r))];
  const int imin = m.value_order[static_cast<std::size_t>(n - std::abs(r) + 1)];
  auto row_ok = [&m](int i) { return i >= 1 && i <= m.node_count; };
  // Both rows are checked before either is used as an index, even when the caption names only one.
  if (!row_ok(imax) || !row_ok(imin)) return P;
  auto text = [&](bool mx, int i) {
    std::string t = mx ? (eng_mode ? "Max." : "最大") : (eng_mode ? "Min." : "最小");
    t += marker_number(c, m.plot_value[static_cast<std::size_t>(i)]);
    t += eng_mode ? " Node=" : " 節点=";
    t += std::to_string(m.node_num[static_cast<std::size_t>(i)]);
    return t;
  };
  std::string rank = (eng_mode ? " order=" : " 順番=") + std::to_string(std::abs(r));
  if (picture) {
    if (c.side_shown && !c.side_white) rank += " (" + c.item + ") " + c.side;
    else rank += " " + c.item;
  }
  const bool high = r >= 1;
  const int marked = high ? imax : imin;
  // Items starting with 'U' show both extremes, the marked one first.
  if (!c.item.empty() && c.item[0] == 'U') P.caption = text(high, marked) + " " + text(!high, high ? imin : imax) + rank;
  else P.caption = text(high, marked) + rank;
  TCaptionBox& b = c.maxmin_box;
  const int fs = c.font_size;
  b.width = define_waku_nagasa(fs, static_cast<int>(P.caption.size()), fs);
  P.text_y = rnd(b.top + b.height * 0.5 - fs * 0.7 + 1);
  P.x2 = b.left + b.width / 2;
  P.y2 = P.text_y;
  const model::TNodeRow& q = m.node_xyz[static_cast<std::size_t>(marked)];
  P.x1 = rnd(q[4]);
  P.y1 = rnd(q[5]);
  P.colour = high ? model::RColor(125, 0, 0) : model::RColor(0, 0, 125);
  P.draw = true;
  // Kept for plan_max_min_erase, which must whiten exactly these points even if the box or the
  // view has changed since.
  c.leader_drawn = true;
  c.leader_x1 = P.x1;
  c.leader_y1 = P.y1;
  c.leader_x2 = P.x2;
  c.leader_y2 = P.y2;
  return P;
}

bool plan_max_min_erase(ContourState& c, int win_w, int win_h, int (&line)[4]) {
  if (c.rank_greyed || c.maxmin_rank == 0) return false;
  TCaptionBox& b = c.maxmin_box;
  // The box is moved even when no line is left to whiten, so a false return can still have changed
  // maxmin_box.
  b.left = std::min(std::max(b.left, 2), win_w - 80);
  b.top = std::min(std::max(b.top, 40), win_h - 150);
  const TCaptionBox& f = c.fname_box;
  const TCaptionBox& sb = c.scale_box;
  snap(b.top, f.top);
  snap(b.left, f.left);
  snap(b.left, sb.left);
  snap(b.top, sb.top);
  if (std::abs(b.left + b.width - (sb.left + sb.width)) < 8) b.left = sb.left + sb.width - b.width;
  if (std::abs(b.top + b.height - (sb.top + sb.height)) < 8) b.top = sb.top + sb.height - b.height;
  // The line to whiten is the one last drawn, wherever the caption has moved.
  if (!c.leader_drawn) return false;
  line[0] = c.leader_x1;
  line[1] = c.leader_y1;
  line[2] = c.leader_x2;
  line[3] = c.leader_y2;
  // Cleared so that a second erase without a new plan in between returns false.
  c.leader_drawn = false;
  return true;
}

}  // namespace kv::results
