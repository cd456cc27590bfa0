// The main window's parameter comparison panel (sansho_para_panel): the entry
// combo, the "比較" button, the ten reference boxes and the data-name panel,
// mirroring CompareState and calling the comparison commands.
#pragma once

#include <QObject>
#include <array>
#include <functional>

#include "app/session.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kv::params::ui {

class ComparePanel : public QObject {
  Q_OBJECT

 public:
  // Builds the controls inside panel; after_change runs after every command.
  ComparePanel(Session& s, QWidget& panel, std::function<void()> after_change);
  void sync();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  Session& s_;
  QWidget& panel_;
  std::function<void()> after_;
  QComboBox* combo_;
  QPushButton* sansho_set_;
  std::array<QLineEdit*, 11> ha_{};  // [1..10]
  QLabel* hikaku_panel_;
  bool syncing_ = false;
};

}  // namespace kv::params::ui
