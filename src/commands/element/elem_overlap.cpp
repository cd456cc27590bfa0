/*
 * Finds pairs of selected elements where one holds a whole face of the other and just one of the
 * two belongs to the named regions, then renumbers or deletes rows by that result. Corner nodes
 * and coordinate sums are taken once per element, sorted by height, and compared only between
 * elements that share a node and lie close together. The result travels in elem_flag column 3,
 * which starts true and turns false for an overlapping element. Only after the search is complete
 * are attributes or rows changed, and deletion also remaps the element sets.
 */
#include "commands/element/elem_overlap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "commands/element/elem_rows.h"
#include "commands/element/element_state.h"
#include "commands/node/node_rows.h"
#include "commands/node/node_state.h"
#include "commands/selection/set_upkeep.h"
#include "model/index.h"
#include "platform/clock.h"
#include "platform/english_words.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

// Elements further apart than this in the summed corner coordinates are
// never compared.
constexpr double kNearSum = 10.0;

// Attribute column (1 property, 2 material, 3 type) from item 3, then from
// characters 3..5 of item 1; later matches win.
int attribute_column(const Session& s) {
  int col = 1;
  const std::string& t3 = s.script.line_tok[3];
  const std::pair<const char*, int> words[] = {{"属性", 1},     {"材料", 2},     {"タイプ", 3},
                                               {"要素属性", 1}, {"要素材料", 2}, {"要素タイプ", 3}};
  for (const auto& [w, c] : words)
    if (t3.starts_with(w)) col = c;
  const std::string t1 = item_lower(s, 1);
  // Characters 3 to 5 of item 1 are tested after item 3, so a word such as "xxmat" selects column
  // 2 whatever item 3 says.
  const std::string mid = t1.size() > 2 ? t1.substr(2, 3) : std::string();
  if (mid == "rea") col = 1;
  if (mid == "mat") col = 2;
  if (mid == "typ") col = 3;
  return col;
}

// A snapshot of one element, indexed by row number, so the pair search needs no further node
// lookups.
struct Corners {
  std::array<int, 8> nodes{};
  int count = 0;  // 8 when slot 8 holds a node, else 4
  std::array<double, 3> sum{};
};

Corners corners_of(ModelStore& m, int e) {
  Corners c;
  const auto& row = m.elem_node[z(e)];
  c.count = row[8] > 0 ? 8 : 4;
  for (int k = 1; k <= c.count; ++k) c.nodes[z(k - 1)] = row[z(k)];
  // The sum covers slots 1 to 4 even for an element with 8 corners, and a corner whose node has no
  // row adds nothing. The sums are totals, not averages: two elements whose first four corners lie
  // 3 apart in z on average differ by 12, which is beyond kNearSum.
  for (int k = 1; k <= 4; ++k) {
    const int r = find_node_row(m, std::llabs(static_cast<long long>(row[z(k)])));
    if (r < 1) continue;
    for (std::size_t a = 0; a < 3; ++a) c.sum[a] += m.node_xyz[z(r)][a + 1];
  }
  return c;
}

// Every node of slots first..first+3 of a occurs among b's nodes.
bool face_within(const Corners& a, int first, const Corners& b) {
  // Order and repetition do not matter: a face 5, 6, 7, 7 is within 7, 6, 5, 9. Only the first
  // count entries of b are searched, so its unused slots cannot match.
  for (int k = first; k < first + 4; ++k) {
    const int n = a.nodes[z(k)];
    if (std::find(b.nodes.begin(), b.nodes.begin() + b.count, n) == b.nodes.begin() + b.count) return false;
  }
  return true;
}

// The progress bar is hidden on every return.
struct Progress {
  // Tied to scope because the pair search can leave early when the stop flag is set.
  platform::UiHost& ui;
  ~Progress() { ui.progress(0, 0, {}); }
};

}  // namespace

int Set_Elem_Shell_Merge(Session& s, int i, int) {
  ModelStore& m = s.model;
  const int defer = item_int(s, i, 1);
  if (s.script.err_flag) return i;
  if (defer != 0 && !s.output.save_flag[0]) {
    if (!s.app.eng_mode) script::Write_Message(s, i, " 重複節点削除処理は、形状保存時のみ行います。");
    return i;
  }
  const int col = attribute_column(s);
  const int v = item_int(s, i, 2);
  std::vector<int> regions;
  // Empty items are skipped. With no region named, both elements of a pair count as outside, so
  // nothing is marked as overlapping.
  for (int k = 4; k <= 7; ++k)
    if (!s.script.line_tok[z(k)].empty()) regions.push_back(item_int(s, i, k));
  if (s.script.err_flag) return i;
  auto in_regions = [&](int value) { return std::find(regions.begin(), regions.end(), value) != regions.end(); };

  // 1. Highest sum of z first.
  const int n = elem_rows_in_use(m);
  std::vector<Corners> corners(z(n) + 1);
  std::vector<int> order(z(n));
  std::vector<double> keys(z(n));
  for (int e = 1; e <= n; ++e) {
    corners[z(e)] = corners_of(m, e);
    order[z(e - 1)] = e;
    // The key is negated so that an ascending sort puts the highest element first.
    keys[z(e - 1)] = -corners[z(e)].sum[2];
    m.elem_flag[z(e)][3] = true;
  }
  sort_items_by_key(m, order, keys);
  Progress bar{s.ui};
  s.ui.progress(1, n, {});

  // 2. A pair holds a face of the earlier element (in key order) among the
  // later one's nodes, so the later one uses the face's first node: only the
  // elements that use slot 1 or slot 5 of the earlier one are candidates,
  // found through a list of (node, element) pairs sorted by node.
  std::vector<int> pos(z(n) + 1, 0);
  // The inverse of order: pos gives the 1-based place of an element in the sorted sequence. The
  // keys are read by that place too, so they have to be sorted along with order.
  for (int k = 1; k <= n; ++k) pos[z(order[z(k - 1)])] = k;
  std::vector<std::pair<int, int>> users;
  users.reserve(z(n) * 4);
  for (int e = 1; e <= n; ++e)
    for (int k = 0; k < corners[z(e)].count; ++k) users.emplace_back(corners[z(e)].nodes[z(k)], e);
  std::sort(users.begin(), users.end());
  // An element that repeats a node, such as a triangle stored with its third node twice, would
  // otherwise be listed twice under it.
  users.erase(std::unique(users.begin(), users.end()), users.end());
  // The entry of an element in seen holds the last earlier element that took it as a candidate.
  // Rows start at 1, so the initial 0 matches none and the array needs no clearing between rounds.
  std::vector<int> seen(z(n) + 1, 0), candidates;
  // The lower limit of 2 matters: k % 1 is never 1, so a step of 1 would never report progress.
  const int every = std::max(2, n / 4);
  platform::PumpThrottle throttle;
  for (int k = 1; k < n; ++k) {
    if (k % every == 1) s.ui.progress(k, n, {});
    if (throttle.due()) s.ui.pump();
    // Stopping here leaves rows and attributes untouched, since up to this point only the marks in
    // flag 3 have changed.
    if (s.app.stop_flag) return i;
    const int l = order[z(k - 1)];
    if (!m.elem_flag[z(l)][2]) continue;
    const Corners& cl = corners[z(l)];
    const bool l_in = in_regions(m.elem_attr[z(l)][1]);
    candidates.clear();
    for (const int first : {0, 4}) {
      if (first == 4 && cl.count != 8) break;
      const int node = cl.nodes[z(first)];
      // Element numbers start at 1, so the pair (node, 0) sorts before every real entry of that
      // node.
      auto it = std::lower_bound(users.begin(), users.end(), std::pair{node, 0});
      for (; it != users.end() && it->first == node; ++it)
        if (pos[z(it->second)] > k && seen[z(it->second)] != l) {
          seen[z(it->second)] = l;
          candidates.push_back(it->second);
        }
    }
    for (const int e : candidates) {
      // A cheap test on z alone; the later element's key is never the smaller one, so no absolute
      // value is needed.
      if (keys[z(pos[z(e)] - 1)] - keys[z(k - 1)] > kNearSum) continue;
      if (!m.elem_flag[z(e)][2]) continue;
      const Corners& ce = corners[z(e)];
      double d = 0;
      for (std::size_t a = 0; a < 3; ++a) d += std::fabs(cl.sum[a] - ce.sum[a]);
      if (d > kNearSum) continue;
      const bool e_in = in_regions(m.elem_attr[z(e)][1]);
      const int holding = int{face_within(cl, 0, ce)} + int{cl.count == 8 && face_within(cl, 4, ce)};
      // Exactly one of the two must lie in the named regions, and that one is marked. With region
      // 5 named, a shell of property 5 on a solid of property 2 marks the shell, whichever comes
      // first in the order.
      if (holding == 0 || l_in == e_in) continue;
      m.elem_flag[z(l_in ? l : e)][3] = false;
    }
  }

  // 3.
  auto overlapping = [&](int e) { return !m.elem_flag[z(e)][3]; };
  // Any v below 1 goes on to deletion; only -1 keeps the overlapping elements, and every other
  // value removes them.
  if (v >= 1) {
    int marked = 0;
    for (int e = 1; e <= n; ++e)
      if (overlapping(e)) m.elem_attr[z(e)][z(col)] = v, ++marked;
    static const char* const kWhat[] = {"", "重なり要素の属性番号を。", "重なり要素の材料番号を。", "重なり要素のタイプ番号を。"};
    script::Write_Message(
        s, i,
        marked == 0 ? platform::in_language(s.app.eng_mode, "重なり要素はありませんでした")
                    : platform::worded(s.app.eng_mode, "%1%2　に設定しました。重なり数＝%3",
                                       {platform::in_language(s.app.eng_mode, kWhat[col]), std::to_string(v), std::to_string(marked)}));
    return i;
  }
  // Deleting: whole rows move up and the element sets follow; a set may lose
  // the members that were deleted.
  const bool keep_others = v == -1;
  // Maps old rows to new ones, with 0 for a deleted row. If rows 2 and 4 of 5 go, the map reads 1,
  // 0, 2, 0, 3 and w ends at 3.
  std::vector<int> new_row(z(n) + 1, 0);
  int w = 0;
  for (int e = 1; e <= n; ++e) {
    const bool gone = keep_others ? !overlapping(e) && in_regions(m.elem_attr[z(e)][z(col)]) : overlapping(e);
    if (gone) continue;
    // The target never lies after the source, so working upwards never overwrites a row still to
    // be read.
    move_elem_row(m, e, ++w, !keep_others, s.elem.second_order_shown);
    new_row[z(e)] = w;
  }
  const int deleted = n - w;
  clear_elem_tail(m, w, n, s.elem.second_order_shown);
  if (keep_others)
    for (int e = w + 1; e <= n; ++e) m.elem_attr[z(e)][1] = m.elem_attr[z(e)][2] = m.elem_attr[z(e)][3] = 1;
  std::string sets;
  // The sets are remapped with the old count n and the full map, before elem_count drops to w.
  if (deleted > 0) sets = elem_sakujyo_fromset(s, i, n, new_row, true, 1);
  m.elem_count = w;
  std::string text;
  const bool en = s.app.eng_mode;
  if (keep_others)
    text = deleted == 0 ? platform::in_language(en, "削除要素（重なりのない要素）はありませんでした")
                        : platform::worded(en, "重なりのない要素を削除しました。削除数＝%1", {std::to_string(deleted)});
  else
    text = deleted == 0 ? platform::in_language(en, "重なり要素はありませんでした")
                        : platform::worded(en, "重なり要素を削除しました。削除数＝%1", {std::to_string(deleted)});
  script::Write_Message(s, i, text + sets);
  return i;
}

}  // namespace kv::commands
