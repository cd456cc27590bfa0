// Node and element coordinates for expressions.
#pragma once

namespace kv {
struct Session;
}

namespace kv::script {

// Coordinate kx of a node (or the mean of a range of nodes); the missing
// value when there is none.
double zahyou_getn(Session& s, int i, int i1, int i2, int i3, int kx);
// Coordinate kx of an element centre (or the mean over a range of elements).
double zahyou_gete(Session& s, int i, int i1, int i2, int i3, int kx);

}  // namespace kv::script
