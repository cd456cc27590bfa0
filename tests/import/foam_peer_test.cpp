// The readers on the files of their peers: a 20 x 20 x 1 lid-driven cavity
// meshed by OpenFOAM's blockMesh and converted by its foamToVTK, a gmsh mesh
// of prisms taken into OpenFOAM by gmshToFoam and converted by foamToVTK
// (both skipped where OpenFOAM is not installed), and a gmsh box written as
// legacy VTK by meshio.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "commands/selection/set_upkeep.h"
#include "formats/openfoam/foam_case.h"
#include "formats/openfoam/polymesh_reader.h"
#include "formats/vtk/vtk_reader.h"
#include "model/element_geometry.h"
#include "model/set_store.h"
#include "session/session.h"
#include "support/peer_cells.h"
#include "support/test_support.h"

namespace kv::import {
namespace {

namespace fs = std::filesystem;

// Small cases are built in a temporary directory, meshed or converted by outside programs, and the
// resulting files are read into a session. Node and element counts, set members and cell shapes
// are then compared with figures worked out by hand or with what meshio finds in the same file.
// Each program's exit code is asserted before its output is used, so a failed tool is not mistaken
// for a reader error. This header text stops after "object ", so whoever uses it must append the
// object name, a semicolon and the closing brace.
const char* const kHead = "FoamFile\n{\n    version 2.0;\n    format ascii;\n    class dictionary;\n    object ";

// The cavity: 0.1 x 0.1 x 0.01, 20 x 20 x 1 cells, the lid, three fixed
// walls and the empty front and back.
const char* const kBlockMesh =
    "blockMeshDict;\n}\nconvertToMeters 0.1;\n"
    "vertices\n(\n(0 0 0)\n(1 0 0)\n(1 1 0)\n(0 1 0)\n(0 0 0.1)\n(1 0 0.1)\n(1 1 0.1)\n(0 1 0.1)\n);\n"
    "blocks\n(\nhex (0 1 2 3 4 5 6 7) (20 20 1) simpleGrading (1 1 1)\n);\nedges\n(\n);\n"
    "boundary\n(\n"
    "movingWall\n{\ntype wall;\nfaces\n(\n(3 7 6 2)\n);\n}\n"
    "fixedWalls\n{\ntype wall;\nfaces\n(\n(0 4 7 3)\n(2 6 5 1)\n(1 5 4 0)\n);\n}\n"
    "frontAndBack\n{\ntype empty;\nfaces\n(\n(0 3 2 1)\n(4 5 6 7)\n);\n}\n"
    ");\nmergePatchPairs\n(\n);\n";

// The small case files foamToVTK needs beside a mesh.
void write_case_files(const fs::path& cas) {
  // Creates the case directory as well as system, which the writes below rely on.
  fs::create_directories(cas / "system");
  // No solver is run in these tests, so the time settings and the schemes do not affect the mesh
  // figures checked later.
  test::write_all(cas / "system/controlDict",
                  std::string(kHead) + "controlDict;\n}\napplication icoFoam;\nstartTime 0;\nendTime 0.5;\n"
                                       "deltaT 0.005;\nwriteControl timeStep;\nwriteInterval 20;\n");
  test::write_all(cas / "system/fvSchemes",
                  std::string(kHead) + "fvSchemes;\n}\nddtSchemes { default Euler; }\ngradSchemes { default Gauss linear; }\n"
                                       "divSchemes { default none; }\nlaplacianSchemes { default Gauss linear corrected; }\n"
                                       "interpolationSchemes { default linear; }\nsnGradSchemes { default corrected; }\n");
  // The header alone is enough here: a valid dictionary without entries.
  test::write_all(cas / "system/fvSolution", std::string(kHead) + "fvSolution;\n}\n");
}

// Looks for the same absolute paths that the tests run, plus the controlDict under the directory
// handed over as WM_PROJECT_DIR. gmsh and python3 are not part of this probe, though the prism
// test needs them too.
bool have_openfoam() {
  return fs::exists("/usr/bin/blockMesh") && fs::exists("/usr/bin/foamToVTK") && fs::exists("/usr/bin/gmshToFoam") &&
         fs::exists("/usr/share/openfoam/etc/controlDict");
}

// Gives each test its own directory and session, with a store large enough for the biggest mesh
// here, the cavity's 1640 face rows.
struct Peers : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  Peers() { EXPECT_TRUE(test::small_store(s, 5000, 15000, 8)); }
  // Rows count from 1. A set name that resolves to an index below 1 yields false, so a set that
  // was never made fails the expectation instead of reading the member table.
  bool member(const std::string& set, int row) const {
    const int j = commands::Nebuf_to_J(s.sets, set);
    return j >= 1 && s.sets.member(j, static_cast<std::size_t>(row));
  }
};

TEST_F(Peers, OpenFoamCavity) {
  const fs::path etc = "/usr/share/openfoam";
  if (!have_openfoam()) GTEST_SKIP() << "OpenFOAM (Debian package openfoam) is not installed";
  const fs::path cas = dir / "cavity";
  write_case_files(cas);
  fs::create_directories(cas / "0");
  test::write_all(cas / "system/blockMeshDict", std::string(kHead) + kBlockMesh);
  // The environment stands in for OpenFOAM's usual shell setup. HOME points into the temporary
  // directory so that settings in the user's real home are not picked up.
  const std::vector<std::string> env{"WM_PROJECT_DIR=" + etc.string(), "HOME=" + dir.path().string()};
  const auto mesh = test::run_program("/usr/bin/blockMesh", {"-case", cas.string()}, dir.path(), env);
  ASSERT_EQ(mesh.exit_code, 0) << mesh.out << mesh.err;

  // 21 x 21 x 2 points; 760 internal faces, 80 wall faces, 800 empty ones.
  Read_Foam_file(s, (cas / "constant/polyMesh/").string());
  EXPECT_TRUE(ui.notices.empty()) << ui.notices.front();
  // 21 x 21 x 2 = 882 points. Internal faces are 19 x 20 in each of two directions, 760; the four
  // sides give 4 x 20 = 80 and front and back 2 x 400 = 800, together 1640.
  EXPECT_EQ(s.model.node_count, 882);
  ASSERT_EQ(s.model.elem_count, 1640);
  // Faces keep their file order: rows 1 to 760 are internal, 761 to 780 the lid, 781 to 840 the
  // fixed walls and 841 to 1640 front and back. The checks below probe the ends of these ranges,
  // where an offset of one would show.
  EXPECT_TRUE(member("nInternalFaces", 760));
  EXPECT_TRUE(member("nBoundaryFaces", 761));
  // From here on the patches are looked up under the patch name, a dash and the patch type.
  EXPECT_TRUE(check_polymesh_wall(s, (cas / "constant/polyMesh/boundary").string()));
  EXPECT_TRUE(member("movingWall-wall", 761));
  EXPECT_TRUE(member("movingWall-wall", 780));
  EXPECT_TRUE(member("fixedWalls-wall", 840));
  EXPECT_TRUE(member("frontAndBack-empty", 1640));
  EXPECT_FALSE(member("frontAndBack-empty", 840));
  EXPECT_DOUBLE_EQ(check_polymesh(s, (cas / "constant/polyMesh/points").string()), kPlacePolyMesh);

  const auto vtk = test::run_program("/usr/bin/foamToVTK", {"-case", cas.string(), "-legacy", "-ascii"}, dir.path(), env);
  ASSERT_EQ(vtk.exit_code, 0) << vtk.out << vtk.err;
  // Zeroing the counts makes sure the figures below come from the VTK read and not from the
  // polyMesh read before it.
  s.model.node_count = s.model.elem_count = 0;
  ui.notices.clear();
  Read_Vtk_file(s, (cas / "VTK/cavity_0.vtk").string(), true);
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"Read only Mesh data."}));
  EXPECT_EQ(s.model.node_count, 882);
  // The VTK file holds volume cells, 20 x 20 x 1 = 400, where the polyMesh read stored one row per
  // face. A filled slot 8 in the last row shows an eight-node cell.
  ASSERT_EQ(s.model.elem_count, 400);
  EXPECT_NE(s.model.elem_node[400][8], 0);
}

// foamToVTK writes prisms as VTK wedges: each is read with its nodes as
// meshio reads them and right-handed, as gmsh made it.
TEST_F(Peers, FoamToVtkPrisms) {
  if (!have_openfoam()) GTEST_SKIP() << "OpenFOAM (Debian package openfoam) is not installed";
  const fs::path etc = "/usr/share/openfoam";
  // The base surface stays triangular, so extruding it in two recombined layers makes prisms. Once
  // physical groups exist gmsh saves just their elements, hence the volume and all six boundary
  // surfaces are named.
  test::write_all(dir / "w.geo",
                  "Point(1)={0,0,0,0.5}; Point(2)={2,0,0,0.5}; Point(3)={2,1,0,0.5}; Point(4)={0,1,0,0.5};\n"
                  "Line(1)={1,2}; Line(2)={2,3}; Line(3)={3,4}; Line(4)={4,1};\n"
                  "Curve Loop(1)={1,2,3,4}; Plane Surface(1)={1};\n"
                  "v[] = Extrude {0,0,1} { Surface{1}; Layers{2}; Recombine; };\n"
                  "Physical Volume(\"fluid\") = {v[1]};\n"
                  "Physical Surface(\"walls\") = {1, v[0], v[2], v[3], v[4], v[5]};\n");
  const auto g = test::run_program("/usr/bin/gmsh", {"w.geo", "-3", "-format", "msh22", "-o", "w.msh"}, dir.path());
  ASSERT_EQ(g.exit_code, 0) << g.err;
  const fs::path cas = dir / "w";
  write_case_files(cas);
  const std::vector<std::string> env{"WM_PROJECT_DIR=" + etc.string(), "HOME=" + dir.path().string()};
  const auto foam = test::run_program("/usr/bin/gmshToFoam", {"-case", cas.string(), "w.msh"}, dir.path(), env);
  ASSERT_EQ(foam.exit_code, 0) << foam.out << foam.err;
  const auto vtk = test::run_program("/usr/bin/foamToVTK", {"-case", cas.string(), "-legacy", "-ascii"}, dir.path(), env);
  ASSERT_EQ(vtk.exit_code, 0) << vtk.out << vtk.err;
  const fs::path file = cas / "VTK/w_0.vtk";
  // meshio counts points from 0 and the model from 1, so the script prints each number plus one:
  // point 0 becomes 1.
  const auto py = test::run_program(
      "/usr/bin/python3",
      {"-c",
       "import sys, meshio\nm = meshio.read(sys.argv[1])\n"
       "for b in m.cells:\n  for r in b.data: print(b.type, *[int(p) + 1 for p in r])\n",
       file.string()},
      dir.path());
  ASSERT_EQ(py.exit_code, 0) << py.err;
  test::write_all(dir / "w.cells", py.out);
  const auto want = test::peer_truth(dir / "w.cells");
  // Guards the loop below against passing on an empty or nearly empty mesh.
  ASSERT_GT(want.size(), 20u);
  Read_Vtk_file(s, file.string(), true);
  // Must be an assertion: the loop uses want[e - 1] for each row e, which needs equal lengths and
  // the same cell order.
  ASSERT_EQ(s.model.elem_count, static_cast<int>(want.size()));
  int wedges = 0;
  for (int e = 1; e <= s.model.elem_count; ++e) {
    const auto& c = want[static_cast<std::size_t>(e - 1)];
    const auto& row = s.model.elem_node[static_cast<std::size_t>(e)];
    // Slot 0 is skipped and the zeros of unused slots are removed. A set ignores node order, so an
    // inverted prism would still match; the handedness check below covers that.
    std::set<int> got(row.begin() + 1, row.end());
    got.erase(0);
    EXPECT_EQ(test::kind_of_row(row, s.model.elem_attr[static_cast<std::size_t>(e)]), c.kind) << "cell " << e;
    EXPECT_EQ(got, std::set<int>(c.nodes.begin(), c.nodes.end())) << "cell " << e;
    EXPECT_FALSE(model::is_left_handed(s.model, e)) << "cell " << e << " read inside out";
    wedges += c.kind == "wedge";
  }
  // With the kinds matched cell by cell above, this proves that the mesh held nothing but wedges.
  EXPECT_EQ(wedges, static_cast<int>(want.size()));
}

TEST_F(Peers, MeshioVtkOfAGmshBox) {
  // Three extrusions with 4, 3 and 2 layers give 4 x 3 x 2 = 24 hexahedra. Just the volume is a
  // physical group, so no surface or line elements enter the file and the total cell count is 24.
  test::write_all(dir / "b.geo",
                  "Point(1) = {0, 0, 0};\nl[] = Extrude {1, 0, 0} { Point{1}; Layers{4}; };\n"
                  "s[] = Extrude {0, 1, 0} { Line{l[1]}; Layers{3}; Recombine; };\n"
                  "v[] = Extrude {0, 0, 1} { Surface{s[1]}; Layers{2}; Recombine; };\n"
                  "Physical Volume(\"box\") = {v[1]};\n");
  const auto g = test::run_program("/usr/bin/gmsh", {"b.geo", "-3", "-format", "msh22", "-o", "b.msh"}, dir.path());
  ASSERT_EQ(g.exit_code, 0) << g.err;
  const auto py = test::run_program(
      "/usr/bin/python3",
      {"-c",
       "import meshio\nm=meshio.read('b.msh')\nprint(len(m.points), sum(len(c.data) for c in m.cells))\n"
       "meshio.write('b.vtk', m, binary=False)",
       ""},
      dir.path());
  ASSERT_EQ(py.exit_code, 0) << py.err;
  int points = 0, cells = 0;
  ASSERT_EQ(std::sscanf(py.out.c_str(), "%d %d", &points, &cells), 2);
  // Both modes must give the same notice and the same mesh. The counts are zeroed in each pass, so
  // the second cannot succeed on what the first left.
  for (const bool mesh_only : {true, false}) {
    s.model.node_count = s.model.elem_count = 0;
    ui.notices.clear();
    Read_Vtk_file(s, (dir / "b.vtk").string(), mesh_only);
    EXPECT_EQ(ui.notices, (std::vector<std::string>{"Read only Mesh data."}));
    EXPECT_EQ(s.model.node_count, points);
    EXPECT_EQ(s.model.elem_count, cells);
    // Ties the count reported by meshio to the figure worked out from the layers.
    EXPECT_EQ(s.model.elem_count, 24);
  }
}

}  // namespace
}  // namespace kv::import
