// The main window's two emergency buttons are shown while a solver runs and
// hidden after it; the program fills the switch (tests may leave it unset).
#pragma once

#include <functional>

namespace kv {
struct Session;
}

namespace kv::solver {

struct EmergencyButtons {
  std::function<void(Session&, bool shown)> show;
};

}  // namespace kv::solver
