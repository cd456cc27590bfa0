// The node and element writers of the node and element output statements:
// data lines only, for statement k = out_count, into the open deck. Lines
// are built in one reused buffer; numbers go through the fixed-width forms.
#pragma once

#include "output/writer_row.h"

namespace kv {
struct Session;
}

namespace kv::output {

class DeckFiles;

// The node lines in the statement's layout.
void Save_Node(Session& s, DeckFiles& deck);

// NASTRAN cards: kind 1, 2, 4, 8, 10, 90, 91 (CHEXA family), 6 or 15 (CPENTA).
void Save_Elem_CHEXA(Session& s, DeckFiles& deck, int kind);
void Save_Elem_CPENTA(Session& s, DeckFiles& deck, int kind);

// Marc connectivity, code 60 (fixed fields) or 61 (comma-separated).
void Save_elem_Marc(Session& s, DeckFiles& deck, int code, int unit);
void Save_Elem_nisa(Session& s, DeckFiles& deck);
void Save_Elem_ABAQUS(Session& s, DeckFiles& deck);
// Element temperature lines (node temperatures of node_vec column 4).
void save_elem_ABAQUS_temp(Session& s, DeckFiles& deck);
void Save_Elem_ANSYS(Session& s, DeckFiles& deck);

// The rows of the output plan's element writers above.
inline void write_chexa(Session& s, DeckFiles& deck, const WriterRow& w) { Save_Elem_CHEXA(s, deck, w.nastran_kind); }
inline void write_cpenta(Session& s, DeckFiles& deck, const WriterRow& w) { Save_Elem_CPENTA(s, deck, w.nastran_kind); }
// Marc's unit is the statement's first option.
void write_marc(Session& s, DeckFiles& deck, const WriterRow& w);
inline void write_nisa(Session& s, DeckFiles& deck, const WriterRow&) { Save_Elem_nisa(s, deck); }
inline void write_abaqus(Session& s, DeckFiles& deck, const WriterRow&) { Save_Elem_ABAQUS(s, deck); }
inline void write_abaqus_temperature(Session& s, DeckFiles& deck, const WriterRow&) { save_elem_ABAQUS_temp(s, deck); }
inline void write_ansys(Session& s, DeckFiles& deck, const WriterRow&) { Save_Elem_ANSYS(s, deck); }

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
inline constexpr WriterRow kMarcWriters[] = {
    {code_of(PlanCode::Marc), model::Format::Marc, "MARC", write_marc, 0, 0, false},
    {code_of(PlanCode::MarcFree), model::Format::Marc, "MARC", write_marc, 0, 0, false},
};
inline constexpr WriterRow kNisaWriters[] = {{code_of(PlanCode::Nisa), model::Format::Nisa, "NISA", write_nisa, 0, 0, false}};
inline constexpr WriterRow kAbaqusWriters[] = {
    {code_of(PlanCode::Abaqus), model::Format::Abaqus, "ABAQUS", write_abaqus, 0, 0, false},
    {code_of(PlanCode::AbaqusTemperature), model::Format::Abaqus, "ABAQUS Element Temperatur", write_abaqus_temperature, 0, 0, false},
};
inline constexpr WriterRow kAnsysWriters[] = {{code_of(PlanCode::Ansys), model::Format::Ansys, "ANSYS", write_ansys, 0, 0, false}};

// The next block of the memo buffer between its markers; false (after an
// error message) when there is no such block.
bool Save_memo(Session& s, DeckFiles& deck);

}  // namespace kv::output
