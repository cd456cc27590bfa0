// The faults a user sees in a window: text cut short (captions, choices of
// a list box, the text of an edit box), a caption shrunk below 8 points, a
// picture larger than its place, a control cut by its window or panel, two
// controls or pictures on each other, a window beyond a 1600 x 1000 screen.
// One line per fault; empty: none.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shell/ui/caption_fit.h"

namespace kv::test {

using ui::caption_text;
using ui::edit_room;
using ui::fit_room;
using ui::fit_text;

inline std::string name_of(const QWidget* w) {
  const std::string cls = w->metaObject()->className();
  return w->objectName().isEmpty() ? cls : w->objectName().toStdString();
}

inline std::string rect_text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// Every line a control may show (a caption, each choice of a list box) with
// the room it has for it.
inline std::vector<std::pair<QString, int>> shown_lines(const QWidget& w) {
  std::vector<std::pair<QString, int>> out;
  const int room = fit_room(w);
  if (room > 0)
    for (const QString& line : fit_text(w).split(QLatin1Char('\n'))) out.emplace_back(line, room);
  return out;
}

// A control the user reads or works: labels and panels drawn as labels,
// buttons, list and edit boxes, lists and grids, group boxes.
inline bool is_control(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QGroupBox*>(w);
}

// The parts a composite control is made of (a list box's edit line, a tab
// bar's scroll buttons, a scroll area's bars) are measured with it.
inline bool is_part_of_control(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w->parentWidget(); p != nullptr && p != window; p = p->parentWidget())
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractScrollArea*>(p) ||
        qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
      return true;
  return false;
}

// What an item view shows: its rows, from the top of its frame; the rest of
// it is empty ground other controls may lie on.
inline QRect content_rect(const QWidget& w) {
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
// Its own text must stay clear of what it carries. A picture carries
// nothing: what lies on it hides part of it.
inline bool may_carry(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->pixmap().isNull();
  return qobject_cast<const QGroupBox*>(w) != nullptr;
}

inline QRect text_rect(const QWidget& w) {
  auto* l = qobject_cast<const QLabel*>(&w);
  if (l == nullptr || l->text().isEmpty() || !l->pixmap().isNull()) return {};
  if (l->wordWrap()) return l->contentsRect();
  return l->style()->itemTextRect(l->fontMetrics(), l->contentsRect(), static_cast<int>(l->alignment()), true,
                                  caption_text(*l));
}

// The children of a and b's nearest shared ancestor that hold them, and that
// ancestor: later children are drawn over earlier ones.
inline bool drawn_below(const QWidget* a, const QWidget* b) {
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
inline QRect seen_rect(const QWidget* w, const QWidget* window) {
  QRect r = w->rect().translated(w->mapTo(window, QPoint(0, 0)));
  for (const QWidget* p = w->parentWidget(); p != nullptr && p != window->parentWidget(); p = p->parentWidget())
    r &= p->rect().translated(p->mapTo(window, QPoint(0, 0)));
  return r;
}

// apart(a, b): a and b are not measured against each other (they lie on
// things the user moves apart, such as two floating panels).
using Apart = std::function<bool(const QWidget*, const QWidget*)>;

inline std::string faults_of(QWidget& win, const Apart& apart = {}) {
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
    // What is typed or shown in an edit box (or the edit line of a list
    // box one types into), in the room its frame leaves. (A path scrolls in
    // its box: it may be any length.)
    QLineEdit* e = qobject_cast<QLineEdit*>(c);
    if (auto* b = qobject_cast<QComboBox*>(c); b != nullptr && b->isEditable()) e = b->lineEdit();
    if (e != nullptr && !e->text().isEmpty() && !e->text().contains(QLatin1Char('/')) && !e->text().contains(QLatin1Char('\\'))) {
      const int width = e->fontMetrics().horizontalAdvance(e->displayText());
      const int room = edit_room(*e);
      if (width > room)
        out += name + ": \"" + e->text().toStdString() + "\" needs " + std::to_string(width) + " px, has " +
               std::to_string(room) + "\n";
    }
    // A caption shrunk below 8 points to fit is hard to read.
    if (!caption_text(*c).isEmpty() || qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c)) {
      const double points = QFontInfo(c->font()).pointSizeF();
      if (points < 7.95)
        out += name + ": font of " + std::to_string(points).substr(0, 3) + " pt, below 8\n";
    }
    // A picture larger than its place is shown cut.
    if (auto* l = qobject_cast<QLabel*>(c); l != nullptr && !l->pixmap().isNull() && !l->hasScaledContents()) {
      const QSize size = l->pixmap().deviceIndependentSize().toSize();
      if (size.width() > l->contentsRect().width() || size.height() > l->contentsRect().height())
        out += name + ": a picture of " + std::to_string(size.width()) + "x" + std::to_string(size.height()) +
               " in " + rect_text(l->contentsRect()) + "\n";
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
      if (apart && apart(a, b)) continue;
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

}  // namespace kv::test
