/*
 * Holds the row-level helpers that the element commands build on. A command passes the output
 * guard, takes its row range from elem_rows_in_use, and after removing rows closes the gaps with
 * move_elem_row and empties the rest with clear_elem_tail. Rows count from 1, and flags 2 and 4
 * travel with an element.
 */
#include "commands/element/elem_rows.h"

#include <algorithm>

#include "commands/node/node_rows.h"
#include "commands/selection/set_upkeep.h"
#include "common/window_asks.h"
#include "script/info_state.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;
using model::TElemNodeRow;

int node_elem_output_count(const Session& s) { return s.output.out_count; }

bool elem_output_guard(Session& s, int i) {
  const int outs = node_elem_output_count(s);
  if (outs < 1 || s.script.macrok6) return true;
  script::Write_Message(s, i, "ERROR ERROR Elements construction must be done before output Nodes and elements ",
                        "エラー 要素作成編集は、節点・要素　出力処理前に実施願います。 　出力数=" + std::to_string(outs));
  return false;
}

// The tests go upwards and stop at the first missing pair, so a row with slot 3 filled but slot 4
// empty counts as 2.
int copy_node_count(const TElemNodeRow& r) {
  if (r[3] < 1 || r[4] < 1) return 2;
  if (r[5] < 1 || r[8] < 1) return 4;
  if (r[9] < 1 || r[10] < 1) return 8;
  return 10;
}

bool node_exists(ModelStore& m, long long n) { return find_node_row(m, n) != 0; }

int elem_rows_in_use(const ModelStore& m) {
  // Row 0 is unused, hence the minus one; the inner max keeps the clamp range valid when an array
  // is empty.
  const long long cap = static_cast<long long>(std::min(m.elem_node.size(), m.elem_attr.size())) - 1;
  return static_cast<int>(std::clamp<long long>(m.elem_count, 0, std::max(0LL, cap)));
}

std::string carry_element_sets(Session& s, const std::vector<int>& new_row) {
  // Nothing is lost by a reorder, so the upkeep raises no error here.
  return elem_sakujyo_fromset(s, 0, static_cast<int>(new_row.size()) - 1, new_row, true, 1);
}

void move_elem_row(ModelStore& m, int from, int to, bool with_number, bool mid_side) {
  if (from == to) return;
  const auto f = static_cast<std::size_t>(from), t = static_cast<std::size_t>(to);
  m.elem_node[t] = m.elem_node[f];
  for (std::size_t c = 0; c <= 3; ++c) m.elem_attr[t][c] = m.elem_attr[f][c];
  // Without with_number the target row keeps its own number in column 4.
  if (with_number) m.elem_attr[t][4] = m.elem_attr[f][4];
  m.elem_flag[t][2] = m.elem_flag[f][2];
  m.elem_flag[t][4] = m.elem_flag[f][4];
  if (mid_side && f < m.res_val.size() && t < m.res_val.size())
    for (std::size_t c = 1; c <= 12; ++c) m.res_val[t][c] = m.res_val[f][c];
}

void clear_elem_tail(ModelStore& m, int kept, int old_count, bool mid_side) {
  // A negative kept counts as 0. Attributes in the tail are not reset.
  for (int r = std::max(kept, 0) + 1; r <= old_count; ++r) {
    const auto e = static_cast<std::size_t>(r);
    m.elem_node[e] = {};
    m.elem_flag[e][2] = false;
    m.elem_flag[e][4] = false;
    if (mid_side && e < m.res_val.size())
      for (std::size_t c = 1; c <= 12; ++c) m.res_val[e][c] = 0;
  }
}

void show_face_panel(Session& s) {
  if (s.app.edition != Edition::RNVetch || s.script.script_window_shown || s.info.shown) app::ask_main_window(s, &app::WindowAsks::show_face_panel, true);
}

}  // namespace kv::commands
