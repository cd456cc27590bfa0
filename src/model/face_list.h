// Rows of the face list the painters draw: the corner node row of a node
// number, a bar's row, and where an element's faces may start.
#pragma once

#include "model/model_store.h"

namespace kv::model {

// Corner node row of node number n (sign ignored); 0 when no row carries it.
// Inline: the face builders ask it for every corner of every element.
inline int face_corner_row(const ModelStore& m, int n) {
  const long long a = n < 0 ? -static_cast<long long>(n) : n;
  if (a < 1 || a > m.caps.node_num_max || a >= static_cast<long long>(m.node_index.size())) return 0;
  const int r = m.node_index[static_cast<std::size_t>(a)];
  if (r < 1 || r > m.node_count || static_cast<std::size_t>(r) >= m.node_num.size() || m.node_num[static_cast<std::size_t>(r)] != a)
    return 0;
  return r;
}

// Completes face row face_count as a bar: columns 4, 5 := the rows of node
// numbers n1, n2 when both have one.
void Define_Barr(ModelStore& m, int n1, int n2);

// Rows an element may start at: below |face_limit| - 400 and with room for
// six more rows in the table.
int face_start_limit(const ModelStore& m);

}  // namespace kv::model
