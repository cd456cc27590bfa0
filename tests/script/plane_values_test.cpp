/*
 * Checks variable lines that compute plane geometry: the centre of a circle through two points,
 * the slope or angle of a line through two nodes, the roots of a quadratic, and the intersections
 * of two circles. The run helper writes the items behind the variable keyword and calls
 * define_atai, which picks the calculation by the second item. Four results belong together: the
 * returned value, the flag zahyoux for a recognised form, the explanation in buf_atai, and the
 * last message when the input is refused.
 */
#include "script/plane_values.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "script/builtin_values.h"
#include "script/evaluator.h"
#include "script/script_state.h"
#include "session/session.h"

namespace kv::script {
namespace {

class PlaneValues : public ::testing::Test {
 protected:
  // The store has to be set up before the nodes are added, since the node helper writes directly
  // into its arrays. Seen in the x-y plane the nodes give one horizontal line, one vertical line
  // and two mirrored slopes.
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 20, 50));
    reset_for_run(s);
    node(1, 0, 0, 0);
    node(2, 2, 1, 4);
    node(3, 0, 5, 0);  // above node 1
    node(4, 3, 0, 0);  // beside node 1
    node(5, 2, -1, 0);
  }
  void node(int n, double x, double y, double z) {
    model::ModelStore& m = s.model;
    const int r = ++m.node_count;
    m.node_num[r] = n;
    model::set_node_index(m, n, r);
    m.node_xyz[r][1] = x;
    m.node_xyz[r][2] = y;
    m.node_xyz[r][3] = z;
  }
  // Item 0 is the keyword, so the first entry of t becomes item 1 and the item numbers in the
  // messages match. The reset before each line keeps flags and texts of an earlier call out of the
  // result.
  double run(std::vector<std::string> t) {
    reset_for_run(s);
    s.script.line_tok.fill("");
    s.script.line_tok[0] = "変数";
    for (std::size_t k = 0; k < t.size(); ++k) s.script.line_tok[k + 1] = t[k];
    return define_atai(s, 1);
  }
  std::string last() const {
    const auto& l = s.script.process_list;
    return l.empty() ? "" : l[l.size() - 1];
  }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(PlaneValues, CircleCentreThroughTwoPoints) {
  // A circle of radius 2 through (0,0) and (2,0) has its centre at x=1 and y=±sqrt(4-1), so the
  // chooser decides the sign.
  const double r3 = std::sqrt(3.0);
  // In the case with rz the points (0,0) and (2,4) lie sqrt(20) apart. The centre is sqrt(9-5)=2
  // away from the midpoint (1,2), and zmin takes the lower side. For nodes 1 and 4 both centres
  // share x=1.5.
  struct {
    std::vector<std::string> items;
    double value;
  } cases[] = {
      {{"a", "ry", "2", "0", "0", "2", "0", "ymax"}, r3},
      {{"a", "ry", "2", "0", "0", "2", "0", "ymin"}, -r3},
      {{"a", "RX", "2", "0", "0", "0", "2", "xmin"}, -r3},
      {{"a", "rx", "2", "node", "1", "node", "4", "xz", "zmax"}, 1.5},  // chooser in item 9, plane in item 8
      {{"a", "rz", "3", "node", "1", "node", "2", "zmin", "xz"}, 2 - std::sqrt(9 - 5.0) / std::sqrt(20.0) * 2},
      // In the y-z plane y is the first coordinate, and "ymax" picks by it.
      {{"a", "ry", "2", "0", "0", "0", "2", "ymax", "y-z"}, r3},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(run(c.items), c.value, 1e-12) << c.items[1] << " " << c.items[7];
    EXPECT_TRUE(s.script.zahyoux) << last();
  }
  run({"a", "ry", "2", "0", "0", "2", "0", "ymax"});
  EXPECT_EQ(s.script.buf_atai.rfind(" 変数 ymaxa を ", 0), 0u) << s.script.buf_atai;  // the chooser is the plane word
  EXPECT_TRUE(s.script.buf_atai.ends_with(" に設定 (2,0)")) << s.script.buf_atai;
  // When points are given as nodes, the explanation ends with the node numbers instead of
  // coordinates.
  run({"a", "rx", "5", "node", "1", "node", "4", "xmin"});
  EXPECT_TRUE(s.script.buf_atai.ends_with("Node 1 Node 4")) << s.script.buf_atai;
}

TEST_F(PlaneValues, CircleCentreRefusals) {
  // In the last case the points are 2 apart, so no circle with a radius below 1 can pass through
  // both. The message quotes that bound.
  struct {
    std::vector<std::string> items;
    std::string message;
  } cases[] = {
      {{"a", "rx", "2", "0", "0", "2", "0", "ymax", "yz"}, "エラー　入力⑧を xmin xmax zmin zmax　として下さい"},
      {{"a", "ry", "2", "0", "0", "2", "0", "xmax", "xz"}, "エラー　入力⑧を　ymin ymax zmin zmax　として下さい"},
      {{"a", "rz", "2", "0", "0", "2", "0", "zmax"}, "エラー　入力⑧を xmin xmax zmin zmax　として下さい"},
      {{"a", "ry", "2", "node", "9", "0", "0", "ymax"}, "Error  Node 9 does not exist "},
      {{"a", "ry", "2", "0", "0", "1"}, "ERROR write xmin xmax ymin ymax to 8th input."},
      {{"a", "ry", "0.5", "0", "0", "2", "0", "ymax"}, "エラー　Rが小さ過ぎます。   1　より大きくないといけません"},
  };
  for (const auto& c : cases) {
    run(c.items);
    EXPECT_EQ(last(), c.message);
    EXPECT_TRUE(s.script.err_flag);
  }
}

TEST_F(PlaneValues, SlopesAndAngles) {
  const double atan_half = std::atan(0.5) * 180 / std::numbers::pi;
  // Nodes 1 and 2 differ by (2,1), which gives slope 0.5 and inverse slope 2. A division by zero
  // yields 1e20, and the minus form keeps it positive, while the angle becomes 90 or -90. Swapping
  // the nodes does not change the angle.
  struct {
    const char* name;
    const char* n1;
    const char* n2;
    double value;
  } cases[] = {
      {"tan", "1", "2", 0.5},     {"-tan", "1", "2", -0.5},  {"tang", "1", "5", -0.5},
      {"abstan", "1", "5", 0.5},  {"-abstan", "1", "2", -0.5}, {"btan", "1", "2", 2},
      {"-btan", "1", "2", -2},    {"kaku", "1", "2", atan_half}, {"-kaku", "2", "1", -atan_half},
      {"tan", "1", "4", 0},       {"btan", "1", "4", 1e20},  {"tan", "1", "3", 1e20},
      {"-tang", "1", "3", 1e20},  {"kaku", "1", "3", 90},    {"-kaku", "1", "3", -90},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(run({"a", c.name, "node", c.n1, c.n2}), c.value) << c.name << " " << c.n1 << "-" << c.n2;
    EXPECT_TRUE(s.script.zahyoux);
  }
  // In the x-z plane the same nodes differ by 2 and 4, hence slope 2.
  EXPECT_DOUBLE_EQ(run({"a", "tan", "node", "1", "2", "xz"}), 2);  // the x-z plane
  EXPECT_TRUE(s.script.buf_atai.ends_with("直線1-2")) << s.script.buf_atai;

  run({"a", "tan", "1", "2"});
  EXPECT_EQ(last(), "エラー　node と　2節点を　設定願います　tan");
  run({"a", "kaku", "node", "0", "2"});
  EXPECT_EQ(last(), "エラー　節点0　又は　2が存在しません　又は不適切です。");
  // A node that does not exist gives the missing value, and the form does not count as recognised.
  EXPECT_EQ(run({"a", "tan", "node", "1", "9"}), kMissing);
  EXPECT_FALSE(s.script.zahyoux);
}

TEST_F(PlaneValues, RootsOfAQuadratic) {
  // Eqa2am gives the smaller root and Eqa2ap the larger. For 0, 2, -4 both return 4/2 = 2, and
  // with a and b both zero there is nothing to solve, so both return the missing value.
  struct {
    double a, b, c, small, large;
  } cases[] = {
      {1, -3, 2, 1, 2},
      {2, 0, -8, -2, 2},
      {1, 0, 1, 0, 0},           // no real root: the discriminant counts as 0
      {1, -1e8, 1, 1e-8, 1e8},   // the small root without cancellation
      {0, 2, -4, 2, 2},          // a linear equation
      {0, 0, 1, kMissing, kMissing},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(Eqa2am(c.a, c.b, c.c), c.small) << c.a << " " << c.b << " " << c.c;
    EXPECT_DOUBLE_EQ(Eqa2ap(c.a, c.b, c.c), c.large) << c.a << " " << c.b << " " << c.c;
  }
  EXPECT_DOUBLE_EQ(run({"a", "quadm", "1", "-3", "2"}), 1);
  EXPECT_TRUE(s.script.buf_atai.ends_with("（次の方程式の解（小さい方）を変数化します 1*x*x　-3　*x2=0")) << s.script.buf_atai;
  EXPECT_DOUBLE_EQ(run({"a", "quadp", "1", "-3", "2"}), 2);
}

TEST_F(PlaneValues, IntersectionsOfTwoCircles) {
  // Items 3 to 8 hold x, y and radius of each circle, so the chooser comes in item 9 or 10. Two
  // circles of radius 5 whose centres are 8 apart meet 4 along the line and sqrt(25-16)=3 to
  // either side. With radii 5 and 3 and centres 2 apart they touch at (5,0).
  struct {
    const char* name;
    std::vector<std::string> circles;
    const char* chooser9;
    const char* chooser10;
    double value;
  } cases[] = {
      // Centres on a horizontal line: the points (4, 3) and (4, -3).
      {"kouten_ryp", {"0", "0", "5", "8", "0", "5"}, "ymax", "", 3},
      {"kouten_ryp", {"0", "0", "5", "8", "0", "5"}, "ymin", "", -3},
      {"kouten_ryp", {"0", "0", "5", "8", "0", "5"}, "xmin", "", -3},  // equal x: the smaller y
      {"kouten_ryp", {"0", "0", "5", "8", "0", "5"}, "xmax", "", 3},
      {"kouten_rxp", {"0", "0", "5", "8", "0", "5"}, "", "XMAX", 4},  // chooser in item 10
      // Centres on a vertical line: the points (3, 4) and (-3, 4).
      {"kouten_rxp", {"0", "0", "5", "0", "8", "5"}, "xmax", "", 3},
      {"kouten_rxp", {"0", "0", "5", "0", "8", "5"}, "xmin", "", -3},
      {"kouten_rxp", {"0", "0", "5", "0", "8", "5"}, "ymin", "", -3},  // equal y: the smaller x
      {"kouten_rxp", {"0", "0", "5", "0", "8", "5"}, "ymax", "", 3},
      // Touching from inside: one point.
      {"kouten_rxp", {"0", "0", "5", "2", "0", "3"}, "xmax", "", 5},
      {"kouten_ryp", {"0", "0", "5", "2", "0", "3"}, "ymax", "", 0},
      // An unknown chooser leaves the missing value, still recognised.
      {"kouten_rxp", {"0", "0", "5", "8", "0", "5"}, "zmax", "", kMissing},
  };
  for (const auto& c : cases) {
    // Both choosers are appended even when empty, so that the second one lands in item 10.
    std::vector<std::string> items{"a", c.name};
    items.insert(items.end(), c.circles.begin(), c.circles.end());
    items.push_back(c.chooser9);
    items.push_back(c.chooser10);
    EXPECT_NEAR(run(items), c.value, 1e-12) << c.name << " " << c.chooser9 << c.chooser10 << " " << c.circles[4];
    EXPECT_TRUE(s.script.zahyoux);
    EXPECT_FALSE(s.script.err_flag) << last();
  }
  run({"a", "kouten_ryp", "0", "0", "5", "8", "0", "5", "ymax"});
  EXPECT_TRUE(s.script.buf_atai.ends_with("(x1,y1,r1)=(0.00E+00,0.00E+00,5.00E+00)(x2,y2,r2)=(8.00E+00,0.00E+00,5.00E+00)"))
      << s.script.buf_atai;
}

TEST_F(PlaneValues, CirclesWithoutIntersectionAreRefused) {
  // Touching from outside, 5 + 5 = 10, is refused, unlike touching from inside. Equal centres are
  // refused whether or not the radii match. In the last case the distance 1 is less than 5 - 2 =
  // 3, so the circles never meet.
  struct {
    std::vector<std::string> circles;
    std::string message;
  } cases[] = {
      {{"0", "0", "5", "10", "0", "5"}, "Error Distance between Centor of the circle is too large."},  // touching
      {{"0", "0", "1", "10", "0", "2"}, "Error Distance between Centor of the circle is too large."},
      {{"0", "0", "5", "0", "0", "3"}, "エラー　２つの円の中心が同じです"},
      {{"0", "0", "5", "0", "0", "5"}, "エラー　２つの円の中心が同じです"},
      {{"0", "0", "5", "1", "0", "2"}, "エラー　一方の円が他方の円の内側にあります"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> items{"a", "kouten_rxp"};
    items.insert(items.end(), c.circles.begin(), c.circles.end());
    items.push_back("xmax");
    // A refusal leaves no trace of a result: missing value, form not recognised, no explanation.
    // An unknown chooser also gives the missing value but keeps the form recognised.
    EXPECT_EQ(run(items), kMissing) << c.message;
    EXPECT_EQ(last(), c.message);
    EXPECT_FALSE(s.script.zahyoux);
    EXPECT_EQ(s.script.buf_atai, "");
  }
}

}  // namespace
}  // namespace kv::script
