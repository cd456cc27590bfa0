// The universal file, STL and DXF writers on hand-made stores, and the files
// they make read back by gmsh, meshio and ezdxf.
#include "formats/dxf/dxf_writer.h"
#include "formats/stl/stl_writer.h"
#include "formats/unv/unv_writer.h"
#include "output/unv_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "script/output_plan.h"
#include "output/writers/deck_fixture.h"
#include "model/set_store.h"

namespace kv::output {
namespace {

using L = DeckLines;

// Output statement 1 is the one under test: its rows are made by ensure_statement_rows before a
// test fills eout_opt[1], and the helpers select nodes and elements in column 1. int_digits = -10
// gives blank-padded fields of ten.
struct Exchange : DeckFixture {
  Exchange() {
    EXPECT_TRUE(test::small_store(s, 50, 200, 4));
    s.app.batch_mode = true;
    ensure_statement_rows(s.output, s.model.caps.out_group_capacity);
    s.output.out_count = 1;
    s.output.int_digits = -10;
    s.output.real_digits = 15;
    s.output.exp_digits = 3;
  }
  // Rows count from 1, and node_index maps the node number back to its row, so num must lie within
  // that table. Coordinates sit in slots 1 to 3.
  void node(int num, double x, double y, double z, bool sel = true) {
    auto& m = s.model;
    const auto r = static_cast<std::size_t>(++m.node_count);
    m.node_num[r] = num;
    m.node_index[static_cast<std::size_t>(num)] = static_cast<int>(r);
    m.node_xyz[r] = {0, x, y, z, 0, 0, 0};
    m.out_elem_sel.set(r, 1, sel);
  }
  // Slot 0 holds the kind and the nodes follow from slot 1; nodes left out of the list become 0.
  // Kind alone does not fix the shape: repeated nodes, a negative prop or a negative type change
  // it, as the tests below show.
  void elem(int kind, std::array<int, 10> n, int prop, int mat, int type, int number, bool sel = true) {
    auto& m = s.model;
    const auto e = static_cast<std::size_t>(++m.elem_count);
    m.elem_node[e][0] = kind;
    for (std::size_t j = 0; j < 10; ++j) m.elem_node[e][j + 1] = n[j];
    m.elem_attr[e] = {0, prop, mat, type, number};
    m.out_elem_sel.set(e, 1, sel);
  }
  // A unit cube's corners 1..8 and a wedge's two extra corners 9, 10 (x = 2).
  void hex_and_wedge() {
    const double c[10][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1},
                             {1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {2, 0, 0}, {2, 0, 1}};
    for (int j = 0; j < 10; ++j) node(j + 1, c[j][0], c[j][1], c[j][2]);
    elem(8, {1, 2, 3, 4, 5, 6, 7, 8}, 1, 1, 1, 1);
    // A wedge is stored in the brick's eight slots with the third node of each triangle repeated:
    // 2, 9, 3, 3 and 6, 10, 7, 7. The writer must drop the repeats and list six nodes.
    elem(6, {2, 9, 3, 3, 6, 10, 7, 7}, 1, 1, 1, 2);
  }
  // With -c the file name arrives in the script as sys.argv[1].
  test::ProcessResult python(const std::string& code, const std::string& file) {
    return test::run_program("/usr/bin/python3", {"-c", code, file}, dir.path());
  }
};

// Nodes are added as 7, then 3, but come out by ascending number. 1e-7 is below the threshold of
// 1e-6 and is written as zero. Three fields of 25 characters make the 75 of a coordinate line.
TEST_F(Exchange, NodeRecordsOfDataset2411) {
  node(7, -2, 0, 0);
  node(3, 1e-7, 0.5, 12345.678);
  s.output.zero_threshold = 1e-6;
  const L l = lines("n.unv", [&](DeckFiles& d) { Save_Node_Unv(s, d); });
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], "         3         1         1         8");
  EXPECT_EQ(l[1], "  0.0000000000000000E+000  5.0000000000000000E-001  1.2345678000000000E+004");
  EXPECT_EQ(l[2], "         7         1         1         8");
  EXPECT_EQ(l[3].size(), 75u);
  EXPECT_EQ(l[3].substr(0, 25), " -2.0000000000000000E+000");
  // The threshold changes the text only.
  EXPECT_EQ(s.model.node_xyz[2][1], 1e-7);
}

// With a marked node set the records follow the store's rows, so 9 stays ahead of 2 instead of
// being sorted by number.
TEST_F(Exchange, ANodeSetMarkedKeepsTheRowOrder) {
  node(9, 0, 0, 0);
  node(2, 0, 0, 0);
  s.sets.set_count = 1;
  s.sets.set_kind[1] = 1;
  s.sets.set_mark[1] = 1;
  const L l = lines("n.unv", [&](DeckFiles& d) { Save_Node_Unv(s, d); });
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].substr(0, 10), "         9");
  EXPECT_EQ(l[2].substr(0, 10), "         2");
}

TEST_F(Exchange, ElementRecordsCarryTheDescriptorsAndOptions) {
  hex_and_wedge();
  // The negative options leave the descriptor, property and material to the element, which gives
  // 115, 4 and 6 for the first one. The plain 5 is copied into the fifth field of both records.
  s.output.eout_opt[1] = {0, -555555, -123456, -654321, 5};
  s.model.elem_attr[1] = {0, 4, 6, 1, 11};
  const L l = lines("e.unv", [&](DeckFiles& d) { Save_Elem_UNIV(s, d, 2412); });
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], "        11       115         4         6         5         8");
  EXPECT_EQ(l[1], "         1         2         3         4         5         6         7         8");
  EXPECT_EQ(l[2], "         2       112         1         1         5         6");
  EXPECT_EQ(l[3], "         2         9         3         6        10         7");
  EXPECT_EQ(s.output.card_elem, 2);
}

TEST_F(Exchange, ShellBarAndTetraDescriptors) {
  for (int j = 1; j <= 10; ++j) node(j, j, j * j, 0);
  // Repeating the last node makes a triangle, descriptor 91. The next two elements share nodes 1
  // to 4 and differ by the sign of prop: positive gives the quadrilateral 94, negative the
  // tetrahedron 111.
  elem(4, {1, 2, 3, 3}, 1, 1, 1, 1);
  elem(4, {1, 2, 3, 4}, 1, 1, 1, 2);
  elem(4, {1, 2, 3, 4}, -1, 1, 1, 3);
  elem(10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, -1, 1, 1, 4);
  elem(2, {1, 2}, 1, 1, 1, 5);
  s.output.eout_opt[1] = {0, -555555, 1, 1, 7};
  const L l = lines("e.unv", [&](DeckFiles& d) { Save_Elem_UNIV(s, d, 2412); });
  // Two lines each for the first three elements, three for the ten-node tetrahedron, whose nodes
  // run past eight, and three for the bar, which has an extra line of zeros before its nodes.
  ASSERT_EQ(l.size(), 12u);
  EXPECT_EQ(l[0].substr(10, 10), "        91");
  EXPECT_EQ(l[1], "         1         2         3");
  EXPECT_EQ(l[2].substr(10, 10), "        94");
  EXPECT_EQ(l[4].substr(10, 10), "       111");
  EXPECT_EQ(l[6].substr(10, 10), "       118");
  // Eight numbers a line, corners and mid-sides in the format's order.
  EXPECT_EQ(l[7], "         1         5         2         6         3         7         8         9");
  EXPECT_EQ(l[8], "        10         4");
  EXPECT_EQ(l[9].substr(10, 10), "        11");
  EXPECT_EQ(l[10], "         0         0         0");
  EXPECT_EQ(l[11], "         1         2");
}

// Second-order elements as gmsh reads them back: the ten-node tetrahedron,
// and the 8- and 6-node shells (negative type) with their own descriptors,
// not the brick's and the wedge's.
TEST_F(Exchange, GmshReadsSecondOrderElementsWithTheirNodes) {
  // Node n is row n - 1. All coordinates are whole numbers, so cutting them to integers for the
  // comparison loses nothing.
  const double c[14][3] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                           {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {2, 2, 0}, {2, 1, 0}, {1, 2, 0}, {1, 1, 2}};
  for (int j = 0; j < 14; ++j) node(j + 1, c[j][0], c[j][1], c[j][2]);
  elem(10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, -1, 1, 1, 1);
  // Type -1 turns eight slots into a second-order shell: four corners, then four mid-side nodes.
  // The next element repeats 3 and 7 to make the six-node triangle, and the last one has type 1
  // and stays a brick.
  elem(8, {1, 2, 11, 3, 5, 12, 13, 7}, 1, 1, -1, 2);
  elem(8, {1, 2, 3, 3, 5, 6, 7, 7}, 1, 1, -1, 3);
  elem(8, {1, 2, 11, 3, 4, 9, 14, 10}, 1, 1, 1, 4);
  s.output.eout_opt[1] = {0, -555555, 1, 1, 7};
  const L l = lines(
      "q.unv",
      [&](DeckFiles& d) {
        Save_Node_Unv(s, d);
        // The first -1 closes dataset 2411 and the second opens 2412. The writers put out records
        // only, so the frame around them has to come from here and from the head and tail lines.
        d.line("    -1");
        d.line("    -1");
        d.line("  2412");
        Save_Elem_UNIV(s, d, 2412);
      },
      {"    -1", "  2411"}, {"    -1"});
  // The option -0 makes gmsh convert the file without meshing it anew.
  const auto g = test::run_program("/usr/bin/gmsh", {"q.unv", "-0", "-format", "msh22", "-o", "q.msh"}, dir.path());
  ASSERT_EQ(g.exit_code, 0) << g.out << g.err;
  // Each element as "type: node points" in msh order (corners first, then
  // the edges' nodes; the tetrahedron's last three edges are 4-1, 4-3, 4-2);
  // gmsh numbers the nodes afresh, so they are compared by their points.
  const auto py = python(
      "import sys\nt=open(sys.argv[1]).read()\nn=t.split('$Nodes')[1].split('$EndNodes')[0].split('\\n')[2:-1]\n"
      "p={f.split()[0]:','.join(str(int(float(v))) for v in f.split()[1:]) for f in n}\n"
      "e=t.split('$Elements')[1].split('$EndElements')[0].split('\\n')[2:-1]\n"
      "print('\\n'.join(sorted(r.split()[1]+':'+' '.join(p[v] for v in r.split()[3+int(r.split()[2]):]) for r in e)))",
      path("q.msh"));
  // Builds the same "x,y,z x,y,z" text that the Python script prints.
  auto points = [&](std::initializer_list<int> nodes) {
    std::string t;
    for (const int n : nodes) {
      if (!t.empty()) t += ' ';
      for (int a = 0; a < 3; ++a) t += (a ? "," : "") + std::to_string(static_cast<int>(c[n - 1][a]));
    }
    return t;
  };
  // The numbers before the colon are gmsh's element types: 11 the ten-node tetrahedron, 16 and 9
  // the second-order shells, 5 the brick. Nodes 10 and 9 are swapped because gmsh lists edge 4-3
  // before 4-2.
  std::vector<std::string> expect = {"11:" + points({1, 2, 3, 4, 5, 6, 7, 8, 10, 9}), "16:" + points({1, 2, 11, 3, 5, 12, 13, 7}),
                                     "9:" + points({1, 2, 3, 5, 6, 7}), "5:" + points({1, 2, 11, 3, 4, 9, 14, 10})};
  // Both sides are sorted as text, so "5:" comes after "16:" and gmsh's element order does not
  // matter.
  std::sort(expect.begin(), expect.end());
  std::string joined;
  for (const std::string& l : expect) joined += l + "\n";
  EXPECT_EQ(py.out, joined) << py.err;
}

TEST_F(Exchange, StlFacetsReadByMeshioAndGmsh) {
  node(1, 0, 0, 0);
  node(2, 2, 0, 0);
  node(3, 0, 2, 0);
  node(4, 0, 0, 2);
  elem(4, {1, 2, 3, 3}, 1, 1, 1, 1);
  elem(4, {1, 4, 2, 2}, 1, 1, 1, 2);
  // Coordinates are divided by this scale, so node 2 at x = 2 is written as 1.0; the normal keeps
  // unit length.
  s.sel.dim_scale = 2;
  const L l = lines("t.stl", [&](DeckFiles& d) { Save_Elem_STL(s, d); });
  // Seven lines for each of the two facets, plus the solid and endsolid lines.
  ASSERT_EQ(l.size(), 16u);
  EXPECT_EQ(l.front(), "solid stl-ascii generated by Kestrovan.");
  EXPECT_EQ(l[1], "   facet normal 0.00000000E+000 0.00000000E+000 1.00000000E+000");
  EXPECT_EQ(l[4], "         vertex 1.00000000E+000 0.00000000E+000 0.00000000E+000");
  EXPECT_EQ(l.back(), "endsolid");
  const auto py = python("import meshio,sys\nm=meshio.read(sys.argv[1])\nprint(sum(len(c.data) for c in m.cells))", path("t.stl"));
  EXPECT_EQ(py.out, "2\n") << py.err;
  const auto g = test::run_program("/usr/bin/gmsh", {"t.stl", "-0", "-format", "msh22", "-o", "t.msh"}, dir.path());
  EXPECT_EQ(g.exit_code, 0) << g.err;
  EXPECT_NE(test::read_all(dir / "t.msh").find("$Elements\n2\n"), std::string::npos);
}

// With all corners on one point the cross product has no length, and the normal must be written as
// zeros, not as the result of a division by zero.
TEST_F(Exchange, DegenerateFacetHasAZeroNormal) {
  node(1, 1, 1, 1);
  elem(4, {1, 1, 1, 1}, 1, 1, 1, 1);
  const L l = lines("t.stl", [&](DeckFiles& d) { Save_Elem_STL(s, d); });
  EXPECT_EQ(l[1], "   facet normal 0.00000000E+000 0.00000000E+000 0.00000000E+000");
}

TEST_F(Exchange, DxfLinesThreeAndTwoDimensionalReadByEzdxf) {
  node(1, 0, 0, 5);
  node(2, 3, 4, 5);
  elem(2, {1, 2}, 1, 1, 1, 1);
  elem(2, {2, 1}, 1, 1, 1, 2);
  s.output.real_digits = 10;
  s.output.exp_digits = 2;
  const L flat = lines("f.dxf", [&](DeckFiles& d) { Save_Elem_DXF_LINE(s, d, 1002); });
  // Sixteen lines for each bar. Code 1002 flattens the drawing, so z = 5 becomes 0, while 1001
  // below keeps it.
  ASSERT_EQ(flat.size(), 32u);
  EXPECT_EQ((L{flat.begin(), flat.begin() + 16}),
            (L{"LINE", "  8", "default", " 10", "0.0000E+00", " 20", "0.0000E+00", " 30", "0.0000E+00", " 11",
               "3.0000E+00", " 21", "4.0000E+00", " 31", "0.0000E+00", "  0"}));
  // Each LINE ends with the "  0" that introduces the next entity. The head therefore stops at
  // such a code and the tail starts directly with ENDSEC; another "  0" would break the pairs of
  // code and value.
  lines("d.dxf", [&](DeckFiles& d) { Save_Elem_DXF_LINE(s, d, 1001); }, {"  0", "SECTION", "  2", "ENTITIES", "  0"},
        {"ENDSEC", "  0", "EOF"});
  const auto py = python(
      "import ezdxf,sys\nd=ezdxf.readfile(sys.argv[1])\nl=[e for e in d.modelspace() if e.dxftype()=='LINE']\n"
      "print(len(l), tuple(l[0].dxf.end))",
      path("d.dxf"));
  EXPECT_EQ(py.out, "2 (3.0, 4.0, 5.0)\n") << py.err;
}

// The shell ends the writing: only the first bar's sixteen lines are there, and the valid bar
// after the shell is left out too.
TEST_F(Exchange, DxfStopsAtAShell) {
  node(1, 0, 0, 0);
  node(2, 1, 0, 0);
  node(3, 1, 1, 0);
  elem(2, {1, 2}, 1, 1, 1, 1);
  elem(4, {1, 2, 3, 3}, 1, 1, 1, 2);
  elem(2, {2, 3}, 1, 1, 1, 3);
  const L l = lines("d.dxf", [&](DeckFiles& d) { Save_Elem_DXF_LINE(s, d, 1001); });
  EXPECT_EQ(l.size(), 16u);
  EXPECT_TRUE(s.script.err_flag);
  const auto& log = s.script.process_list;
  EXPECT_EQ(log[log.size() - 1], "ERROR ELENEMT should be BARR Elements");
}

}  // namespace
}  // namespace kv::output
