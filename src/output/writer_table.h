// The output plan's element writers, gathered from each format's writer in
// one table: the plan finds a statement's writer by its output code, one
// writer for each row of output/plan_codes that runs one. (The heat boundary
// conditions are no format and stay with the plan.)
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "output/plan_run.h"
#include "output/writer_row.h"
#include "output/writers/exchange_writers.h"
#include "output/writers/fluent_writer.h"
#include "output/writers/node_elem_writers.h"

namespace kv::output {

// ELF writes no elements of its own: its entry says so.
inline void write_elf_notice(Session& s, DeckFiles&, const WriterRow&) { save_notice(s, "ELF_Elem"); }
inline constexpr WriterRow kElfWriters[] = {{code_of(PlanCode::Elf), model::Format::Elf, "ELF", write_elf_notice, 0, 0, false}};

template <std::size_t... N>
constexpr auto join_writer_rows(const WriterRow (&... parts)[N]) {
  std::array<WriterRow, (N + ...)> out{};
  std::size_t i = 0;
  ((std::copy(parts, parts + N, out.begin() + static_cast<std::ptrdiff_t>(i)), i += N), ...);
  return out;
}

inline constexpr auto kWriters = join_writer_rows(kNisaWriters, kNastranWriters, kUnvWriters, kAnsysWriters, kStlWriters,
                                                  kElfWriters, kAbaqusWriters, kMarcWriters, kFluentWriters, kDxfWriters);

// Each code is one writer's, a code whose row runs a writer, and every such
// row has its writer.
constexpr bool writers_match_plan_rows() {
  for (std::size_t i = 0; i < kWriters.size(); ++i) {
    bool writes = false;  // (GCC will not compare a row's address with null in a constant)
    for (const PlanRow& r : kPlanRows) writes = writes || (r.code == kWriters[i].code && r.run == EntryRun::Writer);
    if (!writes) return false;
    for (std::size_t j = i + 1; j < kWriters.size(); ++j)
      if (kWriters[i].code == kWriters[j].code) return false;
  }
  std::size_t writing = 0;
  for (const PlanRow& r : kPlanRows) writing += r.run == EntryRun::Writer ? 1 : 0;
  return writing == kWriters.size();
}
static_assert(writers_match_plan_rows());

// The writer row of an output code; null for none.
constexpr const WriterRow* writer_of_code(int code) {
  for (const WriterRow& w : kWriters)
    if (w.code == code) return &w;
  return nullptr;
}

// The writer row of a plan code; null for a code that runs no writer.
constexpr const WriterRow* writer_of(PlanCode c) { return c == PlanCode::Count ? nullptr : writer_of_code(code_of(c)); }

}  // namespace kv::output
