/*
 * Fills in nodes between ends that are derived from other nodes. The sall form checks its line
 * first and then walks the selected rows: each gives two ends by number offsets, the positions
 * between them come from a straight division or from the spacing routines, and rows are found or
 * added for the results. Those routines hand their positions over in columns 4 to 6 of node_xyz,
 * rows 1 to N, apart from the node coordinates in columns 1 to 3. The outline form checks and
 * orients its input and leaves the filling to Set_Node_Fill_Nsou.
 */
#include "commands/node/node_outline_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "commands/node/node_copy_normal.h"
#include "commands/node/node_fill.h"
#include "commands/node/node_grading.h"
#include "commands/node/node_rows.h"
#include "commands/node/node_spacing.h"
#include "model/coords.h"
#include "model/numbers.h"
#include "model/queries.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

std::string num_node_outline_fill(double v) { return model::number_text(v); }
std::string cnt(long long v) { return std::to_string(v); }

double& scratch(ModelStore& m, long long row, int axis) {
  return m.node_xyz[static_cast<std::size_t>(row)][static_cast<std::size_t>(axis + 3)];
}

// Offset of a "sall", "sall+d" or "sall-d" item (k 1 or 2); false after the message.
bool sall_offset(Session& s, int i, int k, long long& d) {
  const std::string& t = s.script.line_tok[static_cast<std::size_t>(k)];
  const std::string low = model::lower_copy(t);
  if (low == "sall") {
    d = 0;
    return true;
  }
  if (low.compare(0, 5, "sall+") == 0 || low.compare(0, 5, "sall-") == 0) {
    // The number part is cut from the original text and not from the lowered copy, so the case of
    // a variable name survives. "sall-10" yields 10 here and -10 after the sign; a bare "sall+"
    // yields 0.
    d = low.size() > 5 ? script::Buf_to_Int(s, i, std::string_view(t).substr(5)) : 0;
    if (low[4] == '-') d = -d;
    return !s.script.err_flag;
  }
  script::Write_Message(s, i,
      "Error Plase set sall+- Total Additonal Node. (total addional value)   Sutch as sall sall-10 sall+100 sall+add.",
      "エラー　入力" + cnt(k) +
          "番目が不適切です  sall+- 増分値 を設定します。　 sall sall-100 sall+1000 sall+add  等　　(最後の例では、add は、事前に変数指定必須)。　　入力3番目は、補間節点数を設定");
  return false;
}

// The fill node numbered n: its row, new (not selected) when missing; 0 after the message.
int fill_row(Session& s, int i, long long n) {
  ModelStore& m = s.model;
  if (!node_number_ok(m, n)) {
    node_number_error(s, i);
    return 0;
  }
  // An existing node with this number is taken over: the caller moves it, and its selection stays
  // as it was.
  if (const int r = find_node_row(m, n)) return r;
  const int r = append_node_row(m, static_cast<int>(n));
  if (!r) {
    node_capacity_error(s, i);
    return 0;
  }
  m.node_flag[static_cast<std::size_t>(r)][2] = false;
  return r;
}

}  // namespace

void set_node_fill_sall(Session& s, int i) {
  ModelStore& m = s.model;
  auto& tok = s.script.line_tok;
  const bool en = s.app.eng_mode;
  // A reference, so each later test sees errors raised by the item readers in between.
  const bool& err = s.script.err_flag;

  // 1.
  if (!tok[7].empty() && s.script.script_window_shown) {
    script::Write_Message(s, i, "Error Cannot proceed additional node fill.",
        "エラー　繰返し回数指定による追加実行処理不可。（予め、節点選択にて、繰返処理を行った選択領域を、設定願います）");
    return;
  }
  // 2.
  bool graded = false, global_ok = false;
  if (!tok[9].empty()) {
    // First and last character are both looked at, so "aj" and "ja" each set both options.
    const char f = model::lower_ascii(tok[9].front()), l = model::lower_ascii(tok[9].back());
    graded = f == 'a' || l == 'a';
    global_ok = f == 'j' || l == 'j';
    if (graded && tok[6].empty()) {
      script::Write_Message(s, i, "ERROR Please set distance between original Node and first generate Node using 6th input.",
          "エラー、一番目の生成点と、補間節点元との距離（第一層目メッシュ幅）を、指定願います");
      return;
    }
  }
  // 3.
  long long d1 = 0, d2 = 0;
  if (!sall_offset(s, i, 1, d1) || !sall_offset(s, i, 2, d2)) return;
  // 4.
  const long long N = tok[3].empty() ? std::llabs(d2 - d1) - 1 : item_int(s, i, 3);
  if (err) return;
  // Neighbouring offsets such as sall and sall+1 leave nothing to fill, which is a notice and not
  // an error. Without item 3, sall and sall+100 give N = 99, one node for each number between.
  if (N == 0) {
    script::Write_Message(s, i, "skip Processs.  Fill=0");
    return;
  }
  if (d1 == d2 || N < 1) {
    script::Write_Message(s, i, "Error cannot prceed.  ADD[1]=" + cnt(d1) + " ADD[2]=" + cnt(d2) + "  NFIL=" + cnt(N));
    return;
  }
  // 5.
  const long long step = (d2 - d1) / (N + 1);
  // 6. Ratio, or the graded form.
  double ratio = 1.0;
  // The "a=" form, for example "a=0.5", turns on grading by itself; its number is then the
  // first-layer width and not a ratio.
  if (tok[6].size() >= 3 && model::lower_ascii(tok[6][0]) == 'a' && tok[6][1] == '=') {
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
  double w1 = 0.0, w2 = 0.0;
  int M = 0, T = 0;
  bool one_sided = true;
  if (graded) {
    // w1 is the layer width at the first end, w2 the one at the second. If just one of them is
    // nonzero the grading is one-sided; with both at 0 there is nothing to grade by.
    w1 = std::fabs(ratio);
    w2 = tok[10].empty() ? 0.0 : std::fabs(item_real(s, i, 10));
    one_sided = !(w1 != 0.0 && w2 != 0.0);
    if (w1 + w2 == 0.0 || !std::isfinite(w2)) {
      script::Write_Message(s, i, "Error Mesh Length 0 not acceptable.");
      return;
    }
    M = item_int(s, i, 11);
    T = tok[12].empty() ? 0 : item_int(s, i, 12);
    if (err) return;
    M = middle_uniform_count(s, i, N, M, T, true);
  } else if (ratio == 0.0) {
    ratio = 1.0;
  }
  // 7.
  if (d2 - d1 != (N + 1) * step) {
    // The integer division has dropped a remainder. Example: offsets 0 and 100 with N = 4 give
    // step 20, but with N = 6 the step is 14 and 7 * 14 = 98, so the line is refused. Past this
    // test step cannot be 0, as d1 and d2 differ.
    script::Write_Message(s, i, "Error total asdditional value " + cnt(d2) + " cannot be divided by number of  filling nodes " + cnt(N),
        "エラー　選択点に対し、相手側の(総)節点増分値 " + cnt(d2) + " が、補間数+1で、割切れません。 　補間数=" + cnt(N) +
            "  中間増分ステップ値=" + cnt(step));
    return;
  }
  // 8.
  if (s.script.script_window_shown && model::csys_kind(m) >= 11 && !global_ok) {
    script::Write_Message(s, i, "Error  cylindrical cordinate is not acceptable please set to global coordinate oterwise  8th input setto j",
        "エラー　全体系でのみ利用可。入力 8 番目を、j (半角)（常時全体系で処理）　又は、（円筒系でなく）全体系に設定願います");
    return;
  }
  // The spacing rows and a uniform tail that leaves graded steps.
  if (!spacing_fits(m, 1, N + 1)) {
    node_capacity_error(s, i);
    return;
  }
  if (graded && (M < 0 || (one_sided && M > N))) {
    script::Write_Message(s, i, "ERROR. Num. of filling nodes are not correct.  Num of nodes at Center=" + cnt(M),
        "エラー分割数が不適切です　中央部分割数=" + cnt(M));
    return;
  }
  // 9.
  const int old_count = m.node_count;
  // The ends are found by number below, so the lookup must be current. old_count is taken before
  // any row is added: it keeps new nodes from serving as starting points and later gives the
  // number made.
  model::rebuild_node_index(m);
  // 10.
  const int n = static_cast<int>(N);
  int selected = 0, U = 0;
  double dist = 0.0, factor = ratio;
  for (int row = 1; row <= old_count; ++row) {
    if (!m.node_flag[static_cast<std::size_t>(row)][2]) continue;
    ++selected;
    const long long nn = m.node_num[static_cast<std::size_t>(row)];
    const long long num1 = nn + d1, num2 = nn + d2;
    const int r1 = d1 == 0 ? row : find_node_row(m, num1);
    const int r2 = d2 == 0 ? row : find_node_row(m, num2);
    // A missing end stops the whole command; nodes already filled for earlier rows stay.
    if (!r1 || !r2 || num1 < 1 || num2 < 1) {
      std::string t;
      if (num1 < 1) t += " Minus Node number is not acceptable " + cnt(num1);
      if (num2 < 1) t += " Minus Node number is not acceptable " + cnt(num2);
      if (!r1) t += " Node " + cnt(num1) + " does not defined.";
      if (!r2) t += " Node " + cnt(num2) + " does not defined.";
      script::Write_Message(s, i, t);
      return;
    }
    double P1[4], P2[4];
    for (std::size_t c = 1; c <= 3; ++c) {
      P1[c] = m.node_xyz[static_cast<std::size_t>(r1)][c];
      P2[c] = m.node_xyz[static_cast<std::size_t>(r2)][c];
    }
    // Where the fill nodes go: straight in equal steps, or by the spacing rules.
    const bool linear = ratio == 1.0 && !graded;
    if (!linear) {
      if (graded) {
        dist = model::bkyori_get(P1[1], P1[2], P1[3], P2[1], P2[2], P2[3]);
        if (one_sided) {
          // Of the n + 1 intervals, M are uniform and the others graded. The ratio is found once
          // from the full distance between the ends, and the three axes then share it.
          double r_wall = hasamiuti_kata(s, i, n + 1 - M, M, w1 != 0.0 ? w1 : w2, dist);
          if (!(r_wall > 0.0) || !std::isfinite(r_wall)) r_wall = 1.0;  // the solver reported its failure
          // r_wall is counted from the end that has the given width. With the width at the second
          // end it is inverted, so that the reported ratio reads from first to second end: 1.25
          // becomes 0.8.
          factor = w1 != 0.0 ? r_wall : 1.0 / r_wall;
          for (int ax = 1; ax <= 3; ++ax) graded_one_sided(m, ax, n, M, P1[ax], P2[ax], r_wall, w1 == 0.0);
          U = M;
        } else {
          factor = hasamiuti_ryou(s, i, n + 1, M, w1, w2, dist);
          if (!(factor > 0.0) || !std::isfinite(factor)) factor = 1.0;
          for (int ax = 1; ax <= 3; ++ax) U = Fill_Node_Fill_kx3_Ry(m, ax, n, M, P1[ax], P2[ax], factor, std::fabs(w2 / w1));
        }
      } else {
        for (int ax = 1; ax <= 3; ++ax) Fill_Node_Fill_KX(m, ax, n, P1[ax], P2[ax], ratio);
      }
    }
    for (long long j = 1; j <= N; ++j) {
      double c[4];
      if (linear) {
        // Example: ends at x = 0 and x = 10 with N = 4 give t = 0.2 for the first node and so x =
        // 2, then 4, 6 and 8.
        const double t = static_cast<double>(j) / static_cast<double>(N + 1);
        for (int ax = 1; ax <= 3; ++ax) c[ax] = P1[ax] * (1.0 - t) + P2[ax] * t;
      } else {
        for (int ax = 1; ax <= 3; ++ax) c[ax] = scratch(m, j, ax);
      }
      // Node 1 with sall, sall+100 and N = 4 gets the numbers 21, 41, 61 and 81; j stays within 1
      // to N, so the end numbers are not used.
      const int r = fill_row(s, i, num1 + j * step);
      if (!r) return;
      auto& p = m.node_xyz[static_cast<std::size_t>(r)];
      p[1] = c[1], p[2] = c[2], p[3] = c[3];
    }
  }
  // 11.
  const int made = m.node_count - old_count;
  // made counts added rows only, not existing nodes that were moved.
  std::string msg = en ? "Generate nodes by filling.  Num. of selected nodes=" + cnt(selected) + "　Num. of generated Nodes =" + cnt(made) +
                             " Add=" + cnt(step) + " Global"
                       : "選択節点の補間処理を行いました　選択点数=" + cnt(selected) + " (両端二点の)補間数=" + cnt(N) +
                             " 　新たに作成された節点総数=" + cnt(made) + "　増分=" + cnt(step) + "    間隔比=" + num_node_outline_fill(factor);
  // dist and factor belong to the last selected node, since the loop overwrites them for each
  // pair.
  if (graded) {
    if (T != 0) msg += " (" + cnt(T) + "," + cnt(U) + ")";
    msg += platform::in_language(s.app.eng_mode, " 一層目メッシュ幅=") + num_node_outline_fill(w1) + platform::in_language(s.app.eng_mode, " 距離=") +
           num_node_outline_fill(dist) + platform::in_language(s.app.eng_mode, " 算出間隔比=") + num_node_outline_fill(factor) +
           platform::in_language(s.app.eng_mode, " 中間部メッシュ数=") + cnt(M);
    if (!one_sided || w2 != 0.0) msg += platform::in_language(s.app.eng_mode, " （2つ目）一層目メッシュ幅=") + num_node_outline_fill(w2);
  }
  script::Write_Message(s, i, msg);
}

void Set_Node_Fill_Rinkaku(Session& s, int i) {
  ModelStore& m = s.model;
  auto& tok = s.script.line_tok;
  const bool en = s.app.eng_mode;
  const bool& err = s.script.err_flag;

  // 1.
  const long long c1 = item_int(s, i, 1), c2 = item_int(s, i, 2), N = item_int(s, i, 3);
  const long long first = tok[4].empty() ? static_cast<long long>(model::Nodemax(m)) + 1 : item_int(s, i, 4);
  const long long inc = tok[5].empty() ? 1 : item_int(s, i, 5);
  double ratio = tok[6].empty() ? 1.0 : item_real(s, i, 6);
  if (err) return;
  if (ratio == 0.0) ratio = 1.0;
  // Needed when the ends are swapped below. Example: ends 50 and 10, N = 3, first = 101 and inc =
  // 1 give 105; the chain is then filled from 10 to 50, starting at number 105 in steps of -1,
  // with a ratio of 2 turned into 0.5.
  const long long last = (N + 1) * inc + first;
  // 2.
  struct Check {
    bool bad;
    const char* en;
    const char* ja;
  };
  const Check checks[] = {
      {c1 <= 0, "ERROR  Value of the 1st input is not acceptable", "エラー　入力①番目に問題があります"},
      {c2 <= 0, "ERROR  Value of the 2nd input is not acceptable", "エラー　入力②番目に問題があります"},
      {N <= 0, "ERROR  Value of the 3rd input is not acceptable", "エラー　入力③番目に問題があります"},
      {first <= 0, "ERROR  Value of the  4th input is not acceptable", "エラー　入力④番目に問題があります"},
      {ratio == 0.0, "ERROR  Value of the 6th input 0 is not acceptable", "エラー　間隔比率は、０より大きい値でないといけません。"},
      {inc == 0, "ERROR  Value of the 5th input 0 is not acceptable", "エラー　⑤増分は、１以上の値でないといけません。"},
  };
  // The first failing check is reported and ends the command, so the table order decides which
  // message appears.
  for (const Check& c : checks) {
    if (!c.bad) continue;
    script::Write_Message(s, i, c.en, c.ja);
    return;
  }
  // Numbers the chain fill cannot take are refused by it.
  const auto in = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -2147483647LL, 2147483647LL)); };
  // 3. The chain is walked from the lower number.
  if (std::llabs(c2) > std::llabs(c1))
    Set_Node_Fill_Nsou(s, i, in(c1), in(c2), in(N), in(first), in(inc), ratio);
  else
    Set_Node_Fill_Nsou(s, i, in(c2), in(c1), in(N), in(last), in(-inc), ratio > 0.0 ? 1.0 / ratio : ratio);
  if (err) return;
  // 4-5.
  std::string report;
  const std::string names[2] = {tok[10], tok[11]};
  const long long values[2] = {first, last};
  // The variables receive first and last as the input defines them, also when the chain was walked
  // from the other end.
  for (int k = 0; k < 2; ++k) {
    if (names[k].empty()) continue;
    set_copy_variable(s, i, names[k], values[k]);
    report += (en ? "  Temporary-" : "  変数-") + cnt(k + 1) + " " + names[k] + "=" + cnt(values[k]);
  }
  if (!report.empty()) script::Write_Message(s, i, report);
}

}  // namespace kv::commands
