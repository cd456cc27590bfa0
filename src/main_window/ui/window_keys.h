// Escape closes a window as its close control does: without a window
// manager a tool window has no other way to be closed from inside it.
#pragma once

#include <QKeyEvent>
#include <QWidget>

namespace kv::ui {

inline bool close_on_escape(QWidget& w, const QKeyEvent& e) {
  if (e.key() != Qt::Key_Escape || e.modifiers() != Qt::NoModifier) return false;
  w.close();
  return true;
}

}  // namespace kv::ui
