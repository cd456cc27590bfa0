// The scaled (or exchanging) node copy: changes the selected node rows in place.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// Node copy with "scale"/"sunpou" (mode: kind of the current system, 0 or 11)
// or "exchange" (mode 100) on the selected nodes of script line `line`:
// items 6..8 are the axis factors ("m" or 0 keeps an axis; empty is 1),
// item 2 names the two exchanged axes ("xy"). Reports what it scaled.
void set_node_copy_scale(Session& s, int line, int mode);

}  // namespace kv::commands
