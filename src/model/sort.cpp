#include "model/sort.h"

#include <cstddef>

#include "platform/parallel.h"

namespace kv::model {

namespace {

// Key buffers: the store's own array, or a borrowed column of the node rows.
struct FlatKeys {
  double* p;
  double& operator[](std::size_t i) const { return p[i]; }
};
struct DepthKeys {
  TNodeRow* rows;
  std::size_t col;
  double& operator[](std::size_t i) const { return rows[i][col]; }
};

struct Arrays {
  double* key;
  int* idx;
  int* tmp_idx;
};

// Merges lo..mid1-1 and mid1..hi through buffer positions 0..hi-lo. The left
// element goes first only when the right key is strictly greater, so on equal
// keys the right run comes first: the order node numbering has always had.
// Buffer positions start at off, so that merges of separate ranges can run at
// the same time.
template <class Buf>
void merge_runs(const Arrays& a, Buf kb, int lo, int mid1, int hi, std::size_t off = 0) {
  double* key = a.key;
  int* idx = a.idx;
  int i = lo, j = mid1;
  std::size_t t = off;
  while (i < mid1 && j <= hi) {
    if (key[j] > key[i]) {
      kb[t] = key[i];
      a.tmp_idx[t] = idx[i];
      ++i;
    } else {
      kb[t] = key[j];
      a.tmp_idx[t] = idx[j];
      ++j;
    }
    ++t;
  }
  while (i < mid1) {
    kb[t] = key[i];
    a.tmp_idx[t] = idx[i];
    ++i;
    ++t;
  }
  // A rest of the right run already stands where it belongs.
  for (std::size_t k = off; k < t; ++k) {
    key[static_cast<std::size_t>(lo) + k - off] = kb[k];
    idx[static_cast<std::size_t>(lo) + k - off] = a.tmp_idx[k];
  }
}

// The halves of the top levels of a long range are sorted on separate cores:
// the same splits and merges, so the same order as on one core.
constexpr int kRangeForCores = 50000;

template <class Buf>
void sort_rec(const Arrays& a, Buf kb, int lo, int hi, int root, int levels) {
  if (lo >= hi) return;
  int mid = lo + (hi - lo) / 2;
  if (levels > 0 && hi - lo >= kRangeForCores) {
    platform::run_parts(2, 2, [&](int part, long long, long long) {
      if (part == 0) sort_rec(a, kb, lo, mid, root, levels - 1);
      else sort_rec(a, kb, mid + 1, hi, root, levels - 1);
    });
  } else {
    sort_rec(a, kb, lo, mid, root, 0);
    sort_rec(a, kb, mid + 1, hi, root, 0);
  }
  merge_runs(a, kb, lo, mid + 1, hi, static_cast<std::size_t>(lo - root));
}

template <class Buf>
void sort_rec(const Arrays& a, Buf kb, int lo, int hi) {
  int levels = 0;
  for (int w = platform::worker_count(); w > 1; w /= 2) ++levels;
  sort_rec(a, kb, lo, hi, lo, levels);
}

// True when lo..hi lies within the sort arrays and the chosen buffers.
bool fits(const ModelStore& m, int lo, int hi, bool borrow) {
  if (lo < 0 || hi < lo) return false;
  const auto h = static_cast<std::size_t>(hi);
  const auto span = static_cast<std::size_t>(hi - lo);
  if (h >= m.sort_key.size() || h >= m.sort_index.size() || span >= m.sort_tmp_index.size()) return false;
  if (borrow) {
    return m.caps.depth_col >= 0 && static_cast<std::size_t>(m.caps.depth_col) < std::tuple_size_v<TNodeRow> &&
           span < m.node_xyz.size();
  }
  return span < m.sort_tmp_key.size();
}

Arrays arrays(ModelStore& m) { return {m.sort_key.data(), m.sort_index.data(), m.sort_tmp_index.data()}; }
FlatKeys flat(ModelStore& m) { return {m.sort_tmp_key.data()}; }
DepthKeys depth(ModelStore& m) { return {m.node_xyz.data(), static_cast<std::size_t>(m.caps.depth_col)}; }

bool borrowing(const ModelStore& m) { return m.caps.face_limit >= 0; }

// One sort pass by the variant the face limit chooses; false when the range
// does not fit.
bool sort_pass(ModelStore& m, int lo, int hi) {
  const bool borrow = borrowing(m);
  if (!fits(m, lo, hi, borrow)) return false;
  if (borrow)
    sort_rec(arrays(m), depth(m), lo, hi);
  else
    sort_rec(arrays(m), flat(m), lo, hi);
  return true;
}

bool out_of_order(const ModelStore& m, int lo, int hi) {
  const double* key = m.sort_key.data();
  for (int i = lo; i < hi; ++i)
    if (key[i] > key[i + 1]) return true;
  return false;
}

}  // namespace

void MergeSort(ModelStore& m, int lo, int hi) {
  if (lo >= hi) return;
  if (sort_pass(m, lo, hi) && borrowing(m) && m.reproject_depth) m.reproject_depth();
}

void MergeSort_Perfect(ModelStore& m, int lo, int hi) {
  if (lo >= hi) return;
  // One pass leaves no key above its successor (a NaN compares as in order),
  // so the test ends the loop at once; it stays as the guarantee.
  while (sort_pass(m, lo, hi) && out_of_order(m, lo, hi)) {
  }
}

void Narabie2x(ModelStore& m, int n) { MergeSort(m, 1, n); }

}  // namespace kv::model
