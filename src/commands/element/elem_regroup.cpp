/*
 * Rewrites the node lists of existing elements in two ways. Set_Elem_Copy_solid_solid reads a node
 * order from the digits at the end of item 1 and applies it, either in place or to copies appended
 * after the last row. Certain word lengths send it instead to Set_Elem_Copy_shell_shell_2, which
 * adds a node halfway along each edge and, unless told not to, merges the nodes that neighbouring
 * elements created twice. Node creation there goes through SecondOrder, whose room() must succeed
 * before each make().
 */
#include "commands/element/elem_regroup.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "commands/element/elem_forms.h"
#include "commands/element/elem_rows.h"
#include "commands/node/node_merge.h"
#include "commands/node/node_rows.h"
#include "model/coords.h"
#include "model/index.h"
#include "model/queries.h"
#include "platform/english_words.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

std::string str_elem_regroup(long long v) { return std::to_string(v); }

constexpr int kDeckWriterLine = -10;

// Kind as the node-order form sees it: 2, 4, 8 or 10.
int regroup_kind(const model::TElemNodeRow& r) {
  // The order of the tests matters: a row with all 10 slots filled also has slots 5 and 8, so 10
  // must be tried before 8. A triangle stored with its third node repeated counts as 4.
  if (r[3] < 1 || r[4] < 1) return 2;
  if (r[9] >= 1 && r[10] >= 1) return 10;
  return r[5] >= 1 && r[8] >= 1 ? 8 : 4;
}

// The second-order conversion of one call.
struct SecondOrder {
  // Carries the highest node number across the whole conversion. j only ever rises, also after a
  // merge, so a number handed out once is not handed out again in the same call.
  Session& s;
  int i;
  bool shells;  // 8-node shells, else 10-node tetrahedra
  int j = 0;    // largest node number so far

  // Refuses (after the error) when one more node would not fit.
  bool room() {
    // Node numbers and node rows run out separately: j guards the number range, node_count the
    // rows. The message names the number limit when j is close to it, and the row limit otherwise.
    ModelStore& m = s.model;
    const int nmax = m.caps.node_num_max, cap = m.caps.ne_capacity;
    const bool full = j >= nmax - 1 || m.node_count >= cap - 1 || m.node_count >= node_row_limit(m);
    if (!full) return true;
    const bool en = s.app.eng_mode;
    std::string t;
    if (j >= nmax - (shells ? 4 : 1))
      t = shells ? (en ? "ERROR Exceed Node number Max  " + str_elem_regroup(nmax) : "エラー　節点番号が上限 " + str_elem_regroup(nmax) + " オーバー。　起動設定で拡張が必要です。")
                 : (en ? "ERROR Exceed Node number Max  " + str_elem_regroup(nmax) : "エラー　節点番号が上限 " + str_elem_regroup(nmax) + " を超えました");
    else
      t = shells ? (en ? "ERROR Exceed Number of Nodes Limitation  " + str_elem_regroup(cap) : "エラー　節点数が上限 " + str_elem_regroup(cap) + " オーバー。　起動設定で拡張が必要です。")
                 : (en ? "ERROR Exceed number of Nodes Limitation  " + str_elem_regroup(cap) : "エラー　節点数が上限 " + str_elem_regroup(cap) + " を超えました");
    s.script.err_flag = true;
    const bool to_notice = i == kDeckWriterLine && (!shells || s.app.command_log_path.empty());
    // The error goes to the notice instead of the script messages only for the i value
    // kDeckWriterLine, and for shells only when there is no command log path.
    if (to_notice)
      s.ui.notice(t);
    else
      script::Write_Message(s, i, t);
    return false;
  }

  // A node halfway between node numbers a and b; its number, with its lookup.
  int make(int a, int b) {
    // Does no limit check of its own, so room() has to come first. Ends at (0, 0, 0) and (4, 2, 0)
    // give a node at (2, 1, 0); column 4 of node_vec is averaged the same way. The index entry is
    // set at once, so the new number can be looked up before any rebuild.
    ModelStore& m = s.model;
    const auto row = [&](int n) { return n >= 1 && z(n) < m.node_index.size() ? m.node_index[z(n)] : 0; };
    const int ra = row(a), rb = row(b);
    const int r = ++m.node_count;
    ++j;
    m.node_num[z(r)] = j;
    auto& p = m.node_xyz[z(r)];
    p = {};
    for (std::size_t c = 1; c <= 3; ++c) p[c] = 0.5 * (m.node_xyz[z(ra)][c] + m.node_xyz[z(rb)][c]);
    m.node_vec[z(r)] = {};
    m.node_vec[z(r)][4] = 0.5 * (m.node_vec[z(ra)][4] + m.node_vec[z(rb)][4]);
    m.node_flag[z(r)][2] = false;
    model::set_node_index(m, j, r);
    return j;
  }
};

}  // namespace

void Set_Elem_Copy_shell_shell_2(Session& s, int i) {
  ModelStore& m = s.model;
  auto& tok = s.script.line_tok;
  // 1.
  if (item_lower(s, 3) != "sall") {
    script::Write_Message(s, i, "ERROR Please set 3rd item to sall", "エラー、入力3番目は　sall　と設定願います 　シェル要素を2次要素に変換");
    return;
  }
  // 2.
  const std::string t4 = item_lower(s, 4);
  // Merging is the default. It is turned off by an item 4 that begins with "shud" or "manu", or
  // that begins with "no" and ends with "auto", such as "noauto".
  const bool merge = !(t4.compare(0, 4, "shud") == 0 || t4.compare(0, 4, "manu") == 0 ||
                       (t4.size() >= 2 && t4.compare(0, 2, "no") == 0 && t4.size() >= 4 && t4.compare(t4.size() - 4, 4, "auto") == 0));
  bool fro = false;
  for (int k = 4; k <= 6; ++k) fro = fro || item_lower(s, k).compare(0, 3, "fro") == 0;
  // 3.
  SecondOrder so{s, i, true};
  so.j = model::Nodemax(m);
  const int B0 = m.node_count;
  const int nodes = model::node_rows_in_use(m);
  // The node selection is emptied so that later only the nodes made here carry the flag; the
  // user's own node selection is lost.
  for (int r = 1; r <= nodes; ++r) m.node_flag[z(r)][2] = false;
  // 4.
  const std::string w1 = item_lower(s, 1);
  const bool to_shell8 = w1 == "shellshell12345678" || w1 == "shellshell123412345678";
  const bool to_tet10 = w1 == "solidsolid12345678910" || w1 == "solidsolid123412345678910" || w1 == "solidsolid1234567890" ||
                        w1 == "solidsolid12341234567890";
  if (!to_shell8 && !to_tet10) {
    script::Write_Message(s, i, "ERROR Please set 3rd item to sall",
                          "エラー、入力1番目は　shellshell123412345678  または　solidsolid12345678910　と設定願います " + tok[1]);
    return;
  }
  so.shells = to_shell8;
  // 5. The merge reads its tolerance from item 1.
  std::string tolerance = tok[2];
  // Item 1 is overwritten here, which is why w1 was copied and checked before. The items are not
  // restored afterwards.
  tok[1] = std::move(tolerance);
  tok[2].assign(1, '0');
  // 6.
  const std::vector<int> rows = selected_rows(m);
  // F is the number of edges to split, four per element, and step sets how often a merge runs. For
  // 10 elements F is 40 and step is 5, so the last two passes merge at edges 25, 30, 35 and 40.
  const int F = 4 * static_cast<int>(rows.size());
  const int step = std::max(F / 8, 1);
  std::string merges;
  int merge_calls = 0;
  auto run_merge = [&] {
    // Flags every row past the original nodes, so those made since the last merge are included and
    // the original ones stay unflagged.
    for (int r = B0 + 1; r <= m.node_count; ++r) m.node_flag[z(r)][2] = true;
    const int removed = Set_Node_Merge(s, i, 0);
    // Only the first ten removal counts go into the message, which keeps it short; further merges
    // still run.
    if (++merge_calls <= 10) merges.append(str_elem_regroup(removed)).append(" ");
  };
  auto finish = [&](const std::string& en_text, const std::string& ja_text) { script::Write_Message(s, i, en_text, ja_text); };
  const std::string mode_en = merge ? " Atomatic Node Merge" : "", mode_ja = merge ? " 節点自動マージ" : " マージ処理なし";
  if (to_shell8) {
    // 8. Edges per pass and the slot of their new node.
    static constexpr int kPass[4][3] = {{1, 2, 5}, {3, 4, 7}, {2, 3, 6}, {4, 1, 8}};
    int I = 0;
    for (int p = 0; p < 4; ++p)
      for (int e : rows) {
        if (!so.room()) return;
        ++I;
        auto& a = m.elem_attr[z(e)];
        // Taking abs first keeps an already negative number negative, so converting the same
        // element again does not flip the sign.
        a[3] = -std::abs(a[3]);
        auto& r = m.elem_node[z(e)];
        r[z(kPass[p][2])] = so.make(r[z(kPass[p][0])], r[z(kPass[p][1])]);
        if (merge && p >= 2 && (I % step == 0 || I == F)) run_merge();
      }
    const std::string added = str_elem_regroup(m.node_count - B0) + " (" + merges + ")";
    finish("Change sellcted ellements into 8 node shell.  Number of elements changed=" + str_elem_regroup(F / 4) + "  Number of Nodes add=" + added + mode_en,
           "選択要素を　シェル二次要素に変換  変換要素数=" + str_elem_regroup(F / 4) + "　追加節点=" + added + "　マージ処理刻み=" + str_elem_regroup(step) + mode_ja);
    return;
  }
  // 9.
  const std::array<int, 4> corners = fro ? std::array<int, 4>{2, 3, 1, 2} : std::array<int, 4>{1, 2, 3, 1};
  for (int e : rows) {
    auto& a = m.elem_attr[z(e)];
    auto& r = m.elem_node[z(e)];
    a[1] = -std::abs(a[1]);
    r[0] = 4;
    a[0] = 10;
    for (int k = 1; k <= 3; ++k) {
      if (!so.room()) return;
      r[z(k + 4)] = so.make(r[z(corners[z(k - 1)])], r[z(corners[z(k)])]);
      if (!so.room()) return;
      r[z(k + 7)] = so.make(r[z(k)], r[4]);
    }
  }
  // Repeated outside run_merge because without a merge the new nodes should still end up selected.
  for (int n = B0 + 1; n <= m.node_count; ++n) m.node_flag[z(n)][2] = true;
  if (merge) run_merge();
  const std::string added = str_elem_regroup(m.node_count - B0);
  finish("Change sellcted ellements into 10 node solid.  Number of elements changed=" + str_elem_regroup(F / 4) + "  Number of Nodes add=" + added + mode_en,
         "選択要素を　ソリッド2次要素に変換  変換された要素数=" + str_elem_regroup(F / 4) + "　　追加節点=" + added + mode_ja);
}

// Everything that can be judged from the script items is checked before an element is touched. The
// element loop itself can still stop at a wrong kind or an unknown node; in add mode the rows
// written so far are then cleared and elem_count keeps its old value.
int Set_Elem_Copy_solid_solid(Session& s, int i, int) {
  ModelStore& m = s.model;
  const bool en = s.app.eng_mode;
  // 1., 2.
  const std::string w1 = item_lower(s, 1);
  const int L = static_cast<int>(w1.size());
  const bool shell_word = w1.compare(0, 10, "shellshell") == 0;
  // The number of order digits each word may carry: 4 for shells, and 4, 8 or 10 for solids. Both
  // words have 10 letters, so the item length minus 10 gives the digit count.
  const int K4 = shell_word ? 0 : 4, K8 = shell_word ? 4 : 8, K10 = shell_word ? 0 : 10;
  // The length alone selects the second-order form; the exact spelling is checked there.
  if ((shell_word && (L == 18 || L == 16)) || (!shell_word && L == 21)) {
    Set_Elem_Copy_shell_shell_2(s, i);
    return i;
  }
  // 3., 4. The word and every order digit are checked first.
  int N = -1;
  // A length that fits none of these leaves N at -1, which the digit check below turns into the
  // error.
  if (L == K4 + 10) N = K4;
  if (L == K8 + 10) N = K8;
  if (L == K10 + 10) N = K10;
  std::array<int, 11> order{};
  std::string order_text = platform::worded(en, "Nmb=%1　要素順", {str_elem_regroup(N)});
  bool digits = N >= 0;
  for (int p = 1; p <= N && digits; ++p) {
    const char c = w1[z(L - N + p - 1)];
    digits = c >= '0' && c <= '9';
    // One character per slot, so slot 10 is written as 0.
    order[z(p)] = c == '0' ? 10 : c - '0';
    order_text.append("-").append(str_elem_regroup(order[z(p)]));
  }
  if (!digits) {
    script::Write_Message(s, i, "ERROR Wrong use of solidsolid",
                          "エラー、一番目の記述が不適切です　" + s.script.line_tok[1] + " n2=" + str_elem_regroup(L) + " n8=" + str_elem_regroup(K8) + " n10=" + str_elem_regroup(K10));
    return i;
  }
  // 5.
  const int d = item_int(s, i, 2);
  if (s.script.err_flag) return i;
  // A node offset always means add mode: the shifted elements are appended and the originals stay.
  const bool add = is_add_item(s, 5) || is_add_item(s, 6, false) || d != 0;
  // 6.
  std::vector<int> rows;
  int first = 0, last = 0;
  bool last_n = false;
  if (item_lower(s, 3) == "sall") {
    rows = selected_rows(m);
  } else {
    first = item_int(s, i, 3);
    if (s.script.err_flag) return i;
    last = item_int(s, i, 4);
    if (s.script.err_flag) return i;
    // A negative item 3 means the last rows, taken from the end: -3 with 10 rows visits 10, 9, 8.
    // Item 4 is still read and must be a valid number.
    if (first <= -1) {
      last_n = true;
      rows = last_rows_down(m, -static_cast<long long>(first));
    } else if (first >= 1 && first <= last && first <= elem_rows_in_use(m)) {
      rows = range_rows(m, first, last);
    } else {
      // 11.
      const std::string a = str_elem_regroup(first), b = str_elem_regroup(last);
      if (first >= 1 && last < first)
        script::Write_Message(s, i, "Skip Elem Node Number order Change. Element Number from " + a + " to " + b,
                              "（処理をスキップ）　要素の節点番号順の並替え、 要素番号 " + a + " ～ " + b);
      else if (first >= 1)
        script::Write_Message(s, i, "Skip Elem Node Number order Change.  Element Number from (exceed num. of elem.)" + a + " to " + b,
                              "（処理をスキップ）　要素の節点番号順の並替え、 要素番号 (要素数を超過)" + a + " ～ " + b);
      return i;
    }
  }
  // 7., 8.
  model::rebuild_node_index(m);
  const std::string prefix = shell_word ? (en ? "Shell element has change to Shell element. " : "シェル要素を、シェル要素に")
                                        : (en ? "Solid element has change to Solid element. " : "ソリッド要素を、ソリッド要素に");
  const std::string add_text = add ? (en ? "  Excange to Solid Elements and add to the Original Model" : "　変換したソリッド要素を元のモデルに追加") : "";
  const int start = elem_rows_in_use(m);
  // The room for all copies is checked in long long before the first is written.
  if (add && static_cast<long long>(start) + static_cast<long long>(rows.size()) > elem_row_limit(m)) {
    script::Write_Message(s, i, "ERROR Number of Element Exceed Limitation. " + str_elem_regroup(m.caps.ne_capacity));
    return i;
  }
  // 9.
  int R = start, count = 0;
  // An empty text stops without a message. R is the last row written, so exactly the rows after
  // start are cleared.
  auto fail = [&](const std::string& text) {
    if (!text.empty()) script::Write_Message(s, i, text);
    if (add) clear_rows(m, start + 1, R);
    return i;
  };
  for (int e : rows) {
    // A copy, not a reference: in place the source and target are the same row, and a changed
    // order would read slots already overwritten.
    const model::TElemNodeRow src = m.elem_node[z(e)];
    const int kind = regroup_kind(src);
    if (kind != N) {
      if (N == 0) return fail("");
      const std::string nn = N == 8 ? " 8-node" : N == 4 ? " 4-node" : "10-node";
      return fail("ERROR Original element must be " + nn + (last_n ? ". Element Number=" : " Element Number=") + str_elem_regroup(e));
    }
    if (!last_n) ++count;
    std::array<long long, 11> nw{};
    for (int w = 1; w <= N; ++w) {
      // For item 1 "solidsolid1243" and offset 100, a row 11, 12, 13, 14 becomes 111, 112, 114,
      // 113. The sum is formed in long long, so a large offset cannot overflow before node_exists
      // has tested it.
      nw[z(w)] = static_cast<long long>(src[z(order[z(w)])]) + d;
      if (!node_exists(m, nw[z(w)])) return fail("ERROR Node" + str_elem_regroup(nw[z(w)]) + (last_n ? " not defined" : " is not defined"));
    }
    // R advances only after all nodes of the element have been found, so a rejected element takes
    // no row.
    const int target = add ? ++R : e;
    if (add) m.elem_flag[z(target)][2] = false;
    auto& row = m.elem_node[z(target)];
    for (int w = 1; w <= N; ++w) row[z(w)] = static_cast<int>(nw[z(w)]);
    const auto a = m.elem_attr[z(e)];
    for (std::size_t c = 1; c <= 3; ++c) m.elem_attr[z(target)][c] = a[c];
    if (kind <= 8)
      for (int k = K8 + 1; k <= 10; ++k) row[z(k)] = 0;
  }
  // 10.
  if (last_n)
    script::Write_Message(s, i, "Last " + str_elem_regroup(first) + " element. " + prefix + add_text + order_text,
                          "最後に生成された要素から順に、　" + prefix + "変換しました。変換個数＝" + str_elem_regroup(first) + add_text + order_text);
  else
    script::Write_Message(
        s, i, prefix + add_text + order_text,
        platform::worded(s.app.eng_mode, "%1に変換しました。　%2　変換要素総数=%3%4", {prefix, add_text, str_elem_regroup(count), order_text}));
  // The copies become part of the model only here, after every element has passed.
  if (add) m.elem_count = R;
  return i;
}

}  // namespace kv::commands
