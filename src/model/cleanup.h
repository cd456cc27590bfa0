// Operations that change node rows in place: the scaled (or exchanging) node
// copy, the removal of nodes no element uses, and the cylindrical box scan.
#pragma once

namespace kv {
struct Session;
}

namespace kv::model {

struct ModelStore;

// Node copy with "scale"/"sunpou" (mode: kind of the current system, 0 or 11)
// or "exchange" (mode 100) on the selected nodes of script line `line`:
// items 6..8 are the axis factors ("m" or 0 keeps an axis; empty is 1),
// item 2 names the two exchanged axes ("xy"). Reports what it scaled.
void set_node_copy_scale(Session& s, int line, int mode);

// Removes the nodes that no element names and packs the node rows; node_index
// is left to be rebuilt.
void node_from_elem(ModelStore& m);

// Counts the nodes inside the cylindrical box of the current system (radius
// limits widened by 0.1, angle and axial limits narrowed by 0.1). Only
// xyz_work changes: it keeps the conversion of the last node row.
int Del_elem(ModelStore& m, int line, double r1, double r2, double th1, double th2, double z1, double z2);

}  // namespace kv::model
