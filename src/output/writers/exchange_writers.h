// Writers of the exchange formats: I-DEAS universal node, element and group
// member records, ASCII STL facets and DXF LINE entities, for statement
// k = out_count into the open deck. Only the STL writer adds lines of its own
// (the solid's first and last); every delimiter and header comes from text lines.
#pragma once

namespace kv {
struct Session;
}

namespace kv::output {

class DeckFiles;

// Fields of an element record (eout_opt[k][1..4]) that each element fills
// itself: its property ("e_real"), its material ("e_mat") and, left empty
// first, the universal element kind of its shape.
inline constexpr int kUnvFieldReal = -123456, kUnvFieldMat = -654321, kUnvFieldShape = -555555;

// Dataset 2411: two records per selected node.
void Save_Node_Unv(Session& s, DeckFiles& deck);
// etyp 2452: group member records, two members a line; else dataset 2412.
void Save_Elem_UNIV(Session& s, DeckFiles& deck, int etyp);
void Save_Elem_STL(Session& s, DeckFiles& deck);
// j 1002 writes every z as 0. A selected element that is not a bar stops the
// save with an error.
void Save_Elem_DXF_LINE(Session& s, DeckFiles& deck, int j);

}  // namespace kv::output
