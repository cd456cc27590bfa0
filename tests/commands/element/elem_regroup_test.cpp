// Node-order rewrites of solids and shells and the second-order copies with
// their automatic merge of mid-side nodes.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "commands/element/derived_fixture.h"
#include "commands/element/elem_regroup.h"
#include "script/tokenizer.h"

namespace kv::commands::test {
namespace {

using Row = std::array<int, 11>;

// Checks commands that rewrite the node order of elements from digits in the command word, and
// those that add mid-side nodes to make second-order elements. A node increment of 0 rewrites a
// row in place, while a nonzero one appends a copy on the shifted nodes. The second-order tests
// remember the node count beforehand, so that rows above it are the nodes the command made. Most
// tests go through cmd(), but the capacity tests load the line with Define_buf2x and call the
// function directly.
struct Regroup : DerivedFixture {
  // Counts node rows at exactly this point, starting after the original nodes when given the old
  // count plus one. Exact comparison works because the midpoints used, such as 0.5, have no
  // rounding error.
  int new_nodes_on(double x, double y, double z, int from_row) const {
    int n = 0;
    for (int r = from_row; r <= nodes_count(); ++r) {
      const auto& p = s.model.node_xyz[static_cast<std::size_t>(r)];
      n += p[1] == x && p[2] == y && p[3] == z;
    }
    return n;
  }
};

TEST_F(Regroup, NodeOrders) {
  grid_nodes(1);
  // Gives each grid node a twin numbered 1000 higher for the shifted copies. They all lie at the
  // origin because only their existence matters here.
  for (int n = 1; n <= 112; ++n)
    if (s.model.node_index[static_cast<std::size_t>(n)]) node_at(n + 1000, 0, 0, 0);
  hexa(1);
  EXPECT_TRUE(cmd("要素コピー,solidsolid56781234,0,sall")) << last();
  // Digit k names the old slot that fills new slot k: 5 comes first, so slot 1 receives the old
  // slot 5, node 101.
  EXPECT_EQ(row(1), (Row{0, 101, 102, 112, 111, 1, 2, 12, 11}));
  EXPECT_TRUE(ends_with(last(), "Nmb=8 Elem order-5-6-7-8-1-2-3-4")) << last();
  EXPECT_TRUE(cmd("要素コピー,solidsolid14325876,1000,sall")) << last();
  ASSERT_EQ(elems(), 2);
  EXPECT_EQ(row(1), (Row{0, 101, 102, 112, 111, 1, 2, 12, 11}));
  // The copy starts from the already reordered row 1. Its slot 2 takes old slot 4, node 111, and
  // adds 1000 to give 1111.
  EXPECT_EQ(row(2), (Row{0, 1101, 1111, 1112, 1102, 1001, 1011, 1012, 1002}));
  // Added elements are left unselected, so a following sall does not pick them up.
  EXPECT_FALSE(s.model.elem_flag[2][2]);
  // Shells inside out; a bar stops the command.
  put_elem({1, 2, 12, 11}, 1, 1, 1, true);
  s.model.elem_flag[1][2] = false;
  EXPECT_TRUE(cmd("elemcopy,shellshell1432,0,3,3")) << last();
  EXPECT_EQ(row(3), (Row{0, 1, 11, 12, 2}));
  put_elem({1, 2}, 1, 1, 1, false);
  EXPECT_FALSE(cmd("elemcopy,shellshell1432,0,3,4"));
  EXPECT_EQ(last(), "ERROR Original element must be  4-node Element Number=4");
}

TEST_F(Regroup, RefusedWordsAndSkips) {
  grid_nodes(1);
  hexa(1);
  const Row before = row(1);
  struct {
    const char* line;
    bool ok;
    const char* message;
  } cases[] = {
      {"elemcopy,solidsolid5678123x,0,sall", false, "ERROR Wrong use of solidsolid"},
      {"elemcopy,solidsolid567,0,sall", false, "ERROR Wrong use of solidsolid"},
      {"elemcopy,shellshell123456,0.01,sall", false, "ERROR Please set 3rd item to sall"},
      {"elemcopy,solidsolid56781234,0,5,3", true, "Skip Elem Node Number order Change. Element Number from 5 to 3"},
  };
  // The first two words fail for a letter among the digits and for only seven digits. A range that
  // starts after its end is merely skipped, so that command succeeds, and in all the cases row 1
  // keeps its nodes.
  for (const auto& c : cases) {
    EXPECT_EQ(cmd(c.line), c.ok) << c.line;
    EXPECT_EQ(last(), c.message);
    EXPECT_EQ(row(1), before);
  }
}

TEST_F(Regroup, FailedAddLeavesNoRows) {
  grid_nodes(1);
  hexa(1);
  hexa(1);
  // With slot 7 changed from 112 to 111, the first copy needs 1111, which exists. The second needs
  // 1112, left out below, so the failure comes after one copy could be written and row 3 must be
  // blank again.
  s.model.elem_node[1][7] = 111;  // the first copy finds its nodes, the second does not
  for (int n = 1; n <= 112; ++n)
    if (s.model.node_index[static_cast<std::size_t>(n)] && n != 112) node_at(n + 1000, 0, 0, 0);
  EXPECT_FALSE(cmd("elemcopy,solidsolid12345678,1000,sall"));
  EXPECT_EQ(last(), "ERROR Node1112 is not defined");
  EXPECT_EQ(elems(), 2);
  EXPECT_EQ(row(3), Row{});
}

TEST_F(Regroup, SecondOrderShellsShareTheirCommonMidSideNode) {
  for (const char* mode : {"", "manu"}) {
    s.model.node_count = s.model.elem_count = 0;
    grid_nodes(1);
    node_at(3, 2, 0, 0), node_at(13, 2, 1, 0);
    put_elem({1, 2, 12, 11}, 1, 1, 1, true);
    put_elem({2, 3, 13, 12}, 1, 1, 1, true);
    const int B0 = nodes_count();
    EXPECT_TRUE(cmd(std::string("要素コピー,shellshell12345678,0.01,sall,") + mode)) << last();
    const bool merged = *mode == 0;
    // Two quadrilaterals have 4 + 4 = 8 sides. Merging the two nodes on their common side leaves
    // 7, while "manu" keeps both.
    EXPECT_EQ(nodes_count() - B0, merged ? 7 : 8) << mode;
    EXPECT_EQ(new_nodes_on(1, 0.5, 0, B0 + 1), merged ? 1 : 2) << mode;
    // Slot 6 is the middle of slots 2-3 and slot 8 the middle of slots 4-1, so the common side
    // appears in different slots of the two elements.
    EXPECT_EQ(row(1)[6] == row(2)[8], merged) << mode;  // edge 2-12 of both
    EXPECT_LT(attr(1, 3), 0);
    // After the merge the rows must refer to surviving nodes, so each mid-side number has to
    // resolve to a node row.
    for (int e = 1; e <= 2; ++e)
      for (int k = 5; k <= 8; ++k) EXPECT_GE(s.model.node_index[static_cast<std::size_t>(row(e)[k])], 1);
  }
}

TEST_F(Regroup, SecondOrderTetrahedra) {
  for (const char* corner : {"", "fro"}) {
    s.model.node_count = s.model.elem_count = 0;
    node_at(1, 0, 0, 0), node_at(2, 2, 0, 0), node_at(3, 0, 2, 0), node_at(4, 0, 0, 2);
    put_elem({1, 2, 3, 4}, 1, 1, 1, true);
    EXPECT_TRUE(cmd(std::string("elemcopy,solidsolid12345678910,0.01,sall,") + corner)) << last();
    // By default slots 5 to 7 take the middles of sides 1-2, 2-3 and 3-1. With "fro" they start at
    // 2-3 and end at 1-2; slots 8 to 10, on the sides to node 4, stay the same.
    const auto r = row(1);
    const std::array<std::array<double, 3>, 6> mids =
        *corner ? std::array<std::array<double, 3>, 6>{{{1, 1, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}}}
                : std::array<std::array<double, 3>, 6>{{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}}};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(xyz(r[static_cast<std::size_t>(k + 5)]), mids[static_cast<std::size_t>(k)]) << corner << k;
    EXPECT_LT(attr(1, 1), 0);
    EXPECT_EQ(r[0], 4);
    EXPECT_EQ(attr(1, 0), 10);
  }
}

TEST_F(Regroup, TetrahedronCapacityKeepsTheLookupOfNewNodes) {
  // Four node numbers remain above the tetrahedron but its sides need six, so the command fails
  // after making some nodes.
  const int top = s.model.caps.node_num_max - 4;
  node_at(top - 3, 0, 0, 0), node_at(top - 2, 2, 0, 0), node_at(top - 1, 0, 2, 0), node_at(top, 0, 0, 2);
  put_elem({top - 3, top - 2, top - 1, top}, 1, 1, 1, true);
  const int B0 = nodes_count();
  script::Define_buf2x(s, 3, "elemcopy,solidsolid12345678910,0.01,sall");
  Set_Elem_Copy_shell_shell_2(s, 3);
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last().rfind("ERROR Exceed Node number Max", 0), 0u) << last();
  ASSERT_GT(nodes_count(), B0);
  // Nodes made before the failure stay in the model, so looking up the number stored in a row must
  // lead back to that row.
  for (int r = B0 + 1; r <= nodes_count(); ++r)
    EXPECT_EQ(s.model.node_index[static_cast<std::size_t>(s.model.node_num[static_cast<std::size_t>(r)])], r);
}

TEST_F(Regroup, DeckWriterLineShowsCapacityAsANotice) {
  const int top = s.model.caps.node_num_max - 4;
  node_at(top - 3, 0, 0, 0), node_at(top - 2, 2, 0, 0), node_at(top - 1, 0, 2, 0), node_at(top, 0, 0, 2);
  put_elem({top - 3, top - 2, top - 1, top}, 1, 1, 1, true);
  script::Define_buf2x(s, 3, "elemcopy,shellshell123412345678,0.01,sall,Calculix");
  // Remembering the length of the list limits the last check to lines written by this call. With
  // -10 as argument the error goes to the notices and not to the process list.
  const auto said = s.script.process_list.size();
  Set_Elem_Copy_shell_shell_2(s, -10);
  ASSERT_FALSE(ui.notices.empty());
  EXPECT_EQ(ui.notices.back().rfind("ERROR Exceed Node number Max", 0), 0u);
  for (auto k = said; k < s.script.process_list.size(); ++k) EXPECT_NE(s.script.process_list[k].rfind("ERROR Exceed", 0), 0u);
}

}  // namespace
}  // namespace kv::commands::test
