// TForm1: the main window.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QRect>
#include <array>
#include <functional>

#include "common/view_panel_state.h"
#include "session/session.h"

namespace kv::params::ui {
class ParamRowWidget;
}
namespace kv::heat::ui {
class BoilerPanelWidget;
class RvDataPanelWidget;
}

namespace kv::solver::ui {
class SlotPanelWidget;
class SolverPanelWidget;
class FoamPanelWidget;
}

namespace kv::ui {

class MainPanels;

}  // namespace kv::ui

class QPainter;

namespace kv::ui {

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(Session& session, QWidget* parent = nullptr);
  ~TForm1() override;

  Session& session() { return session_; }
  params::ui::ParamRowWidget& param_row() { return *param_row_; }
  // The panels around the view, placed by code at every resize.
  MainPanels& panels() { return *panels_; }
  // The boiler parameter and data panels (model-generator edition), made at
  // their first use.
  heat::ui::BoilerPanelWidget& boiler_panel();
  heat::ui::RvDataPanelWidget& rv_data_panel();
  // The solver set-up panel, hidden until asked for.
  solver::ui::SolverPanelWidget& solver_panel() { return *solver_panel_; }
  solver::ui::FoamPanelWidget& foam_panel() { return *foam_panel_; }
  // The run-slot panel, hidden until the display menu shows it.
  solver::ui::SlotPanelWidget& slot_panel() { return *slot_panel_; }
  // Applies the colour settings to every window.
  void color_set();

  // Decides a close: true lets the window close and the program end.
  // Unset, the window closes.
  std::function<bool()> close_handler;
  // Runs after each re-layout on resize (the view follows the new size); unset: nothing.
  std::function<void()> resized;
  // The model moved clear of a panel that opened over it: the view panel shows its new centre and scale.
  std::function<void()> view_kept_clear;
  // The finished picture of the view (BakBMP), copied at every paint; unset: none.
  const QImage* picture = nullptr;

  // The picture stretched into r, painted at once (the zoom after a save).
  void show_zoomed(const QRect& r);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QRect box_rect(ViewBox b) const;  // a caption box where the picture has it
  void paint_moving_boxes(QPainter& p);
  void make_boiler_panels();

  Session& session_;
  params::ui::ParamRowWidget* param_row_;
  MainPanels* panels_;
  QRect zoom_;  // set only while show_zoomed paints
  // Caption boxes being dragged: drawn in their moving look over the picture,
  // where they stood when the drag began painted white.
  std::array<bool, 4> moving_{};
  std::array<QRect, 4> vacated_{};
  heat::ui::BoilerPanelWidget* boiler_panel_ = nullptr;
  heat::ui::RvDataPanelWidget* rv_data_panel_ = nullptr;
  solver::ui::SolverPanelWidget* solver_panel_;
  solver::ui::FoamPanelWidget* foam_panel_;
  solver::ui::SlotPanelWidget* slot_panel_;
  // The places of the volume panel, the solver choice and the run slot
  // panels as the last sync showed them (empty: hidden): one opening or
  // moving over the drawn model moves the model clear.
  std::array<QRect, 4> under_view_{};
  bool clear_pending_ = false;  // they changed, or a fit is unchecked, since the last check
  bool keeping_clear_ = false;
};

}  // namespace kv::ui
