/*
 * Checks the queries that find the n-th largest or smallest coordinate of the selected nodes, and
 * the count of shown elements. A test fills the model tables by hand, writes the script line being
 * executed into the session's tokens, and calls a query directly or by name through the expression
 * evaluator. The query reads its rank and the wish for a node number from those tokens, so a line
 * stays in force until the next one is written. Failures show up as the last text in the process
 * list beside the returned value.
 */
#include "script/node_extremes.h"

#include <gtest/gtest.h>

#include "common/face_build.h"
#include "model/queries.h"
#include "script/messages.h"
#include "support/test_support.h"

#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "script/evaluator.h"
#include "session/session.h"

namespace kv::model {

using namespace app;
namespace {

constexpr int kNone = -123456789;

struct Queries : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};

  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 50, 3000));
  }
  // Rows count from 1, because the count is raised before the row is used. node_index must lead
  // back from the number to the row, or lookups by node number miss the new node.
  int add_node(int num, double x, double y = 0, double z = 0, bool selected = true) {
    ModelStore& m = s.model;
    int r = ++m.node_count;
    m.node_num[r] = num;
    m.node_xyz[r][1] = x;
    m.node_xyz[r][2] = y;
    m.node_xyz[r][3] = z;
    m.node_index[num] = r;
    m.node_flag[r][2] = selected;
    return r;
  }
  int add_elem(std::initializer_list<int> nodes, int number = 0, bool selected = true) {
    ModelStore& m = s.model;
    int e = ++m.elem_count;
    int k = 1;
    for (int n : nodes) m.elem_node[e][k++] = n;
    m.elem_attr[e][4] = number;
    m.elem_flag[e][2] = selected;
    return e;
  }
  // The line being executed: "temp,name,<item 2>,<rank>,<item 4>".
  void line(const std::string& rank, const std::string& item4 = "") {
    auto& t = s.script.line_tok;
    t[0] = "temp";
    t[1] = "a";
    t[2] = "xmax_s";
    t[3] = rank;
    t[4] = item4;
  }
  std::string last_message() const {
    const auto& l = s.script.process_list;
    return l.empty() ? std::string() : l[l.size() - 1];
  }
  int messages() const { return s.script.process_list.size(); }
};

TEST_F(Queries, NthLargestAndItsNode) {
  add_node(11, 5);
  add_node(12, 5);
  add_node(13, 3);
  line("");
  EXPECT_EQ(script::xyzmax_s(s, 1, 1), 5);
  EXPECT_EQ(s.model.xyz_work[4], 11);  // the lowest row wins a tie
  line("1", "NODE");
  EXPECT_EQ(script::xyzmax_s(s, 1, 1), 11);
  EXPECT_EQ(messages(), 0);
  // Rank 2 lands on the second of the two nodes at x=5. The query reports the shared coordinate
  // instead of going on to 3.
  line("2");
  script::xyzmax_s(s, 1, 1);
  EXPECT_EQ(last_message(), "エラー　同じ座標に点が存在しています　　xyzmax_s zmax=5");
}

TEST_F(Queries, NthSmallestLeavesTheNodesAsTheyWere) {
  add_node(21, 1);
  add_node(22, 2);
  add_node(23, 3);
  line("1+1");  // the rank is an expression
  EXPECT_EQ(script::xyzmin_s(s, 1, 1), 2);
  line("3", "node");
  EXPECT_EQ(script::xyzmin_s(s, 1, 1), 23);
  line("0");  // rank 0 counts as 1
  EXPECT_EQ(script::xyzmin_s(s, 1, 1), 1);
  EXPECT_EQ(messages(), 0);
  // Rows and numbers must still match after all the ranked searches, since other tables refer to
  // nodes by row.
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(s.model.node_num[r], 20 + r);
    EXPECT_EQ(node_row(s.model, 20 + r), r);
  }
  // The rank counts only on a variable line, and not when item 3 names the query.
  s.script.line_tok[0] = "node";
  EXPECT_EQ(script::xyzmin_s(s, 1, 1), 1);
  // The rank item holds the query's own name here. Evaluating it would ask the same query again,
  // so the rank falls back to 1.
  line("xmin_s");
  EXPECT_EQ(script::xyzmin_s(s, 1, 1), 1);
  line("2");
  s.script.line_tok[0] = "変数";
  EXPECT_EQ(script::xyzmin_s(s, 1, 1), 2);
}

TEST_F(Queries, RankLimits) {
  add_node(1, 1);
  add_node(2, 2);
  line("11");
  script::xyzmin_s(s, 1, 1);
  EXPECT_EQ(last_message(), "エラー　順番設定は10以下として下さい");
  // Both are cleared so that the next message can only come from the next query.
  s.script.process_list.clear();
  s.script.err_flag = false;
  line("3");  // more than the selected nodes
  // With two nodes selected there is no third smallest, and the result is 1e10; the largest query
  // gives -1e10 in the same situation.
  EXPECT_EQ(script::xyzmin_s(s, 1, 1), 1e10);
  EXPECT_EQ(last_message(), "エラー節点が選択されていません。");
  line("5");
  EXPECT_EQ(script::xyzmax_s(s, 1, 1), -1e10);
  // A rank that names an extreme query again does not recurse.
  line("2*ymax_s");
  // Nothing is expected of the value: coming back from the call at all is the check.
  script::xyzmax_s(s, 1, 2);
}

TEST_F(Queries, CylindricalAndSphericalSystems) {
  s.model.csys = {11, 0, 0, 0, 0, 0, 0};
  // Define_xyz leaves the Cartesian point in xyz_work, so it has to be read before the next call
  // overwrites it. The two nodes lie at radius 3, angle 20 and radius 5, angle -40.
  Define_xyz(s.model, 3, 20, 0);
  add_node(1, s.model.xyz_work[1], s.model.xyz_work[2]);
  Define_xyz(s.model, 5, -40, 0);
  add_node(2, s.model.xyz_work[1], s.model.xyz_work[2]);
  line("");
  EXPECT_DOUBLE_EQ(script::xyzmax_s(s, 1, 1), 5);  // radius
  EXPECT_NEAR(script::xyzmax_s(s, 1, 2), 20, 1e-9);  // angle in degrees
  // The span of the angles is 20 - (-40) = 60.
  EXPECT_NEAR(xyzmax_min_s(s.model, s.sel.sel_rec.node_base, script::message_channel(s), 1, 2), 60, 1e-9);
  line("2");
  EXPECT_NEAR(script::xyzmin_s(s, 1, 2), 20, 1e-9);
  EXPECT_EQ(messages(), 0);

  s.model.csys[0] = 12;
  EXPECT_EQ(script::xyzmax_s(s, 1, 1), 0);
  EXPECT_EQ(last_message(), "エラー 球座標では利用できません");
  EXPECT_EQ(xyzmax_min_s(s.model, s.sel.sel_rec.node_base, script::message_channel(s), 1, 1), 0);
}

TEST_F(Queries, SameCoordinateTextsOfTheSmallest) {
  add_node(1, 0.5);
  add_node(2, 0.5);
  line("2");
  script::xyzmin_s(s, 1, 1);
  // The two texts differ only in the blank before zmin: one full-width space in the Cartesian
  // system, two plain spaces in the cylindrical one.
  EXPECT_EQ(last_message(), "エラー　同じ座標に点が存在しています　xyzmin_s　zmin=0.5");
  s.model.csys = {11, 0, 0, 0, 0, 0, 0};
  script::xyzmin_s(s, 1, 1);
  EXPECT_EQ(last_message(), "エラー　同じ座標に点が存在しています　xyzmin_s  zmin=0.5");
}

TEST_F(Queries, ExpressionsNameTheQueries) {
  // With no nodes at all the largest number reads 0 and the smallest 13000, and neither counts as
  // an error.
  EXPECT_EQ(script::Buf_To_Float(s, 1, "nodemax"), 0);
  EXPECT_EQ(script::Buf_To_Float(s, 1, "nodemin"), 13000);
  EXPECT_FALSE(s.script.err_flag);
  add_node(4, 1);
  add_node(9, 7);
  // Largest number 9 plus two selected nodes times 10 gives 29. Below, the x values 1 and 7 give
  // the span 6 and the middle 4.
  EXPECT_EQ(script::Buf_To_Float(s, 1, "nodemax+nsel*10"), 29);
  EXPECT_EQ(script::Buf_To_Float(s, 1, "xmaxmin_s"), 6);
  EXPECT_EQ(script::Buf_To_Float(s, 1, "xminmax_h"), 4);
  EXPECT_FALSE(s.script.err_flag);
  line("11");
  script::Buf_To_Float(s, 1, "xmin_s");
  EXPECT_EQ(last_message(), "エラー　順番設定は10以下として下さい");
  EXPECT_TRUE(s.script.err_flag);
}

// The shown-element count of the face builder, with the rest of the suite.
TEST_F(Queries, ShownCountRebuildsFacesWhenItChanged) {
  int rebuilt = 0;
  s.model.rebuild_shown_faces = [&] { ++rebuilt; };
  add_elem({1, 2});
  add_elem({1, 2});
  s.model.shown_flag[1][2] = true;
  s.model.shown_flag[2][2] = true;
  s.sel.sel_rec.shown_elems = -1;  // after a reset: nothing to compare
  EXPECT_EQ(count_en_2(s), 2);
  s.sel.sel_rec.shown_elems = 2;
  EXPECT_EQ(count_en_2(s), 2);
  EXPECT_EQ(rebuilt, 0);
  // The remembered 5 differs from the counted 2, which triggers one rebuild. The remembered number
  // is not overwritten by the count.
  s.sel.sel_rec.shown_elems = 5;
  EXPECT_EQ(count_en_2(s), 2);
  EXPECT_EQ(rebuilt, 1);
  EXPECT_EQ(s.sel.sel_rec.shown_elems, 5);
}

}  // namespace
}  // namespace kv::model
