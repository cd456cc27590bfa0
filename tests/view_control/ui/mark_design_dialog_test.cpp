/*
 * Tests the dialog for axis marks, both alone and next to the colour dialog that shares its X axis
 * scheme. Typed values stay pending until the set panel is pressed, which stores them in the
 * session and writes the limited numbers back. A change of scheme in either dialog must appear in
 * the other, because both work on one session. The remaining tests cover the arrowhead style and
 * the English captions.
 */
#include "view_control/ui/mark_design_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "common/view_panel_state.h"
#include "view_control/ui/colour_dialog.h"
#include "platform/ui_host.h"
#include "support/qt_app.h"
#include "support/test_support.h"

namespace kv::ui {
namespace {

struct AxisDialogTest : ::testing::Test {
  static void SetUpTestSuite() { kv::test::qt_app(); }
  // The assertion stops the test here if the store cannot be set up, before a dialog is built on
  // the session.
  void SetUp() override { ASSERT_TRUE(kv::test::small_store(s, 20, 50)); }
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};

  template <class T>
  T* child(QWidget& w, const char* name) {
    T* p = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(p, nullptr) << name;
    return p;
  }
  void click(QWidget& w, const char* name) {
    QWidget* p = child<QWidget>(w, name);
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p, &e);
  }
};

TEST_F(AxisDialogTest, SetTakesTheEditsAndWritesTheMarksBack) {
  TForm5 f(s);
  EXPECT_EQ(child<QLineEdit>(f, "Edit1")->text(), QStringLiteral("12"));
  child<QLineEdit>(f, "Edit1")->setText(QStringLiteral("0.5"));
  child<QLineEdit>(f, "Edit6")->setText(QStringLiteral("3"));
  child<QLineEdit>(f, "Edit7")->setText(QStringLiteral("200"));
  // The panel's frame shows the state: raised while edits are pending, sunken once they have been
  // applied.
  EXPECT_EQ(child<QLabel>(f, "Panel5")->frameShadow(), QFrame::Raised);
  click(f, "Panel5");
  const auto& a = s.view_panel.axis_design;
  EXPECT_DOUBLE_EQ(a[2], 0.1875);
  EXPECT_DOUBLE_EQ(a[3], 0.25);
  EXPECT_DOUBLE_EQ(a[4], 0.1);
  // Out of range entries are corrected on applying: 3 is raised to 5 and 200 is lowered to 120.
  // The panel must still end up sunken, although this write-back changes the edits again.
  EXPECT_EQ(child<QLineEdit>(f, "Edit6")->text(), QStringLiteral("5"));
  EXPECT_EQ(child<QLineEdit>(f, "Edit7")->text(), QStringLiteral("120"));
  EXPECT_EQ(child<QLabel>(f, "Panel5")->frameShadow(), QFrame::Sunken);
  // Another edit makes "設定" pending again.
  child<QLineEdit>(f, "Edit5")->setText(QStringLiteral("45"));
  EXPECT_EQ(child<QLabel>(f, "Panel5")->frameShadow(), QFrame::Raised);
}

TEST_F(AxisDialogTest, XAxisSchemeFollowsInBothDialogs) {
  TForm3 colours(s);
  TForm5 f(s);
  auto* mine = child<QComboBox>(f, "xjiku_combo");
  auto* theirs = child<QComboBox>(colours, "xjiku_combo");
  mine->setCurrentIndex(1);
  // In Qt, setCurrentIndex does not emit activated, which stands for a choice by the user, so the
  // signal is sent by hand.
  emit mine->activated(1);
  EXPECT_EQ(theirs->currentIndex(), 1);
  EXPECT_TRUE(s.view_panel.x_axis_red);
  // Red sits in the low byte of this colour value.
  EXPECT_EQ(s.view_panel.axis_color[1], 0x0000FF);
  // The dialog is never shown here, so plain isVisible would be false for both panels; isVisibleTo
  // asks whether they would appear with it.
  EXPECT_FALSE(child<QLabel>(f, "Blue_panel")->isVisibleTo(&f));
  EXPECT_TRUE(child<QLabel>(f, "Red_panel")->isVisibleTo(&f));
  theirs->setCurrentIndex(0);
  emit theirs->activated(0);
  EXPECT_EQ(mine->currentIndex(), 0);
}

TEST_F(AxisDialogTest, OutlineHeads) {
  TForm5 f(s);
  // Choosing the outline style first makes the second click a real switch of the radio buttons.
  child<QRadioButton>(f, "Radio_yaji_sen")->click();
  EXPECT_FALSE(s.view_panel.heads_filled);
  child<QRadioButton>(f, "radio_yaji_ume")->click();
  EXPECT_TRUE(s.view_panel.heads_filled);
}

TEST_F(AxisDialogTest, EnglishCaptions) {
  s.app.eng_mode = true;
  TForm5 f(s);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Setting of the Global and Local Axis"));
  EXPECT_EQ(child<QLabel>(f, "Panel5")->text(), QStringLiteral("Set"));
  EXPECT_FALSE(child<QLabel>(f, "Label6")->isVisibleTo(&f));
}

}  // namespace
}  // namespace kv::ui
