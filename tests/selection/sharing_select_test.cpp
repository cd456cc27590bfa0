#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>

#include "commands/selection/selection_state.h"
#include "main_window/main_window_state.h"
#include "script/script_state.h"
#include "selection/filter_bar.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::selection {
namespace {

// A 2 x 2 grid of quadrilateral shells on nodes 1..9 (node 5 in the middle,
// used by four elements), and a bar from node 5 to node 10.
class SharingSelect : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 40, 100));
    script::reset_for_run(s);
    for (int n = 1; n <= 10; ++n) kv::test::add_node(s, n, (n - 1) % 3, (n - 1) / 3);
    const int quads[4][4] = {{1, 2, 5, 4}, {2, 3, 6, 5}, {4, 5, 8, 7}, {5, 6, 9, 8}};
    for (const auto& q : quads) elem(4, {q[0], q[1], q[2], q[3]});
    check_mesh_1b(s);
  }
  void elem(int kind, std::initializer_list<int> nodes) { kv::test::add_elem(s, kind, nodes); }
  std::set<int> nodes(int col) {
    std::set<int> v;
    for (int r = 1; r <= s.model.node_count; ++r)
      if (s.model.node_flag[r][col]) v.insert(s.model.node_num[r]);
    return v;
  }
  std::set<int> elems(int col) {
    std::set<int> v;
    for (int e = 1; e <= s.model.elem_count; ++e)
      if (s.model.elem_flag[e][col]) v.insert(e);
    return v;
  }
  void range(int lo, int hi, int mode) {
    s.sel.sel_range.lower = lo;
    s.sel.sel_range.upper = hi;
    s.sel.sel_mode = mode;
  }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(SharingSelect, NodesByTheirSharingCount) {
  range(4, 4, 0);
  EXPECT_EQ(sellect_nm(s, 1), 1);
  EXPECT_EQ(nodes(1), (std::set<int>{5}));
  range(4, 4, -2);
  EXPECT_EQ(sellect_nm(s, 1), 9);
  EXPECT_EQ(nodes(1), (std::set<int>{1, 2, 3, 4, 6, 7, 8, 9, 10}));
  // Column 2 and the other modes combine with what column 2 holds.
  for (int r : {1, 5}) s.model.node_flag[r][2] = true;
  range(1, 1, 1);  // extract: corners used once
  EXPECT_EQ(sellect_nm(s, 2), 1);
  EXPECT_EQ(nodes(2), (std::set<int>{1}));
  range(2, 2, 2);  // add: edge middles
  sellect_nm(s, 2);
  EXPECT_EQ(nodes(2), (std::set<int>{1, 2, 4, 6, 8}));
  range(1, 2, -1);  // exclude
  sellect_nm(s, 2);
  EXPECT_TRUE(nodes(2).empty());
}

TEST_F(SharingSelect, ElementsByTheSharingCountOfTheirNodes) {
  elem(2, {10, 5});  // a bar: judged by its two nodes
  s.model.sort_tmp_index[10] = 7;
  range(7, 7, 0);
  EXPECT_EQ(sellect_em(s, 1), 1);
  EXPECT_EQ(elems(1), (std::set<int>{5}));
  range(4, 4, 0);
  EXPECT_EQ(sellect_em(s, 1), 5);
  range(1, 1, 0);
  EXPECT_EQ(sellect_em(s, 1), 4);
  Byouga_nmaru_t(s, false);  // both choices and their counts
  EXPECT_EQ(nodes(1), (std::set<int>{1, 3, 7, 9}));
  EXPECT_NE(s.status.status_bar3_panel0.find("4"), std::string::npos);
}

}  // namespace
}  // namespace kv::selection
