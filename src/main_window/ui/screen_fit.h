// A window rectangle kept on the screen: moved, and cut when larger, into
// the screen's available area (restored geometry, windows opening).
#pragma once

#include <QRect>
#include <QScreen>
#include <algorithm>

namespace kv::ui {

inline QRect fit_on_screen(const QRect& r, const QScreen* screen) {
  if (!screen) return r;
  const QRect a = screen->availableGeometry();
  const int w = std::min(r.width(), a.width()), h = std::min(r.height(), a.height());
  const int x = std::clamp(r.x(), a.left(), a.left() + a.width() - w);
  const int y = std::clamp(r.y(), a.top(), a.top() + a.height() - h);
  return {x, y, w, h};
}

}  // namespace kv::ui
