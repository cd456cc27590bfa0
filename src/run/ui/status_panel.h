// TForm16: the dispatcher's status panel. Its one panel PanelX carries the
// size status line; its caption the reason an output path was refused.
#pragma once

#include <QWidget>

#include "session/session.h"

class QLabel;

namespace kv::ui {

class TForm16 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm16(Session& session, QWidget* parent = nullptr);

  QLabel* panel_x() const { return panel_x_; }
  // The size status line into PanelX.
  void sync();

 private:
  Session& s_;
  QLabel* panel_x_ = nullptr;
};

}  // namespace kv::ui
