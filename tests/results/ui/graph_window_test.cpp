// The graph window: its list, the painted graph and the value grid's link
// back to the parameter that set a value.
#include "results/ui/graph_window.h"

#include <QComboBox>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/graph_state.h"
#include "common/params_state.h"
#include "shell/shell_state.h"
#include "support/qt_app.h"
#include "support/script_run.h"

namespace kv::ui {
namespace {

// Qt allows widgets only once an application object exists, so the constructor calls qt_app()
// before open() creates the window.
struct TForm10Test : kv::test::ScriptRun {
  TForm10Test() : ScriptRun(false) { kv::test::qt_app(); }
  // Shows the window as the Graph menu item does, after the script ran.
  void open(const std::string& script) {
    ASSERT_EQ(run(script + "節点,1,0,0,0\nend\n"), 0);
    s.app.startup_marker = "start";
    form = std::make_unique<TForm10>(s);
    form->resize(720, 420);
    form->h_GraphClick();
  }
  // Turns graph values into a pixel: scale times value plus origin for each axis, rounded to the
  // nearest whole pixel. Scale and origin are read from s.graph, so call it after open().
  QPoint at(double x, double y) const {
    return {static_cast<int>(std::lround(s.graph.baixy[0] * x + s.graph.xyp[0])),
            static_cast<int>(std::lround(s.graph.baixy[1] * y + s.graph.xyp[1]))};
  }
  QColor colour(QPoint p) const { return form->picture().pixelColor(p); }
  // The session belongs to the base class, so the window is destroyed before the session it was
  // built on.
  std::unique_ptr<TForm10> form;
};

// Writes the script text that fills table t: the number of points goes into table_y[t][1] and the
// points start at column 3. For t = 1 and {{2, 0}, {5, 3}}, the count is 2, columns 3 of table_x
// and table_y get 2 and 0, and columns 4 get 5 and 3.
std::string points(int t, std::initializer_list<std::pair<double, double>> xy) {
  std::string text = "配列設定,table_y[" + std::to_string(t) + "][1]," + std::to_string(xy.size()) + "\n";
  int j = 3;
  for (const auto& [x, y] : xy) {
    const std::string e = "[" + std::to_string(t) + "][" + std::to_string(j++) + "],";
    text += "配列設定,table_x" + e + std::to_string(x) + "\n配列設定,table_y" + e + std::to_string(y) + "\n";
  }
  return text;
}

// Has to stand in the script ahead of the points() text, which sets elements of both arrays.
const std::string kArrays = "配列定義,table_x,10,50\n配列定義,table_y,10,50\n";

TEST_F(TForm10Test, TheRangeTableSetsTheAxesOfThePaintedGraph) {
  // The range lies well outside the points (x 2 to 8, y 0 to 3), so axes fitted to the data would
  // fail the pixel checks. Element [1][1] stays unset, and the x axis is expected to begin at 0.
  open(kArrays + "配列定義,table_maxmin,10,4\n配列設定,table_maxmin[1][2],10\n配列設定,table_maxmin[1][3],-5\n"
                 "配列設定,table_maxmin[1][4],5\n" +
       points(1, {{2, 0}, {5, 3}, {8, 1}}));
  ASSERT_TRUE(form->isVisible());
  ASSERT_EQ(form->list()->count(), 1);
  EXPECT_EQ(form->list()->itemText(0), QStringLiteral("Graph-1"));
  const QColor blue(0, 0, 255);
  EXPECT_EQ(colour(at(0, -5)), blue);
  EXPECT_EQ(colour(at(10, -5)), blue);
  EXPECT_EQ(colour(at(0, 5)), blue);
  EXPECT_EQ(colour(at(10, -5) + QPoint(3, 0)), QColor(Qt::white));  // the x axis ends at 10
  EXPECT_EQ(colour(at(0, 5) - QPoint(0, 3)), QColor(Qt::white));    // the y axis at 5
  EXPECT_EQ(colour(at(5, 3)), QColor(Qt::black));                   // a point of the curve
  // Point k stands in grid row k + 1, with x in column 0 and y in column 1, so row 3 shows the y
  // of point 2.
  EXPECT_EQ(form->grid()->item(3, 1)->text(), QStringLiteral("3"));
}

TEST_F(TForm10Test, EqualValuesPaintWithoutAScaleOfZero) {
  // Both points are (3, 2), so the data has no width or height to derive a scale from.
  open(kArrays + points(1, {{3, 2}, {3, 2}}));
  EXPECT_EQ(colour(at(2, 1)), QColor(0, 0, 255));  // the axes run from value - 1
}

TEST_F(TForm10Test, AClickOnALinkedValueSelectsItsParameterCell) {
  // The last line sets point 3's x from e, so the grid shows 5 instead of 3. As e is the second
  // value of the fourth change line, its cell is row 3, column 1, counted from 0.
  open("a==1\nb==2\nc==3\nd==4\ne==5\nパラメータ変更,L1,a\nパラメータ変更,L2,b\nパラメータ変更,L3,c\n"
       "パラメータ変更,L4,d,e\n" +
       kArrays + points(1, {{1, 1}, {2, 4}, {3, 9}}) + "配列設定,table_x[1][5],e,10\n");
  int row = -1, col = -1;
  // The seam records the cell it is asked to select. Since row and col are captured by reference,
  // it must not be called once the test body has ended.
  s.params.seams.grid2_select = [&](Session&, int r, int c) { row = r, col = c; };
  ASSERT_EQ(form->grid()->rowCount(), 5);
  EXPECT_EQ(form->grid()->item(4, 0)->text(), QStringLiteral("5"));
  form->StringGrid_TClick(4, 0);  // point 3
  EXPECT_EQ(s.params.row.combo_index, 4);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(col, 1);
  // With row back at -1, a selection made by the second click would show.
  row = -1;
  form->StringGrid_TClick(3, 0);  // point 2 is no parameter's
  EXPECT_EQ(row, -1);
}

}  // namespace
}  // namespace kv::ui
