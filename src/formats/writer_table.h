// The output plan's element writers, gathered from each format's folder in
// one table: one writer for each row of output/plan_codes that runs one.
// shell/assemble hands the table down to the plan (output::Writers), which
// finds a statement's writer by its output code. (The heat boundary
// conditions are no format and stay with the plan.)
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "formats/ansys/ansys_writer.h"
#include "formats/calculix/abaqus_writer.h"
#include "formats/dxf/dxf_writer.h"
#include "formats/elf/elf_writer.h"
#include "formats/fluent/fluent_writer.h"
#include "formats/marc/marc_writer.h"
#include "formats/nastran/nastran_writer.h"
#include "formats/nisa/nisa_writer.h"
#include "formats/stl/stl_writer.h"
#include "formats/unv/unv_writer.h"
#include "output/writer_row.h"

namespace kv::output {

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
