/*
 * Calls set_node_copy_scale directly and checks how it changes the coordinates of selected nodes.
 * The tests place nodes straight into the model store and fill the split command line by item
 * number: items 6 to 8 hold the factors and item 2 the pair of axes to exchange. The last argument
 * picks the form, with 0 for global scaling, 11 for cylindrical scaling and 100 for the exchange.
 */
#include "commands/node/node_copy_scale.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "model/coords.h"
#include "model/model_store.h"
#include "model/numbers.h"
#include "script/script_state.h"
#include "session/session.h"

namespace kv::model {
namespace {

// The node copy command's scale and exchange forms on the selected nodes.
class CleanupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store has to be allocated before a test writes rows into it; a failed assertion here
    // keeps the test body from running.
    ASSERT_TRUE(kv::test::small_store(s, 20, 100));
    script::reset_for_run(s);
  }

  // Rows count from 1, so the counter is raised first and then used as the row. The number, its
  // index entry, the coordinates in columns 1 to 3 and the selection in flag column 2 must all be
  // set for the same row.
  int node(int n, double x, double y, double z, bool selected = true) {
    ModelStore& m = s.model;
    int r = ++m.node_count;
    m.node_num[r] = n;
    set_node_index(m, n, r);
    m.node_xyz[r] = {0, x, y, z, 0, 0, 0};
    m.node_flag[r][2] = selected;
    return r;
  }
  // All items are emptied first, so none of an earlier line can leak into the next one.
  void line(std::initializer_list<std::pair<int, const char*>> items) {
    for (auto& t : s.script.line_tok) t.clear();
    for (auto [k, v] : items) s.script.line_tok[k] = v;
  }
  const TNodeRow& row(int r) const { return s.model.node_xyz[r]; }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(CleanupTest, GlobalScaleWithKeptAndEmptyFactors) {
  node(1, 1, 1, 1);
  node(2, 3, 3, 3, false);
  // The letter m keeps y and is reported as the original value, while the empty item counts as
  // factor 1 and is reported as a factor.
  line({{1, "scale"}, {6, "2"}, {7, "m"}, {8, ""}});
  commands::set_node_copy_scale(s, 4, 0);

  EXPECT_EQ(row(1)[1], 2);
  EXPECT_EQ(row(1)[2], 1);
  EXPECT_EQ(row(1)[3], 1);
  EXPECT_EQ(row(2)[1], 3);  // not selected
  ASSERT_EQ(s.script.process_list.size(), 1);
  EXPECT_EQ(s.script.process_list[0], "全体系 X座標拡大率" + henkan_xxx_keta_e2(2, 10, 2) + "   Y 座標は元の値 Z座標拡大率" +
                                          henkan_xxx_keta_e2(1, 10, 2) + "  ");
  EXPECT_FALSE(s.script.err_flag);
}

TEST_F(CleanupTest, ZeroFactorKeepsTheAxis) {
  node(1, 1, 2, 3);
  // A factor of 0 does not flatten the axis: x stays 1 and is reported like a kept one. Only y
  // changes, 2 * 3 = 6.
  line({{6, "0"}, {7, "3"}, {8, "M"}});
  commands::set_node_copy_scale(s, 0, 0);
  EXPECT_EQ(row(1)[1], 1);
  EXPECT_EQ(row(1)[2], 6);
  EXPECT_EQ(row(1)[3], 3);
  EXPECT_EQ(s.script.process_list[0].rfind("全体系  X 座標は元の値 Y座標拡大率", 0), 0u);
}

TEST_F(CleanupTest, CylindricalAngleFactorTurnsAboutTheAxis) {
  s.model.csys = {11, 0, 0, 0, 0, 0, 0};
  // In the cylindrical form the second factor multiplies the angle, so 30 degrees becomes 60 at
  // the same radius 2.
  node(1, 2 * cos_deg(30), 2 * sin_deg(30), 5);
  line({{6, "1"}, {7, "2"}, {8, "1"}});
  commands::set_node_copy_scale(s, 0, 11);
  EXPECT_NEAR(row(1)[1], 2 * cos_deg(60), 1e-12);
  EXPECT_NEAR(row(1)[2], 2 * sin_deg(60), 1e-12);
  EXPECT_NEAR(row(1)[3], 5, 1e-12);
  EXPECT_EQ(s.script.process_list[0].rfind("円筒系 ", 0), 0u);
}

TEST_F(CleanupTest, FailedFactorChangesNothing) {
  node(1, 1, 1, 1);
  // The first factor is valid and the second fails. That x is still 1 shows that the factors are
  // read before a node is touched.
  line({{6, "2"}, {7, "undefined_name"}, {8, "3"}});
  commands::set_node_copy_scale(s, 0, 0);
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(row(1)[1], 1);
  EXPECT_EQ(s.script.process_list.size(), 1);  // the evaluator's message only
}

TEST_F(CleanupTest, ExchangeSwapsSelectedNodesSilently) {
  node(1, 1, 2, 3);
  node(2, 4, 5, 6, false);
  line({{2, "xz"}});
  commands::set_node_copy_scale(s, 0, 100);
  EXPECT_EQ(row(1)[1], 3);
  EXPECT_EQ(row(1)[3], 1);
  EXPECT_EQ(row(2)[1], 4);
  EXPECT_TRUE(s.script.process_list.empty());

  // The node now stands at (3, 2, 1) from the first exchange and has to stay there.
  line({{2, "xw"}});  // names no second axis
  commands::set_node_copy_scale(s, 0, 100);
  EXPECT_EQ(row(1)[1], 3);
  EXPECT_EQ(row(1)[3], 1);
}

}  // namespace
}  // namespace kv::model
