/*
 * Gives the selected nodes an evenly stepped block of new numbers and carries the change into the
 * element slots. The line is read and checked before any number changes. Then the order is
 * settled, a new number is worked out per row, the slots are translated through the old numbers,
 * and only after that are the node numbers and the lookup replaced. Script variables and the
 * message come last. set_node_num is a second way in, through item 3 of its line.
 */
#include "commands/node/node_renumber.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands/element/elem_rows.h"
#include "commands/node/node_rows.h"
#include "model/coords.h"
#include "model/faces.h"
#include "model/index.h"
#include "model/queries.h"
#include "platform/gcc12.h"
#include "script/messages.h"
#include "script/variables.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

std::string str(long long v) { return std::to_string(v); }

}  // namespace

int Set_Ncompress(Session& s, int i, int) {
  ModelStore& m = s.model;
  const bool en = s.app.eng_mode;
  auto& tok = s.script.line_tok;
  // 1.
  const int step_in = tok[9].empty() ? 1 : item_int(s, i, 9);
  if (s.script.err_flag) return i;
  const std::string order = item_lower(s, 3);
  int sign = 1;
  char letter = 0;
  if (!order.empty()) {
    std::size_t k = 0;
    // A sign may stand before the letter: "-x" gives sign -1 and letter x, so the largest x comes
    // first. A sign alone leaves a blank as the letter and is refused.
    if (order[0] == '+' || order[0] == '-') sign = order[0] == '-' ? -1 : 1, k = 1;
    letter = k < order.size() ? order[k] : ' ';
    if (letter != 'x' && letter != 'y' && letter != 'z' && letter != 'n') {
      script::Write_Message(s, i, "ERROR ERROR 3rd input is not correct", "エラー 設定が不適切です " + std::string(1, letter));
      return i;
    }
  }
  const std::string t1 = item_lower(s, 1);
  // When item 1 is the command word itself, the start number is read from item 2.
  const int start_item = t1.starts_with("ncomp") || t1.starts_with("comp") ? 2 : 1;
  const std::string& start_text = tok[z(start_item)];
  const long long start = start_text.empty() || start_text == "0" ? model::Nodemax(m) + 1LL : item_int(s, i, start_item);
  if (s.script.err_flag) return i;
  // 2.
  const int n = model::node_rows_in_use(m);
  int max_before = 0, selected = 0;
  for (int r = 1; r <= n; ++r) {
    model::set_node_index(m, m.node_num[z(r)], r);
    max_before = std::max(max_before, m.node_num[z(r)]);
    if (m.node_flag[z(r)][2]) ++selected;
  }
  // 3.
  const long long step = std::llabs(static_cast<long long>(step_in));
  // Last number of the block: start 101 with five nodes and step 2 ends at 109.
  const long long end = start + (selected - 1LL) * step;
  std::string clashes;
  int clash_count = 0;
  for (int r = 1; r <= n; ++r) {
    const long long num = m.node_num[z(r)];
    // An unselected number anywhere in the block is a clash, even one the steps would jump over,
    // such as 102 in 101 to 109 by 2. Selected nodes are left out, since they give up their old
    // numbers.
    if (m.node_flag[z(r)][2] || num < start || num > end) continue;
    // At most ten clashes are listed, though the count goes on.
    KV_GCC12_FALSE_RESTRICT(if (++clash_count <= 10) clashes += "," + str(num);)
  }
  // 4.-8.
  const int outs = node_elem_output_count(s);
  if (outs >= 1 && !s.script.macrok6) {
    script::Write_Message(s, i, "ERROR. Node Compresion must be done before output Nodes or Elements",
                          "エラー 節点番号圧縮は、節点・要素　出力処理前に実施願います 　出力数=" + str(outs));
    return i;
  }
  if (selected == 0) {
    script::Write_Message(s, i, "ERROR.   No node selected",
                          "エラー　選択節点が未指定です　　圧縮を行う節点の、選択指定を行って下さい。");
    return i;
  }
  if (start < 1) {
    script::Write_Message(s, i, "ERROR. Wrong Start Node Number", "エラー　①圧縮後の節点開始番号にミスがあります　　開始値=" + str(start));
    return i;
  }
  if (step_in == 0) {
    script::Write_Message(s, i, "ERROR. Node Step is not acceptable  Step=" + str(step_in),
                          "エラー　⑨圧縮後の増分値にミスがあります　　Step=" + str(step_in));
    return i;
  }
  if (end > m.caps.node_num_max - 1) {  // the lookup cannot hold the block
    node_number_error(s, i);
    return i;
  }
  if (clash_count > 0) {
    script::Write_Message(s, i,
                          "ERROR.  Compressed Node numbers are from " + str(start) + " to " + str(end) +
                              " but already used at unselected area " + clashes,
                          "エラー　圧縮により　割当てられる節点番号は、" + str(start) + "～" + str(end) +
                              "ですが、非選択域の節点番号で既に利用されています。" + clashes);
    return i;
  }
  // 9. References to selected nodes: (element, slot).
  std::vector<std::pair<int, int>> refs;
  const int ecount = elem_rows_in_use(m);
  for (int e = 1; e <= ecount; ++e) {
    const int slots = model::define_nm8(m, e);
    for (int k = 1; k <= slots; ++k) {
      const int row = find_node_row(m, std::llabs(static_cast<long long>(m.elem_node[z(e)][z(k)])));
      if (row >= 1 && m.node_flag[z(row)][2]) refs.emplace_back(e, k);
    }
  }
  // A step above 1 is refused when elements use the nodes; step 1 or a negative step goes on and
  // has the slots rewritten.
  if (step_in > 1 && !refs.empty()) {
    script::Write_Message(s, i, "Error.   Nodes starting from " + str(start) + " to " + str(end) + " are used at Elements",
                          "エラー　圧縮による生成番号が、要素にて利用されています。　　（ステップを負に設定で、要素の節点番号が、圧縮された節点番号に変換。　ステップ値は絶対値が適応され、負にならない）");
    return i;
  }
  // 10.-12.
  std::vector<int> rows;
  std::vector<double> keys;
  for (int r = 1; r <= n; ++r) {
    if (!m.node_flag[z(r)][2]) continue;
    rows.push_back(r);
    // letter - 'x' + 1 gives column 1, 2 or 3 for x, y or z. The sign then reverses the order: 3
    // and 7 become -3 and -7, so 7 comes first. Without a letter the rows keep their row order.
    const double v = letter == 'n' ? m.node_num[z(r)] : letter ? m.node_xyz[z(r)][z(letter - 'x' + 1)] : 0.0;
    keys.push_back(sign * v);
  }
  if (letter) sort_items_by_key(m, rows, keys);
  // Indexed by row. 0 marks a row that is not selected, which works because start is at least 1
  // and the numbers only grow from it.
  std::vector<int> new_num(z(n) + 1, 0);
  for (std::size_t k = 0; k < rows.size(); ++k) new_num[z(rows[k])] = static_cast<int>(start + static_cast<long long>(k) * step);
  // 13. Slots first, while the old numbers still find their rows.
  for (auto [e, k] : refs) {
    int& slot = m.elem_node[z(e)][z(k)];
    slot = new_num[z(find_node_row(m, std::llabs(static_cast<long long>(slot))))];
  }
  // 14. Only the entries of the numbers in use are cleared.
  for (int r = 1; r <= n; ++r)
    if (m.node_num[z(r)] >= 1 && z(m.node_num[z(r)]) < m.node_index.size()) m.node_index[z(m.node_num[z(r)])] = 0;
  int lo = 0, hi = 0;
  for (int r = 1; r <= n; ++r) {
    if (new_num[z(r)] != 0) {
      m.node_num[z(r)] = new_num[z(r)];
      lo = lo == 0 ? new_num[z(r)] : std::min(lo, new_num[z(r)]);
      hi = std::max(hi, new_num[z(r)]);
    }
  }
  // A separate pass after the old entries are cleared. With 5 and 6 becoming 6 and 7, handling one
  // row at a time would set entry 6 for the first node and wipe it when the second gives up its
  // old number.
  for (int r = 1; r <= n; ++r) model::set_node_index(m, m.node_num[z(r)], r);
  // 15.
  std::string vars;
  // Read before the loop, which overwrites items 1 and 2 to pass name and value to Set_hensuu.
  const std::string names[3] = {"", tok[5], tok[6]};
  for (int q = 1; q <= 2; ++q) {
    if (names[q].empty()) continue;
    const int value = q == 1 ? lo : hi;
    tok[1] = names[q];
    tok[2] = str(value);
    script::Set_hensuu(s, -std::abs(i));
    vars += (en ? " Temporary-" : " 変数-") + str(q) + " " + names[q] + "=" + str(value);
  }
  // 16.
  std::string note;
  if (letter == 'n')
    note = sign > 0 ? "番号増分：節点番号順に実施" : "番号増分：元の節点番号が、大きい順に実施";
  else if (letter)
    note = "圧縮された新規番号の増分：" + std::string(1, letter) + (sign > 0 ? " 座標値順  に実施" : " 座標が大きい順  に実施");
  script::Write_Message(s, i, "Nodes has compressed Max(Before Compressing)=" + str(max_before) + " Max(After Compression)=" + str(hi) + vars,
                        "選択域の節点番号を圧縮しました。圧縮前の最大値=" + str(max_before) + "　圧縮後の最大値" + str(hi) + "です。　" +
                            note + vars);
  return i;
}

int set_node_num(Session& s, int i, int arg) {
  // Without one of these words in item 3 nothing is changed here.
  const std::string t3 = item_lower(s, 3);
  if (t3.starts_with("comp") || t3.starts_with("ncomp")) return Set_Ncompress(s, i, arg);
  return i;
}

}  // namespace kv::commands
