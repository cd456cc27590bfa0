// The bounding frames of chosen nodes and elements: the twelve edges of an
// axis-aligned box, as lines of the frame table the view projects and draws.
#pragma once

namespace kv {
struct Session;
}

namespace kv::app {

// Rows the frame table holds (lines 1..kFrameRows).
inline constexpr int kFrameRows = 5002;

// Frame of the nodes from the selection base on: m 0 all of them (written
// over lines 1..12), 1 those the script chose, -1 the same frame kept hidden
// (frame_lines negative). Nothing chosen, or no room left: an error on line i
// and false.
bool make_waku(Session& s, int i, int m);

// As make_waku over the elements from the selection base on, each through
// its nodes in slots 1..2, 1..4 or 1..8.
bool make_waku_e(Session& s, int i, int m);

}  // namespace kv::app
