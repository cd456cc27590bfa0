// The output plan's element writers, gathered from each format's writer in
// one table: the plan finds a statement's writer by its output code. (The
// heat boundary conditions, code 121, are no format and stay with the plan.)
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
inline constexpr WriterRow kElfWriters[] = {{52, model::Format::Elf, "ELF", write_elf_notice, 0, 0, false}};

template <std::size_t... N>
constexpr auto join_writer_rows(const WriterRow (&... parts)[N]) {
  std::array<WriterRow, (N + ...)> out{};
  std::size_t i = 0;
  ((std::copy(parts, parts + N, out.begin() + static_cast<std::ptrdiff_t>(i)), i += N), ...);
  return out;
}

inline constexpr auto kWriters = join_writer_rows(kNisaWriters, kNastranWriters, kUnvWriters, kAnsysWriters, kStlWriters,
                                                  kElfWriters, kAbaqusWriters, kMarcWriters, kFluentWriters, kDxfWriters);

// Each code is one writer's, and none is an entry the plan keeps for itself.
constexpr bool codes_once() {
  for (std::size_t i = 0; i < kWriters.size(); ++i) {
    if (kWriters[i].code == 121) return false;
    for (std::size_t j = i + 1; j < kWriters.size(); ++j)
      if (kWriters[i].code == kWriters[j].code) return false;
  }
  return true;
}
static_assert(codes_once());

// The writer row of an output code; null for none.
constexpr const WriterRow* writer_of_code(int code) {
  for (const WriterRow& w : kWriters)
    if (w.code == code) return &w;
  return nullptr;
}

}  // namespace kv::output
