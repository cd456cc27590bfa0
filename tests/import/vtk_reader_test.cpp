// The legacy ASCII VTK reader: points and cells of both list kinds, the
// wedge, triangle and tetrahedron rules, the arrays u, p and cellid, the
// closing notice, and files shorter than their counts or the store.
#include "formats/vtk/vtk_reader.h"

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "flows/import_draw.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::import {
namespace {

const std::string kHead = "# vtk DataFile Version 2.0\ntitle\nASCII\nDATASET UNSTRUCTURED_GRID\n";

// Eight points, nine values on the first line and fewer on the last.
const std::string kMesh = kHead +
                          "POINTS 8 float\n0 0 0 1 0 0 1 1 0\n0 1 0 0 0 1 1 0 1 1 1 1\n0 1 1\n"
                          "CELLS 3 16\n3 0 1 2\n6 0 1 2 4 5 6\n4 0 1 2 4\nCELL_TYPES 3\n5\n13\n10\n";

struct Vtk : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  Vtk() { EXPECT_TRUE(test::small_store(s, 1000, 3000)); }
  std::string file(const std::string& text) {
    test::write_all(dir / "a.vtk", text);
    return (dir / "a.vtk").string();
  }
  std::vector<int> slots(int e) const {
    const auto& r = s.model.elem_node[static_cast<std::size_t>(e)];
    return {r.begin() + 1, r.begin() + 9};
  }
  void read(const std::string& text, bool mesh_only = false) {
    // An error of an earlier read stops the run; the import menu starts each read afresh.
    s.app.stop_flag = false;
    s.model.node_count = s.model.elem_count = 0;
    ui.notices.clear();
    Read_Vtk_file(s, file(text), mesh_only);
  }
};

TEST_F(Vtk, MeshRules) {
  read(kMesh, true);
  ASSERT_EQ(s.model.node_count, 8);
  EXPECT_DOUBLE_EQ(s.model.node_xyz[8][2], 1);
  EXPECT_EQ(s.model.node_index[8], 8);
  ASSERT_EQ(s.model.elem_count, 3);
  EXPECT_EQ(slots(1), (std::vector<int>{1, 2, 3, 3, 0, 0, 0, 0}));
  EXPECT_EQ(slots(2), (std::vector<int>{1, 3, 2, 2, 5, 7, 6, 6}));  // a wedge, its triangles turned
  EXPECT_EQ(slots(3), (std::vector<int>{1, 2, 3, 5, 0, 0, 0, 0}));
  EXPECT_EQ(s.model.elem_attr[3][1], -1);  // a tetrahedron of a volume list
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"Read only Mesh data."}));

  std::string surface = kMesh;
  surface.replace(surface.find("CELLS"), 5, "POLYGONS");
  read(surface, true);
  // Polygons of six points have no row: the four-point polygon is row 2.
  ASSERT_EQ(s.model.elem_count, 2);
  EXPECT_EQ(s.model.elem_attr[2][1], 1);

  // The layout of version 5 (offsets, then connectivity), as meshio writes it.
  std::string v5 = kMesh.substr(0, kMesh.find("CELLS"));
  v5 += "CELLS 4 13\nOFFSETS vtktypeint64\n0\n3\n9\n13\nCONNECTIVITY vtktypeint64\n0 1 2 0 1 2 4 5 6\n0\n1\n2\n4\n"
        "CELL_TYPES 3\n5\n13\n10\n";
  read(v5, true);
  ASSERT_EQ(s.model.elem_count, 3);
  EXPECT_EQ(slots(2), (std::vector<int>{1, 3, 2, 2, 5, 7, 6, 6}));  // a wedge, its triangles turned
  EXPECT_EQ(slots(3), (std::vector<int>{1, 2, 3, 5, 0, 0, 0, 0}));
  EXPECT_EQ(s.model.elem_attr[3][1], -1);
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"Read only Mesh data."}));
}

TEST_F(Vtk, ArraysAndTheClosingNotice) {
  const std::string cells = "\nCELL_DATA 3\nFIELD attributes 2\ncellID 1 3 int\n4 5 6\np 1 3 float\n0.5 0.6 0.7\n";
  const std::string points = "POINT_DATA 8\nFIELD attributes 1\nU 3 8 float\n"
                             "1 2 3 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 7 8 9\n";
  read(kMesh + cells + points);
  EXPECT_EQ(s.model.elem_attr[1][4], 5);
  EXPECT_EQ(s.model.elem_attr[3][4], 7);
  EXPECT_DOUBLE_EQ(s.model.res_val[2][4], 0.6);
  EXPECT_DOUBLE_EQ(s.model.node_vec[1][2], 2);
  EXPECT_DOUBLE_EQ(s.model.node_vec[8][3], 9);
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"Reading VTK_Post_data has finished."}));
  EXPECT_EQ(s.sel.post.post_item, "P");
  EXPECT_EQ(s.sel.post.post_items.size(), 6u);

  read(kMesh + cells);  // cell data only
  EXPECT_DOUBLE_EQ(s.model.res_val[3][4], 0.7);
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"Read only Mesh data."}));

  // "attributes 12" announces twelve arrays; the last one is read too.
  std::string twelve = "\nCELL_DATA 3\nFIELD attributes 12\n";
  for (int k = 1; k <= 11; ++k) twelve += "a" + std::to_string(k) + " 1 3 float\n1 2 3\n";
  read(kMesh + twelve + "\np 1 3 float\n9 8 7\n");
  EXPECT_DOUBLE_EQ(s.model.res_val[1][4], 9);
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"Read only Mesh data."}));
}

// An array of no components names no values: a huge tuple count on it is
// passed over at once and the next array is read.
TEST_F(Vtk, AnArrayWithoutComponentsHoldsNoValues) {
  read(kMesh + "\nCELL_DATA 3\nFIELD attributes 2\nempty 0 3333333333331 float\np 1 3 float\n0.5 0.6 0.7\n");
  EXPECT_DOUBLE_EQ(s.model.res_val[2][4], 0.6);
}

TEST_F(Vtk, CellIdsNumberTheElements) {
  std::string t = kHead + "POINTS 3 float\n0 0 0 1 0 0 0 1 0\nCELLS 100 400\n";
  for (int k = 0; k < 100; ++k) t += "3 0 1 2\n";
  t += "CELL_TYPES 100\n";
  for (int k = 0; k < 100; ++k) t += "5\n";
  t += "CELL_DATA 100\nFIELD attributes 1\ncellID 1 100 int\n";
  for (int k = 0; k < 100; ++k) t += std::to_string(k) + (k % 9 == 8 ? "\n" : " ");
  read(t + "\n");
  ASSERT_EQ(s.model.elem_count, 100);
  for (int e = 1; e <= 100; ++e) EXPECT_EQ(s.model.elem_attr[static_cast<std::size_t>(e)][4], e);
}

TEST_F(Vtk, ShortFilesAndLimits) {
  struct Case {
    std::string text;
    int nodes, elems;
    std::string notice;
  } cases[] = {
      {kHead + "POINTS 8 float\n0 0 0 1 0 0 1 1 0\n0 1 0 0 0 1\n", 5, 0, "VTK File ended before its counts were met. "},
      // Cells are stored once their types are read: a cut cell list leaves none.
      {kMesh.substr(0, kMesh.find("4 0 1 2 4")), 8, 0, "VTK File ended before its counts were met. "},
      {kMesh + "CELL_DATA 3\nFIELD attributes 1\np 1 3 float\n1\n", 8, 3, "VTK File ended before its counts were met. "},
      {kHead + "POINTS 999 float\n", 0, 0, "Number of Nodes Exceed Limitation 1000"},
      {kHead + "FIELD FieldData 1\nTimeValue 1 1 float\n0\n", 0, 0, "VTK File has no POINTS line. "},
      {kHead + "FIELD FieldData 1\nTimeValue 1 1 float\n0\n\nPOINTS 1 float\n0 0 0\nCELLS 1 2\n1 0\nCELL_TYPES 1\n1\n", 1, 0,
       "Read only Mesh data."},
      // Points and no cell list: cut after its points.
      {kHead + "POINTS 1 float\n0 0 0\n", 1, 0, "VTK File ended before its counts were met. "},
      {kHead + "POINTS 1 float\n0 x 0\n", 0, 0, "ERROR number cannot be read. File "},
  };
  s.app.eng_mode = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    read(c.text);
    EXPECT_EQ(s.model.node_count, c.nodes);
    EXPECT_EQ(s.model.elem_count, c.elems);
    const std::vector<std::string> log(s.script.process_list.begin(), s.script.process_list.end());
    const std::string last = !ui.notices.empty() ? ui.notices.back() : log.empty() ? "" : log.back();
    EXPECT_EQ(last.substr(0, c.notice.size()), c.notice);
  }
}

// In a batch run no one sees a notice: a cut file is an error of the run.
TEST_F(Vtk, ACutFileIsAnErrorInABatchRun) {
  s.app.eng_mode = true;
  s.app.batch_mode = true;
  read(kMesh.substr(0, kMesh.find("4 0 1 2 4")));
  EXPECT_TRUE(ui.notices.empty());
  const std::vector<std::string> log(s.script.process_list.begin(), s.script.process_list.end());
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().rfind("ERROR VTK File ended before its counts were met. ", 0), 0u) << log.back();
  EXPECT_TRUE(s.script.err_flag);
}

}  // namespace
}  // namespace kv::import

namespace kv::import {
namespace {

// POLYDATA has no CELL_TYPES: the section after the polygons is read as the
// header it is. Its cell values are those meshio reads from the same cells
// as an unstructured grid (meshio reads no POLYDATA).
TEST_F(Vtk, PolydataWithoutCellTypesKeepsItsCellData) {
  const std::string points = "POINTS 6 float\n0 0 0 1 0 0 1 1 0 0 1 0 2 0 0 2 1 0\n";
  const std::string data = "CELL_DATA 2\nFIELD FieldData 1\np 1 2 float\n7.5 -2.25\n";
  const std::string head = "# vtk DataFile Version 3.0\nquads\nASCII\n";
  read(head + "DATASET POLYDATA\n" + points + "POLYGONS 2 10\n4 0 1 2 3\n4 1 4 5 2\n" + data);
  ASSERT_EQ(s.model.elem_count, 2);
  auto repr = [](double v) {
    char b[32];
    const auto r = std::to_chars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
  };
  test::write_all(dir / "grid.vtk", head + "DATASET UNSTRUCTURED_GRID\n" + points +
                                        "CELLS 2 10\n4 0 1 2 3\n4 1 4 5 2\nCELL_TYPES 2\n9\n9\n" + data);
  const auto py = test::run_program("/usr/bin/python3",
                                    {"-c", "import meshio\nm=meshio.read('grid.vtk')\nprint(*[repr(float(v)) for v in m.cell_data['p'][0]])"},
                                    dir.path());
  ASSERT_EQ(py.exit_code, 0) << py.err;
  EXPECT_EQ(repr(s.model.res_val[1][4]) + " " + repr(s.model.res_val[2][4]) + "\n", py.out);
}

}  // namespace
}  // namespace kv::import

namespace kv::import {
namespace {

// The kind of a cell is its CELL_TYPES entry, not its point count; cells the
// store has no row for are passed over with one message naming them, and
// their cell data goes nowhere.
TEST_F(Vtk, CellTypesDecideTheKind) {
  s.app.eng_mode = true;
  const std::string points = kHead + "POINTS 8 float\n0 0 0 1 0 0 1 1 0 0 1 0 0 0 1 1 0 1 1 1 1 0 1 1\n";
  struct Case {
    std::string cells;
    std::vector<std::vector<int>> slots;
    std::vector<int> property;
    std::string message;
  } cases[] = {
      // One VTK_QUAD: a quadrilateral, not a tetrahedron.
      {"CELLS 1 5\n4 0 1 2 3\nCELL_TYPES 1\n9\n", {{1, 2, 3, 4, 0, 0, 0, 0}}, {1}, ""},
      {"CELLS 1 5\n4 0 1 2 4\nCELL_TYPES 1\n10\n", {{1, 2, 3, 5, 0, 0, 0, 0}}, {-1}, ""},
      // A vertex is no element; a pixel and a voxel take the corner order of a quadrilateral and a hexahedron.
      {"CELLS 3 16\n1 7\n4 0 1 3 2\n8 0 1 3 2 4 5 7 6\nCELL_TYPES 3\n1\n8\n11\n",
       {{1, 2, 3, 4, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 8}}, {1, 0}, ""},
      // A polyhedron (a cube as its six faces) is a solid the store has no
      // row for: the file is refused, naming kind, count and line.
      {"CELLS 2 41\n8 0 1 2 3 4 5 6 7\n31 6 4 0 3 2 1 4 4 5 6 7 4 0 1 5 4 4 1 2 6 5 4 2 3 7 6 4 3 0 4 7\nCELL_TYPES 2\n12\n42\n",
       {}, {}, "ERROR "},
      // Tabs and a separator line of blanks and a tab.
      {" \t \nCELLS\t1\t5\n4\t0\t1\t2\t3\nCELL_TYPES 1\n9\n", {{1, 2, 3, 4, 0, 0, 0, 0}}, {1}, ""},
      // A type whose point count the cell does not have is refused with its line.
      {"CELLS 1 4\n3 0 1 2\nCELL_TYPES 1\n9\n", {}, {}, "ERROR VTK cell 1 of type 9 has 3 points, not 4. File "},
      {"CELLS 2 8\n3 0 1 2\n3 0 1 2\nCELL_TYPES 1\n5\n", {}, {}, "ERROR CELL_TYPES names 1 cells, the cell lists 2. File "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cells);
    s.script.process_list.clear();
    for (std::size_t e = 1; e <= 3; ++e) s.model.elem_attr[e] = {};
    read(points + c.cells, true);
    ASSERT_EQ(s.model.elem_count, static_cast<int>(c.slots.size()));
    for (std::size_t e = 1; e <= c.slots.size(); ++e) {
      EXPECT_EQ(slots(static_cast<int>(e)), c.slots[e - 1]);
      if (c.property[e - 1] != 0) {
        EXPECT_EQ(s.model.elem_attr[e][1], c.property[e - 1]);
      }
    }
    const std::string said = s.script.process_list.empty() ? "" : s.script.process_list[0];
    EXPECT_EQ(said.substr(0, c.message.size()), c.message);
  }
  // The cell data of a cell passed over goes nowhere: the next cell's row
  // takes the next cell's value.
  read(points + "CELLS 3 12\n1 7\n4 0 1 2 3\n4 0 1 2 4\nCELL_TYPES 3\n1\n9\n10\nCELL_DATA 3\nFIELD attributes 1\np 1 3 float\n7 8 9\n");
  ASSERT_EQ(s.model.elem_count, 2);
  EXPECT_DOUBLE_EQ(s.model.res_val[1][4], 8);
  EXPECT_DOUBLE_EQ(s.model.res_val[2][4], 9);
}

// Polyhedra (foamToVTK -poly writes them among its hexahedra) have no row in
// the store: imported as a user imports them, the file is refused by kind,
// count and line, and nothing of it is kept, in a window run as in a batch.
TEST_F(Vtk, PolyhedraRefuseTheFile) {
  const std::string cube = "31 6 4 0 3 2 1 4 4 5 6 7 4 0 1 5 4 4 1 2 6 5 4 2 3 7 6 4 3 0 4 7\n";
  const std::string text = kHead + "POINTS 8 float\n0 0 0 1 0 0 1 1 0 0 1 0 0 0 1 1 0 1 1 1 1 0 1 1\n" +
                           "CELLS 3 73\n8 0 1 2 3 4 5 6 7\n" + cube + cube + "CELL_TYPES 3\n12\n42\n42\n";
  s.app.eng_mode = true;
  for (const bool batch : {false, true}) {
    SCOPED_TRACE(batch ? "batch" : "window");
    s.app.batch_mode = batch;
    s.app.stop_flag = s.script.err_flag = false;
    s.script.process_list.clear();
    const std::string path = file(text);
    app::Read_aba_Draw(s, path);
    EXPECT_EQ(s.model.elem_count, 0);
    EXPECT_EQ(s.model.node_count, 0);
    EXPECT_TRUE(s.script.err_flag);
    ASSERT_FALSE(s.script.process_list.empty());
    EXPECT_EQ(s.script.process_list[0], "ERROR " + path + " holds 2 VTK_POLYHEDRON cells (the first in line 13), which the model cannot hold: the file is not read.");
  }
}

// The same with the peer that writes them: OpenFOAM's dual of a block mesh,
// written by foamToVTK -legacy -poly; the message counts the file's polyhedra.
TEST_F(Vtk, FoamToVtkPolyhedraRefuseTheFile) {
  const std::filesystem::path etc = "/usr/share/openfoam";
  if (!std::filesystem::exists("/usr/bin/polyDualMesh") || !std::filesystem::exists(etc / "etc/controlDict"))
    GTEST_SKIP() << "OpenFOAM (Debian package openfoam) is not installed";
  const std::string head = "FoamFile\n{\n    version 2.0;\n    format ascii;\n    class dictionary;\n    object ";
  std::filesystem::create_directories(dir / "m/system");
  test::write_all(dir / "m/system/controlDict", head + "controlDict;\n}\napplication icoFoam;\nstartTime 0;\nendTime 1;\n"
                                                       "deltaT 1;\nwriteControl timeStep;\nwriteInterval 1;\n");
  test::write_all(dir / "m/system/fvSchemes", head + "fvSchemes;\n}\nddtSchemes{}\ngradSchemes{}\ndivSchemes{}\n"
                                                     "laplacianSchemes{}\ninterpolationSchemes{}\nsnGradSchemes{}\n");
  test::write_all(dir / "m/system/fvSolution", head + "fvSolution;\n}\n");
  test::write_all(dir / "m/system/blockMeshDict",
                  head + "blockMeshDict;\n}\nconvertToMeters 1;\nvertices\n(\n(0 0 0)\n(1 0 0)\n(1 1 0)\n(0 1 0)\n(0 0 1)\n"
                         "(1 0 1)\n(1 1 1)\n(0 1 1)\n);\nblocks\n(\nhex (0 1 2 3 4 5 6 7) (4 4 4) simpleGrading (1 1 1)\n);\n"
                         "edges\n(\n);\nboundary\n(\nwalls\n{\ntype wall;\nfaces\n(\n(3 7 6 2)\n(0 4 7 3)\n(2 6 5 1)\n"
                         "(1 5 4 0)\n(0 3 2 1)\n(4 5 6 7)\n);\n}\n);\nmergePatchPairs\n(\n);\n");
  const std::vector<std::string> env{"WM_PROJECT_DIR=" + etc.string(), "HOME=" + dir.path().string()};
  const std::string c = (dir / "m").string();
  for (const std::vector<std::string>& step : {std::vector<std::string>{"/usr/bin/blockMesh", "-case", c},
                                               std::vector<std::string>{"/usr/bin/polyDualMesh", "-case", c, "60", "-overwrite"},
                                               std::vector<std::string>{"/usr/bin/foamToVTK", "-case", c, "-legacy", "-poly", "-ascii"}}) {
    const auto r = test::run_program(step[0], {step.begin() + 1, step.end()}, dir.path(), env);
    ASSERT_EQ(r.exit_code, 0) << step[0] << r.out << r.err;
  }
  const std::string path = (dir / "m/VTK/m_0.vtk").string();
  // The file's polyhedra and the line of the first, as its CELL_TYPES lists them.
  std::istringstream in(test::read_all(dir / "m/VTK/m_0.vtk"));
  int line = 0, polyhedra = 0, first = 0;
  bool types = false;
  for (std::string l; std::getline(in, l);) {
    ++line;
    if (types && (l.empty() || l[0] < '0' || l[0] > '9')) break;
    if (l.starts_with("CELL_TYPES")) types = true;
    else if (types) {
      std::istringstream w(l);
      for (std::string v; w >> v;)
        if (v == "42" && polyhedra++ == 0) first = line;
    }
  }
  ASSERT_GT(polyhedra, 0);
  s.app.eng_mode = true;
  app::Read_aba_Draw(s, path);
  EXPECT_EQ(s.model.elem_count, 0);
  EXPECT_EQ(s.model.node_count, 0);
  ASSERT_FALSE(s.script.process_list.empty());
  EXPECT_EQ(s.script.process_list[0], "ERROR " + path + " holds " + std::to_string(polyhedra) + " VTK_POLYHEDRON cells (the first in line " +
                                          std::to_string(first) + "), which the model cannot hold: the file is not read.");
}

}  // namespace
}  // namespace kv::import
