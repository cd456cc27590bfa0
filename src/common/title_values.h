// Values of the heat-exchanger model that travel from a heat run to its
// thermal-stress run inside the title line of the solver data (the fin and
// pipe figures it carries are fields of the selection record).
#pragma once

#include <array>

namespace kv::heat {

struct TitleValues {
  int node_offset = 0;     // node-number offset of the second pipe stage
  int pipe_total = 0;      // pipes of both water paths
  // Young's modulus, thermal expansion, Poisson's ratio, the stiffness factor
  // of the special materials, and six further reference values.
  std::array<double, 10> stress_ref{};
  std::array<int, 2> title_code{};  // node number and letter weight
  int title_int = 0;
  int title_fix_node = 0;  // node the thermal-stress deck constrains
};

}  // namespace kv::heat
