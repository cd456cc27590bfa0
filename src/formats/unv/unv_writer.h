// The I-DEAS universal file's node and element records and group member
// records of the output plan, for statement k = out_count into the open deck;
// every delimiter and header comes from text lines.
#pragma once

#include "output/writer_row.h"

namespace kv {
struct Session;
}

namespace kv::output {

class DeckFiles;

// Dataset 2411: two records per selected node.
void Save_Node_Unv(Session& s, DeckFiles& deck);
// etyp 2452: group member records, two members a line; else dataset 2412.
void Save_Elem_UNIV(Session& s, DeckFiles& deck, int etyp);

// The rows of the output plan's element writers above: the node records
// open their output's file in ANSI.
inline void write_unv_nodes(Session& s, DeckFiles& deck, const WriterRow&) { Save_Node_Unv(s, deck); }
inline void write_unv_elements(Session& s, DeckFiles& deck, const WriterRow& w) { Save_Elem_UNIV(s, deck, w.dataset); }

inline constexpr WriterRow kUnvWriters[] = {
    {code_of(PlanCode::UnvNodes), model::Format::Unv, "Ideas Universal Node", write_unv_nodes, 0, 0, true},
    {code_of(PlanCode::Unv), model::Format::Unv, "Ideas Universal Element-2412", write_unv_elements, 0, 2412, false},
    {code_of(PlanCode::Unv2452), model::Format::Unv, "Ideas Universal Element-2452 ", write_unv_elements, 0, 2452, false},
    {code_of(PlanCode::Unv2412), model::Format::Unv, "Ideas Universal Element-2412", write_unv_elements, 0, 2412, false},
};

}  // namespace kv::output
