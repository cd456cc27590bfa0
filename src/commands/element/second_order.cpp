/*
 * Puts a middle node on each edge of the linear solid elements, then merges those that neighbours
 * share. niji_sakusei goes over the elements twice: the first pass only counts edges and checks
 * nodes and space, the second creates the nodes, so a refusal changes no element. kind_of sorts
 * each row in both passes and edges_of gives the matching edge list, whose order fixes where a
 * middle node is stored. The second_order flags in the element state decide whether the conversion
 * may run, and it succeeds once.
 */
#include "commands/element/second_order.h"

#include <cstdlib>
#include <span>
#include <string>
#include <utility>

#include "commands/element/elem_rows.h"
#include "commands/element/element_state.h"
#include "commands/node/node_merge.h"
#include "commands/node/node_rows.h"
#include "common/window_asks.h"
#include "model/index.h"
#include "model/numbers.h"
#include "model/queries.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

// The values from 0 up index kinds and kNames in niji_sakusei, so kNone has to be filtered out
// before either is used.
enum Kind { kNone = -1, kTetra = 0, kWedge = 1, kHexaSecondOrder = 2 };

using EdgeSecondOrder = std::pair<int, int>;
// The position in the list is the storage place: edge 1-2 comes first and goes to slot 5, edge 3-4
// comes sixth and goes to slot 10. Reordering would change the stored node order.
constexpr EdgeSecondOrder kTetraEdges[] = {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {2, 4}, {3, 4}};
// A wedge has its triangles in slots 1 to 3 and 5 to 7; slot 4 only repeats slot 3, so no edge
// uses it or slot 8.
constexpr EdgeSecondOrder kWedgeEdges[] = {{1, 2}, {2, 3}, {3, 1}, {1, 5}, {2, 6}, {3, 7}, {5, 6}, {6, 7}, {7, 5}};
constexpr EdgeSecondOrder kHexaEdges[] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 5}, {2, 6},
                               {3, 7}, {4, 8}, {5, 6}, {6, 7}, {7, 8}, {8, 5}};

// A four-node row counts as a tetrahedron only with a negative property number, otherwise it is
// left alone. Rows with slots 9 and 10 filled already have their middle nodes and are passed over.
Kind kind_of(const ModelStore& m, int e) {
  const auto& r = m.elem_node[z(e)];
  if (r[3] < 1 || r[4] < 1) return kNone;
  if (r[5] < 1 || r[8] < 1) return m.elem_attr[z(e)][1] < 0 ? kTetra : kNone;
  if (r[3] == r[4]) return kWedge;
  return r[9] >= 1 && r[10] >= 1 ? kNone : kHexaSecondOrder;
}

std::span<const EdgeSecondOrder> edges_of(Kind k) {
  switch (k) {
    case kTetra: return kTetraEdges;
    case kWedge: return kWedgeEdges;
    case kHexaSecondOrder: return kHexaEdges;
    default: return {};
  }
}

}  // namespace

int niji_sakusei(Session& s, int i, int arg) {
  ModelStore& m = s.model;
  // 1.
  if (arg != 0) s.elem.second_order_shown = true;
  if (!s.elem.second_order_shown) return i;
  // 2.-3.
  if (!app::ask_main_window(s, &app::WindowAsks::solver_output_enabled)) {
    script::Write_Message(s, i, "Error Please set solver.", "エラー　ソルバーの設定を行って下さい。");
    return i;
  }
  if (s.elem.second_order_done) {
    script::Write_Message(s, i, "Error this process can only use at once.", "エラー　２次要素変換命令は、一度しか利用できません");
    return i;
  }
  // The new nodes are counted first: nothing is made when they would not fit.
  const int n = elem_rows_in_use(m);
  long long added = 0;
  bool kinds[3] = {false, false, false};
  int last_stored = 0;  // last row whose mid-side numbers go to res_val
  for (int e = 1; e <= n; ++e) {
    const Kind k = kind_of(m, e);
    if (k == kNone) continue;
    kinds[k] = true;
    // Shared edges are counted once per element, because the merge comes only after all nodes
    // exist: two hexahedra with a common face need room for 24 new nodes, though 20 different
    // edges remain.
    added += static_cast<long long>(edges_of(k).size());
    // Tetrahedra keep their new numbers in the element row itself, so only the other kinds need a
    // res_val row.
    if (k != kTetra) last_stored = e;
    for (const EdgeSecondOrder& edge : edges_of(k))
      for (int slot : {edge.first, edge.second}) {
        const int num = m.elem_node[z(e)][z(slot)];
        if (find_node_row(m, num) != 0) continue;
        script::Write_Message(s, i, "ERROR Node " + std::to_string(num) + " does not Exist.",
                              "エラー　節点 " + std::to_string(num) + " がありません");
        return i;
      }
  }
  const int first_number = model::Nodemax(m) + 1;
  if (m.node_count + added > node_row_limit(m) || first_number + added > m.caps.node_num_max) {
    const std::string cap = std::to_string(m.caps.ne_capacity);
    script::Write_Message(s, i, "ERROR Exceed number of Nodes Limitation  " + cap, "エラー　節点数が上限 " + cap + " を超えました");
    return i;
  }
  if (last_stored >= static_cast<long long>(m.res_val.size())) {
    const std::string rows = std::to_string(static_cast<long long>(m.res_val.size()) - 1);
    script::Write_Message(s, i, "ERROR Second-order elements exceed the result rows  " + rows,
                          "エラー　２次要素の行数が結果配列の上限 " + rows + " を超えました");
    return i;
  }
  // 4.
  const int old_count = m.node_count;
  int number = first_number;
  for (int e = 1; e <= n; ++e) {
    if (z(e) < m.res_val.size())
      for (std::size_t c = 1; c <= 12; ++c) m.res_val[z(e)][c] = 0;
    // The kind is taken once, before the row changes: filling slots 5 to 10 would make a
    // tetrahedron read as kNone.
    const Kind k = kind_of(m, e);
    int slot = 0;
    for (const EdgeSecondOrder& edge : edges_of(k)) {
      const auto& p = m.node_xyz[z(find_node_row(m, m.elem_node[z(e)][z(edge.first)]))];
      const auto& q = m.node_xyz[z(find_node_row(m, m.elem_node[z(e)][z(edge.second)]))];
      const int row = append_node_row(m, number);
      for (std::size_t a = 1; a <= 3; ++a) m.node_xyz[z(row)][a] = (p[a] + q[a]) / 2;
      ++slot;
      if (k == kTetra)
        m.elem_node[z(e)][z(4 + slot)] = number;
      else
        m.res_val[z(e)][z(slot)] = number;
      ++number;
    }
  }
  // 5.
  if (added == 0) {
    // Nothing was convertible, so the marker goes off and the done flag stays clear; a later call
    // can still convert.
    s.elem.second_order_shown = false;
    return i;
  }
  // 6.
  if (s.script.line_tok[1].empty()) s.script.line_tok[1] = model::number_text(0.00001);
  // The merge below is called for this same line, so its items are prepared in place. The loop
  // after this sets flag 2 on the rows past old_count and clears it on the rest, which tells new
  // nodes from old.
  KV_GCC12_FALSE_RESTRICT(s.script.line_tok[2] = "0";)
  for (int r = 1; r <= m.node_count; ++r) m.node_flag[z(r)][2] = r > old_count;
  const std::string tolerance = model::number_text(item_real(s, i, 1));
  // 7.-8.
  Set_Node_Merge(s, i, 0);
  // Set whatever the merge reports, since the elements already hold their middle nodes and a
  // second run would add more.
  s.elem.second_order_done = true;
  // 9.
  if (i >= 10 && !s.script.err_flag) {
    static const char* const kNames[] = {"四面体要素", "三角柱要素", "六面体要素"};
    std::string text;
    for (int k = 0; k < 3; ++k)
      if (kinds[k]) text += kNames[k];
    script::Write_Message(s, i, platform::worded(s.app.eng_mode, "%1　を、２次要素に変換しました。節点マージ値=%2", {text, tolerance}));
  }
  return i;
}

}  // namespace kv::commands
