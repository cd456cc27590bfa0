#include "shell/ui/box_starts.h"

#include <QApplication>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <gtest/gtest.h>

#include "support/qt_app.h"

namespace kv::ui {
namespace {

struct BoxStarts : ::testing::Test {
  static void SetUpTestSuite() { kv::test::qt_app(); }
};

// A narrow box holding the focus: a value the program writes shows its sign,
// text the user types keeps the cursor where typing left it, and the box
// shows its start again once the focus leaves.
TEST_F(BoxStarts, AValueSetWhileTheBoxHasTheFocusShowsItsStart) {
  QObject owner;
  QWidget window;
  auto* box = new QLineEdit(&window);
  box->setGeometry(0, 0, 60, 21);
  auto* other = new QPushButton(&window);
  other->setGeometry(0, 30, 60, 21);
  keep_box_starts_in_sight(&owner);
  window.show();
  QApplication::setActiveWindow(&window);
  box->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(box->hasFocus());
  box->setText(QStringLiteral("-27878.70000"));
  EXPECT_EQ(box->cursorPosition(), 0);
  box->end(false);
  box->insert(QStringLiteral("5"));  // typing
  EXPECT_EQ(box->cursorPosition(), box->text().size());
  other->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(box->cursorPosition(), 0);
}

}  // namespace
}  // namespace kv::ui
