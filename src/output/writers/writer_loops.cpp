/*
 * Decides in one pass whether the chosen node rows can be walked in row order, and builds the
 * sorted table used by each() only when they cannot.
 */
#include "output/writers/writer_loops.h"

#include <algorithm>

#include "model/set_store.h"


namespace kv::output {

ChosenNodes::ChosenNodes(const model::ModelStore& m, const model::SetStore& sets, std::size_t col) : m_(m), col_(col) {
  bool row_order = false;
  for (int j = 1; j <= sets.set_count && !row_order; ++j)
    row_order = sets.kind(j) == 1 && sets.set_mark[static_cast<std::size_t>(j)];
  bool ascending = true;
  std::int64_t last = INT64_MIN;
  for (int r = 1; r <= m.node_count; ++r) {
    if (!chosen_for_output(m, r, col)) continue;
    ++count_;
    const std::int64_t num = m.node_num[static_cast<std::size_t>(r)];
    ascending = ascending && num >= last;
    last = num;
  }
  if (row_order || ascending) return;
  // The offset 0x80000000 makes negative numbers sort before positive ones. The row in the low
  // half settles ties: number 5 in row 3 precedes number 5 in row 7.
  order_.reserve(static_cast<std::size_t>(count_));
  for (int r = 1; r <= m.node_count; ++r)
    if (chosen_for_output(m, r, col))
      order_.push_back((static_cast<std::uint64_t>(m.node_num[static_cast<std::size_t>(r)] + 0x80000000LL) << 32) |
                       static_cast<std::uint32_t>(r));
  std::sort(order_.begin(), order_.end());
}

}  // namespace kv::output
