// Meshes written by gmsh and meshio (made at test time when they are
// installed), chosen through the import menu as a user does: the counts are
// meshio's reading of the same files, and files no reader takes say why.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "flows/import_command.h"
#include "main_window/main_form.h"
#include "model/coords.h"
#include "shell/session.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

namespace fs = std::filesystem;

const char* const kTetBox =
    "SetFactory(\"OpenCASCADE\");\nBox(1) = {0, 0, 0, 1, 1, 1};\nMesh.CharacteristicLengthMax = 0.4;\n";
const char* const kHexBox =
    "Point(1) = {0, 0, 0, 1};\nl[] = Extrude {1, 0, 0} { Point{1}; Layers{2}; };\n"
    "s[] = Extrude {0, 1, 0} { Line{l[1]}; Layers{2}; Recombine; };\n"
    "v[] = Extrude {0, 0, 1} { Surface{s[1]}; Layers{4}; Recombine; };\n";

struct PeerImports : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  PeerImports() {
    EXPECT_TRUE(test::small_store(s, 20000, 20000, 8));
    s.app.batch_mode = true;
  }
  void SetUp() override {
    if (!fs::exists("/usr/bin/gmsh")) GTEST_SKIP() << "gmsh is not installed";
    if (test::run_program("/usr/bin/python3", {"-c", "import meshio"}, dir.path()).exit_code != 0)
      GTEST_SKIP() << "meshio is not installed";
  }
  // gmsh meshes the geometry `geo` into `out` with the options given.
  void gmsh(const char* geo, const std::string& out, std::vector<std::string> options) {
    test::write_all(dir / "g.geo", geo);
    options.insert(options.begin(), "g.geo");
    options.insert(options.end(), {"-o", out});
    const auto r = test::run_program("/usr/bin/gmsh", options, dir.path());
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  }
  // meshio's points and cells of a file (cells of the types listed as
  // skipped left out).
  std::pair<long, long> meshio(const std::string& file, const std::string& skipped = "()") {
    const auto r = test::run_program(
        "/usr/bin/python3",
        {"-c", "import meshio\nm=meshio.read('" + file + "')\nprint(len(m.points), sum(len(c.data) for c in m.cells if c.type not in " +
                   skipped + "))\n"},
        dir.path());
    EXPECT_EQ(r.exit_code, 0) << r.err;
    long points = -1, cells = -1;
    std::istringstream(r.out) >> points >> cells;
    return {points, cells};
  }
  // The import menu item, with the file chosen in its dialog.
  void choose(const std::string& item, const std::string& file) {
    const std::string path = (dir / file).string();
    s.win.form.open_dialog = [path](Session&, const OpenRequest&) -> std::optional<std::string> { return path; };
    s.script.process_list.clear();
    s.script.err_flag = false;
    import_item(s, item);
  }
  bool said(const std::string& part) const {
    for (int k = 0; k < s.script.process_list.size(); ++k)
      if (s.script.process_list[k].find(part) != std::string::npos) return true;
    return false;
  }
};

// Files without element numbers number their cells in file order: every
// cell is an element, and no number is repeated.
TEST_F(PeerImports, CellsOfFilesWithoutNumbersAreAllKept) {
  gmsh(kTetBox, "box.vtk", {"-3"});
  gmsh(kHexBox, "hbox.vtk", {"-3"});
  gmsh(kTetBox, "box.stl", {"-2"});
  for (const char* file : {"box.vtk", "hbox.vtk"}) {
    const auto [points, cells] = meshio(file);
    choose("Read_VTKG", file);
    EXPECT_EQ(s.model.node_count, points) << file;
    EXPECT_EQ(s.model.elem_count, cells) << file;
    EXPECT_FALSE(said("is defined")) << file;
    EXPECT_GT(cells, 16) << file;
  }
  // STL vertices are not merged: three nodes a facet.
  const auto [points, facets] = meshio("box.stl");
  choose("read_STL", "box.stl");
  EXPECT_EQ(s.model.elem_count, facets);
  EXPECT_EQ(s.model.node_count, 3 * facets);
  EXPECT_LT(points, 3 * facets);
  EXPECT_FALSE(said("is defined"));
}

// Second-order solids of gmsh and meshio keep their corners as the linear
// element: 27-node hexahedra, 15- and 18-node prisms, 13- and 14-node pyramids.
TEST_F(PeerImports, SecondOrderSolidsKeepTheirCorners) {
  test::write_all(dir / "kinds.geo", test::read_all(std::string(KV_TEST_DATA) + "/import/three_kinds.geo"));
  for (const char* out : {"full.msh", "part.msh"}) {
    std::vector<std::string> o{"kinds.geo", "-3", "-order", "2", "-format", "msh22", "-o", out};
    if (std::string(out) == "part.msh") o.insert(o.begin(), {"-string", "Mesh.SecondOrderIncomplete=1;"});
    ASSERT_EQ(test::run_program("/usr/bin/gmsh", o, dir.path()).exit_code, 0);
  }
  gmsh(kHexBox, "hex27.msh", {"-3", "-order", "2", "-format", "msh22"});
  // meshio writes the pyramids gmsh does not make from these geometries.
  const auto py = test::run_program(
      "/usr/bin/python3",
      {"-c",
       "import meshio\nimport numpy as np\np=np.random.default_rng(1).random((14,3))\n"
       "meshio.write('pyr.msh', meshio.Mesh(p, [('pyramid13', [list(range(13))]), ('pyramid14', [list(range(14))])]),"
       " file_format='gmsh22', binary=False)\n"},
      dir.path());
  ASSERT_EQ(py.exit_code, 0) << py.err;
  for (const char* file : {"full.msh", "part.msh", "hex27.msh", "pyr.msh"}) {
    const auto [points, cells] = meshio(file, "('vertex',)");
    choose("Read_Msh", file);
    EXPECT_EQ(s.model.node_count, points) << file;
    EXPECT_EQ(s.model.elem_count, cells) << file;
    EXPECT_FALSE(said("passed over")) << file;
  }
  // The last file: each pyramid is its five corners.
  for (int e = 1; e <= 2; ++e) {
    const auto& row = s.model.elem_node[static_cast<std::size_t>(e)];
    EXPECT_EQ(std::vector<int>(row.begin() + 1, row.end()), (std::vector<int>{1, 2, 3, 4, 5, 0, 0, 0, 0, 0}));
  }
}

// Binary files of gmsh are refused with what to do, and nothing is read.
TEST_F(PeerImports, BinaryFilesAreRefusedWithWhatToDo) {
  gmsh(kTetBox, "b.vtk", {"-3", "-bin"});
  gmsh(kTetBox, "b.stl", {"-2", "-bin"});
  gmsh(kTetBox, "b.msh", {"-3", "-bin", "-format", "msh22"});
  const struct {
    const char* item;
    const char* file;
  } cases[] = {{"Read_VTKG", "b.vtk"}, {"read_STL", "b.stl"}, {"Read_Msh", "b.msh"}};
  for (const auto& c : cases) {
    choose(c.item, c.file);
    EXPECT_TRUE(said(std::string(c.file) + " is a binary file, which is not read: save it as ASCII.")) << c.file;
    EXPECT_FALSE(said("number cannot be read")) << c.file;
    EXPECT_EQ(s.model.elem_count, 0) << c.file;
  }
}

}  // namespace
}  // namespace kv::app
