/*
 * Places nodes between two existing nodes, or by arc length along a chain of consecutively
 * numbered ones. Set_Node_Fill reads the items of the line, settles system, count, spacing and
 * numbering, and then either hands two negative end numbers to Set_Node_Fill_Nsou or runs its own
 * repetition loop. In that loop each axis is spaced separately into columns 4..6 of node rows
 * 1..N, and only then are the points converted and stored in columns 1..3 under their numbers. The
 * chain fill keeps copies of its path in the same columns, so neither use may expect them to
 * survive the other.
 */
#include "commands/node/node_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "commands/element/elem_rows.h"
#include "commands/node/node_grading.h"
#include "commands/node/node_outline_fill.h"
#include "commands/node/node_rows.h"
#include "commands/node/node_shift.h"
#include "commands/node/node_spacing.h"
#include "commands/node/node_state.h"
#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "model/numbers.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "script/evaluator.h"
#include "script/handlers.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

std::string num_node_fill(double v) { return model::number_text(v); }
std::string cnt_node_fill(long long v) { return std::to_string(v); }

// Axis 1..3 maps to columns 4..6. Rows here count spacing positions, not node numbers: row k holds
// the k-th position although the same row also belongs to some real node, whose coordinates in
// columns 1..3 stay untouched.
double& scratch_node_fill(ModelStore& m, long long row, int axis) { return m.node_xyz[static_cast<std::size_t>(row)][static_cast<std::size_t>(axis + 3)]; }

// An axis restriction of "補間座標系" lasts for one fill, however it ends.
struct AxesReset {
  NodeState& n;
  ~AxesReset() { n.fill_axes = {false, true, true, true}; }
};

void number_range_error(Session& s, int i) {
  const std::string mx = cnt_node_fill(s.model.caps.node_num_max);
  script::Write_Message(s, i, "ERROR ERROR  NODE NUMBER LESS THAN 0 or Greater than " + mx + " is not acceptable",
                        "エラー　節点番号上限 " + mx + " を超えました  または　節点番号がゼロ以下です");
}

void fill_capacity_error(Session& s, int i) {
  const std::string cap = cnt_node_fill(s.model.caps.ne_capacity);
  script::Write_Message(s, i, "ERROR ERROR Number of node execeed" + cap, "エラー　節点数が" + cap + "を超えています。");
}

void middle_steps_error(Session& s, int i, int M) {
  script::Write_Message(s, i, "ERROR. Num. of filling nodes are not correct.  Num of nodes at Center=" + cnt_node_fill(M),
                        "エラー分割数が不適切です　中央部分割数=" + cnt_node_fill(M));
}

// Row of node number num, a new row when it has none; 0 after the capacity error.
int take_row(Session& s, int i, int num_node_fill, bool& made) {
  ModelStore& m = s.model;
  int row = find_node_row(m, num_node_fill);
  // Row 0 means "no such node", so real rows start at 1 and callers can test the returned row as a
  // flag.
  made = row == 0;
  if (made && !(row = append_node_row(m, num_node_fill))) fill_capacity_error(s, i);
  return row;
}

// ---------------------------------------------------------------------------
// Fill along a chain

// Walks the chain copies (columns 4..6 of the chain rows) from node `from` to
// node `to` (dir +1 or -1). Numbers run first, first + inc, ... in path
// order; the copy of the end node always takes first + (N + 1) inc, so the
// reversed walk numbers the same nodes.
void walk_chain(Session& s, int i, int from, int to, int N, long long first, long long inc, double ratio, std::string_view tag) {
  ModelStore& m = s.model;
  const int dir = to > from ? 1 : -1;
  // 4. Step law.
  int h, e;
  double q0;
  // Symmetric law: steps grow by q up to the middle and shrink again. With N = 4 there are 5
  // steps, h = 2, e = 3, giving 1, q, q^2, q, 1; with N = 3, h = 1, e = 3, giving 1, q, q, 1, the
  // middle pair being equal because no k lies in both ranges. N = 1 has h = 0, where the root 1/h
  // must be avoided.
  if (ratio < 0) {
    h = N % 2 == 1 ? (N - 1) / 2 : N / 2;
    e = N % 2 == 1 ? h + 2 : h + 1;
    q0 = h == 0 ? 1.0 : std::pow(std::fabs(ratio), 1.0 / h);
  } else {
    // N + 1 steps have N growth factors between them, so the N-th root makes first step / last
    // step equal to ratio. With h = e = N + 1 the shrinking branch is not reached before the last
    // step.
    q0 = std::pow(std::fabs(ratio), 1.0 / N);
    h = e = N + 1;
  }
  const double q = 1.0 / q0;
  // 5. Relative steps.
  double S = 0.0, w = 1.0;
  // Sums the steps in units of the first one; L / S is then the real first step. The walk below
  // must change its step by the same h and e tests, or the last interior node no longer lands one
  // step before the end.
  for (int k = 1; k <= N + 1; ++k) {
    S += w;
    if (k <= h) w *= q;
    if (k >= e) w /= q;
  }
  // 6. Length of the polyline.
  auto point = [&](int c) -> const model::TNodeRow& { return m.node_xyz[static_cast<std::size_t>(find_node_row(m, c))]; };
  auto seg_len = [&](int c) {
    const auto &a = point(c), &b = point(c + dir);
    return model::bkyori_get(a[4], a[5], a[6], b[4], b[5], b[6]);
  };
  double L = 0.0;
  for (int c = from; c != to; c += dir) L += seg_len(c);
  if (!(L > 0.0) || !std::isfinite(L) || !std::isfinite(S) || !(S > 0.0)) {
    if (!std::isfinite(L) || !std::isfinite(S)) not_a_number_error(s, i);
    else script::Write_Message(s, i, "ERROR ERROR Length of the node chain is 0.", "エラー　節点群の長さが０です。");
    return;
  }
  const double step0 = L / S;
  double step = step0;

  // 7. Walk.
  long long number = first;
  bool made = false;
  auto take = [&](long long n, double x, double y, double z) {
    number = n;
    const int row = take_row(s, i, static_cast<int>(n), made);
    if (!row) return false;
    auto& p = m.node_xyz[static_cast<std::size_t>(row)];
    p[1] = x, p[2] = y, p[3] = z;
    return true;
  };
  const auto& A0 = point(from);
  if (!take(first, A0[4], A0[5], A0[6])) return;
  double cum = 0.0, target = step;
  // The step is advanced once here because target already contains the first one. From now on step
  // holds the length to add after the next node. For h = 0 this is harmless, since q is 1 then.
  step *= q;
  int k = 1;
  for (int c = from; c != to; c += dir) {
    const auto &A = point(c), &B = point(c + dir);
    const double prev = cum;
    cum += model::bkyori_get(A[4], A[5], A[6], B[4], B[5], B[6]);
    // A while, not an if: a long segment can take several nodes, and a short one none. For
    // example, with targets at 1, 2 and 3 and a first segment of length 2.5, two nodes fall in it
    // and the third waits for the next segment. Node k gets number first + (k - 1) * inc after the
    // increment.
    while (k <= N && cum >= target) {
      ++k;
      const double t1 = target - prev, t2 = cum - target, t = t1 + t2;
      const double f = t > 0.0 ? t1 / t : 1.0;
      if (!take(first + (k - 1) * inc, A[4] + (B[4] - A[4]) * f, A[5] + (B[5] - A[5]) * f, A[6] + (B[6] - A[6]) * f)) return;
      target += step;
      if (k <= h) step *= q;
      if (k >= e) step /= q;
    }
  }
  const auto& Z = point(to);
  // The end node is copied exactly instead of being reached by summed steps, so rounding along the
  // path cannot shift it.
  if (!take(first + static_cast<long long>(N + 1) * inc, Z[4], Z[5], Z[6])) return;

  // 9.
  script::Write_Message(
      s, i,
      platform::worded(s.app.eng_mode,
                       "%1%2～%3の座標に沿って補間。　補間数%4　最初の節点番号=%5 増分=%6　最終節点番号=%7 実際の補間数=%8 リトライ数=0 %9",
                       {tag, cnt_node_fill(from), cnt_node_fill(to), cnt_node_fill(N), cnt_node_fill(first), cnt_node_fill(inc), cnt_node_fill(number), cnt_node_fill(k - 1),
                        "r=" + num_node_fill(q) + " Delt=" + num_node_fill(step) + " Deltm=" + num_node_fill(step0)}));
}

// ---------------------------------------------------------------------------
// Graded spacing with a uniform tail

bool item_empty(const Session& s, int k) { return s.script.line_tok[static_cast<std::size_t>(k)].empty(); }

}  // namespace

// One-sided graded positions of one axis in rows 1..N: K = N + 1 - M steps
// growing by r away from the wall end (a, or b with from_b), then the M
// uniform steps of the solver's model. With M = 0 the plain graded spacing.
void graded_one_sided(ModelStore& m, int axis, int N, int M, double a, double b, double r, bool from_b) {
  if (M == 0) {  // growing from a, or shrinking towards b
    Fill_Node_Fill_kx3_ka(m, axis, N, 0, a, b, from_b ? 1.0 / r : r);
    return;
  }
  // At r = 1 the quotient for G would be 0 / 0, and on an axis where both ends agree there is
  // nothing to grade.
  if (r == 1.0 || std::fabs(b - a) < 1e-16) {
    Fill_Node_Fill_kx3_ka(m, axis, N, 0, a, b, 1.0);
    return;
  }
  const int K = N + 1 - M;
  const double wall = from_b ? b : a, far = from_b ? a : b;
  // G is the graded length and T the uniform tail, both in units of the first step. For N = 4, M =
  // 2, r = 2: K = 3, G = 1 + 2 + 4 = 7, T = 2 * 8 = 16, so the grading ends at 7/23 of the way and
  // the two tail steps take 8/23 each.
  const double G = (std::pow(r, K) - 1.0) / (r - 1.0);
  const double T = M * std::pow(r, K);
  const double g_end = wall + (far - wall) * G / (G + T);
  Fill_Node_Fill_kx3_ka(m, axis, N, M, wall, g_end, r);
  // Only M - 1 rows are written: the last tail step ends on the far end node, which exists
  // already.
  for (int j = 1; j <= M - 1; ++j) scratch_node_fill(m, K + j, axis) = g_end + (far - g_end) * j / M;
  // The positions were built outward from b, so they are reversed to make row 1 the node next to
  // a. Without this the node numbers would run backwards.
  if (from_b)
    for (int lo = 1, hi = N; lo < hi; ++lo, --hi) std::swap(scratch_node_fill(m, lo, axis), scratch_node_fill(m, hi, axis));
}

int middle_uniform_count(Session& s, int i, int N, int M, int T, bool outline_wording) {
  if (T == 0) return M;
  // These messages are errors that let the fill go on (the run stops after it).
  // The outline fill words them a little differently.
  if (M != 0)
    script::Write_Message(
        s, i,
        platform::in_language(s.app.eng_mode, outline_wording
                                                  ? "エラー　⑪⑫　両方の設定はできません。　中央部の均等分割メッシュ数は、入力⑪番目（均等分"
                                                    "割の片側の数）　⑫番目（均等分割部の総数）　いずれかで設定します。"
                                                  : "エラー　⑪　⑫両方の設定はできません。　中央部の均等分割メッシュ数は、入力⑪番目（均等分"
                                                    "割の片側の数）　⑫番目（均等分割部の総数）　いずれかで設定します。"));
  const std::string must = outline_wording ? "である事が必須" : "である事が必要";
  // N nodes make N + 1 steps, and what remains after the middle must split evenly between both
  // sides. An even N therefore needs an odd total, T = 5 giving M = 2 and a centre step; an odd N
  // needs an even total, T = 4 giving M = 2.
  if (N % 2 == 0) {
    if (T % 2 == 1) return (T - 1) / 2;
    if (T >= 1)
      script::Write_Message(
          s, i,
          platform::worded(s.app.eng_mode, "エラー　分割数%1、に対し、中央部の均等分割メッシュ数=%2 =奇数%3", {cnt_node_fill(N), cnt_node_fill(T), must}));
  } else {
    if (T % 2 == 0) return T / 2;
    if (T >= 1)
      script::Write_Message(
          s, i,
          platform::worded(s.app.eng_mode, "エラー　分割数%1、に対し、中央部の均等分割メッシュ数=%2 =偶数%3", {cnt_node_fill(N), cnt_node_fill(T), must}));
  }
  // A total of the wrong parity is reported when positive, and the fill then goes on with the M of
  // item 11.
  return M;
}

void Set_Node_Fill_Nsou(Session& s, int i, int c1, int c2, int N, int first, int inc, double ratio) {
  ModelStore& m = s.model;
  if (c2 <= c1 || N < 1) return;
  // 2. The chain exists; its coordinates are copied where the walk reads them.
  for (long long c = c1; c <= c2; ++c) {
    const int r = find_node_row(m, c);
    if (!r) {
      script::Write_Message(s, i, "Error. Node " + cnt_node_fill(c) + " does not exist.", "エラー　節点 " + cnt_node_fill(c) + " が、存在しません");
      return;
    }
    auto& p = m.node_xyz[static_cast<std::size_t>(r)];
    // The walk reads the path from these copies while it writes columns 1..3. New numbers may
    // therefore fall on chain nodes without bending the part of the path still to be walked.
    p[4] = p[1], p[5] = p[2], p[6] = p[3];
  }
  if (!std::isfinite(ratio) || ratio == 0.0) {
    if (ratio == 0.0)
      script::Write_Message(s, i, "ERROR ERROR Ratio 0 is not acceptable.", "エラー　間隔比 0 は利用できません。");
    else
      not_a_number_error(s, i);
    return;
  }
  // Every number the walk may take, checked before any node is written.
  const long long last = static_cast<long long>(first) + static_cast<long long>(N + 1) * inc;
  // The numbers are evenly spaced, so if both ends of the run are acceptable, those between them
  // are too.
  if (!node_number_ok(m, first) || !node_number_ok(m, last)) {
    number_range_error(s, i);
    return;
  }
  // 3. Ratios above 1 walk from the other end with the reciprocal.
  if (std::fabs(ratio) > 1.0 && ratio > 0.0) {
    // Starting from c2 with number last and step -inc leaves each position its number. With c1 =
    // 1, c2 = 3, N = 3, first = 101, inc = 1, the walk starts at node 3 with 101 + 4 = 105 and
    // reaches node 1 with 101.
    walk_chain(s, i, c2, c1, N, last, -static_cast<long long>(inc), 1.0 / ratio, platform::in_language(s.app.eng_mode, " (4)節点群"));
    return;
  }
  walk_chain(s, i, c1, c2, N, first, inc, ratio, platform::in_language(s.app.eng_mode, " (2) 節点群"));
}

void Set_Node_Fill(Session& s, int i) {
  ModelStore& m = s.model;
  auto& tok = s.script.line_tok;
  const bool en = s.app.eng_mode;
  // A reference, so it shows errors raised by later item reads; the checks of err below depend on
  // that.
  const bool& err = s.script.err_flag;
  AxesReset axes_reset{s.nodes};

  // 1. Output guard.
  if (const int outs = node_elem_output_count(s); outs >= 1 && !s.script.macrok6) {
    script::Write_Message(s, i, "ERROR ERROR Node and Elements construction should be done before output Nodes and elements ",
                          "エラー 節点要素作成編集は、節点・要素　出力処理前に実施願います。 　出力数=" + cnt_node_fill(outs));
    return;
  }
  // 2. The fill between selected nodes.
  if (item_lower(s, 1).compare(0, 4, "sall") == 0) {
    set_node_fill_sall(s, i);
    return;
  }
  // 3.
  long long rep = item_empty(s, 7) ? 1 : item_int(s, i, 7);
  const long long add = item_int(s, i, 8);
  // Without a shift every repetition would write the same numbers, so one is enough. This also
  // turns a repeat count of 0 into 1 when item 8 is 0.
  if (add == 0) rep = 1;
  // 4-5.
  int kind = model::csys_kind(m);
  bool graded = false, one_sided = true;
  if (!tok[9].empty()) {
    const auto lc = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
    // Only the first and last letters count, so "ja" and "aj" both ask for the global system and
    // grading together.
    const char f = lc(tok[9].front()), l = lc(tok[9].back());
    if (f == 'j' || l == 'j') kind = 0;
    if (f == 'a' || l == 'a') {
      graded = true;
      if (tok[6].empty()) {
        script::Write_Message(s, i, "ERROR Please set distance between original Node and first generate Node using 6th input.",
                              "エラー、一番目の生成点と、補間節点元との距離（第一層目メッシュ幅）を、指定願います");
        return;
      }
    }
  }
  // 6.
  if (kind != 0 && graded) {
    script::Write_Message(s, i, "ERROR Cylinder Coordinate is not acceptable..", "エラー、全体系で実施願います。入力⑧番目を ja とすると全体系で実施します");
    return;
  }
  if (kind == 12) {
    script::Write_Message(s, i, "ERROR ERROR Polar coordinate System is not acceptable.",
                          "エラー　球座標の節点補間は実施不可です。入力⑧番目を j とすると全体系で実施します。");
    return;
  }
  if (kind != 0 && kind != 11) return;  // no such system: the system commands never leave one
  // 7.
  const long long na = item_int(s, i, 1), nb = item_int(s, i, 2);
  long long sc;
  // An empty item 3 fills the unused numbers between the ends: 10 and 15 give 4. A bare "-" gives
  // the same count as a negative value, 1 - 5 = -4, which also makes the fill tolerant of missing
  // ends. Equal ends with an empty item leave N at -1, and the check for na == nb must stop that
  // before N + 1 is used as a divisor.
  if (tok[3].empty()) sc = std::llabs(nb - na) - 1;
  else if (tok[3] == "-" || tok[3] == "-0") sc = 1 - std::llabs(std::llabs(nb) - std::llabs(na));
  else sc = item_int(s, i, 3);
  const bool tolerant = !tok[3].empty() && sc < 0;
  const long long N = tok[3].empty() ? sc : std::llabs(sc);
  if (err) return;  // an item that could not be evaluated fills nothing
  // 8.
  double ratio = 1.0;
  if (tok[6].size() >= 3 && (tok[6][0] == 'a' || tok[6][0] == 'A') && tok[6][1] == '=') {
    // "a=" followed by an expression gives the first step width and switches grading on without
    // item 9.
    ratio = script::Buf_To_Float(s, i, std::string_view(tok[6]).substr(2));
    graded = true;
  } else if (!tok[6].empty()) {
    ratio = item_real(s, i, 6);
  }
  if (err) return;
  if (!std::isfinite(ratio)) {
    not_a_number_error(s, i);
    return;
  }
  // 9.
  double w1 = 0.0, w2 = 0.0;
  int M = 0;
  if (graded) {
    w1 = std::fabs(ratio);
    w2 = tok[10].empty() ? 0.0 : std::fabs(item_real(s, i, 10));
    if (!std::isfinite(w2)) {
      not_a_number_error(s, i);
      return;
    }
    // Two nonzero widths grade from both ends. With one of them 0, the other end alone is the
    // wall: w1 belongs to the first node, w2 to the second.
    one_sided = !(w1 != 0.0 && w2 != 0.0);
    if (w1 + w2 == 0.0) {
      script::Write_Message(s, i, "Error Mesh Length 0 not acceptable.");
      return;
    }
    M = item_int(s, i, 11);
    const int T = tok[12].empty() ? 0 : item_int(s, i, 12);
    if (err) return;
    M = middle_uniform_count(s, i, N, M, T, false);
  } else if (ratio == 0.0) {
    ratio = 1.0;
  }
  // 10. Nothing to fill.
  if (na == nb || N == 0 || rep == 0) {
    if (rep > 0)
      script::Write_Message(s, i,
          "Skip processing node fill.　Because 1st node number=" + cnt_node_fill(na) + " and 2nd node number" + cnt_node_fill(nb) + "  Num. of generating node is " + cnt_node_fill(N) + ".",
          "節点補間　　節点番号　" + cnt_node_fill(na) + " ～ " + cnt_node_fill(nb) + " 補間節点数= " + cnt_node_fill(N) + "（未処理で継続）");
    else
      script::Write_Message(s, i, "Number of Times =" + cnt_node_fill(rep) + ".  Skip fill process.", " 入力⑦ 繰返数=" + cnt_node_fill(rep) + "　処理を実施しません");
    return;
  }
  // 11. Numbering.
  long long first, inc;
  if (tok[4].empty() && tok[5].empty()) {
    // With items 4 and 5 both empty the new numbers are spread evenly between the ends. From 10 to
    // 20 with N = 4 the step is 10 / 5 = 2 and the nodes are 12, 14, 16, 18; N = 3 would need a
    // step of 2.5 and is refused.
    if (std::llabs(nb - na) % (N + 1) != 0) {
      script::Write_Message(s, i, "ERROR ERROR " + cnt_node_fill(na) + "-->" + cnt_node_fill(nb) + " number of node filling=" + cnt_node_fill(N) + "  cannot be divided by 5th input.",
                            "エラー　" + cnt_node_fill(na) + " ～ " + cnt_node_fill(nb) + " 補間数 " + cnt_node_fill(N) + "      ５番目の値（補間数）で割り切れません。");
      return;
    }
    inc = (nb - na) / (N + 1);
    first = na + inc;
  } else {
    // Only an error raised by these two items ends the fill here; one already reported for the
    // middle steps is meant to let it continue.
    const bool before = err;
    first = item_int(s, i, 4);
    inc = item_int(s, i, 5);
    if (err && !before) return;
  }
  // 12. Chain fill, always walked from the lower number.
  if (na <= -1 && nb <= -1) {
    if (N > static_cast<long long>(node_row_limit(m))) {
      fill_capacity_error(s, i);
      return;
    }
    // Narrowing is clamped so that an oversized number stays large instead of wrapping round to a
    // small one that looks valid.
    const auto in = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -2147483647LL, 2147483647LL)); };
    // The chain fill needs c1 < c2. For a path from 5 to 1 with N = 3, first = 101, inc = 1 it
    // gets nodes 1 and 5, first 105 and inc -1, so the copy of node 5 still takes 101. For a
    // positive ratio, the reciprocal exchanges first and last step to match.
    if (std::llabs(nb) > std::llabs(na))
      Set_Node_Fill_Nsou(s, i, in(-na), in(-nb), in(N), in(first), in(inc), ratio);
    else
      Set_Node_Fill_Nsou(s, i, in(-nb), in(-na), in(N), in(first + (N + 1) * inc), in(-inc), 1.0 / ratio);
    return;
  }
  // 13-14.
  if (na <= 0 || nb <= 0 || first <= -1) {
    script::Write_Message(s, i, "ERROR Value of the 1st Input " + cnt_node_fill(na) + " Value of the 2nd Input " + cnt_node_fill(nb) + " 4th Input " + cnt_node_fill(first) + " must be Greater than 1",
                          "エラー １番目の値" + cnt_node_fill(na) + " ２番目の値" + cnt_node_fill(nb) + " ４番目の値 " + cnt_node_fill(first) + " は、正の整数でないといけません。");
    return;
  }
  // A step of 0 would put all nodes on one number; a single node never uses inc.
  if (N >= 2 && inc == 0) {
    script::Write_Message(s, i, "ERROR　ERROR　5rd Input 0 is not aceptable", "エラー　５番目の値が０ですと、処理できません。");
    return;
  }
  // The spacing rows, and a uniform tail that leaves graded steps.
  if (!spacing_fits(m, 1, N + 1)) {
    fill_capacity_error(s, i);
    return;
  }
  // One-sided grading needs N + 1 - M of at least 1, so M = N, leaving one graded step, is the
  // limit.
  if (graded && (M < 0 || (one_sided && M > N))) {
    middle_steps_error(s, i, M);
    return;
  }

  // 15. Repetitions.
  const auto& axes = s.nodes.fill_axes;
  std::string mode;
  double dist = 0.0, factor = ratio;
  int U = 0;
  auto short_summary = [&]() {
    script::Write_Message(s, i,
        "Generate nodes by filling  ( Node" + cnt_node_fill(na) + "->" + cnt_node_fill(nb) + "  Number of node " + cnt_node_fill(N) + " 1st Node num.=" + cnt_node_fill(first) + " addition=" +
            cnt_node_fill(inc) + " ratio=" + num_node_fill(factor) + "　Iteration=" + cnt_node_fill(rep) + "　add=" + cnt_node_fill(add) + ")",
        "補間元節点=" + cnt_node_fill(na) + "～" + cnt_node_fill(nb) + " 補間数=" + cnt_node_fill(N) + " 補間先節点=" + cnt_node_fill(first) + " 増分=" + cnt_node_fill(inc) + " 間隔比=" + num_node_fill(factor) +
            " 繰返数=" + cnt_node_fill(rep) + " 増分=" + cnt_node_fill(add) + ")  中央均等メッシュ分割部のメッシュ数=" + cnt_node_fill(U));
  };
  for (long long j = 1; j <= rep; ++j) {
    const long long off = (j - 1) * add, a = na + off, b = nb + off, base = first + off;
    // Past every node number no later repetition finds its ends either.
    if (tolerant && ((add > 0 && std::min(a, b) >= m.caps.node_num_max) || (add < 0 && std::max(a, b) < 1))) break;
    // 1-2.
    const int ra = find_node_row(m, a), rb = find_node_row(m, b);
    // In a tolerant fill a gap in the numbering skips just this repetition. Otherwise the command
    // ends, and nodes from earlier repetitions stay in the model.
    if (!ra || !rb) {
      if (tolerant) continue;
      script::Write_Message(s, i,
          "Error　Node " + cnt_node_fill(a) + "or Node " + cnt_node_fill(b) + " does not set yet." +
              (j >= 2 ? " Setting 3rd input to minus value (Number of Fill Node) may become avoiding errors." : ""),
          "エラー　節点 " + cnt_node_fill(a) + "又は 節点 " + cnt_node_fill(b) + " が　設定されていません。" + (j >= 2 ? "【3番目の補間数を、負で設定すると、解消となります】" : ""));
      return;
    }
    double P1[4], P2[4];
    for (std::size_t c = 1; c <= 3; ++c) {
      P1[c] = m.node_xyz[static_cast<std::size_t>(ra)][c];
      P2[c] = m.node_xyz[static_cast<std::size_t>(rb)][c];
    }
    // 4. (before the solvers, which would only add a distance-0 error)
    if (std::fabs(P1[1] - P2[1]) + std::fabs(P1[2] - P2[2]) + std::fabs(P1[3] - P2[3]) == 0.0 && !tolerant) {
      script::Write_Message(s, i, "ERROR ERROR location of 1st node and 2nd node are same",
                            "エラー　最初と最後の節点の座標値が同じです。３番目の補間数を負に設定でエラー回避できます" + num_node_fill(P1[1]) + " " + num_node_fill(P2[1]) + "  " +
                                num_node_fill(P1[2]) + " " + num_node_fill(P2[2]) + "  " + num_node_fill(P1[3]) + " " + num_node_fill(P2[3]));
      return;
    }
    // 3. Graded factor.
    double r_wall = 1.0;
    if (graded) {
      dist = model::bkyori_get(P1[1], P1[2], P1[3], P2[1], P2[2], P2[3]);
      // N nodes make N + 1 steps, which is what the solvers count. The one-sided solver takes the
      // graded steps without the tail, the two-sided one takes them all.
      const int n = static_cast<int>(N) + 1;
      if (one_sided) {
        r_wall = hasamiuti_kata(s, i, n - M, M, w1 != 0.0 ? w1 : w2, dist);
        // A solver that failed has reported it; its fallback must still space the nodes.
        if (!(r_wall > 0.0) || !std::isfinite(r_wall)) r_wall = 1.0;
        // r_wall always grows away from the wall; factor is only the ratio as seen from the first
        // node, for the messages.
        factor = w1 != 0.0 ? r_wall : 1.0 / r_wall;
      } else {
        factor = hasamiuti_ryou(s, i, n, M, w1, w2, dist);
        if (!(factor > 0.0) || !std::isfinite(factor)) factor = 1.0;
      }
    }
    // 5. Cylindrical angles.
    if (kind == 11) {
      model::Define_r_the(m, P1[1], P1[2], P1[3]);
      for (std::size_t c = 1; c <= 3; ++c) P1[c] = m.xyz_work[c];
      model::Define_r_the(m, P2[1], P2[2], P2[3]);
      for (std::size_t c = 1; c <= 3; ++c) P2[c] = m.xyz_work[c];
      const double tol = s.sel.sel_tol;
      double th1 = P1[2], th2 = P2[2], th2p = th2;
      if ((std::fabs(P2[3] - P1[3]) > tol || std::fabs(P2[1] - P1[1]) > tol) && std::fabs(th2 - th1) < 1e-5) th2p = th1;
      // Angles are in degrees. From 350 to 10 the short way turns th1 into -10 and spans 20.
      // Otherwise the fill follows the rotation sense of the system: 10 becomes 370, also 20,
      // while 10 to 350 spans 340. Equal angles then give a full turn of 360.
      if (s.nodes.short_fill) {
        if (th1 - th2 > 180.0) th1 -= 360.0;
        else if (th2 - th1 > 180.0) th2 -= 360.0;
        th2p = th2;
      } else if (th2 - th1 < 1e-10) {
        th2p += 360.0;
      }
      P1[2] = th1;
      P2[2] = th2p;
      mode = en ? " Cylindrical" : (s.nodes.short_fill ? " 円筒系_最短で補間" : " 円筒系_円筒系回転向で補間");
    } else {
      mode = en ? " Global" : " 全体系（直交）";
    }
    // 6. Spacing, axis by axis.
    const int n = static_cast<int>(N);
    // The axes can be spaced independently because the steps divide each axis in the same
    // proportions; together they give a straight line, or a helix in r, angle and z.
    for (int ax = 1; ax <= 3; ++ax) {
      if (graded && one_sided) {
        graded_one_sided(m, ax, n, M, P1[ax], P2[ax], r_wall, w1 == 0.0);
        U = M;
      } else if (graded) {
        U = Fill_Node_Fill_kx3_Ry(m, ax, n, M, P1[ax], P2[ax], factor, std::fabs(w2 / w1));
      } else {
        Fill_Node_Fill_KX(m, ax, n, P1[ax], P2[ax], ratio);
        U = 0;
      }
    }
    // 7. The nodes; an existing number is moved (only on the axes the fill writes).
    for (long long k = 1; k <= N; ++k) {
      const long long number = base + (k - 1) * inc;
      if (!node_number_ok(m, number)) {
        short_summary();
        number_range_error(s, i);
        return;
      }
      // The position is taken out of the shared rows and converted to global coordinates first, so
      // a value that is not finite is refused before a row is taken for it.
      double c[4] = {0, scratch_node_fill(m, k, 1), scratch_node_fill(m, k, 2), scratch_node_fill(m, k, 3)};
      if (kind == 11) {
        model::Define_xyz(m, c[1], c[2], c[3]);
        for (std::size_t a3 = 1; a3 <= 3; ++a3) c[a3] = m.xyz_work[a3];
      }
      if (!std::isfinite(c[1]) || !std::isfinite(c[2]) || !std::isfinite(c[3])) {
        not_a_number_error(s, i);
        return;
      }
      bool made = false;
      const int row = take_row(s, i, static_cast<int>(number), made);
      if (!row) return;
      auto& p = m.node_xyz[static_cast<std::size_t>(row)];
      // A new node gets every coordinate: it has no old value to keep.
      for (std::size_t a3 = 1; a3 <= 3; ++a3)
        if (made || axes[a3]) p[a3] = c[a3];
    }
    // 8.
    if (m.node_count >= m.caps.ne_capacity - 1) {
      fill_capacity_error(s, i);
      return;
    }
  }
  // 16. Elements between the repeated rows.
  if (!tok[12].empty()) {
    const int code = item_int(s, i, 12);
    // A row has N + 2 nodes, the fill plus both ends, and elements need at least two rows with a
    // real shift between them.
    if (code >= 1 && code <= 4 && rep >= 2 && std::llabs(add) >= 1)
      elem_set_node_copy(s, i, static_cast<int>(N + 2), static_cast<int>(inc), static_cast<int>(na), static_cast<int>(na + (rep - 1) * add),
                         static_cast<int>(add), code);
  }
  // 17.
  std::string ja = "補間元節点=" + cnt_node_fill(na) + "～" + cnt_node_fill(nb) + " 補間数=" + cnt_node_fill(N) + " 補間先節点=" + cnt_node_fill(first) + " 増分=" + cnt_node_fill(inc) + " 繰返数=" +
                   cnt_node_fill(rep) + " 増分=" + cnt_node_fill(add) + ")";
  if (graded) {
    ja += " 一層目メッシュ幅=" + num_node_fill(w1) + " 距離=" + num_node_fill(dist) + " 算出間隔比=" + num_node_fill(factor) + " 中間部メッシュ数=" + cnt_node_fill(M);
    if (!one_sided || w2 != 0.0) ja += " （2つ目）一層目メッシュ幅=" + num_node_fill(w2);
  }
  script::Write_Message(s, i,
      "Generate nodes by filling  ( Node" + cnt_node_fill(na) + "->" + cnt_node_fill(nb) + "  Number of node " + cnt_node_fill(N) + " 1st Node num.=" + cnt_node_fill(first) + " addition=" +
          cnt_node_fill(inc) + " ratio=" + num_node_fill(factor) + "　Iteration=" + cnt_node_fill(rep) + "　add=" + cnt_node_fill(add) + ")" + mode,
      ja + mode);
}

}  // namespace kv::commands
