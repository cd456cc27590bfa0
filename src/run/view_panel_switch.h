// The view panel's buttons are switched off while a run goes on and on again
// after it; installed by the program (s.part<ViewPanelSwitch>(); unset, a run
// leaves the panel as it is).
#pragma once

#include <functional>

namespace kv {
struct Session;
}

namespace kv::script {

struct ViewPanelSwitch {
  std::function<void(Session&, bool enable)> form7_true;
};

}  // namespace kv::script
