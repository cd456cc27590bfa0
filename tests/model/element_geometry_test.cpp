#include "model/element_geometry.h"

#include <gtest/gtest.h>

#include "commands/element/elem_check.h"
#include "script/messages.h"
#include "support/test_support.h"

#include <climits>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/waits.h"
#include "script/script_state.h"
#include "shell/session.h"

namespace kv::model {
namespace {

class ElementGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 40, 120));
    script::reset_for_run(s);
  }

  void node(int n, double x, double y, double z) {
    ModelStore& m = s.model;
    int r = ++m.node_count;
    m.node_num[r] = n;
    m.node_index[n] = r;
    m.node_xyz[r][1] = x;
    m.node_xyz[r][2] = y;
    m.node_xyz[r][3] = z;
  }
  // An element selected by the script (column 2), not shown (column 1).
  int elem(std::initializer_list<int> nodes, int prop = 1, int type = 1, bool selected = true) {
    ModelStore& m = s.model;
    int e = ++m.elem_count;
    m.elem_node[e] = {};
    int k = 1;
    for (int n : nodes) m.elem_node[e][k++] = n;
    m.elem_attr[e][1] = prop;
    m.elem_attr[e][2] = 1;
    m.elem_attr[e][3] = type;
    m.elem_attr[e][4] = e;
    m.elem_flag[e][2] = selected;
    return e;
  }
  // Unit cube on nodes base+1..base+8, corners 1..4 counter-clockwise seen from 5..8.
  void cube_nodes(int base, double x0 = 0) {
    const double p[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                            {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (int k = 0; k < 8; ++k) node(base + k + 1, x0 + p[k][0], p[k][1], p[k][2]);
  }
  int cube(int b) { return elem({b + 1, b + 2, b + 3, b + 4, b + 5, b + 6, b + 7, b + 8}); }
  int cube_top_first(int b) { return elem({b + 5, b + 6, b + 7, b + 8, b + 1, b + 2, b + 3, b + 4}); }

  std::vector<std::string> messages() const {
    return {s.script.process_list.begin(), s.script.process_list.end()};
  }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(ElementGeometryTest, UnitCubeVolume) {
  cube_nodes(0);
  int e = cube(0);
  EXPECT_DOUBLE_EQ(Hexa_taiseki(s.model, e), 2.0);
  EXPECT_DOUBLE_EQ(Hexa_taiseki(s.model, -e), 2.0);  // a negated index measures the same element
  EXPECT_DOUBLE_EQ(solid_taiseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, s.ui, script::message_channel(s), 3, 2, 1.0), 1.0);
  EXPECT_DOUBLE_EQ(solid_taiseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, s.ui, script::message_channel(s), 3, 2, 2.0), 8.0);
  EXPECT_TRUE(s.elem.omosa_shown);
  EXPECT_EQ(s.elem.taiseki_panel, "体積");
  EXPECT_TRUE(messages().empty());
}

TEST_F(ElementGeometryTest, CubeNumberedFromTheTopIsLeftHanded) {
  cube_nodes(0);
  int e = cube_top_first(0);
  EXPECT_DOUBLE_EQ(Hexa_taiseki(s.model, e), -2.0);
  EXPECT_TRUE(is_left_handed(s.model, e));
  EXPECT_DOUBLE_EQ(solid_taiseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, s.ui, script::message_channel(s), 3, 2, 1.0), -1.0);
  EXPECT_EQ(messages(), std::vector<std::string>{"左回転のソリッド要素が存在します"});
  EXPECT_FALSE(s.script.err_flag);  // a plain notice: the run goes on

  // From the panel (no script line) the notice is a message box.
  script::reset_for_run(s);
  EXPECT_DOUBLE_EQ(solid_taiseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, s.ui, script::message_channel(s), 0, 2, 1.0), -1.0);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"左回転のソリッド要素が存在します"});
  EXPECT_TRUE(messages().empty());
}

TEST_F(ElementGeometryTest, TetrahedronVolumes) {
  node(1, 0, 0, 0);
  node(2, 1, 0, 0);
  node(3, 0, 1, 0);
  node(4, 0, 0, 1);
  int e = elem({1, 2, 3, 4}, -1);  // four nodes and a negative property: a tetrahedron
  EXPECT_DOUBLE_EQ(tetra_taiseki(s.model, e), 1.0);
  EXPECT_DOUBLE_EQ(solid_taiseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, s.ui, script::message_channel(s), 1, 2, 1.0), 1.0 / 6.0);
  // Swapping two corners turns it left-handed.
  int left = elem({2, 1, 3, 4}, -1, 1, false);
  EXPECT_DOUBLE_EQ(tetra_taiseki(s.model, left), -1.0);
  EXPECT_TRUE(is_left_handed(s.model, left));
  // A second-order tetrahedron is measured on its corners.
  for (int n = 5; n <= 10; ++n) node(n, 0.1 * n, 0, 0);
  int quad = elem({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1, 1, false);
  EXPECT_EQ(volume_kind(s.model, quad), MeasureKind::QuadTetra);
  EXPECT_DOUBLE_EQ(tetra_taiseki(s.model, quad), 1.0);
}

TEST_F(ElementGeometryTest, PyramidVolumeAndWedgeVolume) {
  cube_nodes(0);
  node(20, 0.5, 0.5, 1.0);
  int p = elem({1, 2, 3, 4, 20});
  EXPECT_EQ(measure_kind(s.model, p), MeasureKind::Pyramid);
  EXPECT_NEAR(Pira_taiseki(s.model, p), 2.0 / 3.0, 1e-15);  // twice 1/3
  int w = elem({1, 2, 3, 3, 5, 6, 7, 7});
  EXPECT_EQ(measure_kind(s.model, w), MeasureKind::Wedge);
  EXPECT_NEAR(Hexa_taiseki(s.model, w), 1.0, 1e-15);  // twice the half cube
}

TEST_F(ElementGeometryTest, FaceAreasInTheAreaTotal) {
  cube_nodes(0);
  node(30, 0, 0, 0);
  node(31, 1, 0, 0);
  node(32, 0, 1, 0);
  node(33, 0, 0, 1);
  node(34, 1, 0, 1);
  node(35, 0, 1, 1);
  struct Case {
    std::vector<int> nodes;
    int prop, men;
    double area;
  } cases[] = {
      {{1, 2, 3, 4, 5, 6, 7, 8}, 1, 2, 1.0},            // cube, top face
      {{1, 2, 3, 4, 5, 6, 7, 8}, 1, 3, 1.0},            // cube, side face
      {{1, 2, 3, 4, 5, 6, 7, 8}, 1, 7, 0.0},            // no such face: nothing, no refusal
      {{30, 31, 32, 32, 33, 34, 35, 35}, 1, 1, 0.5},    // wedge bottom: unit right triangle
      {{30, 31, 32, 32, 33, 34, 35, 35}, 1, 3, 1.0},    // wedge side quadrilateral
      {{30, 31, 32, 33}, -1, 1, 0.5},                   // tetrahedron face 1
      {{30, 31, 32, 33}, -1, 3, std::sqrt(3.0) / 2.0},  // its slanted face
      {{30, 31, 32, 32}, 1, 1, 0.5},                    // triangular shell
      {{1, 2, 3, 4}, 1, 1, 1.0},                        // square shell
  };
  for (const Case& c : cases) {
    ModelStore& m = s.model;
    m.elem_count = 0;
    script::reset_for_run(s);
    int e = ++m.elem_count;
    m.elem_node[e] = {};
    for (std::size_t k = 0; k < c.nodes.size(); ++k) m.elem_node[e][k + 1] = c.nodes[k];
    m.elem_attr[e] = {0, c.prop, 1, 1, 1};
    m.elem_flag[e][2] = true;
    // A second, unmarked element keeps the one-element debugging line out of the way.
    ++m.elem_count;
    EXPECT_NEAR(solid_shell_menseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, script::message_channel(s), 2, 2, c.men, 1.0), c.area, 1e-15) << c.nodes[0] << " men " << c.men;
    EXPECT_TRUE(messages().empty()) << c.nodes[0] << " men " << c.men;
    EXPECT_NEAR(solid_shell_menseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, script::message_channel(s), 2, 2, c.men, 3.0), 9.0 * c.area, 1e-14);
  }
  EXPECT_EQ(s.elem.taiseki_panel, "面積");
  EXPECT_FALSE(s.elem.omosa_shown);
}

TEST_F(ElementGeometryTest, SingleFaceOperationsFollowTheirTables) {
  cube_nodes(0);
  node(20, 0.5, 0.5, 1.0);
  int p = elem({1, 2, 3, 4, 20});
  EXPECT_DOUBLE_EQ(Pira_menseki(s.model, p, 1), 2.0);
  EXPECT_NEAR(Pira_menseki(s.model, p, 2), std::sqrt(1.25), 1e-15);
  EXPECT_DOUBLE_EQ(Pira_menseki(s.model, p, 6), 0.0);
  EXPECT_DOUBLE_EQ(Tri_menseki(s.model, p, 0), 0.0);
  EXPECT_DOUBLE_EQ(Tetra_menseki(s.model, p, 5), 0.0);
  EXPECT_DOUBLE_EQ(HEX_shell_menseki(s.model, p, -1), 0.0);
}

TEST_F(ElementGeometryTest, AreaTotalRefusesShellsOnAnotherFace) {
  cube_nodes(0);
  elem({1, 2, 3, 4});
  elem({5, 6, 7, 8});
  EXPECT_DOUBLE_EQ(solid_shell_menseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, script::message_channel(s), 4, 2, 2, 1.0), -1.0);
  EXPECT_EQ(s.elem.taiseki_hyouji, "面番号不適切");
  // The debugging line is listed first, so the refusal stays the error shown.
  EXPECT_EQ(messages(), (std::vector<std::string>{" men=2", "エラー　シェル要素は　面番号１に設定願います"}));
  EXPECT_EQ(s.win.error_box_text, "エラー　シェル要素は　面番号１に設定願います");
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_TRUE(ui.notices.empty());
}

TEST_F(ElementGeometryTest, EmptyModelLogsTheFaceNumberWithoutABox) {
  EXPECT_DOUBLE_EQ(solid_shell_menseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, script::message_channel(s), 0, 1, 1, 1.0), 0.0);
  EXPECT_EQ(messages(), std::vector<std::string>{" men=1"});
  EXPECT_TRUE(ui.notices.empty());
  EXPECT_FALSE(s.script.err_flag);
  EXPECT_FALSE(s.app.stop_flag);

  // Elements, none marked: no line at all.
  script::reset_for_run(s);
  cube_nodes(0);
  elem({1, 2, 3, 4}, 1, 1, false);
  elem({5, 6, 7, 8}, 1, 1, false);
  EXPECT_DOUBLE_EQ(solid_shell_menseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, script::message_channel(s), 0, 2, 1, 1.0), 0.0);
  EXPECT_TRUE(messages().empty());
}

TEST_F(ElementGeometryTest, VolumeTotalOverShells) {
  cube_nodes(0);
  node(20, 0.5, 0.5, 1.0);
  elem({1, 2, 3, 4});
  elem({5, 6, 7, 8});
  elem({1, 2, 3, 4, 20});  // a five-node row counts as a shell here
  EXPECT_DOUBLE_EQ(solid_taiseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, s.ui, script::message_channel(s), 2, 2, 1.0), -1.0);
  EXPECT_EQ(messages(), std::vector<std::string>{"エラー　要素不適切です　選択域にシェルが存在します"});
  EXPECT_EQ(s.elem.taiseki_hyouji, "不適切要素");
  EXPECT_FALSE(s.elem.omosa_shown);

  script::reset_for_run(s);
  EXPECT_DOUBLE_EQ(solid_taiseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, s.ui, script::message_channel(s), 2, 2, -1.0), 3.0);  // the shell areas
  EXPECT_DOUBLE_EQ(solid_taiseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, s.ui, script::message_channel(s), 2, 2, 0.0), 0.0);
  EXPECT_TRUE(messages().empty());
}

TEST_F(ElementGeometryTest, VolumeTotalRefusesSolidsForANegativeScale) {
  cube_nodes(0);
  cube(0);
  EXPECT_DOUBLE_EQ(solid_taiseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, s.ui, script::message_channel(s), 2, 2, -1.0), -1.0);
  EXPECT_EQ(messages(), std::vector<std::string>{"エラー　要素不適切です　選択域にソリッドが存在します"});
  EXPECT_EQ(s.elem.taiseki_hyouji, "不適切要素");
  EXPECT_TRUE(s.elem.omosa_shown);
}

TEST_F(ElementGeometryTest, ShellsAndSolidsTogetherAreRefused) {
  cube_nodes(0);
  cube(0);
  elem({1, 2, 3, 4});
  const std::string mixed = "エラー　要素不適切です　ソリッド体積計算  　シェル面積計算　混在はできません";
  EXPECT_DOUBLE_EQ(solid_shell_menseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, script::message_channel(s), 2, 2, 1, 1.0), -1.0);
  EXPECT_EQ(messages(), std::vector<std::string>{mixed});
  EXPECT_EQ(s.elem.taiseki_hyouji, "混在シェルソリッド");
  script::reset_for_run(s);
  s.elem.taiseki_hyouji.clear();
  EXPECT_DOUBLE_EQ(solid_taiseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, s.ui, script::message_channel(s), 2, 2, 1.0), -1.0);
  EXPECT_EQ(messages(), std::vector<std::string>{mixed});
  EXPECT_EQ(s.elem.taiseki_hyouji, "混在シェルソリッド");
}

TEST_F(ElementGeometryTest, BarsOnlyMeasureNothing) {
  cube_nodes(0);
  elem({1, 2});
  elem({2, 3});
  EXPECT_DOUBLE_EQ(solid_shell_menseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, script::message_channel(s), 2, 2, 1, 1.0), 0.0);
  EXPECT_DOUBLE_EQ(solid_taiseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, s.ui, script::message_channel(s), 2, 2, 1.0), 0.0);
  EXPECT_TRUE(messages().empty());
}

TEST_F(ElementGeometryTest, MissingNodesAndBadIndicesMeasureZero) {
  cube_nodes(0);
  int e = elem({1, 2, 3, 99}, -1);  // node 99 has no row
  EXPECT_DOUBLE_EQ(tetra_taiseki(s.model, e), 0.0);
  EXPECT_DOUBLE_EQ(Tetra_menseki(s.model, e, 1), 1.0);  // corners 1, 2, 3 are there
  EXPECT_DOUBLE_EQ(Tetra_menseki(s.model, e, 2), 0.0);
  int h = elem({1, 2, 3, 4, 5, 6, 7, 1000});  // beyond the node-number lookup
  EXPECT_TRUE(std::isfinite(Hexa_taiseki(s.model, h)));
  EXPECT_DOUBLE_EQ(HEX_shell_menseki(s.model, h, 2), 1.0);  // the triangle 5, 6, 7 alone
  for (int bad : {0, 41, 1000000, INT_MIN, INT_MAX}) {
    EXPECT_DOUBLE_EQ(Hexa_taiseki(s.model, bad), 0.0) << bad;
    EXPECT_DOUBLE_EQ(HEX_shell_menseki(s.model, bad, 1), 0.0) << bad;
    EXPECT_FALSE(is_left_handed(s.model, bad)) << bad;
    EXPECT_EQ(define_nm(s.model, bad), 0) << bad;
    solid_kaiten_rev(s.model, bad);
  }
  // A flag column outside the table marks nothing.
  EXPECT_DOUBLE_EQ(solid_taiseki_all(s.model, {s.elem.taiseki_hyouji, s.elem.taiseki_panel, s.elem.omosa_shown}, s.ui, script::message_channel(s), 2, 9, 1.0), 0.0);
}

TEST_F(ElementGeometryTest, NodeCounts) {
  struct Case {
    std::vector<int> slots;
    int nm;
  } cases[] = {
      {{1, 2}, 2},
      {{1, 2, 3, 0}, 2},
      {{1, 2, 3, 4}, 4},
      {{1, 2, 3, 4, 5}, 4},  // a pyramid row has slot 8 empty
      {{1, 2, 3, 4, 5, 0, 7, 8}, 5},
      {{1, 2, 3, 3, 5, 6, 7, 7}, 6},
      {{1, 2, 3, 4, 5, 6, 7, 8}, 8},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10},
  };
  for (const Case& c : cases) {
    s.model.elem_node[1] = {};
    for (std::size_t k = 0; k < c.slots.size(); ++k) s.model.elem_node[1][k + 1] = c.slots[k];
    EXPECT_EQ(define_nm(s.model, 1), c.nm) << c.slots.size();
  }
}

TEST_F(ElementGeometryTest, ReversingSolids) {
  cube_nodes(0);
  int e = cube_top_first(0);
  const TElemNodeRow original = s.model.elem_node[e];
  solid_kaiten_rev(s.model, e);
  EXPECT_DOUBLE_EQ(Hexa_taiseki(s.model, e), 2.0);
  solid_kaiten_rev(s.model, e);
  EXPECT_EQ(s.model.elem_node[e], original);
  solid_kaiten_rev(s.model, -e);
  EXPECT_DOUBLE_EQ(Hexa_taiseki(s.model, e), 2.0);
  solid_kaiten_rev(s.model, -e);
  EXPECT_EQ(s.model.elem_node[e], original);

  int w = elem({1, 2, 3, 3, 5, 6, 7, 7});
  s.model.elem_node[w][0] = 6;
  solid_kaiten_rev(s.model, -w);
  EXPECT_EQ(s.model.elem_node[w], (TElemNodeRow{6, 3, 2, 1, 1, 7, 6, 5, 5, 0, 0}));

  int shell = elem({1, 2, 3, 4});
  solid_kaiten_rev(s.model, shell);
  EXPECT_EQ(s.model.elem_node[shell], (TElemNodeRow{0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ElementGeometryTest, MarkingLeftHandedSolidsBySelectionMode) {
  cube_nodes(0);
  const int right = cube(0), left = cube_top_first(0), shell = elem({1, 2, 3, 4});
  std::string status;
  int shown_count = -1;
  s.elem.show_orientation_status = [&](std::string_view t, int n) {
    status = t;
    shown_count = n;
  };
  struct Case {
    int mode;
    bool r, l, sh;
  } cases[] = {
      {0, false, true, false}, {5, false, true, false}, {2, true, true, false},
      {1, false, true, false}, {-1, true, false, false}, {-2, true, false, true},
      {-7, true, false, true},
  };
  for (const Case& c : cases) {
    // Marks before: the right-handed and the left-handed cube.
    s.model.elem_flag[right][1] = true;
    s.model.elem_flag[left][1] = true;
    s.model.elem_flag[shell][1] = false;
    s.sel.sel_mode = c.mode;
    commands::solid_uraomo_Select(s, 0, -1);
    EXPECT_EQ(s.model.elem_flag[right][1], c.r) << c.mode;
    EXPECT_EQ(s.model.elem_flag[left][1], c.l) << c.mode;
    EXPECT_EQ(s.model.elem_flag[shell][1], c.sh) << c.mode;
    EXPECT_EQ(s.sel.esel_count, int{c.r} + int{c.l} + int{c.sh}) << c.mode;
    EXPECT_EQ(shown_count, s.sel.esel_count);
    EXPECT_EQ(status, " 左回転を抽出");
  }
  // The right-handed choice marks the other solids.
  s.sel.sel_mode = 0;
  commands::solid_uraomo_Select(s, 0, 1);
  EXPECT_TRUE(s.model.elem_flag[right][1]);
  EXPECT_FALSE(s.model.elem_flag[left][1]);
  EXPECT_FALSE(s.model.elem_flag[shell][1]);
  EXPECT_EQ(status, " 右回転を抽出");
  // A second-order shell is never left-handed.
  s.model.elem_attr[left][3] = -1;
  EXPECT_FALSE(is_left_handed(s.model, left));
}

TEST_F(ElementGeometryTest, KindCheckOverBarsAndShells) {
  cube_nodes(0);
  elem({1, 2});
  elem({1, 2, 3, 4});
  EXPECT_FALSE(shell_solid_check(s.model, script::message_channel(s), s.script.line_tok[5], 5, 100));
  const std::vector<std::string> expected{
      "エラー 要素タイプ混在   (All_Type) 構成節点数変動　最小-最大=2-要素番号1-4-要素番号2 ⑤を  "
      "-100(未処理) で回避可能(バー)(シェル) 混在"};
  EXPECT_EQ(messages(), expected);
  EXPECT_TRUE(s.script.err_flag);

  script::reset_for_run(s);
  s.app.eng_mode = true;
  EXPECT_FALSE(shell_solid_check(s.model, script::message_channel(s), s.script.line_tok[5], 5, 0));  // 0 is taken as 100
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0],
            "ERROR Elements has checked and operation has stopped due to error.  Mixing of  (All_Type)"
            " number of the elements nodes change  set 4th item to shell34 or solid68(Bar)(Shell)");
}

TEST_F(ElementGeometryTest, KindCheckAllowances) {
  cube_nodes(0);
  cube(0);
  elem({1, 2, 3, 3, 5, 6, 7, 7});
  EXPECT_FALSE(shell_solid_check(s.model, script::message_channel(s), s.script.line_tok[5], 5, 3));
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0],
            "エラー 要素タイプ混在  (Solid) 構成節点数変動　最小-最大=6-要素番号2-8-要素番号1 ⑤を Solid68 "
            "-100(未処理) で回避可能(ソリッド)");
  script::reset_for_run(s);
  s.script.line_tok[5] = "solid68";
  EXPECT_TRUE(shell_solid_check(s.model, script::message_channel(s), s.script.line_tok[5], 5, 3));
  EXPECT_TRUE(messages().empty());

  // First- and second-order shells: allowed by "12" only.
  s.model.elem_count = 0;
  elem({1, 2, 3, 4});
  elem({1, 2, 3, 4, 5, 6, 7, 8}, 1, -1);  // eight nodes, negative type: a second-order shell
  s.script.line_tok[5] = "shell12";
  EXPECT_TRUE(shell_solid_check(s.model, script::message_channel(s), s.script.line_tok[5], 5, 2));
  s.script.line_tok[5] = "x";
  EXPECT_FALSE(shell_solid_check(s.model, script::message_channel(s), s.script.line_tok[5], 5, 2));
  EXPECT_NE(messages().back().find(" 次数変動　最小-最大=1-1-2-2 ⑤を shell12 -100(未処理) で回避可能"), std::string::npos);
}

TEST_F(ElementGeometryTest, KindCheckSelectionsAndColumns) {
  cube_nodes(0);
  EXPECT_FALSE(shell_solid_check(s.model, script::message_channel(s), s.script.line_tok[5], 1, 2));
  EXPECT_EQ(messages(), std::vector<std::string>{"エラー　選択要素がありません"});
  script::reset_for_run(s);
  EXPECT_TRUE(shell_solid_check(s.model, script::message_channel(s), s.script.line_tok[5], 1, -100));  // no check at all
  EXPECT_TRUE(messages().empty());

  // Five-node rows belong to no class: refused whatever is asked.
  elem({1, 2, 3, 4, 5, 0, 7, 8});
  for (int k : {1, 2, 3, 100, 0, 7}) {
    script::reset_for_run(s);
    EXPECT_FALSE(shell_solid_check(s.model, script::message_channel(s), s.script.line_tok[5], 1, k)) << k;
  }
  // Negative k looks at the shown elements.
  s.model.elem_count = 0;
  int bar = elem({1, 2}, 1, 1, false);
  s.model.elem_flag[bar][1] = true;
  script::reset_for_run(s);
  EXPECT_TRUE(shell_solid_check(s.model, script::message_channel(s), s.script.line_tok[5], 1, -1));
  EXPECT_FALSE(shell_solid_check(s.model, script::message_channel(s), s.script.line_tok[5], 1, 1));
}

TEST_F(ElementGeometryTest, SelectionAndModelClasses) {
  cube_nodes(0);
  node(11, 0, 0, 2);
  node(12, 1, 0, 2);
  const int bar = elem({11, 12});
  const int shell = elem({1, 2, 3, 4});
  const int solid = cube(0);
  auto only = [&](std::initializer_list<int> on) {
    for (int e = 1; e <= s.model.elem_count; ++e) s.model.elem_flag[e][2] = false;
    for (int e : on) s.model.elem_flag[e][2] = true;
    return shell_only_check(s.model, 2);
  };
  EXPECT_EQ(only({bar, shell}), 1);
  EXPECT_EQ(only({shell}), 1);
  EXPECT_EQ(only({solid, bar}), 3);
  EXPECT_EQ(only({solid, shell}), 3);
  EXPECT_EQ(only({solid}), 2);
  EXPECT_EQ(only({bar}), 0);
  EXPECT_EQ(only({}), 0);

  solid_only_check(s.model, s.elem.solid_only, s.elem.shell_only);
  EXPECT_FALSE(s.elem.solid_only);
  EXPECT_FALSE(s.elem.shell_only);
  s.model.elem_node[shell] = s.model.elem_node[solid];
  solid_only_check(s.model, s.elem.solid_only, s.elem.shell_only);
  EXPECT_TRUE(s.elem.solid_only);
}

TEST_F(ElementGeometryTest, MixedNodeCounts) {
  EXPECT_TRUE(konzai(s.model));  // no elements
  cube_nodes(0);
  cube(0);
  cube_top_first(0);
  EXPECT_FALSE(konzai(s.model));
  elem({1, 2, 3, 3, 5, 6, 7, 7});
  EXPECT_TRUE(konzai(s.model));
}

TEST_F(ElementGeometryTest, ShellCheckStopsAtTheFirstShownShell) {
  cube_nodes(0);
  int colour = 0;
  const int a = elem({1, 2, 3, 4}, 1, 1, false);
  const int b = cube(0);
  s.model.elem_flag[b][2] = false;
  EXPECT_FALSE(shell_check(s.model, colour));  // nothing shown
  EXPECT_EQ(colour, RColor(255, 255, 255));
  s.model.elem_flag[a][1] = true;
  s.model.elem_flag[b][1] = true;
  EXPECT_TRUE(shell_check(s.model, colour));
  EXPECT_EQ(colour, RColor(255, 210, 210));  // the solid after the shell is not looked at
  std::swap(s.model.elem_node[a], s.model.elem_node[b]);
  EXPECT_TRUE(shell_check(s.model, colour));
  EXPECT_EQ(colour, RColor(210, 255, 210));
}

}  // namespace
}  // namespace kv::model
