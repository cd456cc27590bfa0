#include "commands/node/node_merge.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "commands/element/elem_rows.h"
#include "commands/element/element_state.h"
#include "commands/node/node_rows.h"
#include "commands/selection/selection_state.h"
#include "commands/selection/set_upkeep.h"
#include "model/coords.h"
#include "model/faces.h"
#include "model/index.h"
#include "model/numbers.h"
#include "model/run_stats.h"
#include "model/view_transform.h"
#include "script/info_state.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

constexpr int kPreScanWindow = 20;
constexpr int kCallerNoRefusal = -123;


std::string real(double v) { return model::number_text(v); }

double sq_dist(const ModelStore& m, int a, int b) {
  const auto& p = m.node_xyz[z(a)];
  const auto& q = m.node_xyz[z(b)];
  const double dx = p[1] - q[1], dy = p[2] - q[2], dz = p[3] - q[3];
  return dx * dx + dy * dy + dz * dz;
}

// Node rows in ascending order of their projection on a direction tilted
// 0.2 degrees from z in both view angles (unit length, so nodes closer than
// t have keys closer than t). The view centre would only shift every key.
void key_order(ModelStore& m, int n, std::vector<int>& ord, std::vector<double>& key) {
  const model::ZbufKey zbuf(0.2, 0.2, 0.0, 0.0);
  auto key_of = [&](int r) { return zbuf(m.node_xyz[z(r)]); };
  std::vector<int> rows(z(n));
  std::vector<double> keys(z(n));
  for (int r = 1; r <= n; ++r) rows[z(r - 1)] = r, keys[z(r - 1)] = key_of(r);
  sort_items_by_key(m, rows, keys);
  ord.assign(z(n) + 1, 0);
  key.assign(z(n) + 1, 0.0);
  for (int p = 1; p <= n; ++p) ord[z(p)] = rows[z(p - 1)], key[z(p)] = keys[z(p - 1)];
}

// The groups of the merge proper: anchors in key order, each taking the
// selected, not yet absorbed nodes after it within t in key and closer than
// t to the anchor itself. Candidates come from a hash of cells of size 2t,
// so the groups are those of the walk along the key order. survivor[p] is
// the surviving number for every absorbed position, 0 elsewhere. False when
// the stop flag ended the search (nothing is changed then).
bool find_groups(Session& s, const std::vector<int>& ord, const std::vector<double>& key, const std::vector<char>& sel,
                 double t, std::vector<int>& survivor) {
  ModelStore& m = s.model;
  const int n = static_cast<int>(ord.size()) - 1;
  const double t2 = t * t;
  // Cells of twice the tolerance: a node is within t of one face per axis
  // at most, so eight cells hold all its candidates.
  const double w = 2 * t;
  auto cell = [&](int r, int c) {
    const double v = std::floor(m.node_xyz[z(r)][z(c)] / w);
    return static_cast<std::int64_t>(std::clamp(v, -1e15, 1e15));
  };
  auto upper_half = [&](int r, int c) {
    const double v = m.node_xyz[z(r)][z(c)] / w;
    return v - std::floor(v) >= 0.5;
  };
  auto code = [](std::int64_t cx, std::int64_t cy, std::int64_t cz) {
    std::uint64_t h = static_cast<std::uint64_t>(cx) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(cy) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(cz) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    h ^= h >> 33;  // cells are often multiples of a round number: mix into the low bits
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return h;
  };
  struct Cell {
    std::int64_t x, y, z;
    bool operator==(const Cell&) const = default;
  };
  // Open addressing over the cells of the selected nodes, half full: a slot
  // holds the upper half of the cell's hash and the first position in the
  // cell (0: empty), chained through next. Most cells asked for are empty;
  // a filter of 32 bits per node, small enough to stay in cache, answers
  // nearly all of those without touching the table, and the cell itself is
  // read only when the hash matches.
  std::vector<Cell> cells(z(n) + 1);
  std::vector<unsigned char> upper(z(n) + 1, 0);  // bit a: upper half of its cell along axis a
  std::size_t size = 64;
  while (size < z(n) * 2) size <<= 1;
  std::vector<std::uint64_t> table(size, 0);
  const std::size_t mask = size - 1;
  int filter_bits = 6;
  while ((std::size_t{1} << filter_bits) < z(n) * 32) ++filter_bits;
  std::vector<std::uint64_t> filter((std::size_t{1} << filter_bits) / 64, 0);
  auto filter_at = [&](std::uint64_t h) { return static_cast<std::size_t>((h * 0x9E3779B97F4A7C15ull) >> (64 - filter_bits)); };
  constexpr std::uint64_t kLow = 0xFFFFFFFF;
  // The slot of cell c (hash h): the one holding it, else the empty one
  // that ends its probe.
  auto slot_of = [&](const Cell& c, std::uint64_t h) {
    std::size_t k = static_cast<std::size_t>(h) & mask;
    while (table[k] != 0 && !((table[k] & ~kLow) == (h & ~kLow) && cells[static_cast<std::size_t>(table[k] & kLow)] == c))
      k = (k + 1) & mask;
    return k;
  };
  auto head_of = [&](const Cell& c) {
    const std::uint64_t h = code(c.x, c.y, c.z);
    const std::size_t f = filter_at(h);
    if (!((filter[f >> 6] >> (f & 63)) & 1u)) return 0;
    return static_cast<int>(table[slot_of(c, h)] & kLow);
  };
  std::vector<int> next(z(n) + 1, 0);
  for (int p = n; p >= 1; --p) {
    if (!sel[z(p)]) continue;
    const int r = ord[z(p)];
    cells[z(p)] = {cell(r, 1), cell(r, 2), cell(r, 3)};
    upper[z(p)] = static_cast<unsigned char>(upper_half(r, 1) | upper_half(r, 2) << 1 | upper_half(r, 3) << 2);
    const Cell& c = cells[z(p)];
    const std::uint64_t h = code(c.x, c.y, c.z);
    const std::size_t k = slot_of(c, h);
    next[z(p)] = static_cast<int>(table[k] & kLow);
    table[k] = (h & ~kLow) | static_cast<std::uint32_t>(p);
    const std::size_t f = filter_at(h);
    filter[f >> 6] |= std::uint64_t{1} << (f & 63);
  }
  survivor.assign(z(n) + 1, 0);
  std::vector<char> absorbed(z(n) + 1, 0);
  std::vector<int> group;
  for (int p = 1; p < n; ++p) {
    if (s.app.stop_flag) return false;
    if (!sel[z(p)] || absorbed[z(p)]) continue;
    const int rp = ord[z(p)];
    group.clear();
    const Cell c = cells[z(p)];
    const unsigned u = upper[z(p)];
    const std::int64_t sx = u & 1 ? 1 : -1, sy = u & 2 ? 1 : -1, sz = u & 4 ? 1 : -1;
    for (std::int64_t dx : {std::int64_t{0}, sx})
      for (std::int64_t dy : {std::int64_t{0}, sy})
        for (std::int64_t dz : {std::int64_t{0}, sz}) {
          // The own cell's chain runs up the positions: the later ones follow p.
          const bool own = dx == 0 && dy == 0 && dz == 0;
          for (int q = own ? next[z(p)] : head_of(Cell{c.x + dx, c.y + dy, c.z + dz}); q != 0; q = next[z(q)]) {
            if (q <= p || absorbed[z(q)] || key[z(q)] - key[z(p)] > t) continue;
            if (sq_dist(m, rp, ord[z(q)]) < t2) group.push_back(q);
          }
        }
    if (group.empty()) continue;
    group.push_back(p);
    int keep = p;
    for (int q : group)
      if (m.node_num[z(ord[z(q)])] < m.node_num[z(ord[z(keep)])]) keep = q;
    const int number = m.node_num[z(ord[z(keep)])];
    for (int q : group)
      if (q != keep) absorbed[z(q)] = 1, survivor[z(q)] = number;
  }
  return true;
}

}  // namespace

int Set_Node_Merge(Session& s, int i, int) {
  const model::RunTimer timer(s.part<model::RunStats>(), model::RunStats::kNodeMerge);
  ModelStore& m = s.model;
  const bool en = s.app.eng_mode;
  const int n = model::node_rows_in_use(m);
  // 1.
  if (n < 1) {
    script::Write_Message(s, i, "");
    return 0;
  }
  if (i != kCallerNoRefusal) {
    const int outs = node_elem_output_count(s);
    if (outs >= 1 && !s.script.macrok6) {
      script::Write_Message(s, i, "ERROR Node Merge must be done before output Nodes and Elements",
                            "エラー 重複節点削除処理は、節点・要素　出力処理前に実施してください 　出力数=" + std::to_string(outs));
      return 0;
    }
  }
  // 2.
  const double t = s.script.line_tok[1].empty() ? s.sel.sel_tol : item_real(s, i, 1);
  if (s.script.err_flag) return 0;
  // 3.
  const bool carry = i != kCallerNoRefusal && m.post_panel_shown && i < 1;
  // 4.
  std::vector<int> ord;
  std::vector<double> key;
  key_order(m, n, ord, key);
  std::vector<char> sel(z(n) + 1, 0);
  int selected = 0;
  for (int p = 1; p <= n; ++p)
    if (m.node_flag[z(ord[z(p)])][2]) sel[z(p)] = 1, ++selected;
  // 5.
  const double t2 = t * t;
  const bool full_count = s.script.script_window_shown || s.info.shown;
  double dmin = 1e20;
  int close = 0;
  for (int p = 1; p <= n && (full_count || close == 0); ++p) {
    if (!sel[z(p)]) continue;
    for (int q = p + 1; q <= std::min(n, p + kPreScanWindow); ++q) {
      if (key[z(q)] > key[z(p)] + t) break;
      if (!sel[z(q)]) continue;
      const double d2 = sq_dist(m, ord[z(p)], ord[z(q)]);
      dmin = std::min(dmin, d2);
      if (d2 < t2) {
        ++close;
        if (!full_count) break;
      }
    }
  }
  const std::string report = "Minimum Distance of 2 nodes=" + real(std::sqrt(dmin)) + ")  Delt=" + real(t) +
                             "  Total Sum of Pair of Nodes closer than " + real(t) + " = " + std::to_string(close) +
                             "     Num. of Selected nodes are " + std::to_string(selected);
  // 6.
  if (close == 0) {
    script::Write_Message(s, i, "(Skip Node Merge) " + report);
    return 0;
  }
  if (full_count) script::Write_Message(s, i, report);

  // 8. The merge proper; the stop flag can end it only before anything moved.
  const double tol = std::fabs(t);
  std::vector<int> survivor;
  if (!find_groups(s, ord, key, sel, tol, survivor)) return 0;

  // Compaction: the kept nodes, back in number order unless results are shown.
  // Numbers are unique, so taking the rows in row order first changes no
  // outcome and leaves nothing to sort when rows already follow numbers.
  std::vector<int> kept;
  kept.reserve(z(n));
  if (m.post_panel_shown) {
    for (int p = 1; p <= n; ++p)
      if (survivor[z(p)] == 0) kept.push_back(ord[z(p)]);
  } else {
    std::vector<char> gone(z(n) + 1, 0);
    for (int p = 1; p <= n; ++p) gone[z(ord[z(p)])] = survivor[z(p)] != 0;
    for (int r = 1; r <= n; ++r)
      if (!gone[z(r)]) kept.push_back(r);
    auto by_number = [&](int a, int b) { return m.node_num[z(a)] < m.node_num[z(b)]; };
    if (!std::is_sorted(kept.begin(), kept.end(), by_number)) std::stable_sort(kept.begin(), kept.end(), by_number);
  }
  const int count = static_cast<int>(kept.size());
  const int removed = n - count;

  std::vector<int> old_num(z(n) + 1, 0);
  int max_num = 0;
  for (int r = 1; r <= n; ++r) {
    old_num[z(r)] = m.node_num[z(r)];
    max_num = std::max(max_num, m.node_num[z(r)]);
  }
  std::vector<model::TFlagRow> flag_copy(m.node_flag.begin(), m.node_flag.begin() + n + 1);
  // Kept rows in rising order move forward in place (a row is read before any
  // write reaches it); otherwise the moved columns are copied first.
  bool in_place = true;
  for (int k = 1; k < count && in_place; ++k) in_place = kept[z(k - 1)] < kept[z(k)];
  const bool has_vec = m.node_vec.size() > z(n);
  // Every slot moves with its node: beside the shell sides, slot 2 holds the
  // universal file's forces.
  const int layers = static_cast<int>(m.res_layer.layers());
  const bool move_layers = carry && layers > 0 && m.res_layer.rows() > z(n);
  std::vector<model::TNodeRow> xyz_copy;
  std::vector<model::TNodeVecRow> vec_copy;
  std::vector<double> layer_copy;
  if (!in_place) {
    xyz_copy.assign(m.node_xyz.begin(), m.node_xyz.begin() + n + 1);
    if (has_vec) vec_copy.assign(m.node_vec.begin(), m.node_vec.begin() + n + 1);
    if (move_layers)
      for (int r = 0; r <= n; ++r)
        for (int c = 1; c <= 9; ++c)
          for (int l = 0; l < layers; ++l) layer_copy.push_back(m.res_layer.at(z(r), c, l));
  }
  auto xyz_of = [&](int r) -> const model::TNodeRow& { return in_place ? m.node_xyz[z(r)] : xyz_copy[z(r)]; };
  auto vec_of = [&](int r) -> const model::TNodeVecRow& { return in_place ? m.node_vec[z(r)] : vec_copy[z(r)]; };
  auto layer_of = [&](int r, int c, int l) {
    return in_place ? m.res_layer.at(z(r), c, l) : layer_copy[(z(r) * 9 + z(c - 1)) * z(layers) + z(l)];
  };

  for (int r = 1; r <= n; ++r) {
    if (m.node_num[z(r)] >= 1 && z(m.node_num[z(r)]) < m.node_index.size()) m.node_index[z(m.node_num[z(r)])] = 0;
    m.node_flag[z(r)][2] = m.node_flag[z(r)][4] = false;
  }
  for (int k = 1; k <= count; ++k) {
    const int from = kept[z(k - 1)];
    m.node_num[z(k)] = old_num[z(from)];
    if (from != k || !in_place) {
      m.node_xyz[z(k)] = xyz_of(from);
      if (has_vec) {
        m.node_vec[z(k)][4] = vec_of(from)[4];
        if (carry)
          for (std::size_t c = 1; c <= 3; ++c) m.node_vec[z(k)][c] = vec_of(from)[c];
      }
      if (move_layers)
        for (int c = 1; c <= 9; ++c)
          for (int l = 0; l < layers; ++l) m.res_layer.at(z(k), c, l) = layer_of(from, c, l);
    }
    m.node_flag[z(k)][2] = flag_copy[z(from)][2];
    m.node_flag[z(k)][4] = flag_copy[z(from)][4];
    model::set_node_index(m, old_num[z(from)], k);
  }
  m.node_count = count;

  // Redirect of the element slots (and of the mid-side numbers of a
  // second-order model) from absorbed numbers to their survivors.
  std::vector<int> redirect(z(max_num) + 1, 0);
  for (int p = 1; p <= n; ++p)
    if (survivor[z(p)] != 0) redirect[z(old_num[z(ord[z(p)])])] = survivor[z(p)];
  auto target = [&](long long v) { return v > 0 && v <= max_num ? redirect[z(static_cast<int>(v))] : 0; };
  const int ecount = elem_rows_in_use(m);
  for (int e = 1; e <= ecount; ++e) {
    auto& row = m.elem_node[z(e)];
    const int slots = m.elem_attr[z(e)][3] < 0 ? 8 : model::define_nm8(m, e);
    for (int k = 1; k <= slots; ++k)
      if (const int to = target(row[z(k)])) row[z(k)] = to;
    for (int k = slots + 1; k <= 10; ++k) row[z(k)] = 0;
  }
  if (s.elem.second_order_shown && m.res_val.size() > z(ecount))
    for (int e = 1; e <= ecount; ++e)
      for (std::size_t c = 1; c <= 12; ++c) {
        double& v = m.res_val[z(e)][c];
        if (const int to = target(std::llround(v))) v = to;
      }

  std::string text = en ? (removed == 0 ? "No Nodes Deleted!.　 Tolerance=" + real(tol)
                                        : "Number of Nodes deleted(merge)=" + std::to_string(removed) + " tolerance=" + real(tol))
                        : (removed == 0 ? "削除節点はありません   判定距離=" + real(tol) + " 総節点数=" + std::to_string(count)
                                        : "削除点数=" + std::to_string(removed) + " 判定距離=" + real(tol) +
                                              "  マージ後選択点数=" + std::to_string(selected - removed) +
                                              " 総節点数=" + std::to_string(count));
  // 10. A merge may always drop set members; the line keeps that item.
  s.script.line_tok[3] = "2";
  text += node_sakujyo_fromset(s, i, n, old_num, true);
  script::Write_Message(s, i, text);
  return removed;
}

}  // namespace kv::commands
