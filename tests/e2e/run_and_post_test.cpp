// Solver runs from the run-slot panel and what comes after them, as a user
// meets them: the stop of a run, the result read from a slot and from the
// menu, the contour, the deformed shape and the surface choice of the
// post-processing panel, a new script run after a read, the parameter box
// moved by the mouse, a repeated run over a parameter and the save dialog's
// proposal. KV_SHOT_DIR=<folder> keeps a screenshot of each stage (under
// Xvfb with QT_QPA_PLATFORM=xcb they show the whole screen).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "common/params_state.h"
#include "common/view_panel_state.h"
#include "e2e/e2e_support.h"
#include "flows/save_flows.h"
#include "main_window/ui/main_panels.h"
#include "main_window/ui/main_window.h"
#include "params/repeat_state.h"
#include "params/ui/parameter_window.h"
#include "platform/paths.h"
#include "results/contour_state.h"
#include "results/post_panel.h"
#include "results/post_panel_play.h"
#include "session/session.h"
#include "solver/marker.h"
#include "solver/solver_state.h"
#include "support/layout_faults.h"
#include "view/qt_text.h"

namespace kv::test::e2e {
namespace {

namespace fs = std::filesystem;

fs::path fixture(const char* name) { return fs::path(KV_TEST_DATA) / "e2e" / name; }

// KV_E2E_PLATFORM=xcb runs these windows on the X server of DISPLAY (Xvfb,
// with or without a window manager) instead of offscreen: the application
// is made on that platform before the first test asks for it.
class Platform : public ::testing::Environment {
 public:
  void SetUp() override {
    const QByteArray platform = qgetenv("KV_E2E_PLATFORM");
    if (platform.isEmpty() || QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", platform);
    static int argc = 1;
    static char name[] = "kv_e2e_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
};
const ::testing::Environment* const on_platform = ::testing::AddGlobalTestEnvironment(new Platform);

// A screenshot of the stage, when asked for: the screen under a real X
// server, the main window otherwise.
void shot(ui::TForm1& form1, const char* name) {
  const char* dir = std::getenv("KV_SHOT_DIR");
  if (!dir) return;
  QApplication::processEvents();
  const QString path = QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
  QPixmap p;
  if (QGuiApplication::platformName() == QLatin1String("xcb")) p = form1.screen()->grabWindow(0);
  if (p.isNull()) p = form1.grab();
  p.save(path);
}

// The process group of process pid (none when it has ended).
std::optional<long> group_of(long pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  char state = 0;
  long parent = 0, group = 0;
  if (!(rest >> state >> parent >> group) || state == 'Z') return std::nullopt;
  return group;
}

// Live members of process group g.
std::vector<long> members(long g) {
  std::vector<long> out;
  for (const auto& e : fs::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (group_of(std::stol(name)) == g) out.push_back(std::stol(name));
  }
  return out;
}

// The moment the last of some processes ended, taken by the kernel's wake-up
// of a thread blocked on their process descriptors: no polling interval and
// no scan of /proc stand between the end and its time, so a loaded machine
// delays the reading by a scheduling slice at most.
class EndWatch {
 public:
  explicit EndWatch(const std::vector<long>& pids) {
    for (long pid : pids)
      if (const int fd = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0)); fd >= 0)
        fds_.push_back(fd);
    opened_ = !fds_.empty();
    thread_ = std::thread([this] {
      std::vector<pollfd> left;
      for (int fd : fds_) left.push_back({fd, POLLIN, 0});
      while (!left.empty() && !quit_) {
        if (::poll(left.data(), left.size(), 100) <= 0) continue;
        std::erase_if(left, [](const pollfd& p) { return p.revents != 0; });
        for (pollfd& p : left) p.revents = 0;
      }
      if (left.empty()) ended_ = std::chrono::steady_clock::now().time_since_epoch().count();
    });
  }
  ~EndWatch() {
    quit_ = true;
    thread_.join();
    for (int fd : fds_) ::close(fd);
  }
  bool opened() const { return opened_; }
  // When all had ended (zero: not yet).
  std::chrono::steady_clock::time_point ended() const {
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(ended_.load()));
  }

 private:
  std::vector<int> fds_;
  bool opened_ = false;
  std::atomic<bool> quit_ = false;
  std::atomic<long long> ended_ = 0;
  std::thread thread_;
};

template <class W>
W* child(QWidget& w, const char* name) {
  W* c = w.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(c, nullptr) << name;
  return c;
}

// The names of the program's windows on the screen.
std::set<std::string> shown_windows_run_and_post() {
  std::set<std::string> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !w->objectName().isEmpty()) out.insert(w->objectName().toStdString());
  return out;
}

void choose(QComboBox* box, const QString& text) {
  int i = -1;
  for (int k = 0; k < box->count() && i < 0; ++k)
    if (box->itemText(k).trimmed() == text || box->itemText(k).startsWith(text + QLatin1Char(' '))) i = k;
  ASSERT_GE(i, 0) << text.toStdString();
  box->setCurrentIndex(i);
  emit box->activated(i);
}

void type(QLineEdit* e, const QString& text) {
  e->setText(text);
  emit e->textEdited(text);
}

// A mouse gesture on the main window: press, moves, release.
void drag(QWidget& w, QPoint from, QPoint to) {
  const QPoint mid = (from + to) / 2;
  for (const auto& [type, at, buttons] : {std::tuple{QEvent::MouseButtonPress, from, Qt::LeftButton},
                                          std::tuple{QEvent::MouseMove, mid, Qt::LeftButton},
                                          std::tuple{QEvent::MouseMove, to, Qt::LeftButton},
                                          std::tuple{QEvent::MouseButtonRelease, to, Qt::NoButton}}) {
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
  }
  QApplication::processEvents();
}

// On an X server with a pointer tool: the clicks go through the server, at
// the places on the screen, to whichever window is there.
bool real_pointer() {
  return QGuiApplication::platformName() == QLatin1String("xcb") && fs::exists("/usr/bin/xdotool");
}

void let_events_through(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A drag with the left button from `from` to `to` (places in w) by the
// screen's pointer where there is one; else by events sent to w.
void drag_on_screen(QWidget& w, QPoint from, QPoint to) {
  if (!real_pointer()) return drag(w, from, to);
  auto at = [&](QPoint p) {
    const QPoint g = w.mapToGlobal(p);
    return std::vector<std::string>{std::to_string(g.x()), std::to_string(g.y())};
  };
  const auto a = at(from), m = at((from + to) / 2), b = at(to);
  for (const std::vector<std::string>& step :
       {std::vector<std::string>{"mousemove", a[0], a[1]}, {"mousedown", "1"}, {"mousemove", m[0], m[1]},
        {"mousemove", b[0], b[1]}, {"mouseup", "1"}}) {
    run_program("/usr/bin/xdotool", step);
    let_events_through(150);
  }
  let_events_through(300);
}

// Pixels of the picture within r that are not white.
int inked(const QImage& picture, const QRect& r) {
  const QImage img = picture.convertToFormat(QImage::Format_RGB32);
  int n = 0;
  const QRect in = r.intersected(img.rect());
  for (int y = in.top(); y <= in.bottom(); ++y)
    for (int x = in.left(); x <= in.right(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  return n;
}

// The rectangle of a caption box on the view's picture.
QRect rect_of(const results::TCaptionBox& b) { return QRect(b.left, b.top, b.width, b.height); }

// The program with a script run and its deck saved beside it from the
// output menu (registered in run slot 1).
struct SavedRunAndPost {
  ProgramUnderTest t;
  fs::path deck;
  explicit SavedRunAndPost(const fs::path& script = example("beam.kva")) {
    t.start();
    const fs::path copy = t.copy_in(script);
    t.run_script(copy);
    deck = copy.parent_path() / (copy.stem().string() + ".inp");
    answering(deck, [&] { t.menu("Output_2")->trigger(); });
  }
};

// Runs f; meanwhile a file dialog is accepted as it opened (the user presses
// Return on its proposal) and a question gets Yes.
void pressing_return(const std::function<void()>& f) {
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (auto* d = qobject_cast<QFileDialog*>(w)) {
      static_cast<QDialog*>(d)->accept();
    } else if (auto* m = qobject_cast<QMessageBox*>(w)) {
      if (QAbstractButton* yes = m->button(QMessageBox::Yes)) yes->click();
      else static_cast<QDialog*>(m)->accept();
    }
  });
  poll.start(10);
  f();
  poll.stop();
}

TEST(RunSlots, AStopEndsTheSolversWholeProcessGroupAndFreesTheSlot) {
  SavedRunAndPost b;
  ProgramUnderTest& t = b.t;
  ASSERT_TRUE(fs::exists(b.deck));
  Session& s = t.session();
  // A slow stand-in for ccx: it starts a child, sleeps, then writes its results.
  const fs::path stand_in = t.drive() / "bin" / "ccx", pid_file = t.drive() / "stand_in.pid";
  fs::create_directories(stand_in.parent_path());
  write_all(stand_in, "#!/bin/sh\necho $$ > '" + pid_file.string() + "'\nsleep 6 & wait\n"
                      "for e in frd dat sta cvg; do cp \"$1.inp\" \"$1.$e\"; done\n");
  fs::permissions(stand_in, fs::perms::owner_all);
  s.solver.calculix.e_cal = s.solver.calculix.e_spooles = stand_in.string();
  ui::TForm1& form1 = t.program().main_window();
  auto* start = child<QPushButton>(form1, "B_Start");
  auto* stop = child<QPushButton>(form1, "Teisi");
  auto* check = child<QCheckBox>(form1, "cdata_1");
  ASSERT_TRUE(start && stop && check);
  ASSERT_TRUE(check->isVisible() && check->isChecked());

  // The press is timed on a loaded machine: a busy loop on every core.
  const LoadedMachine load(40);
  long group = 0;
  // The group's members at the press, watched from a thread of their own:
  // the window's thread is inside the stop handler when the group ends.
  std::unique_ptr<EndWatch> end;
  bool stop_on_screen = false, alive_at_stop = false;
  std::string enabled_during_run;  // slot boxes a user could still click while the series runs
  std::chrono::steady_clock::time_point pressed{};
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (pressed != std::chrono::steady_clock::time_point{} || !fs::exists(pid_file) || read_all(pid_file).empty()) return;
    const QRect at(stop->mapToGlobal(QPoint(0, 0)), stop->size());
    stop_on_screen = stop->isVisible() && stop->screen()->geometry().contains(at);
    for (int k = 1; k <= 8; ++k)
      if (auto* box = form1.findChild<QCheckBox*>(QStringLiteral("cdata_%1").arg(k)); !box || box->isEnabled())
        enabled_during_run += std::to_string(k) + " ";
    // The group is taken before the screenshot: on a loaded machine a grab
    // can outlast the stand-in's sleep.
    const std::optional<long> g = group_of(std::stol(read_all(pid_file)));
    alive_at_stop = g.has_value();
    group = g.value_or(0);
    if (g) end = std::make_unique<EndWatch>(members(*g));
    shot(form1, "run_stop_shown");
    // A press and release in the middle of the button, as the mouse gives
    // them; the time runs from here.
    pressed = std::chrono::steady_clock::now();
    press(stop);
  });
  watch.start(50);
  const std::vector<std::string> said = answering({}, [&] { start->click(); });
  watch.stop();
  ASSERT_NE(pressed, std::chrono::steady_clock::time_point{}) << "the stand-in never started";
  EXPECT_TRUE(stop_on_screen);
  EXPECT_EQ(enabled_during_run, "") << "slot boxes enabled during the run series";
  ASSERT_TRUE(alive_at_stop) << "the stand-in ended before the stop";
  EXPECT_NE(group, 0);
  // The stand-in, its sleeping child and the batch are gone within 2 s of the press.
  ASSERT_TRUE(end && end->opened());
  while (end->ended() == std::chrono::steady_clock::time_point{} &&
         std::chrono::steady_clock::now() - pressed < std::chrono::seconds(4))
    QThread::msleep(20);
  ASSERT_NE(end->ended(), std::chrono::steady_clock::time_point{}) << "the group still runs 4 s after the press";
  const auto took = end->ended() - pressed;
  EXPECT_LT(took, std::chrono::seconds(2)) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
  EXPECT_TRUE(members(group).empty()) << "a member of the group outlived the stop";
  ASSERT_FALSE(said.empty());
  EXPECT_TRUE(QString::fromStdString(said.front()).startsWith(QStringLiteral("計算を停止させました"))) << said.front();
  shot(form1, "run_stopped");
  // The slot takes a click at once.
  EXPECT_TRUE(check->isEnabled());
  const bool was = check->isChecked();
  check->click();
  EXPECT_NE(check->isChecked(), was);
  EXPECT_EQ(s.solver.slot_tab.rows[1].checked, check->isChecked());
  // Nothing comes afterwards, also when the stand-in would have ended: no
  // result beside the deck, no completion marker.
  while (std::chrono::steady_clock::now() - pressed < std::chrono::seconds(7)) QThread::msleep(100);
  EXPECT_FALSE(fs::exists(t.drive() / "w" / "beam.frd"));
  EXPECT_FALSE(solver::marker_exists(s));
}

// What a read leaves on the screen: the windows, the main window's title and
// the view's picture.
struct AfterRead {
  std::set<std::string> windows;
  QString title;
  QImage picture;
  int nodes = 0;
};

AfterRead after_read(ProgramUnderTest& t) {
  QApplication::processEvents();
  return {shown_windows_run_and_post(), t.program().main_window().windowTitle(), t.picture(), t.session().model.node_count};
}

TEST(RunSlots, ASlotDoubleClickAndTheMenuReadTheResultAlike) {
  if (!fs::exists("/usr/bin/ccx")) GTEST_SKIP() << "no CalculiX solver";
  SavedRunAndPost b;
  ProgramUnderTest& t = b.t;
  Session& s = t.session();
  s.solver.calculix.e_cal = s.solver.calculix.e_spooles = "/usr/bin/ccx";
  ui::TForm1& form1 = t.program().main_window();
  answering({}, [&] { child<QPushButton>(form1, "B_Start")->click(); });
  const fs::path frd = t.drive() / "w" / "beam.frd";
  ASSERT_TRUE(fs::exists(frd));
  auto* size = child<QLineEdit>(form1, "you1");
  ASSERT_TRUE(size && size->isVisible());
  ASSERT_FALSE(size->text().trimmed().isEmpty());
  QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 5), size->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  answering({}, [&] { QApplication::sendEvent(size, &twice); });
  const AfterRead slot = after_read(t);
  shot(form1, "read_from_slot");
  answering(frd, [&] { t.menu("Dread")->trigger(); });
  const AfterRead menu = after_read(t);
  shot(form1, "read_from_menu");
  EXPECT_EQ(slot.nodes, 12);
  EXPECT_TRUE(slot.windows.count("Form11")) << "no post-processing panel";
  EXPECT_EQ(slot.windows, menu.windows);
  EXPECT_EQ(slot.title, menu.title);
  EXPECT_TRUE(measure(slot.picture).drawn.isValid());
  EXPECT_EQ(slot.picture, menu.picture);
  // No largest/smallest caption before a distribution is drawn. On a small
  // view the model covers the caption's place, and then no white box of a
  // caption shows in it.
  // A model kept clear of the panels below may stand with its edge in the
  // caption's place: only the part off the model (and its outline) is blank.
  const QRect caption = rect_of(s.contour.maxmin_box).intersected(slot.picture.rect());
  const QRect model = measure(slot.picture, caption).drawn;
  if (model.contains(caption)) {
    EXPECT_EQ(inked(slot.picture, caption), caption.width() * caption.height()) << "a marker caption over the model";
  } else {
    const QRect outline = model.adjusted(-2, -2, 2, 2);
    int off_model = 0;
    for (int y = caption.top(); y <= caption.bottom(); ++y)
      for (int x = caption.left(); x <= caption.right(); ++x)
        off_model += !outline.contains(x, y) && inked(slot.picture, QRect(x, y, 1, 1)) > 0;
    EXPECT_EQ(off_model, 0) << "a marker caption over the plain model";
  }
}

// A script's deck saved, solved by ccx beside it, and the result read from the menu.
struct Read : SavedRunAndPost {
  fs::path frd;
  explicit Read(const fs::path& script = example("beam.kva")) : SavedRunAndPost(script) {
    run_program("/usr/bin/ccx", {"-i", deck.stem().string()}, deck.parent_path());
    frd = deck.parent_path() / (deck.stem().string() + ".frd");
    answering(frd, [&] { t.menu("Dread")->trigger(); });
  }
};

TEST(PostPanel, AnItemChosenAfterAReadIsDrawnAtOnceAndTheDeformedShapeFollows) {
  if (!fs::exists("/usr/bin/ccx")) GTEST_SKIP() << "no CalculiX solver";
  Read r;
  ProgramUnderTest& t = r.t;
  Session& s = t.session();
  ui::TForm1& form1 = t.program().main_window();
  QWidget& post = t.window("Form11");
  ASSERT_TRUE(post.isVisible());
  const QImage undeformed = t.picture();
  // Read, choose an item, draw: no step to set first.
  choose(child<QComboBox>(post, "post_koumoku_combo"), QStringLiteral("UY"));
  const std::vector<std::string> said = answering({}, [&] { press(child<QWidget>(post, "b_button")); });
  EXPECT_TRUE(said.empty()) << said.front();
  const QRect legend = rect_of(s.contour.scale_box);
  const PictureStats st = measure(t.picture(), legend);
  EXPECT_GE(st.colours_outside, 5);
  EXPECT_GE(st.colours_inside, 5);
  // The panel leaves the legend in sight.
  QApplication::processEvents();
  const QRect legend_on_screen(form1.mapToGlobal(legend.topLeft()), legend.size());
  EXPECT_FALSE(post.frameGeometry().intersects(legend_on_screen))
      << post.frameGeometry().x() << "," << post.frameGeometry().y() << " legend " << legend.x() << "," << legend.y();
  shot(form1, "post_contour");

  // The deformed shape: the tip moves down on the picture, and back.
  const model::ModelStore& m = s.model;
  const double tip_x = m.node_xyz[3][4], tip_y = m.node_xyz[3][5];
  auto moved = [&] { return std::hypot(m.node_xyz[3][4] - tip_x, m.node_xyz[3][5] - tip_y); };
  type(child<QLineEdit>(post, "heni_e"), QStringLiteral("300"));
  press(child<QWidget>(post, "Panel1"));
  EXPECT_TRUE(s.view_panel.deform_pressed);
  EXPECT_GT(moved(), 5) << "the tip did not move";
  EXPECT_NE(t.picture(), undeformed);
  shot(form1, "post_deformed");
  press(child<QWidget>(post, "Panel2"));
  EXPECT_LT(moved(), 1e-6);
  // The movie's redraw is the window's.
  EXPECT_TRUE(static_cast<bool>(s.post.redraw_deformed));
}

TEST(PostPanel, ANewScriptRunClearsThePostProcessing) {
  if (!fs::exists("/usr/bin/ccx")) GTEST_SKIP() << "no CalculiX solver";
  Read r;
  ProgramUnderTest& t = r.t;
  Session& s = t.session();
  QWidget& post = t.window("Form11");
  choose(child<QComboBox>(post, "post_koumoku_combo"), QStringLiteral("UY"));
  answering({}, [&] { press(child<QWidget>(post, "b_button")); });
  ASSERT_TRUE(s.contour.contour_active);
  ASSERT_TRUE(t.program().main_window().windowTitle().contains(QStringLiteral("ポスト処理")));
  const QRect legend = rect_of(s.contour.scale_box);

  t.run_script(t.drive() / "w" / "beam.kva");
  QApplication::processEvents();
  EXPECT_FALSE(post.isVisible());
  EXPECT_FALSE(s.contour.contour_active);
  EXPECT_FALSE(s.contour.post_mode);
  EXPECT_FALSE(t.program().main_window().windowTitle().contains(QStringLiteral("ポスト処理")))
      << t.program().main_window().windowTitle().toStdString();
  EXPECT_LE(measure(t.picture(), legend).colours_inside, 1) << "the old legend stays";  // the model's own colour may show
  EXPECT_TRUE(measure(t.picture()).drawn.isValid());
  shot(t.program().main_window(), "post_cleared_by_run");
}

// A shell result: the bottom surface's stresses get their own scale.
// A click in the middle of a shown control, its window in front.
bool click_on_table_control(QWidget* w) {
  if (!w || !w->isVisible()) return false;
  w->window()->raise();
  events_for(200);
  const bool hit = e2e::click_at(centre_of(w));
  events_for(200);
  return hit;
}

// The filter bar's, the post panel's and the information window's controls,
// joined from their handler tables, clicked where they show after a read of
// a CalculiX result and again after a second read of it.
TEST(PostPanel, TheTableControlsAnswerClicksAtTheirPlacesAfterAReadAndASecondRead) {
  if (!fs::exists("/usr/bin/ccx")) GTEST_SKIP() << "no CalculiX solver";
  Read r;
  ProgramUnderTest& t = r.t;
  Session& s = t.session();
  QWidget& bar = t.window("Form4");
  QWidget& post = t.window("Form11");
  QWidget& lists = t.window("Form6");
  for (const char* read : {"1", "2"}) {
    SCOPED_TRACE(std::string("read ") + read);
    if (read[0] == '2') answering(r.frd, [&] { t.menu("Dread")->trigger(); });
    events_for(300);
    ASSERT_TRUE(post.isVisible());
    // Post panel: an item picked from its list, then the draw panel.
    choose(child<QComboBox>(post, "post_koumoku_combo"), QStringLiteral("UY"));
    const int draws = s.part<results::PostPanelPlay>().contour_draws;
    EXPECT_TRUE(click_on_table_control(child<QWidget>(post, "b_button")));
    EXPECT_EQ(s.part<results::PostPanelPlay>().contour_draws, draws + 1) << "the draw panel drew nothing";
    keep_screen(std::string("table_clicks_contour_") + read);
    // Filter bar: the node and the element button of column 1.
    EXPECT_TRUE(click_on_table_control(child<QWidget>(bar, "nsel_b_1")));
    EXPECT_EQ(s.view_panel.draw_mode, 1);
    EXPECT_TRUE(click_on_table_control(child<QWidget>(bar, "esel_b_1")));
    EXPECT_EQ(s.view_panel.draw_mode, 11);
    // Information window: the x toggle of the node list goes down and up.
    if (!lists.isVisible()) t.menu("jyouhou_h")->trigger();
    events_for(300);
    auto* px = child<QPushButton>(lists, "px");
    const bool was = px->isChecked();
    EXPECT_TRUE(click_on_table_control(px));
    EXPECT_NE(px->isChecked(), was);
    EXPECT_TRUE(click_on_table_control(px));
    EXPECT_EQ(px->isChecked(), was);
    keep_screen(std::string("table_clicks_lists_") + read);
  }
}

TEST(PostPanel, ASurfaceChangeTakesTheScaleOfThatSurface) {
  if (!fs::exists("/usr/bin/ccx")) GTEST_SKIP() << "no CalculiX solver";
  Read r(fixture("plate.kva"));
  ProgramUnderTest& t = r.t;
  Session& s = t.session();
  QWidget& post = t.window("Form11");
  ASSERT_TRUE(post.isVisible());
  auto* items = child<QComboBox>(post, "post_koumoku_combo");
  auto* side = child<QComboBox>(post, "ura_omo_combo");
  ASSERT_TRUE(side->isVisible()) << "no surface choice for shells: layer_red " << s.post.layer_red << " side_shown "
                                 << s.contour.side_shown << " nodes " << s.model.node_count << " elems " << s.model.elem_count
                                 << " items " << items->count();
  choose(side, QStringLiteral("表"));
  choose(items, QStringLiteral("SXX"));
  answering({}, [&] { press(child<QWidget>(post, "b_button")); });
  const results::ContourState& c = s.contour;
  const double top_lo = c.cont_range[1], top_hi = c.cont_range[3];
  choose(side, QStringLiteral("裏"));
  ASSERT_TRUE(c.cont_range[1] != top_lo || c.cont_range[3] != top_hi) << "the surfaces have the same values";
  // The scale is the bottom's, not the top's left in the edits.
  EXPECT_NEAR(c.cont_range[4], c.cont_range[1], 1e-9 + 1e-6 * std::abs(c.cont_range[1]));
  EXPECT_NEAR(c.cont_range[6], c.cont_range[3], 1e-9 + 1e-6 * std::abs(c.cont_range[3]));
  answering({}, [&] { press(child<QWidget>(post, "b_button")); });
  EXPECT_GE(measure(t.picture(), rect_of(c.scale_box)).colours_inside, 5);  // the bottom's legend
  shot(t.program().main_window(), "post_bottom_surface");
}

// The main window's controls the parameter box lies under, in its picture.
std::string controls_over(ui::TForm1& form1, const QRect& box) {
  std::string out;
  for (QWidget* c : form1.findChildren<QWidget*>()) {
    if (!c->isVisible() || c->parentWidget() != form1.centralWidget()) continue;
    const QRect at(c->mapTo(&form1, QPoint(0, 0)), c->size());
    if (at.intersects(box)) out += c->objectName().toStdString() + " ";
  }
  if (form1.menuBar()->geometry().intersects(box)) out += "the menu bar";
  return out;
}

// The parameter box is where the mouse finds it, clear of the main window's
// controls, after a run, after a deck save and after a read and a new run:
// the parameter combo shows (and opens to a click at its place on an X
// screen), and a drag by the box's edge (by the screen's pointer there)
// moves the box that is drawn, not the model.
TEST(ParameterBox, ADragByItsEdgeMovesTheDrawnBox) {
  ProgramUnderTest t;
  t.start();
  const fs::path script = t.copy_in(fixture("beam_xl.kva"));
  Session& s = t.session();
  ui::TForm1& form1 = t.program().main_window();
  const fs::path deck = t.drive() / "w" / "beam.inp";  // the solver line names it
  const bool ccx = fs::exists("/usr/bin/ccx");
  struct State {
    const char* what;
    std::function<void()> reach;
  };
  const State states[] = {
      {"after a run", [&] { t.run_script(script); }},
      {"after a deck save", [&] { answering(deck, [&] { t.menu("Output_2")->trigger(); }); }},
      {"after a read and a new run", [&] {
         if (ccx && fs::exists(deck)) {
           run_program("/usr/bin/ccx", {"-i", deck.stem().string()}, deck.parent_path());
           const fs::path frd = deck.parent_path() / (deck.stem().string() + ".frd");
           if (fs::exists(frd)) answering(frd, [&] { t.menu("Dread")->trigger(); });
         }
         t.run_script(script);
       }},
  };
  for (const State& st : states) {
    SCOPED_TRACE(st.what);
    st.reach();
    QApplication::processEvents();
    auto* combo = form1.findChild<QComboBox*>(QStringLiteral("para_combo"));
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isVisible());
    if (real_pointer()) {
      // The main window in front, as a click on its title would leave it.
      form1.raise();
      form1.activateWindow();
      let_events_through(500);
      // The combo opens its list to a click at its place on the screen.
      const QPoint c = centre_of(combo);
      EXPECT_TRUE(QApplication::widgetAt(c) == combo || combo->isAncestorOf(QApplication::widgetAt(c)))
          << "something covers the parameter combo";
      run_program("/usr/bin/xdotool", {"mousemove", std::to_string(c.x()), std::to_string(c.y()), "click", "1"});
      let_events_through(500);
      EXPECT_TRUE(combo->view()->isVisible()) << "the parameter combo did not open";
      combo->hidePopup();
      let_events_through(200);
    }
    const QRect before = rect_of(s.params.para_box);
    ASSERT_GT(before.width(), 10);
    EXPECT_EQ(controls_over(form1, before), "");
    // Drawn there, with the parameter's heading and value written inside
    // its frame, on the picture and on the window.
    EXPECT_GT(inked(t.picture(), before), 0);
    const QRect inside = before.adjusted(3, 3, -3, -3);
    EXPECT_GT(inked(t.picture(), inside), 40) << "the box holds no text";
    EXPECT_GT(inked(form1.grab(inside).toImage(), QRect(QPoint(0, 0), inside.size())), 40)
        << "the window shows the box without text";
    shot(form1, "para_box_before");
    const double angle = s.view_panel.geo.rec.angle(2);
    const QPoint edge(before.left() + 1, before.center().y());
    drag_on_screen(form1, edge, edge + QPoint(60, 40));
    const QRect after = rect_of(s.params.para_box);
    EXPECT_EQ(after.topLeft(), before.topLeft() + QPoint(60, 40));
    EXPECT_EQ(s.view_panel.geo.rec.angle(2), angle) << "the drag turned the model";
    EXPECT_GT(inked(t.picture(), after), 0) << "nothing drawn at the new place";
    EXPECT_GT(inked(t.picture(), after.adjusted(3, 3, -3, -3)), 40) << "the text stayed behind";
    // Another drag by the new edge moves it again: the mouse finds it where it is drawn.
    const QPoint edge2(after.left() + 1, after.center().y());
    drag_on_screen(form1, edge2, edge2 + QPoint(30, 0));
    EXPECT_EQ(rect_of(s.params.para_box).topLeft(), after.topLeft() + QPoint(30, 0));
    shot(form1, "para_box_after");
  }
}

// Eight parameters of one line in the main window a user narrowed to 700 px
// (the first start's is no narrower than its controls need): the row shows every
// box with its value whole and ends before the buttons at the toolbar's
// right end, all of them seen on the screen; with short values and with
// values of a decimal each (2.5, 12.5).
TEST(ParameterBox, EightBoxesFitTheRowOfTheNarrowWindow) {
  const QRegularExpression row(QStringLiteral(
      "\\b(para_combo|Edit(10|[1-9])|Button[148]|renzoku|BitBtn[12]|P_kajyuu|P_kousoku|nyuryoku_but)\\b"));
  // The values of the first seven boxes and of the last.
  struct Case {
    const char* first;
    const char* last;
  };
  const std::string script = read_all(fixture("beam_8p.kva"));
  for (const Case& c : {Case{"1.0", "2"}, Case{"2.5", "2.5"}, Case{"12.5", "12.5"}}) {
    for (const bool english : {true, false}) {
      SCOPED_TRACE(std::string(c.first) + (english ? " English" : " Japanese"));
      ProgramUnderTest t(english);
      t.start();
      ui::TForm1& form1 = t.program().main_window();
      EXPECT_GE(form1.width(), least_main_width(t));
      form1.resize(700, form1.height());
      std::string values = script;
      const std::string first = std::string("==") + c.first;
      for (std::size_t at = 0; (at = values.find("==1.0", at)) != std::string::npos; at += first.size())
        values.replace(at, 5, first);
      values.replace(values.find("xl==2.0"), 7, std::string("xl==") + c.last);
      write_all(t.drive() / "beam_8p.kva", values);
      t.run_script(t.drive() / "beam_8p.kva");
      form1.raise();
      let_events_through(800);
      std::vector<QWidget*> shown;
      for (int k = 1; k <= 10; ++k)
        if (auto* e = form1.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(k)); e && e->isVisible()) shown.push_back(e);
      ASSERT_EQ(shown.size(), 8u);
      EXPECT_EQ(static_cast<QLineEdit*>(shown.back())->text(), QString::fromLatin1(c.last));
      std::string faults;
      std::istringstream lines(faults_of(form1));
      for (std::string line; std::getline(lines, line);)
        if (QString::fromStdString(line).contains(row)) faults += line + "\n";
      EXPECT_EQ(faults, "");
      for (const char* name : {"Button8", "Button4", "Button1", "P_kajyuu", "P_kousoku", "nyuryoku_but"})
        if (QWidget* w = form1.findChild<QWidget*>(QString::fromLatin1(name)); w && w->isVisible()) shown.push_back(w);
      for (QWidget* w : shown) EXPECT_GT(seen_share(*w), 0.95) << w->objectName().toStdString() << " is not seen whole";
      keep_screen(std::string("param_row_8_") + c.first + (english ? "_English" : "_Japanese"));
    }
  }
}

// The x of node 3 (the tip) in a deck's *NODE lines.
double tip_x(const fs::path& deck) {
  std::ifstream in(deck);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("3,", 0) == 0) return std::stod(line.substr(2));
  return -1;
}

TEST(RepeatedRuns, ASweepStartsAtTheScriptsValue) {
  ProgramUnderTest t;
  t.start();
  t.run_script(t.copy_in(fixture("beam_xl.kva")));
  Session& s = t.session();
  const fs::path out = t.drive() / "w" / "sweep";
  fs::create_directories(out);
  QWidget& w = t.window("Form17");
  child<QPushButton>(w, "Repeat_set")->click();
  ASSERT_TRUE(s.params.k_set);
  QTableView* grid2 = static_cast<params::ui::TForm17&>(w).grid(2);  // the values; xl is line 1, cell 1
  emit grid2->clicked(grid2->model()->index(0, 0));
  type(child<QLineEdit>(w, "Edit8Z"), QStringLiteral("3"));
  choose(child<QComboBox>(w, "ComboBox1"), QStringLiteral("増分"));
  type(child<QLineEdit>(w, "Edit9Z"), QStringLiteral("1"));
  child<QPushButton>(w, "Panel10")->click();
  EXPECT_EQ(child<QLineEdit>(w, "Edit11")->text(), QStringLiteral("回数=3 初期値=2 増分=1 最終値=4"))
      << child<QLineEdit>(w, "Edit11")->text().toStdString();
  auto* derived = child<QComboBox>(w, "Edit17");
  derived->setCurrentIndex(0);
  emit derived->activated(0);
  type(child<QLineEdit>(w, "Edit13"), QString::fromStdString(out.string()));
  type(child<QLineEdit>(w, "Edit12"), QStringLiteral("beam"));
  answering({}, [&] { child<QPushButton>(w, "BitBtn3")->click(); });
  std::vector<double> tips;
  for (const auto& e : fs::directory_iterator(out))
    if (e.path().extension() == ".inp") tips.push_back(tip_x(e.path()));
  std::sort(tips.begin(), tips.end());
  EXPECT_EQ(tips, (std::vector<double>{2, 3, 4}));
}

// A click at the control's place on the screen: by the screen's pointer on
// an X server (the window brought to the front first), else a press and
// release sent to the widget on top there within its window.
void click_on_screen(QWidget* c) {
  ASSERT_NE(c, nullptr);
  QWidget* window = c->window();
  // A window that reaches below the screen's edge the user drags up first.
  const QRect screen = window->screen()->availableGeometry();
  if (const QRect f = window->frameGeometry(); f.bottom() > screen.bottom()) window->move(window->x(), window->y() - (f.bottom() - screen.bottom()));
  window->raise();
  window->activateWindow();
  let_events_through(300);
  const QPoint at = centre_of(c);
  if (real_pointer()) {
    QWidget* top = QApplication::widgetAt(at);
    EXPECT_TRUE(top == c || c->isAncestorOf(top)) << c->objectName().toStdString() << " lies under "
                                                  << (top ? top->objectName().toStdString() : "nothing");
    run_program("/usr/bin/xdotool", {"mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
    let_events_through(400);
    return;
  }
  QWidget* top = window->childAt(window->mapFromGlobal(at));
  ASSERT_NE(top, nullptr);
  const QPointF in = top->mapFromGlobal(QPointF(at));
  QMouseEvent down(QEvent::MouseButtonPress, in, QPointF(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(top, &down);
  QMouseEvent up(QEvent::MouseButtonRelease, in, QPointF(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(top, &up);
  let_events_through(100);
}

QStringList items_of(QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// The user's road to a sweep in a folder of its own: repeat settings on,
// xl varied over three values, 基本データ保存 into a new folder, then
// 連続保存. The base save names the base data and its folder; every deck of
// the sweep goes there; the main window's list and status line follow the
// run as it goes and show its end at once; a result of a sweep deck reads
// without a word about a missing parameter picture (the sweep saves none).
TEST(RepeatedRuns, TheBaseSaveChoosesTheFolderAndNameOfTheSweep) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Japanese");
    ProgramUnderTest t(english);
    t.start();
    t.run_script(t.copy_in(fixture("beam_xl.kva")));
    Session& s = t.session();
    ui::TForm1& form1 = t.program().main_window();
    auto& w = static_cast<params::ui::TForm17&>(t.window("Form17"));
    // The parameter window by its menu item ("window and box").
    choose_menu(t, "para_tomo");
    let_events_through(300);
    ASSERT_TRUE(w.isVisible());
    click_on_screen(child<QPushButton>(w, "Repeat_set"));
    ASSERT_TRUE(s.params.k_set);
    QTableView* grid2 = w.grid(2);  // the values; xl is line 1, cell 1
    const QModelIndex xl = grid2->model()->index(0, 0);
    if (real_pointer()) {
      const QPoint at = grid2->viewport()->mapToGlobal(grid2->visualRect(xl).center());
      run_program("/usr/bin/xdotool", {"mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
      let_events_through(400);
    } else {
      emit grid2->clicked(xl);
    }
    type(child<QLineEdit>(w, "Edit8Z"), QStringLiteral("3"));
    child<QComboBox>(w, "ComboBox1")->setCurrentIndex(0);  // the increment
    emit child<QComboBox>(w, "ComboBox1")->activated(0);
    type(child<QLineEdit>(w, "Edit9Z"), QStringLiteral("1"));
    click_on_screen(child<QPushButton>(w, "Panel10"));
    auto* save = child<QPushButton>(w, "save");
    EXPECT_EQ(save->text(), english ? QStringLiteral("Save Basic Data") : QStringLiteral("基本デ-タ保存"));

    // The base save into a folder the user made in the dialog.
    const fs::path folder = t.drive() / "sweeps" / "xl";
    fs::create_directories(folder);
    answering(folder / "beam.inp", [&] { click_on_screen(save); });
    ASSERT_TRUE(fs::exists(folder / "beam.inp"));
    auto* name = child<QLineEdit>(w, "Edit12");
    auto* path = child<QLineEdit>(w, "Edit13");
    EXPECT_EQ(name->text(), QStringLiteral("beam"));
    const auto shown_folder = platform::to_native_path(view::from_qstring(path->text()), s.app.drive_root);
    ASSERT_TRUE(shown_folder.has_value()) << path->text().toStdString();
    EXPECT_EQ(*shown_folder, folder) << path->text().toStdString();

    auto* derived = child<QComboBox>(w, "Edit17");
    derived->setCurrentIndex(0);
    emit derived->activated(0);
    form1.panels().text_panel();  // made at its first use
    auto* list = child<QListWidget>(form1, "list_renzoku");
    auto* status = child<QLabel>(form1, "StatusBar4");
    // What the list and the status line show whenever events go through
    // during the run, against what the run has reached.
    std::string stale;
    bool processing_seen = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      const params::RepeatState& rs = s.part<params::RepeatState>();
      if (rs.kind == params::RepeatKind::None) return;
      const QString want = view::to_qstring(s.status.status_bar4_panel0);
      if (status->text() != want && stale.empty())
        stale = "status \"" + status->text().toStdString() + "\" while the run says \"" + want.toStdString() + "\"";
      processing_seen = processing_seen || status->text().endsWith(QStringLiteral(" つめ処理中・・・"));
    });
    watch.start(5);
    const std::vector<std::string> said = answering({}, [&] { click_on_screen(child<QPushButton>(w, "BitBtn3")); });
    watch.stop();
    EXPECT_EQ(stale, "");
    EXPECT_TRUE(processing_seen);
    ASSERT_FALSE(said.empty());
    EXPECT_TRUE(QString::fromStdString(said.front()).startsWith(english ? QStringLiteral("Save in a continuous run")
                                                                        : QStringLiteral("連続保存処理を行います")))
        << said.front();

    // Every deck of the sweep in the base save's folder under its name.
    std::vector<double> tips;
    std::set<std::string> decks;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().extension() == ".inp") {
        decks.insert(e.path().filename().string());
        tips.push_back(tip_x(e.path()));
      }
    std::sort(tips.begin(), tips.end());
    // The solver line's name is the fixed tail: the number goes before it.
    EXPECT_EQ(decks, (std::set<std::string>{"beam.inp", "_1beam.inp", "_2beam.inp", "_3beam.inp"}));
    EXPECT_EQ(tips, (std::vector<double>{2, 2, 3, 4}));
    for (const auto& e : fs::recursive_directory_iterator(t.drive() / "w"))
      EXPECT_NE(e.path().extension(), ".inp") << e.path();
    // The list and the status line show the end at once.
    QStringList listed = items_of(list);
    ASSERT_EQ(listed.size(), 3);
    for (int k = 1; k <= 3; ++k) {
      const auto native = platform::to_native_path(view::from_qstring(listed[k - 1]), s.app.drive_root);
      EXPECT_TRUE(native && *native == folder / ("_" + std::to_string(k) + "beam.inp")) << listed[k - 1].toStdString();
    }
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(status->text(), QStringLiteral("リストダブルクリック　または　読込ボタンクリックで　データ読込"));
    EXPECT_EQ(name->text(), QStringLiteral("beam"));
    // And the screen shows the list's rows as the list has them.
    let_events_through(300);
    if (on_x_screen()) {
      const QRect rows(list->mapToGlobal(QPoint(0, 0)), QSize(list->width(), std::min(list->height(), 50)));
      const QImage own = list->grab(QRect(QPoint(0, 0), rows.size())).toImage().convertToFormat(QImage::Format_RGB32);
      const QImage seen = screen_picture(rows);
      EXPECT_LT(pixels_changed(own, seen), rows.width() * rows.height() / 20);
    }
    keep_screen(std::string("sweep_saved_") + (english ? "English" : "Japanese"));
    shot(form1, english ? "sweep_saved_English" : "sweep_saved_Japanese");

    // A result of a sweep deck reads without a notice of a missing picture.
    if (fs::exists("/usr/bin/ccx")) {
      run_program("/usr/bin/ccx", {"-i", "_2beam"}, folder);
      const fs::path frd = folder / "_2beam.frd";
      ASSERT_TRUE(fs::exists(frd));
      const std::vector<std::string> read_said = answering(frd, [&] { t.menu("Dread")->trigger(); });
      EXPECT_EQ(s.model.node_count, 12);
      ASSERT_TRUE(fs::exists(folder / "_2beam_Pam.txt"));
      EXPECT_FALSE(fs::exists(folder / "_2beam_temp.jpg"));
      for (const std::string& m : read_said) {
        const QString q = QString::fromStdString(m);
        EXPECT_FALSE(q.contains(QStringLiteral("パラメータファイルが存在しません")) || q.contains(QStringLiteral("JPEG"))) << m;
      }
      // Its parameter file gives the value the deck was made with.
      double xl = 0;
      for (int i = 1; i <= s.script.jyousuu_count; ++i)
        if (s.script.jyousuu_name[static_cast<std::size_t>(i)] == "xl") xl = s.script.jyousuu_value[static_cast<std::size_t>(i)];
      EXPECT_EQ(xl, 3.0);
    }
  }
}

// The save dialog offers the deck the solver line names, beside the script,
// not the deck of an earlier script.
TEST(SaveDialog, ProposesTheScriptsDeckInItsFolder) {
  ProgramUnderTest t;
  t.start();
  t.run_script(t.copy_in(example("beam.kva")));
  answering(t.drive() / "w" / "beam.inp", [&] { t.menu("Output_2")->trigger(); });
  ASSERT_TRUE(fs::exists(t.drive() / "w" / "beam.inp"));
  // The plate script in another folder.
  const fs::path plate = t.drive() / "p" / "plate.kva";
  fs::create_directories(plate.parent_path());
  fs::copy_file(fixture("plate.kva"), plate);
  t.run_script(plate);
  std::string offered;
  Session& s = t.session();
  auto& dialog = s.part<app::DeckSaveDialog>();
  const auto real = dialog.ask;
  dialog.ask = [&](Session& u, const app::DeckSaveRequest& r) -> std::optional<std::string> {
    offered = r.proposed;
    return real(u, r);  // the real dialog, answered with its proposal
  };
  pressing_return([&] { t.menu("Output_2")->trigger(); });
  dialog.ask = real;
  EXPECT_EQ(platform::to_native_path(offered, s.app.drive_root), plate.parent_path() / "plate.inp") << offered;
  EXPECT_TRUE(fs::exists(plate.parent_path() / "plate.inp"));
}

// A save over an existing deck asks once, the program's own question, and
// Return on it (its default button) writes the deck.
TEST(SaveDialog, AnOverwriteAsksOnceAndReturnSaves) {
  ProgramUnderTest t;
  t.start();
  t.run_script(t.copy_in(example("beam.kva")));
  const fs::path deck = t.drive() / "w" / "beam.inp";
  const std::vector<std::string> first = answering(deck, [&] { t.menu("Output_2")->trigger(); });
  ASSERT_TRUE(fs::exists(deck));
  EXPECT_EQ(first.size(), 1u);
  write_all(deck, "old");
  std::vector<std::string> asked;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (auto* d = qobject_cast<QFileDialog*>(w)) {
      d->selectFile(QString::fromStdString(deck.string()));
      static_cast<QDialog*>(d)->accept();
    } else if (auto* m = qobject_cast<QMessageBox*>(w)) {
      asked.push_back(m->text().toStdString());
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(m, &enter);
    }
  });
  poll.start(10);
  t.menu("Output_2")->trigger();
  poll.stop();
  ASSERT_EQ(asked.size(), 1u) << (asked.empty() ? "" : asked.front() + " / " + asked.back());
  EXPECT_NE(QString::fromStdString(asked[0]).indexOf(QString::fromUtf16(u"上書保存")), -1) << asked[0];
  EXPECT_NE(read_all(deck), "old");
}

}  // namespace
}  // namespace kv::test::e2e
