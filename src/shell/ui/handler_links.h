// Connects a window's handler table (common/handler_table.h): each entry's
// control is found by its object name under the window and the signal of its
// event is joined to the window's handler call. Nothing else connects a
// table's handlers, so what the table lists is what the window answers.
#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <string_view>

#include "common/handler_table.h"

namespace kv::ui {

// What the event carries: the index chosen (a bar's position), the mark,
// the text typed (a memo's text is not carried: its handlers read it); a
// table cell's column beside its row in `index`. A mouse event carries where
// it happened on the control, and on a memo the line under it in `index`; a
// key its code in `index`.
struct Fired {
  int index = -1;
  bool on = false;
  QString text;
  int column = -1;
  QPoint at{};
};

// The mouse and the keys on a control that has no signal of its own for them
// (a press on a label or a text box, a double click on a text box, an
// editable combo box or a memo, a move over a panel): a child of the control
// that watches it (and an editable combo box's line edit, a memo's page) and
// sends what it saw. connect_event makes one for the first such event joined;
// the handler walk finds them.
class MouseWatch : public QObject {
  Q_OBJECT

 public:
  // The control's watcher, made on first use.
  static MouseWatch& of(QWidget& control);
  // The control's watcher; null when it has none.
  static const MouseWatch* find(const QObject& control);

 signals:
  void pressed(QPoint at, int line);
  void doubleClicked(QPoint at, int line);
  void moved(QPoint at);
  void keyPressed(int key);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  explicit MouseWatch(QWidget& control);
  QWidget& control_;
};

// The widget, menu item or menu of that object name under root (root itself
// when it has the name); a menu's own name finds the menu, not its head item.
QObject* find_control(QObject& root, std::string_view name);

// Every control under a root by its name, each as find_control finds it,
// from one walk of the root: a table's rows find their controls without a
// search of the whole window each (the main window holds thousands of
// objects, and its rows number in the hundreds). Valid while no named
// object is added under the root or renamed.
class ControlIndex {
 public:
  explicit ControlIndex(QObject& root);
  QObject* find(std::string_view name) const;

 private:
  struct Found {
    QObject* menu = nullptr;
    QObject* action = nullptr;
    QObject* any = nullptr;
  };
  void add_under(const QObject& parent);

  QObject& root_;
  QHash<QString, Found> found_;
};

// Joins the event's signal of the control to `run`; false when the control
// has no such signal (the handler walk names the entry).
bool connect_event(QObject& control, app::Event event, QObject& context, std::function<void(const Fired&)> run);

// Whether a handler is joined to the event's signal of the control, beyond
// the joins Qt makes itself (a menu's or menu bar's own join to each of its
// items).
bool event_connected(const QObject& control, app::Event event);

// Whether a handler table joined an event of the control.
bool table_joined(const QObject& control);

// Connects every row of a table whose rows hold their handler (control,
// event, count and the rest); `run(row, control, fired)` runs the row's
// handler. Rows whose control is missing are skipped: the walk fails them.
template <class Rows, class Run>
void connect_rows(QObject& root, const Rows& rows, QObject& context, Run run) {
  const ControlIndex controls(root);  // joining adds only unnamed watchers under the root
  for (const auto& e : rows)
    for (int k = 0; k < e.count; ++k) {
      const auto c = static_cast<decltype(e.control)>(static_cast<int>(e.control) + k);
      if (QObject* o = controls.find(name_of(c)))
        connect_event(*o, e.event, context, [run, e, c](const Fired& f) { run(e, c, f); });
    }
}

// Connects every entry of the table; `run(handler, control, fired)` calls the
// handler.
template <class Control, class Handler, std::size_t N, class Run>
void connect_table(QObject& root, const app::Handled<Control, Handler> (&table)[N], QObject& context, Run run) {
  connect_rows(root, table, context,
               [run](const app::Handled<Control, Handler>& e, Control c, const Fired& f) { run(e.handler, c, f); });
}

}  // namespace kv::ui
