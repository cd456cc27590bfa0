// The output plan: output statements, card templates and the context of the
// node or element being written.
#pragma once

#include <array>
#include <string>

namespace kv::output {

struct OutputPlan {
  // Digit settings of the run: real, exponent and integer digits.
  int real_digits = 12;
  int exp_digits = 2;
  int int_digits = 0;
  int hex_digits = 0;  // least hexadecimal digits of the "n_hex_" names
  int out_plan_count = 0;
  int out_text_count = 0;
  std::array<bool, 2> save_flag{};  // outputs were saved
  std::array<std::string, 4> out_name;  // output files 1..3 of the run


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
