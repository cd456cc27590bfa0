// Selections stored into script arrays and arrays poured back into the
// selected nodes, through the array command as a script runs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/element/elem_fixture.h"
#include "commands/node/node_rows.h"

namespace kv::commands::test {
namespace {

struct ArraySelection : ElemFixture {
  // Node n at x, selected or not.
  void node_at(int n, double x, bool selected = true) {
    // The row comes from put_node, so nodes keep the order of the calls. Slot 1 of the coordinates
    // is x.
    const int r = put_node(n);
    s.model.node_xyz[static_cast<std::size_t>(r)][1] = x;
    s.model.node_flag[static_cast<std::size_t>(r)][2] = selected;
  }
  // Array 1 is the first one a test defines, whatever its name. Positions count from 1, and
  // element 0 exists too.
  double a(int p) const { return s.script.arr_value(1, p); }
  std::vector<double> a_values(int from, int to) const {
    std::vector<double> v;
    for (int p = from; p <= to; ++p) v.push_back(a(p));
    return v;
  }
  std::vector<double> xs() const {
    std::vector<double> v;
    for (int r = 1; r <= s.model.node_count; ++r) v.push_back(s.model.node_xyz[static_cast<std::size_t>(r)][1]);
    return v;
  }
  // In row order, so a changed number can be traced to the node that had it.
  std::vector<int> numbers() const {
    std::vector<int> v;
    for (int r = 1; r <= s.model.node_count; ++r) v.push_back(s.model.node_num[static_cast<std::size_t>(r)]);
    return v;
  }
};

TEST_F(ArraySelection, SelectedNodesIntoTheArrayAndBack) {
  ASSERT_TRUE(cmd("配列定義,a,10")) << last();
  node_at(4, 4.5);
  node_at(9, -1);
  node_at(5, 7, false);
  node_at(2, 2);
  // Unselected node 5 is left out, and -node sorts the other three downwards. Element 4 keeps its
  // 0.
  ASSERT_TRUE(cmd("配列設定,a[nsel],-node")) << last();
  EXPECT_EQ(a_values(1, 4), (std::vector<double>{9, 4, 2, 0}));
  EXPECT_EQ(last().rfind("Setting selected Node to array. by Node Sorting. reversibly. Num. of selected nodes=3", 0), 0u) << last();
  // x by descending node number; the count first with "-100".
  ASSERT_TRUE(cmd("配列設定,a[nsel],x,-node")) << last();
  EXPECT_EQ(a_values(1, 3), (std::vector<double>{-1, 4.5, 2}));
  // With -100 element 1 takes the count of 3 and the values move up by one. No key is given, so
  // they are sorted by the stored coordinate itself.
  ASSERT_TRUE(cmd("配列設定,a[nsel],x,,-100")) << last();
  EXPECT_EQ(a_values(1, 4), (std::vector<double>{3, -1, 2, 4.5}));
  EXPECT_NE(last().find(" Shift=1"), std::string::npos) << last();
  // Read back in the count-first layout: no node moves.
  const std::vector<double> before = xs();
  // The values were stored by ascending x and are handed out in the same order, so each node gets
  // its own x back.
  ASSERT_TRUE(cmd("配列設定,a[-nsel],x,-100")) << last();
  EXPECT_EQ(xs(), before);
  EXPECT_EQ(last().rfind("Number of replaced nodes=3　Replace X at the selected nodes.(X)direction order", 0), 0u) << last();
  // "12" is no shift; "shift_" and 12 is.
  ASSERT_TRUE(cmd("配列設定,a[nsel],node,,12")) << last();
  EXPECT_EQ(a_values(1, 3), (std::vector<double>{2, 4, 9}));
  ASSERT_TRUE(cmd("配列定義,b,20")) << last();
  // Values start one past the shift, in elements 13 to 15, which is why the larger array b is
  // needed.
  ASSERT_TRUE(cmd("配列設定,b[nsel],node,,shift_12")) << last();
  EXPECT_EQ(s.script.arr_value(2, 13), 2);
  EXPECT_EQ(s.script.arr_value(2, 15), 9);
}

TEST_F(ArraySelection, StoreRefusalsWriteNothing) {
  ASSERT_TRUE(cmd("配列定義,a,2"));
  ASSERT_TRUE(cmd("配列定義,b,2,2"));
  ASSERT_TRUE(cmd("配列定義,n,5"));
  node_at(1, 0);
  // A distance of 0.001 is small enough for the two nodes to count as one place when they are
  // sorted by x further down.
  node_at(2, 0.001);
  struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"配列設定,c[nsel],node", "ERROR ERROR ARRAY c not defined yet."},
      {"配列設定,b[nsel],node", "ERROR ERROR ARRAY b Dimensoin must be One "},
      {"配列設定,a[nsel],w", "ERROR w,  Plase set X-Y-Z or Node."},
      {"配列設定,n[nsel],x", "ERROR n[nsel] is Integer array.  Please change name of array"},
      {"配列設定,a[nsel],node,,shift_15099", "ERROR ERROR. Shift=15099 places values outside elements 0 to 15100 of array a"},
      {"配列設定,a[nsel],node,,-3", "ERROR ERROR. Shift=-3 places values outside elements 0 to 15100 of array a"},
  };
  for (const auto& c : cases) {
    // Two nodes are selected, so a shift of 15099 would put the second value at 15101, and -3
    // would start at -2. Both are refused before the first value is written, as the checks on
    // elements 0 to 2 and 15100 confirm.
    EXPECT_FALSE(cmd(c.line)) << c.line;
    EXPECT_EQ(last(), c.message) << c.line;
  }
  EXPECT_EQ(a_values(0, 2), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(s.script.arr_value(1, 15100), 0);
  // Two nodes on one x: the values before the pair are stored, then the error.
  EXPECT_FALSE(cmd("配列設定,a[nsel],y,x"));
  EXPECT_EQ(last(), "ERROR Node1 and 2 located on the same X place");
  // With no node selected the command is an error, not an empty store.
  s.model.node_flag[1][2] = s.model.node_flag[2][2] = false;
  EXPECT_FALSE(cmd("配列設定,a[nsel],node"));
  EXPECT_EQ(last(), "ERROR ERROR. No Nodes selected ");
}

TEST_F(ArraySelection, NewNodeNumbersMustBeFreeValidAndDistinct) {
  ASSERT_TRUE(cmd("配列定義,a,10")) << last();
  node_at(4, 1);
  node_at(9, 2);
  // Node 5 is not selected, so it keeps its number and blocks that number for the others.
  node_at(5, 3, false);
  struct {
    std::vector<double> values;
    const char* message;
  } cases[] = {
      {{7, 5}, "Error Node 5 used at the model. cannot replace."},
      {{7, 9}, "Error Node 9 used at the model. cannot replace."},
      {{7, 7}, "Error Node 7 appears twice in the array. cannot replace."},
      {{0, 8}, "Error Node 0 must be 1 to 2999. cannot replace."},
      {{8, 3000}, "Error Node 3000 must be 1 to 2999. cannot replace."},
  };
  // A new number has to be unused at the moment of the command. Even 9 is refused, although node 9
  // is itself selected. The numbers stay as they were in each case, also when the first value
  // alone would have been acceptable.
  for (const auto& c : cases) {
    s.script.arr_value(1, 1) = c.values[0];
    s.script.arr_value(1, 2) = c.values[1];
    EXPECT_FALSE(cmd("配列設定,a[-nsel],node"));
    EXPECT_EQ(last(), c.message);
    EXPECT_EQ(numbers(), (std::vector<int>{4, 9, 5}));
  }
  // Halves go to the even neighbour.
  s.script.arr_value(1, 1) = 20.5;
  s.script.arr_value(1, 2) = 10.5;
  ASSERT_TRUE(cmd("配列設定,a[-nsel],node,,-x")) << last();
  EXPECT_EQ(numbers(), (std::vector<int>{10, 20, 5}));
  // The lookup from number to row has to change with the numbers: 20 leads to row 2, and 9 to
  // nothing.
  EXPECT_EQ(find_node_row(s.model, 20), 2);
  EXPECT_EQ(find_node_row(s.model, 9), 0);
}

TEST_F(ArraySelection, HeadAndTailCounts) {
  ASSERT_TRUE(cmd("配列定義,a,10")) << last();
  for (int n = 1; n <= 5; ++n) node_at(n, n);
  // Count-first layout: two values for the first node and the last one.
  s.script.arr_value(1, 1) = 2;
  s.script.arr_value(1, 2) = 10;
  s.script.arr_value(1, 3) = 50;
  // One node from the start and one from the end are replaced, and the three between keep their x.
  ASSERT_TRUE(cmd("配列設定,a[-nsel],x,1,,1")) << last();
  EXPECT_EQ(xs(), (std::vector<double>{10, 2, 3, 4, 50}));
  // Three from each end make six, more than the five selected nodes.
  EXPECT_FALSE(cmd("配列設定,a[-nsel],x,3,,3"));
  EXPECT_EQ(last(), "ERROR ARRAY a must be greater than num of selected nodes 5");
  // A count in element 1 that leaves the tail without values is refused.
  s.script.arr_value(1, 1) = 0;
  EXPECT_FALSE(cmd("配列設定,a[-nsel],x,1,,2"));
  EXPECT_EQ(last().rfind("ERROR ARRAY a has no value", 0), 0u) << last();
  EXPECT_EQ(xs(), (std::vector<double>{10, 2, 3, 4, 50}));
  // A head count of 0 without a tail is accepted and replaces nothing, unlike the missing values
  // above.
  ASSERT_TRUE(cmd("配列設定,a[-nsel],x,0")) << last();
  EXPECT_EQ(last().rfind("Number of replaced nodes=0", 0), 0u) << last();
}

TEST_F(ArraySelection, SelectedElementsWithTheEndMark) {
  ASSERT_TRUE(cmd("配列定義,e,10")) << last();
  nodes(1, 20);
  // Element k joins nodes k and k + 1, and the tenth is not selected. Nine numbers and the closing
  // 0 fill the ten places of the array exactly.
  for (int k = 1; k <= 10; ++k) put_elem({k, k + 1}, 1, 1, 1, k <= 9);
  ASSERT_TRUE(cmd("配列設定,e[esel],elem")) << last();
  EXPECT_EQ(s.script.arr_value(1, 9), 9);
  EXPECT_EQ(s.script.arr_value(1, 10), 0);
  EXPECT_EQ(last(), "Num. of array=10 selected elem.=9 1 2 3 4 5 6 7   Elem Num");
  // The 2 asks for the second node of each element and odd keeps elements 1, 3, 5, 7 and 9. That
  // stores 2, 4, 6, 8, 10 and puts the end mark in element 6.
  ASSERT_TRUE(cmd("配列設定,e[esel],elem_node,2,odd")) << last();
  EXPECT_EQ(s.script.arr_value(1, 1), 2);
  EXPECT_EQ(s.script.arr_value(1, 2), 4);
  EXPECT_EQ(s.script.arr_value(1, 6), 0);
  // Ten selected elements leave no place for the end mark. The -5 put into element 1 shows that
  // nothing is written before the refusal.
  s.model.elem_flag[10][2] = true;
  s.script.arr_value(1, 1) = -5;
  EXPECT_FALSE(cmd("配列設定,e[esel],elem"));
  EXPECT_EQ(last(),
            "ERROR ERROR.   Number of selected elements 10 must be smaller than 10 Reduce selected elements otherwise extend "
            "number of array. ");
  EXPECT_EQ(s.script.arr_value(1, 1), -5);
  EXPECT_FALSE(cmd("配列設定,e[esel],elem_node,9"));
  EXPECT_EQ(last(), "Error please write number 1 to 8 ");
  EXPECT_FALSE(cmd("配列設定,e[esel],elem,,third"));
  EXPECT_EQ(last(), "Error please write down even or odd. otherwise set to. blunc");
}

TEST_F(ArraySelection, NearestValuesAndOutsideIn) {
  ASSERT_TRUE(cmd("配列定義,a,10")) << last();
  for (int n = 1; n <= 11; ++n) node_at(n, n - 1.0);
  // The values are out of order because each looks for its nearest node by itself: 7.7 goes to
  // node 9 at x = 8, and 2.2 to node 3 at x = 2.
  const double w[] = {7.7, 0, 10, 2.2};
  for (int k = 0; k < 4; ++k) s.script.arr_value(1, k + 1) = w[k];
  ASSERT_TRUE(cmd("配列設定,a[-nsel],x,4,near")) << last();
  EXPECT_EQ(xs(), (std::vector<double>{0, 1, 2.2, 3, 4, 5, 6, 7, 7.7, 9, 10}));
  EXPECT_EQ(last(), "Nodes set=4 Node list 1 3 9 11 Passes=1");
  // Counts the array cannot hold, and axes that name nothing.
  EXPECT_FALSE(cmd("配列設定,a[-nsel],x,11,near"));
  EXPECT_EQ(last(), "ERROR ARRAY a number of values 11 must be 1 to 10");
  EXPECT_FALSE(cmd("配列設定,a[-nsel],w,4,near"));
  EXPECT_FALSE(cmd("配列設定,a[-nsel],x,0,out"));

  // The x values are set back to 0 to 10 and the selection is cut to nodes 1 to 5, which span 0 to
  // 4.
  for (int r = 1; r <= 11; ++r) s.model.node_xyz[static_cast<std::size_t>(r)][1] = r - 1.0;
  for (int r = 6; r <= 11; ++r) s.model.node_flag[static_cast<std::size_t>(r)][2] = false;
  // 0.5 and 3.5 each lie halfway between two nodes, and the lower node takes the value in both
  // cases: node 1 for 0.5, node 4 for 3.5. Node 5 therefore stays at 4.
  const double v[] = {0.5, 2.2, 3.5};
  for (int k = 0; k < 3; ++k) s.script.arr_value(1, k + 1) = v[k];
  ASSERT_TRUE(cmd("配列設定,a[-nsel],x,3,out")) << last();
  EXPECT_EQ(xs()[0], 0.5);
  EXPECT_EQ(xs()[2], 2.2);
  EXPECT_EQ(xs()[3], 3.5);
  EXPECT_EQ(xs()[4], 4);
  EXPECT_EQ(last().rfind("Nodes set=3　stored in reverse coordinate order ", 0), 0u) << last();
}

TEST_F(ArraySelection, SmoothingSpacesTheNodesBetweenTheMatchedOnes) {
  ASSERT_TRUE(cmd("配列定義,a,10")) << last();
  // Node 10 starts at 9.5 and not at 9, which is the one uneven spot for the smoothing to remove.
  for (int n = 1; n <= 11; ++n) node_at(n, n == 10 ? 9.5 : n - 1.0);
  s.script.arr_value(1, 1) = 0;
  s.script.arr_value(1, 2) = 10;
  // The values 0 and 10 match nodes 1 and 11, and the closing 1 turns on smoothing. The nodes
  // between them are spread evenly at (10 - 0) / 10 = 1 apart, so node 10 moves to 9.
  ASSERT_TRUE(cmd("配列設定,a[-nsel],x,2,near,1")) << last();
  const std::vector<double> x = xs();
  for (int r = 0; r < 11; ++r) EXPECT_NEAR(x[static_cast<std::size_t>(r)], r, 1e-12) << r;
  EXPECT_EQ(last(), "Nodes set=2 Node list 1 11 Passes=1 Smoothing11");
}

}  // namespace
}  // namespace kv::commands::test
