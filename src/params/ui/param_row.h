// The main window's parameter row as widgets: the caption panel Panel26, the
// combo, the ten value boxes and the three build buttons, mirroring ParamRow
// and calling the core (Panel26's click is the main window's table's).
#pragma once

#include <QWidget>
#include <functional>
#include <array>

#include "common/params_state.h"
#include "session/session.h"
#include "shell/ui/handler_links.h"
#include "params/param_row_handlers.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv::params::ui {

class ParamRowWidget : public QWidget {
  Q_OBJECT

 public:
  ParamRowWidget(Session& s, QWidget* parent = nullptr);
  // Its handler rows: control, user action, the function run.
  static std::span<const kv::ui::HandlerRow<ParamRowWidget, RowCtl>> handler_rows();
  // Shows the state of the row: places, items, texts, looks.
  void refresh();
  // The widths the titles and the shown values need in this font, kept for
  // the row's layout; true when they changed.
  bool measure();
  // After a button's step: the other windows show the state it left (the
  // status line's counts, the parameter window).
  std::function<void()> after_click;

 private:
  void place(QWidget* w, const RowControl& c);

  Session& s_;
  QLabel* panel26_;
  QComboBox* combo_;
  std::array<QLineEdit*, 11> edits_{};  // [1..10]
  QPushButton *button8_, *button4_, *button1_;
  bool refreshing_ = false;
};

}  // namespace kv::params::ui
