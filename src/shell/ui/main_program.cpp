#include "shell/ui/main_program.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QFile>
#include <QFileDialog>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindowStateChangeEvent>
#include <QMenu>
#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "common/params_state.h"
#include "common/view_fit.h"
#include "common/view_panel_state.h"
#include "editor/ui/script_window.h"
#include "flows/import_command.h"
#include "flows/save_flows.h"
#include "help/ui/thelp.h"
#include "main_window/main_window_state.h"
#include "main_window/processing_state.h"
#include "main_window/new_model_view.h"
#include "view_control/ui/image_copy_window.h"
#include "main_window/ui/main_panels.h"
#include "main_window/ui/main_window.h"
#include "main_window/ui/screen_fit.h"
#include "params/build.h"
#include "params/ui/param_row.h"
#include "params/ui/parameter_window.h"
#include "platform/paths.h"
#include "results/contour_state.h"
#include "results/ui/post_panel.h"
#include "selection/ui/filter_bar.h"
#include "run/run_end.h"
#include "shell/captions.h"
#include "shell/shell_state.h"
#include "shell/ui/box_starts.h"
#include "shell/ui/handler_links.h"
#include "shell/ui/startup_windows.h"
#include "solver/openfoam_here.h"
#include "solver/ui/foam_panel_widget.h"
#include "solver/solver_state.h"
#include "solver/ui/slot_panel_widget.h"
#include "view/node_marks.h"

namespace kv::ui {

MainProgram::MainProgram(std::filesystem::path drive_root, std::filesystem::path markers,
                         const std::filesystem::path& program_file)
    : session_(ui_, std::move(drive_root)),
      view_(session_, view::kStartViewWidth, view::kStartViewHeight),
      markers_(std::move(markers)) {
  clock_.start();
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
  // The captions of a window the start neither shows nor measures are fitted at its first show.
  windows_ = std::make_unique<StartupWindows>(s, false, true);
  TForm1& form1 = windows_->form1();
  ui_.set_parent(&form1);
  // Waits let events through with the windows showing the state as it stands.
  ui_.refresh = [&form1] { form1.panels().sync(); };
  // The main window paints the finished picture and repaints when it changes.
  form1.picture = &view_.BakBMP;
  view_.show = [&form1](const QImage&) { form1.update(); };
  // The image copy window is made at its first show.
  windows_->copy_window_made = [this, &s, &form1](TForm8& form8) { connect_copy_window(s, form1, form8, view_); };
  connect_view_tools(s, form1, static_cast<TForm8*>(windows_->made("Form8")), view_);
  connect_view();
  connect_output_menu();
  // Every main-menu action may open or close windows the state names: each
  // item a table joined follows its handler with them (an item with no
  // handler changes nothing).
  for (QAction* a : form1.menuBar()->findChildren<QAction*>())
    if (table_joined(*a)) QObject::connect(a, &QAction::triggered, this, [this] { follow_state(); });
  // So may a script run from the script window (it closes a result's
  // post-processing) and the run-slot panel's handlers (a result read from a
  // slot, a run): the windows follow as after a menu item.
  TForm2& form2 = script_window();
  form2.after_run = [this, own = form2.after_run] {
    if (own) own();
    follow_state();
  };
  // The run-slot and OpenFOAM panels' handlers (a result read opens the
  // post-processing panel as a menu's does): the windows follow.
  const auto follow = [this] {
    windows_->sync();
    follow_state();
    windows_->form1().update();
  };
  form1.slot_panel().changed = [follow, own = form1.slot_panel().changed] {
    if (own) own();
    follow();
  };
  // (The OpenFOAM panels, made at their first use, end their handlers here.)
  form1.foam_panel_changed = follow;
  if (auto* post = dynamic_cast<TForm11*>(&windows_->window("Form11"))) post->after_act = [this] { windows_->sync(); };
  // A build or an undo from the parameter row or the parameter window
  // changes what the other windows show.
  auto follow_parameters = [this] {
    windows_->sync();
    follow_state();
  };
  // (The parameter window's steps follow the row's: shell/ui/startup_windows.cpp.)
  form1.param_row().after_click = follow_parameters;
  qApp->installEventFilter(this);
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
    if (w) last_focus_ = w;
  });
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
  // The parameter box's start place counts from the top of the client area
  // below the menu bar; the picture here starts at the window's top, where
  // the menu bar and the tool bar cover it. The box starts under them.
  if (const auto* bar = main_window().findChild<QWidget*>(QStringLiteral("ToolBar1"))) {
    // Before the window is shown its layout has not placed the client yet.
    const int bottom = main_window().menuBar()->sizeHint().height() + bar->mapTo(main_window().centralWidget(), QPoint(0, bar->height())).y();
    results::TCaptionBox& b = session_.params.para_box;
    b.top = std::max(b.top, bottom + 4);
  }
  const bool go = w.run_startup(false);
  if (!go) return false;
  for (const auto& [window, at] : w.restored_places()) restored_[window] = at;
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
    // The save flow asks its own overwrite question after the choice.
    d.setOption(QFileDialog::DontConfirmOverwrite, true);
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
}

namespace {

// The box of the model drawn in the picture: pixels whose four neighbours
// are drawn too (faces, not lines or text). Every row and column counts: a
// slanted edge (an arrow's tip) sampled every second row ends pixels short.
QRect drawn_box(const QImage& picture) {
  if (picture.isNull() || picture.format() != QImage::Format_RGB32) return {};
  const int w = picture.width(), h = picture.height();
  const auto white = [](QRgb c) { return (c & 0xFFFFFF) == 0xFFFFFF; };
  int l = w, t = h, r = -1, b = -1;
  for (int y = 1; y + 1 < h; ++y) {
    const auto* up = reinterpret_cast<const QRgb*>(picture.constScanLine(y - 1));
    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    const auto* down = reinterpret_cast<const QRgb*>(picture.constScanLine(y + 1));
    for (int x = 1; x + 1 < w; ++x) {
      if (white(row[x]) || white(row[x - 1]) || white(row[x + 1]) || white(up[x]) || white(down[x])) continue;
      l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
    }
  }
  return r < 0 ? QRect() : QRect(QPoint(l - 1, t - 1), QPoint(r + 1, b + 1));
}

QRect global_rect(const QWidget& w) { return {w.mapToGlobal(QPoint(0, 0)), w.size()}; }

long long area(const QRect& r) { return r.isValid() ? static_cast<long long>(r.width()) * r.height() : 0; }

}  // namespace

// The main window's controls (buttons, panels, the parameter row, the run
// slots, the status line; the OpenFOAM and solver panels), in screen pixels:
// the picture is drawn on the window itself, every child is a control.
std::vector<QRect> MainProgram::main_controls(const QWidget& except) {
  std::vector<QRect> out;
  TForm1& form1 = windows_->form1();
  if (&except == &form1 || !form1.isVisible()) return out;
  for (const QObject* o : form1.centralWidget()->children())
    if (const auto* c = qobject_cast<const QWidget*>(o); c != nullptr && c->isVisible()) out.push_back(global_rect(*c));
  // The model-size panel stands on the window itself.
  if (const auto* capa = form1.findChild<const QWidget*>(QStringLiteral("Capa_set_panel")); capa && capa->isVisible())
    out.push_back(global_rect(*capa));
  return out;
}

// What a user needs to see, in screen pixels: the main window's menu bar,
// the contour legend and the model; the script window's menu row and tool
// bars; the post-processing panel whole (it is all buttons); for the post
// panel itself, the filter bar and the view panel.
std::vector<QRect> MainProgram::needed_parts(const QWidget& except) {
  std::vector<QRect> out;
  TForm1& form1 = windows_->form1();
  if (&except != &form1 && form1.isVisible()) {
    // The menu bar with the title bar above it, which a user drags the window by.
    // (The frame's whole width: its title bar reaches over the border.)
    const QRect menu_bar = global_rect(*form1.menuBar());
    const QRect frame = form1.frameGeometry();
    out.push_back(menu_bar.united(QRect(frame.topLeft(), QPoint(frame.right(), menu_bar.bottom()))));
    const QRect model = drawn_box(view_.BakBMP);
    if (model.isValid()) out.push_back(model.translated(form1.mapToGlobal(QPoint(0, 0))));
    const results::TCaptionBox& b = session_.contour.scale_box;
    if (session_.contour.post_mode && b.height > 0)
      out.emplace_back(form1.mapToGlobal(QPoint(b.left, b.top)), QSize(std::max(b.width, 150), b.height));
  }
  TForm2& form2 = script_window();
  if (&except != &form2 && form2.isVisible()) {
    out.push_back(global_rect(*form2.menuBar()));
    out.push_back(form2.tool_row());
  }
  // The post panel opens over the script window where nothing else is free:
  // above it, not pushing it aside.
  QWidget& post = windows_->window("Form11");
  if (&except != &post && &except != &form2 && post.isVisible()) out.push_back(post.frameGeometry());
  // The post panel, opened by a read, leaves the filter bar and the view
  // panel where the user had them: else they would have to make way for it.
  // Nor does it go under the colour dialog, which shows it while it is open.
  if (&except == &post)
    for (const char* name : {"Form4", "Form7", "Form3"})
      if (const QWidget* w = windows_->made(name); w && w->isVisible()) out.push_back(w->frameGeometry());
  return out;
}

void MainProgram::follow_state() {
  // A read may have made another script the model script: the script
  // window shows the one a run builds.
  if (TForm2& form2 = script_window(); form2.isVisible()) form2.refresh();
  // The save under a name is offered once a run's solver command made a deck.
  if (QAction* save = windows_->menu_item("Output_2")) {
    const auto sw = session_.win.form.switches.find(name_of(app::Ctl::Output_2));
    save->setEnabled(session_.win.output2_menu_enabled && (sw == session_.win.form.switches.end() || sw->second.enabled));
  }
  QWidget& post = windows_->window("Form11");
  // Shown for a result, and by the menu or the colour dialog without one.
  const bool shown = session_.model.post_panel_shown || session_.win.form.post_window_shown;
  if (shown && !post.isVisible()) {
    post.show();
    post.raise();
  } else if (!shown && post.isVisible()) {
    post.hide();
  }
  if (auto* f11 = dynamic_cast<TForm11*>(&post)) f11->sync();
  // A build or a read rebuilds the filter bar's kind lists (the surface
  // kinds only while the face panel shows) and sets its columns: the bar
  // shows them as they now stand (one not made yet shows them as it is made).
  if (QWidget* bar = windows_->made("Form4")) static_cast<TForm4*>(bar)->refresh();
  // A run, a mesh read or a run series puts the parameter picture away.
  QWidget& picture = windows_->window("Form14");
  if (picture.isVisible() && !app::sw(session_, app::Ctl::Form14).visible) picture.hide();
  // What the action drew (a model, a legend) is not left under a window:
  // now, and once more when the window manager has framed what it opened.
  auto clear_all = [this] {
    for (const char* name : {"Form2", "Form11", "Form7", "Form4", "Form14", "Form17", "Form10", "Form6", "Form13", "HELP"})
      if (QWidget* w = windows_->made(name); w && w->isVisible() && w != &windows_->form1()) keep_on_screen(*w);
  };
  clear_all();
  QTimer::singleShot(400, this, clear_all);
}

// New windows open inside the screen and leave the main menu bar free; a
// window the user moved or sized is known by a place or size the program did
// not give it.
bool MainProgram::eventFilter(QObject* o, QEvent* e) {
  const QEvent::Type t = e->type();
  // A window manager minimises an owned window's owner with it, and so the
  // whole program, when the user minimises one tool window (its button
  // focuses it first): the main window comes back, and the owned windows
  // with it. Minimised from its own title bar it stays minimised.
  if (t == QEvent::WindowStateChange && o == &windows_->form1()) {
    TForm1& form1 = windows_->form1();
    if (form1.isMinimized() && last_focus_ && last_focus_->type() == Qt::Tool)
      QTimer::singleShot(0, &form1, [&form1] {
        if (!form1.isMinimized()) return;
        form1.setWindowState(form1.windowState() & ~Qt::WindowMinimized);
        form1.show();
      });
    // Maximised or back: the model fills the new view and the windows the
    // program placed stand off the menu bar and legend where they now are
    // (again once a window manager has sized it). A run fits at its end.
    const Qt::WindowStates was = static_cast<QWindowStateChangeEvent*>(e)->oldState();
    const Qt::WindowStates sized = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (!form1.isMinimized() && !(was & Qt::WindowMinimized) && ((was ^ form1.windowState()) & sized))
      for (const int ms : {0, 500})
        QTimer::singleShot(ms, this, [this] {
          if (!windows_->form1().isMinimized() && !session_.win.form.busy) ui_.fit_view();
        });
    return false;
  }
  // A press in a tool window brings it to the front, as a window manager
  // does: without one nothing else would, and a window another covers could
  // not be reached. The main window is not raised: it would bury them all.
  // (A press goes on to the parents of a widget that leaves it: one raise a press.)
  if (t == QEvent::MouseButtonPress && o->isWidgetType()) {
    const quint64 at = static_cast<QInputEvent*>(e)->timestamp();
    QWidget* top = static_cast<QWidget*>(o)->window();
    const Qt::WindowType type = top->windowType();
    if (at != raised_at_ && top != &windows_->form1() && top->isVisible() &&
        (type == Qt::Tool || type == Qt::Window || type == Qt::Dialog) && !top->isModal()) {
      raised_at_ = at;
      top->raise();
    }
    return false;
  }
  if ((t != QEvent::Show && t != QEvent::Move && t != QEvent::Resize) || !o->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(o);
  // Its captions fitted before it is placed by its size.
  if (t == QEvent::Show && w->isWindow()) windows_->shown(*w);
  const Qt::WindowType type = w->windowType();
  if (!w->isWindow() || w == &windows_->form1() || (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool))
    return false;
  if (t != QEvent::Show) {
    if (w->isVisible()) note_geometry(*w, e->spontaneous());
    return false;
  }
  // A new start's window that opens where the last session left it keeps that place.
  if (const auto r = restored_.find(w->objectName()); r != restored_.end()) {
    if (w->pos() == r->second) kept_.insert(w);
    restored_.erase(r);
  }
  // A window manager frames it and may move it while it maps: that is not the user's.
  framing_.insert(w);
  keep_clear(*w);
  QTimer::singleShot(1100, w, [this, w] {
    framing_.erase(w);
    note_geometry(*w, false);
  });
  return false;
}

void MainProgram::note_geometry(QWidget& w, bool spontaneous) {
  const auto [entry, first] = given_.try_emplace(&w);
  Given& g = entry->second;
  // Dialogs come and go: a new one at a dead one's address starts afresh.
  if (first)
    QObject::connect(&w, &QObject::destroyed, this, [this, p = &w] {
      given_.erase(p), kept_.erase(p), framing_.erase(p);
    });
  const qint64 now = clock_.elapsed();
  const QPoint at = w.pos(), inner = w.geometry().topLeft();
  const QSize size = w.size();
  // What was given over 5 s ago is answered by now (the last stays).
  auto forget = [now](auto& list) {
    while (list.size() > 1 && now - list.front().first > 5000) list.erase(list.begin());
  };
  forget(g.places);
  forget(g.sizes);
  if (!spontaneous || framing_.count(&w)) {
    g.places.emplace_back(now, at);
    g.sizes.emplace_back(now, size);
    return;
  }
  const bool our_place =
      std::any_of(g.places.begin(), g.places.end(), [&](const auto& p) { return p.second == at || p.second == inner; });
  const bool our_size = std::any_of(g.sizes.begin(), g.sizes.end(), [&](const auto& p) { return p.second == size; });
  if (!g.places.empty() && (!our_place || !our_size)) kept_.insert(&w);
}

void MainProgram::keep_clear(QWidget& w) {
  keep_on_screen(w);
  // A window manager frames a window after it is shown: once its title bar
  // and borders are known they are kept on the screen too.
  hold_frame_place(w, [this, w = &w] { keep_on_screen(*w); });
}

// The window's place: inside the screen, off what a user needs to see of the
// other windows, and off the other windows where it can be; the nearest such
// place to where it stands. A large window with no free place is cut (not
// below 500 x 300 nor its own smallest size) when that frees it.
void MainProgram::keep_on_screen(QWidget& w) {
  // Where the user put it (in this session or the last), it stays while it is on the screen.
  auto* help = qobject_cast<THELP*>(&w);
  if (kept(w) || (help && help->user_placed())) {
    const QRect f = w.frameGeometry(), g = fit_on_screen(f, w.screen());
    if (g.size() != f.size()) w.resize(w.size() - (f.size() - g.size()));
    if (g.topLeft() != f.topLeft()) w.move(g.topLeft());
    return;
  }
  // The help window stands beside the main window where its menu item put
  // it (again, once a window manager has framed it).
  if (help && help->stands_placed()) {
    help->place();
    return;
  }
  QScreen* screen = w.screen();
  const QRect f = w.frameGeometry();
  QRect g = fit_on_screen(f, screen);
  if (screen && windows_->form1().isVisible()) {
    const QRect a = screen->availableGeometry();
    const std::vector<QRect> needed = needed_parts(w), controls = main_controls(w);
    const QRect menu_bar = global_rect(*windows_->form1().menuBar());
    // The help window stands beside the main window over what shares its
    // columns: the others keep their places under it rather than flee it.
    // A window that stands makes no way for one still opening (a window
    // manager's frame may grow it onto the standing one): that one moves.
    const bool standing = framing_.count(&w) == 0;
    std::vector<QRect> others;
    for (QWidget* o : QApplication::topLevelWidgets())
      if (o != &w && o != &windows_->form1() && o->isVisible() && !qobject_cast<QMenu*>(o) && !qobject_cast<THELP*>(o) &&
          !(standing && framing_.count(o) > 0) &&
          !(&w == &script_window() && o == &windows_->window("Form11")) &&
          (o->windowType() == Qt::Tool || o->windowType() == Qt::Window || o->windowType() == Qt::Dialog))
        others.push_back(o->frameGeometry());
    // Never below the window's own smallest size (the script window's is
    // wider in English): a cut it refuses would leave it off the screen.
    // The script and graph windows may be cut: their text and curves follow
    // their size. Any other window over a quarter of the screen (the help
    // window, the list window) is cut only where nothing else keeps the main
    // menu bar in sight: a cut shortens its lists and moves its pictures.
    const bool follows_size = w.objectName() == QLatin1String("Form2") || w.objectName() == QLatin1String("Form10");
    const bool may_cut = follows_size || 4 * area(g) > area(a);
    const long long cut_weight = follows_size ? 20 : 2000000;
    const QSize frame = f.size() - w.size();
    const QSize least = w.minimumSize().expandedTo(w.minimumSizeHint()) + frame;
    const int min_w = std::min(g.width(), may_cut ? std::max(500, least.width()) : g.width());
    const int min_h = std::min(g.height(), may_cut ? std::max(300, least.height()) : g.height());
    // The parameter picture window stands where the settings keep it: 80
    // and 100 px or more from the screen's corner.
    const QPoint corner = a.topLeft() + (w.objectName() == QLatin1String("Form14") ? QPoint(80, 100) : QPoint());
    std::vector<int> xs{g.x(), corner.x(), a.right() + 1 - g.width()}, ys{g.y(), corner.y(), a.bottom() + 1 - g.height()};
    for (const std::vector<QRect>* list : {&needed, &controls, static_cast<const std::vector<QRect>*>(&others)})
      for (const QRect& r : *list) {
        xs.push_back(r.right() + 1), xs.push_back(r.left() - g.width()), xs.push_back(r.left());
        ys.push_back(r.bottom() + 1), ys.push_back(r.top() - g.height()), ys.push_back(r.top());
      }
    // The script window, too wide to stand beside the main window on a small
    // screen, gives way over the model's edge rather than over the main
    // window's controls, which a user could not reach under it.
    const long long control_weight = &w == &script_window() ? 100000000 : 10000;
    auto cost = [&](const QRect& c) {
      long long needed_cover = 0, control_cover = 0, other_cover = 0;
      for (const QRect& r : needed) needed_cover += area(c & r);
      for (const QRect& r : controls) control_cover += area(c & r);
      for (const QRect& r : others) other_cover += area(c & r);
      const long long moved = std::abs(c.x() - g.x()) + std::abs(c.y() - g.y());
      const long long cut = area(g) - area(c);
      // Where nothing is free, the main menu bar stays in sight first, then
      // the model and the menus of the others, then the main window's controls.
      const long long menu_cover = area(c & menu_bar);
      return menu_cover * 100000000 + needed_cover * 1000000 + control_cover * control_weight + other_cover * 100 + cut * cut_weight + moved;
    };
    // Once shown, a window keeps its size for a tool window opened after it
    // (the list window would shrink the script window for good): only
    // while it opens is it cut to stand clear.
    const bool opening = framing_.count(&w) > 0;
    QRect best = g;
    long long best_cost = g.x() < corner.x() || g.y() < corner.y() ? std::numeric_limits<long long>::max() : cost(g);
    for (int x : xs)
      for (int y : ys) {
        if (x < corner.x() || y < corner.y() || x + min_w > a.right() + 1 || y + min_h > a.bottom() + 1) continue;
        const QRect c(x, y, std::min(g.width(), a.right() + 1 - x), std::min(g.height(), a.bottom() + 1 - y));
        if (!opening && c.size() != g.size()) continue;
        if (const long long k = cost(c); k < best_cost) best = c, best_cost = k;
      }
    g = best;
  }
  // A window larger than the screen is cut to it, not only moved to its edge.
  if (g.size() != f.size()) w.resize(w.size() - (f.size() - g.size()));
  if (g.topLeft() != f.topLeft()) w.move(g.topLeft());
}

}  // namespace kv::ui
