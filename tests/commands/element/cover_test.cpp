// The cover settings, the R-cover command and the heat-absorbing pipes.
#include <cmath>
#include <set>
#include <string>

#include "commands/element/cover.h"
#include "commands/element/elem_fixture.h"
#include "commands/element/element_state.h"
#include "common/heat_state.h"
#include "model/coords.h"
#include "script/dispatch_state.h"

namespace kv::commands::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Fixture for the cover and pipe commands. English mode is off because the tests compare the
// Japanese message texts.
struct Cover : ElemFixture {
  Cover() { s.app.eng_mode = false; }

  // The rcover command refuses to run without this setting, as RefusedContours shows. Entries 1
  // and up hold the origin, here zero.
  void cylindrical() { s.model.csys = {11, 0, 0, 0, 0, 0, 0}; }
  // n selected nodes numbered from `first` on an arc of radius r at height z.
  void arc(int n, double from, double to, double r = 100, double z = 0, int first = 1) {
    auto& m = s.model;
    for (int k = 0; k < n; ++k) {
      const int row = put_node(first + k);
      // Both ends are included, so n nodes leave n - 1 steps: nine nodes from 0 to 90 stand 11.25
      // degrees apart. n must be at least 2, or the division gives NaN. A full circle therefore
      // ends one step early, at 330 degrees for twelve nodes, so that no node falls on the first.
      const double a = (from + (to - from) * k / (n - 1)) * kPi / 180;
      m.node_xyz[static_cast<std::size_t>(row)] = {0, r * std::cos(a), r * std::sin(a), z, 0, 0, 0};
      m.node_flag[static_cast<std::size_t>(row)][2] = true;
    }
  }
  // n selected nodes evenly round a full circle.
  void circle(int n, double r = 100) { arc(n, 0, 360.0 * (n - 1) / n, r); }
  // Looks for NaN or infinity in the three coordinates of each row in use, which a division by
  // zero in the cover geometry would leave.
  bool all_finite() const {
    for (int r = 1; r <= s.model.node_count; ++r)
      for (int c = 1; c <= 3; ++c)
        if (!std::isfinite(s.model.node_xyz[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])) return false;
    return true;
  }
};

TEST_F(Cover, DivisionCommandAloneConfirmsTwoByTwo) {
  EXPECT_TRUE(cmd("rcover_ij"));
  EXPECT_EQ(last(),
            "分割数　　(I,J)= ( 2, 2 ) に設定しました。　Rカバーでは円筒ドームを作成します 以前の分割数=(2,2)　中心田の字　"
            "頂点メッシュ半径自動設定 bunc[6]=0");
  EXPECT_EQ(s.elem.cover_div_i, 2);
  EXPECT_EQ(s.elem.cover_judge_angle, 75);
}

TEST_F(Cover, DivisionCommandItems) {
  struct Case {
    const char* line;
    bool ok;
    int i, j, radius, angle, corner, judge;
  };
  const Case cases[] = {
      {"rcover_ij,3,2,0.5", false, 3, 2, 0, 0, 0, 75},
      {"rcover_ij,3,2,0.6", true, 3, 2, 600000, 0, 0, 75},
      {"rcover_ij,3,2,6.0", true, 3, 2, 6000000, 0, 0, 75},
      {"rcover_ij,3,2,AUTO,-30", true, 3, 2, 0, -300000, 0, 75},
      {"rcover_ij,3,2,,11", false, 3, 2, 0, 0, 0, 75},
      {"rcover_ij,4,3,,,,5,59", true, 4, 5, 0, 0, 5, 75},
      {"rcover_ij,4,3,,,,,60", true, 4, 3, 0, 0, 0, 60},
      {"rcover_ij,0,2", false, 0, 2, 0, 0, 0, 75},
      {"rcover_ij,101,3", false, 101, 3, 0, 0, 0, 75},
      {"rcover_ij,2,-5", false, 2, -5, 0, 0, 0, 75},
  };
  for (const Case& c : cases) {
    // Only the judge angle is put back between rows, because 60 is accepted and would stay, while
    // 59 leaves 75. Radius and angle are not put back, so their expected zeros also show that a
    // command clears the values of the row before.
    s.elem.cover_judge_angle = 75;
    EXPECT_EQ(cmd(c.line), c.ok) << c.line << " " << last();
    EXPECT_EQ(s.elem.cover_div_i, c.i) << c.line;
    EXPECT_EQ(s.elem.cover_div_j, c.j) << c.line;
    EXPECT_EQ(s.elem.cover_core_radius, c.radius) << c.line;
    EXPECT_EQ(s.elem.cover_core_angle, c.angle) << c.line;
    EXPECT_EQ(s.elem.cover_judge_angle, c.judge) << c.line;
    // The corner is compared only for accepted lines.
    if (c.ok) {
      EXPECT_EQ(s.elem.cover_corner_index, c.corner) << c.line;
    }
  }
  EXPECT_FALSE(cmd("rcover_ij,3,2,0.5"));
  EXPECT_EQ(last(), "エラー　0.6～2.5の間に設定願います　デフォルトは1.1程度（ブランク）");
  EXPECT_TRUE(cmd("Ｒカバー分割数,5,4"));
  EXPECT_EQ(s.elem.cover_div_i, 5);
  EXPECT_TRUE(cmd("rcover_ij,-4,-3"));
  EXPECT_EQ(last(), " 以前の分割数=(-4,-3)　中心田の字　頂点メッシュ半径自動設定 bunc[6]=0");
}

// Nine contour nodes with divisions 3 and 2 give six rows of nine nodes (54) and a core of 5 x 5
// (25), hence numbers 10 to 88. The elements are five rings of eight (40) and a core of 4 x 4
// (16).
TEST_F(Cover, QuarterCoverOfNineNodes) {
  cylindrical();
  arc(9, 0, 90);
  s.elem.cur_attr = {0, 3, 4, 5};
  ASSERT_TRUE(cmd("rcover_ij,3,2"));
  ASSERT_TRUE(cmd("rcover,10,0,,0,90,,,ns,ne,es,ee,nr")) << last();
  auto& m = s.model;
  // Reads a script variable by name. A missing one gives -1, which none of the expected values
  // equals, so the comparison fails.
  auto var = [&](const std::string& name) {
    for (int k = 1; k <= s.script.hensuu_count; ++k)
      if (s.script.hensuu_name[static_cast<std::size_t>(k)] == name) return s.script.hensuu_value[static_cast<std::size_t>(k)];
    return -1.0;
  };
  EXPECT_EQ(var("ns"), 10);
  EXPECT_EQ(var("ne"), 88);
  EXPECT_EQ(var("es"), 1);
  EXPECT_EQ(var("ee"), 56);
  EXPECT_EQ(var("nr"), 18);
  EXPECT_EQ(m.node_count, 9 + 54 + 25);
  EXPECT_EQ(m.elem_count, 40 + 16);
  for (int e = 1; e <= m.elem_count; ++e) {
    const auto r = row(e);
    // Corners start at 10, so the cover is built on its own nodes and not on contour nodes 1 to 9.
    // Zeros in slots 5 to 10 show that no element has more than four corners.
    for (int k = 1; k <= 4; ++k) EXPECT_GE(r[static_cast<std::size_t>(k)], 10) << e;
    for (int k = 5; k <= 10; ++k) EXPECT_EQ(r[static_cast<std::size_t>(k)], 0) << e;
    EXPECT_EQ(attr(e, 1), 3);
    EXPECT_EQ(attr(e, 2), 4);
    EXPECT_EQ(attr(e, 3), 5);
    // node_row must find each corner, or an element would refer to a node that was not made.
    for (int k = 1; k <= 4; ++k) EXPECT_GE(model::node_row(m, r[static_cast<std::size_t>(k)]), 1) << e;
  }
  EXPECT_TRUE(all_finite());
  // The first fillet row lies on the contour.
  const int r10 = model::node_row(m, 10);
  EXPECT_NEAR(m.node_xyz[static_cast<std::size_t>(r10)][1], 100, 1e-9);
  EXPECT_NEAR(m.node_xyz[static_cast<std::size_t>(r10)][3], 0, 1e-9);
  EXPECT_EQ(last().rfind("円筒カバー　 Ｚ座標＝0を作成しました。　R=10　　 節点番号は 10～88　選択部における開始点=1 ", 0), 0u) << last();
}

TEST_F(Cover, RefusedContours) {
  arc(9, 0, 90);
  EXPECT_FALSE(cmd("rcover,10,0,,0,90"));
  EXPECT_EQ(last(), "エラー　円筒座標系に指定されていません");
  // Dropping the rows lets the next arc start again at node 1 without the nine nodes of the first
  // refusal.
  s.model.node_count = 0;
  cylindrical();
  // Eleven nodes cannot be split into two equal halves, which a full circle needs.
  arc(11, 0, 330);
  EXPECT_FALSE(cmd("rcover,10,0,,0,360"));
  EXPECT_EQ(last(), "エラー　360度の円作成時　輪郭の節点数は、２で割切れる事が必要です 　選択節点数=11");
  EXPECT_EQ(s.model.node_count, 11);
  EXPECT_EQ(s.model.elem_count, 0);
}

// The negative number must be caught before the first node is written: the counts still show just
// the contour, and err_flag is set.
TEST_F(Cover, NegativeStartNumberIsRefusedBeforeAnythingIsMade) {
  cylindrical();
  arc(9, 0, 90);
  ASSERT_TRUE(cmd("rcover_ij,3,2"));
  EXPECT_FALSE(cmd("rcover,10,-100,,0,90"));
  EXPECT_EQ(last(), "エラー　rcover の2番目（開始節点番号）に負の値は指定できません。");
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(s.model.node_count, 9);
  EXPECT_EQ(s.model.elem_count, 0);
}

TEST_F(Cover, OriginGivenBackAfterTheSrError) {
  cylindrical();
  // An origin other than zero is needed here: with zero, a command that cleared the origin on its
  // error exit would go unnoticed.
  s.model.csys[1] = 7;
  arc(9, 0, 90);
  ASSERT_TRUE(cmd("rcover_ij,3,-1"));
  EXPECT_FALSE(cmd("rcover,0,0,,0,92"));
  EXPECT_NE(last().find("エラー　SR=0　にて指定不可です。"), std::string::npos) << last();
  EXPECT_EQ(s.model.csys[1], 7);
  EXPECT_EQ(s.model.csys[2], 0);
  EXPECT_EQ(s.model.node_count, 9);
}

TEST_F(Cover, CornerOnTheLastPositionIsRefused) {
  cylindrical();
  arc(9, 0, 90);
  // Corner position 8 is the last one with nine contour nodes, and the next index would be 9, past
  // the end. The division command accepts it because the contour is not known until rcover runs.
  ASSERT_TRUE(cmd("rcover_ij,3,2,,,,8"));
  EXPECT_FALSE(cmd("rcover,10,0,,0,90"));
  bool refused = false;
  // The whole list is searched, since the refusal with these indices need not be its last line.
  for (int k = 0; k < static_cast<int>(s.script.process_list.size()); ++k)
    refused = refused || s.script.process_list[k].find("k1=8 k2=0 ir[1]=9") != std::string::npos;
  EXPECT_TRUE(refused);
  EXPECT_TRUE(all_finite());
}

TEST_F(Cover, ReusedNumbersReplaceOldNodesWithAWarning) {
  cylindrical();
  // Old nodes 1 to 41 lie at z 50 and the contour takes 42 to 50. A cover starting at 1 thus meets
  // all fifty, and the model ends with 79 nodes instead of 129.
  nodes(1, 41);
  for (int r = 1; r <= 41; ++r) s.model.node_xyz[static_cast<std::size_t>(r)][3] = 50;
  arc(9, 0, 90, 100, 0, 42);
  ASSERT_TRUE(cmd("rcover_ij,3,2"));
  const auto before = s.script.process_list.size();
  EXPECT_TRUE(cmd("rcover,10,1,,0,90")) << last();
  // Two lines are added: the report of the cover and, after it, the warning.
  EXPECT_EQ(s.script.process_list.size(), before + 2);
  // 79 new numbers 1..79 replace old nodes 1..50 (the contour 42..50 included).
  EXPECT_EQ(last(), "注意　カバーと同じ番号の既存節点 50 個を置き換えました");
  // Numbers must be unique and the number-to-row index must agree with the rows. A replaced node
  // left in the table would break one or the other.
  std::set<int> seen;
  for (int r = 1; r <= s.model.node_count; ++r) EXPECT_TRUE(seen.insert(s.model.node_num[static_cast<std::size_t>(r)]).second);
  EXPECT_EQ(s.model.node_count, 79);
  for (int r = 1; r <= s.model.node_count; ++r) EXPECT_EQ(model::node_row(s.model, s.model.node_num[static_cast<std::size_t>(r)]), r);
}

TEST_F(Cover, TooLargeACoverIsRefusedBeforeAnythingIsMade) {
  cylindrical();
  // Ninety-nine contour nodes ask for more than the model can hold. The size is checked first, so
  // a refusal leaves no half-built cover to remove.
  arc(99, 0, 90);
  ASSERT_TRUE(cmd("rcover_ij,3,2"));
  EXPECT_FALSE(cmd("rcover,10,0,,0,90"));
  EXPECT_EQ(last(), "エラー　Rカバーの節点数又は要素数が上限を超えます");
  EXPECT_EQ(s.model.node_count, 99);
  EXPECT_EQ(s.model.elem_count, 0);
}

TEST_F(Cover, FullCircleReversesTheCoresOfBothHalves) {
  // Builds the same circle from an empty model and returns copies of the element rows, so both
  // results can be compared after the second build has overwritten the first.
  auto build = [&](bool reverse) {
    s.model.node_count = 0;
    s.model.elem_count = 0;
    cylindrical();
    circle(12);
    EXPECT_TRUE(cmd("rcover_ij,3,2"));
    // The flag is set just before the command that uses it, and the command must clear it so that
    // the next one does not reverse as well.
    s.dispatch.elem_reverse = reverse;
    EXPECT_TRUE(cmd("rcover,10,0,,0,360")) << last();
    EXPECT_FALSE(s.dispatch.elem_reverse);
    std::vector<std::array<int, 11>> rows;
    for (int e = 1; e <= s.model.elem_count; ++e) rows.push_back(row(e));
    return rows;
  };
  const auto plain = build(false);
  const auto reversed = build(true);
  ASSERT_EQ(plain.size(), reversed.size());
  int swapped = 0;
  // Equal rows belong to the rings, which keep their order. A reversed core element goes from 1,
  // 2, 3, 4 to 2, 1, 4, 3, which turns its direction round.
  for (std::size_t e = 0; e < plain.size(); ++e) {
    if (plain[e] == reversed[e]) continue;
    ++swapped;
    EXPECT_EQ(reversed[e][1], plain[e][2]);
    EXPECT_EQ(reversed[e][2], plain[e][1]);
    EXPECT_EQ(reversed[e][3], plain[e][4]);
    EXPECT_EQ(reversed[e][4], plain[e][3]);
  }
  // Each half of seven contour nodes has a core of 2 x 2 elements.
  EXPECT_EQ(swapped, 8);
  EXPECT_TRUE(all_finite());
}

// A J division of -1 leaves out fillet and core: four rings of eight elements on five rows of nine
// nodes. The first item, 20, is the width, so the rows run from radius 100 to 80. The reverse flag
// is cleared even though there is no core to reverse.
TEST_F(Cover, FlatRingHasNoCore) {
  cylindrical();
  arc(9, 0, 90);
  ASSERT_TRUE(cmd("rcover_ij,4,-1"));
  s.dispatch.elem_reverse = true;
  EXPECT_TRUE(cmd("Ｒカバー,20,0,,0,90")) << last();
  EXPECT_FALSE(s.dispatch.elem_reverse);
  EXPECT_EQ(s.model.elem_count, 4 * 8);
  EXPECT_EQ(s.model.node_count, 9 + 5 * 9);
  // The last row lies at radius 80.
  const auto& p = s.model.node_xyz[static_cast<std::size_t>(s.model.node_count)];
  EXPECT_NEAR(std::hypot(p[1], p[2]), 80, 1e-9);
}

TEST_F(Cover, ElemRevTwiceRestores) {
  const int e = put_elem({1, 2, 3, 4});
  // Swapping the corners in pairs gives 2, 1, 4, 3 and a second call gives 1, 2, 3, 4 again. The
  // last call, with 3, leaves this element as it is.
  elem_Rev(s, e, 4);
  EXPECT_EQ(row(e)[1], 2);
  EXPECT_EQ(row(e)[3], 4);
  elem_Rev(s, e, 4);
  elem_Rev(s, e, 3);
  EXPECT_EQ(row(e), (std::array<int, 11>{0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Cover, PipeWithoutBoilerData) {
  // Without boiler data the command is skipped and still succeeds, so a script goes on. The first
  // item is checked before that, which is why 3 is refused here too.
  EXPECT_TRUE(cmd("吸熱管,1,1,16,1,,1,0,0,0"));
  EXPECT_EQ(last(), "処理を省略  データ読んでないため");
  EXPECT_EQ(s.model.node_count, 0);
  EXPECT_FALSE(cmd("吸熱管,3"));
  EXPECT_EQ(last(), "エラー　1か２を設定します　下段が１　上段は２");
}

TEST_F(Cover, PipePlacingFormWithRadiiOnTheLine) {
  s.heat.boiler_loaded = true;
  const auto before = s.script.process_list.size();
  // The two radii at the end of the line place the nodes at 10 from the axis, and the 5 before
  // them is the height z.
  EXPECT_TRUE(cmd("吸熱管,1,1,12,1,,1,0,0,5,10,10")) << last();
  EXPECT_EQ(s.model.node_count, 12);
  EXPECT_EQ(s.script.process_list.size(), before + 2);
  EXPECT_EQ(last().rfind("N_TH… 10_", 0), 0u) << last();
  for (int r = 1; r <= 12; ++r) {
    const auto& p = s.model.node_xyz[static_cast<std::size_t>(r)];
    EXPECT_NEAR(std::hypot(p[1], p[2]), 10, 1e-9);
    EXPECT_EQ(p[3], 5);
  }
  // Angles 11 and 349: sixteen nodes, the first in sector 1, then running down.
  EXPECT_TRUE(cmd("吸熱管,1,11,349,101,,1,0,0,0,10,10")) << last();
  EXPECT_EQ(s.model.node_count, 28);
  const auto& th = s.elem.daen_th;
  // The first twelve nodes fill rows 1 to 12, so the second command begins at row 13. Row 13 has
  // the angle of sector 1 and row 14 that of sector 16, where the downward run starts.
  const auto& p1 = s.model.node_xyz[13];
  const auto& p2 = s.model.node_xyz[14];
  EXPECT_NEAR(p1[1], 10 * std::sin(th[1][1]), 1e-9);
  EXPECT_NEAR(p2[1], 10 * std::sin(th[16][1]), 1e-9);
}

TEST_F(Cover, PipeCorrectionUsesTheFallbackRadius) {
  nodes(1, 16);
  EXPECT_TRUE(cmd("吸熱管,1,16,1,0,0,,shuh,10,0")) << last();
  for (int r = 1; r <= 16; ++r) {
    const auto& p = s.model.node_xyz[static_cast<std::size_t>(r)];
    EXPECT_NEAR(std::hypot(p[1], p[2]), 10, 1e-9) << r;
  }
  // Only two nodes exist in the range 20 to 23, and the correction is refused with that count in
  // the message.
  nodes(20, 21);
  EXPECT_FALSE(cmd("吸熱管,20,23,1,0,0,,shu,10,0"));
  EXPECT_EQ(last(), "エラー　処理を実施しません　　選択点 = 2");
}

}  // namespace
}  // namespace kv::commands::test
