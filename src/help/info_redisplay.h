// The information window's re-display: both lists refilled, through the
// drawn face set when one is drawn.
#pragma once

namespace kv {
struct Session;
}

namespace kv::help {

// Working look and its waits, reset to the list view, refill, plain look.
void info_redisplay(Session& s);
// The θ range box: a re-display only in a cylindrical system.
void info_theta_range(Session& s, int index);

}  // namespace kv::help
