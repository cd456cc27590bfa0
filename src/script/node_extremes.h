// The n-th largest / smallest coordinate of the selected nodes, with the
// rank a "temp" or "変数" line names.
#pragma once

namespace kv {
struct Session;
}

namespace kv::script {

// n-th largest / smallest coordinate of the selected nodes at or above the
// selection base (axis 1..3), or the node number of that node when item 4 of
// the line is "node". n comes from item 3 of a "temp" or "変数" line; 1
// otherwise. Leaves the node number found in xyz_work[4].
double xyzmax_s(Session& s, int line, int axis);
double xyzmin_s(Session& s, int line, int axis);

}  // namespace kv::script
