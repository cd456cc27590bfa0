#include "shell/ui/handler_links.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "main_window/ui/panel_button.h"
#include "support/qt_app.h"

namespace kv::ui {
namespace {

using app::Event;

// What the server sends for a press of the left button, or the second press
// of a double click.
void mouse(QWidget& w, QEvent::Type type) {
  QMouseEvent e(type, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

struct HandlerLinks : ::testing::Test {
  static void SetUpTestSuite() { test::qt_app(); }
  QObject context;
  std::vector<Fired> fired;
  void join(QObject& control, Event e) {
    ASSERT_TRUE(connect_event(control, e, context, [this](const Fired& f) { fired.push_back(f); }));
  }
};

// Each kind of control: nothing counts as joined before the table joins it
// (an item list's own join to its item signals included), and what the
// event carries once it fires.
TEST_F(HandlerLinks, AControlIsJoinedOnlyByItsHandlerAndCarriesItsValue) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<QWidget>()> make;
    Event event;
    std::function<void(QWidget&)> act;
    int index;
    QString text;
    std::size_t fires = 1;
  };
  const Case cases[] = {
      {"item list click",
       [] {
         auto l = std::make_unique<QListWidget>();
         l->addItems({QStringLiteral("a"), QStringLiteral("b")});
         return l;
       },
       Event::Click,
       [](QWidget& w) {
         auto& l = static_cast<QListWidget&>(w);
         emit l.clicked(l.model()->index(1, 0));  // what a click on the row sends
       },
       1, QStringLiteral("b")},
      {"item table double click",
       [] {
         auto t = std::make_unique<QTableWidget>(2, 1);
         t->setItem(1, 0, new QTableWidgetItem(QStringLiteral("c")));
         return t;
       },
       Event::DoubleClick,
       [](QWidget& w) {
         auto& t = static_cast<QTableWidget&>(w);
         emit t.doubleClicked(t.model()->index(1, 0));
       },
       1, QStringLiteral("c")},
      {"scroll bar moved", [] { return std::make_unique<QScrollBar>(Qt::Horizontal); }, Event::Scroll,
       [](QWidget& w) { static_cast<QScrollBar&>(w).setValue(42); }, 42, {}},
      // A list's current row, moved by the keys as by a click.
      {"item list row made current",
       [] {
         auto l = std::make_unique<QListWidget>();
         l->addItems({QStringLiteral("a"), QStringLiteral("b")});
         return l;
       },
       Event::Choose, [](QWidget& w) { static_cast<QListWidget&>(w).setCurrentRow(1); }, 1, QStringLiteral("b")},
      // An editable combo's text left: the combo's own join to its line edit does not count.
      {"editable combo left",
       [] {
         auto c = std::make_unique<QComboBox>();
         c->setEditable(true);
         return c;
       },
       Event::Finish,
       [](QWidget& w) {
         auto& c = static_cast<QComboBox&>(w);
         c.setEditText(QStringLiteral("1.1"));
         emit c.lineEdit()->editingFinished();
       },
       -1, QStringLiteral("1.1")},
      // The memo's handlers read the memo; its text is not copied per key.
      {"memo edited", [] { return std::make_unique<QPlainTextEdit>(); }, Event::Edit,
       [](QWidget& w) { static_cast<QPlainTextEdit&>(w).setPlainText(QStringLiteral("a long memo")); }, -1, {}},
      // A panel that acts as a button: its double click is a second press too,
      // unless it is told to answer once.
      {"panel pressed", [] { return std::make_unique<ClickPanel>(nullptr, "p"); }, Event::Click,
       [](QWidget& w) { mouse(w, QEvent::MouseButtonPress); }, -1, {}},
      {"panel double-clicked", [] { return std::make_unique<ClickPanel>(nullptr, "p"); }, Event::DoubleClick,
       [](QWidget& w) {
         mouse(w, QEvent::MouseButtonPress);
         mouse(w, QEvent::MouseButtonDblClick);
       },
       -1, {}},
      {"panel button double-clicked, pressed twice", [] { return std::make_unique<PanelButton>(nullptr, "b"); },
       Event::Click,
       [](QWidget& w) {
         mouse(w, QEvent::MouseButtonPress);
         mouse(w, QEvent::MouseButtonDblClick);
       },
       -1, {}, 2},
      {"label double-clicked, pressed once", [] { return std::make_unique<ClickPanel>(nullptr, "l", false); },
       Event::Click,
       [](QWidget& w) {
         mouse(w, QEvent::MouseButtonPress);
         mouse(w, QEvent::MouseButtonDblClick);
       },
       -1, {}},
      // A text box whose click has a handler is still a text box.
      {"box clicked", [] { return std::make_unique<ClickEdit>(nullptr); }, Event::Click,
       [](QWidget& w) { mouse(w, QEvent::MouseButtonPress); }, -1, {}},
      {"box double-clicked", [] { return std::make_unique<ClickEdit>(nullptr); }, Event::DoubleClick,
       [](QWidget& w) {
         mouse(w, QEvent::MouseButtonPress);
         mouse(w, QEvent::MouseButtonDblClick);
       },
       -1, {}},
      {"box text changed", [] { return std::make_unique<ClickEdit>(nullptr); }, Event::Change,
       [](QWidget& w) { static_cast<ClickEdit&>(w).setText(QStringLiteral("7")); }, -1, QStringLiteral("7")},
      // Controls with no signal for the mouse: their watcher sends it. A
      // double click is one press and one double click from the server.
      {"plain text box double-clicked", [] { return std::make_unique<QLineEdit>(); }, Event::DoubleClick,
       [](QWidget& w) {
         mouse(w, QEvent::MouseButtonPress);
         mouse(w, QEvent::MouseButtonDblClick);
       },
       -1, {}},
      {"editable combo double-clicked in its text",
       [] {
         auto c = std::make_unique<QComboBox>();
         c->setEditable(true);
         return c;
       },
       Event::DoubleClick,
       [](QWidget& w) {
         QLineEdit& e = *static_cast<QComboBox&>(w).lineEdit();
         mouse(e, QEvent::MouseButtonPress);
         mouse(e, QEvent::MouseButtonDblClick);
       },
       -1, {}},
      {"label clicked", [] { return std::make_unique<QLabel>(); }, Event::Click,
       [](QWidget& w) { mouse(w, QEvent::MouseButtonPress); }, -1, {}},
      {"plain text box clicked", [] { return std::make_unique<QLineEdit>(); }, Event::Click,
       [](QWidget& w) { mouse(w, QEvent::MouseButtonPress); }, -1, {}},
      // A memo's press carries the line under the mouse.
      {"memo pressed on its second line",
       [] {
         auto m = std::make_unique<QPlainTextEdit>();
         m->setPlainText(QStringLiteral("one\ntwo\nthree"));
         m->resize(200, 200);
         return m;
       },
       Event::Press,
       [](QWidget& w) {
         auto& m = static_cast<QPlainTextEdit&>(w);
         QTextCursor c(m.document()->findBlockByNumber(1));
         const QPoint at = m.cursorRect(c).center();
         QMouseEvent e(QEvent::MouseButtonPress, at, m.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
         QApplication::sendEvent(m.viewport(), &e);
       },
       1, {}},
      {"memo key", [] { return std::make_unique<QPlainTextEdit>(); }, Event::Key,
       [](QWidget& w) {
         QKeyEvent e(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
         QApplication::sendEvent(&w, &e);
       },
       Qt::Key_A, {}},
      {"panel moved over", [] { return std::make_unique<QWidget>(); }, Event::Move,
       [](QWidget& w) { mouse(w, QEvent::MouseMove); }, -1, {}},
  };
  for (const Case& c : cases) {
    fired.clear();
    auto w = c.make();
    EXPECT_FALSE(event_connected(*w, c.event)) << c.what;
    join(*w, c.event);
    EXPECT_TRUE(event_connected(*w, c.event)) << c.what;
    c.act(*w);
    ASSERT_EQ(fired.size(), c.fires) << c.what;
    EXPECT_EQ(fired[0].index, c.index) << c.what;
    EXPECT_EQ(fired[0].text, c.text) << c.what;
  }
}

// A double click on a box is its handler's, which writes the box; on a memo
// the word is still selected. The mouse's place comes with both.
TEST_F(HandlerLinks, AWatchedDoubleClickIsTheBoxsButAMemosWordIsStillSelected) {
  QLineEdit box(QStringLiteral("some words"));
  join(box, Event::DoubleClick);
  mouse(box, QEvent::MouseButtonPress);
  mouse(box, QEvent::MouseButtonDblClick);
  EXPECT_EQ(box.selectedText(), QString());
  QPlainTextEdit memo(QStringLiteral("some words"));
  memo.resize(200, 100);
  join(memo, Event::DoubleClick);
  const QPoint at = memo.cursorRect(QTextCursor(memo.document())).center() + QPoint(2, 0);
  for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
    QMouseEvent e(t, at, memo.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo.viewport(), &e);
  }
  EXPECT_EQ(memo.textCursor().selectedText(), QStringLiteral("some"));
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[0].at, QPoint(2, 2));
  EXPECT_EQ(fired[1].index, 0);  // the memo's line
  EXPECT_EQ(fired[1].at, memo.viewport()->mapTo(&memo, at));
  // One watcher per control, however many events it carries.
  join(memo, Event::Press);
  EXPECT_EQ(memo.findChildren<MouseWatch*>().size(), 1);
}

}  // namespace
}  // namespace kv::ui
