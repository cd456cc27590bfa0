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
#include <span>
#include <string_view>
#include <type_traits>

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

// A row of a window's handler table that holds its handler: control, event,
// the function run with the window's widget, the control fired (one of the
// row's `count`) and what the event carried. The rows live beside the widget
// (its static `handler_rows()`), so a row's function may reach the widget's
// own members; what writes session state calls a core function.
template <class Widget, class Control>
struct HandlerRow {
  Control control;
  app::Event event;
  void (*run)(Widget&, Control, const Fired&);
  int count = 1;
};

// A row's function that calls a member function of the widget with what it
// takes of the event: nothing, the event, or the control and the event
// (`calls<&Widget::member>`).
template <auto Member, class Widget, class Control>
void calls(Widget& w, Control c, const Fired& f) {
  if constexpr (std::is_invocable_v<decltype(Member), Widget&, Control, const Fired&>)
    (w.*Member)(c, f);
  else if constexpr (std::is_invocable_v<decltype(Member), Widget&, const Fired&>)
    (w.*Member)(f);
  else
    (w.*Member)();
}

// Connects every row of the widget's table that stands under root.
template <class Widget, class Control>
void connect_rows(QObject& root, std::span<const HandlerRow<Widget, Control>> rows, Widget& widget) {
  connect_rows(root, rows, widget,
               [&widget](const HandlerRow<Widget, Control>& r, Control c, const Fired& f) { r.run(widget, c, f); });
}

}  // namespace kv::ui
