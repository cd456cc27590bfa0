// The STAR-CD reader: vertices by the fields of each line, cells of
// four and eight vertices, boundary faces in sets by runs of one region, and
// the missing files and limits.
#include "formats/star/star_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/set_store.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::import {
namespace {

// Runs Read_Star_file on small meshes written to a temporary directory and compares the session's
// nodes, elements, sets and notices with worked results. The three input files share the stem "m",
// but the reader is handed only the .cel path and finds the .vrt and .bnd files beside it. The
// constructor gives the store a node capacity of 1100 and a vertex number limit of 2000, then
// zeroes the counts so that expected rows start at 1. A test that reads more than once clears the
// notices and the counts first, since both live in the shared session.
struct Star : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  Star() {
    EXPECT_TRUE(test::small_store(s, 1100, 2000, 5));
    s.model.node_count = s.model.elem_count = s.sets.set_count = 0;
  }
  std::string path(const char* ext) const { return (dir / (std::string("m") + ext)).string(); }
  // An empty vertex or boundary text writes nothing, which is how a test leaves that file missing.
  // A file from an earlier call in the same test would stay in place.
  void files(const std::string& vrt, const std::string& cel, const std::string& bnd) {
    if (!vrt.empty()) test::write_all(path(".vrt"), vrt);
    test::write_all(path(".cel"), cel);
    if (!bnd.empty()) test::write_all(path(".bnd"), bnd);
  }
  std::vector<int> slots(int e) const {
    const auto& r = s.model.elem_node[static_cast<std::size_t>(e)];
    // Slot 0 holds no node, so the copy starts at 1. Trailing zeros are dropped: a hexahedron
    // gives eight numbers, a tetrahedron four.
    std::vector<int> v(r.begin() + 1, r.end());
    while (!v.empty() && v.back() == 0) v.pop_back();
    return v;
  }
  std::vector<int> members(int j) const {
    std::vector<int> out;
    for (int e = 1; e <= s.model.elem_count; ++e)
      if (s.sets.member(j, static_cast<std::size_t>(e))) out.push_back(e);
    return out;
  }
};

// Eight vertices; the last line is wider than the first.
const std::string kVertices =
    "  1  0.0  0.0  0.0\n  2  1.0  0.0  0.0\n  3  1.0  1.0  0.0\n\n  4  0.0  1.0  0.0\n"
    "  5  0.0  0.0  1.0\n  6  1.0  0.0  1.0\n  7  1.0  1.0  1.0\n  8  0.0  1.5  3.5123\n";

TEST_F(Star, CellsAndBoundaryRegions) {
  files(kVertices,
        "1 1 2 3 4 5 6 7 8 1 1\n"
        "2 1 2 3 5 1 1\n"
        "3 1 2 3 4 5 6 1 1\n"  // six vertices: passed over
        "\n",
        "1 1 2 3 4 1 0 A\n"
        "2 5 6 7 8 1 0 a\n"
        "3 1 2 6 5 2 0 B\n"
        "4 2\n"                      // short: passed over
        "5 1 2 3 4 5 6 1 0 A\n"      // opens a set, gives no face
        "6 4 3 7 8 1 0 A\n");
  Read_Star_file(s, path(".cel"));
  const auto& m = s.model;
  EXPECT_TRUE(ui.notices.empty()) << ui.notices.front();
  ASSERT_EQ(m.node_count, 8);
  EXPECT_EQ(m.node_num[4], 4);
  EXPECT_EQ(m.node_xyz[8][2], 1.5);
  EXPECT_EQ(m.node_xyz[8][3], 3.5123);  // each line read by its own fields
  ASSERT_EQ(m.elem_count, 6);
  EXPECT_EQ(slots(1), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(m.elem_attr[1][4], 1);
  EXPECT_EQ(slots(2), (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(m.elem_attr[2][1], -1);
  ASSERT_EQ(s.sets.set_count, 3);
  EXPECT_EQ(s.sets.set_name[1], "A");
  EXPECT_EQ(s.sets.set_name[2], "B");
  EXPECT_EQ(s.sets.set_name[3], "A");
  EXPECT_EQ(s.sets.set_kind[3], 2);
  EXPECT_EQ(members(1), (std::vector<int>{3, 4}));
  EXPECT_EQ(members(2), (std::vector<int>{5}));
  EXPECT_EQ(members(3), (std::vector<int>{6}));
  // The property is 100 plus the set number, not the region number: element 6 has region 1 but
  // lies in set 3, hence 103.
  const int props[] = {101, 101, 102, 103};
  for (int e = 3; e <= 6; ++e) {
    EXPECT_EQ(m.elem_attr[static_cast<std::size_t>(e)][1], props[e - 3]) << e;
    EXPECT_EQ(m.elem_attr[static_cast<std::size_t>(e)][4], e) << e;
  }
  EXPECT_EQ(slots(5), (std::vector<int>{1, 2, 6, 5}));
}

TEST_F(Star, BoundaryElementsAreNumberedByTheirRows) {
  std::string cells;
  // Cells carry the file numbers 5001 to 6000 while filling rows 1 to 1000, so number and row
  // cannot be confused.
  for (int c = 1; c <= 1000; ++c) cells += std::to_string(c + 5000) + " 1 2 3 4 0 0\n";
  files(kVertices, cells, "77 1 2 3 4 1 0 wall\n");
  Read_Star_file(s, path(".cel"));
  ASSERT_EQ(s.model.elem_count, 1001);
  EXPECT_EQ(s.model.elem_attr[1000][4], 6000);
  // The face takes its row, 1001, as its number: neither the 77 of its line nor 6001, the next
  // after the last cell.
  EXPECT_EQ(s.model.elem_attr[1001][4], 1001);
  EXPECT_EQ(s.model.elem_attr[1001][1], 101);
}

TEST_F(Star, MissingFilesAndLimits) {
  files(kVertices, "1 1 2 3 4 5 6 7 8 1 1\n", "");
  Read_Star_file(s, path(".cel"));
  ASSERT_EQ(ui.notices.size(), 1u);
  // The notice is in Japanese because eng_mode is not yet set. A missing boundary file costs only
  // the faces; nodes and cells stay.
  EXPECT_EQ(ui.notices[0], "境界条件データ " + path(".bnd") + " が存在しません");
  EXPECT_EQ(s.model.node_count, 8);
  EXPECT_EQ(s.model.elem_count, 1);

  test::TempDir other;
  test::write_all(other / "n.cel", "1 1 2 3 4 1 1\n");
  ui.notices.clear();
  s.model.node_count = s.model.elem_count = 0;
  s.app.eng_mode = true;
  Read_Star_file(s, (other / "n.cel").string());
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0], "Node File " + (other / "n.vrt").string() + " Does not Exist");
  EXPECT_EQ(s.model.elem_count, 0);

  // Vertex numbers stay below node_num_max; the node count below the capacity less 2.
  struct Case {
    std::string vrt, message;
    int nodes;
  } cases[] = {
      {"   1  0.0  0.0  0.0\n2000  1.0  0.0  0.0\n", "Node Number Exceed Limitation 2000", 1},
      {"", "Number of Nodes Exceed Limitation 1100", 1098},
  };
  for (int n = 1; n <= 1099; ++n) {
    const std::string num = std::to_string(n);
    // Numbers are right-aligned in five columns, so every line has the same layout.
    cases[1].vrt += std::string(5 - num.size(), ' ') + num + " 0 0 0\n";
  }
  for (const Case& c : cases) {
    ui.notices.clear();
    s.model.node_count = s.model.elem_count = 0;
    files(c.vrt, "1 1 2 3 4 1 1\n", "");
    Read_Star_file(s, path(".cel"));
    ASSERT_EQ(ui.notices.size(), 1u);
    EXPECT_EQ(ui.notices[0], c.message);
    // Number 2000 is itself refused, leaving the one vertex before it. In the second case the
    // count stops at 1100 - 2 = 1098, so vertex 1099 is not kept.
    EXPECT_EQ(s.model.node_count, c.nodes);
    EXPECT_EQ(s.model.elem_count, 0);
  }
}

}  // namespace
}  // namespace kv::import
