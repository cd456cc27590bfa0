/*
 * Builds one element's temperature line by looking up each node's row and appending its value,
 * going on past missing nodes so that the line is still filled as far as possible.
 */
#include "model/elem_temperature_line.h"

#include "model/coords.h"
#include "model/numbers.h"

namespace kv::model {

int temperature_nodes(const ModelStore& m, int e) {
  const auto& row = m.elem_node[static_cast<std::size_t>(e)];
  return row[7] >= 1 && row[8] >= 1 ? 8 : 4;
}

bool append_elem_temperature_line(ModelStore& m, int e, std::string& line) {
  const auto E = static_cast<std::size_t>(e);
  append_Num_keta(line, m.elem_attr[E][4], 7);
  line += ',';
  bool complete = true;
  for (int q = 1, n = temperature_nodes(m, e); q <= n; ++q) {
    const int r = node_row(m, m.elem_node[E][static_cast<std::size_t>(q)]);
    // Later values move up one field, so callers must heed the false result.
    if (r < 1) {
      complete = false;
      continue;
    }
    append_henkan_xxx_keta_e2(line, m.node_vec[static_cast<std::size_t>(r)][4], 9, 1);
    line += ',';
  }
  return complete;
}

}  // namespace kv::model
