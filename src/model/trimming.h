// Elements looked at by their attribute numbers: the bounding box of an
// attribute range, and the quarter trimming of an imported model.
#pragma once

namespace kv::model {

struct ModelStore;

// Box of the corners of the elements whose attribute in column |KP| (1
// property, 2 material, 3 type) lies in P1..P2: smallest x, y, z into
// xyz_work[1..3], largest into [4..6]. Extents start at 10000 / -10000.
void maxmin_xyz_ep(ModelStore& m, int P1, int P2, int KP);

// Removes the quarter of the model below the centres of the groups' extents
// in x and y (property 2 one group, the other elements split by z), then packs
// elements and nodes. Fewer than 10 marked elements, or a corner without a
// node row, leave the model as it was. Mat is not used.
void define_xyp(ModelStore& m, int Mat);

}  // namespace kv::model
