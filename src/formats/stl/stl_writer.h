// The ASCII STL facets of the output plan, for statement k = out_count into
// the open deck: the one writer that adds lines of its own (the solid's first
// and last).
#pragma once

#include "output/writer_row.h"

namespace kv {
struct Session;
}

namespace kv::output {

class DeckFiles;

void Save_Elem_STL(Session& s, DeckFiles& deck);

// The row of the output plan's element writer above: the solid opens its
// output's file in ANSI.
inline void write_stl(Session& s, DeckFiles& deck, const WriterRow&) { Save_Elem_STL(s, deck); }
inline constexpr WriterRow kStlWriters[] = {{code_of(PlanCode::Stl), model::Format::Stl, "STL", write_stl, 0, 0, true}};

}  // namespace kv::output
