/*
 * Exercises the picture copy window together with the main form and the element view. The window
 * shows the crop frame kept in the session, and showing it limits that frame to the client area.
 * Its arrow buttons then change the same frame and refresh the edits. A second test checks the
 * English captions.
 */
#include "view_control/ui/image_copy_window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "common/view_panel_state.h"
#include "main_window/ui/main_window.h"
#include "platform/ui_host.h"
#include "selection/bar_state.h"
#include "support/qt_app.h"
#include "view/element_view.h"

namespace kv::ui {
namespace {

TEST(TForm8, ShownFrameIsLimitedAndMovedByTheArrows) {
  kv::test::qt_app();
  platform::HeadlessUiHost ui;
  Session s(ui, "/tmp");
  TForm1 form1(s);
  form1.resize(800, 600);
  TForm8 form8(s);
  view::ElementView v(s, 800, 600);
  // Joins the three windows through the session before form8 is shown, so the limits for an 800 by
  // 600 area apply from the start.
  connect_view_tools(s, form1, &form8, v);
  EXPECT_EQ(form8.windowTitle(), QStringLiteral("画像コピー・保存"));
  EXPECT_EQ(form8.menu_item("BMP1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));

  // The corners are given in swapped order and reach past the limits. Ordering gives 100, 10, 700,
  // 590; then top 10 rises to 29 and bottom 590 drops to 600 - 60 = 540, which makes the height
  // 511.
  s.view_panel.mouse.copy_frame = {700, 590, 100, 10, 0, 0, {}};
  form8.show();
  QApplication::processEvents();
  EXPECT_TRUE(s.bar.copy_window_shown);
  // A reference to the live frame, so the checks after the arrow clicks see the new values.
  const CopyFrame& f = s.view_panel.mouse.copy_frame;
  EXPECT_EQ(f.left, 100);
  EXPECT_EQ(f.top, 29);
  EXPECT_EQ(f.right, 700);
  EXPECT_EQ(f.bottom, 540);
  EXPECT_EQ(form8.edit(5)->text(), QStringLiteral("600"));
  EXPECT_EQ(form8.edit(6)->text(), QStringLiteral("511"));

  form8.arrow(app::FrameArrow::x_plus)->click();
  EXPECT_EQ(f.left, 101);
  EXPECT_EQ(form8.edit(1)->text(), QStringLiteral("101"));
  EXPECT_EQ(form8.edit(5)->text(), QStringLiteral("599"));
  // The bottom would go to 541 and is brought back to 540.
  form8.arrow(app::FrameArrow::Ttaka_minus)->click();  // already at the bottom limit
  EXPECT_EQ(f.bottom, 540);

  form8.close();
  QApplication::processEvents();
  EXPECT_FALSE(s.bar.copy_window_shown);
}

TEST(TForm8, EnglishCaptions) {
  kv::test::qt_app();
  platform::HeadlessUiHost ui;
  Session s(ui, "/tmp");
  // Set before the window is built, so the captions can be checked without showing it.
  s.app.eng_mode = true;
  TForm8 form8(s);
  EXPECT_EQ(form8.windowTitle(), QStringLiteral("Copy and Paste (Picture)"));
  EXPECT_EQ(form8.menu_item("Jpeg2")->text(), QStringLiteral("Jpeg Save  "));
  EXPECT_EQ(form8.menu_item("N2")->text(), QStringLiteral("  Copy "));
}

}  // namespace
}  // namespace kv::ui
