#include "shell/ui/handler_links.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/qt_app.h"

namespace kv::ui {
namespace {

using app::Event;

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
  };
  for (const Case& c : cases) {
    fired.clear();
    auto w = c.make();
    EXPECT_FALSE(event_connected(*w, c.event)) << c.what;
    join(*w, c.event);
    EXPECT_TRUE(event_connected(*w, c.event)) << c.what;
    c.act(*w);
    ASSERT_EQ(fired.size(), 1u) << c.what;
    EXPECT_EQ(fired[0].index, c.index) << c.what;
    EXPECT_EQ(fired[0].text, c.text) << c.what;
  }
}

}  // namespace
}  // namespace kv::ui
