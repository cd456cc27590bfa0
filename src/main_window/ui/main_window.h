// TForm1: the main window.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <array>
#include <functional>
#include <initializer_list>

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
  // The solver set-up panel and the OpenFOAM panels, hidden until asked
  // for and made at their first use: when the state shows them, when a
  // control of them is asked for by name, or here.
  solver::ui::SolverPanelWidget& solver_panel();
  solver::ui::FoamPanelWidget& foam_panel();
  solver::ui::SolverPanelWidget* made_solver_panel() const { return solver_panel_; }
  solver::ui::FoamPanelWidget* made_foam_panel() const { return foam_panel_; }
  // They show the state; those it shows are made first.
  void refresh_solver_panels();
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
  // After a handler of the OpenFOAM panels, once the main window has
  // followed it; unset: nothing more.
  std::function<void()> foam_panel_changed;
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
  // A panel made at its first use goes where the start made it in the
  // stacking order: under the first of those the start made after it.
  void stack_as_at_start(QWidget& panel, std::initializer_list<QWidget*> made_after) const;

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
  solver::ui::SolverPanelWidget* solver_panel_ = nullptr;
  solver::ui::FoamPanelWidget* foam_panel_ = nullptr;
  // The last control Tab reached before the solver panel as the start made it.
  QPointer<QWidget> solver_tab_after_;
  solver::ui::SlotPanelWidget* slot_panel_;
  // The places of the volume panel, the solver choice and the run slot
  // panels as the last sync showed them (empty: hidden): one opening or
  // moving over the drawn model moves the model clear.
  std::array<QRect, 4> under_view_{};
  bool clear_pending_ = false;  // they changed, or a fit is unchecked, since the last check
  bool keeping_clear_ = false;
};

}  // namespace kv::ui
