#include "model/attr_ranges.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "model/coords.h"
#include "model/face_paint.h"
#include "model/index.h"
#include "platform/parallel.h"

namespace kv::model {
namespace {

constexpr int kSeedMin = 1000000, kSeedMax = -1000000;
// work_single entry kTableBase + v holds the colour index of value v.
constexpr int kTableBase = 10000;
constexpr int kTableTop = ModelStore::kWorkSingle - kTableBase;  // 90,000


int abs_value(int v) { return v < 0 ? (v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -v) : v; }

int elem_rows(const ModelStore& m) {
  const long long cap = static_cast<long long>(m.elem_attr.size()) - 1;
  return static_cast<int>(std::clamp<long long>(m.elem_count, 0, std::max(0LL, cap)));
}

}  // namespace

void Define_EPmax(ModelStore& m, std::string& status) {
  status = " Construct Elements Data";
  rebuild_node_index(m);
  const int ne = elem_rows(m);
  // Columns 1..3 and the element numbers (4) in one walk over the rows, a
  // large model's on every core.
  struct Range {
    std::array<int, 5> lo, hi;
  };
  Range seed;
  seed.lo.fill(kSeedMin);
  seed.hi.fill(kSeedMax);
  const auto piece = platform::walk_pieces(platform::parts_for_rows(ne), ne, seed, [&](Range& r, long long from, long long to) {
    for (auto e = static_cast<int>(from) + 1; e <= to; ++e) {
      const TElemAttrRow& a = m.elem_attr[z(e)];
      for (std::size_t c = 1; c <= 4; ++c) {
        const int v = abs_value(a[c]);
        r.lo[c] = std::min(r.lo[c], v);
        r.hi[c] = std::max(r.hi[c], v);
      }
    }
  });
  std::array<int, 5> lo = seed.lo, hi = seed.hi;
  for (const Range& r : piece)
    for (std::size_t c = 1; c <= 4; ++c) lo[c] = std::min(lo[c], r.lo[c]), hi[c] = std::max(hi[c], r.hi[c]);
  for (std::size_t c = 1; c <= 3; ++c) {
    m.attr_min[c] = lo[c];
    m.attr_max[c] = hi[c];
  }
  m.prop_range = {lo[4], hi[4]};
  if (m.prop_range[1] <= m.elem_count - 1) {
    for (int e = 1; e <= ne; ++e) m.elem_attr[z(e)][4] = e;
    // The numbers are now 1..ne.
    m.prop_range = ne >= 1 ? std::array<int, 2>{1, ne} : std::array<int, 2>{kSeedMin, kSeedMax};
  }
}

void define_max_min_e(ModelStore& m, std::vector<std::string>& elf_real, int kpr) {
  if ((kpr < 1 || kpr > 3) && kpr != 10) return;
  // The colouring values: an attribute of every element, or for 10 the
  // sharing count of every node row; read where they stand, not copied.
  int nn = 0;
  if (kpr == 10) {
    check_mesh_1b(m);
    nn = std::clamp(m.node_count, 0, static_cast<int>(m.sort_tmp_index.size()) - 1);
  }
  const int ne = elem_rows(m);
  auto each_value = [&](const auto& f) {
    if (kpr == 10)
      for (int r = 1; r <= nn; ++r) f(m.sort_tmp_index[z(r)]);
    else
      for (int e = 1; e <= ne; ++e) f(abs_value(m.elem_attr[z(e)][z(kpr)]));
  };
  int lo = kSeedMin, hi = kSeedMax;
  if (kpr != 10 || elem_rows(m) >= 1)
    each_value([&](int v) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    });
  if (kpr != 10 || elem_rows(m) >= 1) {
    m.elem_color[1] = lo;
    m.elem_color[2] = hi;
  }
  hi = m.elem_color[2];

  // Identity, then the values present marked; values above the table are
  // kept in the map, so nothing is written past work_single.
  auto& ws = m.work_single;
  const int top = std::min(std::max(kTableBase, hi), kTableTop);  // at least 1..10,000
  for (int v = 1; v <= top; ++v) ws[z(kTableBase + v)] = static_cast<float>(v);
  m.colour_index_high.clear();
  each_value([&](int v) {
    if (v <= kTableTop) ws[z(kTableBase + v)] = -1.0f;
    else m.colour_index_high[v] = -1.0f;
  });

  const int table_top = std::min(hi, kTableTop);
  bool any = !m.colour_index_high.empty();
  for (int v = 1; v <= table_top && !any; ++v) any = ws[z(kTableBase + v)] == -1.0f;
  if (any) {
    auto& list = elf_real;
    list.clear();
    int rank = 0;
    for (int v = 1; v <= table_top; ++v) {
      if (ws[z(kTableBase + v)] != -1.0f) continue;
      ws[z(kTableBase + v)] = static_cast<float>(++rank);
      list.push_back(std::to_string(v));
    }
    for (auto& [v, index] : m.colour_index_high) {
      index = static_cast<float>(++rank);
      list.push_back(std::to_string(v));
    }
  }
  m.elem_color[0] = kpr;
}

float colour_index(const ModelStore& m, int v) {
  const int a = abs_value(v);
  if (a <= kTableTop) return m.work_single[z(kTableBase + a)];
  const auto it = m.colour_index_high.find(a);
  return it == m.colour_index_high.end() ? static_cast<float>(a) : it->second;
}

}  // namespace kv::model
