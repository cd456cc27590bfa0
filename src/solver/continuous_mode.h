// The solver command's menu mode 2 or 3 says that a continuous run builds
// the model from that many scripts; the main window keeps the count and
// decides whether the output may be saved.
#pragma once

#include <functional>

namespace kv {
struct Session;
}

namespace kv::solver {

struct ContinuousMode {
  // m >= 2: the count (kept for 2 and 3) and the save check.
  std::function<void(Session&, int m)> set;
};

}  // namespace kv::solver
