// Set_Whole_Style: the main window's size and style settings panel, the size
// boxes, the option groups, the column count and the apply and close buttons.
#pragma once

#include <QFrame>
#include <functional>
#include <map>
#include <string>

#include "app/session.h"

class QComboBox;
class QGroupBox;
class QLineEdit;

namespace kv::ui {

class SizePanel : public QFrame {
  Q_OBJECT

 public:
  SizePanel(Session& s, QWidget* parent);
  void sync();
  // After a button or option changed the state; unset: only this panel syncs.
  std::function<void()> changed;

 private:
  void after();

  Session& s_;
  std::map<std::string, QLineEdit*> boxes_;
  std::map<std::string, QGroupBox*> options_;
  QComboBox* columns_;
  bool syncing_ = false;
};

}  // namespace kv::ui
