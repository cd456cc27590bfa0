// The registry of formats: one entry a row of model/formats.h, in its
// order, each given by the format's own reader beside its entry point; and
// one entry a result kind of model/result_kinds.h, likewise. The import
// menu, the file-input command, the window's reads and the result read
// choose their reader here.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/format_entry.h"
#include "formats/adventure/adventure_reader.h"
#include "formats/calculix/abaqus_dat.h"
#include "formats/calculix/abaqus_reader.h"
#include "formats/calculix/calculix_result.h"
#include "formats/calculix/calculix_steps.h"
#include "formats/elf/elf_reader.h"
#include "formats/fluent/fluent_reader.h"
#include "formats/frontistr/avs_ucd.h"
#include "formats/frontistr/frontistr_reader.h"
#include "formats/gmsh/gmsh_reader.h"
#include "formats/marc/marc_reader.h"
#include "formats/marc/marc_t19.h"
#include "formats/nastran/nastran_reader.h"
#include "formats/nastran/nei_heat.h"
#include "formats/nastran/nei_static.h"
#include "formats/openfoam/foam_results.h"
#include "formats/star/star_reader.h"
#include "formats/stl/stl_reader.h"
#include "formats/unv/universal_file.h"
#include "formats/unv/unv_series.h"
#include "formats/vtk/vtk_reader.h"
#include "model/formats.h"
#include "model/result_kinds.h"

namespace kv::formats {

using app::FormatEntry;
using app::WindowRead;
using model::Format;

// The magnet case input (".txt") builds its model in the window's read; an
// OpenFOAM case is read from its folder; the rest are written, never read.
inline constexpr FormatEntry kCaseTextEntry{Format::CaseText, WindowRead::Common, nullptr, false, nullptr};
inline constexpr FormatEntry kFoamEntry{Format::Foam, WindowRead::Folder, nullptr, false, nullptr};
inline constexpr FormatEntry kAnsysEntry{Format::Ansys, WindowRead::None, nullptr, false, nullptr};
inline constexpr FormatEntry kNisaEntry{Format::Nisa, WindowRead::None, nullptr, false, nullptr};
inline constexpr FormatEntry kDxfEntry{Format::Dxf, WindowRead::None, nullptr, false, nullptr};

inline constexpr FormatEntry kRegistry[] = {
    kCaseTextEntry,
    import::kStlEntry,
    import::kVtkEntry,
    import::kElfEntry,
    import::kFluentMeshEntry,
    kFoamEntry,
    import::kStarEntry,
    results::kUnvEntry,
    import::kNastranEntry,
    import::kMarcEntry,
    import::kFrontistrMeshEntry,
    import::kAdventureMeshEntry,
    import::kGmshMeshEntry,
    import::kCalculixMeshEntry,
    import::kCalculixEntry,
    import::kAbaqusEntry,
    kAnsysEntry,
    kNisaEntry,
    kDxfEntry,
};

// Every row has its entry at its own place, and a ".msh" row (one its first
// lines name) is read by the ".msh" read. (Which entries hold a reader is a
// test's: GCC does not compare a function's address in a constant.)
constexpr bool entries_match_rows() {
  if (std::size(kRegistry) != std::size(model::kFormats)) return false;
  for (std::size_t i = 0; i < std::size(kRegistry); ++i) {
    const FormatEntry& e = kRegistry[i];
    const model::FormatRow& r = model::kFormats[i];
    if (e.kind != r.kind || e.window >= WindowRead::Count) return false;
    if ((r.mesh_code != 0) != (e.window == WindowRead::Mesh)) return false;
    if (e.word && !e.deck) return false;
  }
  return true;
}
static_assert(entries_match_rows());

// The entry of a row of model/formats.h; null for none.
constexpr const FormatEntry* entry_of(const model::FormatRow* row) {
  return row ? &kRegistry[static_cast<std::size_t>(row - model::kFormats)] : nullptr;
}

constexpr const FormatEntry& entry_of(Format kind) { return *entry_of(&model::format_row(kind)); }

// The entry an extension (lower case, ".nas") stands for, its aliases only
// when asked; null for none.
constexpr const FormatEntry* entry_of_extension(std::string_view ext, bool aliases = false) {
  return entry_of(model::format_of_extension(ext, aliases));
}

// The entry of a ".msh" file's code; null for none.
constexpr const FormatEntry* entry_of_mesh_code(int code) { return entry_of(model::format_of_mesh_code(code)); }

// The entry the file-input command's third word chooses for a ".msh" file
// ("calculix", "frontistr", "adventure"); null for none.
constexpr const FormatEntry* entry_of_word(std::string_view word) {
  for (const FormatEntry& e : kRegistry)
    if (e.word && word.starts_with(e.word)) return &e;
  return nullptr;
}

// The row of an entry's format.
constexpr const model::FormatRow& row_of(const FormatEntry& e) {
  return model::kFormats[static_cast<std::size_t>(&e - kRegistry)];
}

// Whether the entry reads an ABAQUS or CalculiX ".inp" deck.
constexpr bool is_inp_deck(const FormatEntry& e) { return e.kind == Format::Calculix || e.kind == Format::Abaqus; }

// The result kinds told by content alone (NISA's and NEi's output without
// result blocks) and the one its reader tells while reading read nothing of
// their own.
using app::ResultEntry;
using model::ResultKind;
inline constexpr ResultEntry kNisaStaticResultEntry{ResultKind::NisaStatic, nullptr};
inline constexpr ResultEntry kNisaSteadyHeatResultEntry{ResultKind::NisaSteadyHeat, nullptr};
inline constexpr ResultEntry kNisaHeatResultEntry{ResultKind::NisaHeat, nullptr};
inline constexpr ResultEntry kNeiOutputResultEntry{ResultKind::NeiOutput, nullptr};
inline constexpr ResultEntry kCalculixHeatResultEntry{ResultKind::CalculixHeat, nullptr};

inline constexpr ResultEntry kResultRegistry[] = {
    kNisaStaticResultEntry,
    kNisaSteadyHeatResultEntry,
    kNisaHeatResultEntry,
    kNeiOutputResultEntry,
    results::kNeiStaticResultEntry,
    results::kNeiHeatResultEntry,
    results::kMarcResultEntry,
    import::kElfResultEntry,
    results::kAbaqusResultEntry,
    results::kCalculixResultEntry,
    kCalculixHeatResultEntry,
    results::kFrontistrResultEntry,
    results::kFrontistrLetteredResultEntry,
    results::kFrontistrPsfResultEntry,
    results::kFrontistrHeatResultEntry,
    results::kFoamResultEntry,
    results::kUnvResultEntry,
};

// Every result kind has its entry at its own place.
constexpr bool result_entries_match_rows() {
  if (std::size(kResultRegistry) != std::size(model::kResultKinds)) return false;
  for (std::size_t i = 0; i < std::size(kResultRegistry); ++i)
    if (kResultRegistry[i].kind != model::kResultKinds[i].kind) return false;
  return true;
}
static_assert(result_entries_match_rows());

// The entry of a result kind's stored code; null for none (0 and codes of no
// kind read nothing).
constexpr const ResultEntry* result_entry_of_code(long code) {
  const model::ResultKindRow* row = model::result_kind_of_code(code);
  return row ? &kResultRegistry[static_cast<std::size_t>(row - model::kResultKinds)] : nullptr;
}

// The row of a result entry's kind.
constexpr const model::ResultKindRow& row_of(const ResultEntry& e) {
  return model::kResultKinds[static_cast<std::size_t>(&e - kResultRegistry)];
}

}  // namespace kv::formats
