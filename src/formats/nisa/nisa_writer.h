// The NISA element lines of the output plan (number, type, material and
// property, then the nodes), for statement k = out_count into the open deck.
#pragma once

#include "output/writer_row.h"

namespace kv {
struct Session;
}

namespace kv::output {

class DeckFiles;

void Save_Elem_nisa(Session& s, DeckFiles& deck);

// The row of the output plan's element writer above.
inline void write_nisa(Session& s, DeckFiles& deck, const WriterRow&) { Save_Elem_nisa(s, deck); }
inline constexpr WriterRow kNisaWriters[] = {{code_of(PlanCode::Nisa), model::Format::Nisa, "NISA", write_nisa, 0, 0, false}};

}  // namespace kv::output
