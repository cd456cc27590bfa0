// Ellipse angles of the pipe commands and the sharpest corner of an outline
// list of the cover commands.
#pragma once

#include "commands/element/element_state.h"

namespace kv {
struct Session;
}

namespace kv::commands {

// Angles of sixteen points around the ellipse with semi-axes rf1, rf2 into
// column kp (1 or 2) of s.elem.daen_th, entries 1..18. Spaced by arc length
// (true) only while heat-exchanger data is loaded and the ellipse is not
// near a circle; equal steps from 191.25 degrees otherwise.
bool daen_define2(Session& s, int kp, double rf1, double rf2, bool boiler_loaded);

// Position of the sharpest radial corner of outline list j (1..3): ii = 1
// searches the first half, 2 the second half (counted from the end), other
// values the whole list. Corners must rise above the selection tolerance.
int define_kk12(Session& s, int ii, int j);

}  // namespace kv::commands
