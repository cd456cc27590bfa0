/*
 * Shows the main window on a headless host with a fresh session, then checks that it is visible,
 * keeps its object name and refers to that same session.
 */
#include "main_window/ui/main_window.h"

#include <QApplication>
#include <gtest/gtest.h>

#include "platform/ui_host.h"
#include "support/qt_app.h"

namespace kv::ui {
namespace {

TEST(TForm1, MainWindowOpensOffscreen) {
  kv::test::qt_app();
  platform::HeadlessUiHost ui;
  Session s(ui, "/tmp");
  TForm1 form(s);
  form.show();
  QApplication::processEvents();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.objectName(), QStringLiteral("Form1"));
  EXPECT_EQ(&form.session(), &s);
}

}  // namespace
}  // namespace kv::ui
