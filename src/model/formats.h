// The file formats the program reads and writes, in one table: each row's
// kind, file extensions, the import menu's item with its captions and dialog
// filter, the caption and status line of a read, the code a ".msh" file's
// first lines give (its entry in formats/registry.h holds its reader; its
// writers' rows, each naming it, are in formats/writer_table.h). The import
// menu, the file-input command and the save choose their format through
// these rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kv::model {

enum class Format : std::uint8_t {
  CaseText,       // the magnet drum case input (".txt")
  Stl,
  Vtk,
  Elf,
  FluentMesh,     // Fluent's ".msh"
  Foam,           // an OpenFOAM case, named by a file of it
  Star,
  Unv,            // I-DEAS universal file
  Nastran,
  Marc,
  FrontistrMesh,
  AdventureMesh,
  GmshMesh,
  CalculixMesh,   // an ABAQUS/CalculiX deck named ".msh"
  Calculix,
  Abaqus,
  Ansys,
  Nisa,
  Dxf,
};

struct FormatRow {
  Format kind;
  std::string_view ext;      // lower case, point included
  std::string_view alias;    // another extension the file-input command takes for it
  std::string_view result;   // the extension of its solver's result file
  std::string_view item;     // the import menu's item; none when not offered
  std::string_view dialog;   // the import kind the item opens its dialog with
  std::string_view filter;   // the dialog's filter, spelling as shown
  std::string_view menu_ja, menu_en;  // the item's captions (no English one: the Japanese stays)
  std::string_view caption;  // the model's caption after a read
  std::string_view status;   // the status line before the file name after a read
  int mesh_code;             // the code a ".msh" file's first lines give (0: none); its
                             // readers are in the registry of formats (formats/registry.h)
  std::string_view mesh_note;  // the notice of that code
};

// In the import menu's order; of two rows with an extension, the first is
// the one the extension stands for.
inline constexpr FormatRow kFormats[] = {
    {Format::CaseText, ".txt", "", "", "read_rensei", ".txt", "Text files (*.txt)|*.TXT",
     "デ-タ読込 **** (Ascii) (.txt)", "", "text Input File", "", 0, ""},
    {Format::Stl, ".stl", "", "", "read_STL", ".STL", "STL files (*.stl)|*.STL", "デ-タ読込 STL (Ascii) (.STL)",
     "Read STL (Ascii) (.STL)", "STL File", "", 0, ""},
    {Format::Vtk, ".vtk", "", "", "Read_VTKG", ".vtk", "VTK files (*.vtk)|*.Vtk", "デ-タ読込 VTK ファイル Ascii (.vtk)",
     "Read VTK File Ascii (.vtk)", "VTK File", "", 0, ""},
    {Format::Elf, ".meg", "", ".mag", "readELF_MEG", ".meg", "ELF MEG files (*.meg)|*.meg|ELF MAG files (*.mag)|*.mag",
     "デ-タ読込 ELF(.MEG 磁場 .MAG 結果)", "Read ELF(.MEG  .MAG)", "ELF", "", 0, ""},
    {Format::FluentMesh, ".msh", "", "", "Read_Fluent_mesh", ".fmsh", "Fluent file flormat (*.msh)|*.Msh",
     "デ-タ読込 Flunet(3D) or Gmsh (.Msh)", "", "Fluent", "Fluent Mesh File  ", 4, "Fluent(3D)  フォーマットです"},
    {Format::Foam, "", "", "", "Read_Foam", ".**", "Openfoam Polymesh (*)|*|UNV files (*.unv)|*.unv",
     "デ-タ読込 OpenFoam Polymesh Ascii", "Read OpenFoam Polymesh Ascii", "", "", 0, ""},
    {Format::Star, ".cel", "", "", "Read_star", ".cel", "StarCD Inputfiles Ver3 (*.cel)|*.Cel", "デ-タ読込 StarCD Ver3 (.cel)",
     "Read StarCD Ver3 (.cel)", "Ideas UniversalFile", "", 0, ""},
    {Format::Unv, ".unv", "", ".unv", "Read_univ", ".unv", "Ideas Universal files (*.unv)|*.Unv",
     "デ-タ読込 Ideas UniversalFile (.unv)", "Read Ideas UniversalFile (.unv)", "Ideas UniversalFile", "", 0, ""},
    {Format::Nastran, ".nas", ".bdf", ".out", "Read_nas", ".nas", "Nastran files (*.nas)|*.nas|Output files (*.out)|*.out",
     "デ-タ読込 NASTRAN(.NAS .OUT 結果)", "Read NASTRAN InputFile  (.nas)", "", "Nastran Input File  ", 0, ""},
    {Format::Marc, ".dat", "", ".t19", "Read_Marc", ".dat", "Marc dat files (*.dat)|*.dat|Result files (*.t19)|*.t19",
     "デ-タ読込 MARC (.dat .t19)", "Read MARC Inputfile     (.dat)", "Marc", "", 0, ""},
    {Format::FrontistrMesh, ".msh", "", ".vis_psf.inp", "Read_Msh", ".msh", "FrontISTR file flormat (*.msh)|*.Msh",
     "デ-タ読込 FrontISTR Adventure (.Msh)", "Read CalculiX FrontISTR Adventure InputFile (.Msh)", "FrontISTR",
     "FrontISTR Input File  ", 2, "FontISTR フォーマットです"},
    {Format::AdventureMesh, ".msh", "", "", "", "", "", "", "", "Adventure", "Adventure Input File  ", 1,
     "Adventure フォーマットです"},
    {Format::GmshMesh, ".msh", "", "", "", "", "", "", "", "Gmsh", "Gmsh Mesh File  ", 5,
     "Gmsh  フォーマットです"},
    {Format::CalculixMesh, ".msh", "", "", "Read_Adv", ".cmsh", "CalculiX files (*.inp)|*.inp|Data files (*.msh)|*.msh",
     "デ-タ読込 CalculiX　(.inp .Msh)", "Read CalculiX InputFile (.inp .Msh)", "Abaqus CalculiX",
     "Abaqus or Calculix Mesh File ", 3, "Calculix   フォーマットです"},
    {Format::Calculix, ".inp", "", ".frd", "Read_CALX", ".inpc", "CalculiX files (*.inp)|*.inp|Data files (*.frd)|*.frd",
     "デ-タ読込 CalculiX(.INP .FRD 結果)  ABAQUS (*Node *Element)", "REad CalculiX(.INP .FRD)  ABAQUS (*Node *Element)",
     "Abaqus CalculiX", "CalculiX Input File  ", 0, ""},
    // Read through the CalculiX item when the ABAQUS solver is chosen.
    {Format::Abaqus, ".inp", "", ".dat", "", ".inpa", "Abacus Input files (*.inp)|*.Inp", "", "", "Abaqus CalculiX",
     "Abaqus Input File  ", 0, ""},
    {Format::Ansys, "", "", "", "", "", "", "", "", "", "", 0, ""},
    {Format::Nisa, "", "", "", "", "", "", "", "", "", "", 0, ""},
    {Format::Dxf, "", "", "", "", "", "", "", "", "", "", 0, ""},
};

constexpr const FormatRow& format_row(Format kind) {
  for (const FormatRow& r : kFormats)
    if (r.kind == kind) return r;
  return kFormats[0];  // every kind has its row (checked below)
}

constexpr bool every_kind_has_a_row() {
  for (int k = 0; k <= static_cast<int>(Format::Dxf); ++k) {
    bool found = false;
    for (const FormatRow& r : kFormats) found = found || static_cast<int>(r.kind) == k;
    if (!found) return false;
  }
  return true;
}
static_assert(every_kind_has_a_row());

// The row an extension (lower case, ".nas") stands for, its aliases only
// when asked; null for none.
constexpr const FormatRow* format_of_extension(std::string_view ext, bool aliases = false) {
  if (ext.empty()) return nullptr;
  for (const FormatRow& r : kFormats)
    if (r.ext == ext || (aliases && r.alias == ext)) return &r;
  return nullptr;
}

// The row a path's last four bytes name, in any case (".NAS"); null for none.
constexpr const FormatRow* format_of_path(std::string_view path) {
  if (path.size() < 4) return nullptr;
  char ext[4] = {};
  for (std::size_t i = 0; i < 4; ++i) {
    const char c = path[path.size() - 4 + i];
    ext[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return format_of_extension(std::string_view(ext, 4));
}

// The row of an import kind (".nas", ".inpc", ".**"); null for none.
constexpr const FormatRow* format_of_dialog(std::string_view dialog) {
  for (const FormatRow& r : kFormats)
    if (!r.dialog.empty() && r.dialog == dialog) return &r;
  return nullptr;
}

// The row of a ".msh" file's code (its sign dropped); null for none.
constexpr const FormatRow* format_of_mesh_code(int code) {
  const int c = code < 0 ? -code : code;
  for (const FormatRow& r : kFormats)
    if (c != 0 && r.mesh_code == c) return &r;
  return nullptr;
}

// Whether an extension names a solver's result file and no format's own
// (".frd", ".out", ".t19", ".mag"; ".dat" and ".unv" are decks too).
constexpr bool is_result_extension(std::string_view ext) {
  if (ext.empty() || format_of_extension(ext, true)) return false;
  for (const FormatRow& r : kFormats)
    if (r.result == ext) return true;
  return false;
}

}  // namespace kv::model
