/*
 * Builds small meshes by hand, sends element selection lines through cmd and checks which element
 * rows end up flagged, together with the messages and counters. The fixture writes nodes and
 * elements straight into the model, and the results are read back from slot 2 of elem_flag and
 * node_flag. Those flags live in the shared state s, so the lines of one test build on each other:
 * an add, or a refused line, is judged against what the line before it left selected.
 */
#include "commands/selection/elem_select.h"

#include <vector>

#include "commands/element/elem_fixture.h"
#include "commands/selection/selection_state.h"
#include "main_window/main_window_state.h"
#include "model/element_geometry.h"

namespace kv::commands::test {
namespace {

struct ElemSelect : ElemFixture {
  // The tests compare Japanese message texts, so English mode is off before a line runs.
  ElemSelect() { s.app.eng_mode = false; }
  void node(int n, double x, double y, double z) {
    const int r = put_node(n);
    // Coordinates sit in slots 1 to 3 of the row. The row comes from put_node and need not equal
    // the node number.
    s.model.node_xyz[static_cast<std::size_t>(r)] = {0, x, y, z, 0, 0, 0};
  }
  // A bar along x whose node mean is at (x, 0, 0).
  int bar_at(int first_node, double x) {
    node(first_node, x - 0.5, 0, 0);
    node(first_node + 1, x + 0.5, 0, 0);
    return put_elem({first_node, first_node + 1});
  }
  // The unit cube on nodes n0+1..n0+8 (corners 1..4 at z 0, 5..8 at z 1).
  void cube_nodes(int n0, double x0 = 0) {
    // Corners 1 to 4 run counter-clockwise seen from above and each top corner lies over the one
    // four places earlier. The rotation test needs this order: nodes 1..8 make a right-handed
    // solid, 5..8 followed by 1..4 a left-handed one.
    const double c[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (int k = 0; k < 8; ++k) node(n0 + k + 1, x0 + c[k][0], c[k][1], c[k][2]);
  }
  // Gives element rows in ascending order, so the expected lists must be ascending too.
  std::vector<int> selected() const {
    std::vector<int> v;
    for (int e = 1; e <= s.model.elem_count; ++e)
      if (s.model.elem_flag[static_cast<std::size_t>(e)][2]) v.push_back(e);
    return v;
  }
  // Gives node numbers, not rows, in row order.
  std::vector<int> selected_nodes() const {
    std::vector<int> v;
    for (int r = 1; r <= s.model.node_count; ++r)
      if (s.model.node_flag[static_cast<std::size_t>(r)][2]) v.push_back(s.model.node_num[static_cast<std::size_t>(r)]);
    return v;
  }
};

using V = std::vector<int>;

TEST_F(ElemSelect, RowRangesStepsAndRepeats) {
  // Bar e uses nodes 2e - 1 and 2e, so the twelve bars share no node.
  for (int e = 1; e <= 12; ++e) bar_at(2 * e - 1, e);
  // After the range come step, pass count and increment: 1,2,1,3,4 takes 1 to 2, then 5 to 6, then
  // 9 to 10. A lone negative number counts from the end, so -5 over twelve rows starts at 12 - 5 +
  // 1 = 8. Passes beyond row 12 add nothing, which is why 10000 passes of 3 still end at 10.
  struct {
    int level;
    const char* line;
    V rows;
  } cases[] = {
      {0, "要素選択,n,e,1,10,4", {1, 5, 9}},
      {0, "要素選択,n,e,1,10,3", {1, 4, 7, 10}},
      {1, "要素選択,n,e,1,10,3", {1, 4, 7, 10}},  // 9 is a multiple of 3
      {1, "要素選択,n,e,1,10,*", {1, 10}},
      {1, "要素選択,n,e,3,3,*", {3}},              // a step of 0 is taken as 1
      {1, "要素選択,n,e,-5", {8, 9, 10, 11, 12}},
      {1, "要素選択,n,e,1,2,1,3,4", {1, 2, 5, 6, 9, 10}},
      {1, "要素選択,n,e,1,1,1,10000,3", {1, 4, 7, 10}},
  };
  for (const auto& c : cases) {
    s.win.gokan_c = c.level;
    EXPECT_TRUE(cmd(c.line)) << c.line << " " << last();
    EXPECT_EQ(selected(), c.rows) << c.line;
    EXPECT_EQ(s.sel.sel_rec.esel_last_count, static_cast<int>(c.rows.size())) << c.line;
  }
  EXPECT_TRUE(cmd("要素選択,n,e,1,2,1,3,4"));
  // The first window is recorded with mode 0 (new) and the later ones with mode 2 (add), so they
  // join it instead of replacing it.
  EXPECT_EQ(s.sel.buf_atai, " 1～2 Step=1 mode=0 5～6 Step=1 mode=2 9～10 Step=1 mode=2");
  // One pass more than the 10000 accepted above is refused; the count of 6 comes from the three
  // two-row windows of the line before.
  EXPECT_FALSE(cmd("要素選択,n,e,1,1,1,10001,3"));
  EXPECT_EQ(s.sel.sel_rec.esel_last_count, 6);  // the repeat limits keep the last count
  // gokan_c is still 1 from the last case, so the span 10 - 1 = 9 must be a multiple of the step.
  // 4 is not a divisor, and the line accepted at level 0 is refused.
  EXPECT_FALSE(cmd("要素選択,n,e,1,10,4"));
  EXPECT_EQ(last(), "エラー　1～10 刻み幅4 で割切れません  ");
  EXPECT_FALSE(cmd("要素選択,n,e,-5,3"));
  EXPECT_FALSE(cmd("要素選択,r,e,1,2,1,3,4"));  // reselect takes no repeats
  // Thirty passes of 100000000 come to 3e9, above the 32-bit limit of 2147483647.
  EXPECT_FALSE(cmd("要素選択,n,e,1,1,1,30,100000000"));  // beyond the Integer range
  EXPECT_EQ(last(), "エラー　(整数の限界突破) 繰返数 又は 増分値が誤りです　繰返数=30 増分値=100000000 番号=1～1");
}

TEST_F(ElemSelect, AttributeRangesTakeAbsoluteValues) {
  for (int e = 1; e <= 4; ++e) bar_at(2 * e - 1, e);
  // rea reads slot 1 of elem_attr and 材料 reads slot 2. Row 3 holds -2 and must still match 2.
  s.model.elem_attr[2][1] = 2;
  s.model.elem_attr[3][1] = -2;
  s.model.elem_attr[4][2] = 7;
  EXPECT_TRUE(cmd("要素選択,n,rea,2"));
  EXPECT_EQ(selected(), (V{2, 3}));
  EXPECT_TRUE(cmd("要素選択,a,材料,7"));
  EXPECT_EQ(selected(), (V{2, 3, 4}));
}

TEST_F(ElemSelect, KindsAndTheOutputCheck) {
  nodes(1, 12);
  // tet and quad have the same four nodes and differ only in the second argument of put_elem; hex
  // and shell8 share eight nodes and differ in the trailing arguments. The kind therefore cannot
  // be told from the node count alone. A triangle repeats its last node.
  const int tet = put_elem({1, 2, 3, 4}, -1);
  const int quad = put_elem({1, 2, 3, 4});
  const int tri = put_elem({5, 6, 7, 7});
  const int hex = put_elem({1, 2, 3, 4, 5, 6, 7, 8});
  const int shell8 = put_elem({1, 2, 3, 4, 5, 6, 7, 8}, 1, 1, -1);
  const int bar = put_elem({9, 10});
  // shell4 takes the eight-node shell as well but not the triangle. A kind with a suffix that fits
  // nothing, such as solid7 or shellx, succeeds with an empty selection instead of being refused.
  struct {
    const char* line;
    V rows;
  } cases[] = {
      {"要素選択,n,tetra", {tet}},
      {"要素選択,n,shell4", {quad, shell8}},
      {"要素選択,n,shell", {quad, tri, shell8}},
      {"要素選択,n,solid", {tet, hex}},
      {"要素選択,n,solid8", {hex}},
      {"要素選択,n,shell8", {shell8}},
      {"要素選択,n,bars", {bar}},
      {"要素選択,n,solid7", {}},
      {"要素選択,n,shellx", {}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(cmd(c.line)) << c.line;
    EXPECT_EQ(selected(), c.rows) << c.line;
  }
  EXPECT_FALSE(cmd("要素選択,x,shell"));  // kinds need a mode word

  for (int e = 1; e <= s.model.elem_count; ++e) s.model.elem_flag[static_cast<std::size_t>(e)][2] = e == quad || e == tri || e == shell8;
  s.model.elem_node[static_cast<std::size_t>(shell8)] = {0, 1, 2, 3, 4};  // now a plain quadrilateral
  // The triangle has 3 distinct nodes and the other two elements have 4, hence 3,4 in the message.
  // Once the triangle is unselected the counts agree and the check returns 1.
  EXPECT_EQ(elem_type_check(s, 3), 0);
  EXPECT_EQ(last(), "エラー　選択された出力要素は（シェル・ソリッドなど）構成単位が、同一である必要があります  要素構成節点　最小,最大=3,4");
  s.model.elem_flag[static_cast<std::size_t>(tri)][2] = false;
  EXPECT_EQ(elem_type_check(s, 3), 1);
}

TEST_F(ElemSelect, RotationCheckTurnsLeftHandedSolids) {
  cube_nodes(0);
  put_elem({1, 2, 3, 4, 5, 6, 7, 8});
  const int left = put_elem({5, 6, 7, 8, 1, 2, 3, 4});
  ASSERT_TRUE(model::is_left_handed(s.model, left));
  // The line fails and still leaves its result: the left-handed solid is the only one selected,
  // and -2 has already turned it. The same line run again finds none and succeeds with an empty
  // selection.
  EXPECT_FALSE(cmd("要素選択,n,solid,rev,-2"));
  EXPECT_EQ(last(), "エラー　ソリッドにて、左回転要素があります。　該当個数＝1　『ソリッド左回転』で該当要素を確認の上、修正が必用です。");
  EXPECT_EQ(selected(), (V{left}));
  EXPECT_FALSE(model::is_left_handed(s.model, left));
  EXPECT_TRUE(cmd("要素選択,n,solid,rev,-2"));
  EXPECT_EQ(selected(), V{});
  EXPECT_FALSE(cmd("要素選択,a,solid,rev"));  // only new and reselect
}

TEST_F(ElemSelect, ElementsFromTheNodeSelection) {
  cube_nodes(0);
  node(11, 0, 0, 5), node(12, 1, 0, 5), node(13, 1, 1, 5), node(14, 0, 1, 5), node(15, 5, 0, 0);
  const int hex = put_elem({1, 2, 3, 4, 5, 6, 7, 8});
  const int quad = put_elem({11, 12, 13, 14});
  const int bar = put_elem({1, 11});
  put_elem({1, 15});
  // Selects all nodes but 15, which lies at x = 5. The bar from 1 to 15 then has one unselected
  // end and stays out of the results below.
  EXPECT_TRUE(cmd("節点選択,n,x,0,1"));
  struct {
    const char* line;
    V rows;
  } cases[] = {
      {"要素選択,salln", {hex, quad, bar}},
      {"要素選択,a,salln", {hex, quad, bar}},
      {"要素選択,r,salln", {}},
      {"要素選択,salln4", {hex, quad}},
      {"要素選択,n,x,0,1", {hex, quad, bar}},
      {"要素選択,n,x,0,1,face", {hex}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(cmd(c.line)) << c.line << " " << last();
    EXPECT_EQ(selected(), c.rows) << c.line;
  }
  // This replaces the node selection by node 15 alone. Its bar also needs node 1, so no element is
  // selected.
  EXPECT_TRUE(cmd("要素選択,n,node,15"));
  EXPECT_EQ(selected_nodes(), V{15});
  EXPECT_EQ(selected(), V{});
}

TEST_F(ElemSelect, DirectWindowAndArrayBounds) {
  node(1, 0, 0, 0), node(2, 0, 0, 1), node(3, 0, 0, 1.5);
  // Both ends of this bar lie in the window 0 to 1. The next bar has an end at z = 1.5 and is left
  // out although node 1 is inside.
  const int inside = put_elem({1, 2});
  put_elem({1, 3});
  EXPECT_TRUE(cmd("要素選択,n,ze,0,1"));
  EXPECT_EQ(selected(), V{inside});
  EXPECT_EQ(selected_nodes(), (V{1, 2}));
}

// With array elements as bounds the later passes take their windows from the
// array (index + pass x increment), not from the bounds moved by the increment.
TEST_F(ElemSelect, DirectWindowFromArrayElements) {
  node(1, 0, 0, 0), node(2, 0, 0, 1), node(3, 0, 0, 1.5), node(4, 0, 0, 3), node(5, 0, 0, 4);
  const int low = put_elem({1, 2});
  put_elem({1, 3});
  const int high = put_elem({4, 5});
  ASSERT_TRUE(cmd("配列定義,zb,10")) << last();
  const double bounds[] = {0, 1, 3, 4};
  for (int k = 1; k <= 4; ++k) ASSERT_TRUE(cmd("配列設定,zb[" + std::to_string(k) + "]," + std::to_string(bounds[k - 1]))) << last();
  // Two passes with an increment of 2: the first takes zb[1] and zb[2], the window 0 to 1, and the
  // second zb[3] and zb[4], the window 3 to 4.
  EXPECT_TRUE(cmd("要素選択,n,ze,zb[1],zb[2],,2,2")) << last();
  EXPECT_EQ(selected(), (V{low, high}));
  EXPECT_EQ(selected_nodes(), (V{1, 2, 4, 5}));
  EXPECT_EQ(s.sel.coord_range[0], 0);  // the window is given back
  // The plain window moved by 2 reaches 2..3 only.
  EXPECT_TRUE(cmd("要素選択,n,ze,0,1,,2,2")) << last();
  // The window 2 to 3 holds node 4 at z = 3 but not node 5 at z = 4, so the upper bar drops out.
  EXPECT_EQ(selected(), V{low});
}

// Spherical systems have no element window: the English refusal stops the run too.
TEST_F(ElemSelect, SphericalWindowIsAnError) {
  node(1, 0, 0, 0), node(2, 0, 0, 1);
  put_elem({1, 2});
  for (bool english : {false, true}) {
    s.app.eng_mode = english;
    s.model.csys[0] = 12;
    EXPECT_FALSE(cmd("要素選択,n,ze,0,1")) << english;
    EXPECT_TRUE(s.script.err_flag) << english;
  }
}

// A node's sharing count is the node-sharing colouring's: a triangle (slots 3
// and 4 equal) and a bar count for none of their nodes.
TEST_F(ElemSelect, SharedNodeCountsSkipTrianglesAndBars) {
  cube_nodes(0);
  node(9, -1, 0, 0), node(10, -1, 1, 0), node(11, 0, -1, 0), node(12, 1, -1, 0), node(13, -1, -1, 0);
  put_elem({1, 2, 3, 4, 5, 6, 7, 8});  // hexahedron
  put_elem({1, 4, 10, 9});             // quads
  put_elem({1, 11, 12, 2});
  put_elem({1, 9, 13, 13});            // triangle
  put_elem({1, 13});                   // bar
  EXPECT_TRUE(cmd("要素選択,n,共有,3,3")) << last();
  // Node 1 lies on five elements, but only the hexahedron and the two quads count, which gives 3.
  // Nodes 2 and 4 get 2.
  EXPECT_EQ(selected_nodes(), V{1});
  EXPECT_TRUE(cmd("要素選択,n,共有,5,5")) << last();
  EXPECT_EQ(selected_nodes(), V{});
  EXPECT_EQ(last(), "選択要素数=0  選択節点数=0");
  // Node 13 is used only by the triangle and the bar.
  EXPECT_TRUE(cmd("要素選択,n,共有,0,0")) << last();
  EXPECT_EQ(selected_nodes(), V{13});
}

TEST_F(ElemSelect, NearestElements) {
  const int r1 = bar_at(1, 1), r2 = bar_at(3, -1);
  bar_at(5, 2);
  const int r4 = bar_at(7, -2);
  bar_at(9, 5);
  EXPECT_TRUE(cmd("要素選択,n,near,0,0,0,3"));
  // The distances are 1, 1, 2, 2 and 5. Rows 3 and 4 tie for third place and the later row takes
  // it, unlike the node search, where the lower row wins.
  EXPECT_EQ(selected(), (V{r1, r2, r4}));
  EXPECT_TRUE(cmd("要素選択,n,near,0,0,0,99"));  // only the five elements
  EXPECT_EQ(selected().size(), 5u);
  EXPECT_TRUE(cmd("要素選択,n,nearx,1.1"));
  EXPECT_EQ(selected(), V{r1});
  EXPECT_FALSE(cmd("要素選択,n,near,1e6,0,0,3"));
  EXPECT_EQ(last(), "エラー　選択要素がありません。");
  // The refused line leaves the earlier selection alone even though its mode word is n.
  EXPECT_EQ(selected(), V{r1});
  // Search only: the row, no change.
  EXPECT_EQ(elem_sel_near(s, 3, 104, 1, -1.9, 0, 0), r4);
  EXPECT_EQ(selected(), V{r1});
  // The built-in element value searches the same way.
  EXPECT_TRUE(cmd("変数,v,near,-1.9,0,0,e"));
  // found stays false both when v is not defined and when it holds another row.
  bool found = false;
  for (int k = 1; k <= s.script.hensuu_count; ++k)
    if (s.script.hensuu_name[static_cast<std::size_t>(k)] == "v") found = s.script.hensuu_value[static_cast<std::size_t>(k)] == r4;
  EXPECT_TRUE(found) << last();
  EXPECT_EQ(selected(), V{r1});
}

TEST_F(ElemSelect, OutlineAndSharedNodes) {
  // Two unit quads side by side share the edge from 2 to 5. All six nodes lie on the outline, and
  // only 2 and 5 belong to two elements.
  node(1, 0, 0, 0), node(2, 1, 0, 0), node(3, 2, 0, 0), node(4, 0, 1, 0), node(5, 1, 1, 0), node(6, 2, 1, 0);
  put_elem({1, 2, 5, 4});
  put_elem({2, 3, 6, 5});
  EXPECT_TRUE(cmd("要素選択,n,kyouyu2,0"));
  EXPECT_EQ(last(), "選択節点数=6  Nmax[1]= 0");
  EXPECT_EQ(selected_nodes(), (V{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(cmd("要素選択,n,kyouyu2,1"));  // the walk goes once round
  EXPECT_EQ(last(), "選択節点数=6  Nmax[1]= 1");
  s.model.node_flag[6][2] = false;  // no closed outline through node 1
  EXPECT_TRUE(cmd("要素選択,n,kyouyu2,1"));
  EXPECT_EQ(selected().size(), 2u);
  EXPECT_TRUE(cmd("要素選択,n,共有,2"));
  EXPECT_EQ(last(), "選択要素数=2  選択節点数=2");
  EXPECT_EQ(selected_nodes(), (V{2, 5}));
}

TEST_F(ElemSelect, WholeSelectionForms) {
  for (int e = 1; e <= 4; ++e) bar_at(2 * e - 1, e);
  s.model.elem_flag[1][2] = true;
  EXPECT_TRUE(cmd("要素選択,rev"));
  EXPECT_EQ(selected(), (V{2, 3, 4}));
  EXPECT_TRUE(cmd("要素選択,all"));
  EXPECT_EQ(s.sel.esel_count, 4);
  s.model.elem_flag[3][4] = true;  // made before the script
  EXPECT_TRUE(cmd("要素選択,ball"));
  // ball takes the rows with slot 4 set, and vall below takes the others.
  EXPECT_EQ(selected(), V{3});
  EXPECT_TRUE(cmd("要素選択,vall"));
  EXPECT_EQ(selected(), (V{1, 2, 4}));
  EXPECT_FALSE(cmd("要素選択,x,e,1"));
}

}  // namespace
}  // namespace kv::commands::test
