// Node fills between two nodes and along a node chain.
#include "commands/node/node_fill.h"

#include <cmath>

#include "commands/node/coord_systems.h"
#include "commands/node/node_fixture.h"
#include "commands/node/node_state.h"

namespace kv::commands::test {
namespace {

// Shorthand for fill tests on top of the common fixture. Angles are in degrees, and the cylinder's
// axis is the global z axis, which polar() and angle() rely on.
struct Fill : NodeFixture {
  void fill(const std::string& text) { line(text, Set_Node_Fill); }
  double x(int n) { return at(n)[0]; }
  // Entries 1 to 3 stand for x, y and z; entry 0 is unused and stays false. An axis restriction
  // holds for one fill, so tests use this to see that it has been lifted.
  bool axes_all_set() const { return s.nodes.fill_axes == std::array<bool, 4>{false, true, true, true}; }
  void cylinder() { line("cyl,0,0,0,0,0,0", Set_Entou_2); }
  // A node at radius 10 and angle th (degrees) about the global z axis.
  void polar(int n, double th, double z = 0) { put(n, 10 * std::cos(th * M_PI / 180), 10 * std::sin(th * M_PI / 180), z); }
  // atan2 gives angles from -180 to 180, so a half turn may come back with either sign and is
  // compared through fabs.
  double angle(int n) { return std::atan2(at(n)[1], at(n)[0]) * 180 / M_PI; }
};

TEST_F(Fill, NumbersBetweenTheEndsInEitherDirection) {
  put(1, 0, 0, 0);
  put(11, 10, 0, 0);
  fill("節点補間,1,11");
  ASSERT_FALSE(s.script.err_flag) << last();
  for (int n = 2; n <= 10; ++n) EXPECT_NEAR(x(n), n - 1, 1e-12) << n;
  EXPECT_EQ(s.model.node_count, 11);
  EXPECT_EQ(last(), "Generate nodes by filling  ( Node1->11  Number of node 9 1st Node num.=2 addition=1 ratio=1　Iteration=1　add=0) Global");

  fill("節点補間,11,1,,,,,,,,,,");  // downwards: node 10 lies next to node 11
  // Nodes 2 to 10 exist already, so the second fill repositions them and the count does not grow.
  EXPECT_EQ(s.model.node_count, 11);
  EXPECT_NEAR(x(10), 9, 1e-12);
}

TEST_F(Fill, CountsThatSpreadTheNumbers) {
  put(1, 0, 0, 0);
  put(11, 10, 0, 0);
  fill("節点補間,1,11,4");
  // Four nodes make five steps, and 10 / 5 = 2 gives the numbers 3, 5, 7 and 9. Three nodes would
  // make four steps, which do not divide 10, so that request is refused without adding a node.
  for (int n : {3, 5, 7, 9}) EXPECT_NEAR(x(n), n - 1, 1e-12) << n;
  EXPECT_EQ(s.model.node_count, 6);
  fill("節点補間,1,11,3");
  EXPECT_EQ(last(), "ERROR ERROR 1-->11 number of node filling=3  cannot be divided by 5th input.");
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(s.model.node_count, 6);
}

TEST_F(Fill, TolerantCount) {
  put(1, 0, 0, 0);
  put(11, 10, 0, 0);
  // A lone minus sign as the count is accepted and acts like an empty item: all nine numbers in
  // between are filled.
  fill("nodefill,1,11,-");
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(s.model.node_count, 11);
  EXPECT_NEAR(x(6), 5, 1e-12);
}

TEST_F(Fill, Ratios) {
  struct Case {
    const char* ratio;
    int N;
    double b;
    // A ratio of 2 over length 3 gives gaps 2 and 1, so the node lies at 2. Ratios 0 and 1 both
    // mean equal gaps. The negative ratio -2 over length 5 gives gaps 2, 1, 2, wide at both ends
    // and narrow in the middle.
    std::vector<double> xs;
  } cases[] = {{"2", 1, 3, {2}}, {"0", 1, 3, {1.5}}, {"1", 1, 3, {1.5}}, {"-2", 2, 5, {2, 3}}};
  for (const Case& c : cases) {
    s.model.node_count = 0;
    put(1, 0, 0, 0);
    put(50, c.b, 0, 0);
    fill("nodefill,1,50," + std::to_string(c.N) + ",2,1," + c.ratio);
    ASSERT_FALSE(s.script.err_flag) << last();
    for (std::size_t k = 0; k < c.xs.size(); ++k) EXPECT_NEAR(x(2 + static_cast<int>(k)), c.xs[k], 1e-12) << c.ratio;
  }
}

TEST_F(Fill, AnExistingNumberMovesOnTheRestrictedAxesOnlyOnce) {
  put(1, 0, 0, 0);
  put(3, 2, 2, 2);
  put(2, 7, 7, 7);
  line("補間座標系,3", Set_Hokan_Z);
  fill("nodefill,1,3");
  // The midpoint is (1, 1, 1), but with the fill limited to axis 3 only z of the existing node
  // moves. The restriction is then gone, so the same command moves x and y as well.
  EXPECT_EQ(at(2), (std::array<double, 3>{7, 7, 1}));
  EXPECT_TRUE(axes_all_set());
  fill("nodefill,1,3");
  EXPECT_EQ(at(2), (std::array<double, 3>{1, 1, 1}));
  EXPECT_EQ(s.model.node_count, 3);
}

TEST_F(Fill, RepetitionsAndTheirMissingEnds) {
  for (int k = 0; k < 3; ++k) {
    put(1 + 100 * k, 0, k, 0);
    // Node 111 is left out, so the middle repetition has no far end.
    if (k != 1) put(11 + 100 * k, 10, k, 0);
  }
  fill("nodefill,1,11,-9,,,,3,100");
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_NEAR(x(205), 4, 1e-12);
  EXPECT_EQ(model::node_row(s.model, 105), 0);
  // A negative count skips the incomplete repetition: five end nodes plus two rows of nine. With a
  // positive count the same gap is an error.
  EXPECT_EQ(s.model.node_count, 5 + 18);

  fill("nodefill,1,11,9,,,,3,100");
  EXPECT_EQ(last(), "Error　Node 101or Node 111 does not set yet. Setting 3rd input to minus value (Number of Fill Node) may become avoiding errors.");
  EXPECT_TRUE(axes_all_set());
}

TEST_F(Fill, ElementsBetweenTheRepeatedRows) {
  for (int k = 0; k < 3; ++k) {
    put(1 + 100 * k, 0, k, 0);
    put(4 + 100 * k, 3, k, 0);
  }
  fill("nodefill,1,4,,,,,3,100,,,,1");
  ASSERT_FALSE(s.script.err_flag) << last();
  // Three rows of four nodes have two gaps of three quadrilaterals each, so six elements. The
  // first one runs around its cell as 1, 101, 102, 2.
  ASSERT_EQ(s.model.elem_count, 6);
  const auto& e = s.model.elem_node[1];
  EXPECT_EQ((std::array<int, 4>{e[1], e[2], e[3], e[4]}), (std::array<int, 4>{1, 101, 102, 2}));
  fill("nodefill,1,4,,,,,1,100,,,,1");  // one row: no elements
  EXPECT_EQ(s.model.elem_count, 6);
}

TEST_F(Fill, CylindricalAnglesBothWaysRound) {
  cylinder();
  polar(1, 350);
  polar(3, 10);
  s.nodes.short_fill = true;
  fill("nodefill,1,3");
  EXPECT_NEAR(angle(2), 0, 1e-9);
  EXPECT_EQ(last().substr(last().size() - 12), " Cylindrical");
  s.nodes.short_fill = false;
  fill("nodefill,3,1");  // 10 to 350 the way the angle grows
  // Without the short way the angle always grows from the first node to the second: 10 to 350 has
  // its middle at 180, while 350 to 10 is taken as 350 to 370 with its middle at 360.
  EXPECT_NEAR(std::fabs(angle(2)), 180, 1e-9);
  fill("nodefill,1,3");  // 350 to 370
  EXPECT_NEAR(angle(2), 0, 1e-9);
}

TEST_F(Fill, SameAngleMakesAHelixOfOneTurn) {
  cylinder();
  polar(1, 0, 0);
  polar(5, 0, 4);
  fill("nodefill,1,5");
  ASSERT_FALSE(s.script.err_flag) << last();
  // Equal end angles mean a full turn, not no turn: 360 degrees over four steps puts node 2 at 90
  // and node 3 at 180, while z rises by 1 per step.
  EXPECT_NEAR(std::fabs(angle(3)), 180, 1e-9);
  EXPECT_NEAR(angle(2), 90, 1e-9);
  EXPECT_NEAR(at(2)[2], 1, 1e-12);
}

TEST_F(Fill, GlobalOptionAndGradedOptionInACylinder) {
  cylinder();
  polar(1, 0);
  polar(3, 90);
  fill("nodefill,1,3,,,,,,,j");
  // Option j fills along the straight chord from (10, 0) to (0, 10), whose middle is (5, 5). An
  // arc would pass through about (7.07, 7.07).
  EXPECT_NEAR(at(2)[0], 5, 1e-12);
  EXPECT_NEAR(at(2)[1], 5, 1e-12);
  fill("nodefill,1,3,,,,0.5,,,a");
  EXPECT_EQ(last(), "ERROR Cylinder Coordinate is not acceptable..");
  EXPECT_TRUE(axes_all_set());
}

TEST_F(Fill, GradedFromOneOrBothWalls) {
  put(1, 0, 0, 0);
  put(11, 10, 0, 0);
  fill("nodefill,1,11,,,,a=0.5");
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_NEAR(x(2), 0.5, 1e-12);
  // Ten equal steps over length 10 would be 1 wide each, so a first width of 0.5 forces the
  // following steps to grow.
  double prev = 0.5;
  for (int n = 3; n <= 11; ++n) {  // every step larger than the one before
    EXPECT_GT(x(n) - x(n - 1), prev);
    prev = x(n) - x(n - 1);
  }
  fill("nodefill,1,11,,,,0.5,,,ja,0.5");  // the same width at both walls
  EXPECT_NEAR(x(2), 0.5, 1e-12);
  EXPECT_NEAR(x(10), 9.5, 1e-12);
  // Equal widths at both walls make the spacing symmetric, so node 6 lies at the middle of the
  // length.
  EXPECT_NEAR(x(6), 5, 1e-12);
  fill("nodefill,1,11,,,,0,,,a,0.25");  // only at the second wall
  // A first width of 0 leaves the first wall ungraded; the second width alone places node 10 at 10
  // - 0.25.
  EXPECT_NEAR(x(10), 9.75, 1e-12);
  EXPECT_FALSE(s.script.err_flag) << last();
}

// With uniform steps after the graded ones the first width, the growth and
// the uniform tail all fit the solver's model and end on the far node.
TEST_F(Fill, GradedWithAUniformTail) {
  put(1, 0, 0, 0);
  put(11, 10, 0, 0);
  fill("nodefill,1,11,,,,a=0.5,,,,,3");
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_NEAR(x(2), 0.5, 1e-12);
  // The trailing 3 asks for three equal steps at the far end, between nodes 8 and 11; the seven
  // steps before them are graded and smaller.
  const double tail = x(11) - x(10);
  EXPECT_NEAR(x(10) - x(9), tail, 1e-12);
  EXPECT_NEAR(x(9) - x(8), tail, 1e-12);
  EXPECT_GT(tail, x(8) - x(7));
  fill("nodefill,1,11,,,,0,,,a,0.5,3");  // the wall at the second node
  EXPECT_NEAR(x(10), 9.5, 1e-12);
  // With the wall at the second node the equal steps move to the start. Node 1 is at 0, so x(2) is
  // itself the first width.
  EXPECT_NEAR(x(3) - x(2), x(2), 1e-12);
  // Ten equal steps would use up all ten steps and leave none to grade.
  fill("nodefill,1,11,,,,a=0.5,,,,,10");
  EXPECT_EQ(last(), "ERROR. Num. of filling nodes are not correct.  Num of nodes at Center=10");
}

TEST_F(Fill, ChainFillAlongACorner) {
  put(1, 0, 0, 0);
  put(2, 4, 0, 0);
  put(3, 4, 3, 0);
  fill("nodefill,-1,-3,6,101,1");
  ASSERT_FALSE(s.script.err_flag) << last();
  // The path is 4 + 3 = 7 long and six inner nodes make seven steps of length 1, so the corner at
  // distance 4 is met exactly. The chain's ends are copied too, giving nodes 101 to 108.
  const std::array<double, 3> want[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}};
  for (int k = 0; k < 8; ++k)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(at(101 + k)[static_cast<std::size_t>(c)], want[k][static_cast<std::size_t>(c)], 1e-12) << k;
  EXPECT_EQ(s.model.node_count, 11);
  EXPECT_NE(last().find("Last node number=108 Actual interpolations=6 "), std::string::npos) << last();
}

TEST_F(Fill, ChainFillRatiosAndItsOwnNumbers) {
  put(1, 0, 0, 0);
  put(2, 1, 0, 0);
  put(3, 3, 0, 0);
  fill("nodefill,-1,-3,1,101,1,2");  // walked from node 3 with 0.5
  ASSERT_FALSE(s.script.err_flag) << last();
  EXPECT_NEAR(x(101), 0, 1e-12);
  // The count applies to the whole path, not to each segment: one inner node over length 3 with
  // ratio 2 gives gaps 2 and 1, regardless of chain node 2 at x = 1.
  EXPECT_NEAR(x(102), 2, 1e-12);
  EXPECT_NEAR(x(103), 3, 1e-12);
  EXPECT_EQ(last().rfind(" (4)Node chain 3 to 1", 0), 0u) << last();
  fill("nodefill,-1,-3,1,1,1");  // the chain's own numbers: re-spaced along the path
  // Node 2 moves from 1 to the middle of the path, 3 / 2 = 1.5.
  EXPECT_NEAR(x(2), 1.5, 1e-12);
  put(5, 0, 0, 0);
  put(6, 0, 0, 0);
  fill("nodefill,-5,-6,1,201,1");  // a single segment of length 0
  EXPECT_EQ(last(), "ERROR ERROR Length of the node chain is 0.");
  EXPECT_EQ(model::node_row(s.model, 201), 0);
}

TEST_F(Fill, ChainWithAGapMakesNothing) {
  put(1, 0, 0, 0);
  put(3, 4, 3, 0);
  fill("nodefill,-1,-3,6,101,1");
  EXPECT_EQ(last(), "Error. Node 2 does not exist.");
  EXPECT_EQ(s.model.node_count, 2);
  fill("nodefill,-1,-11");  // numbers from the chain ends' own numbering: negative
  EXPECT_TRUE(s.script.err_flag);
}

TEST_F(Fill, RefusalsAndSkips) {
  put(1, 0, 0, 0);
  // Node 2 lies on node 1 on purpose, for the case that fills between two coinciding nodes.
  put(2, 0, 0, 0);
  put(11, 10, 0, 0);
  struct Case {
    const char* text;
    const char* msg;
    bool error;
  } cases[] = {
      {"nodefill,1,1", "Skip processing node fill.　Because 1st node number=1 and 2nd node number1  Num. of generating node is -1.", false},
      {"nodefill,1,11,,,,,0,5", "Number of Times =0.  Skip fill process.", false},
      {"nodefill,1,2,3,20,1", "ERROR ERROR location of 1st node and 2nd node are same", true},
      {"nodefill,1,11,2,20,0", "ERROR　ERROR　5rd Input 0 is not aceptable", true},
      {"nodefill,0,11,2,20,1", "ERROR Value of the 1st Input 0 Value of the 2nd Input 11 4th Input 20 must be Greater than 1", true},
      {"nodefill,1,11,2,999,1", "ERROR ERROR  NODE NUMBER LESS THAN 0 or Greater than 1000 is not acceptable", true},
      {"nodefill,1,11,2,20,1,,,,a", "ERROR Please set distance between original Node and first generate Node using 6th input.", true},
      {"nodefill,1,11,2,20,1,0,,,a", "Error Mesh Length 0 not acceptable.", true},
  };
  for (const Case& c : cases) {
    s.script.err_flag = false;
    fill(c.text);
    EXPECT_EQ(last(), c.msg) << c.text;
    // The first two cases are skips, which leave a message but no error, so a script may go on;
    // the others raise the flag.
    EXPECT_EQ(s.script.err_flag, c.error) << c.text;
    EXPECT_TRUE(axes_all_set());
  }
  // Number 999 is still below the limit of 1000 and is created; the next number is refused.
  EXPECT_EQ(s.model.node_count, 4);  // the range error keeps the one node before it
  s.model.csys[0] = 12;
  fill("nodefill,1,11");
  EXPECT_EQ(last(), "ERROR ERROR Polar coordinate System is not acceptable.");
}

}  // namespace
}  // namespace kv::commands::test
