/*
 * Swaps the Japanese texts of a window's controls for English ones, in place. put_english_texts
 * hands the window and each widget below it to put_widget, which pairs a getter with a setter for
 * the texts that kind of control carries. put sends the text through english_of and calls the
 * setter only when the table has an entry. Texts in plain ASCII skip the table, so a repeated pass
 * over captions already put into ASCII English changes nothing.
 */
#include "shell/ui/english_widgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QTableWidget>
#include <QWidget>

#include "main_window/ui/kept_choices.h"
#include "platform/english_words.h"
#include "view/qt_text.h"

namespace kv::ui {
namespace {

// The English form of a text, or a null string when the table has none.
QString english_of(const QString& text) {
  if (text.isEmpty()) return {};
  // Plain ASCII needs no look-up.
  bool ascii = true;
  for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
  if (ascii) return {};
  const std::string cp932 = view::from_qstring(text);
  const std::string english = platform::in_language(true, cp932);
  // The look-up hands an unknown text back unchanged, so equality means no entry. The null string
  // says so to put, which then leaves the control alone.
  return english == cp932 ? QString() : view::to_qstring(english);
}

// Since the setter runs only on a hit, a text without an entry causes no change signal and no
// repaint.
template <class Get, class Set>
void put(Get get, Set set) {
  const QString e = english_of(get());
  if (!e.isNull()) set(e);
}

// Choice boxes only showing their items, chosen by position (boxes whose
// items carry their kept texts are found by that mark).
bool shown_only(const QWidget& window, const QComboBox& c) {
  static const char* const kShownOnly[] = {"Form17.ComboBox1", "Form17.Edit17", "Form6.Combo_180360",
                                           "Form5.Zen_PrePo_combo", "Form1.vtk_combo", "Form1.face_label", "Form1.kensaku_combo",
                                           "Form1.ComboBox10", "Form1.ik_idou", "Form1.m_idou"};
  // The key is the object name of the window given to put_english_texts, a dot and the box's own
  // name, so a box inside a child dialog is still looked up under the outer window's name.
  const QString key = window.objectName() + QLatin1Char('.') + c.objectName();
  for (const char* k : kShownOnly)
    if (key == QLatin1String(k)) return true;
  return false;
}

void put_widget(const QWidget& window, QWidget* w) {
  if (w->isWindow()) put([w] { return w->windowTitle(); }, [w](const QString& t) { w->setWindowTitle(t); });
  if (auto* l = qobject_cast<QLabel*>(w)) put([l] { return l->text(); }, [l](const QString& t) { l->setText(t); });
  if (auto* b = qobject_cast<QAbstractButton*>(w)) put([b] { return b->text(); }, [b](const QString& t) { b->setText(t); });
  if (auto* g = qobject_cast<QGroupBox*>(w)) put([g] { return g->title(); }, [g](const QString& t) { g->setTitle(t); });
  if (auto* c = qobject_cast<QComboBox*>(w); c && (shown_only(window, *c) || keeps_items(*c))) {
    // An item keeps its own text beside the one shown, so the edit text is
    // matched to its item before the items change.
    const std::string kept = c->isEditable() && keeps_items(*c) ? kept_text(*c, c->currentText()) : std::string();
    for (int i = 0; i < c->count(); ++i)
      put([c, i] { return c->itemText(i); }, [c, i](const QString& t) { c->setItemText(i, t); });
    // Changing the current item's text also rewrites the edit line of an editable box, so the edit
    // line is set again from the kept text taken before the loop. The comparison spares a needless
    // editTextChanged.
    if (c->isEditable() && keeps_items(*c)) {
      const QString shown = shown_text(*c, kept);
      if (shown != c->currentText()) c->setEditText(shown);
    }
    if (c->isEditable())
      put([c] { return c->currentText(); }, [c](const QString& t) { c->setEditText(t); });
  }
  if (auto* t = qobject_cast<QTabBar*>(w))
    for (int i = 0; i < t->count(); ++i)
      put([t, i] { return t->tabText(i); }, [t, i](const QString& x) { t->setTabText(i, x); });
  if (auto* t = qobject_cast<QTableWidget*>(w)) {
    // Only the headings are replaced, the cells stay as they are; a section without a heading item
    // gives null and is skipped.
    for (int c = 0; c < t->columnCount(); ++c)
      if (QTableWidgetItem* h = t->horizontalHeaderItem(c))
        put([h] { return h->text(); }, [h](const QString& x) { h->setText(x); });
    for (int r = 0; r < t->rowCount(); ++r)
      if (QTableWidgetItem* h = t->verticalHeaderItem(r))
        put([h] { return h->text(); }, [h](const QString& x) { h->setText(x); });
  }
  if (auto* l = qobject_cast<QListWidget*>(w))
    for (int i = 0; i < l->count(); ++i) {
      QListWidgetItem* it = l->item(i);
      put([it] { return it->text(); }, [it](const QString& x) { it->setText(x); });
    }
  if (auto* m = qobject_cast<QMenu*>(w)) put([m] { return m->title(); }, [m](const QString& t) { m->setTitle(t); });
  // For a menu or menu bar these are its entries; other widgets may carry actions too.
  for (QAction* a : w->actions()) put([a] { return a->text(); }, [a](const QString& t) { a->setText(t); });
}

}  // namespace

void put_english_texts(QWidget& window) {
  put_widget(window, &window);
  // findChildren goes through all levels but leaves out the window itself, hence the separate call
  // before it.
  for (QWidget* w : window.findChildren<QWidget*>()) put_widget(window, w);
}

}  // namespace kv::ui
