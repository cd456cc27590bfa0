/*
 * Measures and cuts a model through its element corners. Both entry points clamp the element count
 * to the arrays, then reach node rows through one corner walker that turns node numbers into rows.
 * The trimming first gathers boxes, then marks elements against the box centres, and only then
 * changes the store: elements are packed before nodes, because the packed elements decide which
 * node rows stay. Elements refer to nodes by number, so moving node rows needs only the number
 * lookup brought up to date.
 */
#include "model/trimming.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "model/coords.h"
#include "model/model_store.h"

namespace kv::model {
namespace {

constexpr double kLow = 10000.0, kHigh = -10000.0;

// The highest element row that can be used: rows count from 1, so an array of size 31 ends at row
// 30. The inner max keeps the upper bound at 0 for empty arrays, since std::clamp needs its bounds
// in order.
int elem_rows(const ModelStore& m) {
  const long long cap = static_cast<long long>(std::min(m.elem_node.size(), m.elem_attr.size())) - 1;
  return static_cast<int>(std::clamp<long long>(m.elem_count, 0, std::max(0LL, cap)));
}

int last_slot(const ModelStore& m) { return std::clamp(m.node_slots, 1, 10); }

// Calls f(row) for the node row of every corner of element e (filled slots,
// signs removed; a repeated corner comes twice). False at the first corner
// without a node row when stop_at_missing, which skips it otherwise.
template <class F>
bool for_corners(ModelStore& m, int e, bool stop_at_missing, F f) {
  // When a missing row stops the walk, f has already run for the corners before it, so a caller
  // that stops must be able to drop what f gathered.
  const TElemNodeRow& c = m.elem_node[static_cast<std::size_t>(e)];
  const int last = last_slot(m);
  for (int k = 1; k <= last; ++k) {
    const int n = c[static_cast<std::size_t>(k)];
    if (n == 0) continue;
    const int r = node_row(m, node_abs(n));
    if (r == 0) {
      if (stop_at_missing) return false;
      continue;
    }
    f(r);
  }
  return true;
}

// Running extents in x and y. A box that got no corner has both centres at 0, the mean of its
// start values.
struct Box {
  double xmin = kLow, xmax = kHigh, ymin = kLow, ymax = kHigh;
  void add(double x, double y) {
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  }
  double cx() const { return (xmin + xmax) / 2.0; }
  double cy() const { return (ymin + ymax) / 2.0; }
};

}  // namespace

void maxmin_xyz_ep(ModelStore& m, int P1, int P2, int KP) {
  auto& w = m.xyz_work;
  for (int k = 1; k <= 3; ++k) {
    w[static_cast<std::size_t>(k)] = kLow;
    w[static_cast<std::size_t>(k + 3)] = kHigh;
  }
  // The work array is reset before this test, so a column outside 1..3 leaves the start extents
  // there and not those of an earlier call.
  const int col = std::abs(KP);
  if (col < 1 || col > 3) return;
  const int ec = elem_rows(m);
  for (int e = 1; e <= ec; ++e) {
    const int v = m.elem_attr[static_cast<std::size_t>(e)][static_cast<std::size_t>(col)];
    if (v < P1 || v > P2) continue;
    for_corners(m, e, false, [&](int r) {
      const TNodeRow& p = m.node_xyz[static_cast<std::size_t>(r)];
      for (std::size_t k = 1; k <= 3; ++k) {
        w[k] = std::min(w[k], p[k]);
        w[k + 3] = std::max(w[k + 3], p[k]);
      }
    });
  }
}

void define_xyp(ModelStore& m, int /*Mat*/) {
  const int ec = elem_rows(m);
  const int nc = node_rows_in_use(m);

  // Boxes: A property 2, B the other elements' corners below z = 0, C the rest.
  Box A, B, C;
  for (int e = 1; e <= ec; ++e) {
    const bool prop2 = m.elem_attr[static_cast<std::size_t>(e)][1] == 2;
    const bool ok = for_corners(m, e, true, [&](int r) {
      const TNodeRow& p = m.node_xyz[static_cast<std::size_t>(r)];
      if (prop2) A.add(p[1], p[2]);
      else if (p[3] < 0) B.add(p[1], p[2]);
      else C.add(p[1], p[2]);
    });
    // Only the local boxes have been filled so far, so returning here leaves the store untouched.
    if (!ok) return;
  }

  // Marking by the mean of the corners.
  std::vector<char> removed(static_cast<std::size_t>(ec) + 1, 0);
  int listed = 0;
  for (int e = 1; e <= ec; ++e) {
    double c[3] = {0, 0, 0};
    int k = 0;
    for_corners(m, e, false, [&](int r) {
      const TNodeRow& p = m.node_xyz[static_cast<std::size_t>(r)];
      c[0] += p[1];
      c[1] += p[2];
      c[2] += p[3];
      ++k;
    });
    // An element with no filled slot has no mean; it stays unmarked and is kept. A repeated corner
    // counts twice in the sum and in k, so it weighs double.
    if (k == 0) continue;
    for (double& v : c) v /= k;
    bool mark;
    // Property 1 is compared with the box on its own side of z = 0, other properties with box A
    // whatever their z. If A spans 0..10 in x and y, its centre is 5, 5, and a property 3 element
    // with mean 3, 2 is marked.
    if (m.elem_attr[static_cast<std::size_t>(e)][1] == 1)
      mark = (c[0] < B.cx() && c[1] < B.cy() && c[2] < 0) || (c[0] < C.cx() && c[1] < C.cy() && c[2] > 0);
    else
      mark = c[0] < A.cx() && c[1] < A.cy();
    if (mark) {
      removed[static_cast<std::size_t>(e)] = 1;
      ++listed;
    }
  }
  // Marks are only collected above, so that this count can still call the trimming off before
  // anything moves.
  if (listed < 10) return;

  // Elements: the kept rows move down, their nodes are marked.
  std::vector<char> used(static_cast<std::size_t>(nc) + 1, 0);
  const int last = last_slot(m);
  int kept = 0;
  // kept never passes e, so a row is read before it is overwritten. With row 2 of 4 removed, rows
  // 3 and 4 become 2 and 3, and column 4 of the attributes takes the new row number.
  for (int e = 1; e <= ec; ++e) {
    if (removed[static_cast<std::size_t>(e)]) continue;
    ++kept;
    TElemNodeRow& to = m.elem_node[static_cast<std::size_t>(kept)];
    to = m.elem_node[static_cast<std::size_t>(e)];
    for (int k = 1; k <= last; ++k) to[static_cast<std::size_t>(k)] = node_abs(to[static_cast<std::size_t>(k)]);
    TElemAttrRow& at = m.elem_attr[static_cast<std::size_t>(kept)];
    at = m.elem_attr[static_cast<std::size_t>(e)];
    at[4] = kept;
    // This must run before the node rows move, as the lookup still gives the old rows that used is
    // indexed by.
    for_corners(m, kept, false, [&](int r) { used[static_cast<std::size_t>(r)] = 1; });
  }
  m.elem_count = kept;

  // Nodes: the used rows move down; removed numbers leave the lookup.
  int i = 0;
  for (int j = 1; j <= nc; ++j) {
    const int num = m.node_num[static_cast<std::size_t>(j)];
    if (!used[static_cast<std::size_t>(j)]) {
      // The entry is cleared only if it points at this very row; where another row carries the
      // same number, its entry survives.
      if (num >= 1 && static_cast<std::size_t>(num) < m.node_index.size() &&
          m.node_index[static_cast<std::size_t>(num)] == j)
        m.node_index[static_cast<std::size_t>(num)] = 0;
      continue;
    }
    ++i;
    m.node_num[static_cast<std::size_t>(i)] = num;
    set_node_index(m, num, i);
    for (std::size_t k = 1; k <= 3; ++k) m.node_xyz[static_cast<std::size_t>(i)][k] = m.node_xyz[static_cast<std::size_t>(j)][k];
  }
  // Clears the numbers left behind in the rows after the last kept one, which would otherwise
  // repeat nodes already moved down.
  for (int j = i + 1; j <= nc; ++j) m.node_num[static_cast<std::size_t>(j)] = 0;
  m.node_count = i;
}

}  // namespace kv::model
