// Ordering selected nodes into a sequence in sort_index (node rows,
// positions 1..n): a nearest-distance chain from a given node, or an arc by
// the angle about the axis of the current cylindrical system.
#pragma once

namespace kv {
struct Session;
}

namespace kv::model {
struct ModelStore;
}

namespace kv::commands {

// Chain from node |kk1| over the rows flagged in node_flag column m_col: kk2
// > 0 the second node, kk2 < 0 the end node -kk2, kk3 > 0 (with kk2 > 0) the
// third. Returns n; sort_index[n + 1] repeats sort_index[1]. Given nodes must
// exist and be selected; coincident neighbours are reported.
int narabi_node_kyori(Session& s, int i, int kk1, int kk2, int kk3, int m_col);

// Arc over the rows of outline list 1 from node kk1 (kk2 > 0 and != kk1: the
// second node), by increasing angle (rev: decreasing, and no retry). True when
// it is accepted as one arc; the sequence is in sort_index[1..count].
bool narabi_node_theat(Session& s, int i, int kk1, int kk2, bool rev);

// A start node for which the arc is accepted (its sequence left in
// sort_index), or 0 after an error message. csys[6] is turned during the
// search and given back.
int search_Node_thmin(Session& s, int i);

// Angle of a global point about the axis of csys (whatever its kind, plain
// trigonometry) moved into the window that kijun names (180, -90, 0, 90,
// -270, -360); left in xyz_work[2]. Always true.
bool Define_r_the_180(model::ModelStore& m, double x, double y, double z, int kijun);

}  // namespace kv::commands
