// The kinds of solver result the program tells apart, in one table: each
// row's kind, its code (the number the solver choice holds in
// solver_code[10], which slot rows, settings and parameter files keep), the
// extension that names it, the information window's label and how a read of
// it shows. The reader of each kind gives its entry beside its entry point
// (common/format_entry.h); formats/registry.h gathers them in these rows'
// order. Kinds told by content alone read nothing of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kv::model {

enum class ResultKind : std::uint8_t {
  NisaStatic,        // NISA output of a static run
  NisaSteadyHeat,    // NISA output of a steady heat run
  NisaHeat,          // NISA output of a heat run
  NeiOutput,         // NEi or ADS NASTRAN output without result blocks
  NeiStatic,         // NEi NASTRAN displacements or stresses (".out")
  NeiHeat,           // NEi NASTRAN temperatures
  Marc,              // Marc ".t19"
  Elf,               // ELF magnetic field ".mag"
  Abaqus,            // ABAQUS printed tables ".dat"
  Calculix,          // CalculiX ".frd"
  CalculixHeat,      // a CalculiX ".frd" of temperatures only (its reader tells)
  Frontistr,         // FrontISTR AVS ".inp"
  FrontistrLettered, // FrontISTR, its lettering set to a colour
  FrontistrPsf,      // FrontISTR surface result (".vis_psf", blue lettering)
  FrontistrHeat,     // FrontISTR heat result (red lettering)
  Foam,              // an OpenFOAM case or a VTK file
  Unv,               // an I-DEAS universal file of result series
  Count,             // no kind: a code of none
};

struct ResultKindRow {
  ResultKind kind;
  int code;                    // the stored number; 0 is no kind
  std::string_view name;       // the kind's name, for messages and tests
  std::string_view ext;        // lower case, point included: the extension naming it; none when named otherwise
  const char* data_type;       // the information window's label after a read; null keeps it
  bool by_element;             // its values stand on elements
  bool picture;                // the parameter picture is shown after a read
  bool series;                 // a series read quietly while the post windows stay
  bool own_params;             // its parameter file is read after a read
};

// In the order of their codes.
inline constexpr ResultKindRow kResultKinds[] = {
    {ResultKind::NisaStatic, 1, "NISA static", "", nullptr, false, true, false, true},
    {ResultKind::NisaSteadyHeat, 2, "NISA steady heat", "", nullptr, false, true, false, true},
    {ResultKind::NisaHeat, 3, "NISA heat", "", nullptr, false, true, false, true},
    {ResultKind::NeiOutput, 10, "NEi output", "", nullptr, false, true, false, true},
    {ResultKind::NeiStatic, 11, "NEi static", ".out", "NEiNastran", false, true, false, true},
    {ResultKind::NeiHeat, 12, "NEi heat", "", nullptr, false, true, false, true},
    {ResultKind::Marc, 20, "Marc", ".t19", "Marc", true, true, false, true},
    {ResultKind::Elf, 25, "ELF", ".mag", "ELF", false, true, false, true},
    {ResultKind::Abaqus, 30, "ABAQUS", ".dat", "Abaqus", true, true, false, true},
    {ResultKind::Calculix, 40, "CalculiX", ".frd", "CalculiX", false, true, false, true},
    {ResultKind::CalculixHeat, 41, "CalculiX heat", "", nullptr, false, true, false, true},
    {ResultKind::Frontistr, 55, "FrontISTR", ".inp", "FrontISTR", false, true, false, false},
    {ResultKind::FrontistrLettered, 56, "FrontISTR lettered", "", "FrontISTR", false, true, false, false},
    {ResultKind::FrontistrPsf, 57, "FrontISTR surface", "", "FrontISTR", false, true, false, false},
    {ResultKind::FrontistrHeat, 58, "FrontISTR heat", "", "FrontISTR", false, true, false, false},
    {ResultKind::Foam, 70, "OpenFOAM", ".vtk", "OpenFoam", false, false, false, true},
    {ResultKind::Unv, 77, "universal series", ".unv", "Q-Larin", false, true, true, true},
};

// Every kind has its row at its own place, codes rise (so none is given
// twice) and no extension names two kinds.
constexpr bool result_kinds_in_step() {
  for (std::size_t i = 0; i < std::size(kResultKinds); ++i) {
    const ResultKindRow& r = kResultKinds[i];
    if (static_cast<std::size_t>(r.kind) != i || r.code <= 0) return false;
    if (i > 0 && r.code <= kResultKinds[i - 1].code) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (!r.ext.empty() && r.ext == kResultKinds[j].ext) return false;
  }
  return std::size(kResultKinds) == static_cast<std::size_t>(ResultKind::Count);
}
static_assert(result_kinds_in_step());

constexpr const ResultKindRow& result_kind_row(ResultKind kind) { return kResultKinds[static_cast<std::size_t>(kind)]; }

// The stored number of a kind.
constexpr int code_of(ResultKind kind) { return result_kind_row(kind).code; }

// The row of a stored number; null for none.
constexpr const ResultKindRow* result_kind_of_code(long code) {
  for (const ResultKindRow& r : kResultKinds)
    if (r.code == code) return &r;
  return nullptr;
}

// Whether a stored number is of the kind.
constexpr bool is_kind(long code, ResultKind kind) { return code == code_of(kind); }

// The row an extension (lower case, ".frd") names; null for none.
constexpr const ResultKindRow* result_kind_of_extension(std::string_view ext) {
  if (ext.empty()) return nullptr;
  for (const ResultKindRow& r : kResultKinds)
    if (r.ext == ext) return &r;
  return nullptr;
}

// Whether a stored number is one of FrontISTR's.
constexpr bool is_frontistr(long code) {
  return code >= code_of(ResultKind::Frontistr) && code <= code_of(ResultKind::FrontistrHeat);
}

}  // namespace kv::model
