/*
 * Checks the functions that read extremes, counts, extents and centroids out of a ModelStore. The
 * fixture allocates a small store, and the tests append rows through add_node and add_elem, then
 * compare results with figures worked out by hand. Results depend on the selection flags, on
 * node_base and on a few view settings in the store. Queries that can refuse also take a message
 * channel, so the tests check the log beside the returned value.
 */
#include "model/queries.h"

#include <gtest/gtest.h>

#include "support/floor_support.h"

#include "model/coords.h"
#include "model/model_store.h"
#include "model/numbers.h"

namespace kv::model {

namespace {

// Expected result when a node-number query is refused; Nodemaxmin_s refuses with this value plus
// one.
constexpr int kNone = -123456789;

struct Queries : ::testing::Test {
  ModelStore m;
  kv::test::MessageLog log;
  int node_base = 1;  // node numbers below it are outside the queries

  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(m, 50, 3000));
  }
  // Rows count from 1. node_index maps the number back to its row, so it must be set together with
  // node_num.
  int add_node(int num, double x, double y = 0, double z = 0, bool selected = true) {
    int r = ++m.node_count;
    m.node_num[r] = num;
    m.node_xyz[r][1] = x;
    m.node_xyz[r][2] = y;
    m.node_xyz[r][3] = z;
    m.node_index[num] = r;
    m.node_flag[r][2] = selected;
    return r;
  }
  // Corners start at column 1 in the order given, and number goes to attribute column 4. Column 0
  // is not filled here.
  int add_elem(std::initializer_list<int> nodes, int number = 0, bool selected = true) {
    int e = ++m.elem_count;
    int k = 1;
    for (int n : nodes) m.elem_node[e][k++] = n;
    m.elem_attr[e][4] = number;
    m.elem_flag[e][2] = selected;
    return e;
  }
  std::string last_message() const {
    const auto& l = log.lines;
    return l.empty() ? std::string() : l[l.size() - 1];
  }
  int messages() const { return static_cast<int>(log.lines.size()); }
};

TEST_F(Queries, EmptyModel) {
  EXPECT_EQ(Nodemax(m), 0);
  EXPECT_EQ(Nodemax_v(m), 0);
  EXPECT_EQ(Nodemin(m, node_base), 13000);
  EXPECT_EQ(Nodemin_v(m), 13000);
  EXPECT_EQ(Nsel_s(m), 0);
  EXPECT_EQ(Elem_sel(m), 0);
  EXPECT_EQ(Elemmin_s(m), 0);
  EXPECT_EQ(Elemmax_s(m), 0);
  EXPECT_EQ(messages(), 0);
  // With nothing selected the _s queries return a sentinel and log an error, while the queries
  // above stay silent.
  EXPECT_EQ(Nodemax_s(m, node_base, log.channel(), 2), kNone);
  EXPECT_EQ(last_message(), "エラー　選択節点がありません");
  EXPECT_EQ(Nodemaxmin_s(m, node_base, log.channel(), 2), kNone + 1);
}

TEST_F(Queries, NumberExtremes) {
  add_node(500, 0, 0, 0, false);
  add_node(1200, 0);
  add_node(2000, 0);
  int old = add_node(40, 0, 0, 0, false);
  m.node_flag[old][4] = true;  // made before this script file
  EXPECT_EQ(Nodemax(m), 2000);
  EXPECT_EQ(Nodemax_v(m), 2000);
  EXPECT_EQ(Nodemin_v(m), 500);
  EXPECT_EQ(Nsel_s(m), 2);
  // Nodemin ignores a base below 1000: at 999 it still returns 40. At 1000 the base drops 40 and
  // 500, which leaves 1200.
  node_base = 999;
  EXPECT_EQ(Nodemin(m, node_base), 40);
  node_base = 1000;
  EXPECT_EQ(Nodemin(m, node_base), 1200);
  // Nodemin_s also leaves out nodes below the base, so 1200 drops out and 2000 is both largest and
  // smallest. With base 1 the span is 2000 - 1200 = 800.
  node_base = 1500;
  EXPECT_EQ(Nodemax_s(m, node_base, log.channel(), 1), 2000);
  EXPECT_EQ(Nodemin_s(m, node_base, log.channel(), 1), 2000);
  node_base = 1;
  EXPECT_EQ(Nodemin_s(m, node_base, log.channel(), 1), 1200);
  EXPECT_EQ(Nodemaxmin_s(m, node_base, log.channel(), 1), 800);
  EXPECT_EQ(messages(), 0);
}

TEST_F(Queries, SmallestAtTheNumberLimitIsRefusedSilently) {
  add_node(3000, 0);
  // The only selected node has the number 3000 that SetUp passes to small_store. The refusal value
  // comes back without a message, unlike the case with no selection.
  EXPECT_EQ(Nodemin_s(m, node_base, log.channel(), 1), kNone);
  EXPECT_EQ(messages(), 0);
}

TEST_F(Queries, RangeAndMidpointWithoutSelection) {
  EXPECT_EQ(xyzmax_min_s(m, node_base, log.channel(), 1, 1), -2e20);
  EXPECT_EQ(last_message(), "エラー節点が選択されていません。");
  // A midpoint of 0 can also be a real result, so here only the message tells the caller that
  // nothing was selected.
  EXPECT_EQ(xyzmax_min_s(m, node_base, log.channel(), 1, -1), 0.0);
  log.eng = true;
  xyzmax_min_s(m, node_base, log.channel(), 1, 2);
  EXPECT_EQ(last_message(), "ERROR ERROR No nodes are selected.");
}

TEST_F(Queries, RangeAndMidpoint) {
  add_node(1, -2, 10);
  add_node(2, 6, 30);
  add_node(3, 100, 0, 0, false);
  // A positive axis asks for the extent, 6 - (-2) = 8, and a negative one for the midpoint, (-2 +
  // 6) / 2 = 2. The unselected node at 100 counts in neither.
  EXPECT_EQ(xyzmax_min_s(m, node_base, log.channel(), 1, 1), 8);
  EXPECT_EQ(xyzmax_min_s(m, node_base, log.channel(), 1, -1), 2);
  EXPECT_EQ(xyzmax_min_s(m, node_base, log.channel(), 1, -2), 20);
  node_base = 2;
  // Only node 2 reaches the base, so its extent is 0.
  EXPECT_EQ(xyzmax_min_s(m, node_base, log.channel(), 1, 1), 0);
  EXPECT_EQ(messages(), 0);
}

TEST_F(Queries, FirstAndLastSelectedElement) {
  add_elem({1, 2}, 101, false);
  add_elem({1, 2}, 102);
  add_elem({1, 2}, 103);
  add_elem({1, 2}, 104, false);
  EXPECT_EQ(Elem_sel(m), 2);
  // During a run the numbers are not rebuilt yet: rows.
  m.prop_range = {1, 1};
  EXPECT_EQ(Elemmin_s(m), 2);
  EXPECT_EQ(Elemmax_s(m), 3);
  // Either the shown panel or a range matching the element numbers switches the result from rows 2
  // and 3 to the numbers 102 and 103.
  m.post_panel_shown = true;
  EXPECT_EQ(Elemmin_s(m), 102);
  m.post_panel_shown = false;
  m.prop_range = {101, 104};
  EXPECT_EQ(Elemmax_s(m), 103);
}

TEST_F(Queries, Centroids) {
  add_node(1, 0, 0, 0);
  add_node(2, 3, 0, 0);
  add_node(3, 0, 3, 0);
  add_node(5, 0, 0, 6);
  add_node(6, 3, 0, 6);
  add_node(7, 0, 3, 6);
  int tri = add_elem({1, 2, 3, 3});
  int wedge = add_elem({1, 2, 3, 3, 5, 6, 7, 7});
  int bar = add_elem({1, 2});
  // A repeated corner counts once: (0 + 3 + 0) / 3 = 1, where averaging four corners would give
  // 0.75. The wedge likewise averages six corners, giving z = 18 / 6 = 3.
  EXPECT_DOUBLE_EQ(Elem_xyz(m, tri, 1), 1);
  EXPECT_DOUBLE_EQ(Elem_xyz(m, tri, 2), 1);
  EXPECT_DOUBLE_EQ(Elem_xyz(m, wedge, 1), 1);
  EXPECT_DOUBLE_EQ(Elem_xyz(m, wedge, 3), 3);
  EXPECT_DOUBLE_EQ(Elem_xyz(m, bar, 1), 1.5);
  // Row 4 is one past the last element added and 51 is past the 50 given in SetUp; both yield
  // kMissing, as do zero and negative rows.
  for (int row : {0, -1, 4, 51, 1000000}) EXPECT_EQ(Elem_xyz(m, row, 1), kMissing) << row;
}

}  // namespace
}  // namespace kv::model
