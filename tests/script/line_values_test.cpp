/*
 * Checks the plane geometry a variable line can compute: crossings of two lines, of lines moved
 * sideways, of a line with a chain of nodes or a circle, and the foot of a perpendicular. The
 * fixture builds a small set of nodes, and run() puts the items into line_tok and calls
 * define_atai. Most cases go through expect_values or expect_errors, which also check whether the
 * items were recognised. The expected numbers follow from simple figures, such as the lines y = x
 * and y = 4 - x meeting at (2, 2).
 */
#include "script/line_values.h"

#include <gtest/gtest.h>

#include "support/english_exceptions.h"
#include "support/test_support.h"

#include <cmath>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "platform/codepage.h"
#include "script/builtin_values.h"
#include "script/evaluator.h"
#include "script/script_state.h"
#include "session/session.h"

namespace kv::script {
namespace {

const double kR2 = std::sqrt(2.0);

class LineValues : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store must exist before node() writes into its rows; a failed ASSERT in SetUp also keeps
    // the test body from running.
    ASSERT_TRUE(kv::test::small_store(s, 20, 50));
    reset_for_run(s);
    node(1, 0, 0, 0);
    node(2, 4, 4, 4);
    node(3, 0, 4, 4);
    node(4, 4, 0, 0);
    node(6, 2, 0, 5);  // 6 and 7 lie on a vertical line
    node(7, 2, 3, 5);
    // A zigzag chain 10-11-12-13.
    node(10, 0, 0, 0);
    // The chain goes up and down between y = 0 and y = 1, so a line y = 0.5 crosses it at x = 0.5,
    // 1.5 and 2.5.
    node(11, 1, 1, 0);
    node(12, 2, 0, 0);
    node(13, 3, 1, 0);
  }
  // Adds a row and enters it in the index by node number. Numbers and rows are different things,
  // as the numbers have gaps; number 9 is left free on purpose for the cases that expect an
  // unknown node.
  void node(int n, double x, double y, double z) {
    model::ModelStore& m = s.model;
    const int r = ++m.node_count;
    m.node_num[r] = n;
    model::set_node_index(m, n, r);
    m.node_xyz[r][1] = x;
    m.node_xyz[r][2] = y;
    m.node_xyz[r][3] = z;
  }
  // Items start at line_tok[2]. The reset at the start means the flags and messages seen after a
  // call belong to that line alone.
  double run(std::vector<std::string> t) {
    reset_for_run(s);
    s.script.line_tok.fill("");
    s.script.line_tok[0] = "変数";
    s.script.line_tok[1] = "a";
    for (std::size_t k = 0; k < t.size(); ++k) s.script.line_tok[k + 2] = t[k];
    return define_atai(s, 1);
  }
  std::string last() const {
    const auto& l = s.script.process_list;
    return l.empty() ? "" : l[l.size() - 1];
  }

  struct Case {
    std::vector<std::string> items;
    double value;
  };
  // kMissing can be an expected value too: a line may be recognised, without an error, and still
  // have no value.
  void expect_values(const std::vector<Case>& cases, double tol = 1e-9) {
    for (const Case& c : cases) {
      std::string label;
      for (const auto& t : c.items) label += t + ",";
      EXPECT_NEAR(run(c.items), c.value, tol) << label;
      EXPECT_TRUE(s.script.zahyoux) << label;
      EXPECT_FALSE(s.script.err_flag) << label << " " << last();
    }
  }
  // For these errors the items count as not recognised and no description is left behind, so
  // zahyoux is false and buf_atai is empty.
  void expect_errors(const std::vector<std::pair<std::vector<std::string>, std::string>>& cases) {
    for (const auto& [items, message] : cases) {
      EXPECT_EQ(run(items), kMissing) << message;
      EXPECT_EQ(last(), message);
      EXPECT_FALSE(s.script.zahyoux) << message;
      EXPECT_EQ(s.script.buf_atai, "") << message;
    }
  }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

// A line is given as a point and a slope, as two nodes, or as one node with nk and a slope or na
// and an angle in degrees. The spellings kowten and koutem read the third number as an angle, so
// 45 and 135 describe the same lines as the slopes 1 and -1.
TEST_F(LineValues, IntersectionOfTwoLines) {
  expect_values({
      {{"kouten_x", "0", "0", "1", "0", "4", "-1"}, 2},
      {{"KOUTEN_Y", "0", "0", "1", "0", "4", "-1"}, 2},
      {{"kouten_x", "node", "1", "2", "node", "3", "4"}, 2},
      {{"kouten_x", "nk", "1", "1", "na", "3", "-45"}, 2},
      {{"kowten_x", "0", "0", "45", "0", "4", "135"}, 2},  // angles
      {{"koutem_y", "0", "0", "45", "0", "4", "135"}, 2},
      // The first line vertical (x=) or horizontal (y=); a second line given as y= or x=.
      {{"kouten_y", "x=3", "", "", "0", "0", "2"}, 6},
      {{"kouten_x", "0", "0", "2", "y=4"}, 2},
      {{"kouten_y", "0", "0", "1", "x=5"}, 5},
      // Through nodes with equal x: the first point moves a little, the result stays.
      {{"kouten_y", "node", "6", "7", "0", "1", "0"}, 1},
      // The x-z plane, named in item 9 or 11.
      {{"kouten_y", "node", "1", "2", "node", "3", "4", "x-z"}, 2},
      {{"kouten_x", "node", "1", "2", "node", "3", "4", "", "", "x-z"}, 2},
  });
  // Nodes 6 and 7 both have x = 2. The small move of the first point that avoids an endless slope
  // also shifts x a little, hence the wider tolerance.
  EXPECT_NEAR(run({"kouten_x", "node", "6", "7", "0", "1", "0"}), 2, 1e-6);
  run({"kouten_x", "0", "0", "1", "0", "4", "-1"});
  EXPECT_NE(s.script.buf_atai.find("直線(0,0) 傾斜1 直線(0,4) 傾斜-1+-認識あり 交点x="), std::string::npos)
      << s.script.buf_atai;
  run({"kouten_y", "node", "1", "2", "node", "3", "4", "", "", "x-z"});
  EXPECT_TRUE(s.script.buf_atai.ends_with(" x-z")) << s.script.buf_atai;
}

// With r = 5 * sqrt(2), the moved lines y = x +- r and y = 4 - x +- r meet at (2, 2 + r), (2, 2 -
// r), (2 - r, 2) and (2 + r, 2). The third is about 5.07 from (0, 2) and the next ones about 7.35,
// so it wins. A written sign picks one side of each line: +5 and +5 give (2, 2 + r). The item f
// makes plain numbers count as signed.
TEST_F(LineValues, IntersectionOfParallelsAtGivenDistances) {
  const double r = 5 * kR2;  // a perpendicular shift by 5 of a line of slope +-1 moves it by 5 * sqrt(2)
  expect_values({
      // Unsigned offsets: of the four, the point nearest to the middle of the line points (0, 2).
      {{"kouten_x", "0", "0", "1", "0", "4", "-1", "5", "5"}, 2 - r},
      {{"kouten_y", "0", "0", "1", "0", "4", "-1", "5", "5"}, 2},
      // y = 0 and y = 2x moved by 1: the nearest to the middle (4.5, -1), or to the second point (-1, -2).
      {{"kouten_x", "10", "0", "0", "-1", "-2", "2", "1", "1"}, (1 + std::sqrt(5.0)) / 2},
      {{"kouten_x", "10", "0", "0", "-1", "-2", "2", "1", "1", "2"}, (-1 - std::sqrt(5.0)) / 2},
      // Signed offsets: exactly one point.
      {{"kouten_y", "0", "0", "1", "0", "4", "-1", "+5", "+5"}, 2 + r},
      {{"kouten_x", "0", "0", "1", "0", "4", "-1", "+5", "-5"}, 2 - r},
      {{"kouten_y", "0", "0", "1", "0", "4", "-1", "-5", "-5"}, 2 - r},
      {{"kouten_y", "0", "0", "1", "0", "4", "-1", "5", "5", "f"}, 2 + r},
  });
  // Without signs the description says so and names the pair of sides that was chosen.
  run({"kouten_x", "0", "0", "1", "0", "4", "-1", "5", "5"});
  EXPECT_NE(s.script.buf_atai.find("+-認識なし k1_2(1_2) 交点x="), std::string::npos) << s.script.buf_atai;
}

// Moving y = 0 up by 1 and y = x down by sqrt(2) gives the centre (1 + sqrt(2), 1). The cen rows
// expect (1 - sqrt(2), 0), which is where the circle around (1 - sqrt(2), 1) touches the line y =
// 0.
TEST_F(LineValues, FilletCentreAndTangentPoint) {
  // Between y = 0 and y = x, radius 1.
  expect_values({
      {{"sessen_rx", "0", "0", "0", "0", "0", "1", "+1", "-1"}, 1 + kR2},
      {{"sessen_ry", "0", "0", "0", "0", "0", "1", "+1", "-1"}, 1},
      {{"sessen_rx", "0", "0", "0", "0", "0", "1", "+1", "cen", "cen"}, 1 - kR2},
      {{"sessen_ry", "0", "0", "0", "0", "0", "1", "+1", "cen", "cen"}, 0},
  });
  run({"sessen_rx", "0", "0", "0", "0", "0", "1", "+1", "-1"});
  EXPECT_NE(s.script.buf_atai.find(" Rcenter_x="), std::string::npos) << s.script.buf_atai;
}

TEST_F(LineValues, IntersectionWithAChainOfNodes) {
  // The crossing on the segment with the highest numbers, whichever line is the chain.
  EXPECT_DOUBLE_EQ(run({"kouten_x", "0", "0.5", "0", "noden", "10", "13"}), 2.5);
  EXPECT_TRUE(s.script.zahyoux);
  EXPECT_EQ(s.script.buf_atai, "");
  EXPECT_DOUBLE_EQ(run({"kouten_x", "noden", "10", "13", "0", "0.5", "0"}), 2.5);
  // The line y = 5 passes above the chain. The items are still recognised, but there is no value
  // to return.
  EXPECT_EQ(run({"kouten_x", "0", "5", "0", "noden", "10", "13"}), kMissing);  // no crossing
  EXPECT_TRUE(s.script.zahyoux);
}

// Two vertical lines are reported as parallel, while two horizontal ones get the message about
// slope 0. The x of a crossing with x=5 is refused since it is already given; asking for the y of
// the same pair is allowed and gives 5 in an earlier test.
TEST_F(LineValues, TwoLinesThatCannotMeet) {
  expect_errors({
      {{"kouten_x", "0", "0", "1", "0", "4", "1"}, "エラー　２直線同一傾斜です"},
      {{"kouten_y", "x=3", "", "", "x=5"}, "エラー　２直線同一傾斜です"},
      {{"kouten_x", "y=1", "", "", "y=4"}, "エラー　傾き０では計算できません"},
      {{"kouten_x", "0", "0", "1", "x=5"}, "Error not correct use of x="},
      {{"kouten_x", "node", "1", "9", "0", "0", "1"}, "ERROR  Node 1or  Node 9 does not exists."},
      {{"kouten_x", "0", "0", "1", "node", "1", "9"}, "ERROR  Node9 does not exist."},
      {{"kouten_x", "0", "0", "1", "nk", "9", "1"}, "Error　Node 9 does not exists."},
      {{"kouten_x", "nk", "9", "1", "0", "0", "2"}, "エラー　　節点9が存在しません"},
      {{"koutenz", "0", "0", "1"}, "ERROR　koutenz not correct"},
  });
}

// From (0, 2) the foot on y = x is (1, 1), at a distance of sqrt(2). The extra item kyori or
// hankei returns that distance instead of a coordinate. The vertical line through node 1 has its
// foot for (5, 3) at (0, 3), so the distance is 5.
TEST_F(LineValues, FootOfThePerpendicular) {
  expect_values({
      {{"sessen_px", "0", "0", "1", "0", "2"}, 1},
      {{"sessen_py", "0", "0", "1", "0", "2"}, 1},
      {{"sessen_px", "0", "0", "1", "0", "2", "kyori"}, kR2},
      {{"sessen_px", "0", "0", "1", "node", "3"}, 2},
      {{"sessen_px", "0", "1", "0", "4", "7"}, 4},       // horizontal line
      {{"sessen_py", "na", "1", "90", "5", "3"}, 3},     // vertical line through node 1
      {{"sessen_px", "na", "1", "90", "5", "3", "hankei"}, 5},
  });
  // A centre on the line would give a circle of radius 0. The second case is 0.001 away from the
  // line and is refused as well, so the check works with a tolerance.
  expect_errors({
      {{"sessen_px", "0", "0", "1", "3", "3"}, "エラー　円弧中心は直線Ⅰの線上にあり　接線作成できません(円弧径０)"},
      {{"sessen_px", "na", "1", "90", "0.001", "7"}, "エラー　円弧中心は直線Ⅰの線上にあり　接線作成できません(円弧径０)"},
      {{"sessen_px", "0", "0", "1", "node", "9"}, "エラー　節点9　が存在しません"},
  });
}

// The name says which coordinate is returned, and the chooser says which crossing it is taken
// from: kouten_ry with xmi gives the y of the crossing with the smaller x. The choice can also be
// part of the name, as in rxm or rypp. daen_r measures from the line's point: the circle around
// (10, 0) with radius 5 is met at 5 and 15, and without a chooser the farther one counts.
TEST_F(LineValues, LineAndCircle) {
  // The line y = x + 5 * sqrt(2) touches the circle of radius 5 at (-h, h). Rounding can make such
  // a line seem to pass just outside, and the case demands a touching point all the same.
  const double h = 2.5 * kR2;
  expect_values({
      {{"kouten_rx", "0", "0", "0", "0", "0", "5", "xmax"}, 5},
      {{"kouten_rx", "0", "0", "0", "0", "0", "5", "xmin"}, -5},
      {{"kouten_rx", "0", "0", "0", "0", "0", "5", "", "MIN"}, -5},
      {{"kouten_rxm", "0", "0", "0", "0", "0", "5"}, -5},
      {{"kouten_rx", "0", "0", "0", "0", "0", "5"}, kMissing},  // no chooser: recognised, no value
      {{"kouten_ry", "0", "0", "1", "0", "0", "2", "yma"}, kR2},
      {{"kouten_ry", "0", "0", "1", "0", "0", "2", "xmi"}, -kR2},
      {{"kouten_rx", "0", "0", "1", "0", "0", "2", "ymax"}, kR2},
      {{"kouten_rym", "0", "0", "1", "0", "0", "2"}, -kR2},
      {{"kouten_rypp", "0", "0", "1", "0", "0", "2"}, kR2},
      {{"kouten_rymm", "0", "0", "1", "0", "0", "2"}, -kR2},
      {{"kouten_rx", "0", "4", "0", "node", "3", "1", "xmax"}, 1},
      {{"kowten_ry", "0", "0", "90", "0", "0", "5", "yma"}, 5},  // a vertical line given by its angle
      {{"kowten_ry", "0", "0", "90", "0", "0", "5", "ymi"}, -5},
      // Tangent lines touch once.
      {{"kouten_rx", "0", "5", "0", "0", "0", "5", "xmax"}, 0},
      {{"kouten_rx", "0", "7.0710678118654755", "1", "0", "0", "5", "xmax"}, -h},
      // Vertical and horizontal first lines.
      {{"kouten_ry", "x=3", "", "", "0", "0", "5", "ymax"}, 4},
      {{"kouten_ry", "x=3", "", "", "0", "0", "5", "ymin"}, -4},
      {{"kouten_ry", "x=3", "", "", "0", "0", "5", "ymin", "ymax"}, 4},  // item 10 first
      {{"kouten_rx", "y=3", "", "", "0", "0", "5", "xmax"}, 4},
      // The distance along the line to the circle.
      {{"daen_r", "0", "0", "0", "10", "0", "5"}, 15},
      {{"daen_r", "0", "0", "0", "10", "0", "5", "xmin"}, 5},
  },
                1e-6);
  run({"kouten_rx", "0", "0", "0", "0", "0", "5", "xmax"});
  EXPECT_NE(s.script.buf_atai.find("交点X値大 直線(0,0) 傾斜0  2つ目 円弧-0,0 半径=5"), std::string::npos)
      << s.script.buf_atai;
}

// A sloped line, or a vertical one given by its angle, is an error when it misses. x=3 does cross
// the circle, but without ymin or ymax there is no telling which crossing is meant, so that is an
// error too.
TEST_F(LineValues, ALineThatMissesTheCircle) {
  // A general line: an error, never a made-up point.
  expect_errors({
      {{"kouten_rx", "0", "10", "0", "0", "0", "5", "xmax"}, "エラー　円に交差しません"},
      {{"daen_r", "0", "10", "1", "20", "0", "5"}, "エラー　円に交差しません"},
      {{"kowten_ry", "0", "0", "90", "9", "0", "5", "yma"}, "エラー　円に交差しません"},
      {{"kouten_ry", "x=3", "", "", "0", "0", "5"}, "エラー  ymin ymax 　記述がない可能性があります" "kouten_ry"},
      {{"kouten_rx", "0", "0", "0", "node", "9", "1"}, "Error　Node 9 does not exists."},
  });
  // x= and y= lines say so in the description: the value D, or no value.
  EXPECT_EQ(run({"kouten_ry", "x=6", "", "", "0", "0", "5", "ymax"}), -11);
  // -11 is 25 - 36, the square of the radius less the square of the distance 6. The items count as
  // recognised and err_flag stays clear, so a script gets this number as the value and the miss is
  // told in the description.
  EXPECT_TRUE(s.script.zahyoux);
  EXPECT_TRUE(s.script.buf_atai.ends_with("エラー　円に交差しません")) << s.script.buf_atai;
  EXPECT_FALSE(s.script.err_flag);
  // The horizontal line misses by the same amount but returns kMissing, not -11.
  EXPECT_EQ(run({"kouten_rx", "y=6", "", "", "0", "0", "5", "xmax"}), kMissing);
  EXPECT_TRUE(s.script.zahyoux);
  EXPECT_FALSE(s.script.err_flag);
}

// English mode: the description a value line prints is English through and
// through, the missed circle included.
TEST_F(LineValues, EnglishModeDescribesInEnglish) {
  // Set once for the whole loop, so it has to survive the reset in run().
  s.app.eng_mode = true;
  const struct {
    std::vector<std::string> items;
    std::string shows;
  } cases[] = {
      {{"kouten_ry", "x=6", "", "", "0", "0", "5", "ymax"}, "Error Line does not cross the circle."},
      {{"kouten_rx", "y=6", "", "", "0", "0", "5", "xmax"}, "Error Line does not cross the circle."},
      {{"kouten_rx", "0", "0", "0", "0", "0", "5", "xmax"}, "Larger cross X Line(0,0) Slope0 2nd arc-0,0 Radius=5"},
      {{"kouten_rym", "0", "0", "1", "0", "0", "2"}, "Cross Y at the smaller X Line(0,0) Slope1"},
      {{"daen_r", "0", "0", "0", "10", "0", "5"}, "Distance to the arc Line(0,0) Slope0 2nd arc-10,0 Radius=5"},
      {{"kouten_ry", "x=3", "", "", "0", "0", "5", "ymax"}, " 1st line- x=3 2nd arc center=0,0 Radius=5"},
      {{"kouten_x", "0", "0", "1", "0", "4", "-1"}, "Line(0,0) Slope1 Line(0,4) Slope-1+- signs read Cross_x="},
      {{"kouten_x", "0", "0", "1", "0", "4", "-1", "5", "5"}, "+- both sides tried k1_2(1_2) Cross_x="},
      {{"kouten_x", "nk", "1", "1", "na", "3", "-45"}, " Line(Node)1 Slope1 Line(0,4) Slope-45(angle)"},
      {{"kouten_y", "node", "1", "2", "node", "3", "4"}, "Line1-2 Line3-4"},
      {{"kouten_x", "0", "0", "2", "y=4"}, " 2nd line-y="},
      {{"sessen_px", "0", "0", "1", "0", "2"}, " Arc center(X,Y)=(0,2) Tangent point x="},
      {{"sessen_px", "0", "0", "1", "0", "2", "kyori"}, "Distance from the line (radius)="},
      {{"quadp", "1", "-3", "2"}, "(Larger root of the equation 1*x*x -3 *x2=0"},
  };
  for (const auto& c : cases) {
    run(c.items);
    // The text is converted from the code page before it is searched, because the expected parts
    // and has_japanese work on UTF-8.
    const std::string shown = platform::cp932_to_utf8_lossy(s.script.buf_atai);
    EXPECT_NE(shown.find(c.shows), std::string::npos) << c.items[0] << ": " << shown;
    // The expected part covers a fragment of the description; this check covers the whole of it,
    // so one phrase left in Japanese is enough to fail.
    EXPECT_FALSE(test::has_japanese(shown)) << shown;
    EXPECT_TRUE(shown.starts_with(" Temporary Value a set to ")) << shown;
  }
}

}  // namespace
}  // namespace kv::script
