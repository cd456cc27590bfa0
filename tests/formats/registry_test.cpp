// The registry of formats: which window's read and which reader a file's
// extension and the file-input command's words lead to.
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

}  // namespace
}  // namespace kv::formats
