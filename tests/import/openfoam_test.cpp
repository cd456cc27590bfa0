// OpenFOAM cases as the panel and the readers meet them: the control
// dictionary's time list, the case and place checks, the patch sets of the
// boundary file and its rewrite, the run script, setFields and the initial
// field, the polyMesh reader, and the result front end. The fixtures are
// written here in the OpenFOAM ASCII layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/selection/set_upkeep.h"
#include "formats/openfoam/foam_case.h"
#include "formats/openfoam/foam_common.h"
#include "formats/openfoam/foam_dicts.h"
#include "formats/openfoam/foam_results.h"
#include "formats/openfoam/polymesh_reader.h"
#include "import/reader_state.h"
#include "model/set_store.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::import {
namespace {

namespace fs = std::filesystem;

// The banner and FoamFile block: fifteen lines, as the dictionaries have.
std::string header(const std::string& cls, const std::string& object, const std::string& format = "ascii") {
  return "/*--------------------------------*- C++ -*----------------------------------*\\\n"
         "  =========                 |\n"
         "  \\\\      /  F ield         |\n"
         "   \\\\    /   O peration     |\n"
         "    \\\\  /    A nd           |\n"
         "     \\\\/     M anipulation  |\n"
         "\\*---------------------------------------------------------------------------*/\n"
         "FoamFile\n{\n    version     2.0;\n    format      " + format + ";\n    class       " + cls +
         ";\n    object      " + object + ";\n}\n"
         "// * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * //\n";
}

// The entries of `body` start on the sixteenth line, right after the closing rule of the header.
std::string control(const std::string& body) { return header("dictionary", "controlDict") + body; }

// Every test gets its own folder and session. `s` and `cas` are initialised from `ui` and `dir`,
// so those two must stay declared above them; members are destroyed in reverse, so the folder
// outlives the session. `cas` has no trailing separator, and the tests add their own "/" or "\".
struct Foam : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  std::string cas = (dir / "cavity").string();
  Foam() {
    // EXPECT is used because ASSERT returns from the function, which gtest does not allow in a
    // constructor. The 20000 comes back as the element limit in the notice of
    // BoundaryPatchesBecomeSets.
    EXPECT_TRUE(test::small_store(s, 20000, 60000, 8));
    // The notices are compared as text, so the language is fixed here;
    // BoundaryRewriteChangesOnlyTheDefaultExterior switches it back to check the Japanese one.
    s.app.eng_mode = true;
  }
  // Makes the parent folders and replaces a file that is already there, so a test can put the same
  // dictionary again between two reads.
  void put(const std::string& rel, const std::string& text) {
    const fs::path p = dir / "cavity" / rel;
    fs::create_directories(p.parent_path());
    test::write_all(p, text);
  }
  void folder(const std::string& rel) { fs::create_directories(dir / "cavity" / rel); }
  // Rows count from 1. A set that does not exist gives false as well, so EXPECT_FALSE(member(...))
  // alone does not prove that the set is there.
  bool member(const std::string& set, int row) const {
    const int j = commands::Nebuf_to_J(s.sets, set);
    return j >= 1 && s.sets.member(j, static_cast<std::size_t>(row));
  }
  // A complete case: the dictionaries, time folder 0 and a one-face polyMesh.
  void complete_case() {
    // A header without entries is enough for these: the case check looks for the files, and the
    // tests that need content put their own.
    for (const char* d : {"setFieldsDict", "fvSchemes", "fvSolution", "decomposeParDict", "changeDictionaryDict"})
      put(std::string("system/") + d, header("dictionary", d));
    put("system/controlDict", control("startTime 0;\nendTime 0.5;\nwriteInterval 0.5;\n"));
    // Must agree with startTime above, since the case check refuses a case whose start folder is
    // absent. Folder 0.5 is left out on purpose; tests that want a later time add it.
    folder("0");
    put("constant/polyMesh/points", header("vectorField", "points") + "4\n(\n(0 0 0)\n(1 0 0)\n(1 1 0)\n(0 1 0)\n)\n");
    // Labels count from 0, so this quad uses the four points above. It is a boundary face: one
    // owner cell and an empty neighbour list.
    put("constant/polyMesh/faces", header("faceList", "faces") + "1\n(\n4(0 1 2 3)\n)\n");
    put("constant/polyMesh/owner", header("labelList", "owner") + "1\n(\n0\n)\n");
    put("constant/polyMesh/neighbour", header("labelList", "neighbour") + "0\n(\n)\n");
    put("constant/polyMesh/boundary", header("polyBoundaryMesh", "boundary") + "0\n(\n)\n");
  }
};

// The last folder counts when start + n x interval rounds a step above the end.
TEST_F(Foam, ControlDictLastTimeAfterRoundedSteps) {
  // In doubles 0 + 3 x 0.1 gives 0.30000000000000004 and 0.1 + 3 x 0.2 gives 0.7000000000000001,
  // both just above the end written in the dictionary. A plain "time <= end" would lose the last
  // folder. The third case guards the other side: 0.3 is half an interval past 0.25 and must stay
  // out.
  struct {
    const char* body;
    std::vector<std::string> times;
  } cases[] = {{"startTime 0;\nendTime 0.3;\nwriteInterval 0.1;\n", {"0", "0.1", "0.2", "0.3"}},
               {"startTime 0.1;\nendTime 0.7;\nwriteInterval 0.2;\n", {"0.1", "0.3", "0.5", "0.7"}},
               {"startTime 0;\nendTime 0.25;\nwriteInterval 0.1;\n", {"0", "0.1", "0.2"}}};
  // The folders serve the three cases together. Folder 0.3 therefore exists in the third case too,
  // so it is the end time and not an absent folder that keeps 0.3 off the list.
  for (const char* t : {"0", "0.1", "0.2", "0.3", "0.5", "0.7"}) folder(t);
  for (const auto& c : cases) {
    put("system/controlDict", control(c.body));
    Read_controlDict(s, cas + "/system/controlDict");
    // The list is not cleared between the rounds, so this also checks that a read replaces the
    // times of the one before.
    EXPECT_EQ(s.readers.foam.times, c.times) << c.body;
    EXPECT_EQ(time_text(s.readers.foam_times.latest), c.times.back()) << c.body;
  }
}

// "表" ends in the byte of "\": it never splits a path.
TEST(FoamPaths, FolderAndNameKeepDoubleByteNames) {
  // Forward slashes come back as backslashes, and the last part is dropped without a trailing
  // separator.
  EXPECT_EQ(folder_of("C:/表/system/controlDict"), "C:\\表\\system");
  EXPECT_EQ(folder_of("C:\\case\\表"), "C:\\case");
  EXPECT_EQ(name_of("C:\\case\\表"), "表");
  // Text without a separator is the name itself.
  EXPECT_EQ(name_of("controlDict"), "controlDict");
}

// The first case steps by 0.1 but lists just the steps whose folder exists. The second reaches the
// same interval through time steps: 100 x 0.001 = 0.1. The third asks for 1000 intervals, and its
// list is expected empty although folders 0 and 1 exist, while the end time is still returned.
TEST_F(Foam, ControlDictTimeList) {
  struct Case {
    std::string body;
    std::vector<std::string> times;
    // `latest` is the last listed time, or 0 for an empty list; `result` is the return value,
    // which is the end time in these cases.
    double latest, result;
  } cases[] = {
      {"application     icoFoam;\nstartFrom       startTime;\nstartTime       0;\nendTime         1;\n"
       "writeControl    runTime;\nwriteInterval   0.1;\n",
       {"0", "0.5", "1"}, 1, 1},
      {"startTime       0;\nendTime         1;\ndeltaT          0.001;\nwriteControl    timeStep;\n"
       "writeInterval   100;\n",
       {"0", "0.5", "1"}, 1, 1},
      {"startTime       0;\nendTime         1000;\nwriteInterval   1;\n", {}, 0, 1000},
  };
  for (const char* t : {"0", "0.5", "1"}) folder(t);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    put("system/controlDict", control(c.body));
    // List and index are put back so that the empty third case cannot pass or fail on what the
    // second one left.
    s.readers.foam.times.clear();
    s.readers.foam.time_index = -1;
    EXPECT_DOUBLE_EQ(Read_controlDict(s, cas + "/system/controlDict"), c.result);
    EXPECT_EQ(s.readers.foam.times, c.times);
    // The newest time is preselected: three times give index 2, and an empty list gives -1.
    EXPECT_EQ(s.readers.foam.time_index, static_cast<int>(c.times.size()) - 1);
    EXPECT_EQ(s.readers.foam.times_black, !c.times.empty());
    EXPECT_DOUBLE_EQ(s.readers.foam_times.latest, c.latest);
  }
  // The last body read has no application entry, so the icoFoam of the first case must not
  // survive.
  EXPECT_EQ(s.readers.foam.application, "**");
  // Neither startTime nor endTime is given here. The read answers -100 and offers a retry, but
  // still takes the application name.
  put("system/controlDict", control("startFrom       latestTime;\napplication     icoFoam;\n"));
  // The path differs from the file on disk in letter case and must find it all the same.
  EXPECT_DOUBLE_EQ(Read_controlDict(s, cas + "/SYSTEM/controldict"), -100);
  EXPECT_TRUE(s.readers.foam.retry_shown);
  EXPECT_EQ(s.readers.foam.application, "icoFoam");
  // An absent file gives the same -100 as a dictionary without times, so the return value does not
  // tell the two apart.
  EXPECT_DOUBLE_EQ(Read_controlDict(s, cas + "/system/missing"), -100);
}

TEST_F(Foam, CaseCheck) {
  complete_case();
  // With a trailing separator here and without one further down; both forms have to work.
  s.readers.foam.case_path = cas + "/";
  EXPECT_TRUE(check_6files(s));
  EXPECT_TRUE(ui.notices.empty());

  fs::remove(dir / "cavity/system/fvSchemes");
  fs::remove(dir / "cavity/system/setFieldsDict");
  EXPECT_FALSE(check_6files(s));
  // One notice names both files, in the order of the check and not in the order they were removed.
  EXPECT_EQ(ui.notices.back(), "File  \\system\\setFieldsDict \\system\\fvSchemes does not Exist");

  // An empty file counts as present. setFieldsDict is still absent, but the test looks at the last
  // notice, which has to be the one about the start folder.
  put("system/fvSchemes", "");
  put("system/controlDict", control("startTime 0.5;\nendTime 1;\nwriteInterval 0.5;\n"));
  EXPECT_FALSE(check_6files(s));
  EXPECT_EQ(ui.notices.back(), "Start Folder 0.5 does not exist.");

  // The message names the folder with "\\" separators.
  std::string nothing = (dir / "nothing").string();
  // Starts at 1 because the leading "/" of a path from the root stays as it is in the message.
  for (std::size_t i = 1; i < nothing.size(); ++i)
    if (nothing[i] == '/') nothing[i] = '\\';
  s.readers.foam.case_path = (dir / "nothing").string();
  EXPECT_FALSE(check_6files(s));
  EXPECT_EQ(ui.notices.back(), "Directory " + nothing + "\\system does not exist.");
}

// The return value tells where in the case a path lies: -100 for polyMesh, -200 for system, -108
// for the run script, and the time itself for a file in a time folder. The panel's buttons follow
// from the place.
TEST_F(Foam, PlaceCodes) {
  complete_case();
  folder("0.5");
  put("0.5/U", "");
  put("Allrun", "blockMesh\n");
  struct Case {
    std::string rel;
    double code;
    // One flag stands for five panel states, which switch together in these cases.
    bool start;
  } cases[] = {
      {"/constant/polyMesh/points", -100, true}, {"\\constant\\polyMesh\\", -100, true},
      {"/system/controlDict", -200, false},      {"/0.5/U", 0.5, false},
      {"/Allrun", -108, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rel);
    EXPECT_DOUBLE_EQ(check_polymesh(s, cas + c.rel), c.code);
    const FoamPanel& p = s.readers.foam;
    EXPECT_EQ(p.start_enabled, c.start);
    EXPECT_EQ(p.vtk_make_enabled, c.start);
    EXPECT_EQ(p.mesh_read_enabled, c.start);
    EXPECT_EQ(p.setfields_enabled, c.start);
    EXPECT_EQ(p.vtk_combo_shown, c.start);
  }
  EXPECT_TRUE(ui.notices.empty());
  // A mesh file chosen in the panel enables the start from the system folder too, where the loop
  // above expected it disabled.
  s.readers.foam.mesh_caption = "C:\\m\\cavity.unv";
  check_polymesh(s, cas + "/system/controlDict");
  EXPECT_TRUE(s.readers.foam.start_enabled);
  // Cleared so that the caption cannot be what decides the start button in the check below.
  s.readers.foam.mesh_caption.clear();

  fs::remove(dir / "cavity/constant/polyMesh/faces");
  fs::remove(dir / "cavity/constant/polyMesh/owner");
  check_polymesh(s, cas + "/constant/polyMesh/points");
  // Each absent file is added with a comma before it, hence the comma after "Files". The place is
  // still polyMesh, yet the start is now disabled.
  EXPECT_EQ(ui.notices.back(), "Files ,faces,owner does not exist");
  EXPECT_FALSE(s.readers.foam.start_enabled);
}

TEST_F(Foam, BoundaryPatchesBecomeSets) {
  // Faces count from 0 and rows from 1. inlet covers faces 10325 to 10374, which are rows 10326 to
  // 10375; walls follows with rows 10376 to 10395. The inGroups line puts a second "wall" between
  // type and nFaces. late has startFace before nFaces and is expected to give no set.
  const std::string entries =
      "3\n(\n"
      "    inlet\n    {\n        type            patch;\n        nFaces          50;\n"
      "        startFace       10325;\n    }\n"
      "    walls\n    {\n        type            wall;\n        inGroups        List<word> 1(wall);\n"
      "        nFaces          20;\n        startFace       10375;\n    }\n"
      "    late\n    {\n        type            patch;\n        startFace       5;\n        nFaces          3;\n    }\n"
      ")\n";
  put("constant/polyMesh/boundary", header("polyBoundaryMesh", "boundary") + entries);
  const std::string b = cas + "/constant/polyMesh/boundary";
  EXPECT_TRUE(check_polymesh_wall(s, b));
  EXPECT_EQ(ui.notices.back(), "Num_of_patch=3　Num_of_wall=1 file is correct.");
  EXPECT_EQ(s.sets.set_count, 2);
  EXPECT_EQ(s.sets.set_kind[1], 2);
  EXPECT_FALSE(member("inlet-patch", 10325));
  EXPECT_TRUE(member("inlet-patch", 10326));
  EXPECT_TRUE(member("inlet-patch", 10375));
  EXPECT_FALSE(member("inlet-patch", 10376));
  EXPECT_TRUE(member("walls-wall", 10395));
  // Asks for the set itself, because member() would also be false for a set that exists without
  // the row.
  EXPECT_LT(commands::Nebuf_to_J(s.sets, "late-patch"), 1);
  EXPECT_TRUE(check_polymesh_wall(s, b));
  // Reading the same file again finds the sets by name and adds none.
  EXPECT_EQ(s.sets.set_count, 2);

  // Two faces from 19999 are rows 20000 and 20001, one more than the store holds.
  put("constant/polyMesh/boundary", header("polyBoundaryMesh", "boundary") +
                                        "1\n(\n    top\n    {\n        type            patch;\n"
                                        "        nFaces          2;\n        startFace       19999;\n    }\n)\n");
  // The count is kept to show that the refusal gives exactly one notice, although the file has no
  // wall either.
  const std::size_t shown = ui.notices.size();
  EXPECT_FALSE(check_polymesh_wall(s, b));  // no wall, and rows beyond the store
  ASSERT_EQ(ui.notices.size(), shown + 1);
  EXPECT_EQ(ui.notices.back(), "Number of element Exceed Limitation 20000");
  EXPECT_FALSE(check_polymesh_wall(s, cas + "/constant/boundary"));
  EXPECT_FALSE(s.readers.foam.mesh_read_enabled);
}

TEST_F(Foam, BoundaryRewriteChangesOnlyTheDefaultExterior) {
  s.app.eng_mode = false;
  const std::string head = header("polyBoundaryMesh", "boundary");
  // The entries end in CR LF while the header ends in LF. The rewrite is compared byte for byte,
  // so it has to keep the line ends of both parts.
  const std::string before =
      "2\r\n(\r\n    default_exterior\r\n    {\r\n        type            patch;\r\n        nFaces          4;\r\n"
      "        startFace       8;\r\n    }\r\n    top\r\n    {\r\n        type            patch;\r\n"
      "        nFaces          2;\r\n        startFace       12;\r\n    }\r\n)\r\n";
  put("constant/polyMesh/boundary", head + before);
  const std::string b = cas + "\\constant\\polyMesh\\boundary";
  // Refused because no patch is a wall yet; the same call succeeds after the rewrite.
  EXPECT_FALSE(check_polymesh_wall(s, b));
  change_polymesh(s, b);
  EXPECT_EQ(ui.notices.back(), "patch 確認数=1 default_exterior の箇所を wall に変更しました");
  std::string after = before;
  // find() stops at the first "patch;", which belongs to default_exterior, so the expected text
  // leaves top as a patch. The file gets one byte shorter.
  after.replace(after.find("patch;"), 6, "wall;");
  EXPECT_EQ(test::read_all(dir / "cavity/constant/polyMesh/boundary"), head + after);
  EXPECT_EQ(s.readers.foam.memo_text, head + after);
  EXPECT_TRUE(check_polymesh_wall(s, b));
  // Face 8 is row 9, the first of the wall; top has faces 12 and 13, so its last row is 14.
  EXPECT_TRUE(member("default_exterior-wall", 9));
  EXPECT_TRUE(member("top-patch", 14));

  change_polymesh(s, cas + "/constant/other");
  EXPECT_EQ(ui.notices.back(), cas + "/constant/other　does not exist.");
}

TEST_F(Foam, RunScriptNamesTheMeshTool) {
  // The tool comes back in lower case, or as "***" when none is named. In the second script the
  // earlier line wins over blockMesh further down; in the third both stand on one line and
  // blockMesh wins although it is written second.
  const std::pair<std::string, std::string> cases[] = {
      {"#!/bin/sh\nrunApplication blockMesh\n", "blockmesh"},
      {"a\nb\nrunApplication fluentMeshToFoam x.msh\nd\nblockMesh\n", "fluentmeshtofoam"},
      {"fluentMeshToFoam then blockMesh\n", "blockmesh"},
      {"#!/bin/sh\nrunApplication icoFoam\n", "***"},
  };
  for (const auto& [text, tool] : cases) {
    put("Allrun", text);
    EXPECT_EQ(check_allrun(s, cas + "/Allrun"), tool) << text;
  }
}

TEST_F(Foam, SetFieldsBoxesAndInitialField) {
  for (int n = 1; n <= 8; ++n) test::add_node(s, n, n);
  // Three hexahedra of property 1 take rows 1 to 3. They share their nodes, since the tests below
  // ask for rows and not for shape.
  for (int e = 0; e < 3; ++e) test::add_elem(s, 0, {1, 2, 3, 4, 5, 6, 7, 8}, 1);
  put("system/setFieldsDict",
      header("dictionary", "setFieldsDict") +
          "defaultFieldValues\n(\n    volScalarFieldValue alpha.water 0\n);\n\nregions\n(\n"
          "    boxToCell\n    {\n        box (0 0 -1) (0.1461 0.292 1);\n        fieldValues\n        (\n"
          "            volScalarFieldValue alpha.water 1\n        );\n    }\n"
          "    boxToCell\n    {\n        box (1 1 1) (2 2 2);\n        fieldValues\n        (\n"
          "            volScalarFieldValue alpha.water 1\n        );\n    }\n);\n");
  Read_SetfieldsDict(s, cas + "/system/setFieldsDict");
  // Each box adds eight nodes and one hexahedron: 8 + 2 x 8 = 24 nodes and 3 + 2 = 5 elements.
  ASSERT_EQ(s.model.node_count, 24);
  ASSERT_EQ(s.model.elem_count, 5);
  EXPECT_EQ(s.model.node_num[9], 9);
  EXPECT_EQ(s.model.node_num[24], 24);
  EXPECT_DOUBLE_EQ(s.model.node_xyz[10][1], 0.1461);  // (x2, y1, z1)
  EXPECT_DOUBLE_EQ(s.model.node_xyz[10][3], -1);
  EXPECT_EQ(s.model.elem_node[4][3], 12);  // corner order 1, 2, 4, 3
  EXPECT_EQ(s.model.elem_node[4][4], 11);
  // The boxes get properties of their own after the mesh's 1, which keeps them apart from the
  // cells when the initial field is read.
  EXPECT_EQ(s.model.elem_attr[4][1], 2);
  EXPECT_EQ(s.model.elem_attr[5][1], 3);
  // The default value goes to the cells that were there before, rows 1 to 3. Both boxes set the
  // same value, so they share one set per name instead of getting one each.
  for (int e = 1; e <= 5; ++e) {
    EXPECT_EQ(member("boxtocell", e), e >= 4) << e;
    EXPECT_EQ(member("FieldValue alpha.water 0", e), e <= 3) << e;
    EXPECT_EQ(member("FieldValue alpha.water 1", e), e >= 4) << e;
  }
  EXPECT_EQ(define_alpha_name(s), "alpha.water");
  EXPECT_TRUE(ui.notices.empty());

  // The initial field: cells are the hexahedra of property 1 (rows 1-3).
  const std::string f = cas + "/0/alpha.water";
  put("0/alpha.water", header("volScalarField", "alpha.water") + "internalField   uniform 0;\n");
  read_0_alpha(s, f);
  for (int e = 1; e <= 5; ++e) EXPECT_EQ(member("alpha.water_unf_Cell", e), e <= 3) << e;
  // Ends in the count and the opening bracket, "3\n(\n". Those four characters are cut off below
  // to put another count in their place.
  const std::string list = header("volScalarField", "alpha.water") + "internalField   nonuniform List<scalar> \n3\n(\n";
  // Values go by row: 0 joins the 0 set, while 0.99 and 0.7 both join the 1 set, so a value need
  // not be exactly 1.
  put("0/alpha.water", list + "0\n9.9e-01\n0.7\n)\n;\n");
  // Taken after the uniform read, so the two new sets are the 0 and 1 sets. The second pass must
  // reuse them.
  const int sets = s.sets.set_count;
  for (int pass = 0; pass < 2; ++pass) {
    read_0_alpha(s, f);
    EXPECT_EQ(s.sets.set_count, sets + 2);
    EXPECT_TRUE(member("alpha.water_0_Cell", 1));
    EXPECT_TRUE(member("alpha.water_1_Cell", 2));
    EXPECT_TRUE(member("alpha.water_1_Cell", 3));
    EXPECT_FALSE(member("alpha.water_0_Cell", 3));
  }
  // Two values cannot be matched to three cells. The rows put in the sets by the passes above must
  // be gone, and no notice is given.
  put("0/alpha.water", list.substr(0, list.size() - 4) + "2\n(\n0\n1\n)\n;\n");
  read_0_alpha(s, f);
  for (int e = 1; e <= 3; ++e) EXPECT_FALSE(member("alpha.water_0_Cell", e) || member("alpha.water_1_Cell", e));
  EXPECT_TRUE(ui.notices.empty());
  // Here the count fits the cells but the text ends after two values without a closing bracket,
  // and the notice ends in that 2.
  put("0/alpha.water", list + "0\n1\n");
  read_0_alpha(s, f);
  EXPECT_EQ(ui.notices.back(), "Reading " + f + " not complete.  Cx=3 Nx=3 jm=2");
}

TEST_F(Foam, PolyMeshFacesAndOwnerSets) {
  // Two hand-written faces and 3298 equal ones make up the 3300 of the count line.
  std::string faces = header("faceList", "faces") + "3300\n(\n4(0 1 2 3)\n3(4 5 6)\n";
  for (int k = 2; k < 3300; ++k) faces += "4(0 1 2 3)\n";
  put("constant/polyMesh/points", header("vectorField", "points") +
                                      "7\n(\n(0 0 0)\n(1 0 0)\n(1 1 0)\n(0 1 0)\n(0 0 1)\n(1 0 1)\n(1.5 -2e-3 7)\n)\n");
  put("constant/polyMesh/faces", faces + ")\n");
  // The owner list itself is empty: the split comes from the note in the header. 2700 internal
  // faces are rows 1 to 2700, and the remaining 600 are rows 2701 to 3300.
  put("constant/polyMesh/owner",
      header("labelList", "owner") +
          "    note        \"nPoints:7 nCells:1000 nFaces:3300 nInternalFaces:2700\";\n3300\n(\n)\n");
  Read_Foam_file(s, cas + "/constant/polyMesh/");
  EXPECT_TRUE(ui.notices.empty());
  ASSERT_EQ(s.model.node_count, 7);
  EXPECT_DOUBLE_EQ(s.model.node_xyz[7][2], -2e-3);
  ASSERT_EQ(s.model.elem_count, 3300);
  const auto& a = s.model.elem_node[1];
  const auto& b = s.model.elem_node[2];
  // Labels are raised by one, so 0 1 2 3 becomes 1 2 3 4. The triangle 4 5 6 becomes 5 6 7 with
  // its last node repeated to fill the quad's fourth slot.
  EXPECT_EQ((std::vector<int>{a[1], a[2], a[3], a[4], a[5]}), (std::vector<int>{1, 2, 3, 4, 0}));
  EXPECT_EQ((std::vector<int>{b[1], b[2], b[3], b[4], b[5]}), (std::vector<int>{5, 6, 7, 7, 0}));
  EXPECT_EQ(s.sets.set_name[1], "nInternalFaces");
  EXPECT_EQ(s.sets.set_name[2], "nBoundaryFaces");
  EXPECT_TRUE(member("nInternalFaces", 2700));
  EXPECT_FALSE(member("nInternalFaces", 2701));
  EXPECT_TRUE(member("nBoundaryFaces", 2701));
  EXPECT_TRUE(member("nBoundaryFaces", 3300));
}

// A count of seven digits is still the count: no item goes to the header scan.
TEST_F(Foam, PolyMeshCountLinesOfSevenDigits) {
  put("constant/polyMesh/points", header("vectorField", "points") +
                                      "0000004\n(\n(0 0 0)\n(1 0 0)\n(1 1 0)\n(0 1 0)\n)\n");
  put("constant/polyMesh/faces", header("faceList", "faces") + "0000002\n(\n4(0 1 2 3)\n3(0 1 2)\n)\n");
  put("constant/polyMesh/owner", header("labelList", "owner") + "2\n(\n)\n");
  Read_Foam_file(s, cas + "/constant/polyMesh/");
  EXPECT_EQ(s.model.node_count, 4);
  ASSERT_EQ(s.model.elem_count, 2);
  EXPECT_EQ(s.model.elem_node[2][4], 3);
}

TEST_F(Foam, PolyMeshBinaryAndWideFaces) {
  // The body is plain text; the format word of the header alone has to stop the read of the
  // points.
  put("constant/polyMesh/points", header("vectorField", "points", "binary") + "2\n(\n)\n");
  // Faces of 9 and 10 nodes do not fit, the second also having a count of two digits. Their rows
  // stay so that row = face label + 1 still holds for the faces after them, which the patch sets
  // build on.
  put("constant/polyMesh/faces",
      header("faceList", "faces") + "4\n(\n9(0 1 2 3 4 5 6 7 8)\n10(0 1 2 3 4 5 6 7 8 9)\n3(0 1 2)\n8(0 1 2 3 4 5 6 7)\n)\n");
  put("constant/polyMesh/owner", header("labelList", "owner") + "4\n(\n)\n");
  Read_Foam_file(s, cas + "/constant/polyMesh/");
  EXPECT_EQ(s.model.node_count, 0);
  ASSERT_EQ(s.model.elem_count, 4);  // the wide faces keep empty rows
  EXPECT_EQ(s.model.elem_node[1][1], 0);
  EXPECT_EQ(s.model.elem_node[2][1], 0);
  EXPECT_EQ(s.model.elem_node[3][4], 3);
  EXPECT_EQ(s.model.elem_node[4][8], 8);
  // This owner header has no note, so there is nothing to split the faces by.
  EXPECT_EQ(s.sets.set_count, 0);
  // Two wide faces give one notice, and it comes before the one about the points.
  ASSERT_EQ(ui.notices.size(), 2u);
  EXPECT_EQ(ui.notices[0], "* can only read triangle or quad shell.");
  EXPECT_EQ(ui.notices[1], "cannot Read Binary File. (points)");

  ui.notices.clear();
  fs::remove(dir / "cavity/constant/polyMesh/points");
  // The notice about absent points names this tool as the way to make the mesh.
  s.readers.foam.mesh_tool = "blockMesh";
  Read_Foam_file(s, cas + "/constant/polyMesh/");
  EXPECT_EQ(ui.notices.back(),
            "Node File " + cas + "/constant/polyMesh/points Does not Exist　Please make Mesh using blockMesh");
}

TEST_F(Foam, VtkButtonFollowsTheCasePath) {
  // "C:" stands for the drive root, the test folder.
  fs::create_directories(dir / "cases/cavity/VTK");
  fs::create_directories(dir / "cases/cavity/system");
  // Empty on purpose: the button depends on the file's name and not on its content.
  test::write_all(dir / "cases/cavity/VTK/cavity_0.vtk", "");
  test::write_all(dir / "cases/cavity/system/controlDict", control("startTime 0;\nendTime 1;\n"));
  FoamPanel& p = s.readers.foam;
  p.case_path = "C:\\cases\\cavity";
  show_vtk_button(s);
  EXPECT_TRUE(p.vtk_read_shown);
  EXPECT_TRUE(p.vtk_combo_shown);
  EXPECT_TRUE(p.controldict_enabled);
  // The control dictionary of the case is read along the way, not just found.
  EXPECT_DOUBLE_EQ(s.readers.foam_times.end, 1);
  // Without a drive or a leading separator the path leads to no case, and what the call before had
  // shown must be hidden again.
  p.case_path = "cases\\cavity";
  show_vtk_button(s);
  EXPECT_FALSE(p.vtk_read_shown);
  EXPECT_FALSE(p.vtk_combo_shown);
  // The file dialog of this platform gives the case as a path from the root.
  p.case_path = (dir / "cases/cavity").string();
  show_vtk_button(s);
  EXPECT_TRUE(p.vtk_read_shown);

  // foamToVTK names a file by the time's index: the last step alone gives
  // cavity_100.vtk; other files of the folder do not count.
  const struct {
    // The name has to be the case folder's name, "_", digits and ".vtk", in any letter case.
    // "cavity_" has no digits and "cavity_1x" has a letter after them, so both are passed over.
    const char* file;
    bool shown;
  } files[] = {{"cavity_100.vtk", true},   {"CAVITY_20.VTK", true}, {"cavity.vtk.series", false},
               {"other_0.vtk", false},     {"cavity_.vtk", false},  {"cavity_1x.vtk", false},
               {"cavity_100.vtu", false}};
  for (const auto& f : files) {
    // The folder is emptied first, so the one file under test decides the result.
    fs::remove_all(dir / "cases/cavity/VTK");
    fs::create_directories(dir / "cases/cavity/VTK");
    test::write_all(dir / "cases/cavity/VTK" / f.file, "");
    show_vtk_button(s);
    EXPECT_EQ(p.vtk_read_shown, f.shown) << f.file;
  }
}

TEST_F(Foam, ResultFrontEnd) {
  complete_case();
  folder("0.5");
  // One triangle on three points and no result data, which is why the notice speaks of mesh data
  // alone.
  put("VTK/cavity_100.vtk",
      "# vtk DataFile Version 2.0\ncavity\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 3 float\n0 0 0 1 0 0 0 1 0\n"
      "CELLS 1 4\n3 0 1 2\nCELL_TYPES 1\n5\n");
  s.readers.result_file = cas + "/VTK/cavity_100.vtk";
  Read_result_Openfoam(s);
  EXPECT_EQ(s.model.node_count, 3);
  EXPECT_EQ(s.model.elem_count, 1);
  EXPECT_EQ(ui.notices.back(), "Read only Mesh data.");
  EXPECT_TRUE(s.readers.foam.start_enabled);

  // Zeroed so that the counts checked next can only come from the next read.
  s.model.node_count = s.model.elem_count = 0;
  // No Allrun is written in this test. The path alone leads to the case, whose polyMesh gives the
  // four points and one face.
  s.readers.result_file = cas + "/Allrun";
  Read_result_Openfoam(s);
  EXPECT_EQ(s.model.node_count, 4);
  EXPECT_EQ(s.model.elem_count, 1);
  // Start 0 plus one interval of 0.5 reaches the end, and folder 0.5 exists.
  EXPECT_DOUBLE_EQ(s.readers.foam_times.latest, 0.5);

  // The VTK file of a folder without constant: nothing.
  s.model.node_count = s.model.elem_count = 0;
  fs::create_directories(dir / "other/VTK");
  s.readers.result_file = (dir / "other/VTK/x.vtk").string();
  Read_result_Openfoam(s);
  EXPECT_EQ(s.model.node_count, 0);
}

// A field that does not read is written as an error and is the read's fault;
// a dictionary that reads leaves the fault as it was.
TEST_F(Foam, AFieldThatDoesNotReadIsTheReadsFault) {
  // The second point has a letter in place of its y value.
  put("constant/polyMesh/points", header("vectorField", "points") + "2\n(\n(0 0 0)\n(1 x 0)\n)\n");
  EXPECT_EQ(Read_Foam_file(s, cas + "/constant/polyMesh/"), app::ReadFault::BadNumber);
  EXPECT_TRUE(s.script.err_flag);
  const struct {
    const char* body;
    app::ReadFault fault;
  } cases[] = {{"startTime       0;\nendTime         x;\n", app::ReadFault::BadNumber},
               {"startTime       0;\nendTime         1;\n", app::ReadFault::None}};
  for (const auto& c : cases) {
    put("system/controlDict", control(c.body));
    // Fresh for each round: a successful read does not reset it, so the first case's fault would
    // otherwise show in the second.
    app::ReadFault f = app::ReadFault::None;
    Read_controlDict(s, cas + "/system/controlDict", &f);
    EXPECT_EQ(f, c.fault) << c.body;
  }
}

}  // namespace
}  // namespace kv::import
