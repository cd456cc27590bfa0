// The small fin design the fin command and heat boundary tests build on:
// two pipes, one per water path (circles of 16 nodes about x = 0 and
// x = 20), further section nodes up to n and e quads.
#pragma once

#include <cmath>
#include <cstddef>

#include "common/boiler_tables.h"

namespace kv::test {

inline void two_pipe_design(BoilerData& b, int n, int e) {
  b.count_a() = 1, b.count_b() = 1;
  b.order[1][3] = {3, 1};
  b.order[1][4] = {4, 1};
  for (int c = 0; c < 2; ++c)
    for (int j = 1; j <= 16; ++j) {
      auto& t = b.fin_tab[static_cast<std::size_t>(16 * c + j)];
      const double a = (j - 1) * std::acos(-1.0) / 8;
      t[1] = static_cast<float>(20 * c + 3 * std::cos(a)), t[2] = static_cast<float>(3 * std::sin(a)), t[3] = 0;
    }
  for (int j = 33; j <= n; ++j) b.fin_tab[static_cast<std::size_t>(j)] = {0, static_cast<float>(j), 10, 0.5f};
  b.fin_tab[3000][1] = static_cast<float>(n);
  for (int q = 1; q <= e; ++q) b.fin_int[static_cast<std::size_t>(q)] = {0, 32 + q, 33 + q, 34 + q, q};
  b.fin_int[3000][4] = e;
}

}  // namespace kv::test
