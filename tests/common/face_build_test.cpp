#include "common/face_build.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/face_pairs.h"
#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "model/element_geometry.h"
#include "model/face_list.h"
#include "model/faces.h"
#include "model/view_transform.h"
#include "script/script_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::model {

using namespace app;
namespace {

using Corners = std::array<int, 4>;

class FaceListTest : public ::testing::Test {
 protected:
  // 120 rows: 480 face rows, so an element starts below row 80.
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 120, 200));
    script::reset_for_run(s);
    s.view_panel.draw_mode = 1;
  }
  void node(int n, double x, double y, double z) {
    int r = ++s.model.node_count;
    s.model.node_num[r] = n;
    set_node_index(s.model, n, r);
    s.model.node_xyz[r] = {0, x, y, z, 0, 0, 0};
  }
  void cube_nodes(double x0 = 0) {
    const double p[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (int k = 0; k < 8; ++k) node(s.model.node_count + 1, p[k][0] + x0, p[k][1], p[k][2]);
  }
  int elem(int kind, std::initializer_list<int> nodes, int prop = -1, int type = 1) {
    ModelStore& m = s.model;
    int e = ++m.elem_count;
    m.elem_node[e] = {};
    m.elem_node[e][0] = kind;
    int k = 1;
    for (int n : nodes) m.elem_node[e][k++] = n;
    m.elem_attr[e] = {kind, prop, 1, type, e};
    m.elem_flag[e][1] = true;
    m.shown_flag[e][2] = true;
    return e;
  }
  Corners corners(int r) {
    const TFaceRow& f = s.model.face_tab[r];
    return {f[2], f[3], f[4], f[5]};
  }
  std::vector<int> attrs() {
    std::vector<int> a;
    for (int r = 1; r <= s.model.face_count; ++r) a.push_back(s.model.face_tab[r][1]);
    return a;
  }
  void view(double a, double b, double c) {
    auto& r = s.view_panel.geo.rec;
    r.view_rot[1][1] = a, r.view_rot[2][1] = b, r.view_rot[3][1] = c;
    Kaiten(s, a, b, c);
  }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(FaceListTest, HexahedronFacesAndTheVisibleThree) {
  cube_nodes();
  elem(8, {1, 2, 3, 4, 5, 6, 7, 8});
  men_make_mac(s, 0);  // no reduction: the rows as built
  const Corners want[6] = {{1, 2, 3, 4}, {8, 7, 6, 5}, {5, 6, 2, 1}, {6, 7, 3, 2}, {7, 8, 4, 3}, {8, 5, 1, 4}};
  ASSERT_EQ(s.model.face_count, 6);
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(corners(r), want[r - 1]) << r;
  EXPECT_EQ(attrs(), std::vector<int>(6, -1));  // mode 0 colours by element number

  view(30, 30, 0);
  men_make_mac(s, 1);
  EXPECT_EQ(s.model.face_total, 6);
  EXPECT_EQ(s.model.face_count, 3);
  for (int a : attrs()) EXPECT_LT(a, 0);
  EXPECT_EQ(s.sel.esel_count, 1);
  EXPECT_TRUE(s.model.resort_faces);
  // Seen from the opposite side, the other three remain.
  std::vector<Corners> first;
  for (int r = 1; r <= 3; ++r) first.push_back(corners(r));
  view(30, 210, 0);  // looking from the other side
  men_make_mac(s, 1);
  ASSERT_EQ(s.model.face_count, 3);
  for (int r = 1; r <= 3; ++r)
    for (const Corners& c : first) EXPECT_NE(corners(r), c);
}

TEST_F(FaceListTest, MarcStyleOrderReadsTheFaceTableBackwards) {
  cube_nodes();
  elem(8, {1, 2, 3, 4, 5, 6, 7, 8});
  s.model.face_conv = true;
  men_make_mac(s, 0);
  const Corners want[6] = {{5, 6, 2, 1}, {6, 7, 3, 2}, {7, 8, 4, 3}, {8, 5, 1, 4}, {3, 4, 1, 2}, {8, 7, 6, 5}};
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(corners(r), want[r - 1]) << r;
}

TEST_F(FaceListTest, ShellsTetrahedraAndBars) {
  cube_nodes();
  elem(4, {1, 2, 3, 4}, 3);
  elem(4, {1, 2, 3, 5}, -3);
  elem(2, {1, 7});
  elem(8, {1, 2, 3, 4, 5, 6, 7, 8}, 4, -1);  // quadratic shell: one row
  men_make_mac(s, 0);
  EXPECT_EQ(s.model.face_count, 1 + 4 + 1 + 1);
  EXPECT_EQ(corners(1), (Corners{1, 2, 3, 4}));
  EXPECT_EQ(corners(2), (Corners{1, 2, 3, 3}));
  EXPECT_EQ(corners(3), (Corners{2, 1, 5, 5}));
  EXPECT_EQ(corners(6), (Corners{1, 7, 1, 7}));
  EXPECT_EQ(corners(7), (Corners{1, 2, 3, 4}));
  EXPECT_EQ(attrs(), (std::vector<int>{1, -2, -2, -2, -2, 3, 4}));
  // Coloured by property; not projected, every solid face is edge-on and goes.
  s.view_panel.e_zokusei_mat = 0;
  men_make_mac(s, 1);
  EXPECT_EQ(s.model.face_total, 7);
  EXPECT_EQ(attrs(), (std::vector<int>{3, 1, 4}));
}

TEST_F(FaceListTest, EmptySlotsAndMissingNodesGiveRowZero) {
  cube_nodes();
  elem(8, {1, 2, 3, 4, 5, 6, 7, 8});
  men_make_mac(s, 0);
  // The same row made again by a quadrilateral with an empty slot and a
  // node number nobody carries: nothing of the hexahedron stays.
  s.model.elem_node[1] = {4, 1, 0, 150, 4, 0, 0, 0, 0, 0, 0};
  s.model.elem_attr[1][1] = 2;
  men_make_mac(s, 0);
  ASSERT_EQ(s.model.face_count, 1);
  EXPECT_EQ(corners(1), (Corners{1, 0, 0, 4}));
  s.model.elem_node[1] = {2, 1, 150, 0, 0, 0, 0, 0, 0, 0, 0};
  men_make_mac(s, 0);
  EXPECT_EQ(corners(1), (Corners{1, 0, 0, 0}));
}

TEST_F(FaceListTest, SharedFaceKeptOnlyBetweenSelectedAndUnselected) {
  cube_nodes(0);
  cube_nodes(1);
  elem(8, {1, 2, 3, 4, 5, 6, 7, 8});
  elem(8, {9, 10, 11, 12, 13, 14, 15, 16});
  s.model.elem_flag[2][1] = false;
  men_make_mac(s, 0);
  // Face 6-7-3-2 of the first (row 4) lies on 8-5-1-4 of the second (row 12).
  s.model.face_tab[4][0] = 12;
  s.model.face_tab[12][0] = 4;
  view(0, 90, 0);  // the shared faces turn towards the viewer from the first element
  auto kept = [&] {
    std::vector<Corners> k;
    for (int r = 1; r <= s.model.face_count; ++r) k.push_back(corners(r));
    return k;
  };
  const Corners shared{6, 7, 3, 2};
  struct Case {
    int draw_mode;
    bool shared_kept;
  } cases[] = {{1, true}, {2, false}, {12, false}, {11, true}};
  for (const Case& c : cases) {
    s.view_panel.draw_mode = c.draw_mode;
    men_make_mac(s, 1);
    const auto k = kept();
    EXPECT_EQ(std::find(k.begin(), k.end(), shared) != k.end(), c.shared_kept) << c.draw_mode;
  }
}

TEST_F(FaceListTest, LimitStopsBeforeAnElement) {
  for (int k = 0; k < 15; ++k) {
    cube_nodes(2 * k);
    const int b = 8 * k;
    elem(8, {b + 1, b + 2, b + 3, b + 4, b + 5, b + 6, b + 7, b + 8});
  }
  men_make_mac(s, 1);
  EXPECT_EQ(s.model.face_total, 14 * 6);  // the 14th started at row 78 < 80
  const std::vector<std::string> list(s.script.process_list.begin(), s.script.process_list.end());
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.back(), "ERROR Num of surface exceed limitation 480");
  EXPECT_EQ(ui.notices, std::vector<std::string>{"Num of surface exceed limitation 480"});
}

TEST_F(FaceListTest, MeshRowsOnePerElement) {
  cube_nodes();
  elem(8, {1, 2, 3, 4, 5, 6, 7, 8});
  elem(4, {1, 2, 3, 5}, -2);
  elem(4, {1, 2, 3, 4}, 5);
  elem(2, {2, 8});
  Men_make_px2t(s);
  ASSERT_EQ(s.model.face_count, 4);
  EXPECT_EQ(corners(1), (Corners{1, 2, 3, 4}));
  EXPECT_EQ(corners(4), (Corners{2, 8, 2, 8}));
  EXPECT_EQ(attrs(), (std::vector<int>{-1, -1, 5, -1}));
  s.model.face_sel[7] = -3;
  Men_make_px2t(s);
  ASSERT_EQ(s.model.face_count, 3);
  EXPECT_EQ(corners(1), (Corners{8, 7, 6, 5}));
  EXPECT_EQ(attrs(), (std::vector<int>{-3, 5, -3}));
  EXPECT_EQ(s.sel.esel_count, 3);
}


TEST_F(FaceListTest, FaceNumberAttributesOfTheVisibleFaces) {
  cube_nodes();
  node(9, 0, 0, -1);
  elem(8, {1, 2, 3, 4, 5, 6, 7, 8});
  elem(4, {1, 2, 4, 9}, -1);
  s.model.face_sel = {0, 16, 15, 14, 13, 12, 11, 0, -1};
  s.model.face_no_tetra = {0, 24, 23, 22, 21};
  men_make_mac(s, 0);
  std::vector<Corners> order;
  for (int r = 1; r <= s.model.face_count; ++r) order.push_back(corners(r));
  view(30, 30, 0);
  men_make_px2f(s);
  ASSERT_GT(s.model.face_count, 0);
  for (int r = 1; r <= s.model.face_count; ++r) {
    const int pos = static_cast<int>(std::find(order.begin(), order.end(), corners(r)) - order.begin()) + 1;
    const int want = pos <= 6 ? s.model.face_sel[pos] : s.model.face_no_tetra[pos - 6];
    EXPECT_EQ(s.model.face_tab[r][1], -want) << r;
  }
  EXPECT_EQ(s.sel.esel_count, 2);
}

TEST_F(FaceListTest, PerFaceSelectionByShownCorners) {
  cube_nodes();
  elem(8, {1, 2, 3, 4, 5, 6, 7, 8});
  for (int r = 1; r <= 8; ++r) s.model.node_flag[r][1] = true;
  s.model.face_sel = {0, 16, 15, 14, 13, 12, 11, 0, -1};
  s.sel.esel_count = 77;
  view(0, 0, 0);  // only 1-2-3-4 faces the viewer
  Men_make_px3(s);
  ASSERT_EQ(s.model.face_count, 1);
  EXPECT_EQ(corners(1), (Corners{1, 2, 3, 4}));
  EXPECT_TRUE(s.model.face_flag[1][1]);
  EXPECT_EQ(s.model.face_tab[1][1], -16);
  EXPECT_EQ(s.sel.esel_count, 77);
  s.model.node_flag[3][1] = false;
  s.model.face_sel[7] = -1;  // no highlight: coloured by property
  Men_make_px3(s);
  EXPECT_FALSE(s.model.face_flag[1][1]);
  EXPECT_EQ(s.model.face_tab[1][1], -1);
  s.view_panel.draw_mode = 61;  // the element's flag again
  Men_make_px3(s);
  EXPECT_TRUE(s.model.face_flag[1][1]);
}

TEST_F(FaceListTest, PartlyShownModelKeepsBoundaryFacesWhicheverWayTheyFace) {
  cube_nodes(0);
  cube_nodes(1);
  elem(8, {1, 2, 3, 4, 5, 6, 7, 8});
  elem(8, {9, 10, 11, 12, 13, 14, 15, 16});
  for (int r = 1; r <= 16; ++r) s.model.node_flag[r][1] = r != 14;
  men_make_mac(s, 0);
  s.model.face_tab[4][0] = 12;
  s.model.face_tab[12][0] = 4;
  view(0, 90, 0);
  s.view_panel.draw_mode = 11;
  Men_make_px3(s);
  EXPECT_EQ(s.model.face_total, 12);
  ASSERT_EQ(s.model.face_count, 11);  // only the turned-away shared face goes
  std::vector<Corners> k;
  for (int r = 1; r <= 11; ++r) k.push_back(corners(r));
  EXPECT_NE(std::find(k.begin(), k.end(), Corners{6, 7, 3, 2}), k.end());
  EXPECT_EQ(std::find(k.begin(), k.end(), Corners{16, 13, 9, 12}), k.end());
  // Every node shown: the ordinary reduction.
  s.model.node_flag[14][1] = true;
  Men_make_px3(s);
  EXPECT_LT(s.model.face_count, 11);
}

}  // namespace
}  // namespace kv::model

namespace kv::model {
namespace {

// A 2 x 2 x 2 block of hexahedra on shared nodes, two of them not chosen.
// Once the faces are paired, the builders drop what the reduction would as
// they go: the list equals the one built whole, with the pairs in column 0,
// and reduced afterwards.
class PairedBuild : public FaceListTest {
 protected:
  void block() {
    for (int k = 0; k <= 2; ++k)
      for (int j = 0; j <= 2; ++j)
        for (int i = 0; i <= 2; ++i) node(1 + i + 3 * j + 9 * k, i, j, k);
    auto id = [](int i, int j, int k) { return 1 + i + 3 * j + 9 * k; };
    for (int k = 0; k < 2; ++k)
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i)
          elem(8, {id(i, j, k), id(i + 1, j, k), id(i + 1, j + 1, k), id(i, j + 1, k), id(i, j, k + 1),
                   id(i + 1, j, k + 1), id(i + 1, j + 1, k + 1), id(i, j + 1, k + 1)});
    s.model.elem_flag[3][1] = false;
    s.model.elem_flag[6][1] = false;
    for (int r = 1; r <= s.model.node_count; ++r) s.model.node_flag[r][1] = true;
    s.sel.sel_rec.shown_elems = 8;  // no pairing through the count
  }
  struct Row {
    Corners c;
    int attr;
    bool flag;
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> rows() {
    std::vector<Row> v;
    for (int r = 1; r <= s.model.face_count; ++r) v.push_back({corners(r), s.model.face_tab[r][1], s.model.face_flag[r][1]});
    return v;
  }
  template <class Build>
  void same(const Build& build, const std::string& what) {
    s.part<FacePairs>() = {};
    men_make_mac(s, 0);
    const int total = s.model.face_count;
    std::vector<int> partner(total + 1);
    for (int r = 1; r <= total; ++r) partner[r] = test::coincident_row(s, r);
    for (int r = 1; r <= total; ++r) s.model.face_tab[r][0] = partner[r];
    build();
    const std::vector<Row> whole = rows();
    const int made = s.model.face_total;
    EXPECT_EQ(pair_shown_faces(s, false), 12) << what;
    build();
    EXPECT_EQ(rows(), whole) << what;
    EXPECT_EQ(s.model.face_total, made) << what;
    EXPECT_GT(s.model.face_count, 0) << what;
  }
};

TEST_F(PairedBuild, TheListEqualsTheReducedWholeList) {
  block();
  view(30, 30, 0);
  for (int mode : {1, 2, 11, 12, 61}) {
    s.view_panel.draw_mode = mode;
    same([&] { men_make_mac(s, 1); }, "men_make_mac " + std::to_string(mode));
    same([&] { men_make_px2f(s); }, "men_make_px2f " + std::to_string(mode));
    same([&] { Men_make_px3(s); }, "Men_make_px3 " + std::to_string(mode));
  }
  // A hidden node: draw mode 11 keeps boundary faces whichever way they face.
  s.model.node_flag[14][1] = false;
  s.model.node_flag[1][1] = false;
  s.view_panel.draw_mode = 11;
  same([&] { Men_make_px3(s); }, "Men_make_px3 with hidden nodes");
}

// Enough shells for the builder to make its rows on every core: each build
// holds exactly the shown elements' rows in element order, whatever an
// earlier build of more or fewer rows left behind.
// A run's first draw: the shown count has no figure yet and the elements
// have no numbers (colour 0 in mode 2). The faces are paired all the same,
// and every solid face shared or turned away goes, as for numbered elements.
TEST_F(PairedBuild, ARunsFirstDrawKeepsOnlyTheOuterFacesFacingTheViewer) {
  block();
  view(30, 30, 0);
  for (int e = 1; e <= s.model.elem_count; ++e) s.model.elem_flag[e][2] = true;
  auto outer = [&](bool numbered) {
    for (int e = 1; e <= s.model.elem_count; ++e) s.model.elem_attr[e][4] = numbered ? e : 0;
    s.part<FacePairs>() = {};
    s.sel.sel_rec.shown_elems = -1;
    men_make_mac(s, 2);
    std::vector<Corners> k;
    for (int r = 1; r <= s.model.face_count; ++r) k.push_back(corners(r));
    return k;
  };
  for (int mode : {11, 12}) {
    s.view_panel.draw_mode = mode;
    const std::vector<Corners> numbered = outer(true);
    EXPECT_EQ(numbered.size(), 12u) << mode;  // three sides of 2 x 2 faces
    EXPECT_EQ(outer(false), numbered) << mode;
    EXPECT_EQ(s.model.face_total, 48) << mode;
  }
}

TEST_F(FaceListTest, ALongListFollowsTheShownElementsFromBuildToBuild) {
  constexpr int kRows = 250, kCols = 240;  // 60,000 quadrilaterals
  ASSERT_TRUE(kv::test::small_store(s, 62000, 62000));
  script::reset_for_run(s);
  for (int i = 0; i <= kRows; ++i)
    for (int j = 0; j <= kCols; ++j) node(i * (kCols + 1) + j + 1, j, i, 0);
  for (int i = 0; i < kRows; ++i)
    for (int j = 0; j < kCols; ++j) {
      const int n1 = i * (kCols + 1) + j + 1;
      elem(4, {n1, n1 + 1, n1 + kCols + 2, n1 + kCols + 1}, 1);
    }
  ModelStore& m = s.model;
  for (int r = 1; r <= m.node_count; ++r) m.node_flag[r][1] = true;
  view(30, 30, 0);
  auto build = [&](int hide_every, const std::string& what) {
    int shown = 0;
    for (int e = 1; e <= m.elem_count; ++e) shown += m.shown_flag[e][2] = hide_every == 0 || e % hide_every != 0;
    s.sel.sel_rec.shown_elems = shown;  // no pairing through the count
    men_make_mac(s, 1);
    ASSERT_EQ(m.face_count, shown) << what;
    int r = 0;
    for (int e = 1; e <= m.elem_count; ++e) {
      if (!m.shown_flag[e][2]) continue;
      const auto& en = m.elem_node[e];
      ASSERT_EQ(corners(++r), (Corners{en[1], en[2], en[3], en[4]})) << what << ", element " << e;
    }
  };
  pair_shown_faces(s, false);
  build(0, "all shown");
  build(3, "every third hidden");
  build(7, "every seventh hidden");
  build(0, "all shown again");
}

// Enough elements to pair on every core, with faces that meet three and more
// times across the pieces (the same quadrilaterals listed again and again,
// of two materials, some hidden): the pairs and their count are those of one
// walk in list order, the first face with the second, the third with the
// fourth, a pair of two materials kept apart when asked.
TEST_F(FaceListTest, PairsOnEveryCoreAreThoseOfOneWalk) {
  constexpr int kCols = 100, kCells = 4000, kElems = 60000;
  ASSERT_TRUE(kv::test::small_store(s, 62000, 62000));
  script::reset_for_run(s);
  for (int i = 0; i <= kCells / kCols; ++i)
    for (int j = 0; j <= kCols; ++j) node(i * (kCols + 1) + j + 1, j, i, 0);
  ModelStore& m = s.model;
  for (int e = 1; e <= kElems; ++e) {
    // Mostly the cell of the element's own place, now and then one far back.
    const int c = (e % 97 == 0 ? e * 7919 : e) % kCells;
    const int n1 = c / kCols * (kCols + 1) + c % kCols + 1;
    elem(4, {n1, n1 + 1, n1 + kCols + 2, n1 + kCols + 1}, 1);
    m.elem_attr[e][2] = e % 5 == 0 ? 2 : 1;
    m.shown_flag[e][2] = e % 11 != 0;
  }
  for (bool by_material : {false, true}) {
    std::vector<unsigned char> bits(kElems + 1, 0);
    int pairs = 0;
    FaceMatcher match;
    for (int e = 1; e <= kElems; ++e) {
      if (!m.shown_flag[e][2]) continue;
      const auto& en = m.elem_node[e];
      const long long other = match.offer(face_key(en[1], en[2], en[3], en[4]), static_cast<std::uint32_t>(e) * 8);
      if (other < 0) continue;
      const int a = static_cast<int>(other >> 3);
      if (by_material && m.elem_attr[a][2] != m.elem_attr[e][2]) continue;
      bits[a] |= 1;
      bits[e] |= 1;
      ++pairs;
    }
    ASSERT_GT(pairs, 0);
    EXPECT_EQ(pair_shown_faces(s, by_material), pairs) << by_material;
    EXPECT_EQ(s.part<FacePairs>().shared, bits) << by_material;
  }
}

TEST_F(PairedBuild, ChangedElementsArePairedAgain) {
  block();
  view(30, 30, 0);
  pair_shown_faces(s, false);
  men_make_mac(s, 1);
  const std::vector<Row> all = rows();
  // Element 8 hidden and element 1 shown twice over: the count stays, the
  // faces the builders keep follow the elements.
  s.part<FacePairs>() = {};
  s.model.shown_flag[8][2] = false;
  s.sel.sel_rec.shown_elems = 7;
  men_make_mac(s, 0);
  std::vector<int> partner(s.model.face_count + 1);
  for (int r = 1; r <= s.model.face_count; ++r) partner[r] = test::coincident_row(s, r);
  for (int r = 1; r <= s.model.face_count; ++r) s.model.face_tab[r][0] = partner[r];
  men_make_mac(s, 1);
  const std::vector<Row> without = rows();
  EXPECT_NE(without, all);
  s.model.shown_flag[8][2] = true;
  s.sel.sel_rec.shown_elems = 8;
  pair_shown_faces(s, false);
  s.model.shown_flag[8][2] = false;
  s.sel.sel_rec.shown_elems = 7;  // no pairing through the count: the stamp sees the change
  men_make_mac(s, 1);
  EXPECT_EQ(rows(), without);
  s.model.shown_flag[8][2] = true;
  s.sel.sel_rec.shown_elems = 8;
  men_make_mac(s, 1);
  EXPECT_EQ(rows(), all);
}

}  // namespace
}  // namespace kv::model
