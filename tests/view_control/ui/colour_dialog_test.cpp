/*
 * Drives the colour dialog through its child widgets and checks what reaches the session's colour
 * settings. Widgets are looked up by object name, changed or clicked, and then compared with the
 * settings and with the other controls that must follow. The last test builds the set of startup
 * windows and checks that painting them is skipped when no colour has changed.
 */
#include "view_control/ui/colour_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "main_window/main_window_state.h"
#include "view_control/colour_settings.h"
#include "view_control/view_control.h"
#include "platform/ui_host.h"
#include "shell/ui/startup_windows.h"
#include "support/qt_app.h"
#include "support/test_support.h"
#include "common/view_panel_state.h"

namespace kv::ui {
namespace {

struct ColourDialogTest : ::testing::Test {
  static void SetUpTestSuite() {
    kv::test::qt_app();
  }
  // Declared before the session, which keeps to the order of use: ui is built first and destroyed
  // last, and c refers into s.
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  app::ColourSettings& c = s.view_panel.colours;

  template <class T>
  T* child(QWidget& w, const char* name) {
    T* p = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(p, nullptr) << name;
    return p;
  }
  // The targets include labels, which have no click signal, so a left button press is sent to the
  // widget directly.
  void click(QWidget& w, const char* name) {
    QWidget* p = child<QWidget>(w, name);
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p, &e);
  }
  // Swatches count from 1 and take three consecutive elements: swatch 5 is design_rgb[13] to
  // design_rgb[15]. Element 0 belongs to no swatch.
  std::array<int, 3> swatch(int k) const {
    return {c.design_rgb[3 * k - 2], c.design_rgb[3 * k - 1], c.design_rgb[3 * k]};
  }
};

TEST_F(ColourDialogTest, TypedNumbersAreClampedIntoTheBarAndTheEdit) {
  TForm3 d(s);
  d.show();
  click(d, "p_pa1");
  auto* edit = child<QLineEdit>(d, "Edit1");
  auto* bar = child<QScrollBar>(d, "RGBBar1");
  edit->setText(QStringLiteral("300"));
  EXPECT_EQ(edit->text(), QStringLiteral("255"));
  EXPECT_EQ(bar->value(), 255);
  EXPECT_EQ(swatch(5)[0], 255);
  edit->setText(QStringLiteral("-5"));
  EXPECT_EQ(edit->text(), QStringLiteral("0"));
  EXPECT_EQ(bar->value(), 0);
  // Text that is not a number is left alone, and the bar stays at the 0 set by the step before.
  edit->setText(QStringLiteral("4x"));
  EXPECT_EQ(edit->text(), QStringLiteral("4x"));
  EXPECT_EQ(bar->value(), 0);
}

TEST_F(ColourDialogTest, BrightnessBarScalesTheColourTakenAtShow) {
  app::select_swatch(s, 5);
  c.design_rgb[13] = 200, c.design_rgb[14] = 150, c.design_rgb[15] = 100;
  TForm3 d(s);
  d.show();
  child<QScrollBar>(d, "akarusa_bar")->setValue(100);
  // Here the bar scales by 1.4: 150 becomes 210, 100 becomes 140, and 200 would become 280 but is
  // capped at 255.
  EXPECT_EQ(swatch(5), (std::array<int, 3>{255, 210, 140}));
  EXPECT_EQ(child<QScrollBar>(d, "RGBBar2")->value(), 210);
  EXPECT_EQ(child<QLineEdit>(d, "Edit3")->text(), QStringLiteral("140"));
}

TEST_F(ColourDialogTest, ViewButtonsShowTheirPageUntilTheDialogCloses) {
  // Page 4 is made current first, so that the return to it on closing can be told from staying on
  // page 3.
  app::touroku_panel_reset(s, 4);
  TForm3 d(s);
  d.show();
  click(d, "p_ve3");
  EXPECT_EQ(app::current_page(s), 3);
  d.close();
  EXPECT_EQ(app::current_page(s), 4);
}

TEST_F(ColourDialogTest, ResetWithAThemeResetsOnlyItsColumn) {
  TForm3 d(s);
  d.show();
  // The second index is the theme. Two neighbouring columns get marker values, so a reset that
  // reached too far would also change the 2 in column 6.
  c.palette_tab[34][5] = 1;
  c.palette_tab[34][6] = 2;
  child<QListWidget>(d, "color_ListBox")->setCurrentRow(5);
  app::color_list_click(s, 5);
  EXPECT_EQ(c.design_rgb[34], 1);
  click(d, "Panel2");
  EXPECT_EQ(c.palette_tab[34][5], 150);
  EXPECT_EQ(c.palette_tab[34][6], 2);
  EXPECT_EQ(c.design_rgb[34], 150);
  EXPECT_EQ(child<QLabel>(d, "Panel2")->text(), QStringLiteral("ライトグレーを導入時に戻す"));
}

TEST_F(ColourDialogTest, ColourSetPaintsTheWindowsOnlyWhereAColourChanged) {
  test::TempDir drive;
  Session t(ui, drive.path());
  StartupWindows w(t, false);
  w.form1().color_set();
  const QColor area(180, 205, 180);
  EXPECT_EQ(w.window("Form7").palette().color(QPalette::Window), area);
  EXPECT_EQ(child<QLabel>(w.window("Form3"), "p_pa1")->palette().color(QPalette::Window), area);
  EXPECT_EQ(child<QListWidget>(w.window("Form3"), "color_ListBox")->palette().color(QPalette::Base),
            QColor(255, 235, 220));
  // With no colour changed since the first call, the painter must report zero changes.
  w.form1().color_set();
  EXPECT_EQ(w.colour_painter().last_changed(), 0);
  t.view_panel.colours.design_rgb[0] = 8;
  app::c_set(t);
  EXPECT_EQ(w.window("Form7").palette().color(QPalette::Window), QColor(175, 187, 227));
  EXPECT_GT(w.colour_painter().last_changed(), 0);
}

}  // namespace
}  // namespace kv::ui
