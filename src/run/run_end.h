// What a run from the script window, a start-up script or the command line
// shows at its end, done by layers above this one: the refresh after a build
// (counts, panels, the new model drawn and fitted). Unset: nothing is shown.
#pragma once

#include <functional>

namespace kv {
struct Session;
}

namespace kv::script {

struct RunEndSteps {
  std::function<void(Session&)> kekka_hyouji;
};

}  // namespace kv::script
