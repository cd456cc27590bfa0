/*
 * Turns a choice of elements into a list of 1-based row numbers, so that a conversion loops over
 * one vector whatever the script items said. The lists hold only rows in use.
 */
#include "commands/element/elem_forms.h"

#include <algorithm>

#include "commands/element/elem_rows.h"
#include "commands/node/node_rows.h"
#include "session/session.h"

namespace kv::commands {

std::vector<int> selected_rows(const model::ModelStore& m) {
  std::vector<int> rows;
  const int n = elem_rows_in_use(m);
  for (int e = 1; e <= n; ++e)
    if (m.elem_flag[static_cast<std::size_t>(e)][2]) rows.push_back(e);
  return rows;
}

std::vector<int> range_rows(const model::ModelStore& m, long long first, long long last) {
  std::vector<int> rows;
  // Both limits are clamped in long long before the cast to int; with 10 rows, 8 to 99 gives 8, 9,
  // 10.
  for (long long e = std::max(first, 1LL); e <= std::min<long long>(last, elem_rows_in_use(m)); ++e) rows.push_back(static_cast<int>(e));
  return rows;
}

std::vector<int> last_rows_down(const model::ModelStore& m, long long n) {
  std::vector<int> rows;
  const int count = elem_rows_in_use(m);
  // With 10 rows and n = 3 this gives 10, 9, 8; a larger n stops at row 1.
  for (long long e = count; e >= std::max(1LL, count - n + 1); --e) rows.push_back(static_cast<int>(e));
  return rows;
}

bool is_add_item(const Session& s, int k, bool short_word) {
  const std::string t = item_lower(s, k);
  return t == "add" || (short_word && t == "a");
}

// Attributes are left as they are, and the caller must keep the upper limit inside the table.
void clear_rows(model::ModelStore& m, int from, int to) {
  for (int e = std::max(from, 1); e <= to; ++e) {
    m.elem_node[static_cast<std::size_t>(e)] = {};
    m.elem_flag[static_cast<std::size_t>(e)][2] = false;
  }
}

}  // namespace kv::commands
