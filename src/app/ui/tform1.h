// TForm1: the main window.
#pragma once

#include <QMainWindow>

#include "app/session.h"

namespace kv::params::ui {
class ParamRowWidget;
}

namespace kv::ui {

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(Session& session, QWidget* parent = nullptr);

  Session& session() { return session_; }
  params::ui::ParamRowWidget& param_row() { return *param_row_; }

 private:
  Session& session_;
  params::ui::ParamRowWidget* param_row_;
};

}  // namespace kv::ui
