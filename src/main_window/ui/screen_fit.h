// A window rectangle kept on the screen: moved, and cut when larger, into
// the screen's available area (restored geometry, windows opening).
#pragma once

#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>

namespace kv::ui {

inline QRect fit_on_screen(const QRect& r, const QScreen* screen) {
  if (!screen) return r;
  const QRect a = screen->availableGeometry();
  const int w = std::min(r.width(), a.width()), h = std::min(r.height(), a.height());
  const int x = std::clamp(r.x(), a.left(), a.left() + a.width() - w);
  const int y = std::clamp(r.y(), a.top(), a.top() + a.height() - h);
  return {x, y, w, h};
}

// A window manager frames a tool window shown at a place round its inside
// (the title bar above the place): once the frame is known, the frame goes
// to the place, which is what the settings keep; else each start would open
// it a title bar higher. Then `framed` (the frame may need other room).
inline void hold_frame_place(QWidget& w, const std::function<void()>& framed = {}) {
  const QPoint meant = w.pos();
  const QSize margins = w.frameGeometry().size() - w.geometry().size();
  // A busy window manager may take seconds.
  for (int ms : {250, 1000, 2500})
    QTimer::singleShot(ms, &w, [w = &w, meant, margins, framed] {
      if (!w->isVisible() || w->frameGeometry().size() - w->geometry().size() == margins) return;
      // Only where it was framed round the place (the user may have moved it since).
      if (w->pos() != meant && w->geometry().topLeft() == meant) w->move(meant);
      if (framed) framed();
    });
}

}  // namespace kv::ui
