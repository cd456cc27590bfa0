// The shared sort of the model store's key array (sort_key) with its index
// array (sort_index), in place, with the store's own merge buffers.
//
// Ascending keys; on equal keys the later run comes first, as node numbering
// has always had it. The sign of face_limit picks
// the merge buffers: negative, sort_tmp_key; otherwise the depth column of the
// node rows 0..hi-lo is borrowed as key buffer. Ranges that do not fit the
// arrays (lo < 0, hi beyond the sort arrays or the buffers) are left alone.
#pragma once

#include "model/model_store.h"

namespace kv::model {

// One merge sort of lo..hi. After borrowing the depth column it asks the view
// to project the nodes again (ModelStore::reproject_depth).
void MergeSort(ModelStore& m, int lo, int hi);
// Merge sort of lo..hi, repeated until no key is greater than its successor
// (NaN keys compare as in order, so it ends for them too). Does not project
// again: a borrowed depth column holds keys afterwards.
void MergeSort_Perfect(ModelStore& m, int lo, int hi);
// MergeSort(1, n).
void Narabie2x(ModelStore& m, int n);

}  // namespace kv::model
