#include "shell/ui/box_starts.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace kv::ui {
namespace {

constexpr const char* kWatched = "kv_box_start";

// setText leaves the cursor after the last character, which scrolls a
// narrow box to the text's end. A text the program puts in a box therefore
// goes back to its start, and so does a box the focus leaves, except while
// the user is typing in it: a box the program mirrors at every key would
// otherwise take the next key in front of the last. Typing lasts from a key
// in the box until Enter, a mouse press or the focus leaving it (not a
// switch of windows or a popup, after which typing goes on).
class BoxStarts : public QObject {
 public:
  using QObject::QObject;

  void watch(QWidget& window) {
    for (QLineEdit* e : window.findChildren<QLineEdit*>()) {
      if (e->property(kWatched).toBool()) continue;
      e->setProperty(kWatched, true);
      QObject::connect(e, &QLineEdit::textChanged, this, [this, e] {
        if (typing_ != e) e->setCursorPosition(0);
      });
      if (!e->hasFocus()) e->setCursorPosition(0);
    }
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Show:
        if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) watch(*static_cast<QWidget*>(o));
        break;
      case QEvent::KeyPress:
      case QEvent::InputMethod:
        // An editable choice hands its keys to its own box.
        if (QLineEdit* box = watched(qobject_cast<QComboBox*>(o) ? static_cast<QComboBox*>(o)->lineEdit() : o)) {
          const int k = e->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(e)->key() : 0;
          typing_ = k == Qt::Key_Return || k == Qt::Key_Enter ? nullptr : box;
        }
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        typing_ = nullptr;
        break;
      case QEvent::FocusOut:
        if (QLineEdit* box = watched(o)) {
          const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
          if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason) {
            if (typing_ == box) typing_ = nullptr;
            box->setCursorPosition(0);
          }
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static QLineEdit* watched(QObject* o) {
    auto* box = qobject_cast<QLineEdit*>(o);
    return box && box->property(kWatched).toBool() ? box : nullptr;
  }

  QPointer<QLineEdit> typing_;
};

}  // namespace

void keep_box_starts_in_sight(QObject* owner) {
  auto* starts = new BoxStarts(owner);
  for (QWidget* w : QApplication::topLevelWidgets()) starts->watch(*w);
  qApp->installEventFilter(starts);
}

}  // namespace kv::ui
