// The Gmsh reader: element types of version 2 and the old format, sections
// passed over, counts that the file or the store cannot hold; and the box
// gmsh writes as msh2 and msh1 beside what meshio reads.
#include "formats/gmsh/gmsh_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "main_window/main_window_state.h"
#include "model/fluent_blue.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::import {
namespace {

// Writes small meshes as text to a temporary file, has Read_Gmsh load them into a session with a
// tiny store, and checks the rows, attributes, fault and messages that come out. A case goes
// through read(), which first calls fresh() so that the counts, flags and messages of the last
// case do not leak in, then keeps the result in got. slots() and messages() turn the store and the
// message list into plain vectors to compare. The last test instead has gmsh mesh a box in two
// formats and compares the row counts per kind with those meshio reports, so it builds its own
// sessions.
struct Gmsh : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  Gmsh() { fresh(); }
  void fresh() {
    s.app.stop_flag = false;  // an error of the last read stops the allocation
    EXPECT_TRUE(test::small_store(s, 40, 100));
    // The cases compare absolute counts, so both start from zero.
    s.model.node_count = s.model.elem_count = 0;
    s.app.batch_mode = true;
    // The messages expected below are the English ones.
    s.app.eng_mode = true;
    s.script.err_flag = false;
    // The cases expect either no message or exactly one, so those of the last read must go first.
    s.script.process_list.clear();
  }
  // The path is the same for each read, so expected messages can be built from dir before the
  // read. The line numbers in them count from the first line of text.
  void read(const std::string& text) {
    fresh();
    test::write_all(dir / "m.msh", text);
    got = Read_Gmsh(s, (dir / "m.msh").string());
  }
  GmshRead got;
  // Slot 0 holds no node and is left out. Only zeros at the end are cut; a zero between two nodes
  // stays in the result and makes the comparison fail.
  std::vector<int> slots(int e) const {
    const auto& r = s.model.elem_node[static_cast<std::size_t>(e)];
    std::vector<int> v(r.begin() + 1, r.end());
    while (!v.empty() && v.back() == 0) v.pop_back();
    return v;
  }
  std::vector<std::string> messages() const { return {s.script.process_list.begin(), s.script.process_list.end()}; }
};

std::string nodes_gmsh_reader(int n) {
  std::string t = "$Nodes\n" + std::to_string(n) + "\n";
  // Odd nodes lie at the origin. Even ones are at 0.5, 0.1, 2, written with runs of blanks and an
  // exponent to try the number parsing.
  for (int k = 1; k <= n; ++k) t += std::to_string(k) + (k % 2 ? " 0 0 0\n" : "  0.5   1e-1 2\n");
  return t + "$EndNodes\n";
}

// Element lines are number, type, tag count, tags, nodes. Number 4 has three tags, the last of
// them 0: a reader that assumed two tags would take that 0 as the first node and miss the expected
// 1 2 3 4.
TEST_F(Gmsh, ElementTypesOfVersion2) {
  const std::string head = "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$PhysicalNames\n1\n3 7 \"v\"\n$EndPhysicalNames\n";
  std::string hex20 = "9 17 2 7 7";
  for (int k = 1; k <= 20; ++k) hex20 += " " + std::to_string(k);
  read(head + nodes_gmsh_reader(20) +
       "$Elements\n11\n"
       "1 15 2 7 7 3\n"
       "2 6 2 7 7 11 12 13 14 15 16\n"
       "3 4 2 7 7 1 2 3 4\n"
       "4 11 3 7 7 0 1 2 3 4 5 6 7 8 9 10\n"
       "5 8 2 7 7 1 2 3\n"
       "6 9 2 7 7 1 2 3 4 5 6\n"
       "7 16 2 7 7 1 2 3 4 5 6 7 8\n"
       "8 10 2 7 7 1 2 3 4 5 6 7 8 9\n" +
       hex20 +
       "\n10 7 2 7 7 1 2 3 4 5\n"
       "11 1 2 7 7 4 5\n"
       "$EndElements\n$NodeData\n1\n\"t\"\n$EndNodeData\n");
  auto& m = s.model;
  EXPECT_TRUE(messages().empty());
  ASSERT_EQ(m.node_count, 20);
  EXPECT_EQ(m.node_num[20], 20);
  // Coordinates sit in places 1 to 3 of the row; place 0 stays 0.
  EXPECT_EQ(m.node_xyz[2], (model::TNodeRow{0, 0.5, 0.1, 2, 0, 0, 0}));
  ASSERT_EQ(m.elem_count, 10);  // the point takes no row
  // The expected slots show the folding. A wedge or a six-node triangle repeats its third and last
  // nodes to fill eight slots, and a ten-node tetrahedron or 20-node hexahedron keeps corners
  // only. Tetrahedra are told by property -1, quadratic shells by type -1.
  struct Row {
    std::vector<int> slots;
    int number, property, type;
  } want[] = {
      {{11, 12, 13, 13, 14, 15, 16, 16}, 2, 1, 1},
      {{1, 2, 3, 4}, 3, -1, 1},
      {{1, 2, 3, 4}, 4, -1, 1},
      {{1, 2, 3}, 5, 1, 1},
      {{1, 2, 3, 3, 4, 5, 6, 6}, 6, 1, -1},
      {{1, 2, 3, 4, 5, 6, 7, 8}, 7, 1, -1},
      {{1, 2, 3, 4, 5, 6, 7, 8}, 8, 1, -1},  // a nine-node quadrilateral is a quadratic shell
      {{1, 2, 3, 4, 5, 6, 7, 8}, 9, 1, 1},
      {{1, 2, 3, 4, 5}, 10, 1, 1},
      {{4, 5}, 11, 1, 1},
  };
  for (int e = 1; e <= 10; ++e) {
    // Element 1, the point, took no row, so row e holds element e + 1: row 1 has number 2. The
    // tags 7 7 of the file show up in neither the property nor the material.
    const Row& w = want[e - 1];
    EXPECT_EQ(slots(e), w.slots) << e;
    const auto& a = m.elem_attr[static_cast<std::size_t>(e)];
    EXPECT_EQ(a, (model::TElemAttrRow{0, w.property, 1, w.type, w.number})) << e;
  }
  EXPECT_TRUE(m.face_conv);
  // The caller shows the Fluent face numbering and turns the mesh-source box green.
  EXPECT_TRUE(got.elements);
  EXPECT_EQ(got.fault, GmshFault::None);
}

// In this format the fifth number of an element line is the node count, and the nodes follow it.
// Element 2 calls itself type 1, a line, yet its three nodes make it a triangle, and element 4 of
// type 5 becomes a quadrilateral with its four.
TEST_F(Gmsh, OldFormat) {
  read("$NOD\n3\n1 0 0 0\n  2   1.5 0 0\n3 0 1 0\n$ENDNOD\n$ELM\n5\n"
       "1 8 1 1 3 1 2 3\n"   // a 3-node line stays one
       "2 1 1 1 3 1 2 3\n"   // three nodes make a triangle
       "3 15 1 1 1 1\n"
       "4 5 1 1 4 1 2 3 4\n"  // four nodes: a quadrilateral
       "5 4 1 1 4 1 2 3 4\n"
       "$ENDELM\n");
  ASSERT_EQ(s.model.node_count, 3);
  EXPECT_EQ(s.model.node_xyz[2][1], 1.5);
  // Five lines give four rows, as element 3 is a point. Rows 3 and 4 therefore hold elements 4 and
  // 5.
  ASSERT_EQ(s.model.elem_count, 4);
  EXPECT_EQ(slots(1), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(slots(2), (std::vector<int>{1, 2, 3, 3}));
  EXPECT_EQ(slots(3), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(s.model.elem_attr[3][1], 1);
  // The tetrahedron has the same four nodes as the quadrilateral in row 3; the sign of the
  // property is what tells them apart.
  EXPECT_EQ(s.model.elem_attr[4][1], -1);
}

TEST_F(Gmsh, ShortFilesAndLimits) {
  struct Case {
    std::string text;
    int nodes, elements;
    std::string message;
    GmshFault fault = GmshFault::BadNumber;
  } cases[] = {
      // Elements first: read, and the read ends without nodes.
      {"$Elements\n1\n1 1 0 1 2\n$EndElements\n" + nodes_gmsh_reader(2), 0, 1, "", GmshFault::None},
      {nodes_gmsh_reader(2) + "$Elements\n3\n1 1 0 1 2\n", 2, 1, "ERROR number cannot be read. File " + (dir / "m.msh").string() + " line 9"},
      {"$Nodes\n5\n1 0 0 0\n2 0 0 0\n", 2, 0, "ERROR number cannot be read. File " + (dir / "m.msh").string() + " line 5"},
      {"$Nodes\n2 nodes\n", 0, 0, "ERROR number cannot be read. File " + (dir / "m.msh").string() + " line 2"},
      {"$Nodes\n1\n1 0 x 0\n", 0, 0, "ERROR number cannot be read. File " + (dir / "m.msh").string() + " line 3"},
      {"$Nodes\n39\n", 0, 0, "ERROR Number of nodes exceed limitation 40", GmshFault::Limit},
      {nodes_gmsh_reader(1) + "$Elements\n39\n", 1, 0, "ERROR Number of elements exceed limitation 40", GmshFault::Limit},
      // An element line short of its type's nodes: no element with an empty corner.
      {nodes_gmsh_reader(8) + "$Elements\n1\n1 5 2 0 1 1 2 3 4 5 6 7\n$EndElements\n", 8, 0,
       "ERROR number cannot be read. File " + (dir / "m.msh").string() + " line 14"},
      {nodes_gmsh_reader(20) + "$Elements\n1\n1 17 2 0 1 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19\n$EndElements\n", 20, 0,
       "ERROR number cannot be read. File " + (dir / "m.msh").string() + " line 26"},
      {nodes_gmsh_reader(3) + "$Elements\n1\n1 2 2 0 1 1 2\n$EndElements\n", 3, 0,
       "ERROR number cannot be read. File " + (dir / "m.msh").string() + " line 9"},
      {"$MeshFormat\n4.1 0 8\n$EndMeshFormat\n" + nodes_gmsh_reader(2), 0, 0, " is a Gmsh 4.1 file, which is not read.", GmshFault::Version},
  };
  for (const Case& c : cases) {
    read(c.text);
    EXPECT_EQ(got.fault, c.fault) << c.text;
    EXPECT_EQ(s.model.node_count, c.nodes) << c.text;
    EXPECT_EQ(s.model.elem_count, c.elements) << c.text;
    const auto msgs = messages();
    // An empty message needs its own branch: find("") succeeds on any text and would let an
    // unexpected message pass.
    if (c.message.empty()) {
      EXPECT_TRUE(msgs.empty()) << c.text;
    } else {
      ASSERT_EQ(msgs.size(), 1u) << c.text;
      EXPECT_NE(msgs[0].find(c.message), std::string::npos) << msgs[0];
    }
  }
}

// Rows by the meshio type they stand for.
std::map<std::string, int> kinds(const model::ModelStore& m) {
  std::map<std::string, int> out;
  for (int e = 1; e <= m.elem_count; ++e) {
    const auto& r = m.elem_node[static_cast<std::size_t>(e)];
    const int prop = m.elem_attr[static_cast<std::size_t>(e)][1];
    // The order of the tests matters. A third slot of 0 means a line, and a filled fifth slot a
    // solid of eight slots, where a repeated third node marks the wedge. A tetrahedron also has
    // four nodes, so its negative property must be asked before triangle and quadrilateral are
    // told apart. This suits first-order meshes of these kinds only: a three-node line would count
    // as a quad.
    const char* k = r[3] == 0   ? "line"
                    : r[5] != 0 ? (r[3] == r[4] ? "wedge" : "hexahedron")
                    : prop < 0  ? "tetra"
                    : r[3] == r[4] ? "triangle"
                                   : "quad";
    ++out[k];
  }
  // The same key that the meshio script prints, so the two maps compare directly.
  out["nodes"] = m.node_count;
  return out;
}

TEST(GmshPeers, MshFilesOfGmshMatchMeshio) {
  if (!std::filesystem::exists("/usr/bin/gmsh")) GTEST_SKIP() << "gmsh is not installed";
  if (!std::filesystem::exists("/usr/bin/python3")) GTEST_SKIP() << "python3 is not installed";
  test::TempDir dir;
  test::write_all(dir / "box.geo", test::read_all(std::string(KV_TEST_DATA) + "/import/three_kinds.geo"));
  for (const char* f : {"msh2", "msh1"}) {
    const auto g = test::run_program("/usr/bin/gmsh", {"box.geo", "-3", "-format", f, "-o", std::string(f) + ".msh"}, dir.path());
    ASSERT_EQ(g.exit_code, 0) << g.err;
  }
  const auto py = test::run_program(
      "/usr/bin/python3",
      {"-c", "import meshio\nm=meshio.read('msh2.msh')\nprint('nodes', len(m.points))\n"
             "for c in m.cells:\n  print(c.type, len(c.data))\n"},
      dir.path());
  // Only a missing module skips the test; another Python failure falls through to the assertion
  // and fails.
  if (py.exit_code != 0 && py.err.find("No module named") != std::string::npos) GTEST_SKIP() << "meshio is not installed";
  ASSERT_EQ(py.exit_code, 0) << py.err;
  // meshio reads only msh2.msh, and its counts serve for both files. It may list a type in several
  // blocks, so the counts are added up, and vertices are dropped since points take no row here.
  std::map<std::string, int> want;
  std::istringstream in(py.out);
  std::string type;
  int n = 0;
  while (in >> type >> n)
    if (type != "vertex") want[type] += n;
  // Nodes and six element kinds: unless the box holds them all, the comparison below would leave a
  // kind untried.
  ASSERT_EQ(want.size(), 7u) << py.out;
  for (const char* f : {"msh2.msh", "msh1.msh"}) {
    platform::HeadlessUiHost ui;
    Session s{ui, dir.path()};
    ASSERT_TRUE(test::small_store(s, 1000, 1000));
    Read_Gmsh(s, (dir / f).string());
    EXPECT_EQ(kinds(s.model), want) << f;
    EXPECT_TRUE(s.script.process_list.empty()) << f;
  }
}

}  // namespace
}  // namespace kv::import
