// The main window's step box KI_panel_1: zoom, move and rotation steps, each
// a row of a caption, a step-down and a step-up button and a combo of fixed
// choices.
#pragma once

#include <QObject>
#include <array>
#include <span>

#include "main_window/step_box_handlers.h"
#include "session/session.h"

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace kv::ui {

struct Fired;
template <class Widget, class Control>
struct HandlerRow;

class StepBox : public QObject {
  Q_OBJECT

 public:
  // Builds the rows into the inner frame (KI_panel_2).
  StepBox(Session& s, QWidget& inner);
  void sync();  // the steps' texts and the move combo's colour
  // The inner panel's width the captions and every step text need, kept
  // for the layout; true when it changed.
  bool measure();
  QComboBox* combo(int k) const { return combo_[static_cast<std::size_t>(k)]; }
  QPushButton* down(int k) const { return down_[static_cast<std::size_t>(k)]; }
  QPushButton* up(int k) const { return up_[static_cast<std::size_t>(k)]; }
  // The box's handler table: control, user action, the handler it runs.
  static std::span<const HandlerRow<StepBox, app::StepCtl>> handler_rows();

 signals:
  void changed();

 private:
  // A step button's or a combo's handler: the core's step, then the box
  // shows the steps and tells the window.
  void stepped(void (*step)(Session&, int), int k);
  void chosen(int k, const Fired& f);

  Session& s_;
  std::array<QComboBox*, 4> combo_{};  // [1] rotation, [2] move, [3] zoom
  std::array<QPushButton*, 4> down_{}, up_{};
  std::array<QLabel*, 4> caption_{};
};

}  // namespace kv::ui
