// The node and element information window: designed places, the boundary
// drag, captions, looks, the request panel and the θ range box.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "platform/ui_host.h"
#include "script/script_state.h"
#include "selection/bar_state.h"
#include "selection/info_export.h"
#include "selection/info_layout.h"
#include "selection/ui/selection_lists.h"
#include "support/qt_app.h"
#include "support/test_support.h"
#include "view/qt_text.h"

namespace kv::ui {
namespace {

// Fixture with three nodes at (n, 2n, 0) and one bar, all chosen in column 1. The host and session
// members exist before the constructor body runs, and the application is made there before a test
// creates its window. A fatal assertion cannot be used in a constructor, so a failed store is only
// recorded.
struct Form6 : ::testing::Test {
  Form6() {
    kv::test::qt_app();
    EXPECT_TRUE(kv::test::small_store(s, 100, 100));
    script::reset_for_run(s);
    for (int n = 1; n <= 3; ++n) kv::test::add_node(s, n, n, 2.0 * n, 0);
    kv::test::add_elem(s, 2, {1, 2});
    for (int r = 1; r <= 3; ++r) s.model.node_flag[static_cast<std::size_t>(r)][1] = true;
    s.model.elem_flag[1][1] = true;
    // The wait does nothing here, so code that pauses through it does not slow the tests.
    s.part<selection::InfoWindow>().wait = [](double) {};
  }
  // Gives null for an unknown name, and the callers use the result unchecked, so the names must
  // match the window's object names exactly.
  QWidget* child(SelectionLists& w, const char* name) { return w.findChild<QWidget*>(QString::fromLatin1(name)); }
  static QRect rect(const selection::Rect& r) { return {r.left, r.top, r.width, r.height}; }
  // Sends the event to the window itself in its own coordinates. A release names the left button
  // as the one that changed but reports none as still held, as Qt does.
  void mouse(SelectionLists& w, QEvent::Type t, int x, int y) {
    QMouseEvent e(t, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::LeftButton,
                  t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
  }
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(Form6, DesignedPlacesAtCreationAndAfterResize) {
  SelectionLists w(s);
  w.show();
  EXPECT_EQ(w.size(), QSize(900, 460));
  // Pane hidden: full width; each list ends above its button row (the node
  // list above the CSV button standing on its row).
  EXPECT_EQ(child(w, "ListBox_NXYZ")->geometry(), QRect(92, 0, 900 - 1 - 92, 238 - 34));
  // The list is 900 - 1 - 92 = 807 wide and ends at 240 + 180 = 420, which leaves 20 pixels for
  // the buttons above the status bar at 440.
  EXPECT_EQ(child(w, "ListBox_Elem")->geometry(), QRect(92, 240, 900 - 1 - 92, 200 - 20));
  EXPECT_EQ(child(w, "StatusBar1")->geometry(), QRect(0, 440, 900, 20));
  EXPECT_EQ(child(w, "Panel16")->geometry(), QRect(92, 219, 54, 18));
  EXPECT_EQ(child(w, "Panel10")->width(), 88);  // the strip holds its captions at 8 points
  // Both sizes lie under the smallest the window takes, so it ends up at 500 by 390.
  w.resize(300, 200);
  QApplication::processEvents();
  EXPECT_EQ(w.size(), QSize(500, 390));
  // The height left is 390 - 20 - 240 - 20 = 110, so the list ends at 350 and its button row
  // reaches the status bar at 370.
  EXPECT_EQ(child(w, "ListBox_Elem")->geometry(), QRect(92, 240, 500 - 1 - 92, 390 - 20 - 240 - 20));
  EXPECT_EQ(child(w, "StatusBar1")->geometry(), QRect(0, 370, 500, 20));
  // The bottom of a QRect is one less than top plus height, hence the added 1 to get the true
  // edge.
  EXPECT_EQ(child(w, "Panel5")->geometry().bottom() + 1, 370 - 2);  // element side on the status bar
  EXPECT_EQ(child(w, "Panel21")->geometry().top(), 370 - 19);
  w.resize(1500, 500);
  QApplication::processEvents();
  EXPECT_EQ(w.width(), 1200);
}

TEST_F(Form6, DragMovesTheElementListAndTheButtonsFollow) {
  SelectionLists w(s);
  w.show();
  mouse(w, QEvent::MouseButtonPress, 300, 239);  // the gap between the lists
  // The boundary follows the pointer with one pixel on either side: at 300 the node side ends at
  // 299 and the element list starts at 301.
  mouse(w, QEvent::MouseMove, 300, 300);
  mouse(w, QEvent::MouseButtonRelease, 300, 300);
  EXPECT_EQ(child(w, "ListBox_Elem")->geometry(), QRect(92, 301, 900 - 1 - 92, 440 - 301 - 20));
  EXPECT_EQ(child(w, "ListBox_NXYZ")->geometry().height(), 299 - 34);
  EXPECT_EQ(child(w, "Panel16")->geometry().top(), 299 - 19);
  EXPECT_EQ(child(w, "pnode")->geometry().top(), 299 - 19);
  // The element buttons hang on the status bar, so the drag leaves them at 421 while the node
  // buttons move to 280.
  EXPECT_EQ(child(w, "pe")->geometry().top(), 440 - 19);
  // Released: moves do nothing; a press above 70 starts no drag.
  mouse(w, QEvent::MouseMove, 300, 200);
  mouse(w, QEvent::MouseButtonPress, 300, 50);
  mouse(w, QEvent::MouseMove, 300, 200);
  // Had the press at 50 started a drag, the move to 200 would have put the list at 201.
  EXPECT_EQ(child(w, "ListBox_Elem")->geometry().top(), 301);
  // A press on a control (the partial caption over the node list) starts none.
  s.bar.info.panel_jn = true;
  w.refresh();
  const QPoint mark = child(w, "Panel_jn")->geometry().center();
  // The press is sent to the window and not to the caption, so the window itself has to notice
  // that a control stands at this point.
  mouse(w, QEvent::MouseButtonPress, mark.x(), mark.y());
  mouse(w, QEvent::MouseMove, 300, 200);
  EXPECT_EQ(child(w, "ListBox_Elem")->geometry().top(), 301);
  mouse(w, QEvent::MouseButtonRelease, 300, 200);
  // Dragged past the bottom: 70 px above the client bottom.
  mouse(w, QEvent::MouseButtonPress, 300, 300);
  // Following the pointer would give 456, but the limit holds the list at 460 - 70 = 390.
  mouse(w, QEvent::MouseMove, 300, 455);
  EXPECT_EQ(child(w, "ListBox_Elem")->geometry().top(), 460 - 70);
}

TEST_F(Form6, CaptionsAtCreation) {
  for (bool eng : {true, false}) {
    // The language is set before each window is made, since the captions are read without a
    // refresh.
    s.app.eng_mode = eng;
    SelectionLists w(s);
    // The table pairs object names with texts. The name Form6 stands for the window title; the
    // others are looked up as buttons first and then as labels, and a name that is neither stops
    // the test.
    for (const auto& [name, text] : selection::info_captions(eng)) {
      const QString want = view::to_qstring(text);
      if (name == "Form6") {
        EXPECT_EQ(w.windowTitle(), want);
      } else if (auto* b = w.findChild<QPushButton*>(QString::fromStdString(name))) {
        EXPECT_EQ(b->text(), want) << name;
      } else {
        auto* l = w.findChild<QLabel*>(QString::fromStdString(name));
        ASSERT_NE(l, nullptr) << name;
        EXPECT_EQ(l->text(), want) << name;
      }
    }
    // Form texts kept in both modes.
    EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("Panel17"))->text(), QStringLiteral("X"));
    // The result column's heading speaks the mode's language.
    EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("Panel20"))->text(), eng ? QStringLiteral("Result") : QStringLiteral("解"));
    EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("pt"))->text(), QStringLiteral("TYPE"));
    EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("teisi"))->text(), QStringLiteral("停止"));
  }
}

TEST_F(Form6, ChosenTogglesTakeTheirColours) {
  SelectionLists w(s);
  w.show();
  auto* px = w.findChild<QPushButton*>(QStringLiteral("px"));
  auto* pne = w.findChild<QPushButton*>(QStringLiteral("pne"));
  px->click();
  pne->click();
  EXPECT_TRUE(px->isChecked());
  // Both colours are matched as one string, so their order and spacing in the style sheet matter
  // too.
  EXPECT_TRUE(px->styleSheet().contains(QStringLiteral("background-color: rgb(0, 0, 115); color: rgb(255, 255, 255)")));
  EXPECT_TRUE(pne->styleSheet().contains(QStringLiteral("background-color: rgb(0, 95, 0); color: rgb(255, 255, 255)")));
  auto* py = w.findChild<QPushButton*>(QStringLiteral("py"));
  EXPECT_FALSE(py->isChecked());
  EXPECT_TRUE(py->styleSheet().contains(QStringLiteral("background-color: rgb(200, 230, 255); color: rgb(0, 0, 0)")));
  // Working: the toggles do nothing.
  s.bar.info.panel10_shown = false;
  py->click();
  // Slot 2 belongs to the y toggle, as slot 1 does to x.
  EXPECT_FALSE(s.part<selection::InfoWindow>().node_on[2]);
  EXPECT_FALSE(py->isChecked());
}

TEST_F(Form6, RequestPanelStandsByTheNodeOrElementPane) {
  SelectionLists w(s);
  w.show();
  auto& iw = s.part<selection::InfoWindow>();
  QWidget* panel = child(w, "sentaku_sitei");
  EXPECT_FALSE(panel->isVisible());
  iw.prompt_shown = true;
  iw.prompt_text = "節点,X,Y,Z いずれかを押し(複数可)　次にコピーを押します";
  w.refresh();
  EXPECT_TRUE(panel->isVisible());
  // The node pane begins at 514, and the request panel starts 25 pixels to the left of that.
  EXPECT_EQ(panel->geometry().topLeft(), QPoint(514 - 25, 100));
  EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Panel13"))->text(), view::to_qstring(iw.prompt_text));
  // While the request is up the toggles do nothing.
  w.findChild<QPushButton*>(QStringLiteral("px"))->click();
  EXPECT_FALSE(iw.node_on[1]);
  // The same panel serves both sides: for elements it moves to x = 459 and down to 350.
  iw.prompt_elem = true;
  w.refresh();
  EXPECT_EQ(panel->geometry().topLeft(), QPoint(514 - 55, 350));
  iw.teisi_at = 2;
  s.bar.info.progress_shown = true;
  w.refresh();
  EXPECT_TRUE(child(w, "teisi")->isVisible());
  EXPECT_EQ(child(w, "teisi")->geometry().top(), 340 - 8);
  // The centres are compared because the button and the progress bar may differ in height.
  EXPECT_EQ(child(w, "ProgressBar1")->geometry().center().y(), child(w, "teisi")->geometry().center().y());
}

TEST_F(Form6, ThetaRangeBoxOnlyInCylindricalSystem) {
  SelectionLists w(s);
  w.show();
  auto* theta = w.findChild<QComboBox*>(QStringLiteral("Combo_180360"));
  EXPECT_EQ(theta->currentText(), QStringLiteral("0～360"));
  w.findChild<QPushButton*>(QStringLiteral("Panel10"))->click();
  EXPECT_EQ(s.bar.info.node_lines.size(), 3u);
  EXPECT_FALSE(theta->isEnabled());
  // With 11 in the first slot, the next press of the list button works in the cylindrical system:
  // the range box is enabled and the x caption becomes R.
  s.model.csys = {11, 0, 0, 0, 0, 0, 0};
  w.findChild<QPushButton*>(QStringLiteral("Panel10"))->click();
  EXPECT_TRUE(theta->isEnabled());
  EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("px"))->text(), QStringLiteral("R"));
  // A choice in the cylindrical system refills: θ of node 1 (1, 2) is 63.4°
  // in both ranges, so the lines are made again from the same nodes.
  s.bar.info.node_lines.clear();
  // The signal is emitted by hand because Qt sends it only for a user's choice. The lines were
  // cleared just before, so three of them prove a refill.
  emit theta->activated(0);
  EXPECT_EQ(s.bar.info.combo_180360, 0);
  EXPECT_EQ(s.bar.info.node_lines.size(), 3u);
}

TEST_F(Form6, SeparatorChoiceRedisplaysInListView) {
  SelectionLists w(s);
  w.show();
  auto& iw = s.part<selection::InfoWindow>();
  iw.node_pane_shown = true;
  w.refresh();
  EXPECT_EQ(child(w, "ListBox_NXYZ")->width(), 514 - 92);  // narrowed to the pane
  auto* sep = w.findChild<QComboBox*>(QStringLiteral("Edit7"));
  // Setting the index from code does not emit the activated signal, so the next line sends it.
  sep->setCurrentIndex(0);  // "tab"
  emit sep->activated(0);
  ASSERT_EQ(s.bar.info.node_lines.size(), 3u);
  EXPECT_NE(s.bar.info.node_lines[0].find('\t'), std::string::npos);
  // The choice also closes the pane, which gives the list its full 807 pixels again.
  EXPECT_FALSE(iw.node_pane_shown);
  EXPECT_EQ(child(w, "ListBox_NXYZ")->width(), 900 - 1 - 92);
  EXPECT_FALSE(child(w, "Memo_NList")->isVisible());
}

TEST_F(Form6, ResultItemBoxAndOrderBox) {
  // The result panel is marked as shown before the window is made, so the item box is there at the
  // first showing.
  s.model.post_panel_shown = true;
  SelectionLists w(s);
  w.show();
  auto* items = w.findChild<QComboBox*>(QStringLiteral("post_koumoku_combo"));
  EXPECT_TRUE(items->isVisible());
  // The items are used by position below, so their number is checked first.
  ASSERT_EQ(items->count(), 8);
  EXPECT_EQ(items->itemText(6), QStringLiteral("ミーゼス"));
  items->setCurrentIndex(3);
  emit items->activated(3);
  EXPECT_EQ(s.sel.post.result_name, "SX");
  EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("Panel20"))->text(), QStringLiteral("SX"));
  // The order box sets headers and node toggles plain.
  auto& iw = s.part<selection::InfoWindow>();
  // A toggle and a header are set first so that the order choice has something to clear.
  iw.node_on[1] = true;
  iw.header_n = 2;
  auto* order = w.findChild<QComboBox*>(QStringLiteral("Combo_nxyz"));
  order->setCurrentIndex(5);
  emit order->activated(5);
  EXPECT_EQ(s.bar.info.combo_nxyz, "-Node");
  EXPECT_FALSE(iw.node_on[1]);
  EXPECT_EQ(iw.header_n, 0);
  EXPECT_FALSE(w.findChild<QPushButton*>(QStringLiteral("px"))->isChecked());
}

TEST_F(Form6, CloseClearsTheMenuCheck) {
  SelectionLists w(s);
  w.show();
  // The menu check is set after showing, so closing the window is what must clear it.
  s.view_panel.jyouhou_h_checked = true;
  w.close();
  EXPECT_FALSE(s.view_panel.jyouhou_h_checked);
  EXPECT_FALSE(s.bar.info.shown);
  EXPECT_FALSE(child(w, "Pmin_max")->isVisible());
}

}  // namespace
}  // namespace kv::ui
