/*
 * Checks two kinds of node copy on small models. The single copy, written with the count -2,
 * numbers its copies on from a start number, taking its sources from a number range or from the
 * selected nodes in a given order. The normal copy shifts a line of nodes sideways in a
 * cylindrical system. Tests call a form's own function or go through Set_Node_Copy, which leads to
 * the same forms, and they reset the error flag after a refusal before they try the next line.
 */
#include "commands/node/node_copy_normal.h"

#include <cmath>
#include <numbers>

#include "commands/node/coord_systems.h"
#include "commands/node/node_array_copy.h"
#include "commands/node/node_copy.h"
#include "commands/node/node_fixture.h"

namespace kv::commands::test {
namespace {

struct SingleCopy : NodeFixture {
  // Nodes 1..10 except 4 along x.
  void row_of_nodes() {
    for (int n = 1; n <= 10; ++n)
      if (n != 4) put(n, n, 0, 0);
  }
  void m2(const std::string& text) { line(text, Set_Node_Copy_m2); }
  // The function takes the copy count as a further argument, so a lambda fixes it at -2, the same
  // value as the first item of the lines.
  void s2(const std::string& text) {
    line(text, [](Session& ss, int i) { Set_Node_Copy_s2(ss, i, -2); });
  }
};

TEST_F(SingleCopy, RangeCopiesEveryExistingNodeOnceWithoutGaps) {
  row_of_nodes();
  line("nodecopy,-2,501,1,10,1,0,0,5", Set_Node_Copy);
  ASSERT_FALSE(s.script.err_flag) << last();
  const int from[] = {1, 2, 3, 5, 6, 7, 8, 9, 10};
  // The k-th copy belongs to the k-th existing source, not to the k-th number of the range. Since
  // node 4 is missing, node 5 becomes 504 and the nine copies end at 509.
  for (int k = 0; k < 9; ++k) EXPECT_EQ(at(501 + k), (std::array<double, 3>{double(from[k]), 0, 5})) << k;
  EXPECT_EQ(model::node_row(s.model, 510), 0);
  EXPECT_EQ(s.model.node_count, 18);
  EXPECT_EQ(last(), "Node copy     Node Number 1 to 10 Step=1　　StartNumber = 501　Add=1  座標増分=(0.0000E+00,0.0000E+00,5.0000E+00,)");
}

TEST_F(SingleCopy, NumberIncrementAndResultVariables) {
  row_of_nodes();
  m2("nodecopy,-2,501,1,10,1,0,0,5,10,first,last");
  ASSERT_FALSE(s.script.err_flag) << last();
  // The item after the three increments is the step between new numbers: nine copies run from 501
  // to 501 + 8 * 10 = 581.
  for (int k = 0; k < 9; ++k) EXPECT_GE(model::node_row(s.model, 501 + 10 * k), 1) << k;
  EXPECT_EQ(at(511)[0], 2);
  const auto& st = s.script;
  ASSERT_GE(st.hensuu_count, 2);
  // The variable table counts from 1 and new names go to its end, so first sits just before last.
  EXPECT_EQ(st.hensuu_value[static_cast<std::size_t>(st.hensuu_count - 1)], 501);
  EXPECT_EQ(st.hensuu_value[static_cast<std::size_t>(st.hensuu_count)], 581);
  EXPECT_NE(last().find("  Temporary first=501  Temporary last=581"), std::string::npos) << last();
}

TEST_F(SingleCopy, LettersInEveryItemDuplicateInPlaceInAnySystem) {
  put(1, 3, 4, 1);
  put(2, 0, 5, 2);
  line("cyl,0,0,0,0,0,30", Set_Entou_2);
  // The start number is empty, and the copies take 3 and 4, just past the numbers in use. The
  // comparison is exact: with m in all three places, even a system turned by 30 degrees may not
  // add a rounding error.
  m2("nodecopy,-2,,1,2,1,m,m,m");
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(at(3), at(1));
  EXPECT_EQ(at(4), at(2));
  // The mirror form in the global system: x mirrored at 10, y and z kept.
  line("global", Set_Tuujyou);
  m2("nodecopy,-2,20,1,2,1,10,i,i");
  // Mirroring at 10 gives 2 * 10 - 3 = 17, and for node 2 it gives 2 * 10 - 0 = 20.
  EXPECT_EQ(at(20), (std::array<double, 3>{17, 4, 1}));
  EXPECT_EQ(at(21), (std::array<double, 3>{20, 5, 2}));
}

TEST_F(SingleCopy, CoincidentCopiesStopAfterTheSecond) {
  put(1, 0, 0, 0);
  put(2, 0, 0, 0);
  put(3, 1, 0, 0);
  // Nodes 1 and 2 share a place, so copies 101 and 102 both land on (0, 0, 1). The clash is found
  // once 102 is written, and both stay while the copy of node 3 is not made.
  m2("nodecopy,-2,101,1,3,1,0,0,1");
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last().rfind("ERROR ERROR 2 Nodes Exist on same place102 Node101", 0), 0u) << last();
  EXPECT_GE(model::node_row(s.model, 101), 1);
  EXPECT_GE(model::node_row(s.model, 102), 1);
  EXPECT_EQ(model::node_row(s.model, 103), 0);
}

TEST_F(SingleCopy, RefusalsBeforeAnythingIsWritten) {
  row_of_nodes();
  struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"nodecopy,-2,101,1,10,2,0,0,1", "Error Error 5th input is wrong.  cannot be step"},
      {"nodecopy,-2,101,10,1,1,0,0,1",
       "Error Error value of the 3rd input must be smaller than 4th input. because step(5th input) is plus"},
      {"nodecopy,-2,101,1,10,1,m,k,1", "ERROR ERROR use of both k and m is not acceptable"},
      {"nodecopy,-2,101,1,10,1,kais,0,1", "ERROR ERROR X-Y-Z Additions are wrong"},
      {"nodecopy,-2,101,1,10,1,xsel,xmot,1", "error error. Use of both xmot and xsel is not acceptable"},
  };
  // The count stays at the nine source nodes after each line, so a refusal comes before the first
  // copy is stored. In the first case the distance 10 - 1 = 9 cannot be divided by the step 2.
  for (const auto& c : cases) {
    s.script.err_flag = false;
    m2(c.line);
    EXPECT_EQ(last(), c.message) << c.line;
    EXPECT_EQ(s.model.node_count, 9) << c.line;
  }
}

TEST_F(SingleCopy, ASphericalSystemTakesOnlyThePlainDuplicate) {
  row_of_nodes();
  line("sph,0,0,0,0,0,0", Set_kyuu);
  // The same line passes with three zeros further down; here the increment of 1 in the last place
  // is enough for a refusal.
  m2("nodecopy,-2,101,1,2,1,0,0,1");
  EXPECT_EQ(last(), "ERROR use on golobal coordinate");
  EXPECT_EQ(s.model.node_count, 9);
  s.script.err_flag = false;
  m2("nodecopy,-2,101,1,2,1,0,0,0");
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(at(102), at(2));
}

TEST_F(SingleCopy, NumbersPastTheLimitStopAndTheCopiesMadeStay) {
  row_of_nodes();
  // Copies 995 to 999 fit and the sixth would be 1000, which is already refused, so the highest
  // usable number is one below the limit. The five made are kept.
  m2("nodecopy,-2,995,1,10,1,0,0,1");  // node_num_max is 1000
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last(), "Error Error Exceed Limitation 1000");
  EXPECT_EQ(s.model.node_count, 9 + 5);
  EXPECT_GE(model::node_row(s.model, 999), 1);
}

TEST_F(SingleCopy, SourceVariablesGiveEachCopyItsOwnValues) {
  put(1, 1, 0, 0);
  put(2, 2, 0, 0);
  // With a source variable in every place the values are targets, not increments: node 2 gives 2 *
  // 10 = 20, 0 and 0 + 1 = 1.
  m2("nodecopy,-2,11,1,2,1,xsel*10,ysel,zsel+1");
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(at(11), (std::array<double, 3>{10, 0, 1}));
  EXPECT_EQ(at(12), (std::array<double, 3>{20, 0, 1}));
}

TEST_F(SingleCopy, SelectedNodesInTheOrderOfTheCode) {
  put(5, 3, 0, 0, true);
  put(6, 1, 0, 0, true);
  put(7, 2, 0, 0, true);
  put(8, 9, 9, 9);
  // Sorted by rising x the sources are nodes 6, 7 and 5, although they were added as 5, 6, 7. Node
  // 8 is not selected and gets no copy.
  s2("nodecopy,-2,101,sall,+x,,0,1,0");
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(at(101), (std::array<double, 3>{1, 1, 0}));
  EXPECT_EQ(at(102), (std::array<double, 3>{2, 1, 0}));
  EXPECT_EQ(at(103), (std::array<double, 3>{3, 1, 0}));
  // Column 2 of the flags is the selection. Copies come out unselected, so the second line below
  // again finds three sources and stops at 203.
  EXPECT_FALSE(s.model.node_flag[static_cast<std::size_t>(model::node_row(s.model, 101))][2]);
  s2("nodecopy,-2,201,sall,-node,,0,0,1");
  EXPECT_EQ(at(201)[0], 2);  // node 7 first
  EXPECT_EQ(at(203)[0], 3);
  EXPECT_EQ(model::node_row(s.model, 204), 0);
}

TEST_F(SingleCopy, TheRingCodeClosesTheCircle) {
  line("cyl,0,0,0,0,0,0", Set_Entou_2);
  // Four nodes at 0, 90, 180 and 270 degrees on a circle of radius 10. The code y360 adds a fifth
  // copy of the first node, so 105 must fall on 101.
  for (int k = 0; k < 4; ++k) put(1 + k, 10 * std::cos(k * std::numbers::pi / 2), 10 * std::sin(k * std::numbers::pi / 2), 0, true);
  s2("nodecopy,-2,101,sall,y360,,k,0,5");
  ASSERT_FALSE(s.script.err_flag) << last();
  for (int n = 101; n <= 105; ++n) EXPECT_NEAR(at(n)[2], 5, 1e-12) << n;
  EXPECT_NEAR(at(105)[0], at(101)[0], 1e-9);
  EXPECT_NEAR(at(105)[1], at(101)[1], 1e-9);
  EXPECT_NE(last().find("First Node has copied duplicatedly for Making Circle"), std::string::npos) << last();
  line("global", Set_Tuujyou);
  s2("nodecopy,-2,201,sall,y360,,0,0,5");
  EXPECT_EQ(last(), "ERROR ERROR use only on Circular coordinate");
}

TEST_F(SingleCopy, SelectedNodesNeedAnOrder) {
  put(1, 0, 0, 0, true);
  put(2, 1, 0, 0, true);
  s2("nodecopy,-2,101,sall,,,0,0,1");
  EXPECT_EQ(last(), "Error: please give the copy order (±x,y,z), the node number order (±node) or the first source node number");
  s.script.err_flag = false;
  s2("nodecopy,-2,101,sall,2,2,0,0,1");
  EXPECT_EQ(last(), "Error: inputs 4 and 5, the first and the second source node numbers, are the same");
  s.script.err_flag = false;
  // With a start node and no second one, the order begins at node 2 (x = 1) and goes on to node 1
  // (x = 0).
  s2("nodecopy,-2,101,sall,2,,0,0,1");  // a chain from node 2
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(at(101)[0], 1);
  EXPECT_EQ(at(102)[0], 0);
}

TEST_F(SingleCopy, SelectionCopiesLandingOnSelectedNodesAreReported) {
  put(1, 0, 0, 0, true);
  put(2, 1, 0, 0, true);
  // The copies take numbers 2 and 3. Of these just 2 belongs to a selected node, hence the count
  // of 1 in the message.
  s2("nodecopy,-2,2,sall,x,,0,5,0");
  ASSERT_FALSE(s.script.err_flag) << last();
  // Node 2 is overwritten by the copy of node 1; the copy of node 2 reads its old place.
  EXPECT_EQ(at(2), (std::array<double, 3>{0, 5, 0}));
  EXPECT_EQ(at(3), (std::array<double, 3>{1, 5, 0}));
  EXPECT_NE(last().find("  selected 1 nodes has arranged."), std::string::npos) << last();
}

// ---------------------------------------------------------------------------

struct NormalCopy : NodeFixture {
  // The normal is pointed towards the centre of the system, so every test of this group starts in
  // a cylindrical one.
  NormalCopy() { line("cyl,0,0,0,0,0,0", Set_Entou_2); }
};

TEST_F(NormalCopy, CopiesMoveAlongTheNormalTowardsTheCentre) {
  // A straight line in the plane z = 3, direction (3, 4); its normal towards
  // the centre of the system is (-4, 3) / 5.
  for (int n = 1; n <= 3; ++n) put(n, 10 + 3 * (n - 1), 4 * (n - 1), 3);
  // The count 3 includes the source line, so the distance 5 is shared by two layers of 2.5 each.
  // Layer k moves by 2.5 * k * (-0.8, 0.6), which is (-2k, 1.5k).
  Set_Node_copy_n(s, 3, 3, 100, 1, 3, 1, 0, 5.0);
  ASSERT_FALSE(s.script.err_flag) << last();
  for (int n = 1; n <= 3; ++n) {
    const double x = 10 + 3 * (n - 1), y = 4 * (n - 1);
    for (int k = 1; k <= 2; ++k) {
      const auto p = at(100 * k + n);
      EXPECT_NEAR(p[0], x - 2 * k, 1e-12) << n << " " << k;
      EXPECT_NEAR(p[1], y + 1.5 * k, 1e-12) << n << " " << k;
      EXPECT_EQ(p[2], 3);
    }
  }
  EXPECT_EQ(last(), "Node copy  =3  Node Number 1 to 3 Step=1　Add=100　 Add at Normal Sence5");
}

TEST_F(NormalCopy, ACornerTakesTheMeanOfItsTwoNormals) {
  put(1, 10, 0, 0);
  put(2, 10, 10, 0);
  put(3, 0, 10, 0);
  // The first segment has the normal (-1, 0) and the second (0, -1). End nodes take the normal of
  // their one segment, while node 2 takes the mean (-0.5, -0.5), which is not stretched back to
  // length 1, so it lands on (9.5, 9.5).
  Set_Node_copy_n(s, 3, 2, 10, 1, 3, 1, 0, 1.0);
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(at(11), (std::array<double, 3>{9, 0, 0}));
  EXPECT_EQ(at(12), (std::array<double, 3>{9.5, 9.5, 0}));
  EXPECT_EQ(at(13), (std::array<double, 3>{0, 9, 0}));
}

TEST_F(NormalCopy, Refusals) {
  put(1, 10, 0, 0);
  put(2, 11, 1, 0);
  put(5, 10, 0, 1);
  put(6, 10, 1, 1);
  Set_Node_copy_n(s, 3, 2, 10, 1, 3, 1, 0, 1.0);
  EXPECT_EQ(last(), "ERROR Node 3 Does not exist.");
  s.script.err_flag = false;
  Set_Node_copy_n(s, 3, 2, 10, 5, 6, 1, 0, 1.0);  // a line along y: x and z both constant
  EXPECT_EQ(last(), "ERROR coordinate eatch nodes are not correct.");
  s.script.err_flag = false;
  Set_Node_copy_n(s, 3, 2, 998, 1, 2, 1, 0, 1.0);  // 1000 would be past the numbers
  EXPECT_EQ(last(), "Error Node Number Exceed limitation 1000");
  // The last line could have stored 999 before reaching 1000, but the count is unchanged, so
  // nothing of a refused normal copy remains.
  EXPECT_EQ(s.model.node_count, 4);
}

TEST_F(NormalCopy, TheNodeCopyLineReachesIt) {
  put(1, 10, 0, 3);
  put(2, 13, 4, 3);
  // The letter n in the last two places selects the normal form. The line runs along (3, 4) and
  // the single layer takes the full distance 5, so the shift is (-4, 3): node 1 goes to (6, 3) and
  // node 2 to (9, 7).
  line("nodecopy,2,100,1,2,1,5,n,n", Set_Node_Copy);
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_NEAR(at(101)[0], 6, 1e-12);
  EXPECT_NEAR(at(101)[1], 3, 1e-12);
  EXPECT_NEAR(at(102)[0], 9, 1e-12);
  EXPECT_NEAR(at(102)[1], 7, 1e-12);
}

}  // namespace
}  // namespace kv::commands::test
