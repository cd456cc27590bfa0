// The ABAQUS and CalculiX element lines of the output plan and their element
// temperature lines, for statement k = out_count into the open deck.
#pragma once

#include "output/writer_row.h"

namespace kv {
struct Session;
}

namespace kv::output {

class DeckFiles;

void Save_Elem_ABAQUS(Session& s, DeckFiles& deck);
// Element temperature lines (node temperatures of node_vec column 4).
void save_elem_ABAQUS_temp(Session& s, DeckFiles& deck);

// The rows of the output plan's element writers above.
inline void write_abaqus(Session& s, DeckFiles& deck, const WriterRow&) { Save_Elem_ABAQUS(s, deck); }
inline void write_abaqus_temperature(Session& s, DeckFiles& deck, const WriterRow&) { save_elem_ABAQUS_temp(s, deck); }

inline constexpr WriterRow kAbaqusWriters[] = {
    {code_of(PlanCode::Abaqus), model::Format::Abaqus, "ABAQUS", write_abaqus, 0, 0, false},
    {code_of(PlanCode::AbaqusTemperature), model::Format::Abaqus, "ABAQUS Element Temperatur", write_abaqus_temperature, 0, 0, false},
};

}  // namespace kv::output
