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
#include "main_window/main_window_state.h"
#include "model/coords.h"
#include "session/session.h"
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
    s.app.eng_mode = true;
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
// cell but a vertex (a point, no element) is an element, and no number is
// repeated.
TEST_F(PeerImports, CellsOfFilesWithoutNumbersAreAllKept) {
  gmsh(kTetBox, "box.vtk", {"-3"});
  gmsh(kHexBox, "hbox.vtk", {"-3"});
  gmsh(kTetBox, "box.stl", {"-2"});
  for (const char* file : {"box.vtk", "hbox.vtk"}) {
    const auto [points, cells] = meshio(file, "('vertex',)");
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

// Second-order solids gmsh writes keep their corners as the linear
// element: 27-node hexahedra, 15- and 18-node prisms, 13- and 14-node
// pyramids (gmsh puts pyramids between the tetrahedra and the recombined
// faces of a box).
TEST_F(PeerImports, SecondOrderSolidsKeepTheirCorners) {
  test::write_all(dir / "kinds.geo", test::read_all(std::string(KV_TEST_DATA) + "/import/three_kinds.geo"));
  test::write_all(dir / "pyr.geo", std::string(kTetBox) + "Recombine Surface{:};\n");
  const struct {
    const char* geo;
    const char* out;
    bool incomplete;
  } files[] = {{"kinds.geo", "full.msh", false}, {"kinds.geo", "part.msh", true},
               {"pyr.geo", "pyr14.msh", false}, {"pyr.geo", "pyr13.msh", true}};
  for (const auto& f : files) {
    std::vector<std::string> o{f.geo, "-3", "-order", "2", "-format", "msh22", "-o", f.out};
    if (f.incomplete) o.insert(o.begin(), {"-string", "Mesh.SecondOrderIncomplete=1;"});
    const auto g = test::run_program("/usr/bin/gmsh", o, dir.path());
    ASSERT_EQ(g.exit_code, 0) << g.out << g.err;
  }
  gmsh(kHexBox, "hex27.msh", {"-3", "-order", "2", "-format", "msh22"});
  for (const char* file : {"full.msh", "part.msh", "hex27.msh", "pyr14.msh", "pyr13.msh"}) {
    // meshio's reading; the file's own element lines where this meshio
    // knows no such cell (13-node pyramids); and the first pyramid or
    // hexahedron of higher order: its number and its corners.
    const auto r = test::run_program(
        "/usr/bin/python3",
        {"-c", std::string("import meshio\nf='") + file +
                   "'\nlines=open(f).read().split('$Elements')[1].split('$EndElements')[0].split('\\n')[2:-1]\n"
                   "els=[[int(v) for v in l.split()] for l in lines]\n"
                   "try:\n  m=meshio.read(f)\n  print(len(m.points), sum(len(c.data) for c in m.cells if c.type != 'vertex'))\n"
                   "except KeyError:\n  print(int(open(f).read().split('$Nodes')[1].split()[0]), sum(1 for e in els if e[1] != 15))\n"
                   "e=[e for e in els if e[1] in (12, 13, 14, 18, 19)][0]\nc={12: 8, 13: 6, 14: 5, 18: 6, 19: 5}[e[1]]\n"
                   "print(e[0], *e[3 + e[2]:3 + e[2] + c])\n"},
        dir.path());
    ASSERT_EQ(r.exit_code, 0) << file << r.err;
    std::istringstream in(r.out);
    long points = -1, cells = -1;
    int number = 0;
    in >> points >> cells >> number;
    std::vector<int> corners;
    for (int v; in >> v;) corners.push_back(v);
    choose("Read_Msh", file);
    EXPECT_EQ(s.model.node_count, points) << file;
    EXPECT_EQ(s.model.elem_count, cells) << file;
    EXPECT_FALSE(said("passed over")) << file;
    int row = 0;
    for (int e = 1; e <= s.model.elem_count; ++e)
      if (s.model.elem_attr[static_cast<std::size_t>(e)][4] == number) row = e;
    ASSERT_GE(row, 1) << file;
    const auto& n = s.model.elem_node[static_cast<std::size_t>(row)];
    std::vector<int> slots(n.begin() + 1, n.end());
    // A prism is stored as a hexahedron of its corners 1, 2, 3, 3, 4, 5, 6, 6.
    if (corners.size() == 6) corners = {corners[0], corners[1], corners[2], corners[2], corners[3], corners[4], corners[5], corners[5]};
    corners.resize(10, 0);
    EXPECT_EQ(slots, corners) << file;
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

// One gmsh hexahedral box written as ABAQUS, NASTRAN and universal file,
// each chosen through its menu item: the counts are meshio's (its reading of
// the ABAQUS deck for the universal file, which meshio does not read), the
// progress bar is down after the read, and a copy cut inside its element
// lines leaves no model but an error.
TEST_F(PeerImports, GmshBoxThroughEachMenuReadAndCutCopiesAreRefused) {
  const std::string box = std::string(kHexBox) + "Physical Volume(\"EALL\") = {v[1]};\n";
  gmsh(box.c_str(), "box.inp", {"-3", "-format", "inp"});
  gmsh(box.c_str(), "box.nas", {"-3", "-format", "bdf"});
  gmsh(box.c_str(), "box.unv", {"-3", "-format", "unv"});
  const auto [points, cells] = meshio("box.inp");
  // meshio wants the bulk data's opening line, which gmsh does not write.
  test::write_all(dir / "bulk.nas", "BEGIN BULK\n" + test::read_all(dir / "box.nas"));
  ASSERT_EQ(meshio("bulk.nas"), std::make_pair(points, cells));
  ASSERT_EQ(cells, 16);
  // Each cut copy ends inside an element: `lines` whole lines after the line
  // that holds `after`, then the next up to its `commas`-th comma.
  const struct {
    const char* item;
    const char* file;
    const char* after;
    int lines, commas;
  } cases[] = {{"Read_CALX", "box.inp", "*ELEMENT", 2, 4}, {"Read_nas", "box.nas", "CHEXA", 0, 0},
               {"Read_univ", "box.unv", "  2412", 1, 0}};
  for (const auto& c : cases) {
    s.status.progress_shown = true;
    choose(c.item, c.file);
    EXPECT_EQ(s.model.node_count, points) << c.file;
    EXPECT_EQ(s.model.elem_count, cells) << c.file;
    EXPECT_FALSE(s.status.progress_shown) << c.file;
    EXPECT_FALSE(said("ERROR")) << c.file;
    const std::string text = test::read_all(dir / c.file);
    std::size_t at = text.find('\n', text.find(c.after)) + 1;
    for (int k = 0; k < c.lines; ++k) at = text.find('\n', at) + 1;
    for (int k = 0; k < c.commas; ++k) at = text.find(',', at) + 1;
    test::write_all(dir / (std::string("cut_") + c.file), text.substr(0, at));
    ui.notices.clear();
    choose(c.item, std::string("cut_") + c.file);
    EXPECT_EQ(s.model.elem_count, 0) << c.file;
    EXPECT_TRUE(said("ERROR") || !ui.notices.empty()) << c.file;
  }
}

}  // namespace
}  // namespace kv::app
