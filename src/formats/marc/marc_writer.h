// The Marc connectivity lines of the output plan, fixed fields or
// comma-separated, for statement k = out_count into the open deck.
#pragma once

#include "output/writer_row.h"

namespace kv {
struct Session;
}

namespace kv::output {

class DeckFiles;

// Marc connectivity, code 60 (fixed fields) or 61 (comma-separated).
void Save_elem_Marc(Session& s, DeckFiles& deck, int code, int unit);

// The rows of the output plan's element writers above: Marc's unit is the
// statement's first option.
void write_marc(Session& s, DeckFiles& deck, const WriterRow& w);

inline constexpr WriterRow kMarcWriters[] = {
    {code_of(PlanCode::Marc), model::Format::Marc, "MARC", write_marc, 0, 0, false},
    {code_of(PlanCode::MarcFree), model::Format::Marc, "MARC", write_marc, 0, 0, false},
};

}  // namespace kv::output
