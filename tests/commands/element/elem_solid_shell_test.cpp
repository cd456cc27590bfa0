// Shells on solid faces: by slot digits, by the face whose nodes are
// selected, and on every face with selected corners.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "commands/element/derived_fixture.h"
#include "commands/element/elem_solid_shell.h"
#include "script/tokenizer.h"

namespace kv::commands::test {
namespace {

using Row = std::array<int, 11>;

// Makes shells from the faces of hexahedra in three ways: from four slot digits, from the face
// whose nodes are selected, and from node selection alone over the whole model. The constructor
// builds a grid of 3 by 3 by 3 nodes whose numbers step by 1, 10 and 100 along x, y and z, and
// hexa(1) and hexa(2) are neighbours in x. For the solidshell words, an increment of 0 without
// "add" replaces the solid by its shell, and otherwise the shell is appended. Tests then compare
// rows, counts and messages.
struct SolidShell : DerivedFixture {
  SolidShell() { grid_nodes(2); }
  // Replaces the whole node selection, so an empty list clears it. The numbers must exist in the
  // grid, because the lookup result is used as a row without a check.
  void select_nodes(std::initializer_list<int> numbers) {
    for (int r = 1; r <= nodes_count(); ++r) s.model.node_flag[static_cast<std::size_t>(r)][2] = false;
    for (int n : numbers) s.model.node_flag[static_cast<std::size_t>(s.model.node_index[static_cast<std::size_t>(n)])][2] = true;
  }
};

TEST_F(SolidShell, SlotDigitsInPlaceOrAdded) {
  hexa(1);
  hexa(2);
  for (int n = 1; n <= 333; ++n)
    if (s.model.node_index[static_cast<std::size_t>(n)]) node_at(n + 1000, 0, 0, 5);
  EXPECT_TRUE(cmd("要素コピー,solidshell5678,1000,sall")) << last();
  ASSERT_EQ(elems(), 4);
  // Digits 5678 pick the upper ring 101, 102, 112, 111, and the increment moves it to the twin
  // nodes 1000 higher.
  EXPECT_EQ(row(3), (Row{0, 1101, 1102, 1112, 1111}));
  EXPECT_EQ(row(1)[8], 111);  // the hexahedra stay
  EXPECT_EQ(last(), "Selected Solid elements has change to shell elements. 　add=1000 ADD ");
  EXPECT_TRUE(cmd("要素コピー,solidshell5678,0,sall")) << last();
  // The two shells added before are unselected, so sall meets just the hexahedra and converts them
  // in rows 1 and 2 without adding any.
  EXPECT_EQ(elems(), 4);
  EXPECT_EQ(row(1), (Row{0, 101, 102, 112, 111}));
  EXPECT_EQ(row(2), (Row{0, 102, 103, 113, 112}));
  EXPECT_EQ(last(), "Selected Solid elements has change to shell elements. 　add=0 Not ADD ");
}

TEST_F(SolidShell, FaceOfSelectedNodesWithReversal) {
  hexa(1);
  select_nodes({101, 102, 112, 111});
  EXPECT_TRUE(cmd("elemcopy,solidshellnnnn,0,1,1,add,rev_2")) << last();
  // The selected upper face counts as face 2, so rev_2 turns its order round. The leading minus
  // below reverses once more and brings back 101, 102, 112, 111.
  EXPECT_EQ(row(2), (Row{0, 111, 112, 102, 101}));
  EXPECT_EQ(last(), "Selected Solid elements has change to shell elements. 　add=0 Number of Reverse Generated shell elemens=1 ADD ");
  EXPECT_TRUE(cmd("elemcopy,-solidshellnnnn,0,1,1,add,rev_2")) << last();
  EXPECT_EQ(row(3), (Row{0, 101, 102, 112, 111}));
  // No face: the element gets no shell; the run stops.
  select_nodes({1, 2});
  EXPECT_FALSE(cmd("elemcopy,solidshellnnnn,0,1,1,add"));
  EXPECT_EQ(elems(), 3);
}

TEST_F(SolidShell, RefusalsChangeNothing) {
  hexa(1);
  const Row before = row(1);
  struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"要素コピー,solidshellnnnn,0,sall,,rev_37", "Error face number should be from 1 to 6  Example Rev_345 ."},
      {"要素コピー,solidshell56x8,0,sall", "ERROR wrong use of solidshell"},
      {"要素コピー,solidshell5670,0,sall", "ERROR wrong use of solidshell"},
  };
  // rev_37 names a face 7, beyond the six of a hexahedron; the digits fail for a letter and for 0,
  // which is no slot. All are refused before the element is touched.
  for (const auto& c : cases) {
    EXPECT_FALSE(cmd(c.line)) << c.line;
    EXPECT_EQ(last(), c.message);
    EXPECT_EQ(row(1), before);
  }
  // A wrong element type, unlike a malformed word, is found only when its row is reached.
  put_elem({1, 2, 12, 11}, 1, 1, 1, true);
  EXPECT_FALSE(cmd("elemcopy,solidshell5678,0,sall"));
  EXPECT_EQ(last(), "ERROR Original element is not Solid Element. Element Num.=2 Not ADD ");
  EXPECT_EQ(row(1)[1], 101);  // the solid before it is converted
}

TEST_F(SolidShell, LastNFromTheLastOne) {
  hexa(1);
  hexa(2);
  EXPECT_TRUE(cmd("elemcopy,solidshell1234,0,-2,,add")) << last();
  // The last two are taken backwards: element 2, whose slot 1 is node 2, makes row 3, and element
  // 1 makes row 4.
  EXPECT_EQ(row(3)[1], 2);
  EXPECT_EQ(row(4)[1], 1);
}

TEST_F(SolidShell, NodeShellOnEveryFaceWithSelectedCorners) {
  // The hexahedra are left unselected because nodeshell goes by selected nodes. The face at x = 1
  // belongs to both, so it yields two shells and is not merged into one.
  hexa(1, false);
  hexa(2, false);
  select_nodes({2, 12, 102, 112});
  EXPECT_TRUE(cmd("要素コピー,nodeshell")) << last();
  ASSERT_EQ(elems(), 4);
  EXPECT_EQ(row(3), (Row{0, 2, 12, 112, 102}));
  EXPECT_EQ(row(4), (Row{0, 12, 2, 102, 112}));  // the same face the other way round
  EXPECT_EQ(last(), "Number of Nodes selected = 4 Number of Elements generateded = 2");
  select_nodes({});
  // With -1 as the fourth item an empty node selection counts as success; without it the same
  // situation is an error that stops the run.
  EXPECT_TRUE(cmd("要素コピー,nodeshell,,-1"));
  EXPECT_EQ(last(), "Number of Nodes selected = 0 ");
  EXPECT_FALSE(cmd("要素コピー,nodeshell"));
  EXPECT_EQ(last(), "ERROR Number of Nodes selected = 0 ");
}

TEST_F(SolidShell, NodeShellCapacityIsCheckedFirst) {
  hexa(1, false);
  select_nodes({1, 2, 12, 11, 101, 102, 112, 111});
  while (elems() < s.model.caps.ne_capacity - 6) put_elem({1, 2});
  // Six rows are left, as many as the fully selected hexahedron has faces, and the command still
  // refuses without adding a shell.
  const int before = elems();
  script::Define_buf2x(s, 3, "要素コピー,nodeshell");
  set_elemcopy_nodeshell(s, 3);
  EXPECT_EQ(last().rfind("ERROR", 0), 0u) << last();
  EXPECT_EQ(elems(), before);
}

}  // namespace
}  // namespace kv::commands::test
