/*
 * Selects the nodes lying on a straight line, and finds the node at a given distance along
 * consecutive node numbers. The line selection takes its two ends from nodes or from items, works
 * out which axes the line runs along, then tests nodes against a bounding box and the line's
 * slopes and combines the result with the selection flags by sel_mode. The distance walk is
 * independent of it: it sums or measures distances number by number and remembers the first pair
 * that brackets the wanted one.
 */
#include "commands/selection/line_distance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "commands/node/node_rows.h"
#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "model/numbers.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

namespace {

using Vec3 = std::array<double, 4>;  // [1..3]

std::string point_text(const Vec3& p) {
  KV_GCC12_FALSE_RESTRICT(return "(" + model::henkan_xxx_keta_e2(p[1], 6, 2) + "," + model::henkan_xxx_keta_e2(p[2], 6, 2) + "," +
         model::henkan_xxx_keta_e2(p[3], 6, 2) + ")";)
}

}  // namespace

void sel_nsel_Nline(Session& s, int i, int first, int second, double delt) {
  auto& m = s.model;
  const auto& tok = s.script.line_tok;
  const bool en = s.app.eng_mode;
  const int mode = s.sel.sel_mode;
  if (model::csys_kind(m) != 0) {
    script::Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー　全体系に指定願います"));
    return;
  }
  model::rebuild_node_index(m);
  // Nodes numbered below node_base are left out of both counts and keep their flag in the loop at
  // the end.
  const int base = s.sel.sel_rec.node_base;
  auto count_selected = [&] {
    int c = 0;
    for (int r = 1; r <= m.node_count; ++r)
      if (m.node_flag[static_cast<std::size_t>(r)][2] && m.node_num[static_cast<std::size_t>(r)] >= base) ++c;
    return c;
  };
  const int before = count_selected();

  Vec3 A{}, B{};
  const std::string verb = mode < 0 ? (en ? "Delete" : "削除") : (en ? "Select" : "選択");
  std::string R;
  if (first == -1 && second == -1) {
    for (int k = 1; k <= 3; ++k) {
      A[static_cast<std::size_t>(k)] = item_real(s, i, 2 + k);
      if (s.script.err_flag) return;
    }
    for (int k = 1; k <= 3; ++k) {
      B[static_cast<std::size_t>(k)] = item_real(s, i, 5 + k);
      if (s.script.err_flag) return;
    }
    R = en ? verb + " Node between 2 Points " + point_text(A) + " " + point_text(B)
           : "２点 " + point_text(A) + " " + point_text(B) + "　を結ぶ 直線上にある点を" + verb + "します  ";
  } else {
    if (!node_number_ok(m, first) || !node_number_ok(m, second)) {
      script::Write_Message(s, i, en ? "ERROR ERROR Wrong Node Number" : "エラー　節点番号が不適切です");
      return;
    }
    const int ra = find_node_row(m, first), rb = find_node_row(m, second);
    if (ra < 1 || rb < 1) {
      script::Write_Message(s, i,
                            platform::worded(s.app.eng_mode, "エラー　節点 %1%2 が存在しません",
                                             {(ra < 1 ? std::to_string(first) + " " : std::string()),
                                              (rb < 1 ? std::to_string(second) + " " : std::string())}));
      return;
    }
    const auto& PA = m.node_xyz[static_cast<std::size_t>(ra)];
    const auto& PB = m.node_xyz[static_cast<std::size_t>(rb)];
    A = {0, PA[1], PA[2], PA[3]};
    B = {0, PB[1], PB[2], PB[3]};
    R = en ? verb + " Node between 2 Nodes  " + std::to_string(first) + " to " + std::to_string(second)
           : "２節点 " + std::to_string(first) + "　　" + std::to_string(second) + "　を結ぶ 直線上にある点を" + verb + "します  ";
  }
  R += " a_mode=" + std::to_string(mode) + "  " + (en ? " Number of nodes selected (before processing)=" : " 処理前の選択点数=") +
       std::to_string(before);

  const double tol = delt;
  Vec3 lo{}, hi{}, e{};
  for (std::size_t k = 1; k <= 3; ++k) {
    lo[k] = std::min(A[k], B[k]);
    hi[k] = std::max(A[k], B[k]);
    e[k] = hi[k] - lo[k];
  }
  if (e[1] < tol && e[2] < tol && e[3] < tol) {
    script::Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー　２節点の座標 が一致しています"));
    return;
  }
  std::array<int, 3> ax{1, 2, 3};
  // The last axis is the one the line does not move along: from (0,0,0) to (10,5,0) it is z, from
  // (0,0,0) to (0,5,3) it is x. Later lines override earlier ones, so a line along x alone ends
  // with y last; a line moving along all three keeps x, y, z.
  if ((e[2] > tol || e[1] > tol) && e[3] < tol) ax = {1, 2, 3};
  if ((e[3] > tol || e[1] > tol) && e[2] < tol) ax = {1, 3, 2};
  if ((e[3] > tol || e[2] > tol) && e[1] < tol) ax = {2, 3, 1};

  const std::string w = item_lower(s, 2);
  bool plane = false;
  if (w == "xy" || w == "yx" || w == "zline") plane = true, ax = {1, 2, 3};
  if (w == "xz" || w == "zx") plane = true, ax = {1, 3, 2};
  if (w == "yz" || w == "zy") plane = true, ax = {2, 3, 1};
  const auto P = static_cast<std::size_t>(ax[0]), Q = static_cast<std::size_t>(ax[1]), Rn = static_cast<std::size_t>(ax[2]);
  if (plane) {
    lo[Rn] = -1e50;
    hi[Rn] = 1e50;
    R += en ? " do not consider normal sence "
            : " 平面" + tok[2] + "に対する法線向(" + std::string(1, "XYZ"[Rn - 1]) + ")は全て選択 ";
  }

  // slope[n][m]: change of axis n per unit of axis m; has[m] when m spans the line.
  std::array<std::array<double, 4>, 4> slope{};
  std::array<bool, 4> has{};
  for (std::size_t mm = 1; mm <= 3; ++mm) {
    if (plane && mm != P) continue;
    // Only an axis spanned by at least tol may be a divisor. From (0,0,0) to (10,5,0), slope[2][1]
    // is 0.5 and slope[1][2] is 2, while z divides nothing.
    if (std::fabs(B[mm] - A[mm]) >= tol) {
      has[mm] = true;
      for (std::size_t n = 1; n <= 3; ++n)
        if (n != mm) slope[n][mm] = (B[n] - A[n]) / (B[mm] - A[mm]);
    }
  }
  auto test = [&](const model::TNodeRow& c, std::size_t mm, std::size_t n) {
    // An axis without a span predicts nothing, so the node has to share its coordinate. Otherwise
    // coordinate n must match the line's value at c[mm]: y = 2 at x = 4 for slope 0.5 from the
    // origin.
    if (!has[mm]) return std::fabs(c[mm] - hi[mm]) < tol;
    return std::fabs(c[n] - (A[n] + slope[n][mm] * (c[mm] - A[mm]))) < tol;
  };
  // Item 6 serves the form by node numbers; with two points it is a coordinate, so the word moves
  // to item 10.
  const bool unbounded = item_lower(s, 6) == "mugen" || item_lower(s, 10) == "mugen";
  for (int r = 1; r <= m.node_count; ++r) {
    const auto Rw = static_cast<std::size_t>(r);
    if (m.node_num[Rw] < base) continue;
    const auto& c = m.node_xyz[Rw];
    // A node outside the box is off the line, which in the negative modes makes it one to keep, so
    // the starting value is true there and false otherwise.
    bool v = mode < 0;
    const bool in_box = (unbounded || (lo[P] - tol <= c[P] && c[P] <= hi[P] + tol && lo[Q] - tol <= c[Q] && c[Q] <= hi[Q] + tol)) &&
                        lo[Rn] - tol <= c[Rn] && c[Rn] <= hi[Rn] + tol;
    if (in_box) {
      bool on = true;
      if (plane) {
        on = test(c, P, Q);
      } else {
        for (std::size_t mm = 1; mm <= 3 && on; ++mm)
          for (std::size_t n = 1; n <= 3 && on; ++n)
            if (n != mm) on = test(c, mm, n);
      }
      v = mode < 0 ? !on : on;
    }
    bool& f = m.node_flag[Rw][2];
    // Modes 1 and -1 touch selected nodes only, so they can only shrink the selection; mode 2
    // touches unselected ones only, so it can only add. Other modes rewrite the flag of each node
    // from node_base up.
    if ((mode == 1 || mode == -1) && !f) continue;
    if (mode == 2 && f) continue;
    f = v;
  }
  script::Write_Message(s, i, platform::worded(s.app.eng_mode, "%1　処理後選択数=%2", {R, std::to_string(count_selected())}));
}

int set_nsel_nkyori(Session& s, int i) {
  auto& m = s.model;
  const auto& tok = s.script.line_tok;
  bool& err = s.script.err_flag;
  const double d = item_real(s, i, 3);
  if (err) return 0;
  long long start = item_int(s, i, 4);
  if (err) return 0;
  const long long end = item_int(s, i, 5);
  if (err) return 0;
  // A blank item 6 leaves the direction to the two numbers, compared without sign because a minus
  // on item 4 asks for the straight form. A filled item 6 decides by its sign.
  bool up = std::llabs(end) >= std::llabs(start);
  if (!tok[6].empty()) {
    up = item_int(s, i, 6) >= 0;
    if (err) return 0;
  }
  const bool straight = start < 0 || item_lower(s, 7) == "short";
  start = std::llabs(start);
  long long ref = start;
  if (straight && !tok[8].empty()) {
    ref = item_int(s, i, 8);
    if (err) return 0;
  }

  // The walk keeps to the numbers a node may have and ends at the first
  // pair that is not there.
  const long long top = m.caps.node_num_max - 1;
  const long long last = up ? std::min(end, top) : std::max(end, 1LL);
  const int ref_row = find_node_row(m, ref);
  double value = 0.0;
  long long found = 0;
  for (long long k = up ? start + 1 : start - 1; up ? k <= last : k >= last; k += up ? 1 : -1) {
    const long long prev = up ? k - 1 : k + 1;
    const int rp = find_node_row(m, prev), rk = find_node_row(m, k);
    // A missing number ends the walk with a message, yet a node found before the gap is still
    // returned.
    if (rp < 1 || rk < 1 || (straight && ref_row < 1)) {
      script::Write_Message(s, i, (s.app.eng_mode ? "ERROR No Node Defined " : "エラー節点が存在しません") + std::to_string(prev) + " " +
                                      std::to_string(k));
      break;
    }
    const auto& PK = m.node_xyz[static_cast<std::size_t>(rk)];
    const auto& PO = m.node_xyz[static_cast<std::size_t>(straight ? ref_row : rp)];
    const double step = model::bkyori_get(PO[1], PO[2], PO[3], PK[1], PK[2], PK[3]);
    const double before = value;
    value = straight ? step : value + step;
    // The first step that crosses d decides, by its closer end. With nodes 1, 2, 3, 4 spaced 10
    // apart, d = 24 falls between 20 and 30 and gives node 3; d = 25 is a tie and gives node 4.
    // Later steps still run but cannot replace it.
    if (!found && before <= d && d < value) found = value - d <= d - before ? k : prev;
  }
  if (found) {
    const std::string w = item_lower(s, 1);
    if (w == "ndis" || w == "nkyori") {
      for (int r = 1; r <= m.node_count; ++r) m.node_flag[static_cast<std::size_t>(r)][2] = false;
      m.node_flag[static_cast<std::size_t>(find_node_row(m, found))][2] = true;
    }
  }
  return static_cast<int>(straight ? -found : found);
}

}  // namespace kv::commands
