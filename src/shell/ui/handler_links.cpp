/*
 * Joins the events a handler table names to the signals of Qt controls and tells whether such a
 * join exists. An event goes one of two ways: through the control's MouseWatch, an event filter
 * that turns raw mouse and key events into signals, or through a signal the control has itself.
 * connect_event and event_connected both ask watched_signal first and signal_of second, so a join
 * is counted on the signal it was made on. find_control and ControlIndex supply the control for a
 * name, the index for many look-ups over one tree.
 */
#include "shell/ui/handler_links.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QListWidget>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWidget>

#include "main_window/ui/panel_button.h"

namespace kv::ui {
namespace {

// QObject::receivers is protected; the walk only counts.
struct Receivers : QObject {
  // Naming the protected member through the derived class satisfies the access check, while the
  // pointer's type is still that of a QObject member, so it can be called on any QObject.
  static int of(const QObject& o, const char* signal) { return (o.*(&Receivers::receivers))(signal); }
};

// The signal an event stands for on this kind of control, as SIGNAL() names it.
const char* signal_of(const QObject& o, app::Event event) {
  using app::Event;
  // The order of the tests matters: a list widget is also an item view and must be met first.
  // connect_event tests the kinds in the same order, and a new kind or event has to be added in
  // both. The names are matched at run time, so a misspelt one counts no receivers instead of
  // failing to compile.
  if (qobject_cast<const QAction*>(&o)) {
    if (event == Event::Click) return SIGNAL(triggered(bool));
    if (event == Event::Toggle) return SIGNAL(toggled(bool));
  } else if (qobject_cast<const QMenu*>(&o)) {
    if (event == Event::Open) return SIGNAL(aboutToShow());
  } else if (qobject_cast<const ClickPanel*>(&o)) {
    if (event == Event::Click) return SIGNAL(clicked());
    // A ClickEdit is taken here only for its clicks; with any other event it goes on to the later
    // tests.
    if (event == Event::DoubleClick) return SIGNAL(doubleClicked());
  } else if (qobject_cast<const ClickEdit*>(&o) && (event == Event::Click || event == Event::DoubleClick)) {
    return event == Event::Click ? SIGNAL(clicked()) : SIGNAL(doubleClicked());
  } else if (qobject_cast<const QAbstractButton*>(&o)) {
    if (event == Event::Click) return SIGNAL(clicked(bool));
    if (event == Event::Toggle) return SIGNAL(toggled(bool));
  } else if (const auto* c = qobject_cast<const QComboBox*>(&o)) {
    if (event == Event::Choose) return SIGNAL(activated(int));
    if (event == Event::Edit) return SIGNAL(editTextChanged(QString));
    // A box that is not editable has no line edit, so Finish gives no signal for it.
    if (event == Event::Finish && c->lineEdit()) return SIGNAL(editingFinished());  // its line edit's
  } else if (qobject_cast<const QLineEdit*>(&o)) {
    if (event == Event::Edit) return SIGNAL(textEdited(QString));
    if (event == Event::Change) return SIGNAL(textChanged(QString));
    if (event == Event::Finish) return SIGNAL(editingFinished());
  } else if (qobject_cast<const QPlainTextEdit*>(&o)) {
    if (event == Event::Edit) return SIGNAL(textChanged());
  } else if (qobject_cast<const QTabBar*>(&o)) {
    if (event == Event::Choose) return SIGNAL(currentChanged(int));
  } else if (qobject_cast<const QListWidget*>(&o)) {
    // The item signals, which its own click sends on.
    if (event == Event::Click) return SIGNAL(itemClicked(QListWidgetItem*));
    if (event == Event::DoubleClick) return SIGNAL(itemDoubleClicked(QListWidgetItem*));
    if (event == Event::Choose) return SIGNAL(currentRowChanged(int));
  } else if (qobject_cast<const QAbstractItemView*>(&o)) {
    if (event == Event::Click) return SIGNAL(clicked(QModelIndex));
    if (event == Event::DoubleClick) return SIGNAL(doubleClicked(QModelIndex));
  } else if (qobject_cast<const QScrollBar*>(&o)) {
    if (event == Event::Scroll) return SIGNAL(valueChanged(int));
  }
  // Null means this kind of control has no such event; connect_event then returns false and
  // event_connected finds nothing.
  return nullptr;
}

// Whether the control sends its own clicks and double clicks.
bool clicks_itself(const QObject& o) {
  return qobject_cast<const QAction*>(&o) || qobject_cast<const QAbstractButton*>(&o) ||
         qobject_cast<const ClickPanel*>(&o) || qobject_cast<const ClickEdit*>(&o) ||
         qobject_cast<const QAbstractItemView*>(&o);
}

// The watcher's signal that carries the event, when its watcher does.
const char* watched_signal(const QObject& o, app::Event event) {
  using app::Event;
  // Actions are not widgets and get no mouse or key events to filter; menus are left to their own
  // signals.
  if (!o.isWidgetType() || qobject_cast<const QMenu*>(&o)) return nullptr;
  switch (event) {
    // A control without a click signal of its own, such as a label, reports a click when the
    // button goes down, not when it is released. A push button gives null here and is joined
    // through clicked(bool) from signal_of.
    case Event::Click: return clicks_itself(o) ? nullptr : SIGNAL(pressed(QPoint, int));
    case Event::DoubleClick: return clicks_itself(o) ? nullptr : SIGNAL(doubleClicked(QPoint, int));
    case Event::Press: return SIGNAL(pressed(QPoint, int));
    case Event::Move: return SIGNAL(moved(QPoint));
    case Event::Key: return SIGNAL(keyPressed(int));
    default: return nullptr;
  }
}

// Joins the event of the control's watcher to `run`.
void connect_watched(QWidget& control, app::Event event, QObject& context, const std::function<void(const Fired&)>& run) {
  using app::Event;
  MouseWatch& w = MouseWatch::of(control);
  // The lambdas copy run, so it outlives this call, and with context as receiver the join ends
  // when context is destroyed. The values given to run are a number (here the memo line, or -1), a
  // checked state, a text, a column and a position.
  auto mouse = [run](QPoint at, int line) { run({line, false, {}, -1, at}); };
  if (event == Event::Click || event == Event::Press)
    QObject::connect(&w, &MouseWatch::pressed, &context, mouse);
  else if (event == Event::DoubleClick)
    QObject::connect(&w, &MouseWatch::doubleClicked, &context, mouse);
  else if (event == Event::Key)
    QObject::connect(&w, &MouseWatch::keyPressed, &context, [run](int key) { run({key, false, {}}); });
  else {
    // A move over the control with no button down too.
    control.setMouseTracking(true);
    QObject::connect(&w, &MouseWatch::moved, &context, [run](QPoint at) { run({-1, false, {}, -1, at}); });
  }
}

// What an editable combo box joins to its own line edit's end of editing.
int combo_own_finish_joins() {
  // Counted once on a throwaway box, so the number follows the Qt in use instead of being written
  // down here. It makes a widget and so needs the application object to exist.
  static const int joins = [] {
    QComboBox probe;
    probe.setEditable(true);
    return Receivers::of(*probe.lineEdit(), SIGNAL(editingFinished()));
  }();
  return joins;
}

// Marks a control some table joined, so that a hand-made join is told apart.
constexpr const char* kTableJoined = "kv_table_joined";

}  // namespace

// The watcher is a child of its control: it dies with it, and find can reach it without a separate
// list.
MouseWatch::MouseWatch(QWidget& control) : QObject(&control), control_(control) {
  control.installEventFilter(this);
  // What a user presses on an editable combo box is its line edit, on a memo its page.
  if (auto* c = qobject_cast<QComboBox*>(&control); c && c->lineEdit()) c->lineEdit()->installEventFilter(this);
  // A scroll area receives its mouse events on the viewport, so a filter on the area alone would
  // miss them.
  if (auto* a = qobject_cast<QAbstractScrollArea*>(&control)) a->viewport()->installEventFilter(this);
}

// Gives one watcher per control however many events are joined; a second one would filter and
// report the same events again.
MouseWatch& MouseWatch::of(QWidget& control) {
  if (auto* w = const_cast<MouseWatch*>(find(control))) return *w;
  return *new MouseWatch(control);
}

const MouseWatch* MouseWatch::find(const QObject& control) {
  // Only direct children are searched, otherwise a container without a watcher would be given that
  // of a control inside it.
  return control.findChild<MouseWatch*>(QString(), Qt::FindDirectChildrenOnly);
}

bool MouseWatch::eventFilter(QObject* watched, QEvent* e) {
  const QEvent::Type t = e->type();
  if (t == QEvent::KeyPress) {
    // A key counts only when it reaches the control itself, not a watched part of it. Returning
    // false lets the control still handle the key.
    if (watched == &control_) emit keyPressed(static_cast<QKeyEvent*>(e)->key());
    return false;
  }
  if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick && t != QEvent::MouseMove) return false;
  // The watched widget is the control or one of its parts.
  auto* part = static_cast<QWidget*>(watched);
  const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
  // Positions are reported in the control's own coordinates, whichever part received the event.
  const QPoint at = part == &control_ ? p : part->mapTo(&control_, p);
  if (t == QEvent::MouseMove) {
    emit moved(at);
    return false;
  }
  int line = -1;
  // cursorForPosition expects viewport coordinates, so p is used as it is when the viewport got
  // the event and mapped otherwise. The line counts from 0; for anything but a memo it stays -1.
  if (auto* m = qobject_cast<QPlainTextEdit*>(&control_))
    line = m->cursorForPosition(part == m->viewport() ? p : m->viewport()->mapFrom(m, p)).blockNumber();
  // Qt sends a double click as a press, then a double-click event in place of the second press, so
  // pressed has already been emitted once before doubleClicked comes.
  if (t == QEvent::MouseButtonPress) {
    emit pressed(at, line);
    return false;
  }
  emit doubleClicked(at, line);
  // A box's double click is its handler's (which opens a picker and writes
  // the box); a memo still selects the word.
  return isSignalConnected(QMetaMethod::fromSignal(&MouseWatch::doubleClicked)) &&
         !qobject_cast<QAbstractScrollArea*>(&control_);
}

QObject* find_control(QObject& root, std::string_view name) {
  const QString n = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
  if (root.objectName() == n) return &root;
  // A submenu and its head item share the name; the menu is what opens.
  if (auto* m = root.findChild<QMenu*>(n)) return m;
  if (auto* a = root.findChild<QAction*>(n)) return a;
  return root.findChild<QObject*>(n);
}

// The index is filled once, here; an object added or renamed afterwards is not found by its new
// name.
ControlIndex::ControlIndex(QObject& root) : root_(root) { add_under(root); }

// In findChild's own order: a parent's children first, then under each of
// them in turn; the first of a name found (of each kind) is the one kept.
void ControlIndex::add_under(const QObject& parent) {
  const QObjectList& children = parent.children();
  for (QObject* o : children) {
    const QString& name = o->objectName();
    if (name.isEmpty()) continue;
    // Each kind keeps its own first hit. If an action is met first and a menu of the same name
    // later, any and action hold the action, menu holds the menu, and find returns the menu.
    Found& f = found_[name];
    if (!f.any) f.any = o;
    if (!f.menu && qobject_cast<QMenu*>(o)) f.menu = o;
    if (!f.action && qobject_cast<QAction*>(o)) f.action = o;
  }
  // A second loop, not a call inside the first: all children must be entered before any
  // grandchild, or a deeper object would win over a later child of the same name.
  for (const QObject* o : children) add_under(*o);
}

QObject* ControlIndex::find(std::string_view name) const {
  const QString n = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
  if (root_.objectName() == n) return &root_;
  const auto it = found_.constFind(n);
  if (it == found_.cend()) return nullptr;
  // A submenu and its head item share the name; the menu is what opens.
  return it->menu ? it->menu : it->action ? it->action : it->any;
}

bool connect_event(QObject& control, app::Event event, QObject& context, std::function<void(const Fired&)> run) {
  using app::Event;
  // A non-null answer also proves the control is a widget, which the cast below relies on.
  if (watched_signal(control, event)) {
    connect_watched(static_cast<QWidget&>(control), event, context, run);
    control.setProperty(kTableJoined, true);
    return true;
  }
  // Past this point the event is known to suit the control, so the last else of each branch stands
  // for the one event left: for a combo box that is Finish, and its line edit is sure to exist.
  if (!signal_of(control, event)) return false;
  if (auto* a = qobject_cast<QAction*>(&control)) {
    if (event == Event::Click)
      QObject::connect(a, &QAction::triggered, &context, [run](bool on) { run({-1, on, {}}); });
    else
      QObject::connect(a, &QAction::toggled, &context, [run](bool on) { run({-1, on, {}}); });
  } else if (auto* m = qobject_cast<QMenu*>(&control)) {
    QObject::connect(m, &QMenu::aboutToShow, &context, [run] { run({}); });
  } else if (auto* pb = qobject_cast<ClickPanel*>(&control)) {
    if (event == Event::Click)
      QObject::connect(pb, &ClickPanel::clicked, &context, [run] { run({}); });
    else
      QObject::connect(pb, &ClickPanel::doubleClicked, &context, [run] { run({}); });
  } else if (auto* ce = qobject_cast<ClickEdit*>(&control);
             ce && (event == Event::Click || event == Event::DoubleClick)) {
    if (event == Event::Click)
      QObject::connect(ce, &ClickEdit::clicked, &context, [run] { run({}); });
    else
      QObject::connect(ce, &ClickEdit::doubleClicked, &context, [run] { run({}); });
  } else if (auto* b = qobject_cast<QAbstractButton*>(&control)) {
    // clicked comes from the user or a call of click(), while toggled also fires when the program
    // changes the checked state.
    if (event == Event::Click)
      QObject::connect(b, &QAbstractButton::clicked, &context, [run](bool on) { run({-1, on, {}}); });
    else
      QObject::connect(b, &QAbstractButton::toggled, &context, [run](bool on) { run({-1, on, {}}); });
  } else if (auto* c = qobject_cast<QComboBox*>(&control)) {
    // activated is sent only for a choice by the user, even if the same item is chosen again, so
    // setting the index in the program does not run the handler.
    if (event == Event::Choose)
      QObject::connect(c, &QComboBox::activated, &context, [run, c](int i) { run({i, false, c->itemText(i)}); });
    else if (event == Event::Edit)
      QObject::connect(c, &QComboBox::editTextChanged, &context, [run](const QString& t) { run({-1, false, t}); });
    else
      QObject::connect(c->lineEdit(), &QLineEdit::editingFinished, &context, [run, c] { run({-1, false, c->currentText()}); });
  } else if (auto* e = qobject_cast<QLineEdit*>(&control)) {
    // textEdited leaves out texts set by the program and textChanged includes them; that is the
    // difference between Edit and Change.
    if (event == Event::Edit)
      QObject::connect(e, &QLineEdit::textEdited, &context, [run](const QString& t) { run({-1, false, t}); });
    else if (event == Event::Change)
      QObject::connect(e, &QLineEdit::textChanged, &context, [run](const QString& t) { run({-1, false, t}); });
    else
      QObject::connect(e, &QLineEdit::editingFinished, &context, [run, e] { run({-1, false, e->text()}); });
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(&control)) {
    // A copy of a long memo per key press would cost more than the key.
    QObject::connect(p, &QPlainTextEdit::textChanged, &context, [run] { run({}); });
  } else if (auto* t = qobject_cast<QTabBar*>(&control)) {
    // The current tab also changes by program, and the index is -1 once no tab is left, with an
    // empty text.
    QObject::connect(t, &QTabBar::currentChanged, &context, [run, t](int i) { run({i, false, t->tabText(i)}); });
  } else if (auto* l = qobject_cast<QListWidget*>(&control)) {
    auto row = [run, l](QListWidgetItem* i) { run({l->row(i), false, i->text()}); };
    if (event == Event::Click)
      QObject::connect(l, &QListWidget::itemClicked, &context, row);
    else if (event == Event::DoubleClick)
      QObject::connect(l, &QListWidget::itemDoubleClicked, &context, row);
    else
      QObject::connect(l, &QListWidget::currentRowChanged, &context, [run, l](int r) {
        // With no current row r is -1 and there is no item, so the text is empty.
        const QListWidgetItem* i = l->item(r);
        run({r, false, i ? i->text() : QString()});
      });
  } else if (auto* v = qobject_cast<QAbstractItemView*>(&control)) {
    // The only join that fills in the column: a click on row 3, column 1 gives 3, false, the
    // cell's text and 1.
    auto row = [run](const QModelIndex& i) { run({i.row(), false, i.data().toString(), i.column()}); };
    if (event == Event::Click)
      QObject::connect(v, &QAbstractItemView::clicked, &context, row);
    else
      QObject::connect(v, &QAbstractItemView::doubleClicked, &context, row);
  } else if (auto* b = qobject_cast<QScrollBar*>(&control)) {
    QObject::connect(b, &QScrollBar::valueChanged, &context, [run](int v) { run({v, false, {}}); });
  }
  control.setProperty(kTableJoined, true);
  return true;
}

bool table_joined(const QObject& control) { return control.property(kTableJoined).toBool(); }

bool event_connected(const QObject& control, app::Event event) {
  if (const char* watched = watched_signal(control, event)) {
    // find, not of: asking must not create a watcher, and a control without one has no such join.
    const MouseWatch* w = MouseWatch::find(control);
    return w && Receivers::of(*w, watched) > 0;
  }
  const char* signal = signal_of(control, event);
  if (!signal) return false;
  // Joins that Qt makes for itself; only receivers beyond this number count as handlers.
  int own = 0;
  if (const auto* c = qobject_cast<const QComboBox*>(&control); c && event == app::Event::Finish)
    return Receivers::of(*c->lineEdit(), signal) > combo_own_finish_joins();
  // Each menu or menu bar holding the action listens to triggered itself. An action in one menu
  // has 1 receiver without a handler, and 1 > 1 is false; with a handler it has 2, and 2 > 1 is
  // true.
  if (const auto* a = qobject_cast<const QAction*>(&control); a && event == app::Event::Click)
    for (const QObject* o : a->associatedObjects())
      own += qobject_cast<const QMenu*>(o) || qobject_cast<const QMenuBar*>(o) ? 1 : 0;
  // The item-based tables and trees join their own clicks to their item signals.
  if ((qobject_cast<const QTreeWidget*>(&control) || qobject_cast<const QTableWidget*>(&control)) &&
      (event == app::Event::Click || event == app::Event::DoubleClick))
    own += 1;
  return Receivers::of(control, signal) > own;
}

}  // namespace kv::ui
