// The element selection command and the routines behind its kinds: element
// kinds and the rotation check, number and attribute ranges, direct
// coordinate windows, shared-node counts, the shell outline and the nearest
// elements; also the output-element check of the output statements.
#pragma once

#include <string>

#include "model/model_store.h"

namespace kv {
struct Session;
}

namespace kv::commands {

// Element kind: 2 bar, 3 triangle, 4 quadrilateral (or 8-node shell), -4
// tetrahedron, 6 wedge, 8 hexahedron, 10 ten-node tetrahedron.
int elem_kind(const model::ModelStore& m, int e);
// Whether row e passes the kind word w ("solid", "shell", "shell4", ...);
// an unknown word passes nothing.
bool kind_passes(const model::ModelStore& m, int e, const std::string& w);

// Corner count of a row: 2; 4 when slots 3 and 4 hold nodes; 8 when slots 5
// and 8 do as well.
int corner_count(const model::TElemNodeRow& r);

// The command "要素選択" / "elemsel" on line i.
void Set_esel_new(Session& s, int i);

// Selection by element kind (item 2 solid.., shell.., bar..), with the
// rotation check "solid,rev,action".
void Set_esel_solid(Session& s, int i);

// 1 when the selected elements all have one corner kind, else 0 (reported).
int elem_type_check(Session& s, int i);

// Range selection of element rows (k 0) or of |property|, |material|, |type|
// (k 1..3) from sel_range and items 8, 9; sets esel_count.
void set_eselm(Session& s, int i, int k);

// Elements lying within the coordinate window (and the nodes in it) on axis
// code 1..3 (31..33: the bounds of later passes from script arrays) of system
// kind (0, 11, 12); adds to esel_count.
void youso_zahyou_sel(Session& s, int i, int code, int kind, double inc);

// Outline of the triangle and quadrilateral shells on flag column m, from
// the start node in sel_range.lower (0 or less: every outline node). The
// number of selected nodes.
int sellect_elem_line(Session& s, int m);

// Squared distance between the node mean of row e and the point over axes
// first..last.
double kyori_e(const model::ModelStore& m, int e, int first, int last, double x, double y, double z);

// Nearest element to the point under code (a selection mode, or 101..104,
// 111..114 search only) and count; the row found, 0 after the error.
int elem_sel_near(Session& s, int i, int code, int count, double x, double y, double z);

}  // namespace kv::commands
