/*
 * Sizes, clears and frees the bit matrix, the layer results and the large arrays of the store.
 * Both assign methods zero their sizes first and set them only once the memory is there, so after
 * a failure the object reports no rows.
 */
#include "model/model_store.h"

#include <algorithm>
#include <cstdlib>


namespace kv::model {

bool BoolMatrix::assign(std::size_t rows, std::size_t cols) {
  rows_ = cols_ = stride_ = 0;
  // Keeps the rounding up to whole words below from wrapping around.
  if (rows > static_cast<std::size_t>(-1) / 4) return false;
  // For example, 65 rows take 128 bits per column.
  const std::size_t stride = (rows + 63) / 64 * 64;
  if (cols != 0 && stride > static_cast<std::size_t>(-1) / 2 / cols) return false;
  if (!bits_.allocate(stride / 64 * cols)) return false;
  rows_ = rows;
  cols_ = cols;
  stride_ = stride;
  return true;
}

void BoolMatrix::clear_all() { bits_.zero(0, bits_.size()); }

void BoolMatrix::clear_rows(std::size_t first, std::size_t count) {
  if (first >= rows_) return;
  count = std::min(count, rows_ - first);
  for (std::size_t c = 0; c < cols_; ++c) {
    // In column 0, rows 60 to 139 clear as bits 60..63, then bits 139 down to 128, then the word
    // of bits 64..127 at once.
    std::size_t lo = c * stride_ + first, hi = lo + count;
    // Bits of the edge words one by one, the whole words between at once.
    for (; lo < hi && (lo & 63); ++lo) bits_[lo >> 6] &= ~(std::uint64_t{1} << (lo & 63));
    for (; hi > lo && (hi & 63); --hi) bits_[(hi - 1) >> 6] &= ~(std::uint64_t{1} << ((hi - 1) & 63));
    bits_.zero(lo >> 6, (hi - lo) >> 6);
  }
}

void BoolMatrix::release() {
  bits_.release();
  rows_ = cols_ = stride_ = 0;
}

bool LayerResults::assign(std::size_t rows, std::size_t layers) {
  k_ = 0;
  // Guards the product rows * 10 * layers against overflow.
  if (layers != 0 && rows > static_cast<std::size_t>(-1) / 20 / layers) return false;
  if (!v_.allocate(rows * 10 * layers)) return false;
  k_ = layers;
  return true;
}

void LayerResults::release() {
  v_.release();
  k_ = 0;
}

namespace {
// Swapping with an empty temporary gives up the old storage, which clear() need not do.
template <class V>
void drop(V& v) {
  V().swap(v);
}
template <class T>
void drop(platform::ZeroArray<T>& v) {
  v.release();
}
}  // namespace

// The capacities, constraints, work vectors, face numbering and drawing callbacks stay as they
// are.
void ModelStore::release() {
  allocated = false;
  N = F = D = R = C = 0;
  drop(plot_value); drop(node_num); drop(value_order); drop(node_xyz); drop(face_zone);
  drop(elem_node); drop(node_vec); drop(sort_key); drop(sort_tmp_index); drop(sort_tmp_key);
  drop(sort_index); drop(face_flag); drop(res_val); res_layer.release(); drop(elem_flag);
  drop(node_flag); out_elem_sel.release(); drop(faceset_face); drop(faceset_name);
  drop(faceset_count);
  drop(shown_flag); drop(elem_attr); drop(node_index); drop(face_tab); drop(node_label);
  node_count = elem_count = face_count = node_label_count = 0;
  // The mark describes entries of the node_index just dropped, so it goes back to 0 with them.
  node_index_hw = 0;
}

}  // namespace kv::model
