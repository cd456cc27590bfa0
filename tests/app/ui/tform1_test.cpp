/*
 * Opens the main window without a display and checks that it is visible, keeps its object name and
 * refers to the session it was given.
 */
#include "app/ui/tform1.h"

#include <QApplication>
#include <gtest/gtest.h>

#include "platform/ui_host.h"

namespace kv::ui {
namespace {

TEST(TForm1, MainWindowOpensOffscreen) {
  // Must come before the QApplication, which picks its platform plugin when constructed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "kv_ui_tests";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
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
