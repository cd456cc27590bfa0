// The registry of formats: which window's read and which reader a file's
// extension and the file-input command's words lead to; which result kinds
// a stored code stands for and which of them read.
#include "formats/registry.h"

#include <gtest/gtest.h>

namespace kv::formats {
namespace {

TEST(FormatRegistry, EntryOfAnExtension) {
  const struct {
    const char* ext;
    bool aliases;
    Format kind;
    WindowRead window;
    bool reads;
    bool deck;
  } cases[] = {
      {".nas", false, Format::Nastran, WindowRead::Nastran, true, true},
      {".bdf", true, Format::Nastran, WindowRead::Nastran, true, true},
      {".inp", false, Format::Calculix, WindowRead::Common, true, true},
      {".msh", false, Format::FluentMesh, WindowRead::Mesh, true, true},  // the first lines tell which
      {".unv", false, Format::Unv, WindowRead::Common, true, false},
      {".txt", false, Format::CaseText, WindowRead::Common, false, false},  // built, not read
      {".dat", true, Format::Marc, WindowRead::Marc, true, true},
      {".stl", false, Format::Stl, WindowRead::Common, true, false},
      {".vtk", false, Format::Vtk, WindowRead::Common, true, false},
      {".meg", false, Format::Elf, WindowRead::Common, true, false},
      {".cel", false, Format::Star, WindowRead::Common, true, false},
  };
  for (const auto& c : cases) {
    const FormatEntry* e = entry_of_extension(c.ext, c.aliases);
    ASSERT_NE(e, nullptr) << c.ext;
    EXPECT_EQ(e->kind, c.kind) << c.ext;
    EXPECT_EQ(e->window, c.window) << c.ext;
    EXPECT_EQ(e->read != nullptr, c.reads) << c.ext;
    EXPECT_EQ(e->deck, c.deck) << c.ext;
    EXPECT_EQ(&row_of(*e), model::format_of_extension(c.ext, c.aliases)) << c.ext;
  }
  for (const char* ext : {".frd", ".NAS", "", ".bdf"}) EXPECT_EQ(entry_of_extension(ext), nullptr) << ext;
  // The folder's read and the written-only formats take no file of their own.
  EXPECT_EQ(entry_of(Format::Foam).window, WindowRead::Folder);
  for (Format f : {Format::Ansys, Format::Nisa, Format::Dxf}) EXPECT_EQ(entry_of(f).window, WindowRead::None);
}

// Every window's read but the folder's and the one that builds its model
// from the case text has a reader to call.
TEST(FormatRegistry, EveryReadHasItsReader) {
  for (const FormatEntry& e : kRegistry) {
    const bool reads = e.window != WindowRead::None && e.window != WindowRead::Folder && e.kind != Format::CaseText;
    EXPECT_EQ(e.read != nullptr, reads) << row_of(e).item;
  }
}

TEST(FormatRegistry, MeshCodesAndWords) {
  for (int code : {1, 2, 3, 4, -4, 5}) {
    const FormatEntry* e = entry_of_mesh_code(code);
    ASSERT_NE(e, nullptr) << code;
    EXPECT_EQ(e->window, WindowRead::Mesh) << code;
    EXPECT_NE(e->read, nullptr) << code;
  }
  EXPECT_EQ(entry_of_mesh_code(0), nullptr);
  // A ".msh" file for the file-input command is read as its third word says.
  const struct {
    const char* word;
    const FormatEntry* entry;
  } words[] = {{"calculix", &entry_of(Format::Calculix)},
               {"frontistr", &entry_of(Format::FrontistrMesh)},
               {"adventure", &entry_of(Format::AdventureMesh)},
               {"fro", nullptr},
               {"gmsh", nullptr},
               {"", nullptr}};
  for (const auto& w : words) EXPECT_EQ(entry_of_word(w.word), w.entry) << w.word;
}

// The codes slot rows, settings and parameter files hold keep their kinds,
// and exactly the kinds a file names or content tells with values read.
TEST(ResultRegistry, CodesKeepTheirKindsAndReaders) {
  using model::ResultKind;
  const struct {
    int code;
    ResultKind kind;
    bool reads;
  } cases[] = {
      {1, ResultKind::NisaStatic, false},        {2, ResultKind::NisaSteadyHeat, false}, {3, ResultKind::NisaHeat, false},
      {10, ResultKind::NeiOutput, false},        {11, ResultKind::NeiStatic, true},      {12, ResultKind::NeiHeat, true},
      {20, ResultKind::Marc, true},              {25, ResultKind::Elf, true},            {30, ResultKind::Abaqus, true},
      {40, ResultKind::Calculix, true},          {41, ResultKind::CalculixHeat, false},  {55, ResultKind::Frontistr, true},
      {56, ResultKind::FrontistrLettered, true}, {57, ResultKind::FrontistrPsf, true},   {58, ResultKind::FrontistrHeat, true},
      {70, ResultKind::Foam, true},              {77, ResultKind::Unv, true},
  };
  ASSERT_EQ(std::size(cases), std::size(kResultRegistry));
  for (const auto& c : cases) {
    const app::ResultEntry* e = result_entry_of_code(c.code);
    ASSERT_NE(e, nullptr) << c.code;
    EXPECT_EQ(e->kind, c.kind) << c.code;
    EXPECT_EQ(row_of(*e).code, c.code);
    EXPECT_EQ(e->read != nullptr, c.reads) << c.code;
  }
  for (int code : {0, 4, 13, 42, 80, -40}) EXPECT_EQ(result_entry_of_code(code), nullptr) << code;
  // The FrontISTR kinds share one read.
  EXPECT_EQ(result_entry_of_code(55)->read, result_entry_of_code(58)->read);
}

}  // namespace
}  // namespace kv::formats
