// Second-order conversion: mid-side nodes on every edge of the linear solids,
// the duplicates of shared edges merged, once per run.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "commands/element/elem_fixture.h"
#include "commands/element/element_state.h"
#include "commands/node/node_rows.h"
#include "main_window/main_window_state.h"

namespace kv::commands::test {
namespace {

struct SecondOrder : ElemFixture {
  // The tests compare Japanese message texts, so English mode is switched off.
  SecondOrder() { s.app.eng_mode = false; }
  void at(int n, double x, double y, double z) {
    const int r = put_node(n);
    s.model.node_xyz[static_cast<std::size_t>(r)] = {0, x, y, z, 0, 0, 0};
  }
  // Goes through the number lookup because a node's number need not equal its row.
  const model::TNodeRow& xyz(int n) { return s.model.node_xyz[static_cast<std::size_t>(find_node_row(s.model, n))]; }
  void tetra() {
    at(1, 0, 0, 0);
    at(2, 2, 0, 0);
    at(3, 0, 2, 0);
    at(4, 0, 0, 2);
    // The -1 sets a tetrahedron apart from a four-node shell, which the shell test builds without
    // it.
    put_elem({1, 2, 3, 4}, -1);
  }
};

TEST_F(SecondOrder, NeedsASolver) {
  tetra();
  EXPECT_FALSE(cmd("2次"));
  EXPECT_EQ(last(), "エラー　ソルバーの設定を行って下さい。");
  // The marker appears even though the command is refused and makes no nodes.
  EXPECT_TRUE(s.elem.second_order_shown);
  EXPECT_EQ(s.model.node_count, 4);
}

TEST_F(SecondOrder, TetrahedronKeepsItsMidSideNodesInItsSlots) {
  tetra();
  // Running the output menu command satisfies the solver check; the tests below set the menu flag
  // directly instead.
  EXPECT_TRUE(cmd("出力メニュー"));
  EXPECT_TRUE(cmd("2次"));
  EXPECT_EQ(row(1), (std::array<int, 11>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(s.model.node_count, 10);
  // Edges (1,2) (2,3) (3,1) (1,4) (2,4) (3,4) in that order.
  const double mid[6][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
  for (int k = 0; k < 6; ++k)
    for (int a = 0; a < 3; ++a) EXPECT_EQ(xyz(5 + k)[static_cast<std::size_t>(a + 1)], mid[k][a]) << k;
  EXPECT_TRUE(s.elem.second_order_done);
  // The done flag set by the first run blocks the second, so the count stays at 10.
  EXPECT_FALSE(cmd("2次"));
  EXPECT_EQ(last(), "エラー　２次要素変換命令は、一度しか利用できません");
  EXPECT_EQ(s.model.node_count, 10);
}

TEST_F(SecondOrder, HexahedraSharingAFaceShareTheirMidSideNodes) {
  for (int x = 0; x <= 2; ++x)
    for (int y = 0; y <= 1; ++y)
      for (int z = 0; z <= 1; ++z) at(1 + x + 3 * y + 6 * z, x, y, z);
  // The elements are 1 2 5 4 7 8 11 10 and 2 3 6 5 8 9 12 11, so they share the face with nodes 2,
  // 5, 8 and 11.
  for (int x = 0; x < 2; ++x) put_elem({1 + x, 2 + x, 5 + x, 4 + x, 7 + x, 8 + x, 11 + x, 10 + x});
  s.win.output2_menu_enabled = true;
  script::Define_buf2x(s, 12, "2次,0.001");  // from the eleventh line on the conversion is noted
  s.script.err_flag = false;
  script::Baai_wake_jap(s, 12);
  EXPECT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(last(), "六面体要素　を、２次要素に変換しました。節点マージ値=0.001");
  std::set<int> mids;
  for (int e = 1; e <= 2; ++e)
    for (std::size_t c = 1; c <= 12; ++c) {
      // An element row has ten node slots, too few for 8 corners and 12 mid-side nodes, so the new
      // numbers are read from the result columns 1 to 12.
      const int n = static_cast<int>(s.model.res_val[static_cast<std::size_t>(e)][c]);
      EXPECT_NE(find_node_row(s.model, n), 0) << n;
      mids.insert(n);
    }
  // 24 edges less the 4 on the common face leave 20 nodes.
  EXPECT_EQ(mids.size(), 20u);
  EXPECT_EQ(s.model.node_count, 12 + 20);
  // Edge (2,3) of the first element is edge (4,1) of the second.
  EXPECT_EQ(s.model.res_val[1][2], s.model.res_val[2][4]);
}

TEST_F(SecondOrder, ShellsOnlyHideTheMarkerAgain) {
  at(1, 0, 0, 0);
  at(2, 1, 0, 0);
  at(3, 1, 1, 0);
  at(4, 0, 1, 0);
  put_elem({1, 2, 3, 4});
  s.win.output2_menu_enabled = true;
  const auto before = s.script.process_list.size();
  // Finding nothing to convert counts as success: no message, no node, and the done flag stays
  // clear.
  EXPECT_TRUE(cmd("二次"));
  EXPECT_FALSE(s.elem.second_order_shown);
  EXPECT_FALSE(s.elem.second_order_done);
  EXPECT_EQ(s.script.process_list.size(), before);
  EXPECT_EQ(s.model.node_count, 4);
}

TEST_F(SecondOrder, RefusedBeforeMakingNodesThatWouldNotFit) {
  struct Case {
    const char* name;
    int first, count;  // nodes first..first+count-1
    int tetras;        // each on the first four
  };
  // The store holds 1,198 node rows and numbers below 3,000.
  const Case cases[] = {{"rows", 1, 1000, 34}, {"numbers", 2995, 4, 1}};
  // 34 tetrahedra ask for 34 x 6 = 204 nodes, and 1000 + 204 passes 1198. They share all their
  // edges, so the check counts before merging. In the second case 2998 + 6 = 3004 passes the
  // number limit.
  for (const Case& c : cases) {
    s.model.node_count = s.model.elem_count = 0;
    nodes(c.first, c.first + c.count - 1);
    for (int e = 0; e < c.tetras; ++e) put_elem({c.first, c.first + 1, c.first + 2, c.first + 3}, -1);
    s.win.output2_menu_enabled = true;
    EXPECT_FALSE(cmd("２次")) << c.name;
    EXPECT_EQ(last(), "エラー　節点数が上限 1200 を超えました") << c.name;
    EXPECT_EQ(s.model.node_count, c.count) << c.name;
    // An empty slot 5 shows that the refusal came before any mid-side number was written.
    EXPECT_EQ(row(1)[5], 0) << c.name;
    EXPECT_FALSE(s.elem.second_order_done) << c.name;
  }
}

}  // namespace
}  // namespace kv::commands::test
