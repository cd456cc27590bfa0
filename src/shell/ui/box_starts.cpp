#include "shell/ui/box_starts.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QWidget>

namespace kv::ui {
namespace {

constexpr const char* kWatched = "kv_box_start";

// setText leaves the cursor after the last character, which scrolls a
// narrow box to the text's end; a box the user is typing in is left alone.
void watch(QWidget& window) {
  for (QLineEdit* e : window.findChildren<QLineEdit*>()) {
    if (e->property(kWatched).toBool()) continue;
    e->setProperty(kWatched, true);
    QObject::connect(e, &QLineEdit::textChanged, e, [e] {
      if (!e->hasFocus()) e->setCursorPosition(0);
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
    return false;
  }
};

}  // namespace

void keep_box_starts_in_sight(QObject* owner) {
  for (QWidget* w : QApplication::topLevelWidgets()) watch(*w);
  qApp->installEventFilter(new ShownWindows(owner));
}

}  // namespace kv::ui
