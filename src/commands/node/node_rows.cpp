/*
 * Reads script items as numbers, guards the node and element capacities, and adds node rows so
 * that node_xyz, node_num and node_index stay in step. Rows count from 1, which lets 0 stand for
 * "no such row" in the lookup and the append. A caller tests a number with node_number_ok and
 * looks it up with find_node_row before append_node_row, which itself checks just the room left.
 * The checks write no message; the separate error functions do that.
 */
#include "commands/node/node_rows.h"

#include <algorithm>

#include "model/coords.h"
#include "model/sort.h"
#include "model/text.h"
#include "platform/page_advice.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

double item_real(Session& s, int i, int k) {
  const std::string& t = s.script.line_tok[static_cast<std::size_t>(k)];
  return t.empty() ? 0.0 : script::Buf_To_Float(s, i, t);
}

int item_int(Session& s, int i, int k) {
  const std::string& t = s.script.line_tok[static_cast<std::size_t>(k)];
  return t.empty() ? 0 : script::Buf_to_Int(s, i, t);
}

std::string item_lower(const Session& s, int k) { return model::lower_copy(s.script.line_tok[static_cast<std::size_t>(k)]); }

int find_node_row(ModelStore& m, long long n) {
  if (n < 1 || n > m.caps.node_num_max || static_cast<std::size_t>(n) >= m.node_index.size()) return 0;
  const int r = m.node_index[static_cast<std::size_t>(n)];
  // A zero entry ends the lookup without a search, so a writer that skips set_node_index leaves
  // its node invisible here.
  if (r == 0) return 0;
  // The entry counts while its row still holds n: if entry 7 names row 3 but node_num[3] is 9,
  // model::node_row has to decide.
  if (r >= 1 && r <= model::node_rows_in_use(m) && m.node_num[static_cast<std::size_t>(r)] == n) return r;
  return model::node_row(m, static_cast<int>(n));
}

bool node_number_ok(const ModelStore& m, long long n) {
  return n >= 1 && n < m.caps.node_num_max && static_cast<std::size_t>(n) < m.node_index.size();
}

void node_number_error(Session& s, int i) {
  const std::string mx = std::to_string(s.model.caps.node_num_max);
  script::Write_Message(s, i, "Error Error Node Number must be greater than 0.　　amd must be less than " + mx,
      "エラー   節点番号は、正の整数でないといけません。 上限値を超えても行けません" + mx);
}

int node_row_limit(const ModelStore& m) {
  long long lim = static_cast<long long>(m.caps.ne_capacity) - 2;
  // Row 0 is not used, so an array of 900 entries ends at row 899; with ne_capacity 1000 the other
  // bound is 998, and the smaller one wins.
  const std::size_t arrays = std::min({m.node_xyz.size(), m.node_num.size(), m.node_flag.size()});
  lim = std::min(lim, static_cast<long long>(arrays) - 1);
  return static_cast<int>(std::max(0LL, lim));
}

void node_capacity_error(Session& s, int i, std::string_view en) {
  script::Write_Message(s, i, en, "エラー　節点数が" + std::to_string(s.model.caps.ne_capacity) + " 超過です。");
}

int append_node_row(ModelStore& m, int num) {
  if (m.node_count < 0 || m.node_count >= node_row_limit(m)) return 0;
  const int row = ++m.node_count;
  auto& p = m.node_xyz[static_cast<std::size_t>(row)];
  p[0] = p[1] = p[2] = p[3] = 0.0;  // columns 4..6 are the view's scratch and may hold fill positions
  m.node_num[static_cast<std::size_t>(row)] = num;
  model::set_node_index(m, num, row);
  return row;
}

void take_node_rows(ModelStore& m, long long rows, long long low, long long high) {
  constexpr long long kManyRows = 65536;
  // Trimmed to the room left first, so the pages taken below stay inside the arrays.
  rows = std::min(rows, static_cast<long long>(node_row_limit(m)) - m.node_count);
  if (rows < kManyRows || m.node_count < 0) return;
  // A copy that will be refused for its numbers takes nothing, and one onto
  // numbers that are there already writes rows it has.
  if (!node_number_ok(m, low) || !node_number_ok(m, high)) return;
  if (find_node_row(m, low) != 0 || find_node_row(m, high) != 0) return;
  const auto first = static_cast<std::size_t>(m.node_count) + 1;
  platform::take_pages_on_cores(m.node_xyz, first, static_cast<std::size_t>(rows));
  platform::take_pages_on_cores(m.node_num, first, static_cast<std::size_t>(rows));
  // For 100000 rows numbered one by one the span is well under 200000 and the index pages are
  // taken; with numbers ten apart it is near a million and they are left.
  if (high - low < 2 * rows)
    platform::take_pages_on_cores(m.node_index, static_cast<std::size_t>(low), static_cast<std::size_t>(high - low + 1));
}

int elem_row_limit(const ModelStore& m) {
  long long lim = static_cast<long long>(m.caps.ne_capacity) - 2;
  lim = std::min(lim, static_cast<long long>(std::min(m.elem_node.size(), m.elem_attr.size())) - 1);
  return static_cast<int>(std::max(0LL, lim));
}

void elem_capacity_error(Session& s, int i) {
  script::Write_Message(s, i, "Error Total Number of Elements exceed limitation.",
      "エラー　要素数が　" + std::to_string(s.model.caps.ne_capacity) + "　を超えています。");
}

void sort_items_by_key(model::ModelStore& m, std::vector<int>& items, std::vector<double>& keys) {
  const std::size_t n = items.size();
  // Slots 1..n are used, so an array must be longer than n. This path overwrites sort_key and
  // sort_index, and a list kept there does not survive the call.
  const bool shared = m.sort_key.size() > n && m.sort_index.size() > n && m.sort_tmp_index.size() > n &&
                      (m.caps.face_limit >= 0 || m.sort_tmp_key.size() > n);
  if (shared) {
    for (std::size_t k = 0; k < n; ++k) {
      m.sort_key[k + 1] = keys[k];
      // The 0-based origin travels with its key: keys 3, 1, 2 leave origins 1, 2, 0, and items 10,
      // 20, 30 come out as 20, 30, 10.
      m.sort_index[k + 1] = static_cast<int>(k);
    }
    model::MergeSort_Perfect(m, 1, static_cast<int>(n));
    std::vector<int> out(n);
    for (std::size_t k = 0; k < n; ++k) {
      out[k] = items[static_cast<std::size_t>(m.sort_index[k + 1])];
      keys[k] = m.sort_key[k + 1];
    }
    items = std::move(out);
    return;
  }
  std::vector<std::size_t> idx(n);
  for (std::size_t k = 0; k < n; ++k) idx[k] = k;
  std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<int> out(n);
  std::vector<double> out_keys(n);
  for (std::size_t k = 0; k < n; ++k) out[k] = items[idx[k]], out_keys[k] = keys[idx[k]];
  items = std::move(out);
  keys = std::move(out_keys);
}

}  // namespace kv::commands
