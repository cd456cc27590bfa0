// The ASCII STL reader: facets into separate nodes and oriented triangles,
// the end of the solid, the refusals, the layout shortcut and appending.
#include "formats/stl/stl_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "session/session.h"
#include "support/test_support.h"

namespace kv::import {
namespace {

// Feeds ASCII STL text to read_STL and read_STLX and checks the nodes, triangles and notices they
// leave in the session. Tests build the text from facet(), save it with file() and look at the
// stored result through row() and last_notice(). Each vertex line becomes a node of its own, so a
// complete facet adds three nodes and one element, and expected numbers follow from the facet's
// place in the file. The store and the notices are shared by the reads of a test; read_STL starts
// the counts again, while read_STLX adds to them.
struct Stl : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  Stl() { EXPECT_TRUE(test::small_store(s, 5000, 15000, 4)); }
  std::string file(const std::string& text, const char* name = "a.stl") {
    test::write_all(dir / name, text);
    return (dir / name).string();
  }
  static std::string facet(const std::string& normal, const std::string& a, const std::string& b, const std::string& c) {
    return "facet normal " + normal + "\nouter loop\nvertex " + a + "\nvertex " + b + "\nvertex " + c +
           "\nendloop\nendfacet\n";
  }
  std::array<int, 5> row(int e) const {
    const auto& r = s.model.elem_node[static_cast<std::size_t>(e)];
    // A triangle repeats its third node in slot 4 and leaves slot 5 zero, so nodes 1, 2, 3 read as
    // {1, 2, 3, 3, 0}.
    return {r[1], r[2], r[3], r[4], r[5]};
  }
  std::string last_notice() const { return ui.notices.empty() ? "" : ui.notices.back(); }
};

TEST_F(Stl, OrientationFollowsTheFileNormal) {
  // Counter-clockwise seen from +z keeps the order, clockwise is reversed,
  // a zero normal keeps the file order.
  const std::string t = "solid x\n" + facet("0 0 1", "0 0 0", "1 0 0", "0 1 0") +
                        facet("0 0 1", "0 0 0", "0 1 0", "1 0 0") + facet("0 0 0", "0 0 0", "0 1 0", "1 0 0") +
                        "ENDSOLID\n";
  read_STL(s, file(t));
  EXPECT_TRUE(ui.notices.empty());
  ASSERT_EQ(s.model.node_count, 9);
  ASSERT_EQ(s.model.elem_count, 3);
  EXPECT_EQ(row(1), (std::array<int, 5>{1, 2, 3, 3, 0}));
  // The edges of facet 2 give (0,1,0) x (1,0,0) = (0,0,-1), against the file's normal (0,0,1), so
  // nodes 4, 5, 6 are listed backwards.
  EXPECT_EQ(row(2), (std::array<int, 5>{6, 5, 4, 4, 0}));
  EXPECT_EQ(row(3), (std::array<int, 5>{7, 8, 9, 9, 0}));
  EXPECT_EQ(s.model.node_num[5], 5);
  EXPECT_EQ(s.model.node_index[5], 5);
  // Only the element is turned, not the nodes: node 6 is still the facet's third vertex in the
  // file, with x = 1.
  EXPECT_DOUBLE_EQ(s.model.node_xyz[6][1], 1.0);
}

TEST_F(Stl, EndsOfTheSolidAndRefusals) {
  s.app.eng_mode = true;
  // The uneven gaps in the second vertex check that a run of blanks separates words like a single
  // one. This good facet precedes each tail, so a refused tail still leaves one element.
  const std::string one = facet("0 0 1", "0 0 0", "1  0   0", "0 1 0");
  struct Case {
    std::string tail;
    int elems;
    std::string notice;
  } cases[] = {
      {"endsolid\n", 1, ""},
      {"endsolid Created by Gmsh\n", 1, ""},
      {"   endsolid\n", 1, ""},
      // No endsolid: a file cut short.
      {"", 1, "Ascii STL File ends without its endsolid line (line 8). "},
      {"facet normal 0 0 1 extra\n", 1, "Ascii STL File normal vector format not correct. facet normal 0 0 1 extra"},
      // Tabs separate words as blanks do.
      {"facet\tnormal 0 0 1\n\touter loop\n\tvertex\t0 0 0\n vertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\nendsolid\n", 2, ""},
      {"facet normal 0 0 1\nouter loop\nvertex 1 2\n", 1, "Ascii STL File node vertex format not correct."},
      {"facet normal 0 0 1\nouter loop\nvertex 1 2 3\n", 1, "Ascii STL File node vertex format not correct."},
      {"facet normal 0 0 x1\n", 1, "Ascii STL File number not correct. x1"},
  };
  for (const Case& c : cases) {
    ui.notices.clear();
    // In the case without a tail, the "solid" line and the seven lines of the facet make up the 8
    // named in the notice.
    read_STL(s, file("solid\n" + one + c.tail));
    EXPECT_EQ(s.model.elem_count, c.elems) << c.tail;
    // The line read last is named after the text.
    EXPECT_EQ(last_notice().substr(0, c.notice.size()), c.notice) << c.tail;
    // An empty expected prefix matches whatever was said, so the check above cannot catch an
    // unwanted notice. This one does.
    EXPECT_EQ(c.notice.empty(), last_notice().empty()) << c.tail;
  }
  // The vertex refusal leaves the nodes of the unfinished facet counted.
  read_STL(s, file("solid\n" + one + "facet normal 0 0 1\nouter loop\nvertex 1 2 3\nvertex 1 2\n"));
  // Three nodes of the complete facet plus two of the unfinished one; the vertex line with only
  // two numbers is counted too.
  EXPECT_EQ(s.model.node_count, 5);
  read_STL(s, file("solid\nendsolid\n"));
  EXPECT_EQ(s.model.node_count, 0);
  EXPECT_EQ(s.model.elem_count, 0);
}

TEST_F(Stl, AppendingContinuesTheNumbers) {
  const std::string t = "solid\n" + facet("0 0 1", "0 0 0", "1 0 0", "0 1 0") + facet("0 0 1", "0 0 0", "1 0 0", "0 1 0");
  read_STL(s, file(t));
  read_STLX(s, file(t, "b.stl"));
  EXPECT_EQ(s.model.node_count, 12);
  EXPECT_EQ(s.model.elem_count, 4);
  // The second file's first facet starts after the six nodes and two elements of the first, so it
  // is row 3 with nodes 7 to 9. Equal coordinates are not merged.
  EXPECT_EQ(row(3), (std::array<int, 5>{7, 8, 9, 9, 0}));
}

TEST_F(Stl, NodeLimitBeforeEachFacet) {
  // Replaces the fixture's larger store, so that the limit is met after a few facets.
  test::small_store(s, 410, 2000, 4);
  std::string t = "solid\n";
  for (int j = 0; j < 10; ++j) t += facet("0 0 1", "0 0 0", "1 0 0", "0 1 0");
  read_STL(s, file(t));
  // Room is tested before a facet, not before a node: the fourth facet starts at 9 nodes and is
  // completed to 12, and the remaining six are not read.
  EXPECT_EQ(s.model.node_count, 12);  // 9 is below 10, 12 is not
  EXPECT_EQ(last_notice(), "Number of nodes exceed limitation.  Nodes=12 Limitation=410");
}

TEST_F(Stl, FixedLayoutShortcutStillChecksWordEnds) {
  // 1,100 facets of one layout, then a line of the same length whose words
  // stand elsewhere: it is scanned, not cut at the kept ends.
  std::string t = "solid\n";
  for (int j = 0; j < 1100; ++j) t += facet("0.0 0.0 1.0", "0.0 0.0 0.0", "1.0 0.0 0.0", "0.0 1.0 0.0");
  // Both headers are 24 characters long, so length alone does not tell them apart. The second
  // number now ends one column later: cutting at the kept ends would split 0.01 into 0.0 and a
  // stray 1.
  t += facet("0.0 0.0 1.0", "0.0 0.0 0.0", "1.0 0.0 0.0", "0.0 1.0 0.0").replace(0, 24, "facet normal 0.0 0.01 .0");
  t += "endsolid\n";
  read_STL(s, file(t));
  EXPECT_TRUE(ui.notices.empty()) << last_notice();
  EXPECT_EQ(s.model.elem_count, 1101);
  // Node 3302 is the second vertex of facet 1101, since 3 * 1100 + 2 = 3302, and its x is 1.
  EXPECT_DOUBLE_EQ(s.model.node_xyz[3302][1], 1.0);
}

TEST_F(Stl, ReadsGmshAndMeshioFiles) {
  test::write_all(dir / "b.geo", "SetFactory(\"OpenCASCADE\");\nBox(1)={0,0,0,1,1,1};\nMesh.MeshSizeMax=0.5;\n");
  const auto g = test::run_program("/usr/bin/gmsh", {"b.geo", "-2", "-format", "stl", "-o", "g.stl"}, dir.path());
  ASSERT_EQ(g.exit_code, 0) << g.err;
  // Needs the g.stl that Gmsh has just written. It prints the triangle count and saves the same
  // mesh as ASCII m.stl, giving two writers' files to read.
  const auto py = test::run_program("/usr/bin/python3",
                                    {"-c",
                                     "import meshio\nm=meshio.read('g.stl')\nprint(len(m.cells[0].data))\n"
                                     "meshio.write('m.stl',m,binary=False)",
                                     ""},
                                    dir.path());
  ASSERT_EQ(py.exit_code, 0) << py.err;
  const int F = std::stoi(py.out);
  for (const char* name : {"g.stl", "m.stl"}) {
    ui.notices.clear();
    read_STL(s, (dir / name).string());
    EXPECT_TRUE(ui.notices.empty()) << name << " " << last_notice();
    EXPECT_EQ(s.model.elem_count, F) << name;
    // Three nodes per triangle even on a closed box, as corners shared between triangles are
    // stored again for each one.
    EXPECT_EQ(s.model.node_count, 3 * F) << name;
  }
}

}  // namespace
}  // namespace kv::import
