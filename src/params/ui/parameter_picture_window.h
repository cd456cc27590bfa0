// TForm14: the parameter picture window. It shows the picture the core found
// for the result read last (params/para_picture) at its natural size; its
// close box does nothing.
#pragma once

#include <QWidget>

#include "session/session.h"

class QLabel;

namespace kv::params::ui {

class TForm14 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm14(Session& session, QWidget* parent = nullptr);
  // Loads the picture named in the state; false when it cannot be read.
  bool load();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  Session& s_;
  QLabel* image1_ = nullptr;
};

}  // namespace kv::params::ui
