#include "shell/ui/box_starts.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QObject>
#include <QPushButton>
#include <gtest/gtest.h>

#include "support/qt_app.h"

namespace kv::ui {
namespace {

struct BoxStarts : ::testing::Test {
  static void SetUpTestSuite() { kv::test::qt_app(); }
};

void key(QWidget* w, int k, const QString& text = {}) {
  QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier, text);
  QApplication::sendEvent(w, &down);
  QKeyEvent up(QEvent::KeyRelease, k, Qt::NoModifier, text);
  QApplication::sendEvent(w, &up);
}

void type(QWidget* w, const QString& text) {
  for (const QChar ch : text) key(w, ch.toUpper().unicode(), QString(ch));
}

void mouse_press(QWidget* w) {
  const QPointF at(2, 2);
  QMouseEvent down(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &down);
  QMouseEvent up(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &up);
}

// Two narrow boxes the program mirrors at every key, each rebuilt from the
// value (emptied, then written) as a refresh of its window does, and a value
// written back in the program's own form on Enter.
struct Mirrored {
  QObject owner;
  QWidget window;
  QLineEdit* box = new QLineEdit(&window);
  QLineEdit* twin = new QLineEdit(&window);
  QPushButton* other = new QPushButton(&window);

  Mirrored() {
    box->setGeometry(0, 0, 60, 21);
    twin->setGeometry(0, 30, 60, 21);
    other->setGeometry(0, 60, 60, 21);
    auto mirror = [this](const QString& t) {
      for (QLineEdit* e : {box, twin}) {
        e->clear();
        e->setText(t);
      }
    };
    QObject::connect(box, &QLineEdit::textEdited, &owner, mirror);
    QObject::connect(twin, &QLineEdit::textEdited, &owner, mirror);
    QObject::connect(box, &QLineEdit::returnPressed, &owner, [this] {
      box->setText(QString::number(box->text().toDouble(), 'f', 5));
    });
    keep_box_starts_in_sight(&owner);
    window.show();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
  }
  void focus(QLineEdit* e) {
    e->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
  }
};

// Keys typed into a mirrored box land where the user types them, in either
// box, also across a switch of windows.
TEST_F(BoxStarts, TypingIntoABoxTheProgramMirrorsIsExact) {
  Mirrored m;
  for (QLineEdit* e : {m.box, m.twin}) {
    SCOPED_TRACE(e == m.box ? "box" : "twin");
    m.focus(e);
    ASSERT_TRUE(e->hasFocus());
    e->clear();
    type(e, QStringLiteral("-2787"));
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(e, &away);
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(e, &back);
    type(e, QStringLiteral("8.7123"));
    EXPECT_EQ(e->text(), QStringLiteral("-27878.7123"));
    EXPECT_EQ(m.box->text(), m.twin->text());
    EXPECT_EQ(e->cursorPosition(), e->text().size());
  }
}

// Outside typing, a value the program writes shows its start: on Enter, after
// a mouse press elsewhere with the focus kept, and once the focus leaves.
TEST_F(BoxStarts, AValueWrittenOutsideTypingAndABoxTheFocusLeftShowTheirStart) {
  Mirrored m;
  m.focus(m.box);
  ASSERT_TRUE(m.box->hasFocus());
  m.box->clear();
  type(m.box, QStringLiteral("-27878.7"));
  ASSERT_EQ(m.box->text(), QStringLiteral("-27878.7"));
  key(m.box, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(m.box->text(), QStringLiteral("-27878.70000"));
  EXPECT_EQ(m.box->cursorPosition(), 0) << "after Enter";
  EXPECT_EQ(m.twin->cursorPosition(), 0) << "the box without the focus";

  type(m.box, QStringLiteral("1"));
  m.other->setFocusPolicy(Qt::NoFocus);
  mouse_press(m.other);  // a button that leaves the focus where it is
  ASSERT_TRUE(m.box->hasFocus());
  m.box->setText(QStringLiteral("-31234.50000"));
  EXPECT_EQ(m.box->cursorPosition(), 0) << "written while the box kept the focus";

  m.box->end(false);
  m.focus(m.twin);
  EXPECT_EQ(m.box->cursorPosition(), 0) << "after the focus left it";
}

}  // namespace
}  // namespace kv::ui
