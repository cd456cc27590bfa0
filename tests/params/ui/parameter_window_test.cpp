// The parameter window's widgets mirror the core's grids, tabs and boxes and
// pass clicks and drags to its handlers.
#include "params/ui/parameter_window.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <gtest/gtest.h>

#include "common/params_state.h"
#include "main_window/main_window_state.h"
#include "params/tabs.h"
#include "params/values.h"
#include "support/qt_app.h"
#include "support/script_run.h"

namespace kv::params::ui {
namespace {

struct TForm17Ui : kv::test::ScriptRun {
  TForm17Ui() : ScriptRun(false) { kv::test::qt_app(); }
};

TEST_F(TForm17Ui, ShowsGridsTabsAndBoxesOfTheCore) {
  ASSERT_EQ(run("a==1\nb==2.5\nパラメータ変更,Inlet,a,b\nパラメータ変更3,Outlet,b\n項目,入口\nend\n"), 0) << out.str();
  TForm17 w(s);
  QAbstractItemModel* values = w.grid(2)->model();
  ASSERT_EQ(values->rowCount(), 2);
  EXPECT_EQ(values->columnCount(), 5);
  EXPECT_EQ(values->index(0, 1).data().toString(), QStringLiteral("2.5"));
  EXPECT_EQ(w.grid(0)->model()->index(1, 0).data().toString(), QStringLiteral("Outlet"));
  ASSERT_EQ(w.tabs()->count(), 4);
  EXPECT_EQ(w.tabs()->tabText(1), QStringLiteral("入口"));
  // A tab shows only its lines.
  w.tabs()->setCurrentIndex(3);
  EXPECT_EQ(values->index(0, 0).data().toString(), QString());
  EXPECT_EQ(values->index(1, 0).data().toString(), QStringLiteral("2.5"));
  w.tabs()->setCurrentIndex(0);
  // A click into the value grid shows the line in both rows of boxes.
  emit w.grid(2)->clicked(values->index(0, 1));
  EXPECT_EQ(w.edit(2)->text(), QStringLiteral("2.5"));
  EXPECT_EQ(s.params.row.combo_index, 1);
  // Typing into a box reaches the main row.
  w.edit(1)->setText(QStringLiteral("4"));
  emit w.edit(1)->textEdited(QStringLiteral("4"));
  EXPECT_EQ(s.params.row.edit_text[1], "4");
  // The style button switches and names the style in force.
  auto* style = w.findChild<QPushButton*>(QStringLiteral("pStyle"));
  ASSERT_NE(style, nullptr);
  style->click();
  EXPECT_EQ(style->text(), QStringLiteral("Modern"));
  if (const char* shot = std::getenv("KV_SHOT")) {
    s.params.param_window_shown = true;
    w.sync();
    w.grab().save(QString::fromLocal8Bit(shot));
  }
}

TEST_F(TForm17Ui, DragOnTheGridPanelWidensTheNameColumn) {
  ASSERT_EQ(run("a==1\nパラメータ変更,L,a\nend\n"), 0) << out.str();
  TForm17 w(s);
  s.win.form.size_boxes.edit40 = "270";
  const int x = s.params.window.g2.box.left;
  auto send = [&](QEvent::Type t, int px) {
    QMouseEvent e(t, QPointF(px, 20), QPointF(px, 20), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.gpanel(), &e);
  };
  send(QEvent::MouseButtonPress, x);
  send(QEvent::MouseMove, x + 100);
  send(QEvent::MouseButtonRelease, x + 100);
  EXPECT_EQ(s.win.form.size_boxes.edit40, "310");
}

// The fixed/variable switch: its panel stays hidden, a click on either label
// or on the panel turns 固定 into 可変 and back.
TEST_F(TForm17Ui, TheRowSwitchTurnsFixedAndVariableAndStaysHidden) {
  ASSERT_EQ(run("a==1\nパラメータ変更,L,a\nend\n"), 0) << out.str();
  TForm17 w(s);
  auto* panel = w.findChild<QWidget*>(QStringLiteral("Panel2"));
  ASSERT_NE(panel, nullptr);
  auto* label3 = panel->findChild<QLabel*>(QStringLiteral("Label3"));
  auto* label4 = panel->findChild<QLabel*>(QStringLiteral("Label4"));
  ASSERT_NE(label3, nullptr);
  ASSERT_NE(label4, nullptr);
  EXPECT_EQ(label3->text() + label4->text(), QStringLiteral("固定"));
  auto click = [](QWidget* at) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(at, &e);
  };
  const struct {
    QWidget* at;
    QString shows;
  } clicks[] = {{label3, QStringLiteral("可変")}, {label4, QStringLiteral("固定")}, {panel, QStringLiteral("可変")}};
  for (const auto& c : clicks) {
    click(c.at);
    EXPECT_EQ(label3->text() + label4->text(), c.shows) << c.at->objectName().toStdString();
  }
  EXPECT_EQ(s.params.window.label3, "可");
  EXPECT_EQ(s.params.window.label4, "変");
  EXPECT_FALSE(panel->isVisibleTo(&w));
  // Any other pair is left as it is.
  s.params.window.label3 = "x";
  click(label3);
  EXPECT_EQ(label3->text(), QStringLiteral("x"));
}

}  // namespace
}  // namespace kv::params::ui
