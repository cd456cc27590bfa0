// Element faces: the hexahedron face table and its reset after a run, the
// depth column and the turn without scaling, node slots in use.
#pragma once

#include <cstddef>

#include "model/model_store.h"

namespace kv::model {

// The face table for Fluent decks.
inline constexpr TFaceDef kFaceDefFluent{{{}, {0, 4, 3, 2, 1}, {0, 3, 4, 8, 7}, {0, 4, 1, 5, 8},
                                          {0, 2, 3, 7, 6}, {0, 1, 2, 6, 5}, {0, 5, 6, 7, 8}}};

// After a run (code: the solver code of the last saved data or result): the
// Fluent table when it is 80, the standard one when it is 30 or the
// MARC-style numbering is chosen; otherwise unchanged.
void rev3478_faceset(ModelStore& m, double code);

// The depth column of the node rows (6 when the capacity names none of them).
std::size_t depth_column(const ModelStore& m);

// Node rows projected for angles a1, a2, a3 (degrees): the view's projection
// when it set one, else the depth column alone, a rotation of the coordinates.
void Kaiten_no_Scale(ModelStore& m, double a1, double a2, double a3);

// Node slots in use in row e: 2, 4, 8 or 10 from the non-zero slots (signs
// ignored); a wedge or a pyramid with slot 8 filled counts 8. 0 outside the rows.
int define_nm8(const ModelStore& m, int e);

}  // namespace kv::model
