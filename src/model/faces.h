// Element faces and edges: the hexahedron face table and its reset after a
// run, the face-numbering convention of the face panel, and bar elements made
// on the edges of the selected hexahedra or quadrilaterals.
#pragma once

#include <cstddef>

#include "model/model_store.h"

namespace kv {
struct Session;
}

namespace kv::model {

// The face table for Fluent decks.
inline constexpr TFaceDef kFaceDefFluent{{{}, {0, 4, 3, 2, 1}, {0, 3, 4, 8, 7}, {0, 4, 1, 5, 8},
                                          {0, 2, 3, 7, 6}, {0, 1, 2, 6, 5}, {0, 5, 6, 7, 8}}};

// After a run: the Fluent table when the last solver code is 80, the standard
// one when it is 30 or the MARC-style numbering is chosen; otherwise unchanged.
void rev3478_faceset(Session& s);

// Takes the convention from the face_label text: face numbers, button
// captions (0..5 for Mentat, 1..6 otherwise) and face_conv.
void face_no_set(Session& s);
// The same with the notices of a face_label click (keikoku has no effect).
void face_no_set2(Session& s, bool keikoku);

// The depth column of the node rows (6 when the capacity names none of them).
std::size_t depth_column(const ModelStore& m);

// Node rows projected for angles a1, a2, a3 (degrees): the view's projection
// when it set one, else the depth column alone, a rotation of the coordinates.
void Kaiten_no_Scale(ModelStore& m, double a1, double a2, double a3);

// Node slots in use in row e: 2, 4, 8 or 10 from the non-zero slots (signs
// ignored); a wedge or a pyramid with slot 8 filled counts 8. 0 outside the rows.
int define_nm8(const ModelStore& m, int e);

// Script command: item 4 gives the mode (empty 8, "edge" -8, else 8 or -8).
void elem_copy_hexa_bar(Session& s, int i);
// Bars on the edges of the selected elements: |kx| 8 hexahedra, 4
// quadrilaterals; kx < 0 keeps only the edges of one selected element.
// Reports on line i; refuses when the edges do not fit the work rows.
void elem_copy_hexa_barb(Session& s, int i, int kx);

}  // namespace kv::model
