/*
 * Runs the program inside the test process on a drive folder of its own and works its windows as a
 * user would, with mouse and key events sent to widgets and, on an X server, real pointer clicks.
 * A test constructs ProgramUnderTest, calls start(), then runs scripts and chooses menu items.
 * Steps that may open a modal dialog are wrapped in answering(), whose timer closes the dialog
 * while the step is still blocked in it. The results are judged from pictures, either the view's
 * own or grabs of the screen, by counting pixels.
 */
#include "e2e/e2e_support.h"

#include <QAbstractButton>
#include <cstdio>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <map>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/view_panel_state.h"
#include "editor/ui/script_window.h"
#include "main_window/ui/main_window.h"
#include "shell/init_file.h"
#include "shell/ui/startup_windows.h"
#include "support/qt_app.h"

namespace kv::test::e2e {

namespace fs = std::filesystem;

// Climbs two folders from KV_TEST_DATA: with /r/tests/data the examples are looked for in
// /r/examples.
fs::path example(const std::string& name) { return fs::path(KV_TEST_DATA).parent_path().parent_path() / "examples" / name; }

namespace {

// The desktop runs (tests/e2e/desktop.sh) bring an X server of their own:
// the application is made on it before the offscreen default applies.
void application() {
  if (!QCoreApplication::instance() && !qEnvironmentVariableIsEmpty("KV_DESKTOP_WM")) {
    // Static because QApplication keeps referring to argc and argv for as long as it lives, well
    // past this call.
    static int argc = 1;
    static char name[] = "kv_e2e_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
  qt_app();
}

}  // namespace

ProgramUnderTest::ProgramUnderTest() : ProgramUnderTest(false) {}

ProgramUnderTest::ProgramUnderTest(bool english) : ProgramUnderTest(english, false) {}

// The settings file has to be in the drive folder before make() constructs the program. Without
// size_panel it holds the language line alone; with it, the full default settings with the
// language line swapped. size_panel has no effect unless english is set.
ProgramUnderTest::ProgramUnderTest(bool english, bool size_panel) {
  application();
  if (english) {
    const fs::path data = drive_.path() / "KESTOTEMP" / "Kestrovan";
    fs::create_directories(data);
    for (const fs::path& f : {drive_.path() / "KESTOTEMP", data}) fs::permissions(f, fs::perms::owner_all);
    std::string init = "English\r\n";
    if (size_panel) {
      init = app::default_init_file(app::InitFlavour::Main64);
      const std::string japanese = "\r\nJapanese\r\n";
      // The line breaks around the word make only a whole line match. If the defaults had no such
      // line, find() would give npos and replace() would throw std::out_of_range.
      init.replace(init.find(japanese), japanese.size(), "\r\nEnglish\r\n");
    }
    write_all(data / "Kestrovan_64H.ini", init);
  }
  make();
}

void ProgramUnderTest::make() {
  // The program's markers of running copies live in the drive folder, so a
  // copy the user runs meanwhile does not count as one.
  // A first start tells of the folders it made.
  answering({}, [this] {
    // make_unique builds the new program before the assignment drops an old one, so restart()
    // empties program_ first to keep two from living at once.
    program_ = std::make_unique<ui::MainProgram>(drive_.path(), drive_.path() / "markers", fs::path(KESTROVAN_BIN));
  });
}

// Zeroes three entries of the view rotation, whose rows count from 1. Nothing is redrawn here, so
// call it before the run whose picture is wanted.
void head_on(ProgramUnderTest& t) {
  for (std::size_t a = 1; a <= 3; ++a) t.session().view_panel.geo.rec.view_rot[a][1] = 0;
}

// Closes the program and starts another on the same drive folder, so the new one meets the files
// the old one left. References taken earlier to the session, windows or menu items are dangling
// afterwards.
void ProgramUnderTest::restart() {
  program_.reset();
  QApplication::processEvents();
  // The program that closed asked the application's event loops to end, and
  // every loop opened later (a dialog's) would end at once: an application
  // loop of its own, ended at its first turn, takes that request back.
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  // The timer above is queued before this loop starts, so exec() returns at its first turn instead
  // of blocking.
  QCoreApplication::exec();
  make();
  start();
}

// The body runs before the members are destroyed, so the program is gone while drive_ still
// exists, whatever order they are declared in.
ProgramUnderTest::~ProgramUnderTest() {
  program_.reset();
  QApplication::processEvents();
}

// Gets past the capacity panel by its start button when that panel shows. When the program refuses
// to start, this returns quietly with nothing clicked.
void ProgramUnderTest::start() {
  answering({}, [this] {
    if (!program_->start()) return;
    ui::CapacityPanel& capa = program_->windows().capacity_panel();
    if (capa.isVisible()) capa.start_button()->click();
    QApplication::processEvents();
  });
}

// Works on a copy, so that files written beside the script stay out of the examples. Files of the
// same name share one place in "w", and the later copy replaces the earlier.
fs::path ProgramUnderTest::copy_in(const fs::path& file) {
  const fs::path to = drive_.path() / "w" / file.filename();
  fs::create_directories(to.parent_path());
  fs::copy_file(file, to, fs::copy_options::overwrite_existing);
  return to;
}

void ProgramUnderTest::run_script(const fs::path& script) {
  ui::TForm2& form2 = program_->script_window();
  const auto keep = form2.open_dialog;
  // The hook answers the open dialog with the script's path. It holds script by reference, so it
  // must be taken out again before this method returns; trigger() runs its handlers directly, so
  // that can follow at once.
  form2.open_dialog = [&script](const QString&, const QString&) -> std::optional<QString> {
    return QString::fromStdString(script.string());
  };
  form2.item(QStringLiteral("macro1"))->trigger();
  form2.open_dialog = keep;
  answering({}, [&form2] {
    static_cast<QPushButton*>(form2.control(QStringLiteral("Sakusei_Start")))->click();
    QApplication::processEvents();
  });
}

int least_main_width(ProgramUnderTest& t) {
  const int screen = t.program().main_window().screen()->geometry().width();
  // The program's own least width, capped by the screen: a 1280 wide screen caps it at 1000, a
  // 1024 wide one at 924.
  return std::min(t.program().windows().least_main_width(), std::min(screen - 100, 1000));
}

QAction* ProgramUnderTest::menu(const char* name) { return program_->windows().menu_item(name); }

QWidget& ProgramUnderTest::window(const char* name) { return program_->windows().window(name); }

// A copy, so a picture taken before a step can be compared with one taken after it.
QImage ProgramUnderTest::picture() { return program_->view().BakBMP.copy(); }

// Sends the click straight to w, even when it is covered or hidden; click_at() instead hits
// whatever lies at the point.
void press(QWidget* w) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  const QPointF global = w->mapToGlobal(at);
  QMouseEvent down(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &down);
  // Qt's buttons() of a release no longer holds the released button, hence NoButton for the state.
  QMouseEvent up(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &up);
}

// The widget is looked up once, so press and release reach the same one even if the press opens
// something over it. sendEvent() returns only when the handler does: a handler with an event loop
// of its own holds this call until that loop ends.
bool click_at(QPoint global) {
  QWidget* w = QApplication::widgetAt(global);
  if (!w) return false;
  const QPointF at = w->mapFromGlobal(QPointF(global));
  QMouseEvent down(QEvent::MouseButtonPress, at, QPointF(global), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &down);
  QMouseEvent up(QEvent::MouseButtonRelease, at, QPointF(global), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &up);
  return true;
}

bool click_on_screen(QWidget* w) {
  if (!w || !w->isVisible()) return false;
  w->window()->raise();
  w->window()->activateWindow();
  events_for(200);
  const QPoint at = centre_of(w);
  QWidget* there = QApplication::widgetAt(at);
  // A child of w at the point is accepted, such as a label inside a panel. With no widget there at
  // all isAncestorOf(nullptr) is false, so that ends here too.
  if (there != w && !w->isAncestorOf(there)) return false;
  if (!on_x_screen() || !fs::exists("/usr/bin/xdotool")) return click_at(at);
  // The pointer itself is moved and clicked, so the click arrives through the X server and is
  // handled only once events_for() turns the event loop.
  run_program("/usr/bin/xdotool", {"mousemove", "--sync", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
  events_for(300);
  return true;
}

bool double_click_at(QPoint global) {
  QWidget* w = QApplication::widgetAt(global);
  if (!w) return false;
  const QPointF at = w->mapFromGlobal(QPointF(global));
  // Qt's own order for a double click: press, release, double click, release; the second press
  // comes as MouseButtonDblClick.
  for (const QEvent::Type press : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
    QMouseEvent down(press, at, QPointF(global), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, QPointF(global), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
  }
  return true;
}

// The deck path repeats the "w" folder of copy_in() and is given as the answer to the file dialog.
// Whether the file was written is left to the caller to check.
fs::path run_beam_and_write_deck(ProgramUnderTest& t) {
  t.run_script(t.copy_in(example("beam.kva")));
  events_for(500);
  const fs::path deck = t.drive() / "w" / "beam.inp";
  answering(deck, [&] { t.menu("Output_2")->trigger(); });
  return deck;
}

void key(QWidget* w, int k, Qt::KeyboardModifiers m, const QString& text) {
  QKeyEvent down(QEvent::KeyPress, k, m, text);
  QApplication::sendEvent(w, &down);
  QKeyEvent up(QEvent::KeyRelease, k, m, text);
  QApplication::sendEvent(w, &up);
}

void type_into(QWidget* w, const QString& text) {
  // A combo takes typing in its line edit, which only an editable combo has.
  if (auto* c = qobject_cast<QComboBox*>(w)) w = c->lineEdit();
  // Ctrl+A selects the old text, so the first character typed replaces it; an empty text leaves
  // the old one standing, selected.
  key(w, Qt::Key_A, Qt::ControlModifier);
  for (const QChar ch : text) {
    if (ch == QLatin1Char('\n'))
      key(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    else
      key(w, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
  }
  events_for(200);
}

QImage screen_picture(const QRect& r) {
  return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage().convertToFormat(
      QImage::Format_RGB32);
}

int pixels_changed(const QImage& a, const QImage& b) {
  // Pictures of different sizes cannot be compared point by point, so the whole of a counts as
  // changed.
  if (a.size() != b.size()) return a.width() * a.height();
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

// Keeps handling events for at least ms, so timers, repaints and window changes take effect; a
// slow handler can make it last longer.
void events_for(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool on_x_screen() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Saves the whole screen only on an X server and with KV_DESKTOP_SHOTS set. The window manager's
// name ends the file name, so runs under different ones do not overwrite each other.
void keep_screen(const std::string& name) {
  const char* dir = std::getenv("KV_DESKTOP_SHOTS");
  const char* wm = std::getenv("KV_DESKTOP_WM");
  if (!dir || !on_x_screen()) return;
  QGuiApplication::primaryScreen()->grabWindow(0).save(
      QString::fromStdString((fs::path(dir) / (name + "_" + (wm ? wm : "") + ".png")).string()));
}

// grab() paints the widget afresh even when it is covered, and the share is that of its pixels
// equal to the screen's: 25 of 100 hidden under another colour give 0.75. Off an X server it is 1,
// so checks on it pass there without looking.
double seen_share(QWidget& w) {
  if (!on_x_screen()) return 1;
  const QImage own = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint at = w.mapToGlobal(QPoint(0, 0));
  const QImage screen = QGuiApplication::primaryScreen()
                            ->grabWindow(0, at.x(), at.y(), w.width(), w.height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
  // A null picture must leave here, as its zero area would be the divisor below.
  if (screen.size() != own.size() || own.isNull()) return 0;
  long long same = 0;
  for (int y = 0; y < own.height(); ++y)
    for (int x = 0; x < own.width(); ++x) same += own.pixel(x, y) == screen.pixel(x, y);
  return static_cast<double>(same) / (static_cast<double>(own.width()) * own.height());
}

QPoint centre_of(const QWidget* w) { return w->mapToGlobal(QPoint(w->width() / 2, w->height() / 2)); }

namespace {

// The menu behind a menu bar's » button, which holds the heads the bar has
// no room for (none while all fit).
QMenu* extension_of(const QMenuBar* bar) {
  // The name is one Qt gives the button internally. When it is not found, the heads are clicked at
  // their places on the bar.
  auto* ext = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
  return ext && ext->isVisible() ? ext->menu() : nullptr;
}

}  // namespace

void choose_menu(ProgramUnderTest& t, const char* item) {
  QWidget& form1 = t.window("Form1");
  form1.raise();
  events_for(200);
  // EXPECT marks the test as failed but lets it go on, so later steps run even when the item was
  // not reached.
  answering({}, [&] { EXPECT_TRUE(click_menu(form1, item)) << item; });
}

// Climbs from the item's action through the menus that hold it to a visible head, then clicks its
// way down again. It gives false when the item is unknown, no head is found, or a menu on the way
// does not show in time. w must be a top-level window, as bars and buttons are matched by their
// window().
bool click_menu(QWidget& w, const char* item) {
  QAction* a = w.findChild<QAction*>(QString::fromLatin1(item));
  if (!a) return false;
  QMenuBar* bar = nullptr;
  for (QMenuBar* b : w.findChildren<QMenuBar*>())
    if (b->window() == &w && b->isVisible()) bar = b;
  QMenu* extension = bar ? extension_of(bar) : nullptr;
  // A head: on the bar, or a button of the window that carries its menu.
  const auto button_of = [&w](QAction* x) -> QWidget* {
    for (QObject* o : x->associatedObjects())
      if (auto* b = qobject_cast<QWidget*>(o); b && !qobject_cast<QMenu*>(b) && !qobject_cast<QMenuBar*>(b) &&
                                                b->window() == &w && b->isVisible())
        return b;
    return nullptr;
  };
  const auto is_head = [&](QAction* x) { return (bar && bar->actions().contains(x)) || button_of(x); };
  // The chain of menus from the head down to the item (the extension menu,
  // which also holds a head, is no menu of the chain).
  std::vector<QAction*> chain{a};
  for (QAction* at = a; !is_head(at);) {
    QMenu* menu = nullptr;
    for (QObject* o : at->associatedObjects())
      if (auto* m = qobject_cast<QMenu*>(o); m && m != extension) menu = m;
    if (!menu) break;
    chain.insert(chain.begin(), menu->menuAction());
    at = menu->menuAction();
  }
  // A chain of one is refused too: the item is then a head itself, or no menu holds it.
  if (chain.size() < 2 || !is_head(chain[0])) {
    std::fprintf(stderr, "no head for %s (%zu steps)\n", item, chain.size());
    return false;
  }
  // The head is on the bar, or, when the bar is too narrow for it, in the
  // bar's extension menu behind its » button: a click there first, then the
  // head in that menu.
  struct Step {
    QMenu* in;       // the menu that shows the action
    QAction* click;  // the action clicked there
  };
  std::vector<Step> steps;
  QPoint head_at;
  if (bar && bar->actions().contains(chain[0])) {
    if (extension && extension->actions().contains(chain[0])) {
      head_at = centre_of(bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button")));
      steps.push_back({extension, chain[0]});
    } else {
      head_at = bar->mapToGlobal(bar->actionGeometry(chain[0]).center());
    }
  } else {
    head_at = centre_of(button_of(chain[0]));
  }
  for (std::size_t k = 1; k < chain.size(); ++k) steps.push_back({chain[k - 1]->menu(), chain[k]});
  // Each next step waits for its menu to show. The steps run from a timer:
  // a button's menu opens in a loop of its own, inside the click.
  std::size_t next = 0;
  bool failed = false;
  QTimer stepping;
  QObject::connect(&stepping, &QTimer::timeout, [&] {
    if (next >= steps.size() || failed) return;
    QMenu* open = steps[next].in;
    // Not open yet: the same step is tried again at the next tick.
    if (!open || !open->isVisible()) return;
    const QPoint at = open->mapToGlobal(open->actionGeometry(steps[next].click).center());
    // Counted before the click, because the click may run a handler that opens a loop of its own.
    // A last step that hits no widget thus still counts as reached, which is why the result asks
    // for failed as well.
    ++next;
    if (!click_at(at)) failed = true;
  });
  stepping.start(20);
  // A bar's head leaves the steps to the loop below, while a button whose menu runs a loop returns
  // only when that menu has closed, with the steps worked by the timer meanwhile.
  if (!click_at(head_at)) return false;
  // The three seconds are for the remaining steps together, counted from the return of the head's
  // click.
  QElapsedTimer wait;
  wait.start();
  while (next < steps.size() && !failed && wait.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  stepping.stop();
  QApplication::processEvents();
  if (next < steps.size() || failed)
    std::fprintf(stderr, "menu step %zu of %zu failed (%d); head at %d,%d is %s\n", next, steps.size(), failed, head_at.x(),
                 head_at.y(), QApplication::widgetAt(head_at) ? QApplication::widgetAt(head_at)->metaObject()->className() : "none");
  return next >= steps.size() && !failed;
}

// Keeps the processors busy with one endless shell loop for each hardware thread, or a single one
// when the count is unknown (0). The timeout command ends them after the given seconds even if the
// destructor never runs.
LoadedMachine::LoadedMachine(int seconds) {
  // Made before the fork, so the child has nothing to allocate before execl().
  const std::string limit = std::to_string(seconds);
  for (unsigned i = 0, n = std::max(1u, std::thread::hardware_concurrency()); i < n; ++i) {
    const pid_t pid = ::fork();
    // _exit() ends a child whose execl() failed at once, so it never goes on as a second copy of
    // the test.
    if (pid == 0) {
      ::execl("/usr/bin/timeout", "timeout", limit.c_str(), "/bin/sh", "-c", "while :; do :; done", nullptr);
      ::_exit(127);
    }
    if (pid > 0) pids_.push_back(pid);
  }
}

LoadedMachine::~LoadedMachine() {
  // timeout passes SIGTERM on to its shell. A process that has already ended keeps its number
  // until waitpid() collects it, so the signal cannot reach a stranger. Signalling them all first
  // lets them end side by side.
  for (int pid : pids_) ::kill(pid, SIGTERM);
  for (int pid : pids_) ::waitpid(pid, nullptr, 0);
}

// Runs f and returns the texts of the message boxes met, in order. A modal dialog blocks f in its
// own event loop, where the timer still fires and closes it. File dialogs within one call get the
// same file; modal windows of other kinds are left open, and f waits on them.
std::vector<std::string> answering(const fs::path& file, const std::function<void()>& f) {
  std::vector<std::string> texts;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (auto* d = qobject_cast<QFileDialog*>(w)) {
      d->selectFile(QString::fromStdString(file.string()));
      // accept() is protected in QFileDialog but public in QDialog; being virtual, it still runs
      // the file dialog's version.
      static_cast<QDialog*>(d)->accept();
    } else if (auto* m = qobject_cast<QMessageBox*>(w)) {
      texts.push_back(m->text().toStdString());
      // Yes is pressed where there is one, because accept() closes the box without pressing a
      // button.
      if (QAbstractButton* yes = m->button(QMessageBox::Yes)) yes->click();
      else static_cast<QDialog*>(m)->accept();
    }
  });
  poll.start(10);
  f();
  poll.stop();
  return texts;
}

// Finds the box around the drawn areas and counts the strong colours inside and outside except.
// Both tests look at a pixel's 3 x 3 surroundings, so thin lines and the picture's outermost
// pixels drop out, and areas shrink by one pixel a side: a block over 20 to 29 on white is
// measured as 21 to 28.
PictureStats measure(const QImage& picture, const QRect& except, int min_pixels) {
  PictureStats st;
  const QImage img = picture.convertToFormat(QImage::Format_RGB32);
  std::map<QRgb, int> outside, inside;
  // Starts inside out, so the first filled pixel sets all four sides; r still at -1 means that
  // none was found.
  int l = img.width(), t = img.height(), r = -1, b = -1;
  auto filled = [&img](int x, int y) {
    if (x < 1 || y < 1 || x + 1 >= img.width() || y + 1 >= img.height()) return false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if ((img.pixel(x + dx, y + dy) & 0xFFFFFF) == 0xFFFFFF) return false;
    return true;
  };
  // A pixel of an area of one colour (a band, a legend box), not of text.
  auto solid = [&img](int x, int y, QRgb c) {
    if (x < 1 || y < 1 || x + 1 >= img.width() || y + 1 >= img.height()) return false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if ((img.pixel(x + dx, y + dy) & 0xFFFFFF) != c) return false;
    return true;
  };
  for (int y = 0; y < img.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const QRgb c = row[x] & 0xFFFFFF;
      const bool in = except.contains(x, y);
      if (c != 0xFFFFFF && !in && filled(x, y)) {
        l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
      }
      const int hi = std::max({qRed(c), qGreen(c), qBlue(c)}), lo = std::min({qRed(c), qGreen(c), qBlue(c)});
      // Greys and pale colours are left out: (200, 120, 90) spreads over 110 and counts, (200,
      // 150, 120) over 80 does not.
      if (hi - lo >= 100 && solid(x, y, c)) ++(in ? inside : outside)[c];
    }
  }
  if (r >= 0) st.drawn = QRect(QPoint(l, t), QPoint(r, b));
  // n counts inner pixels only, so a 10 x 10 box of one colour weighs 64 against min_pixels, not
  // 100.
  for (const auto& [c, n] : outside) st.colours_outside += n >= min_pixels;
  for (const auto& [c, n] : inside) st.colours_inside += n >= min_pixels;
  return st;
}

// Runs the program as a process of its own, unlike ProgramUnderTest, so the window helpers above
// cannot reach it; it is told its drive folder through the environment.
ProcessResult batch(const fs::path& drive, const fs::path& script, const fs::path& out) {
  return run_program(KESTROVAN_BIN, {script.string(), out.string()}, drive, {"KESTROVAN_DRIVE=" + drive.string()});
}

}  // namespace kv::test::e2e
