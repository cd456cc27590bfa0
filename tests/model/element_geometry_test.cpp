/*
 * Checks the volume, area, node-count and element-class routines on small elements with known
 * sizes. The single-element functions return multiples of the true size: areas, hexahedra, wedges
 * and pyramids come out doubled, tetrahedra six times. The totals undo this, apply the scale and
 * cover only elements marked in the given flag column. They also write the panel texts held by the
 * fixture, and refuse an unsuitable selection with -1 and a message.
 */
#include "model/element_geometry.h"

#include <gtest/gtest.h>

#include "support/floor_support.h"

#include <climits>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/waits.h"
#include "platform/ui_host.h"

namespace kv::model {
namespace {

class ElementGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kv::test::small_store(m, 40, 120)); }

  void node(int n, double x, double y, double z) {
    int r = ++m.node_count;
    m.node_num[r] = n;
    m.node_index[n] = r;
    m.node_xyz[r][1] = x;
    m.node_xyz[r][2] = y;
    m.node_xyz[r][3] = z;
  }
  // An element selected by the script (column 2), not shown (column 1).
  int elem(std::initializer_list<int> nodes, int prop = 1, int type = 1, bool selected = true) {
    int e = ++m.elem_count;
    // Tests set elem_count back to 0 and reuse rows, so leftover slots must be cleared or they
    // would change the node count.
    m.elem_node[e] = {};
    int k = 1;
    for (int n : nodes) m.elem_node[e][k++] = n;
    m.elem_attr[e][1] = prop;
    m.elem_attr[e][2] = 1;
    m.elem_attr[e][3] = type;
    // The element number equals the row, which is why messages can be checked against rows.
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
  // Listing the top corners first turns the same cube left-handed.
  int cube_top_first(int b) { return elem({b + 5, b + 6, b + 7, b + 8, b + 1, b + 2, b + 3, b + 4}); }

  std::vector<std::string> messages() const { return log.lines; }
  void clear_messages() {
    // Both lists are emptied together so that they stay the same length.
    log.lines.clear();
    log.at.clear();
  }

  ModelStore m;
  kv::test::MessageLog log;
  platform::HeadlessUiHost ui;
  // The volume panel's texts, as the element state starts them.
  std::string note = "0";
  // The totals write through these fields, so a value left by one call is still there at the next.
  std::string caption = "面積";
  bool weight_shown = false;
  bool solid_only = false;
  bool shell_only = false;
  std::string item5;  // item 5 of the script line
};

TEST_F(ElementGeometryTest, UnitCubeVolume) {
  cube_nodes(0);
  int e = cube(0);
  // Twice the true volume of 1.
  EXPECT_DOUBLE_EQ(Hexa_taiseki(m, e), 2.0);
  EXPECT_DOUBLE_EQ(Hexa_taiseki(m, -e), 2.0);  // a negated index measures the same element
  EXPECT_DOUBLE_EQ(solid_taiseki_all(m, {note, caption, weight_shown}, ui, log.channel(), 3, 2, 1.0), 1.0);
  // The last argument is the length scale, so doubling it multiplies the volume by 2 x 2 x 2 = 8.
  // The argument before it is the flag column.
  EXPECT_DOUBLE_EQ(solid_taiseki_all(m, {note, caption, weight_shown}, ui, log.channel(), 3, 2, 2.0), 8.0);
  EXPECT_TRUE(weight_shown);
  EXPECT_EQ(caption, "体積");
  EXPECT_TRUE(messages().empty());
}

TEST_F(ElementGeometryTest, TetrahedronVolumes) {
  node(1, 0, 0, 0);
  node(2, 1, 0, 0);
  node(3, 0, 1, 0);
  node(4, 0, 0, 1);
  int e = elem({1, 2, 3, 4}, -1);  // four nodes and a negative property: a tetrahedron
  // Six times the true volume of 1/6, which the total below brings back.
  EXPECT_DOUBLE_EQ(tetra_taiseki(m, e), 1.0);
  EXPECT_DOUBLE_EQ(solid_taiseki_all(m, {note, caption, weight_shown}, ui, log.channel(), 1, 2, 1.0), 1.0 / 6.0);
  // Swapping two corners turns it left-handed.
  int left = elem({2, 1, 3, 4}, -1, 1, false);
  EXPECT_DOUBLE_EQ(tetra_taiseki(m, left), -1.0);
  EXPECT_TRUE(is_left_handed(m, left));
  // A second-order tetrahedron is measured on its corners.
  for (int n = 5; n <= 10; ++n) node(n, 0.1 * n, 0, 0);
  // The mid-side nodes lie on the x axis, far from most edges; a result of 1.0 shows they play no
  // part.
  int quad = elem({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1, 1, false);
  EXPECT_EQ(define_nm(m, quad), 10);
  EXPECT_DOUBLE_EQ(tetra_taiseki(m, quad), 1.0);
}

TEST_F(ElementGeometryTest, PyramidVolumeAndWedgeVolume) {
  cube_nodes(0);
  node(20, 0.5, 0.5, 1.0);
  int p = elem({1, 2, 3, 4, 20});
  EXPECT_NEAR(Pira_taiseki(m, p), 2.0 / 3.0, 1e-15);  // twice 1/3
  // Repeating a node in slots 4 and 8 folds the hexahedron into a wedge, here half the cube with
  // volume 0.5.
  int w = elem({1, 2, 3, 3, 5, 6, 7, 7});
  EXPECT_EQ(define_nm(m, w), 6);
  EXPECT_NEAR(Hexa_taiseki(m, w), 1.0, 1e-15);  // twice the half cube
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
  // The tetrahedron's slanted face is equilateral with sides of root 2, so its area is root 3 / 4
  // x 2 = root 3 / 2.
  for (const Case& c : cases) {
    // Every case is built in row 1 again, so only its own element is measured.
    m.elem_count = 0;
    clear_messages();
    int e = ++m.elem_count;
    m.elem_node[e] = {};
    for (std::size_t k = 0; k < c.nodes.size(); ++k) m.elem_node[e][k + 1] = c.nodes[k];
    m.elem_attr[e] = {0, c.prop, 1, 1, 1};
    m.elem_flag[e][2] = true;
    // A second, unmarked element keeps the one-element debugging line out of the way.
    ++m.elem_count;
    EXPECT_NEAR(solid_shell_menseki_all(m, {note, caption, weight_shown}, log.channel(), 2, 2, c.men, 1.0), c.area, 1e-15) << c.nodes[0] << " men " << c.men;
    EXPECT_TRUE(messages().empty()) << c.nodes[0] << " men " << c.men;
    // Areas grow with the square of the scale, 3 x 3 = 9; the tolerance is widened to match.
    EXPECT_NEAR(solid_shell_menseki_all(m, {note, caption, weight_shown}, log.channel(), 2, 2, c.men, 3.0), 9.0 * c.area, 1e-14);
  }
  EXPECT_EQ(caption, "面積");
  EXPECT_FALSE(weight_shown);
}

TEST_F(ElementGeometryTest, SingleFaceOperationsFollowTheirTables) {
  cube_nodes(0);
  node(20, 0.5, 0.5, 1.0);
  int p = elem({1, 2, 3, 4, 20});
  EXPECT_DOUBLE_EQ(Pira_menseki(m, p, 1), 2.0);
  // The side has base 1 and slant height root(0.5 x 0.5 + 1) = root 1.25; doubled, its area is
  // that height.
  EXPECT_NEAR(Pira_menseki(m, p, 2), std::sqrt(1.25), 1e-15);
  // A face number outside the element's table measures 0 and raises nothing.
  EXPECT_DOUBLE_EQ(Pira_menseki(m, p, 6), 0.0);
  EXPECT_DOUBLE_EQ(Tri_menseki(m, p, 0), 0.0);
  EXPECT_DOUBLE_EQ(Tetra_menseki(m, p, 5), 0.0);
  EXPECT_DOUBLE_EQ(HEX_shell_menseki(m, p, -1), 0.0);
}

TEST_F(ElementGeometryTest, VolumeTotalOverShells) {
  cube_nodes(0);
  node(20, 0.5, 0.5, 1.0);
  elem({1, 2, 3, 4});
  elem({5, 6, 7, 8});
  elem({1, 2, 3, 4, 20});  // a five-node row counts as a shell here
  // A positive scale asks for a volume, which shells do not have.
  EXPECT_DOUBLE_EQ(solid_taiseki_all(m, {note, caption, weight_shown}, ui, log.channel(), 2, 2, 1.0), -1.0);
  EXPECT_EQ(messages(), std::vector<std::string>{"エラー　要素不適切です　選択域にシェルが存在します"});
  EXPECT_EQ(note, "不適切要素");
  EXPECT_FALSE(weight_shown);

  clear_messages();
  // A negative scale asks for shell areas instead: 1 + 1 + 1, the five-node row counting with its
  // four base corners. A scale of 0 gives 0 without a message.
  EXPECT_DOUBLE_EQ(solid_taiseki_all(m, {note, caption, weight_shown}, ui, log.channel(), 2, 2, -1.0), 3.0);  // the shell areas
  EXPECT_DOUBLE_EQ(solid_taiseki_all(m, {note, caption, weight_shown}, ui, log.channel(), 2, 2, 0.0), 0.0);
  EXPECT_TRUE(messages().empty());
}

TEST_F(ElementGeometryTest, VolumeTotalRefusesSolidsForANegativeScale) {
  cube_nodes(0);
  cube(0);
  EXPECT_DOUBLE_EQ(solid_taiseki_all(m, {note, caption, weight_shown}, ui, log.channel(), 2, 2, -1.0), -1.0);
  EXPECT_EQ(messages(), std::vector<std::string>{"エラー　要素不適切です　選択域にソリッドが存在します"});
  EXPECT_EQ(note, "不適切要素");
  // The weight field is shown for solids even though the total was refused, unlike in the refusal
  // over shells.
  EXPECT_TRUE(weight_shown);
}

TEST_F(ElementGeometryTest, ShellsAndSolidsTogetherAreRefused) {
  cube_nodes(0);
  cube(0);
  elem({1, 2, 3, 4});
  const std::string mixed = "エラー　要素不適切です　ソリッド体積計算  　シェル面積計算　混在はできません";
  EXPECT_DOUBLE_EQ(solid_shell_menseki_all(m, {note, caption, weight_shown}, log.channel(), 2, 2, 1, 1.0), -1.0);
  EXPECT_EQ(messages(), std::vector<std::string>{mixed});
  EXPECT_EQ(note, "混在シェルソリッド");
  clear_messages();
  // Emptied so that the last check cannot pass on the text left by the area total.
  note.clear();
  EXPECT_DOUBLE_EQ(solid_taiseki_all(m, {note, caption, weight_shown}, ui, log.channel(), 2, 2, 1.0), -1.0);
  EXPECT_EQ(messages(), std::vector<std::string>{mixed});
  EXPECT_EQ(note, "混在シェルソリッド");
}

TEST_F(ElementGeometryTest, BarsOnlyMeasureNothing) {
  cube_nodes(0);
  elem({1, 2});
  elem({2, 3});
  // Bars have neither area nor volume, so both totals give 0 and do not treat the selection as an
  // error.
  EXPECT_DOUBLE_EQ(solid_shell_menseki_all(m, {note, caption, weight_shown}, log.channel(), 2, 2, 1, 1.0), 0.0);
  EXPECT_DOUBLE_EQ(solid_taiseki_all(m, {note, caption, weight_shown}, ui, log.channel(), 2, 2, 1.0), 0.0);
  EXPECT_TRUE(messages().empty());
}

TEST_F(ElementGeometryTest, MissingNodesAndBadIndicesMeasureZero) {
  cube_nodes(0);
  int e = elem({1, 2, 3, 99}, -1);  // node 99 has no row
  EXPECT_DOUBLE_EQ(tetra_taiseki(m, e), 0.0);
  // Twice the area of 0.5; a face is measured as long as its own corners exist.
  EXPECT_DOUBLE_EQ(Tetra_menseki(m, e, 1), 1.0);  // corners 1, 2, 3 are there
  EXPECT_DOUBLE_EQ(Tetra_menseki(m, e, 2), 0.0);
  // Number 1000 exceeds the 120 the store was set up for, so corner 8 has to be treated as missing
  // and not looked up.
  int h = elem({1, 2, 3, 4, 5, 6, 7, 1000});  // beyond the node-number lookup
  EXPECT_TRUE(std::isfinite(Hexa_taiseki(m, h)));
  EXPECT_DOUBLE_EQ(HEX_shell_menseki(m, h, 2), 1.0);  // the triangle 5, 6, 7 alone
  // A negated index is allowed, which makes INT_MIN a special case: it has no positive counterpart
  // in int. 41 is just past the 40 rows asked for.
  for (int bad : {0, 41, 1000000, INT_MIN, INT_MAX}) {
    EXPECT_DOUBLE_EQ(Hexa_taiseki(m, bad), 0.0) << bad;
    EXPECT_DOUBLE_EQ(HEX_shell_menseki(m, bad, 1), 0.0) << bad;
    EXPECT_FALSE(is_left_handed(m, bad)) << bad;
    EXPECT_EQ(define_nm(m, bad), 0) << bad;
    // Nothing is returned to compare; the call only has to leave a bad index alone.
    solid_kaiten_rev(m, bad);
  }
  // A flag column outside the table marks nothing.
  EXPECT_DOUBLE_EQ(solid_taiseki_all(m, {note, caption, weight_shown}, ui, log.channel(), 2, 9, 1.0), 0.0);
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
  // The count depends on which slots are filled, not on how many. An empty slot 8 leaves 4, or 2
  // if slot 4 is empty too; equal nodes in slots 3 and 4 and in 7 and 8 give 6.
  for (const Case& c : cases) {
    m.elem_node[1] = {};
    for (std::size_t k = 0; k < c.slots.size(); ++k) m.elem_node[1][k + 1] = c.slots[k];
    EXPECT_EQ(define_nm(m, 1), c.nm) << c.slots.size();
  }
}

TEST_F(ElementGeometryTest, ReversingSolids) {
  cube_nodes(0);
  int e = cube_top_first(0);
  // Kept as a copy, since the calls below rewrite the row in place.
  const TElemNodeRow original = m.elem_node[e];
  solid_kaiten_rev(m, e);
  EXPECT_DOUBLE_EQ(Hexa_taiseki(m, e), 2.0);
  solid_kaiten_rev(m, e);
  EXPECT_EQ(m.elem_node[e], original);
  // A negative index also reverses the solid, and with either sign a second call restores the
  // first order.
  solid_kaiten_rev(m, -e);
  EXPECT_DOUBLE_EQ(Hexa_taiseki(m, e), 2.0);
  solid_kaiten_rev(m, -e);
  EXPECT_EQ(m.elem_node[e], original);

  int w = elem({1, 2, 3, 3, 5, 6, 7, 7});
  // Column 0 is not a node slot; the 6 shows that reversing carries it over.
  m.elem_node[w][0] = 6;
  solid_kaiten_rev(m, -w);
  // Each triangle is listed backwards, 1, 2, 3 becoming 3, 2, 1, and slots 4 and 8 repeat the new
  // third node so that the row remains a wedge.
  EXPECT_EQ(m.elem_node[w], (TElemNodeRow{6, 3, 2, 1, 1, 7, 6, 5, 5, 0, 0}));

  int shell = elem({1, 2, 3, 4});
  // A shell row is left as it is.
  solid_kaiten_rev(m, shell);
  EXPECT_EQ(m.elem_node[shell], (TElemNodeRow{0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ElementGeometryTest, KindCheckAllowances) {
  cube_nodes(0);
  cube(0);
  elem({1, 2, 3, 3, 5, 6, 7, 7});
  // A wedge beside a hexahedron is refused, and the message names the smallest and largest node
  // count, each with its element: 6 in element 2, 8 in element 1.
  EXPECT_FALSE(shell_solid_check(m, log.channel(), item5, 5, 3));
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0],
            "エラー 要素タイプ混在  (Solid) 構成節点数変動　最小-最大=6-要素番号2-8-要素番号1 ⑤を Solid68 "
            "-100(未処理) で回避可能(ソリッド)");
  clear_messages();
  // Item 5 of the script line can permit a particular mix; this word lets 6 and 8 nodes stand
  // together.
  item5 = "solid68";
  EXPECT_TRUE(shell_solid_check(m, log.channel(), item5, 5, 3));
  EXPECT_TRUE(messages().empty());

  // First- and second-order shells: allowed by "12" only.
  m.elem_count = 0;
  elem({1, 2, 3, 4});
  // The negative type is what tells this row from an eight-node solid.
  elem({1, 2, 3, 4, 5, 6, 7, 8}, 1, -1);  // eight nodes, negative type: a second-order shell
  item5 = "shell12";
  EXPECT_TRUE(shell_solid_check(m, log.channel(), item5, 5, 2));
  item5 = "x";
  EXPECT_FALSE(shell_solid_check(m, log.channel(), item5, 5, 2));
  // Only part of the message is compared, so the wording around it may change.
  EXPECT_NE(messages().back().find(" 次数変動　最小-最大=1-1-2-2 ⑤を shell12 -100(未処理) で回避可能"), std::string::npos);
}

TEST_F(ElementGeometryTest, KindCheckSelectionsAndColumns) {
  cube_nodes(0);
  EXPECT_FALSE(shell_solid_check(m, log.channel(), item5, 1, 2));
  EXPECT_EQ(messages(), std::vector<std::string>{"エラー　選択要素がありません"});
  clear_messages();
  // With -100 even an empty selection passes.
  EXPECT_TRUE(shell_solid_check(m, log.channel(), item5, 1, -100));  // no check at all
  EXPECT_TRUE(messages().empty());

  // Five-node rows belong to no class: refused whatever is asked.
  elem({1, 2, 3, 4, 5, 0, 7, 8});
  for (int k : {1, 2, 3, 100, 0, 7}) {
    clear_messages();
    EXPECT_FALSE(shell_solid_check(m, log.channel(), item5, 1, k)) << k;
  }
  // Negative k looks at the shown elements.
  m.elem_count = 0;
  // Shown but not selected, so the two calls below must disagree: -1 reads column 1 and accepts
  // the bar, while 1 reads column 2 and finds nothing.
  int bar = elem({1, 2}, 1, 1, false);
  m.elem_flag[bar][1] = true;
  clear_messages();
  EXPECT_TRUE(shell_solid_check(m, log.channel(), item5, 1, -1));
  EXPECT_FALSE(shell_solid_check(m, log.channel(), item5, 1, 1));
}

TEST_F(ElementGeometryTest, SelectionAndModelClasses) {
  cube_nodes(0);
  node(11, 0, 0, 2);
  node(12, 1, 0, 2);
  const int bar = elem({11, 12});
  const int shell = elem({1, 2, 3, 4});
  const int solid = cube(0);
  // Clears the whole selection before marking the given elements, so no case inherits marks from
  // the one before.
  auto only = [&](std::initializer_list<int> on) {
    for (int e = 1; e <= m.elem_count; ++e) m.elem_flag[e][2] = false;
    for (int e : on) m.elem_flag[e][2] = true;
    return shell_only_check(m, 2);
  };
  EXPECT_EQ(only({bar, shell}), 1);
  EXPECT_EQ(only({shell}), 1);
  // 3 stands for a solid mixed with anything else, even a bar, whereas bars beside shells still
  // count as shells only.
  EXPECT_EQ(only({solid, bar}), 3);
  EXPECT_EQ(only({solid, shell}), 3);
  EXPECT_EQ(only({solid}), 2);
  EXPECT_EQ(only({bar}), 0);
  EXPECT_EQ(only({}), 0);

  // Looks at the whole model: the last call above left nothing selected.
  solid_only_check(m, solid_only, shell_only);
  EXPECT_FALSE(solid_only);
  EXPECT_FALSE(shell_only);
  m.elem_node[shell] = m.elem_node[solid];
  solid_only_check(m, solid_only, shell_only);
  // The bar is still in the model, so bars do not stop it from counting as solids only.
  EXPECT_TRUE(solid_only);
}

TEST_F(ElementGeometryTest, MixedNodeCounts) {
  // An empty model also gives true, so true alone does not prove that node counts differ.
  EXPECT_TRUE(konzai(m));  // no elements
  cube_nodes(0);
  cube(0);
  cube_top_first(0);
  EXPECT_FALSE(konzai(m));
  elem({1, 2, 3, 3, 5, 6, 7, 7});
  EXPECT_TRUE(konzai(m));
}

TEST_F(ElementGeometryTest, ShellCheckStopsAtTheFirstShownShell) {
  cube_nodes(0);
  int colour = 0;
  const int a = elem({1, 2, 3, 4}, 1, 1, false);
  const int b = cube(0);
  // Neither element is selected or shown at this point except a and b being switched on through
  // column 1 below, the only column that changes the answer.
  m.elem_flag[b][2] = false;
  EXPECT_FALSE(shell_check(m, colour));  // nothing shown
  EXPECT_EQ(colour, RColor(255, 255, 255));
  m.elem_flag[a][1] = true;
  m.elem_flag[b][1] = true;
  EXPECT_TRUE(shell_check(m, colour));
  EXPECT_EQ(colour, RColor(255, 210, 210));  // the solid after the shell is not looked at
  // With the solid in the earlier row the colour turns pale green, so the outcome depends on row
  // order.
  std::swap(m.elem_node[a], m.elem_node[b]);
  EXPECT_TRUE(shell_check(m, colour));
  EXPECT_EQ(colour, RColor(210, 255, 210));
}

}  // namespace
}  // namespace kv::model
