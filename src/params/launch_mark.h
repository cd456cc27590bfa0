// The start-up panel's mark of the model's script after a rebuild from a
// parameter file: the application installs it; unset, nothing is marked.
#pragma once

#include <functional>
#include <string>

namespace kv {
struct Session;
}

namespace kv::params {

struct LaunchMark {
  std::function<void(Session&, const std::string& script)> mark;
};

}  // namespace kv::params
