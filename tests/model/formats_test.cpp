// The table of formats: which row an extension, an import kind and a ".msh"
// code stand for, which extensions are results, and that the names the
// users look rows up by are each given once.
#include "model/formats.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kv::model {
namespace {

TEST(Formats, RowOfAnExtension) {
  const struct {
    const char* ext;
    bool aliases;
    bool found;
    Format kind;
    bool by_first_lines;
  } cases[] = {
      {".nas", false, true, Format::Nastran, false},
      {".bdf", false, false, Format::Nastran, false},  // the file-input command's alone
      {".bdf", true, true, Format::Nastran, false},
      {".inp", false, true, Format::Calculix, false},
      {".msh", false, true, Format::FluentMesh, true},  // the first lines tell which
      {".unv", false, true, Format::Unv, false},
      {".txt", false, true, Format::CaseText, false},
      {".dat", true, true, Format::Marc, false},
      {".frd", true, false, Format::Nastran, false},
      {".NAS", false, false, Format::Nastran, false},  // callers give lower case
      {"", true, false, Format::Nastran, false},        // the OpenFOAM row has none
  };
  for (const auto& c : cases) {
    const FormatRow* row = format_of_extension(c.ext, c.aliases);
    ASSERT_EQ(row != nullptr, c.found) << c.ext;
    if (!row) continue;
    EXPECT_EQ(row->kind, c.kind) << c.ext;
    EXPECT_EQ(row->mesh_code != 0, c.by_first_lines) << c.ext;
  }
}

TEST(Formats, ResultExtensions) {
  for (const char* ext : {".frd", ".out", ".t19", ".mag"}) EXPECT_TRUE(is_result_extension(ext)) << ext;
  // A deck extension never counts, though a solver's result may bear it.
  for (const char* ext : {".dat", ".unv", ".inp", ".msh", ".bdf", ".vtk", ""}) EXPECT_FALSE(is_result_extension(ext)) << ext;
}

TEST(Formats, MeshCodes) {
  const struct {
    int code;
    Format kind;
  } cases[] = {{1, Format::AdventureMesh}, {2, Format::FrontistrMesh}, {3, Format::CalculixMesh},
               {4, Format::FluentMesh},    {-4, Format::FluentMesh},   {5, Format::GmshMesh}};
  for (const auto& c : cases) {
    const FormatRow* row = format_of_mesh_code(c.code);
    ASSERT_NE(row, nullptr) << c.code;
    EXPECT_EQ(row->kind, c.kind) << c.code;
  }
  EXPECT_EQ(format_of_mesh_code(0), nullptr);
  EXPECT_EQ(format_of_mesh_code(6), nullptr);
}

TEST(Formats, EachNameOnce) {
  std::set<std::string_view> items, dialogs;
  for (const FormatRow& r : kFormats) {
    if (!r.item.empty()) {
      EXPECT_TRUE(items.insert(r.item).second) << r.item;
    }
    if (!r.dialog.empty()) {
      EXPECT_TRUE(dialogs.insert(r.dialog).second) << r.dialog;
    }
    EXPECT_EQ(r.item.empty(), r.menu_ja.empty()) << r.item;  // an offered item has its caption
    if (r.item.empty()) continue;
    EXPECT_FALSE(r.dialog.empty()) << r.item;
    EXPECT_EQ(format_of_dialog(r.dialog), &r) << r.item;
  }
  EXPECT_EQ(items.size(), 13u);
}

}  // namespace
}  // namespace kv::model
