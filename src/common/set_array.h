// Sizing the model store (and the set store beside it) to the capacities,
// with progress and stop tests on the main window.
#pragma once

namespace kv {
struct Session;
}

namespace kv::app {

enum class AllocResult { Ok, Stopped, BadCapacities, OutOfMemory };

// Sizes every array of the store from s.model.caps, zeroed, with progress and
// stop tests through the UI. A stop, bad capacities or exhausted memory leave
// the store released (not allocated), never half-sized.
AllocResult Set_array(Session& s);

}  // namespace kv::app
