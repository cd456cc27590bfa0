// The output plan: output statements, card templates and the context of the
// node or element being written.
#pragma once

#include <array>

namespace kv::output {

struct OutputPlan {
  // The node or element card being written; expressions of card fields read it.
  int card_node_num = 0;
  double card_node_temp = 0.0;
  int card_elem = 0;  // element row
  int card_elem_real = 0;
  int card_elem_mat = 0;
  int card_elem_type = 0;
  std::array<int, 9> card_elem_nodes{};  // 1..8
};

}  // namespace kv::output
