#include "shell/ui/main_program.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <string>
#include <utility>

#include "common/view_fit.h"
#include "common/view_panel_state.h"
#include "editor/ui/script_window.h"
#include "flows/import_command.h"
#include "flows/save_flows.h"
#include "main_window/main_window_state.h"
#include "main_window/processing_state.h"
#include "main_window/new_model_view.h"
#include "view_control/ui/image_copy_window.h"
#include "main_window/ui/main_panels.h"
#include "main_window/ui/main_window.h"
#include "main_window/ui/screen_fit.h"
#include "params/build.h"
#include "platform/paths.h"
#include "results/contour_state.h"
#include "results/ui/post_panel.h"
#include "run/run_end.h"
#include "shell/captions.h"
#include "shell/shell_state.h"
#include "shell/ui/box_starts.h"
#include "shell/ui/startup_windows.h"
#include "solver/openfoam_here.h"
#include "solver/solver_state.h"
#include "solver/ui/slot_panel_widget.h"
#include "view/node_marks.h"

namespace kv::ui {

MainProgram::MainProgram(std::filesystem::path drive_root, std::filesystem::path markers,
                         const std::filesystem::path& program_file)
    : session_(ui_, std::move(drive_root)),
      view_(session_, view::kStartViewWidth, view::kStartViewHeight),
      markers_(std::move(markers)) {
  Session& s = session_;
  view::connect_element_view(s, view_);
  view::connect_node_marks(s, view_);
  if (!program_file.empty()) {
    s.app.program_file = program_file;
    s.app.install_prefix = program_file.parent_path();
  }
  s.solver.install.foam_here = solver::foam_here_places_of_process();
  // Running copies are known by their view panel's title, held as a marker until exit.
  s.app.shell.guard.marker_held = [this](const std::string& t) { return markers_.held_elsewhere(t); };
  s.app.shell.guard.hold_marker = [this](const std::string& t) { markers_.hold(t); };
  windows_ = std::make_unique<StartupWindows>(s, false);
  TForm1& form1 = windows_->form1();
  ui_.set_parent(&form1);
  // Waits let events through with the windows showing the state as it stands.
  ui_.refresh = [&form1] { form1.panels().sync(); };
  // The main window paints the finished picture and repaints when it changes.
  form1.picture = &view_.BakBMP;
  view_.show = [&form1](const QImage&) { form1.update(); };
  connect_view_tools(s, form1, static_cast<TForm8&>(windows_->window("Form8")), view_);
  connect_view();
  connect_output_menu();
  // Every main-menu action may open or close windows the state names.
  for (QAction* a : form1.menuBar()->findChildren<QAction*>())
    QObject::connect(a, &QAction::triggered, this, [this] { follow_state(); });
  // So may a script run from the script window (it closes a result's
  // post-processing) and the run-slot panel's handlers (a result read from a
  // slot, a run): the windows follow as after a menu item.
  TForm2& form2 = script_window();
  form2.after_run = [this, own = form2.after_run] {
    if (own) own();
    follow_state();
  };
  solver::ui::SlotPanelWidget& slot_panel = form1.slot_panel();
  slot_panel.changed = [this, own = slot_panel.changed] {
    if (own) own();
    windows_->sync();
    follow_state();
    windows_->form1().update();
  };
  if (auto* post = dynamic_cast<TForm11*>(&windows_->window("Form11"))) post->after_act = [this] { windows_->sync(); };
  qApp->installEventFilter(this);
  keep_box_starts_in_sight(this);
}

MainProgram::~MainProgram() {
  qApp->removeEventFilter(this);
  session_.part<script::RunEndSteps>().kekka_hyouji = nullptr;
  session_.part<app::DeckSaveDialog>().ask = nullptr;
  ui_.fit = nullptr;
}

TForm1& MainProgram::main_window() { return windows_->form1(); }

TForm2& MainProgram::script_window() {
  return static_cast<TForm2&>(windows_->window("Form2"));
}

bool MainProgram::start() {
  StartupWindows& w = *windows_;
  const bool go = w.run_startup(false);
  if (!go) return false;
  w.sync();  // the title and menus as the start-up left them, also while the size panel waits
  TForm2& form2 = script_window();
  form2.show();
  // The model-size panel of a first start stays in front of the script window.
  if (session_.app.shell.capa.shown) {
    main_window().raise();
    main_window().activateWindow();
    // Once it has started, the script window comes to the front again. The
    // start put it back at its stored place, which may lie over the main
    // menu bar.
    QObject::connect(&w.capacity_panel(), &CapacityPanel::started, &form2, [this, &form2] {
      keep_clear(form2);
      form2.raise();
      form2.activateWindow();
    });
  } else {
    // A window manager may open a window that did not take the focus under
    // the active one: the script window goes in front of the main window.
    form2.raise();
    form2.activateWindow();
  }
  return true;
}

void MainProgram::connect_view() {
  Session& s = session_;
  TForm1& form1 = windows_->form1();
  // The end of a build or a read: the new model drawn, fitted to the view.
  ui_.fit = [this] {
    app::show_new_model(session_);
    follow_state();
    windows_->form1().update();
  };
  s.part<script::RunEndSteps>().kekka_hyouji = [this](Session& t) {
    params::kekka_hyouji(t);
    // The counts and titles of the model the run built, whichever window
    // started it (the script window, a help example); a result's post
    // processing it closed leaves pre-processing titles.
    app::show_en(t);
    if (!t.model.post_panel_shown) app::caption_set(t);
    windows_->sync();
    follow_state();
  };
  form1.resized = [this] { follow_size(); };
  // The zoom and move buttons and the centre button of the main window.
  const std::pair<const char*, void (*)(Session&)> buttons[] = {
      {"BitBtn1", app::BitBtn1Click},         {"BitBtn2", app::BitBtn2Click},
      {"BitBtn_hida", app::BitBtn_hidaClick}, {"BitBtn_migi", app::BitBtn_migiClick},
      {"BitBtn_ueue", app::BitBtn_ueueClick}, {"BitBtn_sita", app::BitBtn_sitaClick},
      {"BitBtn_chuo", app::BitBtn_chuoClick}};
  for (const auto& [name, f] : buttons)
    if (auto* b = form1.findChild<QPushButton*>(QString::fromLatin1(name)))
      QObject::connect(b, &QPushButton::clicked, this, [this, f = f] {
        f(session_);
        windows_->form1().update();
      });
  follow_size();
}

void MainProgram::follow_size() {
  Session& s = session_;
  TForm1& form1 = windows_->form1();
  // The fit takes the main window's outer size.
  const QRect outer = form1.frameGeometry();
  s.win.main_width = outer.width();
  s.win.main_height = outer.height();
  const int w = s.win.form.bak_width, h = s.win.form.bak_height;
  if (w < 1 || h < 1 || (w == view_.BakBMP.width() && h == view_.BakBMP.height())) return;
  view_.BakBMP = QImage(w, h, QImage::Format_RGB32);
  view_.BakBMP.fill(Qt::white);
  // The re-layout moved the view's centre: project and draw again.
  s.view_panel.geo.rec.view_rot[1][3] = -10000000.0;
  app::kakudai_Idou(s);
  form1.update();
}

void MainProgram::connect_output_menu() {
  Session& s = session_;
  TForm1& form1 = windows_->form1();
  s.part<app::DeckSaveDialog>().ask = [&form1](Session& t, const app::DeckSaveRequest& r) -> std::optional<std::string> {
    QFileDialog d(&form1);
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptSave);
    if (!r.filter.empty()) d.setNameFilter(QString::fromStdString(app::qt_filter(r.filter)));
    d.setDefaultSuffix(QString::fromStdString(r.default_ext));
    if (!r.initial_folder.empty())
      if (auto native = platform::to_native_path(r.initial_folder, t.app.drive_root))
        d.setDirectory(QString::fromStdString(native->string()));
    if (!r.proposed.empty())
      if (auto native = platform::to_native_path(r.proposed, t.app.drive_root))
        d.selectFile(QString::fromStdString(native->string()));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    return platform::from_native_path(QFile::encodeName(d.selectedFiles().front()).toStdString());
  };
  const std::pair<const char*, output::SaveResult (*)(Session&)> items[] = {{"Output_1", app::Output_1Click},
                                                                           {"Output_2", app::Output_2Click}};
  for (const auto& [name, f] : items)
    if (QAction* a = windows_->menu_item(name))
      QObject::connect(a, &QAction::triggered, this, [this, f = f] {
        f(session_);
        windows_->sync();
      });
}

namespace {

// The post-processing panel opens beside the contour legend, never over it:
// to its right, else below it. The legend is as wide as its labels, which
// are drawn after the panel opens: at least 150 pixels.
QRect off_legend(QRect g, const QWidget& form1, const results::TCaptionBox& b, const QScreen* screen) {
  const QRect legend(form1.mapToGlobal(QPoint(b.left, b.top)), QSize(std::max(b.width, 150), b.height));
  if (!g.intersects(legend)) return g;
  g.moveLeft(legend.right() + 8);
  g = fit_on_screen(g, screen);
  if (g.intersects(legend)) {
    g.moveTopLeft(QPoint(legend.left(), legend.bottom() + 8));
    g = fit_on_screen(g, screen);
  }
  return g;
}

}  // namespace

void MainProgram::follow_state() {
  // The save under a name is offered once a run's solver command made a deck.
  if (QAction* save = windows_->menu_item("Output_2")) {
    const auto sw = session_.win.form.switches.find(name_of(app::Ctl::Output_2));
    save->setEnabled(session_.win.output2_menu_enabled && (sw == session_.win.form.switches.end() || sw->second.enabled));
  }
  QWidget& post = windows_->window("Form11");
  const bool shown = session_.model.post_panel_shown;
  if (shown && !post.isVisible()) {
    post.show();
    post.raise();
  } else if (!shown && post.isVisible()) {
    post.hide();
  }
  if (auto* f11 = dynamic_cast<TForm11*>(&post)) f11->sync();
}

// New windows open inside the screen and leave the main menu bar free.
bool MainProgram::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(o);
  const Qt::WindowType type = w->windowType();
  if (!w->isWindow() || w == &windows_->form1() || (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool))
    return false;
  keep_clear(*w);
  return false;
}

void MainProgram::keep_clear(QWidget& w) {
  keep_on_screen(w);
  // A window manager frames a window after it is shown: once its title bar
  // and borders are known they are kept on the screen too.
  const QSize margins = w.frameGeometry().size() - w.geometry().size();
  for (int ms : {250, 1000})
    QTimer::singleShot(ms, &w, [this, w = &w, margins] {
      if (w->isVisible() && w->frameGeometry().size() - w->geometry().size() != margins) keep_on_screen(*w);
    });
}

void MainProgram::keep_on_screen(QWidget& w) {
  TForm1& form1 = windows_->form1();
  QRect g = fit_on_screen(w.frameGeometry(), w.screen());
  if (form1.isVisible()) {
    const QMenuBar* bar = form1.menuBar();
    const QRect menus(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    if (g.intersects(menus)) g.moveTop(menus.bottom() + 1);
    g = fit_on_screen(g, w.screen());
    if (w.objectName() == QLatin1String("Form11")) g = off_legend(g, form1, session_.contour.scale_box, w.screen());
  }
  // A window larger than the screen is cut to it, not only moved to its edge.
  const QRect f = w.frameGeometry();
  if (g.size() != f.size()) w.resize(w.size() - (f.size() - g.size()));
  if (g.topLeft() != f.topLeft()) w.move(g.topLeft());
}

}  // namespace kv::ui
