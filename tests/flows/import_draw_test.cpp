// A chosen file through the three import operations: the format recognised
// before the model is reset, the reader, the face-numbering convention and
// the state after an import; OpenFOAM cases chosen by one of their files.
#include "flows/import_draw.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "common/view_panel_state.h"
#include "import/reader_state.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "model/fluent_blue.h"
#include "model/text.h"
#include "script/solver_pick.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder, a headless host that collects the notices, and a session whose
// store is sized up front. The session is declared last because members are built in declaration
// order and it takes both the host and the folder; it is also destroyed first.
struct ImportDraw : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  ImportDraw() { EXPECT_TRUE(test::small_store(s, 2000, 3000, 8)); }
  // The name may hold folders, such as "cavity/system/controlDict", so the parents are made first.
  // The full path comes back as a string, ready for a read operation.
  std::string file(const std::string& name, const std::string& text) {
    fs::create_directories((dir / name).parent_path());
    test::write_all(dir / name, text);
    return (dir / name).string();
  }
  // A model the user already has, with the variables of a run.
  void old_model() {
    // Two nodes and one element, and three script variables: values that are not zero, so a reset
    // shows up as a changed count.
    test::add_node(s, 1, 0, 0);
    test::add_node(s, 2, 1, 0);
    test::add_elem(s, 2, {1, 2});
    s.script.hensuu_count = 3;
  }
};

// One square shell on four nodes. A successful read gives node count 4, which cannot be confused
// with the 2 of old_model().
const char* const kAbaqusMesh =
    "*NODE\n1, 0, 0, 0\n2, 1, 0, 0\n3, 1, 1, 0\n4, 0, 1, 0\n*ELEMENT, TYPE=S4, ELSET=P1\n1, 1, 2, 3, 4\n";

TEST_F(ImportDraw, RefusedFilesLeaveTheModelAsItWas) {
  const struct {
    const char* name;
    const char* text;
    const char* notice;  // "" none
    bool marc;
  } cases[] = {
      {"bad.msh", "nothing to see\n", "不適切な ファイル　です", false},
      {"bad.dat", "title\n", "Marc 入力ファイル形式でありません", true},
      {"model.xyz", "*NODE\n1, 0, 0, 0\n", "", false},
  };
  // The model is built once, before the loop. A case that changed it would fail its own checks and
  // those of the cases after it, so look at the first name reported.
  old_model();
  for (const auto& c : cases) {
    ui.notices.clear();
    const std::string path = file(c.name, c.text);
    if (c.marc)
      Read_Marc_Draw(s, path);
    else
      Read_aba_Draw(s, path);
    EXPECT_EQ(s.model.node_count, 2) << c.name;
    EXPECT_EQ(s.model.elem_count, 1) << c.name;
    EXPECT_EQ(s.script.hensuu_count, 3) << c.name;
    // An empty text means that the refusal is silent, as for the unknown extension: its content is
    // valid Abaqus, yet the file is not read.
    if (*c.notice)
      EXPECT_EQ(ui.notices, std::vector<std::string>{c.notice}) << c.name;
    else
      EXPECT_TRUE(ui.notices.empty()) << c.name;
  }
  ui.notices.clear();
  // The same name is written again with other text and goes through the third operation, which
  // must refuse it too. The old two nodes are still there to prove it.
  Read_Nei_Draw(s, file("bad.msh", "nothing\n"));
  EXPECT_EQ(s.model.node_count, 2);
}

TEST_F(ImportDraw, NastranKeepsTheScriptVariablesAbaqusDoesNot) {
  old_model();
  // The GRID lines use fields eight columns wide: name, number, an empty field, then x, y and z.
  // The spaces are part of the data and must not be closed up.
  Read_Nei_Draw(s, file("plate.nas",
                        "BEGIN BULK\nGRID    1               0.0     0.0     0.0\n"
                        "GRID    2               1.0     0.0     0.0\n"
                        "GRID    3               1.0     1.0     0.0\nENDDATA\n"));
  EXPECT_EQ(s.model.node_count, 3);
  EXPECT_EQ(s.script.hensuu_count, 3);
  EXPECT_EQ(s.view_panel.draw_mode, 1);

  // Switched on beforehand, so that finding it off at the end is the work of the Abaqus read.
  s.win.output_menu_enabled = true;
  Read_aba_Draw(s, file("plate.inp", kAbaqusMesh));
  // The read replaces what was there: 4 nodes, not the 3 of the plate before plus 4.
  EXPECT_EQ(s.model.node_count, 4);
  EXPECT_EQ(s.model.elem_count, 1);
  // The three variables that outlived the Nastran read are gone after this one.
  EXPECT_EQ(s.script.hensuu_count, 0);
  EXPECT_EQ(s.script.edit_ver, "Abaqus CalculiX");
  EXPECT_EQ(s.win.face_label, "Abaqus 面番号");
  EXPECT_EQ(s.view_panel.filter_kind, 6);
  EXPECT_FALSE(s.win.output_menu_enabled);
}

TEST_F(ImportDraw, ContinuousRunListKeepsTheRunState) {
  old_model();
  // The panel and the list inside it are both shown. With the same mesh and the list not shown,
  // the test above ends with 0 variables instead of 3.
  place(s, Ctl::e_panel).visible = true;
  place(s, Ctl::list_renzoku).visible = true;
  Read_aba_Draw(s, file("plate.inp", kAbaqusMesh));
  EXPECT_EQ(s.model.node_count, 4);  // the old rows are still dropped
  EXPECT_EQ(s.model.elem_count, 1);
  EXPECT_EQ(s.script.hensuu_count, 3);
}

// Cell numbers far apart (STAR-CD allows any): the repeated one is found
// without a table as large as the largest number.
TEST_F(ImportDraw, RepeatedSparseCellNumbersKeepTheLastDefinition) {
  file("m.vrt", "1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 0\n5 0 0 1\n");
  // Only the .cel path is handed over; the vertices come from the .vrt file of the same stem
  // beside it. Each line starts with the cell number and four vertices. The first and third lines
  // share a number and differ in the third vertex, 3 against 4.
  const std::string cel = file("m.cel", "611111111 1 2 3 5 1 1\n2000000000 1 2 3 5 1 1\n611111111 1 2 4 5 1 1\n");
  Read_aba_Draw(s, cel);
  const auto& m = s.model;
  ASSERT_EQ(m.elem_count, 2);
  int found = 0;
  // The row is looked up by the cell number kept in column 4, so the test does not depend on the
  // order in which the cells are stored.
  for (int e = 1; e <= 2; ++e)
    if (m.elem_attr[static_cast<std::size_t>(e)][4] == 611111111) {
      ++found;
      EXPECT_EQ(m.elem_node[static_cast<std::size_t>(e)][3], 4);  // the second definition
    }
  // Without this count the check inside the loop could be skipped unnoticed, if the number were
  // missing from both rows.
  EXPECT_EQ(found, 1);
}

TEST_F(ImportDraw, MshOfAbaqusSyntaxGoesToTheAbaqusReader) {
  // The extension alone does not decide: the content is recognised as Abaqus syntax, and the
  // outcome matches that of an .inp file, with a notice and a status text besides.
  Read_aba_Draw(s, file("mesh.msh", kAbaqusMesh));
  EXPECT_EQ(ui.notices, std::vector<std::string>{"Calculix   フォーマットです"});
  EXPECT_EQ(s.model.node_count, 4);
  EXPECT_EQ(s.script.edit_ver, "Abaqus CalculiX");
  EXPECT_EQ(s.win.face_label, "Abaqus 面番号");
  EXPECT_EQ(s.win.form.status_text2, "Abaqus or Calculix Mesh File mesh.msh");
  // Started with a command-line argument, the format is not announced.
  ui.notices.clear();
  s.app.batch_mode = true;
  Read_aba_Draw(s, file("mesh.msh", kAbaqusMesh));
  EXPECT_TRUE(ui.notices.empty());
}

TEST_F(ImportDraw, GmshFileReadsAsMeshioCountsIt) {
  if (!fs::exists("/usr/bin/gmsh")) GTEST_SKIP() << "gmsh is not installed";
  // The geometry is copied into the test folder, so that the mesh gmsh writes lands there and not
  // among the test data.
  test::write_all(dir / "box.geo", test::read_all(std::string(KV_TEST_DATA) + "/import/three_kinds.geo"));
  const auto g = test::run_program("/usr/bin/gmsh", {"box.geo", "-3", "-format", "msh2", "-o", "box.msh"}, dir.path());
  ASSERT_EQ(g.exit_code, 0) << g.err;
  // meshio gives an independent count to compare with. Its sum leaves out the cells of type
  // vertex, so the model must not count gmsh's point elements either.
  const auto py = test::run_program(
      "/usr/bin/python3",
      {"-c", "import meshio\nm=meshio.read('box.msh')\nprint(len(m.points), sum(len(c.data) for c in m.cells if c.type != 'vertex'))\n"},
      dir.path());
  // Only a missing module skips the test; a different failure of the script falls through to the
  // assertion below and is reported.
  if (py.exit_code != 0 && py.err.find("No module named") != std::string::npos) GTEST_SKIP() << "meshio is not installed";
  ASSERT_EQ(py.exit_code, 0) << py.err;
  int nodes = 0, elems = 0;
  std::istringstream(py.out) >> nodes >> elems;

  Read_aba_Draw(s, (dir / "box.msh").string());
  EXPECT_EQ(ui.notices.front(), "Gmsh  フォーマットです");
  EXPECT_EQ(s.model.node_count, nodes);
  EXPECT_EQ(s.model.elem_count, elems);
  EXPECT_EQ(s.script.edit_ver, "Gmsh");
  EXPECT_EQ(s.win.face_label, "Fluent 面番号");
  EXPECT_EQ(s.solver_pick.mesh_source_font, model::kFluentGreen);  // the mesh-source box turns green
  // The elements' display: a redraw (a turn of the view) draws elements, not node marks.
  EXPECT_EQ(s.view_panel.draw_mode, -11);
}

TEST_F(ImportDraw, OpenFoamCaseByItsControlDict) {
  const fs::path etc = "/usr/share/openfoam";
  if (!fs::exists("/usr/bin/blockMesh") || !fs::exists(etc / "etc/controlDict"))
    GTEST_SKIP() << "OpenFOAM (Debian package openfoam) is not installed";
  // The shared header stops right after "object ", so each file appends its own object name and
  // closes the block.
  const std::string head = "FoamFile\n{\n    version 2.0;\n    format ascii;\n    class dictionary;\n    object ";
  file("cavity/system/blockMeshDict",
       head + "blockMeshDict;\n}\nconvertToMeters 0.1;\n"
              "vertices\n(\n(0 0 0)\n(1 0 0)\n(1 1 0)\n(0 1 0)\n(0 0 0.1)\n(1 0 0.1)\n(1 1 0.1)\n(0 1 0.1)\n);\n"
              "blocks\n(\nhex (0 1 2 3 4 5 6 7) (4 4 1) simpleGrading (1 1 1)\n);\nedges\n(\n);\n"
              "boundary\n(\nwalls\n{\ntype wall;\nfaces\n(\n(3 7 6 2)\n(0 4 7 3)\n(2 6 5 1)\n(1 5 4 0)\n);\n}\n"
              "frontAndBack\n{\ntype empty;\nfaces\n(\n(0 3 2 1)\n(4 5 6 7)\n);\n}\n);\nmergePatchPairs\n(\n);\n");
  const std::string dict = file("cavity/system/controlDict",
                                head + "controlDict;\n}\napplication icoFoam;\nstartTime 0;\nendTime 0.5;\n"
                                       "deltaT 0.005;\nwriteControl timeStep;\nwriteInterval 20;\n");
  old_model();
  // Without the mesh the case is shown and the model stays.
  // The note is in the language of the interface.
  for (const bool eng : {false, true}) {
    ui.notices.clear();
    s.app.eng_mode = eng;
    // Nothing has built the mesh yet, so both passes end with the notice alone.
    Read_aba_Draw(s, dict + "**");
    EXPECT_EQ(ui.notices, std::vector<std::string>{eng ? "Folder constant\\polymesh not exist. Needs mesh construction."
                                                        : "フォルダ constant\\polymesh が存在しません。メッシュ作成が必要です。"});
  }
  s.app.eng_mode = false;
  // Checked after both passes: neither attempt touched the old nodes or variables.
  EXPECT_EQ(s.model.node_count, 2);
  EXPECT_EQ(s.script.hensuu_count, 3);

  const std::vector<std::string> env{"WM_PROJECT_DIR=" + etc.string(), "HOME=" + dir.path().string()};
  // This makes the mesh whose absence was reported above, so the same case can now be read in
  // full.
  const auto mesh = test::run_program("/usr/bin/blockMesh", {"-case", (dir / "cavity").string()}, dir.path(), env);
  ASSERT_EQ(mesh.exit_code, 0) << mesh.out << mesh.err;
  ui.notices.clear();
  // Separators of either kind; the folder names match whatever their case.
  std::string chosen = dict;
  // Starting at 1 keeps the leading slash, so "/tmp/a/system" becomes "/tmp\a\system" and the path
  // holds both kinds of separator.
  for (std::size_t k = 1; k < chosen.size(); ++k)
    if (chosen[k] == '/') chosen[k] = '\\';
  Read_aba_Draw(s, chosen + "**");
  EXPECT_EQ(s.model.node_count, 50);   // 5 x 5 x 2 points
  // The elements are faces, not cells: the 4 x 4 x 1 block has only 16 cells. Internal faces are 2
  // x 4 x 3 = 24, the four sides give 4 x 4 = 16, front and back 2 x 16 = 32.
  EXPECT_EQ(s.model.elem_count, 72);  // 24 internal, 16 wall and 32 empty faces
  EXPECT_TRUE(model::equal_ignoring_case(s.readers.foam.mesh_tool, "blockMesh")) << s.readers.foam.mesh_tool;
  EXPECT_TRUE(s.readers.foam.mesh_make_enabled);
}

}  // namespace
}  // namespace kv::app
