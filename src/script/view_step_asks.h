// The view's move step as a script sets it ("move-", "size-") and a run
// starts it: the main window's move combo, asked by name. Filled by the main
// window for every session (main_window/window_asks.cpp); unset, nothing
// changes. Reached as s.part<ViewStepAsks>().
#pragma once

#include <functional>

namespace kv {
struct Session;
}

namespace kv::script {

struct ViewStepAsks {
  // The move combo's choice nearest to x.
  std::function<void(Session&, double)> move_step;
  // The move step for a model size x (a twentieth of it).
  std::function<void(Session&, double)> size_step;
};

}  // namespace kv::script
