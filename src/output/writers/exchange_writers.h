// Writers of the exchange formats: I-DEAS universal node, element and group
// member records, ASCII STL facets and DXF LINE entities, for statement
// k = out_count into the open deck. Only the STL writer adds lines of its own
// (the solid's first and last); every delimiter and header comes from text lines.
#pragma once

#include "output/writer_row.h"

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

// The rows of the output plan's element writers above: the node records
// and the STL solid open their output's file in ANSI.
inline void write_unv_nodes(Session& s, DeckFiles& deck, const WriterRow&) { Save_Node_Unv(s, deck); }
inline void write_unv_elements(Session& s, DeckFiles& deck, const WriterRow& w) { Save_Elem_UNIV(s, deck, w.dataset); }
inline void write_stl(Session& s, DeckFiles& deck, const WriterRow&) { Save_Elem_STL(s, deck); }
inline void write_dxf_lines(Session& s, DeckFiles& deck, const WriterRow& w) { Save_Elem_DXF_LINE(s, deck, w.code); }

inline constexpr WriterRow kUnvWriters[] = {
    {code_of(PlanCode::UnvNodes), model::Format::Unv, "Ideas Universal Node", write_unv_nodes, 0, 0, true},
    {code_of(PlanCode::Unv), model::Format::Unv, "Ideas Universal Element-2412", write_unv_elements, 0, 2412, false},
    {code_of(PlanCode::Unv2452), model::Format::Unv, "Ideas Universal Element-2452 ", write_unv_elements, 0, 2452, false},
    {code_of(PlanCode::Unv2412), model::Format::Unv, "Ideas Universal Element-2412", write_unv_elements, 0, 2412, false},
};
inline constexpr WriterRow kStlWriters[] = {{code_of(PlanCode::Stl), model::Format::Stl, "STL", write_stl, 0, 0, true}};
inline constexpr WriterRow kDxfWriters[] = {
    {code_of(PlanCode::DxfLine), model::Format::Dxf, "SAVE DXF LINE DATA (X-Y-Z Cordinate) (3D)", write_dxf_lines, 0, 0, false},
    {code_of(PlanCode::DxfLinePlane), model::Format::Dxf, "SAVE DXF LINE DATA (X-Y-Z Cordinate) (2D)(Z=0)", write_dxf_lines, 0, 0, false},
};

}  // namespace kv::output
