/*
 * Checks how single nodes and straight lines of nodes are defined from script text, and three
 * helpers for labels and variables. Commands go through the fixture's line(), which splits the
 * text and calls one handler; the result is then read from the last process message and from the
 * model store. A fresh fixture per test gives an empty store with 60 rows and node numbers below
 * 1000. Within a test, nodes and the error flag carry over from line to line, so the order of the
 * calls matters and the flag is cleared by hand before it is tested again.
 */
#include "commands/node/node_define.h"

#include <cmath>

#include "commands/node/coord_systems.h"
#include "commands/node/node_fixture.h"
#include "commands/node/node_spacing.h"
#include "script/lookup.h"
#include "script/variables.h"

namespace kv::commands::test {
namespace {

using NodeDefine = NodeFixture;

TEST_F(NodeDefine, OneNodeAndItsReport) {
  line("node,5,1,2,3", Set_setten);
  EXPECT_EQ(last(), "Node 5 has been set at (1, 2, 3)　Number of nodes=1");
  EXPECT_EQ(at(5), (std::array<double, 3>{1, 2, 3}));
  // The fixture starts in English mode; clearing the flag switches the report to Japanese. Here m
  // keeps x = 1 of the existing node, and the count stays 1 because node 5 is moved, not added.
  s.app.eng_mode = false;
  line("節点,5,m,7,1.5", Set_setten);
  EXPECT_EQ(last(), "節点 5 を (1, 7, 1.5)に再設定しました。　節点数=1");
  EXPECT_FALSE(s.script.err_flag);
}

TEST_F(NodeDefine, KeepingACoordinateNeedsTheNode) {
  line("node,6,m,0,0", Set_setten);
  EXPECT_EQ(last(), "ERROR ERROR Using m is not acceptable");
  EXPECT_TRUE(s.script.err_flag);
  // The refusal must come before a row is claimed: the count stays 0, and node_row gives 0 for a
  // number that has no node.
  EXPECT_EQ(s.model.node_count, 0);
  EXPECT_EQ(model::node_row(s.model, 6), 0);
}

TEST_F(NodeDefine, NumbersAndCapacityAreCheckedBeforeWriting) {
  for (const char* l : {"node,0,1,1,1", "node,-3,1,1,1", "node,1000,1,1,1", "node,99999999,1,1,1"}) {
    // Cleared for each line so that a flag left by the previous one cannot satisfy the check.
    s.script.err_flag = false;
    line(l, Set_setten);
    EXPECT_TRUE(s.script.err_flag) << l;
    EXPECT_EQ(last(), "Error Error Node Number must be greater than 0.　　amd must be less than 1000") << l;
  }
  EXPECT_EQ(s.model.node_count, 0);
  line("node,999,1,1,1", Set_setten);
  EXPECT_EQ(s.model.node_count, 1);

  // The store takes nodes up to ne_capacity - 2.
  s.script.err_flag = false;
  // Node 999 already holds one row, so 57 more nodes reach the limit of 60 - 2 = 58. Number 900 is
  // within the allowed range, so the next refusal can only come from the count.
  for (int n = 1; n <= 57; ++n) line("node," + std::to_string(n) + ",1,1,1", Set_setten);
  EXPECT_EQ(s.model.node_count, 58);
  EXPECT_FALSE(s.script.err_flag);
  line("node,900,1,1,1", Set_setten);
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last(), "Error Error Total number of nodes exceed Limitation ");
  EXPECT_EQ(s.model.node_count, 58);
  EXPECT_EQ(s.model.node_num[59], 0);
}

TEST_F(NodeDefine, ANewRowStartsAtZero) {
  // What a previous model left in the row the new node takes.
  s.model.node_xyz[1] = {9, 9, 9, 9, 9, 9, 9};
  line("sph", Set_kyuu);
  // The row is claimed and zeroed before the coordinate system is refused, so node 4 exists at the
  // origin in spite of the error, and the nines do not show through.
  line("node,4,1,2,3", Set_setten);
  EXPECT_EQ(last(), "Error Error spherical coordinate system is not supported.");
  EXPECT_EQ(s.model.node_count, 1);
  EXPECT_EQ(at(4), (std::array<double, 3>{0, 0, 0}));
}

TEST_F(NodeDefine, CylindricalKeepsTheLocalCoordinate) {
  put(7, 3, 4, 5);
  line("cyl,0,0,0", Set_Entou_2);
  line("node,7,m,90,m", Set_setten);  // keeps r = 5 and z = 5, turns to 90 degrees
  auto p = at(7);
  // The start (3, 4) has radius 5 by Pythagoras, so turning it to 90 degrees gives (0, 5). x and y
  // pass through cosine and sine and need a tolerance; the kept z must come back unchanged.
  EXPECT_NEAR(p[0], 0, 1e-12);
  EXPECT_NEAR(p[1], 5, 1e-12);
  EXPECT_EQ(p[2], 5);
  EXPECT_EQ(last(), "Node 7 has been Reset at (0, 5, 5)    Cylindrical coordinate(r,th,z) =  (5, 90, 5)");
  // The copy form is global whatever the system.
  line("node,8,node,7", Set_setten);
  EXPECT_EQ(at(8), at(7));
  line("node,9,node,123", Set_setten);
  EXPECT_EQ(last(), "Error 123 not acceptable.");
}

TEST_F(NodeDefine, NodeLines) {
  line("node,1,0,0,0,11,10,0,0,2", Set_setten);
  EXPECT_EQ(s.model.node_count, 6);
  // Numbers 1, 3, ..., 11 make five steps over a length of 10, so each step is 2 and x equals n -
  // 1. The numbers between them stay free.
  for (int n = 1; n <= 11; n += 2) EXPECT_EQ(at(n), (std::array<double, 3>{n - 1.0, 0, 0})) << n;
  EXPECT_EQ(model::node_row(s.model, 2), 0);
  EXPECT_TRUE(last().ends_with(" copy number=6 nadd=2 Ratio=1  Number of Nodes=6  Set_Num=2")) << last();

  line("node,31,0,0,0,21,10,0,0,2", Set_setten);  // downwards: 31, 29, ..., 21
  EXPECT_EQ(at(29), (std::array<double, 3>{2, 0, 0}));
  EXPECT_EQ(at(21), (std::array<double, 3>{10, 0, 0}));

  line("node,40,0,0,0,49,9,0,0,4", Set_setten);
  EXPECT_EQ(last(), "Error Error Node Number 40　To 49 Cannot be devided by4");
  // 49 - 40 = 9 is not a multiple of 4. The check comes before the first write, so even the start
  // node is missing.
  EXPECT_EQ(model::node_row(s.model, 40), 0);
}

TEST_F(NodeDefine, GradedLineEndsExactly) {
  line("node,1,0,0,0,5,8,0,0,1,2", Set_setten);
  ASSERT_TRUE(Fill_Node_Fill_KX(s.model, 1, 3, 0, 8, 2));
  // The same solver gives the expected inner positions, read here from column 4 of rows 1 to 3.
  // They are copied out and compared with columns 1 to 3, which hold the nodes' coordinates.
  const double inner[3] = {s.model.node_xyz[1][4], s.model.node_xyz[2][4], s.model.node_xyz[3][4]};
  EXPECT_EQ(at(1)[0], 0);
  for (int n = 2; n <= 4; ++n) EXPECT_DOUBLE_EQ(at(n)[0], inner[n - 2]) << n;
  EXPECT_EQ(at(5)[0], 8);
  // A ratio of 2 makes the first gap wider than the last one.
  EXPECT_GT(at(2)[0] - at(1)[0], at(5)[0] - at(4)[0]);
}

TEST_F(NodeDefine, TwoSegmentsAndIncrements) {
  line("node,1,0,0,0,5,4,0,0,9,4,8,0", Set_setten);
  // Both segments share corner node 5, which is counted once: 5 + 5 - 1 = 9.
  EXPECT_EQ(s.model.node_count, 9);
  EXPECT_EQ(at(5), (std::array<double, 3>{4, 0, 0}));
  EXPECT_EQ(at(7), (std::array<double, 3>{4, 4, 0}));
  EXPECT_EQ(at(9), (std::array<double, 3>{4, 8, 0}));
  EXPECT_NE(last().find("Set_Num=3"), std::string::npos);

  // "k" holds x; y and z of the end are increments shared out.
  line("node,11,1,2,3,14,k,6,3", Set_setten);
  EXPECT_EQ(at(11), (std::array<double, 3>{1, 2, 3}));
  // The increments 6 and 3 are spread over three steps, adding 2 to y and 1 to z each time: (1, 2,
  // 3), then (1, 4, 4), up to (1, 8, 6).
  EXPECT_EQ(at(12), (std::array<double, 3>{1, 4, 4}));
  EXPECT_EQ(at(14), (std::array<double, 3>{1, 8, 6}));
  line("node,21,0,0,0,24,k,m,3", Set_setten);
  EXPECT_EQ(last(), "ERROR ERROR X-Y-Z Additions are wrong. Use of both k and m is not acceptable.");
}

TEST_F(NodeDefine, ItemFiveBelowTwoIsOneNode) {
  line("node,3,1,1,1,1,5,5,5", Set_setten);
  EXPECT_EQ(s.model.node_count, 1);
  EXPECT_EQ(at(3), (std::array<double, 3>{1, 1, 1}));
}

TEST_F(NodeDefine, LinePastTheStoreIsRefusedWhole) {
  line("node,1,0,0,0,900,1,0,0", Set_setten);
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last(), "Error Error Total number of nodes exceed Limitation ");
  // The whole range is checked against the capacity first, so not even the nodes that would fit
  // are written.
  EXPECT_EQ(s.model.node_count, 0);
}

TEST_F(NodeDefine, Labels) {
  set_node_string(s, 1, 4, 1, "a");
  set_node_string(s, 1, 5, 1, "A");
  set_node_string(s, 1, 4, 5, "b");
  const auto& L = s.model.node_label;
  ASSERT_EQ(s.model.node_label_count, 2);
  // The second label for node 4 replaces its first in place, text and kind. "A" became "A(2)"
  // because "a" was in use when it was set, so texts are compared without regard to case.
  EXPECT_EQ(L[1].text, "b");
  EXPECT_EQ(L[1].kind, 5);
  EXPECT_EQ(L[2].text, "A(2)");
  for (int n = 10; n < 5010; ++n) set_node_string(s, 1, n, 1, "x");
  // Two labels exist already, so nodes 10 to 5007 fill the table to 5000. The last two labels do
  // not raise the count, yet the newest one ends up in the final entry.
  EXPECT_EQ(s.model.node_label_count, 5000);
  EXPECT_EQ(L[5000].node, 5009);
}

TEST_F(NodeDefine, VariableUseCodes) {
  struct {
    const char* text;
    int code;
  } cases[] = {{"", 0},           {"1+2", 0},       {"xsel+1", 1001},    {"ZMOT*2", 2100},
               {"xsel+ymot", 3011}, {"kais*2", -1000}, {"xsel*kais", -1001}, {"sel", 0}};
  // Names match in either case but only as whole names, so "sel" alone counts as no use. Any use
  // of kais in these cases makes the code negative.
  for (const auto& c : cases) EXPECT_EQ(spell_check_i(c.text), c.code) << c.text;
}

TEST_F(NodeDefine, CopyCounterVariable) {
  s.model.xyz_work[10] = 0;
  Set_hensuu_kai(s, 3, 1);
  const int e = script::jtarget_j(s, "kais", 3);
  ASSERT_GE(e, 1);
  // The variable's index is kept in xyz_work[10], where 0 means it must be looked up again. After
  // the reset the same variable has to be found, not a second one made.
  EXPECT_EQ(s.model.xyz_work[10], e);
  Set_hensuu_kai(s, 3, 2);
  EXPECT_EQ(s.script.hensuu_value[static_cast<std::size_t>(e)], 2);
  s.model.xyz_work[10] = 0;
  Set_hensuu_kai(s, 3, 3);
  EXPECT_EQ(s.script.hensuu_value[static_cast<std::size_t>(e)], 3);
  EXPECT_EQ(script::jtarget_j(s, "kais", 3), e);
}

}  // namespace
}  // namespace kv::commands::test
