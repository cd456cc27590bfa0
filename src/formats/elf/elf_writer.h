// ELF writes no elements of its own: its row of the output plan says so.
#pragma once

#include "output/plan_run.h"
#include "output/writer_row.h"

namespace kv::output {

inline void write_elf_notice(Session& s, DeckFiles&, const WriterRow&) { save_notice(s, "ELF_Elem"); }
inline constexpr WriterRow kElfWriters[] = {{code_of(PlanCode::Elf), model::Format::Elf, "ELF", write_elf_notice, 0, 0, false}};

}  // namespace kv::output
