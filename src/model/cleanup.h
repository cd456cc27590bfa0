// Operations on node rows: the removal of nodes no element uses, and the
// cylindrical box scan.
#pragma once

namespace kv::model {

struct ModelStore;

// Removes the nodes that no element names and packs the node rows; node_index
// is left to be rebuilt.
void node_from_elem(ModelStore& m);

// Counts the nodes inside the cylindrical box of the current system (radius
// limits widened by 0.1, angle and axial limits narrowed by 0.1). Only
// xyz_work changes: it keeps the conversion of the last node row.
int Del_elem(ModelStore& m, int line, double r1, double r2, double th1, double th2, double z1, double z2);

}  // namespace kv::model
