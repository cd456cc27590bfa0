/*
 * Fills and searches a session's model store for tests; small_store must size it before nodes or
 * elements are added.
 */
#include "support/test_support.h"

#include <algorithm>
#include <array>

#include "common/set_array.h"
#include "model/model_store.h"
#include "session/session.h"

namespace kv::test {

int add_node(Session& s, int n, double x, double y, double z) { return add_node(s.model, n, x, y, z); }

int add_elem(Session& s, int kind, std::initializer_list<int> nodes, int prop, int type) {
  return add_elem(s.model, kind, nodes, prop, type);
}

int coincident_row(const Session& s, int r) {
  const model::ModelStore& m = s.model;
  const auto corners = [&m](int q) {
    const auto& f = m.face_tab[static_cast<std::size_t>(q)];
    std::array<int, 4> c{f[2], f[3], f[4], f[5]};
    // Sorting drops the start corner and the winding, so corners 1, 4, 3, 2 match 1, 2, 3, 4.
    std::sort(c.begin(), c.end());
    return c;
  };
  // Rows count from 1, which leaves 0 free to mean none.
  if (r < 1 || r > m.face_count) return 0;
  for (int q = 1; q <= m.face_count; ++q)
    if (q != r && corners(q) == corners(r)) return q;
  return 0;
}

bool small_store(Session& s, int ne, int node_num_max, int sets) {
  auto& k = s.model.caps;
  k.ne_capacity = ne;
  k.node_num_max = node_num_max;
  k.data_capacity = ne;
  k.face_limit = -4 * ne;
  k.set_capacity = sets;
  k.out_group_capacity = sets;
  // The capacities above must be set before Set_array allocates the store.
  return app::Set_array(s) == app::AllocResult::Ok;
}

}  // namespace kv::test
