// A colour value ($BBGGRR) as a QColor, and a painter whose pen and brush are
// set only when they change: a million faces mostly share them.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPen>

namespace kv::view {

inline QColor to_qcolor(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

class Canvas {
 public:
  explicit Canvas(QPainter& p) : p_(p) { p_.setRenderHint(QPainter::Antialiasing, false); }
  void pen(int c) {
    if (c == pen_) return;
    pen_ = c;
    p_.setPen(QPen(to_qcolor(c), 1));
  }
  void brush(int c) {
    if (c == brush_) return;
    brush_ = c;
    p_.setBrush(to_qcolor(c));
  }
  void no_brush() {
    brush_ = -1;
    p_.setBrush(Qt::NoBrush);
  }
  // Someone else drew with the painter: set both again next time.
  void forget() { pen_ = brush_ = -1; }
  QPainter& painter() { return p_; }

 private:
  QPainter& p_;
  int pen_ = -1, brush_ = -1;
};

}  // namespace kv::view
