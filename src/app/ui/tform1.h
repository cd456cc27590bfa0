// TForm1: the main window.
#pragma once

#include <QMainWindow>

#include "app/session.h"

namespace kv::ui {

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(Session& session, QWidget* parent = nullptr);

  Session& session() { return session_; }
  // Applies the colour settings to every window.
  void color_set();

 private:
  Session& session_;
};

}  // namespace kv::ui
