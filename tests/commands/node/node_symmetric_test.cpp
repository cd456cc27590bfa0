/*
 * Checks the mirror copy of nodes, for a numbered range and for the selected nodes. Each test
 * places nodes, sends one script line to the matching handler and reads the results by node
 * number. Items 4, 5 and 6 hold the mirror plane for the first, second and third coordinate, and
 * the one that is filled in picks the axis; with an active cylindrical system these are radius,
 * angle and axial position. A coordinate c mirrored at plane p becomes 2 * p - c.
 */
#include "commands/node/node_symmetric.h"

#include <cmath>
#include <numbers>

#include "commands/node/coord_systems.h"
#include "commands/node/node_fixture.h"

namespace kv::commands::test {
namespace {

using Symmetric = NodeFixture;

TEST_F(Symmetric, ARangeIsMirroredIntoNewNumbers) {
  for (int n = 1; n <= 10; ++n) put(n, n, 2 * n, 3);
  line("symmcopy,1,10,100,0", Set_Node_SymCopy);
  ASSERT_FALSE(s.script.err_flag) << last();
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(at(100 + n), (std::array<double, 3>{-double(n), 2.0 * n, 3})) << n;
  // Ten originals and ten copies, with none of the originals replaced.
  EXPECT_EQ(s.model.node_count, 20);
  // Walked from 10 down to 1: the first new row holds the mirror of node 10.
  EXPECT_EQ(s.model.node_num[11], 110);
  EXPECT_EQ(last(), "Symmetric Copy  (Node number1-->10 add=100　 X=0)");
}

TEST_F(Symmetric, ConsecutiveNumberingUsesUpTheNumbersOfMissingNodes) {
  for (int n = 1; n <= 10; ++n)
    if (n != 5) put(n, 0, n, 0);
  // Negative range ends switch to consecutive numbers starting at item 3, which is 50 here. The
  // walk goes down from 10, so node 10 gets 50 and node 6 gets 54. Missing node 5 still uses up
  // 55, and node 1 ends at 59.
  line("symmcopy,-1,-10,50,,4", Set_Node_SymCopy);
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(at(50), (std::array<double, 3>{0, 8 - 10.0, 0}));  // node 10 mirrored at y = 4
  EXPECT_EQ(at(51)[1], 8 - 9.0);
  EXPECT_EQ(model::node_row(s.model, 55), 0);  // node 5's number
  EXPECT_EQ(at(59)[1], 8 - 1.0);
  EXPECT_EQ(last(), "Symmetric Copy  (Node number1-->10 add=50　 Y=4)");
}

TEST_F(Symmetric, AnEmptyRangeStopsUnlessItemSevenLetsItPass) {
  put(1, 1, 0, 0);
  line("symmcopy,20,30,100,0", Set_Node_SymCopy);
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last(), "Error Error node 20 to 30 does not exist. With -1 as the 7th input the copy is skipped");
  s.script.err_flag = false;
  // The same empty range with -1 as item 7 is passed over without an error, and no node is added.
  line("symmcopy,20,30,100,0,,,-1", Set_Node_SymCopy);
  EXPECT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(s.model.node_count, 1);
}

TEST_F(Symmetric, CylindricalPlanesMirrorRadiusAngleOrAxis) {
  line("cyl,0,0,0,0,0,0", Set_Entou_2);
  put(1, 10 * std::cos(10 * std::numbers::pi / 180), 10 * std::sin(10 * std::numbers::pi / 180), 2);
  // The node lies at radius 10 and angle 10 degrees, so mirroring at 30 degrees gives 2 * 30 - 10
  // = 50 degrees with radius and height unchanged.
  line("symmcopy,1,1,1,,30", Set_Node_SymCopy);
  ASSERT_FALSE(s.script.err_flag) << last();
  auto p = at(2);
  EXPECT_NEAR(p[0], 10 * std::cos(50 * std::numbers::pi / 180), 1e-9);
  EXPECT_NEAR(p[1], 10 * std::sin(50 * std::numbers::pi / 180), 1e-9);
  EXPECT_NEAR(p[2], 2, 1e-12);
  // The plane now acts on the radius: 2 * 12 - 10 = 14.
  line("symmcopy,1,1,2,12", Set_Node_SymCopy);  // radius 10 mirrored at 12
  EXPECT_NEAR(std::hypot(at(3)[0], at(3)[1]), 14, 1e-9);
  // Item 7 below -0.99 works in the global system instead.
  line("symmcopy,1,1,3,,30,,-1", Set_Node_SymCopy);
  // In the global system the same item 5 is a plane at y = 30, so y becomes 60 - y and not a
  // mirrored angle.
  EXPECT_NEAR(at(4)[1], 60 - at(1)[1], 1e-12);
}

TEST_F(Symmetric, SelectedNodesInPlaceOrCopied) {
  put(1, 1, 0, 0, true);
  put(2, 2, 0, 0);
  put(3, 3, 0, 0, true);
  // A number addition of 0 moves the selected nodes themselves, from z = 0 to 2 * 5 - 0 = 10, and
  // creates none.
  line("symmcopy,sall,,0,,,5", Set_Node_SymCopy_s);
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(at(1), (std::array<double, 3>{1, 0, 10}));
  EXPECT_EQ(at(2), (std::array<double, 3>{2, 0, 0}));
  EXPECT_EQ(s.model.node_count, 3);
  // With an addition of 1, node 1 writes onto node 2 and node 3 creates node 4, both at 2 * 0 - 10
  // = -10. Only node 4 raises the count, and it starts out unselected.
  line("symmcopy,sall,,1,,,0", Set_Node_SymCopy_s);  // node 2 exists: overwritten
  EXPECT_EQ(at(2), (std::array<double, 3>{1, 0, -10}));
  EXPECT_EQ(at(4), (std::array<double, 3>{3, 0, -10}));
  EXPECT_EQ(s.model.node_count, 4);
  EXPECT_FALSE(s.model.node_flag[4][2]);
  EXPECT_EQ(last(), "Symmetric Copy  (Node number add=1　 Z=0)");
}

TEST_F(Symmetric, Refusals) {
  put(1, 1, 0, 0);
  put(2, 2, 0, 0);
  struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"symmcopy,1,2,100,0,0", "ERROR ERROR  2 of 4th 5th 6th Input must be bLank "},
      {"symmcopy,-1,-2,0,0", "ERROR 3rd value must be greater than 1 "},
      {"symmcopy,1,-2,10,0", "ERROR Value of the 1 st 2nd  Input is wrong "},
      {"symmcopy,-1,2,10,0", "ERROR Value of 1st 2nd  Input is wrong "},
      {"symmcopy,1,2,-5,0", "Error Error   Node Number must be greater than 1"},
      {"symmcopy,2,1,998,0", "Error Node Number Exceed limitation 1000"},
  };
  // The last row's range is walked from node 1, which yields 999, to node 2, which asks for 1000.
  // The count of 2 after each row shows that a refusal keeps no copies.
  for (const auto& c : cases) {
    s.script.err_flag = false;
    line(c.line, Set_Node_SymCopy);
    EXPECT_EQ(last(), c.message) << c.line;
    EXPECT_EQ(s.model.node_count, 2) << c.line;
  }
  // The last case made node 999 before 1000 was refused; it was given back.
  EXPECT_EQ(model::node_row(s.model, 999), 0);
}

TEST_F(Symmetric, TheNodeCountStopsBeforeTheCapacity) {
  // ne_capacity 60: a run may hold 58 nodes.
  for (int n = 1; n <= 30; ++n) put(n, n, 0, 0);
  // Thirty copies would bring the count to 60. After the stop it is back at 30, so no part of the
  // copy stays in the model.
  line("symmcopy,1,30,100,0", Set_Node_SymCopy);
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last(), "Error Total Number of nodes exceed limitation 60");
  EXPECT_EQ(s.model.node_count, 30);
}

}  // namespace
}  // namespace kv::commands::test
