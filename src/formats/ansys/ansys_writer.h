// The ANSYS element lines of the output plan: a shell's SECTYPE and SECDATA,
// Mat and Type when they change, then E with the nodes, for statement
// k = out_count into the open deck.
#pragma once

#include "output/writer_row.h"

namespace kv {
struct Session;
}

namespace kv::output {

class DeckFiles;

void Save_Elem_ANSYS(Session& s, DeckFiles& deck);

// The row of the output plan's element writer above.
inline void write_ansys(Session& s, DeckFiles& deck, const WriterRow&) { Save_Elem_ANSYS(s, deck); }
inline constexpr WriterRow kAnsysWriters[] = {{code_of(PlanCode::Ansys), model::Format::Ansys, "ANSYS", write_ansys, 0, 0, false}};

}  // namespace kv::output
