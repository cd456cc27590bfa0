// Every window at its start-up size, in both languages, measured as a user
// sees it: no text cut short, no control lying on another, no window beyond
// a 1600 x 1000 screen.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "shell/ui/caption_fit.h"
#include "support/qt_app.h"
#include "support/shown_windows.h"

namespace kv::ui {
namespace {
struct WindowLayout : ::testing::Test {
  static void SetUpTestSuite() { kv::test::qt_app(); }
};

std::string name_of(const QWidget* w) {
  const std::string cls = w->metaObject()->className();
  return w->objectName().isEmpty() ? cls : w->objectName().toStdString();
}

std::string rect_text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// Every line a control may show (a caption, each choice of a list box) with
// the room it has for it.
std::vector<std::pair<QString, int>> shown_lines(const QWidget& w) {
  std::vector<std::pair<QString, int>> out;
  const int room = fit_room(w);
  if (room > 0)
    for (const QString& line : fit_text(w).split(QLatin1Char('\n'))) out.emplace_back(line, room);
  return out;
}

// A control the user reads or works: labels and panels drawn as labels,
// buttons, list and edit boxes, lists and grids, group boxes.
bool is_control(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QGroupBox*>(w);
}

// The parts a composite control is made of (a list box's edit line, a tab
// bar's scroll buttons, a scroll area's bars) are measured with it.
bool is_part_of_control(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w->parentWidget(); p != nullptr && p != window; p = p->parentWidget())
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractScrollArea*>(p) ||
        qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
      return true;
  return false;
}

// What an item view shows: its rows, from the top of its frame; the rest of
// it is empty ground other controls may lie on.
QRect content_rect(const QWidget& w) {
  auto* v = qobject_cast<const QAbstractItemView*>(&w);
  if (v == nullptr) return w.rect();
  int rows = 0;
  if (auto* t = qobject_cast<const QTableView*>(v)) rows = t->verticalHeader()->length();
  else if (v->model() != nullptr && v->model()->rowCount() > 0)
    rows = v->visualRect(v->model()->index(v->model()->rowCount() - 1, 0)).bottom() + 1;
  const QRect port = v->viewport()->geometry();
  return QRect(0, 0, w.width(), std::min(port.top() + rows, port.bottom() + 1) + v->frameWidth());
}

// A control that may carry others as their ground: a label or group box.
// Its own text must stay clear of what it carries.
bool may_carry(const QWidget* w) { return qobject_cast<const QLabel*>(w) || qobject_cast<const QGroupBox*>(w); }

QRect text_rect(const QWidget& w) {
  auto* l = qobject_cast<const QLabel*>(&w);
  if (l == nullptr || l->text().isEmpty() || !l->pixmap().isNull()) return {};
  if (l->wordWrap()) return l->contentsRect();
  return l->style()->itemTextRect(l->fontMetrics(), l->contentsRect(), static_cast<int>(l->alignment()), true,
                                  caption_text(*l));
}

// The children of a and b's nearest shared ancestor that hold them, and that
// ancestor: later children are drawn over earlier ones.
bool drawn_below(const QWidget* a, const QWidget* b) {
  std::vector<const QWidget*> up;
  for (const QWidget* p = a; p != nullptr; p = p->parentWidget()) up.push_back(p);
  for (const QWidget* q = b; q->parentWidget() != nullptr; q = q->parentWidget()) {
    const QWidget* shared = q->parentWidget();
    for (std::size_t i = 1; i < up.size(); ++i)
      if (up[i] == shared) {
        const QObjectList& kids = shared->children();
        return kids.indexOf(const_cast<QWidget*>(up[i - 1])) < kids.indexOf(const_cast<QWidget*>(q));
      }
  }
  return false;
}

// The part of w its window shows: its rectangle cut by every parent's.
QRect seen_rect(const QWidget* w, const QWidget* window) {
  QRect r = w->rect().translated(w->mapTo(window, QPoint(0, 0)));
  for (const QWidget* p = w->parentWidget(); p != nullptr && p != window->parentWidget(); p = p->parentWidget())
    r &= p->rect().translated(p->mapTo(window, QPoint(0, 0)));
  return r;
}

std::string faults_of(QWidget& win) {
  std::string out;
  const std::string where = name_of(&win);
  const QRect screen(0, 0, 1600, 1000);
  if (!screen.contains(win.frameGeometry()))
    out += where + ": the window at " + rect_text(win.frameGeometry()) + " is not inside a 1600x1000 screen\n";
  std::vector<QWidget*> controls;
  for (QWidget* c : win.findChildren<QWidget*>())
    // One the layout moved wholly out of its panel is not seen (free
    // start-up slots are parked there).
    if (c->isVisibleTo(&win) && is_control(c) && !is_part_of_control(c, &win) && !seen_rect(c, &win).isEmpty())
      controls.push_back(c);
  for (QWidget* c : controls) {
    const std::string name = where + "." + name_of(c);
    for (const auto& [text, room] : shown_lines(*c)) {
      const int width = c->fontMetrics().horizontalAdvance(text);
      if (width > room)
        out += name + ": \"" + text.toStdString() + "\" needs " + std::to_string(width) + " px, has " +
               std::to_string(room) + "\n";
    }
    const QRect whole = c->rect().translated(c->mapTo(&win, QPoint(0, 0)));
    const QRect seen = seen_rect(c, &win);
    if (seen != whole)
      out += name + ": " + rect_text(whole) + " is cut to " + rect_text(seen) + " by its window or panel\n";
  }
  // Two controls on each other, unless one carries the other as its ground
  // (drawn below it, around it whole, its own text clear of it). A shared
  // row or column of pixels is no overlap.
  for (std::size_t i = 0; i < controls.size(); ++i)
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      QWidget* a = controls[i];
      QWidget* b = controls[j];
      if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
      const auto shown = [&](QWidget* c) {
        return seen_rect(c, &win) & content_rect(*c).translated(c->mapTo(&win, QPoint(0, 0)));
      };
      const QRect ra = shown(a), rb = shown(b);
      const QRect both = ra & rb;
      if (both.width() <= 2 || both.height() <= 2) continue;
      const auto carries = [&](QWidget* ground, const QRect& rg, QWidget* top, const QRect& rt) {
        if (!may_carry(ground) || !rg.contains(rt) || !drawn_below(ground, top)) return false;
        const QRect text = text_rect(*ground).translated(ground->mapTo(&win, QPoint(0, 0)));
        return !text.intersects(rt);
      };
      if (carries(a, ra, b, rb) || carries(b, rb, a, ra)) continue;
      out += where + "." + name_of(a) + " " + rect_text(ra) + " and " + name_of(b) + " " + rect_text(rb) +
             " lie on each other\n";
    }
  return out;
}

std::string faults(bool english) {
  test::ShownWindows shown(english);
  const std::vector<QWidget*>& windows = shown.windows;
  QApplication::processEvents();
  std::string out;
  for (QWidget* win : windows) out += faults_of(*win);
  // KV_LAYOUT_SHOTS=folder keeps a picture of every window for a look.
  if (const char* shots = std::getenv("KV_LAYOUT_SHOTS"))
    for (QWidget* win : windows)
      win->grab().save(QString::fromUtf8(shots) + "/" + (english ? "en_" : "ja_") + win->objectName() + ".png");
  return out;
}

// The rule on a window made for it: a label that carries a control as its
// ground, clear of its own text, and a hidden control are no fault; a
// control on another's text, a list box too narrow for a choice and a
// control cut by its panel are.
TEST_F(WindowLayout, TheRuleTellsGroundsFromControlsOnOneAnother) {
  QWidget win;
  win.setObjectName(QStringLiteral("W"));
  win.setGeometry(10, 10, 400, 200);
  auto* ground = new QLabel(QStringLiteral("Ground"), &win);
  ground->setObjectName(QStringLiteral("ground"));
  ground->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ground->setGeometry(0, 0, 200, 100);
  auto* on_ground = new QPushButton(QStringLiteral("OK"), &win);
  on_ground->setObjectName(QStringLiteral("on_ground"));
  on_ground->setGeometry(100, 50, 60, 24);
  auto* hidden = new QPushButton(QStringLiteral("Hidden"), &win);
  hidden->setGeometry(100, 50, 60, 24);
  hidden->hide();
  auto* on_text = new QPushButton(QStringLiteral("X"), &win);
  on_text->setObjectName(QStringLiteral("on_text"));
  on_text->setGeometry(2, 2, 30, 20);
  auto* narrow = new QComboBox(&win);
  narrow->setObjectName(QStringLiteral("narrow"));
  narrow->addItems({QStringLiteral("1"), QStringLiteral("A much longer choice")});
  narrow->setGeometry(220, 0, 60, 22);
  auto* panel = new QFrame(&win);
  panel->setGeometry(220, 50, 100, 40);
  auto* cut = new QPushButton(QStringLiteral("C"), panel);
  cut->setObjectName(QStringLiteral("cut"));
  cut->setGeometry(80, 5, 40, 24);
  win.show();
  const std::string f = faults_of(win);
  EXPECT_EQ(f.find("on_ground"), std::string::npos) << f;
  EXPECT_EQ(f.find("Hidden"), std::string::npos) << f;
  EXPECT_NE(f.find("W.ground 0,0 200x100 and on_text"), std::string::npos) << f;
  EXPECT_NE(f.find("W.narrow: \"A much longer choice\" needs"), std::string::npos) << f;
  EXPECT_EQ(f.find("W.narrow: \"1\""), std::string::npos) << f;
  EXPECT_NE(f.find("W.cut: 300,55 40x24 is cut to 300,55 20x24"), std::string::npos) << f;
}

TEST_F(WindowLayout, NoTextCutNoControlOnAnotherNoWindowOffTheScreen) {
  ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1600, 1000));
  EXPECT_EQ(faults(false), "");
  EXPECT_EQ(faults(true), "");
}

}  // namespace
}  // namespace kv::ui
