/*
 * Carries flags from elements to their nodes within one flag column, going from a flagged element
 * through its node numbers and the rebuilt index to node rows. With mode -2 the nodes from the
 * base up start flagged and lose the flag if a flagged element uses them, which leaves the nodes
 * outside those elements.
 */
#include "commands/selection/node_seall.h"

#include <algorithm>
#include <cstdlib>

#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "model/element_geometry.h"
#include "session/session.h"

namespace kv::commands {

int setten_sel_seall(Session& s, int, int c, int mode) {
  auto& m = s.model;
  const auto C = static_cast<std::size_t>(std::abs(c));
  if (C < 1 || C > 4) return 0;
  model::rebuild_node_index(m);
  const int base = s.sel.sel_rec.node_base;
  if (mode == 0 || mode == -2) {
    for (int r = 1; r <= m.node_count; ++r) {
      const auto R = static_cast<std::size_t>(r);
      if (m.node_num[R] >= base) m.node_flag[R][C] = mode == -2;
    }
  }
  const bool on = mode >= 0;
  const int nmax = static_cast<int>(m.node_index.size()) - 1;
  // elem_base counts element rows, whereas node_base is compared with node numbers.
  for (int e = std::max(1, s.sel.sel_rec.elem_base); e <= m.elem_count; ++e) {
    const auto E = static_cast<std::size_t>(e);
    if (!m.elem_flag[E][C]) continue;
    // A wedge keeps its six nodes in eight slots (3 = 4, 7 = 8).
    int nn = model::define_nm(m, e);
    if (nn == 6) nn = 8;
    for (int k = 1; k <= nn && k <= 10; ++k) {
      const int n = m.elem_node[E][static_cast<std::size_t>(k)];
      // Slots whose number lies outside the index are skipped, as are numbers without a valid row.
      if (n < 1 || n > nmax) continue;
      const int r = m.node_index[static_cast<std::size_t>(n)];
      if (r >= 1 && r <= m.node_count) m.node_flag[static_cast<std::size_t>(r)][C] = on;
    }
  }
  int count = 0;
  for (int r = 1; r <= m.node_count; ++r) {
    const auto R = static_cast<std::size_t>(r);
    if (m.node_num[R] < base) m.node_flag[R][C] = false;
    else if (m.node_flag[R][C]) ++count;
  }
  return count;
}

}  // namespace kv::commands
