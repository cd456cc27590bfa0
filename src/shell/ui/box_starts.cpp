#include "shell/ui/box_starts.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>

namespace kv::ui {
namespace {

constexpr const char* kWatched = "kv_box_start";

// setText leaves the cursor after the last character, which scrolls a
// narrow box to the text's end; so does typing. A value the program puts in
// a box shows from its start (a box keeping the focus after a click too),
// and so does a box the focus leaves; text the user is typing is left alone
// (setText clears the modified flag, typing sets it).
void watch(QWidget& window) {
  for (QLineEdit* e : window.findChildren<QLineEdit*>()) {
    if (e->property(kWatched).toBool()) continue;
    e->setProperty(kWatched, true);
    QObject::connect(e, &QLineEdit::textChanged, e, [e] {
      if (!e->hasFocus() || !e->isModified()) e->setCursorPosition(0);
    });
    if (!e->hasFocus()) e->setCursorPosition(0);
  }
}

class ShownWindows : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
      watch(*static_cast<QWidget*>(o));
    if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
      if (auto* box = qobject_cast<QLineEdit*>(o); box && box->property(kWatched).toBool()) box->setCursorPosition(0);
    return false;
  }
};

}  // namespace

void keep_box_starts_in_sight(QObject* owner) {
  for (QWidget* w : QApplication::topLevelWidgets()) watch(*w);
  qApp->installEventFilter(new ShownWindows(owner));
}

}  // namespace kv::ui
