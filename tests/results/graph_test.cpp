// The graph window's scan of the script's tables, the choice of a graph and
// where its axes, curve and labels go.
#include "results/graph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/graph_state.h"
#include "main_window/main_window_state.h"
#include "script/arrays.h"
#include "shell/shell_state.h"
#include "support/script_run.h"

namespace kv::results {
namespace {

// The base script defines table_x, then table_y, so each test starts with both arrays empty of
// points and a shown window. px and py turn data values into pixels with the scale held in
// s.graph, so the tests call them only after graph_draw.
struct Graph : kv::test::ScriptRun {
  explicit Graph(const std::string& more = "") : ScriptRun(false) {
    // The extra definitions go after table_x and table_y, so a range table added by a derived
    // fixture becomes array 3.
    EXPECT_EQ(run("配列定義,table_x,10,1300\n配列定義,table_y,10,1300\n" + more + "節点,1,0,0,0\nend\n"), 0);
    s.app.startup_marker = "start";
    s.graph.shown = true;
    set_plot_area(s, 705, 5, 4, 170, 340);  // plot 460 x 304 from x 175
  }
  void set(const char* name, int e1, int e2, double v) {
    // The seventh letter picks the array, and the numbers follow the order of definition: x gives
    // 1, y gives 2, and the m of table_maxmin gives 3.
    const int a = name[6] == 'x' ? 1 : name[6] == 'y' ? 2 : 3;
    const long long p = script::set_hairetu_j(s.script, a, 2, e1, e2, 0);
    s.script.arr_value(a, static_cast<int>(p)) = v;
  }
  // Table t with points (x, y).
  void table(int t, const std::vector<std::pair<double, double>>& points) {
    set("table_y", t, 1, static_cast<double>(points.size()));
    // Column 1 of table_y holds the count and the points start at column 3, so 1300 columns have
    // room for 1298 points.
    for (std::size_t j = 0; j < points.size(); ++j) {
      set("table_x", t, static_cast<int>(j) + 3, points[j].first);
      set("table_y", t, static_cast<int>(j) + 3, points[j].second);
    }
  }
  int px(double x) const { return static_cast<int>(std::lround(s.graph.baixy[0] * x + s.graph.xyp[0])); }
  int py(double y) const { return static_cast<int>(std::lround(s.graph.baixy[1] * y + s.graph.xyp[1])); }
};

TEST_F(Graph, TablesWithFewerThanTwoPointsGetNoEntryAndEntriesDrawTheirOwnTable) {
  table(1, {{0, 0}, {1, 1}, {2, 4}, {3, 9}, {4, 16}});
  table(2, {{5, 5}});
  table(3, {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
  ASSERT_TRUE(table_set(s));
  EXPECT_EQ(s.graph.list, (std::vector<int>{1, 3}));
  EXPECT_EQ(s.graph.jfi[0], 2);
  EXPECT_TRUE(s.graph.caption.ends_with("グラフ数=2")) << s.graph.caption;
  int t = 0;
  // The index counts list entries from zero, not tables: entry 1 of {1, 3} is table 3.
  ASSERT_EQ(cgraph_set(s, 1, t), GraphShow::Draw);
  EXPECT_EQ(t, 3);
  // Two rows precede the points, so four points make six rows; the count is in row 0 and the last
  // y in row 5.
  ASSERT_EQ(s.graph.grid.size(), 6u);
  EXPECT_EQ(s.graph.grid[0][1], "4");
  EXPECT_EQ(s.graph.grid[5][1], "4");
  EXPECT_EQ(cgraph_set(s, 2, t), GraphShow::Nothing);  // past the last entry
  s.status.stop_button_shown = true;
  EXPECT_EQ(cgraph_set(s, 100, t), GraphShow::Nothing);
}

TEST_F(Graph, AThousandPointsAreKeptAndACountBeyondTheArraysIsCut) {
  std::vector<std::pair<double, double>> many;
  for (int j = 1; j <= 1200; ++j) many.push_back({double(j), double(j % 7)});
  table(1, many);
  set("table_y", 2, 1, 5000);  // more than 1298 rows of room
  ASSERT_TRUE(table_set(s));
  EXPECT_EQ(s.graph.graph_x[1][0], 1200);
  EXPECT_EQ(s.graph.graph_x[2][0], 1298);
  // Only the curve is cut to 1000 points; the stored count stays 1200.
  EXPECT_EQ(graph_draw(s, 1).curve.size(), 1000u);
  int t = 0;
  ASSERT_EQ(cgraph_set(s, 0, t), GraphShow::Draw);
  EXPECT_EQ(s.graph.grid.size(), 1002u);
}

TEST_F(Graph, WithoutARangeTableTheAxesSpanAllGraphs) {
  table(1, {{2, 0}, {8, 3}});
  table(2, {{-4, 10}, {1, 1}});
  ASSERT_TRUE(table_set(s));
  const GraphPlan p = graph_draw(s, 1);
  // Graph 1 alone spans x 2 to 8, but table 2 starts at -4, so the span is 12.
  EXPECT_DOUBLE_EQ(s.graph.baixy[0], 460.0 / 12);
  EXPECT_EQ(p.origin.x, px(-4));
  EXPECT_EQ(p.x_end.x, px(8));
  EXPECT_EQ(p.y_end.y, py(10));
  EXPECT_EQ(p.origin.y, py(0));
}

TEST_F(Graph, EqualValuesGetARangeOfOneEitherSide) {
  table(1, {{3, 5}, {3, 5}, {3, 5}});
  ASSERT_TRUE(table_set(s));
  const GraphPlan p = graph_draw(s, 1);
  // Three equal x of 3 give a span of zero to divide by; one either side makes it 2 to 4. y
  // becomes 4 to 6 likewise.
  EXPECT_DOUBLE_EQ(s.graph.baixy[0], 460.0 / 2);
  EXPECT_DOUBLE_EQ(s.graph.baixy[1], -304.0 / 2);
  EXPECT_EQ(p.curve[0].x, px(3));
  EXPECT_EQ(p.origin.x, px(2));
}

TEST_F(Graph, CrowdedXLabelsAlternateBetweenTwoRows) {
  // One unit is one pixel: 1000 and 1020 lie 20 px apart, their texts need 30.
  set_plot_area(s, 745, 5, 4, 170, 340);
  // The 40 px of extra width make the plot 500 px wide, which matches the x range of 1000 to 1500.
  table(1, {{1000, 0}, {1020, 1}, {1500, 2}});
  ASSERT_TRUE(table_set(s));
  const GraphPlan p = graph_draw(s, 1);
  const int B = p.origin.y;
  ASSERT_EQ(p.labels.size(), 5u);
  std::vector<std::pair<std::string, int>> rows;
  for (const GraphLabel& l : p.labels) rows.push_back({l.text, l.at.y});
  EXPECT_EQ(rows[0], (std::pair<std::string, int>{"1000", B + 1}));
  EXPECT_EQ(rows[1], (std::pair<std::string, int>{"1020", B + 13}));
  // 1500 lies 480 px past 1020, so its label returns to the upper row.
  EXPECT_EQ(rows[2], (std::pair<std::string, int>{"1500", B + 1}));
  EXPECT_EQ(p.labels[1].at.x, px(1020) - 8);
  EXPECT_EQ(p.labels[3].at, (GraphPoint{px(1000) - 30, py(0) - 2}));
}

TEST_F(Graph, SummaryNamesTheWholeRangeAndTheGraphsOwn) {
  s.app.eng_mode = true;
  table(1, {{0, 0}, {1, 1}});
  table(2, {{2, 5}, {3, 6}});
  table(3, {{4, 0}, {5, 1}});
  ASSERT_TRUE(table_set(s));
  const GraphPlan p = graph_draw(s, 2);
  EXPECT_TRUE(p.summary.starts_with("Whole(1-3)X-(Min,Max)=(0,5) Whole(1-3)Y-(Min,Max)=(0,6) ")) << p.summary;
  EXPECT_NE(p.summary.find(" (2)-X-(Min,Max)=(2,3) (2)-Y-(Min,Max)=(5,6)"), std::string::npos) << p.summary;
  EXPECT_TRUE(p.status_line.starts_with(p.summary + " Scale(X,Y)=(")) << p.status_line;
}

TEST_F(Graph, MissingArraysHideTheWindow) {
  // This script defines table_x but no table_y, and the scan needs both.
  ASSERT_EQ(run("配列定義,table_x,10,50\n節点,1,0,0,0\nend\n"), 0);
  EXPECT_FALSE(table_set(s));
  EXPECT_FALSE(s.graph.shown);
}

TEST_F(Graph, AValueSetFromAParameterLinksToItsCell) {
  table(1, {{0, 0}, {1, 1}, {2, 2}});
  ASSERT_TRUE(table_set(s));
  s.script.table_x_link[1][5] = {2, 4};
  s.graph.selected = 0;
  // Grid row 4 is the third point, kept in table column 5, where the link was set; the pair holds
  // the cell first, then the line.
  EXPECT_EQ(graph_value_link(s, 4, 0).line, 4);
  EXPECT_EQ(graph_value_link(s, 4, 0).cell, 2);
  EXPECT_EQ(graph_value_link(s, 4, 1).line, 0);  // the y value is not linked
  EXPECT_EQ(graph_value_link(s, 1, 0).line, 0);  // no point row
}

struct RangedGraph : Graph {
  RangedGraph() : Graph("配列定義,table_maxmin,10,4\n") {}
};

TEST_F(RangedGraph, TheRangeTableWidensTheGraphsOwnRange) {
  table(1, {{2, 0}, {5, 3}, {8, 1}});
  // These wide points would stretch the axes to -100 and 100 if the range still spanned all
  // graphs.
  table(2, {{-100, -100}, {100, 100}});
  set("table_maxmin", 1, 1, 0);
  set("table_maxmin", 1, 2, 10);
  set("table_maxmin", 1, 3, -5);
  set("table_maxmin", 1, 4, 5);
  ASSERT_TRUE(table_set(s));
  EXPECT_EQ(s.graph.km, 3);
  const GraphPlan p = graph_draw(s, 1);
  // Plot 460 x 304 right of the panel's edge at 175.
  // x0 = 175 + 70 / 2 + 15; y0 = 304 - 30.4 * 5 + 40 / 2 - 4.
  EXPECT_EQ(p.origin, (GraphPoint{225, 168 + 152}));
  // x from 0 to 10 over 460 px is 46 px a unit, so the axis ends 460 px right of the origin.
  EXPECT_EQ(p.x_end, (GraphPoint{225 + 460, 320}));
  EXPECT_EQ(p.y_end, (GraphPoint{225, 320 - 304}));
}

struct ShortRangeTable : Graph {
  ShortRangeTable() : Graph("配列定義,table_maxmin,1,4\n") {}
};

TEST_F(ShortRangeTable, AMissingRowReadsZeroAfterTheMessage) {
  table(1, {{0, 0}, {1, 1}});
  table(2, {{2, 1}, {4, 3}});
  ASSERT_TRUE(table_set(s));
  // Counted after table_set, so the growth checked below comes from graph_draw alone.
  const auto said_before = s.script.process_list.size();
  graph_draw(s, 2);
  EXPECT_GT(s.script.process_list.size(), said_before);
  // Row 2 is absent from the one-row range table, so its limits read 0. Joined with the graph's
  // own x of 2 to 4 and y of 1 to 3, they give spans of 4 and 3 instead of 2 and 2.
  EXPECT_DOUBLE_EQ(s.graph.baixy[0], 460.0 / 4);  // x from 0 to 4
  EXPECT_DOUBLE_EQ(s.graph.baixy[1], -304.0 / 3);
}

}  // namespace
}  // namespace kv::results
