// The NASTRAN element cards of the output plan: CQUAD4 or CQUADR, CHEXA and
// CTETRA, and CPENTA, for statement k = out_count into the open deck.
#pragma once

#include "output/writer_row.h"

namespace kv {
struct Session;
}

namespace kv::output {

class DeckFiles;

// NASTRAN cards: kind 1, 2, 4, 8, 10, 90, 91 (CHEXA family), 6 or 15 (CPENTA).
void Save_Elem_CHEXA(Session& s, DeckFiles& deck, int kind);
void Save_Elem_CPENTA(Session& s, DeckFiles& deck, int kind);

// The rows of the output plan's element writers above.
inline void write_chexa(Session& s, DeckFiles& deck, const WriterRow& w) { Save_Elem_CHEXA(s, deck, w.nastran_kind); }
inline void write_cpenta(Session& s, DeckFiles& deck, const WriterRow& w) { Save_Elem_CPENTA(s, deck, w.nastran_kind); }

inline constexpr WriterRow kNastranWriters[] = {
    {code_of(PlanCode::NastranQuad4), model::Format::Nastran, "NASTRAN CQUAD4", write_chexa, 1, 0, false},
    {code_of(PlanCode::NastranQuadr), model::Format::Nastran, "NASTRAN CQUADR+", write_chexa, 2, 0, false},
    {code_of(PlanCode::NastranHexa), model::Format::Nastran, "NASTRAN CHEXA", write_chexa, 8, 0, false},
    {code_of(PlanCode::NastranPenta), model::Format::Nastran, "NASTRAN CPENTA", write_cpenta, 6, 0, false},
    {code_of(PlanCode::NastranPenta15), model::Format::Nastran, "NASTRAN CPENTA", write_cpenta, 15, 0, false},
    {code_of(PlanCode::NastranTetra), model::Format::Nastran, "NASTRAN 4 NODE CTERRA", write_chexa, 4, 0, false},
    {code_of(PlanCode::NastranTetra10), model::Format::Nastran, "NASTRAN 10 NODE CTETRA)", write_chexa, 10, 0, false},
    {code_of(PlanCode::NastranHexaQuad4), model::Format::Nastran, "NASTRAN CHEXA-QUAD4", write_chexa, 90, 0, false},
    {code_of(PlanCode::NastranHexaQuadr), model::Format::Nastran, "NASTRAN CHEXA-QUADR", write_chexa, 91, 0, false},
};

}  // namespace kv::output
