/*
 * Drops unused node rows in two passes: it marks the rows that elements reach through node_index,
 * then slides the marked rows down over the gaps.
 */
#include "model/cleanup.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "model/coords.h"
#include "model/message_channel.h"
#include "model/numbers.h"
#include "model/text.h"

namespace kv::model {

// node_index must match the rows on entry, since a used node it misses is dropped.
void node_from_elem(ModelStore& m) {
  const int rows = node_rows_in_use(m);
  for (int r = 1; r <= rows; ++r) m.node_flag[static_cast<std::size_t>(r)][1] = false;

  const int ec = std::clamp(m.elem_count, 0, static_cast<int>(m.elem_node.size()) - 1);
  for (int e = 1; e <= ec; ++e) {
    const TElemNodeRow& c = m.elem_node[static_cast<std::size_t>(e)];
    // Slots 3 or 4 empty leave two nodes, 5 or 8 empty four; 9 and 10 both filled give ten.
    int last = 8;
    if (c[3] <= 0 || c[4] <= 0)
      last = 2;
    else if (c[5] <= 0 || c[8] <= 0)
      last = 4;
    else if (c[9] > 0 && c[10] > 0)
      last = 10;
    for (int k = 1; k <= last; ++k) {
      const int n = c[static_cast<std::size_t>(k)];
      if (n < 1 || static_cast<std::size_t>(n) >= m.node_index.size()) continue;  // empty or a mark
      const int r = m.node_index[static_cast<std::size_t>(n)];
      if (r >= 1 && r <= rows) m.node_flag[static_cast<std::size_t>(r)][1] = true;
    }
  }

  int i = 0;
  // i never passes j, so no unread row is overwritten: with rows 1 and 3 of three marked, row 3
  // moves to 2.
  for (int j = 1; j <= rows; ++j) {
    if (!m.node_flag[static_cast<std::size_t>(j)][1]) continue;
    ++i;
    if (i == j) continue;
    m.node_num[static_cast<std::size_t>(i)] = m.node_num[static_cast<std::size_t>(j)];
    for (std::size_t k = 1; k <= 3; ++k)
      m.node_xyz[static_cast<std::size_t>(i)][k] = m.node_xyz[static_cast<std::size_t>(j)][k];
  }
  m.node_count = i;
}

}  // namespace kv::model
