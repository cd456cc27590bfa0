// What the readers, writers and result reads ask of the solver room: the
// installed solvers, which it searches for on the run's first need. The
// program fills the slot where it is put together (s.part<InstalledSolversAsk>()).
#pragma once

#include <functional>

namespace kv {
struct Session;
}

namespace kv::app {

struct InstalledSolversAsk {
  // Makes the search if it is still due; the answer is in the solver state.
  std::function<void(Session&)> find;
};

}  // namespace kv::app
