#include "main_window/ui/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include "common/heat_state.h"
#include "common/view_fit.h"
#include "common/view_panel_state.h"
#include "heat/ui/boiler_panel_widget.h"
#include "main_window/main_layout.h"
#include "main_window/main_window_state.h"
#include "view_control/colour_settings.h"
#include "view_control/ui/image_copy_window.h"
#include "main_window/ui/main_panels.h"
#include "view_control/view_control.h"
#include "params/box.h"
#include "common/params_state.h"
#include "params/ui/param_row.h"
#include "results/contour_state.h"
#include "selection/bar_state.h"
#include "shell/shell_state.h"
#include "import/reader_state.h"
#include "solver/solver_state.h"
#include "solver/ui/foam_panel_widget.h"
#include "solver/ui/slot_panel_widget.h"
#include "solver/ui/solver_panel_widget.h"
#include "view/axes_painter.h"
#include "view/legend.h"

namespace kv::ui {

TForm1::TForm1(Session& session, QWidget* parent) : QMainWindow(parent), session_(session) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Kestrovan"));
  resize(1024, 720);
  // The parameter row sits under the menu bar.
  param_row_ = new params::ui::ParamRowWidget(session, this);
  param_row_->setGeometry(0, 24, 1024, 30);
  panels_ = new MainPanels(session, *this, *param_row_);
  // The solver set-up panel and the OpenFOAM panels show what most starts
  // never ask for: made when the state shows them or a control of them is
  // asked for by name, then placed here in the Tab and stacking orders.
  solver_tab_after_ = MainPanels::last_in_tab_order(*this);
  for (std::string& name : solver::ui::SolverPanelWidget::control_names()) panels_->not_made.insert(std::move(name));
  for (std::string& name : solver::ui::FoamPanelWidget::control_names()) panels_->not_made.insert(std::move(name));
  // The boiler parameter and data panels show a loaded design, which a start
  // has not: made when the state shows them or one is asked for; the layout
  // places them by name.
  for (const char* name : {"rv_panel", "Rv_panel_B"}) panels_->not_made.insert(name);
  if (const auto& p = session.heat.boiler.panels; p.rv_panel_shown || p.rv_panel_b_shown) make_boiler_panels();
  panels_->make_panels = [this] {
    make_boiler_panels();
    solver_panel();
    foam_panel();
    panels_->size_panel();
    panels_->text_panel();
  };
  // The run-slot panel: the main window places it and lays out again after its handlers.
  slot_panel_ = new solver::ui::SlotPanelWidget(session, centralWidget());
  slot_panel_->changed = [this] { panels_->resized(); };
  panels_->after_sync = [this] {
    slot_panel_->refresh();
    if (solver_panel_) solver_panel_->place_clear();
    // Panels below the view that open or move after the fit (the volume
    // panel with the drawn faces, the solver choice, the run slot panel at a
    // deck's output, and the volume panel moved above it) may lie on the
    // model: once the panels stand still, the model is kept clear of them.
    const solver::SlotTable& st = session_.solver.slot_tab;
    std::array<QRect, 4> under;
    const auto take = [&](std::size_t k, app::Ctl c, bool shown) {
      const app::Place& p = app::place(session_, c);
      under[k] = shown ? QRect(p.left, p.top, p.width, p.height) : QRect();
    };
    take(0, app::Ctl::taiseki_1, session_.bar.volume_panel_shown);
    take(1, app::Ctl::Combo_static, app::place(session_, app::Ctl::Combo_static).visible);
    take(2, app::Ctl::Batch_Panel, st.panel_shown);
    take(3, app::Ctl::Batch_Panel2, st.panel_shown && st.panel2_shown);
    if (under != under_view_ || session_.view_panel.fit_unchecked) clear_pending_ = true;
    under_view_ = under;
  };
  // Before the action's handler returns, so the picture it leaves is final;
  // the model's redraw may sync the panels again, which asks nothing more.
  panels_->settled = [this] {
    if (!clear_pending_ || keeping_clear_) return;
    clear_pending_ = false;
    keeping_clear_ = true;
    if (app::keep_model_clear(session_) && view_kept_clear) view_kept_clear();
    keeping_clear_ = false;
  };
  setMouseTracking(false);
  // While the mouse turns the view only the wire frame is shown.
  MouseHooks& h = session_.view_panel.mouse_hooks;
  h.draw_frame = [this] { update(); };
  h.clear_window = [this] { update(); };
  h.draw_box = [this](ViewBox b) {
    moving_[static_cast<std::size_t>(b)] = true;
    update();
  };
  h.erase_box = [this](ViewBox b) {
    QRect& r = vacated_[static_cast<std::size_t>(b)];
    if (r.isNull()) r = box_rect(b);
    update();
  };
  h.para_click = [this](int x, int y) {
    params::Para_click(session_, x, y, session_.contour.font_size);
    if (session_.params.seams.window_sync) session_.params.seams.window_sync(session_);
    update();
  };
}

void TForm1::make_boiler_panels() {
  if (boiler_panel_) return;
  boiler_panel_ = new heat::ui::BoilerPanelWidget(session_, centralWidget());
  rv_data_panel_ = new heat::ui::RvDataPanelWidget(session_, centralWidget());
  // Below the solver panel and those made after it, as when made with them.
  QWidget* run_slots = slot_panel_ ? slot_panel_->control("Batch_Panel") : nullptr;
  stack_as_at_start(*boiler_panel_, {solver_panel_, foam_panel_, run_slots});
  stack_as_at_start(*rv_data_panel_, {solver_panel_, foam_panel_, run_slots});
  for (const char* name : {"rv_panel", "Rv_panel_B"}) panels_->not_made.erase(name);
}

void TForm1::stack_as_at_start(QWidget& panel, std::initializer_list<QWidget*> made_after) const {
  for (QWidget* w : made_after)
    if (w) {
      panel.stackUnder(w);
      return;
    }
}

solver::ui::SolverPanelWidget& TForm1::solver_panel() {
  if (solver_panel_) return *solver_panel_;
  solver_panel_ = new solver::ui::SolverPanelWidget(session_, centralWidget(), true);
  stack_as_at_start(*solver_panel_, {foam_panel_, slot_panel_->control("Batch_Panel")});
  MainPanels::to_tab_place(*solver_panel_, solver_tab_after_);
  // Each panel's handlers may change what the other shows.
  solver_panel_->changed = [this] {
    if (foam_panel_) foam_panel_->refresh();
  };
  // What the syncs gave it while hidden, had it been made at the start:
  // twice, as its own refresh sets captions the English texts then replace;
  // then it shows where the state shows it.
  const std::vector<std::string> names = solver::ui::SolverPanelWidget::control_names();
  for (int pass = 0; pass < 2; ++pass) {
    panels_->panel_made_later(*solver_panel_, names);
    solver_panel_->refresh();
  }
  solver_panel_->hold_hidden(false);
  solver_panel_->refresh();
  return *solver_panel_;
}

solver::ui::FoamPanelWidget& TForm1::foam_panel() {
  if (foam_panel_) return *foam_panel_;
  foam_panel_ = new solver::ui::FoamPanelWidget(session_, centralWidget());
  QWidget* run_slots = slot_panel_->control("Batch_Panel");
  stack_as_at_start(*foam_panel_, {run_slots});
  stack_as_at_start(foam_panel_->mesh_panel(), {run_slots});
  QWidget* after = solver_tab_after_;
  if (solver_panel_)
    if (const std::vector<QWidget*> own = MainPanels::focus_controls(*solver_panel_); !own.empty()) after = own.back();
  MainPanels::to_tab_place(*foam_panel_, after);
  // The mesh panel's after this one's, as made.
  const std::vector<QWidget*> own = MainPanels::focus_controls(*foam_panel_);
  MainPanels::to_tab_place(foam_panel_->mesh_panel(), own.empty() ? after : own.back());
  // A read from the OpenFOAM panel changes the counts and captions of the
  // main window too.
  foam_panel_->changed = [this] {
    if (solver_panel_) solver_panel_->refresh();
    panels_->sync();
    if (foam_panel_changed) foam_panel_changed();
  };
  const std::vector<std::string> names = solver::ui::FoamPanelWidget::control_names();
  for (int pass = 0; pass < 2; ++pass) {
    panels_->panel_made_later(*foam_panel_, names);
    foam_panel_->refresh();
  }
  return *foam_panel_;
}

void TForm1::refresh_solver_panels() {
  if (!solver_panel_ && session_.solver.a_panel_shown) solver_panel();
  if (!foam_panel_ && session_.readers.foam.panel_shown) foam_panel();
  if (solver_panel_) solver_panel_->refresh();
  if (foam_panel_) foam_panel_->refresh();
}

heat::ui::BoilerPanelWidget& TForm1::boiler_panel() {
  make_boiler_panels();
  return *boiler_panel_;
}

heat::ui::RvDataPanelWidget& TForm1::rv_data_panel() {
  make_boiler_panels();
  return *rv_data_panel_;
}

TForm1::~TForm1() {
  MouseHooks& h = session_.view_panel.mouse_hooks;
  h.draw_frame = h.clear_window = nullptr;
  h.draw_box = h.erase_box = nullptr;
  h.para_click = nullptr;
}

QRect TForm1::box_rect(ViewBox b) const {
  const results::TCaptionBox* c = nullptr;
  switch (b) {
    case ViewBox::Fname: c = &session_.contour.fname_box; break;
    case ViewBox::Scale: c = &session_.contour.scale_box; break;
    case ViewBox::MaxMin: c = &session_.contour.maxmin_box; break;
    case ViewBox::Para: c = &session_.params.para_box; break;
  }
  return QRect(c->left, c->top, c->width + 1, c->height + 1);
}

void TForm1::paint_moving_boxes(QPainter& p) {
  for (std::size_t i = 0; i < moving_.size(); ++i)
    if (moving_[i] && !vacated_[i].isNull()) p.fillRect(vacated_[i], Qt::white);
  if (moving_[static_cast<std::size_t>(ViewBox::Fname)]) view::draw_Fname_M(session_, p);
  if (moving_[static_cast<std::size_t>(ViewBox::Scale)]) view::Draw_Contour_Scale_M(session_, p);
  if (moving_[static_cast<std::size_t>(ViewBox::MaxMin)]) view::Draw_max_min_m(session_, p);
  if (moving_[static_cast<std::size_t>(ViewBox::Para)]) view::Para_outm(session_, p);
}

void TForm1::paintEvent(QPaintEvent* e) {
  QMainWindow::paintEvent(e);
  if (!picture || !isVisible()) return;
  QPainter p(this);
  if (session_.view_panel.mouse.rotating)
    view::Byouga_Frame_c(session_, p, picture->width(), picture->height());
  else if (zoom_.isValid())
    p.drawImage(zoom_, *picture);
  else
    p.drawImage(0, 0, *picture);
  paint_moving_boxes(p);
  paint_copy_frame(session_, p);
}

void TForm1::show_zoomed(const QRect& r) {
  zoom_ = r;
  repaint();
  zoom_ = QRect();
}

// Every button behaves the same and no key changes what the mouse does.
void TForm1::mousePressEvent(QMouseEvent* e) {
  const QPoint q = e->position().toPoint();
  app::FormMouseDown(session_, q.x(), q.y());
}

void TForm1::mouseMoveEvent(QMouseEvent* e) {
  const QPoint q = e->position().toPoint();
  app::FormMouseMove(session_, q.x(), q.y(), width(), height());
}

void TForm1::mouseReleaseEvent(QMouseEvent*) {
  app::FormMouseUp(session_);
  moving_ = {};
  vacated_ = {};
  update();
}

void TForm1::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  panels_->resized();
  if (resized) resized();
}

void TForm1::color_set() { app::color_set(session_); }
void TForm1::closeEvent(QCloseEvent* e) {
  // The close command is greyed while a job runs; a No to the quit question keeps the program.
  if (session_.win.close_greyed || (close_handler && !close_handler())) {
    e->ignore();
    return;
  }
  e->accept();
  // Not quit(): that asks every window to close first, and the tool windows
  // that refuse a close would keep the program and its windows running.
  QCoreApplication::exit(0);
}

}  // namespace kv::ui
