// The DXF LINE entities of the output plan, for statement k = out_count into
// the open deck.
#pragma once

#include "output/writer_row.h"

namespace kv {
struct Session;
}

namespace kv::output {

class DeckFiles;

// j 1002 writes every z as 0. A selected element that is not a bar stops the
// save with an error.
void Save_Elem_DXF_LINE(Session& s, DeckFiles& deck, int j);

// The rows of the output plan's element writers above.
inline void write_dxf_lines(Session& s, DeckFiles& deck, const WriterRow& w) { Save_Elem_DXF_LINE(s, deck, w.code); }

inline constexpr WriterRow kDxfWriters[] = {
    {code_of(PlanCode::DxfLine), model::Format::Dxf, "SAVE DXF LINE DATA (X-Y-Z Cordinate) (3D)", write_dxf_lines, 0, 0, false},
    {code_of(PlanCode::DxfLinePlane), model::Format::Dxf, "SAVE DXF LINE DATA (X-Y-Z Cordinate) (2D)(Z=0)", write_dxf_lines, 0, 0, false},
};

}  // namespace kv::output
