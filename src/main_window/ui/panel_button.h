// Panels that act as buttons (the bevel is their state) and the colours the
// dialogs put on their controls.
#pragma once

#include <QColor>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <functional>
#include <utility>

namespace kv::ui {

// A colour value r + 256 g + 65536 b as a QColor.
inline QColor qcolour(int v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// Background and text colour of a control, touched only when they change.
inline void set_colours(QWidget* w, const QColor& back, const QColor& text) {
  QPalette p = w->palette();
  if (p.color(QPalette::Window) == back && p.color(QPalette::Base) == back && p.color(QPalette::WindowText) == text)
    return;
  p.setColor(QPalette::Window, back);
  p.setColor(QPalette::Base, back);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Text, text);
  w->setAutoFillBackground(true);
  w->setPalette(p);
}

// A panel that acts as a button: a press runs the callback given, if any,
// and sends clicked(), which a window's handler table joins.
class PanelButton : public QLabel {
  Q_OBJECT

 public:
  PanelButton(QWidget* parent, const char* name, std::function<void()> clicked = {})
      : QLabel(parent), clicked_(std::move(clicked)) {
    setObjectName(QString::fromLatin1(name));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAlignment(Qt::AlignCenter);
  }

 protected:
  void mousePressEvent(QMouseEvent*) override {
    if (!isEnabled()) return;
    if (clicked_) clicked_();
    emit clicked();
  }

 signals:
  void clicked();

 private:
  std::function<void()> clicked_;
};

}  // namespace kv::ui
