// Built-in values that construct points from lines and circles in a plane:
// intersections of two lines and of their parallels (fillet centres and
// tangent points), of a line with a chain of nodes, of a line with a circle,
// the distance along a line to a circle, and the foot of a perpendicular.
#pragma once

namespace kv {
struct Session;
}

namespace kv::script {

// The names beginning koute, kowte, sesse, sewse or daen_ that are listed
// constructions (kouten_x, sessen_px, kouten_rx, daen_r, ...). Reads the
// items of the current line and ends as define_atai expects.
double line_construction_value(Session& s, int i);

}  // namespace kv::script
