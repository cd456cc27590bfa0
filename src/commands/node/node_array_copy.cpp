/*
 * Copies nodes while one coordinate axis takes its values from a script array. Both forms first
 * decode the line into an ArrayItems, then check the counts, the letters and the array indexes,
 * and only after that start to write nodes. The range form walks node numbers from a first to a
 * last by a step; the selection form first has the selected nodes ordered into sort_index. For
 * each copy, copy_row finds or makes the row and place computes the coordinates from the source.
 * Afterwards both forms set the result variables, pass the copy on to the element routines when
 * item 12 asks for it, and report.
 */
#include "commands/node/node_array_copy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "commands/node/node_copy_normal.h"
#include "commands/node/node_lines.h"
#include "commands/node/node_order.h"
#include "commands/node/node_rows.h"
#include "commands/node/node_shift.h"
#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "model/queries.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "script/arrays.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

// An item with this value makes the range form refuse the line.
constexpr long long kMissingInt = -123456789;

std::string cnt(long long v) { return std::to_string(v); }

void say(Session& s, int i, const std::string& en, const std::string& ja) { script::Write_Message(s, i, en, ja); }

// The array item and the two letter items of a line.
struct ArrayItems {
  int axis = 0;
  int arr = 0;
  double sigma = 1.0;     // -1 for a "-" array item
  bool reverse = false;   // "mm" / "kk": the array is read backwards
  int m_kind = 0, k_kind = 0;
  bool add = false;       // the add form; otherwise the replace form
  long long len = 0;      // entries 1..len of the array
  std::string name;
  // The index counts from 1 and is not checked here; indexes_ok must have accepted the range
  // before the copies read it.
  double v(const Session& s, long long idx) const { return s.script.arr_value(arr, static_cast<int>(idx)); }
};

// Items 6, 7 and 8 stand for X, Y and Z. One of them names the array and gives the axis; the other
// two are letters. Returns false when the line cannot be used.
bool read_array_items(Session& s, int i, ArrayItems& a) {
  const auto& tok = s.script.line_tok;
  const script::ScriptState& st = s.script;
  // Remembers whether the error flag was already up. If the axis check itself raises it, the
  // general message below is left out, so the line is not reported twice.
  const bool reported = s.script.err_flag;
  a.axis = script::hairetu_check_A(s, i);
  if (a.axis < 1) {
    if (reported || !s.script.err_flag) say(s, i, "ERROR ERROR use of ARRAY Number ", "エラー　配列の利用が不適切です");
    return false;
  }
  a.arr = script::hairetu_check_k(s, i, 5 + a.axis);
  if (a.arr < 1) return false;
  a.sigma = !tok[static_cast<std::size_t>(5 + a.axis)].empty() && tok[static_cast<std::size_t>(5 + a.axis)][0] == '-' ? -1.0 : 1.0;
  // Counts the letters of the two items that are not the array. With the array at X and the items
  // "k" and "kk", k_kind becomes 2 and reverse is set; one doubled letter is enough to reverse the
  // reading.
  for (int j = 1; j <= 3; ++j) {
    if (j == a.axis) continue;
    const std::string t = item_lower(s, 5 + j);
    if (t == "m" || t == "0" || t == "mm") ++a.m_kind;
    if (t == "k" || t == "kk") ++a.k_kind;
    if (t == "mm" || t == "kk") a.reverse = true;
  }
  // A mix of both kinds gives add = false here, but both callers refuse such a line before they
  // copy.
  a.add = a.k_kind >= 1 && a.m_kind == 0;
  const script::ArrDim& d = st.arr_dim[static_cast<std::size_t>(a.arr)];
  // The position belonging to the declared sizes is taken as the length, cut to kArrPositions so
  // that later index checks also stay within the storage.
  a.len = std::min<long long>(script::set_hairetu_j(st, a.arr, d.dims, d.n1, d.n2, d.n3), script::kArrPositions);
  a.name = st.arr_name[static_cast<std::size_t>(a.arr)];
  return true;
}

// Both letter items of the m kind or both of the k kind; otherwise, while the
// script window is shown, the line is refused.
bool letters_ok(Session& s, int i, const ArrayItems& a) {
  if (a.m_kind == 2 || a.k_kind == 2 || !s.script.script_window_shown) return true;
  script::Write_Message(s, i, "Error please set k or m at 6-7-8th input.");
  return false;
}

// The result is false in every case, so a check can return it directly.
bool short_array(Session& s, int i, const ArrayItems& a, long long N) {
  say(s, i, "ERROR ARRAY " + a.name + " must be greater than " + cnt(N),
      "エラー 配列 " + a.name + " 配列数不足 コピー数=" + cnt(N) + "より大きい配列が必要");
  return false;
}

// The start index and the indexes the copies read: within 1..len.
bool indexes_ok(Session& s, int i, const ArrayItems& a, long long start, long long last, long long N) {
  // Spherical systems are refused because place converts only between global and cylindrical
  // coordinates.
  if (model::csys_kind(s.model) == 12) {
    say(s, i, "ERROR use on golobal coordinate", "エラー　直交全体座標系　または　円筒系　のみ利用可能です");
    return false;
  }
  if (start < 1 || last < 1) {
    say(s, i, "ERROR ERROR use of ARRAY Number ", "エラー　配列の利用が不適切です");
    return false;
  }
  // The index moves by 1 in a single direction, so testing both ends covers everything between
  // them. Five copies read backwards from 5 end at 1 and need a length of at least 5.
  if (start > a.len || last > a.len) return short_array(s, i, a, N);
  return true;
}

// The copy's coordinates: the source's, with axis a replaced by sigma * v
// or moved by sigma * (v - v0), in the global or the cylindrical system.
void place(ModelStore& m, const ArrayItems& a, bool cyl, const double S[4], double v, double v0, int row) {
  double c[4] = {0, S[1], S[2], S[3]};
  if (cyl) {
    // Both conversions leave their result in the shared xyz_work, so it is copied to c before the
    // next conversion overwrites it.
    model::Define_r_the(m, S[1], S[2], S[3]);
    for (std::size_t j = 1; j <= 3; ++j) c[j] = m.xyz_work[j];
  }
  // With a source coordinate of 10, sigma = -1, v = 7 and v0 = 5, the add form gives 10 - 2 = 8
  // and the replace form gives -7.
  c[a.axis] = a.add ? c[a.axis] + a.sigma * (v - v0) : a.sigma * v;
  if (cyl) {
    model::Define_xyz(m, c[1], c[2], c[3]);
    for (std::size_t j = 1; j <= 3; ++j) c[j] = m.xyz_work[j];
  }
  auto& p = m.node_xyz[static_cast<std::size_t>(row)];
  p[1] = c[1], p[2] = c[2], p[3] = c[3];
}

// Row of copy number `number`, new or reused; 0 after a limit message.
int copy_row(Session& s, int i, long long number) {
  ModelStore& m = s.model;
  // Numbers stop short of the limit by a margin: with node_num_max = 1000, 989 is accepted and 990
  // refused.
  if (number >= static_cast<long long>(m.caps.node_num_max) - 10) {
    script::Write_Message(s, i, "Error Node Number Exceed Limitation. " + cnt(m.caps.node_num_max));
    return 0;
  }
  if (number < 1) {
    script::Write_Message(s, i, "Error node Number Less than 0");
    return 0;
  }
  // An existing node is reused and will be overwritten. It needs no new row, so the capacity test
  // below applies only to new nodes.
  if (const int r = find_node_row(m, number)) return r;
  const int r = m.node_count + 1 >= m.caps.ne_capacity - 10 ? 0 : append_node_row(m, static_cast<int>(number));
  if (!r) {
    script::Write_Message(s, i, "ERROR　Number of nodes Exceed Limitation " + cnt(m.caps.ne_capacity));
    return 0;
  }
  // A new node starts unselected; a reused one keeps its flag.
  m.node_flag[static_cast<std::size_t>(r)][2] = false;
  return r;
}

// selection_form changes only the Japanese wording.
std::string axis_report(const Session& s, const ArrayItems& a, long long start, bool selection_form) {
  static constexpr const char* kAxis[4] = {"", "X", "Y", "Z"};
  const bool en = s.app.eng_mode;
  std::string t = kAxis[a.axis];
  if (a.add)
    t += en ? "coordinate has add by array start=" : selection_form ? "座標に、配列値を追加コピー 配列開始番号=" : "座標に、配列値を追加 配列開始番号=";
  else
    t += en ? "coordinate has replaced by array start=" : selection_form ? "座標を、配列値に置換コピー 配列開始番号=" : "座標を、配列値に置換 配列開始番号=";
  return t + cnt(start);
}

// Items 10 and 11 may name script variables: the first receives the number that opens the last
// copy, the second the last number made. An empty name is skipped.
void result_variables(Session& s, int i, long long first, long long last, std::string& report) {
  const auto& tok = s.script.line_tok;
  const std::string names[2] = {tok[10], tok[11]};
  const long long values[2] = {first, last};
  for (int k = 0; k < 2; ++k) {
    if (names[k].empty()) continue;
    set_copy_variable(s, i, names[k], values[k]);
    report += (s.app.eng_mode ? " Temporary " : " 変数 ") + names[k] + "=" + cnt(values[k]);
  }
}

}  // namespace

namespace {

// Handles the range form. Items are read one at a time with the error flag tested after each, so a
// failed conversion ends the line before a node is touched. N is the number of copies, d the
// number increment, F, G and st the first number, last number and step.
void array_copy_range(Session& s, int i) {
  ModelStore& m = s.model;
  auto& tok = s.script.line_tok;
  const bool en = s.app.eng_mode;
  // A reference, so each later test sees the flag as the preceding call left it.
  const bool& err = s.script.err_flag;

  ArrayItems a;
  if (!read_array_items(s, i, a)) return;
  // 1.
  long long N = item_int(s, i, 1);
  if (err) return;
  const bool autonum = item_lower(s, 2).compare(0, 4, "auto") == 0;
  long long d = autonum ? 0 : item_int(s, i, 2);
  if (err) return;
  const long long F = item_int(s, i, 3);
  if (err) return;
  const long long G = tok[4].empty() ? F : item_int(s, i, 4);
  if (err) return;
  long long st = item_int(s, i, 5);
  if (err) return;
  // A step of 0 or an empty result counts as 1; the division in the next statement needs a step
  // other than zero.
  if (st == 0) st = 1;
  // Counts the positions in the range, whether or not a node exists there: 10 to 20 by 5 gives 10
  // / 5 + 1 = 3.
  const long long count = std::llabs(G - F) / std::llabs(st) + 1;
  const long long base = model::Nodemax(m);
  if (autonum) d = count;
  // Without an increment, repeated copies would all land on the same numbers, so only one is made.
  if (d == 0) N = 1;
  // 2.
  if (!letters_ok(s, i, a)) return;
  // 3.
  const long long dir = a.reverse ? -1 : 1;
  // Without item 9, reading starts at entry 1, or at entry N when reversed: for N = 5 the entries
  // are 5, 4, 3, 2, 1.
  const long long start = tok[9].empty() ? (a.reverse ? N : 1) : item_int(s, i, 9);
  if (err) return;
  const bool missing = N == kMissingInt || d == kMissingInt || F == kMissingInt || G == kMissingInt || st == kMissingInt ||
                       start == kMissingInt;
  if (missing || N < 1 || a.len < N) {
    // A count of -2 asks for the renumbered single copy and is handed over only while the script
    // window is not shown.
    if (N == -2 && !s.script.script_window_shown) {
      Set_Node_Copy_m2(s, i);
      return;
    }
    if (N < 1)
      script::Write_Message(s, i, "ERROR Value of the (1st input) Nodecopy is Less than 0");
    else if (!missing)
      short_array(s, i, a, N);
    else
      script::Write_Message(s, i, "ERROR  not acceptable Value.  NodeCopy=" + cnt(N) + " ADD=" + cnt(d) + " n1=" + cnt(F) +
                                      " n2=" + cnt(G) + " nstep=" + cnt(st) + " start=" + cnt(start));
    return;
  }
  if (a.m_kind >= 1 && a.k_kind >= 1) {
    say(s, i, "ERROR Duplicate setting of both k and m not acceptable.", "エラー m-k　重複設定不可です");
    return;
  }
  // With one copy the index advances with the position in the range.
  const long long reads = N == 1 ? count : N;
  if (!indexes_ok(s, i, a, start, start + (reads - 1) * dir, N)) return;
  if (st >= 1 && F > G) {
    say(s, i, "Error value of the 3rd input must be smaller than 4th. because step(5th input) is plus",
        "エラー　ステップ値が正(" + cnt(st) + ") のため、３番目の値＜＝４番目の値　でないといけません。");
    return;
  }
  if (st <= -1 && F < G) {
    say(s, i, "Error value of the 4th input must be smaller than 3rd. because step(5th input) is minus",
        "エラー　ステップ値が負(" + cnt(st) + ") のため、４番目の値＜＝３番目の値　でないといけません。");
    return;
  }
  // The step has to hit the last number exactly: 10 to 20 by 3 is refused because 10 leaves a
  // remainder of 1.
  if (std::llabs(G - F) % std::llabs(st) != 0) {
    say(s, i, "Error 5th input is wrong.  cannot be Divided by step", "エラー　５番目の値に問題があります。割り切れません");
    return;
  }

  // 4-5. Numbers outside 1..node_num_max - 1 have no node.
  model::rebuild_node_index(m);
  // Rows added from here on lie above old_count and are not taken as sources, so a copy that falls
  // inside the range is not copied again.
  const int old_count = m.node_count;
  const long long hi = static_cast<long long>(m.caps.node_num_max) - 1;
  auto source_row = [&](long long n) {
    const long long number = F + (n - 1) * st;
    const int r = number >= 1 && number <= hi ? find_node_row(m, number) : 0;
    return r <= old_count ? r : 0;
  };
  long long first_pos = 0;
  // Looks for one existing source before writing, so a range without nodes ends with a message and
  // no changes.
  for (long long n = 1; n <= count && !first_pos; ++n) {
    const long long number = F + (n - 1) * st;
    // Stops once the numbers have left the valid range in the direction of the step. Numbers that
    // have yet to enter it are passed over.
    if ((st > 0 && number > hi) || (st < 0 && number < 1)) break;
    if (source_row(n)) first_pos = n;
  }
  if (!first_pos) {
    say(s, i, "Error Node " + cnt(F) + " to " + cnt(G) + " step=" + cnt(st) + " does not exist.",
        "エラー　コピー元、節点" + cnt(F) + "～" + cnt(G) + "が存在しません。　ステップ=" + cnt(st));
    return;
  }
  const bool cyl = model::csys_kind(m) == 11;
  // A single replace copy treats a missing source as an error; the other cases just skip the gap.
  const bool in_place = N == 1 && !a.add;
  const double v0 = a.v(s, start);
  long long last_made = 0;
  for (long long n = 1; n <= count; ++n) {
    const long long number = F + (n - 1) * st;
    if ((st > 0 && number > hi) || (st < 0 && number < 1)) break;
    const int src = source_row(n);
    if (!src) {
      if (in_place) {
        script::Write_Message(s, i, "ERROR Node " + cnt(number) + " not defined.");
        return;
      }
      continue;
    }
    const auto& p = m.node_xyz[static_cast<std::size_t>(src)];
    // Held by value, so later copies do not depend on copy 1 of the replace form, which writes to
    // the source's own row unless numbering is automatic.
    const double S[4] = {0, p[1], p[2], p[3]};
    // The add form starts at copy 2, because copy 1 would read the start entry and add v0 - v0 =
    // 0.
    for (long long j = a.add ? 2 : 1; j <= N; ++j) {
      const long long idx = start + ((N == 1 ? n : j) - 1) * dir;
      // Automatic numbers form blocks of count above the highest old number: base = 100, count =
      // 3, n = 2, j = 3 gives 100 + 2 + 6 = 108. With an increment of 100, copy 3 of node 5
      // becomes 205.
      const long long cn = autonum ? base + n + (j - 1) * count : number + (j - 1) * d;
      const int row = copy_row(s, i, cn);
      if (!row) return;
      place(m, a, cyl, S, a.v(s, idx), v0, row);
      last_made = cn;
    }
  }

  // 6-9.
  std::string report = platform::in_language(en, cyl ? " (円筒系) " : " (全体直交系) ") + axis_report(s, a, start, false);
  // The number at position 1 of the last copy: with base = 100, count = 3 and N = 4 it is 101 + 9
  // = 110.
  const long long first_last = autonum ? base + 1 + (N - 1) * count : F + (N - 1) * d;
  result_variables(s, i, first_last, last_made, report);
  const int code = tok[12].empty() ? 0 : item_int(s, i, 12);
  // With automatic numbers the element routine gets the block base + 1 to base + count with step
  // 1, not the numbers from items 3 and 4.
  if (N > 1 && code >= 1 && code <= 4) {
    if (autonum)
      elem_set_node_copy(s, i, static_cast<int>(N), static_cast<int>(d), static_cast<int>(base + 1), static_cast<int>(base + count), 1, code);
    else
      elem_set_node_copy(s, i, static_cast<int>(N), static_cast<int>(d), static_cast<int>(F), static_cast<int>(G), static_cast<int>(st), code);
  }
  const std::string sign = a.sigma < 0 ? "-1" : "1";
  script::Write_Message(s, i,
      (en ? "(NodeCopy=" + cnt(N) + "  Node=" + cnt(F) + "-" + cnt(G) + " step=" + cnt(st) + " add=" + cnt(d) + " sign=" + sign + ")"
          : "(節点コピー数=" + cnt(N) + " 節点=" + cnt(F) + "～" + cnt(G) + " ステップ=" + cnt(st) + " 節点増分=" + cnt(d) +
                " 符号=" + sign + "）") +
          report);
}

// Handles the selection form. The ordering routines fill sort_index with rows; the copy loop then
// reuses that list and sort_tmp_index to hold the first copied row and the source number of each
// node for the element routine.
void array_copy_selected(Session& s, int i) {
  ModelStore& m = s.model;
  auto& tok = s.script.line_tok;
  auto& si = m.sort_index;
  auto& src_list = m.sort_tmp_index;
  const bool en = s.app.eng_mode;
  const bool& err = s.script.err_flag;

  if (model::Nsel_s(m) == 0) {
    say(s, i, "ERROR No Nodes selected ", "エラー選択節点数ゼロ　ありません");
    return;
  }
  // place is called without the cylindrical conversion below, so only the global system is
  // accepted.
  if (model::csys_kind(m) != 0) {
    say(s, i, "ERROR be use on golobal coordinate.", "エラー 直交全体座標系のみ利用可能です");
    return;
  }
  ArrayItems a;
  if (!read_array_items(s, i, a)) return;
  const long long N = item_int(s, i, 1);
  if (err) return;
  if (N < 2) {
    say(s, i, "ERROR cannot do nodecopy because value of the first input is less than 0", "エラー１番目の値 " + cnt(N) + " ２以上として下さい。");
    return;
  }
  const bool autonum = item_lower(s, 2).compare(0, 4, "auto") == 0;
  long long d = autonum ? 0 : item_int(s, i, 2);
  if (err) return;
  if (!letters_ok(s, i, a)) return;
  if (a.m_kind >= 1 && a.k_kind >= 1) {
    say(s, i, "ERROR Duplicate setting of both k and m not acceptable.", "エラー m-k　重複設定不可です");
    return;
  }
  const long long dir = a.reverse ? -1 : 1;
  const long long start = tok[9].empty() ? (a.reverse ? N : 1) : item_int(s, i, 9);
  if (err) return;
  if (a.len < N) {
    short_array(s, i, a, N);
    return;
  }
  if (!indexes_ok(s, i, a, start, start + (N - 1) * dir, N)) return;

  // Order of the selected nodes.
  std::string code = item_lower(s, 4);
  // Splits the order code into sign and body: "-zn" gives sign -1 and body "zn". A leading "+" is
  // dropped.
  if (!code.empty() && code[0] == '+') code.erase(0, 1);
  int sign = 1;
  std::string body = code;
  if (!body.empty() && body[0] == '-') {
    sign = -1;
    body.erase(0, 1);
  }
  auto axis_of = [](const std::string& t) { return t == "x" ? 1 : t == "y" ? 2 : t == "z" ? 3 : 0; };
  int axis = 0;
  bool check = true, chain = false;
  // "node" orders by axis code 4 and a single letter by that coordinate. A second letter "n" asks
  // for a chain from the extreme node, and a doubled letter such as "xx" turns check off.
  // Something else leaves axis 0, and items 4 and 5 are then read as node numbers.
  if (body == "node") {
    axis = 4;
  } else if (axis_of(body)) {
    axis = axis_of(body);
  } else if (body.size() == 2 && axis_of(body.substr(0, 1)) && (body[1] == 'j' || body[1] == 'n' || body[1] == body[0])) {
    axis = axis_of(body.substr(0, 1));
    chain = body[1] == 'n';
    check = body[1] != body[0];
  }
  // An array read along its own axis in ascending order must keep increasing or decreasing.
  if (sign > 0 && (body == "x" || body == "y" || body == "z") && axis == a.axis && N >= 2) {
    // The first step decides the direction, and each step must then reach sel_tol in that
    // direction. With a tolerance of 0.1, the entries 1, 2, 4 pass, while 1, 2, 2 fail at the last
    // step. Sigma plays no part, since either direction is allowed.
    const bool up = a.v(s, start + dir) >= a.v(s, start);
    for (long long l = 1; l < N; ++l) {
      const double step = a.v(s, start + l * dir) - a.v(s, start + (l - 1) * dir);
      if ((up ? step : -step) >= s.sel.sel_tol) continue;
      const std::string k = cnt(start + (l - 1) * dir);
      say(s, i, "ERROR ERROR ARRAY " + a.name + (up ? " must be greater" : " must be smaller"),
          "エラー　配列 " + a.name + (up ? " に格納値は、次第に大きくなる必要あり　k=" : "に格納値は、次第に小さくなる必要あり　k=") + k);
      return;
    }
  }
  std::string label;
  int count = 0;
  long long n1 = 0, n2 = 0;
  if (axis >= 1 && !chain) {
    count = line_get_all(s, i, 0, sign * axis, check);
  } else {
    if (chain) {
      n1 = define_ntarget(s, i, 0, sign * axis);
      label = platform::worded(en, sign > 0 ? "(最小 %1 座標節点が開始点)" : "(最大 %1 座標節点が開始点)", {axis == 1 ? " X" : axis == 2 ? " Y" : " Z"});
    } else {
      const std::string t4 = item_lower(s, 4), t5 = item_lower(s, 5);
      if (!t4.empty() && t4 != "1" && t4 != "j") n1 = item_int(s, i, 4);
      if (err) return;
      // n2 stays 0 when item 5 is empty, "1" or "j"; the order is then requested with the first
      // node alone.
      if (!t5.empty() && t5 != "1" && t5 != "j") n2 = item_int(s, i, 5);
      if (err) return;
      if (n1 < 1) {
        script::Write_Message(s, i, "Error direction (x y z) 4th input not defined");
        return;
      }
      if (n2 == n1) {
        script::Write_Message(
            s, i, platform::in_language(s.app.eng_mode, "エラー 　入力④と⑤　最初のコピー元節点番号　2番目の節点番号が重複です"));
        return;
      }
    }
    label += (en ? " 1st Node=" : " コピー元開始節点=") + cnt(n1);
    if (n2 >= 1) label += (en ? " 2nd Node=" : " ２番目節点=") + cnt(n2);
    count = narabi_node_kyori(s, i, static_cast<int>(n1), static_cast<int>(n2), 0, 2);
  }
  if (err) return;
  // The lists are used from index 1, so they hold one entry fewer than their size.
  count = std::clamp(count, 0, static_cast<int>(std::min(si.size(), src_list.size())) - 1);
  // Known only now: the automatic increment is the number of ordered nodes.
  if (autonum) d = count;

  // The copies, in the order.
  const long long base = model::Nodemax(m);
  const int old_count = m.node_count;
  const double v0 = a.v(s, start);
  long long last_made = 0, first_last = 0;
  int k = 0;
  for (int p = 1; p <= count; ++p) {
    const int src = si[static_cast<std::size_t>(p)];
    if (src < 1 || src > old_count) continue;
    const long long num = m.node_num[static_cast<std::size_t>(src)];
    const auto& q = m.node_xyz[static_cast<std::size_t>(src)];
    const double S[4] = {0, q[1], q[2], q[3]};
    // k counts the nodes really copied, while automatic numbers follow the position p. A skipped
    // row therefore leaves a gap in the numbers but none in the lists.
    ++k;
    src_list[static_cast<std::size_t>(k)] = static_cast<int>(num);
    int first_row = 0;
    for (long long j = a.add ? 2 : 1; j <= N; ++j) {
      const long long cn = autonum ? base + p + (j - 1) * count : num + (j - 1) * d;
      const int row = copy_row(s, i, cn);
      if (!row) return;
      place(m, a, false, S, a.v(s, start + (j - 1) * dir), v0, row);
      if (!first_row) first_row = row;
      last_made = cn;
      if (k == 1 && j == N) first_last = cn;
    }
    // k never exceeds p, so this overwrites only entries that were already read. The stored row is
    // that of copy 1 in the replace form and copy 2 in the add form.
    si[static_cast<std::size_t>(k)] = first_row;
  }

  std::string report = axis_report(s, a, start, true);
  result_variables(s, i, first_last, last_made, report);
  const int code12 = tok[12].empty() ? 0 : item_int(s, i, 12);
  if (code12 >= 1 && code12 <= 4) {
    // The add form made only N - 1 copies of each node, so it passes that count, and it passes k
    // negated.
    if (a.add)
      elem_set_node_copy_s(s, i, static_cast<int>(N - 1), static_cast<int>(d), code12, -k);
    else
      elem_set_node_copy_s(s, i, static_cast<int>(N), static_cast<int>(d), code12, k);
  }
  const std::string sg = a.sigma < 0 ? "-1" : "1";
  script::Write_Message(s, i,
      (en ? "(Array, from selected nodes) NodeCopy=" + cnt(N) + " add=" + cnt(d) + " sign=" + sg
          : "（配列利用 選択点から）節点コピー数=" + cnt(N) + " 節点増分=" + cnt(d) + " 符号=" + sg) +
          label + " " + report);
}

}  // namespace

// Values other than -2 and 1 run the array form.
void Set_Node_copy_h(Session& s, int i, int form) {
  if (form == -2)
    Set_Node_Copy_m2(s, i);
  else if (form == 1)
    Set_Node_copy_n(s, i);
  else
    array_copy_range(s, i);
}

void Set_Node_copy_sh(Session& s, int i, int form) {
  if (form == -2)
    Set_Node_Copy_s2(s, i, -2);
  else
    array_copy_selected(s, i);
}

}  // namespace kv::commands
