/*
 * Finds the growth factor that makes a row of mesh steps, starting from given end widths, add up
 * to a given distance. hasamiuti_kata handles a wall at one end and hasamiuti_ryou walls at both;
 * each states its row as a function that rises with the factor and passes it to solve, which
 * checks a narrow bracket and bisects there or in a wider one. Both return a factor even after
 * reporting an error, so callers must check that it is usable. set_hasami runs the same solvers
 * from a script line and prints the result with check sums.
 */
#include "commands/node/node_grading.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "commands/node/node_rows.h"
#include "common/waits.h"
#include "model/numbers.h"
#include "model/waits.h"
#include "platform/clock.h"
#include "platform/english_words.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

namespace {

// Slightly more than twice the gap between neighbouring doubles just above 1, so near a factor of
// 1 further halving would gain nothing.
constexpr double kStop = 5e-16;

std::string num_node_grading(double v) { return model::number_text(v); }

// 1 + x + ... + x^(k-1), also at x = 1 where the quotient form is 0 / 0.
double geo(double x, long long k) { return x == 1.0 ? static_cast<double>(k) : (std::pow(x, static_cast<double>(k)) - 1.0) / (x - 1.0); }

// steps stays 0 when no search was needed, that is when the root was an end of the bracket or came
// from a direct formula.
struct Solve {
  double r = 1.0;
  double lo = 1.0, hi = 1.0;  // ends when the search stopped
  int steps = 0;
};

// Bisection of an increasing f between lo (f < 0) and hi (f >= 0): the
// midpoint replaces the end of its sign; stops when |f| or the bracket is
// below kStop, or when the midpoint is an end already (nothing would change).
template <class F>
Solve bisect(F f, double lo, double hi, int max_steps) {
  Solve out{lo, lo, hi, 0};
  for (int k = 1; k <= max_steps; ++k) {
    const double r = (lo + hi) / 2.0;
    const double v = f(r);
    // Once lo and hi are neighbouring doubles the midpoint rounds to one of them. For factors well
    // above 1 that gap is larger than kStop, so this test is what ends the loop.
    const bool stuck = r == lo || r == hi;
    if (v >= 0) hi = r;
    else lo = r;
    out = {r, lo, hi, k};
    if (std::min(std::fabs(v), std::fabs(hi - lo)) < kStop || stuck) break;
  }
  return out;
}

// How a starting bracket relates to the root of an increasing f.
enum class Bracket { Encloses, RootAtLow, RootAtHigh, Misses };

template <class F>
Bracket check(F f, double lo, double hi) {
  const double a = f(lo), b = f(hi);
  // A root exactly on an end is returned as it stands; bisection would only come close to it.
  if (a == 0.0) return Bracket::RootAtLow;
  if (b == 0.0) return Bracket::RootAtHigh;
  return a < 0.0 && b > 0.0 ? Bracket::Encloses : Bracket::Misses;
}

// Solves in the starting bracket when it holds the root; otherwise in
// (0, wide_hi], which always does (f(0) < 0 <= f(wide_hi) for these models),
// and says so, since the starting bracket would have ended at its edge.
template <class F>
Solve solve(Session& s, int i, F f, double lo, double hi, int max_steps, double wide_hi) {
  switch (check(f, lo, hi)) {
    case Bracket::Encloses: return bisect(f, lo, hi, max_steps);
    case Bracket::RootAtLow: return {lo, lo, hi, 0};
    case Bracket::RootAtHigh: return {hi, lo, hi, 0};
    case Bracket::Misses: break;
  }
  // The lower end 0 works because a factor of 0 leaves just the first widths, and both solvers
  // have made sure that these are shorter than the distance.
  Solve w = bisect(f, 0.0, wide_hi, 2000);
  script::Write_Message(s, i, "Note: the growth factor lies outside the usual search range; found in a wider one. r=" + num_node_grading(w.r),
                        "注意　間隔比が通常の探索範囲の外にあるため、範囲を広げて求めました。 r=" + num_node_grading(w.r));
  return w;
}

bool finite_all(double a, double b, double c) { return std::isfinite(a) && std::isfinite(b) && std::isfinite(c); }

void negative_middle(Session& s, int i, int M) {
  script::Write_Message(s, i, "ERROR ERROR Number of uniform middle steps must not be negative. " + std::to_string(M),
                        "エラー　中央部の均等分割メッシュ数は負にできません。 " + std::to_string(M));
}

}  // namespace

void not_a_number_error(Session& s, int i) {
  script::Write_Message(s, i, "ERROR ERROR Value is not a number (division by zero or an undefined value).",
                        "エラー　値が数値ではありません（ゼロ除算または未定義の値）。");
}

double hasamiuti_kata(Session& s, int i, int n, int M, double A, double S) {
  const long long nn = std::llabs(static_cast<long long>(n));
  if (!finite_all(A, S, 0.0)) {
    not_a_number_error(s, i);
    return 1.0;
  }
  if (M < 0) {
    negative_middle(s, i, M);
    return 1.0;
  }
  const double D = S - A;
  // nn steps growing from A, then M steps of width A * r^nn. For A = 1, nn = 3, M = 2 and r = 2
  // that is 1 + 2 + 4 + 8 + 8 = 23.
  auto f = [&](double r) { return std::pow(r, static_cast<double>(nn)) * A * M + A * geo(r, nn) - S; };
  Solve res;
  if (nn >= 3 && A > 0 && D > 0) {
    // e is the mean step over the first step if the tail is left out, and its side of 1 picks the
    // bracket. A tail can push the root to the other side: with nn = 3, M = 3, A = 1, S = 5, e is
    // above 1 but equal steps already need 6, so solve falls back to the wide range.
    const double e = S / (static_cast<double>(nn) * A);
    const double wide = std::max(1.0, S / A);
    res = S > static_cast<double>(nn) * A ? solve(s, i, f, 1.000001, e, 2000, wide) : solve(s, i, f, e, 0.999999, 2000, wide);
  } else if (nn >= 1 && M >= 1 && A > 0 && D > 0) {
    // One or two graded steps before a uniform tail: the quotient shortcut
    // below ignores the tail, so solve the model itself.
    res = bisect(f, 0.0, std::max(1.0, S / A), 2000);
  } else {
    if (D <= 0) script::Write_Message(s, i, "Error Too Long 1st mesh Length. " + num_node_grading(A) + " Beyond total distance " + num_node_grading(S));
    if (A <= 0) script::Write_Message(s, i, "Error 1st mesh Length 0 not acceptable. " + num_node_grading(A));
    // Exact for two steps without a tail: A + A * r = S. If A reaches or exceeds S the result is 0
    // or negative, which the node fill replaces by 1.
    double r = A != 0.0 ? D / A : 1.0;
    if (A <= 0 || nn == 1) r = 1.0;
    res = {r, r, r, 0};
  }
  if (i <= 100 && s.script.script_window_shown) {
    const double r = res.r;
    // Works the first width back from r as a check on A. It leaves out the tail, so the two agree
    // only for M = 0.
    const double A1 = r == 1.0 ? S / static_cast<double>(std::max(nn, 1LL)) : S * (1.0 - r) / (1.0 - std::pow(r, static_cast<double>(nn)));
    script::Write_Message(s, i,
                          platform::worded(s.app.eng_mode, "片側_回数=%1 R1,R2=%2,%3 総長=%4 (N,Naka)=(%5,%6) (A,AM)=(%7,%8)",
                                           {std::to_string(res.steps), num_node_grading(res.lo), num_node_grading(res.hi), num_node_grading(S), std::to_string(n),
                                            std::to_string(M), num_node_grading(A), num_node_grading(A1)}));
  }
  return res.r;
}

double hasamiuti_ryou(Session& s, int i, int n, int M, double A, double B, double S) {
  if (!finite_all(A, B, S)) {
    not_a_number_error(s, i);
    return 1.0;
  }
  if (M < 0) {
    negative_middle(s, i, M);
    return 1.0;
  }
  const double D = S - A - B;
  const int odd = n % 2 == 1 ? 1 : 0;
  // K is the number of graded steps on each side. With n = 9 and M = 1, K = 4 - 1 = 3 and the
  // middle has 2 + 1 = 3 equal steps, 9 in all. Fewer than two graded steps per side are refused.
  const long long K = (static_cast<long long>(n) - odd) / 2 - M;
  const double AM = A * (2.0 * M + odd);
  Solve res;
  // A first width that takes the whole distance leaves a factor of 0:
  // coincident nodes, so it is refused like a longer one.
  if (K <= 1 || D <= 0 || A <= 0 || B <= 0) {
    if (D <= 0)
      script::Write_Message(s, i, "ERROR Too Large first node distance. " + num_node_grading(std::max(A, B)) + " is too large. Beyond total distance " + num_node_grading(S));
    else if (A <= 0 || B <= 0)
      script::Write_Message(s, i, "Error 1st mesh Length 0 not acceptable. " + num_node_grading(std::min(A, B)));
    else
      script::Write_Message(s, i, "ERROR. Num. of filling nodes are not correct.  Num of nodes at Center=" + std::to_string(M),
                            "エラー分割数が不適切です　中央部分割数=" + std::to_string(M));
  } else {
    // The side starting at B grows by r * c, which makes B * (r * c)^K equal to A * r^K. Both
    // sides thus meet the middle at the same width, and r is the only unknown left.
    const double c = std::pow(A / B, 1.0 / static_cast<double>(K));
    const double Emax = std::max(A, B) * n, Emin = std::min(A, B) * n;
    auto f = [&](double r) { return A * geo(r, K) + AM * std::pow(r, static_cast<double>(K)) + B * geo(r * c, K) - S; };
    const double wide = std::max(1.0, S / A);
    res = S < Emin ? solve(s, i, f, S / Emax, 0.99999999, 1000, wide) : solve(s, i, f, 1.00000001, S / Emin, 1000, wide);
  }
  if (i <= 43 && s.script.script_window_shown)
    script::Write_Message(s, i,
                          platform::worded(s.app.eng_mode, "両側_kai=%1 R1,R2=%2,%3A_B=%4_%5",
                                           {std::to_string(res.steps), num_node_grading(res.lo), num_node_grading(res.hi), num_node_grading(A), num_node_grading(B)}));
  return res.r;
}

void set_hasami(Session& s, int i) {
  const int n = item_int(s, i, 1);
  const double S = item_real(s, i, 2);
  double a = item_real(s, i, 3);
  double b = s.script.line_tok[4].empty() ? a : item_real(s, i, 4);
  const int M = item_int(s, i, 5);
  if (s.script.err_flag) return;
  const long long nn = std::max(std::llabs(static_cast<long long>(n)), 2LL);
  const std::uint32_t t0 = platform::clock_ms();
  std::string out;
  // The sign of item 3 selects the mode: zero or positive grades from one end, negative from both,
  // with the absolute values as widths. Widths below 1e-8 are raised to it, so a 0 does not reach
  // the solvers.
  if (a >= 0) {
    a = std::max(a, 1e-8);
    const double r = hasamiuti_kata(s, i, n, M, a, S);
    const double rho = n <= -2 && r != 1.0 ? std::pow(r, 1.0 / static_cast<double>(nn - 1)) : r;
    const double D2 = r == 1.0 ? static_cast<double>(nn) * a : a * geo(rho, nn);
    // D2 is the closed sum and D3 the same row added step by step; they are printed beside S for
    // comparison. Neither contains the uniform tail of M steps.
    double D3 = 0.0, w = a;
    for (long long k = 0; k < nn; ++k, w *= rho) D3 += w;
    const double E = a * std::pow(rho, static_cast<double>(nn));
    out = platform::in_language(s.app.eng_mode, "(片側) n=") + std::to_string(n) + " a=" + num_node_grading(a) + " b=" + num_node_grading(b) +
          platform::in_language(s.app.eng_mode, " 距離(1,2,3)=(") + num_node_grading(S) + "," + num_node_grading(D2) + "," + num_node_grading(D3) +
          platform::in_language(s.app.eng_mode, ")   比(R1)=(") + num_node_grading(r) + platform::in_language(s.app.eng_mode, ")  幅(1,2)=(") + num_node_grading(E) +
          "," + num_node_grading(E) + ")";
  } else {
    a = std::max(std::fabs(a), 1e-8);
    b = std::max(std::fabs(b), 1e-8);
    const bool odd = nn % 2 == 1;
    const long long h = odd ? (nn - 1) / 2 : nn / 2;
    // With M = 0 the solver's K equals h, so r2 below is the same second factor that the solver
    // used.
    const double r = hasamiuti_ryou(s, i, n, odd ? 0 : M, a, b, S);
    const double r2 = r * std::pow(a / b, 1.0 / static_cast<double>(h));
    const double rh = std::pow(r, static_cast<double>(h));
    const double D2 = a * geo(r, h) + (odd ? a * rh : 0.0) + b * geo(r2, h);
    double D3 = odd ? a * rh : 0.0;
    for (long long k = 0; k < h; ++k) D3 += a * std::pow(r, static_cast<double>(k)) + b * std::pow(r2, static_cast<double>(k));
    out = platform::in_language(s.app.eng_mode, "(両側) n=") + std::to_string(n) + " a=" + num_node_grading(a) + " b=" + num_node_grading(b) +
          platform::in_language(s.app.eng_mode, " 距離(1,2,3)=(") + num_node_grading(S) + "," + num_node_grading(D2) + "," + num_node_grading(D3) +
          platform::in_language(s.app.eng_mode, ")   比(R1,P1)=(") + num_node_grading(r) + "," + num_node_grading(r2) +
          platform::in_language(s.app.eng_mode, ")  幅(1,2)=(") + num_node_grading(a * rh) + "," + num_node_grading(b * std::pow(r2, static_cast<double>(h))) + ")";
  }
  // The time of this command's solves (the run keeps no grading-time total yet).
  const int t = model::Time_Time_sum(platform::clock_ms(), t0);
  out += platform::in_language(s.app.eng_mode, " 処理時間=") + std::to_string(t) + " " + app::Time_Time_S100(s, t);
  script::Write_Message(s, i, out);
}

}  // namespace kv::commands
