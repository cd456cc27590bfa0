// The program on a desktop: what the user's clicks leave on the screen. These
// run in the offscreen shards and again on an X server of their own, with a
// window manager and without (tests/e2e/desktop.sh).
#include <QAction>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include "common/params_state.h"
#include "e2e/e2e_support.h"
#include "editor/ui/script_window.h"
#include "help/help_window.h"
#include "help/ui/thelp.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "main_window/processing_state.h"
#include "main_window/ui/main_window.h"
#include "platform/codepage.h"
#include "results/contour_state.h"
#include "selection/bar_state.h"
#include "session/session.h"
#include "solver/solver_state.h"
#include "shell/ui/startup_windows.h"
#include "support/layout_faults.h"
#include "view/qt_text.h"

namespace kv::test::e2e {
namespace {

namespace fs = std::filesystem;

// The window manager the X server runs ("openbox"), "none", or empty offscreen.
std::string window_manager() {
  const char* wm = std::getenv("KV_DESKTOP_WM");
  return wm ? wm : "";
}

bool on_x() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Lets the X server and the window manager place what was shown.
void settle(int ms = 300) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The top-level windows on the screen, by name (menus popped up included).
std::map<QWidget*, std::string> shown_windows() {
  std::map<QWidget*, std::string> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowType() != Qt::ToolTip)
      out[w] = w->metaObject()->className() + std::string(" ") + w->objectName().toStdString();
  return out;
}

std::string names_of_new(const std::map<QWidget*, std::string>& before, const std::map<QWidget*, std::string>& after) {
  std::string s;
  for (const auto& [w, name] : after)
    if (!before.count(w)) s += name + "; ";
  return s;
}

// The stacking order of the program's windows on the X server, bottom first
// (the window manager's list, or the root's children without one).
std::vector<unsigned long> x_stacking() {
  std::vector<unsigned long> ids;
  const bool wm = window_manager() != "none";
  const ProcessResult r = wm ? run_program("/usr/bin/xprop", {"-root", "_NET_CLIENT_LIST_STACKING"})
                             : run_program("/usr/bin/xwininfo", {"-root", "-children"});
  std::string text = r.out;
  if (wm) {
    std::replace(text.begin(), text.end(), ',', ' ');
    const auto hash = text.find('#');
    std::istringstream in(hash == std::string::npos ? std::string() : text.substr(hash + 1));
    for (std::string w; in >> w;) ids.push_back(std::stoul(w, nullptr, 16));
  } else {
    // "     0x600016 "Kestrovan ...": 100x20+0+0 ..." after "N children:"; xwininfo lists top first.
    std::istringstream in(text);
    bool list = false;
    for (std::string line; std::getline(in, line);) {
      if (line.find("children:") != std::string::npos) list = true;
      else if (list && line.find("0x") != std::string::npos) ids.push_back(std::stoul(line.substr(line.find("0x")), nullptr, 16));
    }
    std::reverse(ids.begin(), ids.end());
  }
  return ids;
}

// A picture of the whole X screen for a look, kept beside the test's output.
void screenshot(const std::string& name) {
  if (!on_x()) return;
  const char* dir = std::getenv("KV_DESKTOP_SHOTS");
  if (!dir) return;
  const fs::path to = fs::path(dir) / (name + "_" + window_manager() + ".png");
  QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(to.string()));
}

// The program's windows on the screen now, bottom first: on an X server its
// stacking order.
std::vector<QWidget*> stacked_windows() {
  std::vector<QWidget*> out;
  for (unsigned long id : x_stacking())
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->internalWinId() == id && !qobject_cast<QMenu*>(w)) out.push_back(w);
  return out;
}

std::string rect_text(const QRect& r) {
  std::ostringstream o;
  o << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  return o.str();
}

QRect global_rect(const QWidget* w) { return {w->mapToGlobal(QPoint(0, 0)), w->size()}; }

// What a user needs to see of a window, in screen pixels: the main window's
// menu bar, its controls (the run slots, the status line, the parameter row,
// the buttons at the right), the legend and the model drawn; the script
// window's menu row and tool bar; the post-processing panel whole (it is all
// buttons).
std::vector<std::pair<std::string, QRect>> needed_parts(ProgramUnderTest& t, QWidget* w) {
  std::vector<std::pair<std::string, QRect>> out;
  ui::TForm1& form1 = t.program().main_window();
  if (w == &form1) {
    out.emplace_back("the main menu bar", global_rect(form1.menuBar()));
    const PictureStats drawn = measure(t.picture());
    if (drawn.drawn.isValid()) out.emplace_back("the model", drawn.drawn.translated(form1.mapToGlobal(QPoint(0, 0))));
    const auto& b = t.session().contour.scale_box;
    if (t.session().contour.post_mode && b.height > 0)
      out.emplace_back("the legend", QRect(form1.mapToGlobal(QPoint(b.left, b.top)), QSize(std::max(b.width, 150), b.height)));
    // Every child of the client is a control (the picture is drawn on the window).
    for (QObject* o : form1.centralWidget()->children())
      if (auto* c = qobject_cast<QWidget*>(o); c && c->isVisible())
        out.emplace_back("the main window's " + c->objectName().toStdString(), global_rect(c));
  } else if (w == &t.program().script_window()) {
    ui::TForm2& form2 = t.program().script_window();
    out.emplace_back("the script window's menu row", global_rect(form2.menuBar()));
    out.emplace_back("the script window's tool bar", form2.tool_row());
  } else if (w == &t.window("Form11")) {
    out.emplace_back("the post panel", w->frameGeometry());
  }
  return out;
}

// Every window higher in the stacking order leaves the needed parts of those
// below it uncovered, and every window stands inside the screen.
std::string covered(ProgramUnderTest& t, const std::string& when) {
  std::string out;
  const std::vector<QWidget*> order = stacked_windows();
  for (std::size_t i = 0; i < order.size(); ++i)
    for (const auto& [part, r] : needed_parts(t, order[i]))
      for (std::size_t j = i + 1; j < order.size(); ++j)
        if (order[j]->frameGeometry().intersects(r))
          out += when + ": " + order[j]->objectName().toStdString() + " at " + rect_text(order[j]->frameGeometry()) +
                 " covers " + part + " at " + rect_text(r) + "\n";
  for (QWidget* w : order)
    if (const QRect screen = w->screen()->geometry(); !screen.contains(w->frameGeometry()))
      out += when + ": " + w->objectName().toStdString() + " at " + rect_text(w->frameGeometry()) + " runs off the screen " +
             rect_text(screen) + "\n";
  return out;
}

// The share of the model's pixels, as the main window shows them, that the
// X screen shows: what another window covers is lost.
double model_seen(ProgramUnderTest& t) {
  ui::TForm1& form1 = t.program().main_window();
  const QImage own = form1.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect drawn = measure(t.picture()).drawn & own.rect();
  if (!drawn.isValid()) return 0;
  const QPoint origin = form1.mapToGlobal(QPoint(0, 0));
  const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  long long same = 0, all = 0;
  for (int y = drawn.top(); y <= drawn.bottom(); y += 2)
    for (int x = drawn.left(); x <= drawn.right(); x += 2) {
      ++all;
      const QPoint at = QPoint(x, y) + origin;
      if (screen.rect().contains(at) && (screen.pixel(at) & 0xFFFFFF) == (own.pixel(x, y) & 0xFFFFFF)) ++same;
    }
  return all ? static_cast<double>(same) / static_cast<double>(all) : 0;
}

// The states a user reaches one after another: a run of the beam's script,
// a read of its results, a read of its deck (a mesh), the results read
// again (the reads when the solver is installed).
void run_and_read(ProgramUnderTest& t, const std::function<void(const std::string&)>& check) {
  const fs::path script = t.copy_in(example("beam.kva"));
  t.run_script(script);
  settle(1300);
  check("after a run");
  if (!fs::exists("/usr/bin/ccx")) return;
  const fs::path deck = t.drive() / "w" / "beam.inp";
  answering(deck, [&] { t.menu("Output_2")->trigger(); });
  run_program("/usr/bin/ccx", {"-i", "beam"}, deck.parent_path());
  answering(t.drive() / "w" / "beam.frd", [&] { t.menu("Dread")->trigger(); });
  settle(1300);
  check("after a read");
  answering(deck, [&] { t.menu("Read_CALX")->trigger(); });
  settle(1300);
  check("after a mesh read");
  answering(t.drive() / "w" / "beam.frd", [&] { t.menu("Dread")->trigger(); });
  settle(1300);
  check("after a second read");
}

// A name for a screenshot from the state's words.
std::string shot_name(std::string when) {
  std::replace(when.begin(), when.end(), ' ', '_');
  return when;
}

// Every tool window belongs to the main window: a click in the main view
// (which a window manager answers by raising the main window) leaves each
// of them in front of it.
TEST(Desktop, AClickInTheViewLeavesEveryToolWindowInFront) {
  ProgramUnderTest t;
  if (!on_x()) GTEST_SKIP() << "needs an X server";
  t.start();
  settle(800);
  ui::TForm1& form1 = t.program().main_window();
  auto check = [&](const std::string& when) {
    std::vector<QWidget*> tools;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != &form1 && w->isVisible() && w->isWindow() && !qobject_cast<QMenu*>(w) && w->windowType() != Qt::ToolTip) {
        EXPECT_EQ(w->windowHandle() ? w->windowHandle()->transientParent() : nullptr, form1.windowHandle())
            << when << ": " << w->objectName().toStdString() << " has no owner";
        tools.push_back(w);
      }
    ASSERT_FALSE(tools.empty()) << when;
    // A point of the view no window covers.
    QPoint at;
    const QRect view = global_rect(form1.centralWidget());
    for (int y = view.bottom() - 20; y > view.top() && at.isNull(); y -= 20)
      for (int x = view.left() + 20; x < view.right() && at.isNull(); x += 20)
        if (std::none_of(tools.begin(), tools.end(), [&](QWidget* w) { return w->frameGeometry().contains(x, y); }) &&
            form1.childAt(form1.mapFromGlobal(QPoint(x, y))) == form1.centralWidget())
          at = QPoint(x, y);
    ASSERT_FALSE(at.isNull()) << when << ": the view is covered whole";
    run_program("/usr/bin/xdotool", {"mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
    settle(800);
    const std::vector<QWidget*> order = stacked_windows();
    const auto main_at = std::find(order.begin(), order.end(), &form1);
    ASSERT_NE(main_at, order.end()) << when;
    for (QWidget* w : tools)
      EXPECT_GT(std::find(order.begin(), order.end(), w), main_at)
          << when << ": " << w->objectName().toStdString() << " went behind the main window after a click at "
          << at.x() << "," << at.y();
    screenshot("click_in_view_" + shot_name(when));
  };
  check("after start");
  run_and_read(t, check);
}

// The places the windows open at, in both languages, leave what the user
// needs uncovered and stand on the screen: after start, after a run, after
// a read of results, of a mesh and of results again; and the same after an
// exit and a new start, which takes the places from the settings the exit
// wrote. The model drawn is seen on the screen in each of these states.
TEST(Desktop, TheWindowsLeaveTheMenusTheButtonsTheLegendAndTheModelUncovered) {
  for (const bool english : {false, true}) {
    const std::string language = english ? "English" : "Japanese";
    ProgramUnderTest t(english);
    if (!on_x()) GTEST_SKIP() << "needs an X server";
    t.start();
    std::string faults;
    for (const std::string start : {"start", "restart"}) {
      settle(1300);
      faults += covered(t, language + " after " + start);
      screenshot("places_" + start + "_" + language);
      run_and_read(t, [&](const std::string& when) {
        faults += covered(t, language + " " + when + " (" + start + ")");
        screenshot("places_" + shot_name(when) + "_" + start + "_" + language);
        // The model is drawn where it can be seen.
        EXPECT_TRUE(measure(t.picture()).drawn.isValid()) << language << " " << when << " (" << start << ")";
        EXPECT_GT(model_seen(t), 0.97) << language << " " << when << " (" << start << "): the model is hidden on the screen";
      });
      if (start == "restart") break;
      // Exit, answered Yes: the settings with the windows' places are written.
      answering({}, [&] { t.program().main_window().close(); });
      ASSERT_FALSE(t.program().main_window().isVisible()) << language << ": the program stayed after the exit";
      t.restart();
    }
    EXPECT_EQ(faults, "");
  }
}

// The user moves a window: by its title bar with a window manager, with a
// window tool without one. `to`: where its outer top left is to go. A busy
// window manager may miss the press or the last move of a drag: the user
// looks and drags again, up to three times in all.
void drag_window(QWidget& w, QPoint to, int tries = 3) {
  const QRect f = w.frameGeometry();
  const auto n = [](int v) { return std::to_string(v); };
  if (window_manager() == "none") {
    run_program("/usr/bin/xdotool", {"windowmove", n(static_cast<int>(w.winId())), n(to.x()), n(to.y())});
  } else {
    // A point of its title bar no other window covers.
    QPoint grip(f.left() + f.width() / 2, f.top() + std::max(3, (w.geometry().top() - f.top()) / 2));
    for (int x = f.left() + 30; x < f.right() - 80; x += 20) {
      const QPoint p(x, grip.y());
      const auto covers = [&](QWidget* o) { return o != &w && o->isVisible() && o->frameGeometry().contains(p); };
      const QWidgetList tops = QApplication::topLevelWidgets();
      if (std::none_of(tops.begin(), tops.end(), covers)) {
        grip = p;
        break;
      }
    }
    const QPoint end = grip + (to - f.topLeft());
    run_program("/usr/bin/xdotool", {"mousemove", n(grip.x()), n(grip.y()), "sleep", "0.1", "mousedown", "1", "sleep",
                                     "0.15", "mousemove", n(grip.x() + 10), n(grip.y() + 10), "sleep", "0.2",
                                     "mousemove", n(end.x()), n(end.y()), "sleep", "0.3", "mouseup", "1"});
  }
  // Until the window stands still where it went (the window manager and the
  // program may take a while under load).
  settle(400);
  QElapsedTimer waited;
  waited.start();
  for (QPoint last = w.frameGeometry().topLeft(); waited.elapsed() < 3000;) {
    settle(200);
    const QPoint now = w.frameGeometry().topLeft();
    if (now == last && (now - to).manhattanLength() <= 12) break;
    last = now;
  }
  if (tries > 1 && (w.frameGeometry().topLeft() - to).manhattanLength() > 12) drag_window(w, to, tries - 1);
}

// A window the user put over the model, in both languages, stays where the
// user put it through a menu item, a run and the reads; the view panel the
// user moved then (the settings keep its place; the filter bar docks at its
// right) stays through new starts and a run after them; and the main window
// opens where it stood, to the pixel, at each new start.
TEST(Desktop, AWindowTheUserMovedStaysThroughMenusRunsReadsAndARestart) {
  for (const bool english : {false, true}) {
    const std::string language = english ? "English" : "Japanese";
    ProgramUnderTest t(english);
    if (!on_x()) GTEST_SKIP() << "needs an X server";
    t.start();
    t.run_script(t.copy_in(example("beam.kva")));
    settle(3000);  // the windows the run opened framed and placed, as a user sees them
    ui::TForm1& form1 = t.program().main_window();
    const QRect view = global_rect(form1.centralWidget());
    const QRect screen = form1.screen()->availableGeometry();
    // The pointer away from the filter bar: moving over it docks the view panel at its left.
    const auto pointer_away = [&] {
      run_program("/usr/bin/xdotool", {"mousemove", std::to_string(screen.right() - 5), std::to_string(screen.bottom() - 5)});
      settle(300);
    };
    // The filter bar a run opened, over the middle of the model.
    QWidget* bar = &t.window("Form4");
    ASSERT_TRUE(bar->isVisible()) << language;
    const int bar_w = bar->frameGeometry().width();
    const QPoint to(std::clamp(view.center().x() - bar_w / 2, screen.left(), screen.right() + 1 - bar_w), view.center().y());
    drag_window(*bar, to);
    pointer_away();
    const QPoint put = bar->pos();
    EXPECT_LE((put - to).manhattanLength(), 12) << language << ": the filter bar did not follow the drag, it is at "
                                                << rect_text(bar->frameGeometry());
    screenshot("moved_by_user_" + language);
    std::string moved;
    auto check_at = [&](const std::string& when, const char* name, const QPoint& at) {
      const QWidget& w = t.window(name);
      if (w.pos() != at)
        moved += language + " " + when + ": " + name + " went from " + std::to_string(at.x()) + "," +
                 std::to_string(at.y()) + " to " + rect_text(w.frameGeometry()) + "\n";
    };
    t.menu("h_zahyou_2")->trigger();
    settle(800);
    check_at("after a menu item", "Form4", put);
    run_and_read(t, [&](const std::string& when) { check_at(when, "Form4", put); });
    screenshot("moved_by_user_after_reads_" + language);
    // The view panel a little lower (above the main window, where the
    // settings keep it), else right, of where the program put it: a window
    // manager resists a drag into a window that stands edge to edge with it.
    QWidget* panel = &t.window("Form7");
    ASSERT_TRUE(panel->isVisible()) << language;
    const int room = t.program().main_window().frameGeometry().top() - 1 - panel->frameGeometry().bottom();
    const QPoint panel_to = panel->pos() + (room >= 12 ? QPoint(0, 10) : QPoint(40, 0));
    drag_window(*panel, panel_to);
    pointer_away();
    settle(1000);
    if (panel->pos() != panel_to) {
      // A window manager may hold a short drag at a neighbour's edge: the
      // user drags once more.
      drag_window(*panel, panel_to);
      pointer_away();
      settle(1000);
    }
    const QPoint panel_put = panel->pos();
    EXPECT_EQ(panel_put, panel_to) << language << ": the view panel did not follow the drag, it is at "
                                   << rect_text(panel->frameGeometry());
    const QRect main_at = t.program().main_window().frameGeometry();
    for (int start = 1; start <= 2; ++start) {
      answering({}, [&] { t.program().main_window().close(); });
      ASSERT_FALSE(t.program().main_window().isVisible()) << language << ": the program stayed after the exit";
      t.restart();
      settle(1500);
      const std::string when = "after new start " + std::to_string(start);
      check_at(when, "Form7", panel_put);
      if (const QRect m = t.program().main_window().frameGeometry(); m != main_at)
        moved += language + " " + when + ": the main window went from " + rect_text(main_at) + " to " + rect_text(m) + "\n";
    }
    t.run_script(t.copy_in(example("beam.kva")));
    settle(1300);
    check_at("after a run after the new starts", "Form7", panel_put);
    screenshot("moved_by_user_after_restart_" + language);
    EXPECT_EQ(moved, "");
  }
}

// The help window opens beside the main window, and there again after a
// new start; dragged by the user, it stays where it was put through a menu
// item and its closing and opening, and opens there after new starts.
TEST(Desktop, TheHelpWindowTheUserMovedOpensThereAfterARestart) {
  for (const bool english : {false, true}) {
    const std::string language = english ? "English" : "Japanese";
    ProgramUnderTest t(english);
    if (!on_x()) GTEST_SKIP() << "needs an X server";
    t.start();
    // Until the help stands still and a window manager has framed it (a busy one takes a while).
    const auto until_still = [&] {
      QWidget& help = t.window("HELP");
      QElapsedTimer waited;
      waited.start();
      for (QRect last = help.frameGeometry(); waited.elapsed() < 5000;) {
        settle(300);
        const QRect now = help.frameGeometry();
        if (now == last && (window_manager() == "none" || now != help.geometry())) break;
        last = now;
      }
    };
    const auto help_item = [&] {
      answering({}, [&] {
        EXPECT_TRUE(click_menu(t.program().main_window(), "HELP_EX")) << language;
        settle(1000);
      });
      until_still();
    };
    const auto new_start = [&] {
      answering({}, [&] { t.program().main_window().close(); });
      ASSERT_FALSE(t.program().main_window().isVisible()) << language << ": the program stayed after the exit";
      t.restart();
      settle(1500);
    };
    std::string moved;
    const auto check_at = [&](const std::string& when, const QRect& at) {
      QWidget& help = t.window("HELP");
      if (!help.isVisible())
        moved += language + " " + when + ": the help window is not shown\n";
      else if (help.frameGeometry() != at)
        moved += language + " " + when + ": the help window went from " + rect_text(at) + " to " + rect_text(help.frameGeometry()) + "\n";
    };
    help_item();
    const QRect beside = t.window("HELP").frameGeometry();
    ASSERT_TRUE(t.window("HELP").isVisible()) << language;
    screenshot("help_beside_" + language);
    new_start();
    help_item();
    check_at("opened after a new start", beside);
    // Dragged left, over the main window's model.
    QWidget* help = &t.window("HELP");
    const QPoint to(std::max(0, beside.left() - 300), beside.top());
    drag_window(*help, to);
    settle(600);
    const QRect put = help->frameGeometry();
    EXPECT_LE((put.topLeft() - to).manhattanLength(), 12) << language << ": the help did not follow the drag, it is at " << rect_text(put);
    t.menu("h_zahyou_2")->trigger();
    settle(800);
    check_at("after a menu item", put);
    // Closed by Escape and opened again by its menu item (whose head the help may cover now).
    answering({}, [&] {
      key(help->focusWidget() ? help->focusWidget() : help, Qt::Key_Escape);
      settle(1000);
    });
    EXPECT_FALSE(help->isVisible()) << language;
    answering({}, [&] {
      t.menu("HELP_EX")->trigger();
      settle(1000);
    });
    until_still();
    check_at("closed and opened again", put);
    for (int start = 1; start <= 2; ++start) {
      new_start();
      help_item();
      // The settings keep its place, not its size.
      if (t.window("HELP").pos() != put.topLeft())
        moved += language + " after new start " + std::to_string(start) + ": the help window went from " + rect_text(put) +
                 " to " + rect_text(t.window("HELP").frameGeometry()) + "\n";
    }
    screenshot("help_moved_by_user_after_restart_" + language);
    // Dragged lower, its foot past the screen's, and the program ended at
    // once: it opens at that place, shortened to the screen.
    help = &t.window("HELP");
    const QPoint lower = help->frameGeometry().topLeft() + QPoint(0, 40);
    drag_window(*help, lower);
    const QPoint put_lower = help->pos();
    EXPECT_LE((put_lower - lower).manhattanLength(), 12) << language << ": the help did not follow the drag, it is at " << rect_text(help->frameGeometry());
    new_start();
    help_item();
    const QRect f = t.window("HELP").frameGeometry();
    if (f.topLeft() != put_lower || f.bottom() > t.window("HELP").screen()->availableGeometry().bottom())
      moved += language + " after a new start, put lower: the help window went from " + std::to_string(put_lower.x()) + "," +
               std::to_string(put_lower.y()) + " to " + rect_text(f) + "\n";
    EXPECT_EQ(moved, "");
  }
}

// Every window a user opens can be closed from inside it, also without a
// window manager: the node and element list and the graph window by Escape
// and by the menu item that opened them.
TEST(Desktop, TheListAndGraphWindowsCloseByEscapeAndByTheirMenuItems) {
  ProgramUnderTest t(true);
  if (!on_x()) GTEST_SKIP() << "needs an X server";
  t.start();
  t.run_script(t.copy_in(example("beam.kva")));
  settle(1300);
  for (const auto& [name, item] : {std::pair{"Form6", "jyouhou_h"}, std::pair{"Form10", "h_Graph"}}) {
    QWidget& w = t.window(name);
    t.menu(item)->trigger();
    settle(800);
    ASSERT_TRUE(w.isVisible()) << item << " opened no window";
    w.raise();
    w.activateWindow();
    settle(500);
    run_program("/usr/bin/xdotool", {"key", "Escape"});
    settle(800);
    EXPECT_FALSE(w.isVisible()) << name << " stayed after Escape";
    t.menu(item)->trigger();
    settle(800);
    EXPECT_TRUE(w.isVisible()) << item << " did not open its window again";
    t.menu(item)->trigger();
    settle(800);
    EXPECT_FALSE(w.isVisible()) << item << " did not close its window";
  }
}

// A tool window under another comes to the front at a click on what shows
// of it, with a window manager or without one (where nobody else raises
// it), and closes by its own button: the node/element list window and the
// information window over each other, in both languages.
TEST(Desktop, AToolWindowClickedComesToTheFrontAndClosesByItsButton) {
  for (const bool english : {false, true}) {
    const std::string language = english ? "English" : "Japanese";
    ProgramUnderTest t(english);
    if (!on_x()) GTEST_SKIP() << "needs an X server";
    t.start();
    t.run_script(t.copy_in(example("beam.kva")));
    settle(1300);
    choose_menu(t, "jyouhou_h");
    settle(900);
    choose_menu(t, "V_info");
    settle(900);
    QWidget& info = t.window("Form13");
    QWidget& list = t.window("Form6");
    ASSERT_TRUE(info.isVisible() && list.isVisible()) << language;
    auto above = [](QWidget& a, QWidget& b) {
      const std::vector<QWidget*> order = stacked_windows();
      return std::find(order.begin(), order.end(), &a) > std::find(order.begin(), order.end(), &b);
    };
    // A place of w's own ground (no control) that the screen shows.
    auto ground_of = [](QWidget& w) -> std::optional<QPoint> {
      const QRect g = global_rect(&w);
      for (int y = g.top() + 3; y < g.bottom() - 3; y += 5)
        for (int x = g.left() + 3; x < g.right() - 3; x += 5)
          if (QWidget* there = QApplication::widgetAt(QPoint(x, y)); there && there->window() == &w &&
              !qobject_cast<QAbstractButton*>(there) && !qobject_cast<QLineEdit*>(there) &&
              !qobject_cast<QComboBox*>(there) && !qobject_cast<QAbstractScrollArea*>(there) &&
              !qobject_cast<QAbstractScrollArea*>(there->parentWidget()))
            return QPoint(x, y);
      return std::nullopt;
    };
    auto xclick = [](QPoint at) {
      run_program("/usr/bin/xdotool", {"mousemove", "--sync", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
      settle(700);
    };
    screenshot("info_over_list_" + language);
    // The list window clicked goes over the information window; the
    // information window clicked comes back over it.
    if (info.frameGeometry().intersects(list.frameGeometry())) {
      const std::optional<QPoint> on_list = ground_of(list);
      ASSERT_TRUE(on_list) << language << ": nothing of the list window shows";
      xclick(*on_list);
      EXPECT_TRUE(above(list, info)) << language << ": the list window clicked stayed under the information window";
      screenshot("list_clicked_" + language);
    }
    auto* close = info.findChild<QPushButton*>(QStringLiteral("Panel3"));
    ASSERT_NE(close, nullptr);
    if (const std::optional<QPoint> on_info = ground_of(info)) {
      xclick(*on_info);
      EXPECT_TRUE(above(info, list)) << language << ": the information window clicked stayed under the list window";
    } else {
      // Wholly under the list window: that one closes by Escape first.
      list.activateWindow();
      settle(300);
      run_program("/usr/bin/xdotool", {"key", "Escape"});
      settle(700);
      EXPECT_FALSE(list.isVisible()) << language;
    }
    screenshot("info_clicked_" + language);
    EXPECT_EQ(QApplication::widgetAt(centre_of(close)), close) << language << ": its Close button is still covered";
    xclick(centre_of(close));
    EXPECT_FALSE(info.isVisible()) << language << ": its Close button did not close it";
  }
}

// The node/element list window, as wide as most of the screen, opens where
// the model and the main menu bar stay in sight when the screen has such a
// place: in both languages, opened and closed by clicks on its menu item.
TEST(Desktop, TheListWindowOpensOffTheModelWhereTheScreenHasRoom) {
  for (const bool english : {false, true}) {
    const std::string language = english ? "English" : "Japanese";
    SCOPED_TRACE(language);
    ProgramUnderTest t(english);
    if (!on_x()) GTEST_SKIP() << "needs an X server";
    t.start();
    t.run_script(t.copy_in(example("beam.kva")));
    settle(1300);
    ui::TForm1& form1 = t.program().main_window();
    QWidget& lists = t.window("Form6");
    // The script window keeps its size through the list window's open and
    // close and a new start: opening a tool window takes none of it.
    const QSize script_size = t.window("Form2").size();
    std::string script_sizes;
    const auto script_kept = [&](const std::string& when) {
      if (const QSize now = t.window("Form2").size(); now != script_size)
        script_sizes += when + ": " + std::to_string(now.width()) + "x" + std::to_string(now.height()) + " from " +
                        std::to_string(script_size.width()) + "x" + std::to_string(script_size.height()) + "; ";
    };
    answering({}, [&] { EXPECT_TRUE(click_menu(form1, "jyouhou_h")); });
    settle(1300);
    ASSERT_TRUE(lists.isVisible());
    script_kept("with the list window open");
    screenshot("list_window_open_" + language);
    const QRect f = lists.frameGeometry(), screen = lists.screen()->availableGeometry();
    EXPECT_TRUE(lists.screen()->geometry().contains(f)) << rect_text(f) << " runs off the screen";
    EXPECT_FALSE(f.intersects(global_rect(form1.menuBar()))) << rect_text(f) << " covers the main menu bar";
    const QRect model = measure(t.picture()).drawn.translated(form1.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(model.isValid());
    bool room = false;
    for (int y = screen.top(); y + f.height() <= screen.bottom() + 1 && !room; y += 8)
      for (int x = screen.left(); x + f.width() <= screen.right() + 1 && !room; x += 8) {
        const QRect there(x, y, f.width(), f.height());
        room = !there.intersects(model) && !there.intersects(global_rect(form1.menuBar()));
      }
    if (room) {
      EXPECT_FALSE(f.intersects(model)) << rect_text(f) << " covers the model at " << rect_text(model);
    }
    answering({}, [&] { EXPECT_TRUE(click_menu(form1, "jyouhou_h")); });
    settle(1300);
    EXPECT_FALSE(lists.isVisible());
    script_kept("after the list window closed");
    answering({}, [&] { t.program().main_window().close(); });
    t.restart();
    settle(1500);
    script_kept("after a new start");
    EXPECT_EQ(script_sizes, "");
  }
}

// Whether the X server shows the window (mapped, not minimised).
bool x_viewable(const QWidget& w) {
  const std::string info = run_program("/usr/bin/xwininfo", {"-id", std::to_string(w.internalWinId())}).out;
  return info.find("IsViewable") != std::string::npos;
}

// The user minimises the post panel (its "_" focuses it first, then the
// window manager is asked): the main window stays on the screen, in both
// languages; minimised from its own title bar the main window goes.
TEST(Desktop, MinimisingAToolWindowLeavesTheMainWindowOnTheScreen) {
  if (window_manager() == "none") GTEST_SKIP() << "no window manager: no minimise";
  if (!fs::exists("/usr/bin/ccx")) GTEST_SKIP() << "needs the solver for a result";
  for (const bool english : {false, true}) {
    const std::string language = english ? "English" : "Japanese";
    SCOPED_TRACE(language);
    ProgramUnderTest t(english);
    if (!on_x()) GTEST_SKIP() << "needs an X server";
    t.start();
    const fs::path deck = run_beam_and_write_deck(t);
    run_program("/usr/bin/ccx", {"-i", "beam"}, deck.parent_path());
    answering(t.drive() / "w" / "beam.frd", [&] { t.menu("Dread")->trigger(); });
    settle(1300);
    ui::TForm1& form1 = t.program().main_window();
    QWidget& post = t.window("Form11");
    ASSERT_TRUE(post.isVisible());
    ASSERT_TRUE(x_viewable(form1));
    for (QWidget* tool : {&post, &t.window("Form7")}) {
      tool->activateWindow();
      settle(500);
      run_program("/usr/bin/xdotool", {"windowminimize", std::to_string(tool->internalWinId())});
      settle(1500);
      screenshot("minimised_" + tool->objectName().toStdString() + "_" + language);
      EXPECT_TRUE(x_viewable(form1)) << "minimising " << tool->objectName().toStdString() << " hid the main window";
      EXPECT_FALSE(form1.isMinimized()) << tool->objectName().toStdString();
    }
    // The main window's own minimise is the user's.
    form1.activateWindow();
    settle(500);
    run_program("/usr/bin/xdotool", {"windowminimize", std::to_string(form1.internalWinId())});
    settle(1500);
    EXPECT_FALSE(x_viewable(form1)) << "the main window did not minimise from its own title bar";
    form1.showNormal();
    settle(800);
  }
}

// How a look at the main window's controls counts: two controls on each
// other where either stands below `within` (not only both), and a control
// another window hides on the screen (its pixels there not the window's own).
struct LookAt {
  bool either_on_other = false;
  bool hidden_on_screen = false;
};

// What of the main window a user cannot use where it stands, below
// `within` (the client, the status bar, a panel): a control cut by the
// window or by its panel, a text cut short, two controls on each other, and
// as `how` asks a control hidden on the screen.
std::string unusable_controls(ui::TForm1& form1, QWidget* within, LookAt how) {
  std::string out;
  const QString prefix = QStringLiteral("Form1.");
  const auto inside = [&](const QString& name) {
    QWidget* c = form1.findChild<QWidget*>(name);
    return c && (c == within || within->isAncestorOf(c));
  };
  std::istringstream lines(faults_of(form1));
  for (std::string line; std::getline(lines, line);) {
    // Form1.<name>: ... is cut to ... / "text" needs ... px
    // or Form1.<name> <rect> and <name> <rect> lie on each other
    const QString l = QString::fromStdString(line);
    if (!l.startsWith(prefix)) continue;
    const QString rest = l.mid(prefix.size());
    if (l.endsWith(QStringLiteral(" lie on each other"))) {
      const QStringList words = rest.split(QLatin1Char(' '));
      if (words.size() > 4 && (how.either_on_other ? inside(words[0]) || inside(words[4]) : inside(words[0]) && inside(words[4])))
        out += line + "\n";
    } else if (inside(rest.left(rest.indexOf(QLatin1Char(':')))) &&
               (l.contains(QStringLiteral(" is cut to ")) || l.contains(QStringLiteral(" px, has ")))) {
      out += line + "\n";
    }
  }
  if (!how.hidden_on_screen || !on_x()) return out;
  const QImage own = form1.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint origin = form1.mapToGlobal(QPoint(0, 0));
  const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  for (QWidget* c : within->findChildren<QWidget*>()) {
    if (!c->isVisible() || !is_control(c) || is_part_of_control(c, &form1)) continue;
    const QRect r(c->mapTo(&form1, QPoint(0, 0)), c->size());
    long long same = 0, all = 0;
    for (int y = r.top(); y <= r.bottom(); y += 2)
      for (int x = r.left(); x <= r.right(); x += 2) {
        if (!own.rect().contains(x, y)) continue;
        ++all;
        const QPoint at = origin + QPoint(x, y);
        same += screen.rect().contains(at) && screen.pixel(at) == own.pixel(x, y);
      }
    if (all > 0 && same < all * 9 / 10)
      out += name_of(c) + " at " + rect_text(global_rect(c)) + " is " + std::to_string(100 - 100 * same / all) +
             "% hidden on the screen\n";
  }
  return out;
}

// The main window in both languages, at start, after a run and the reads,
// and maximised and back again: every control of its client and status bar
// whole, none on another nor hidden by a tool window; the windows the
// program placed off its menu bar, legend and model; after a maximise and
// its undoing the model fitted to the view (as a fit asked for draws it).
TEST(Desktop, TheMainWindowsControlsStayWholeAndTheModelFittedThroughRunsReadsAndAMaximise) {
  for (const bool english : {false, true}) {
    const std::string language = english ? "English" : "Japanese";
    ProgramUnderTest t(english);
    if (!on_x()) GTEST_SKIP() << "needs an X server";
    t.start();
    settle(1300);
    ui::TForm1& form1 = t.program().main_window();
    std::string faults;
    auto look = [&](const std::string& when) {
      settle(300);
      for (QWidget* within : {form1.centralWidget(), static_cast<QWidget*>(form1.statusBar())})
        if (const std::string found = unusable_controls(form1, within, {.either_on_other = true}); !found.empty())
          faults += language + " " + when + " (main window " + rect_text(form1.frameGeometry()) + "):\n" + found;
      // Where the screen holds no free place a window may lie on the model
      // or controls; the menu bar, the legend and the screen's edges hold.
      std::istringstream over(covered(t, language + " " + when));
      for (std::string line; std::getline(over, line);)
        if (line.find("the main menu bar") != std::string::npos || line.find("the legend") != std::string::npos ||
            line.find("runs off the screen") != std::string::npos)
          faults += line + "\n";
      // The parameter picture, whole, at or past its corner of the screen,
      // off the main window's title bar.
      if (QWidget& picture = t.window("Form14"); picture.isVisible()) {
        const QRect f = picture.frameGeometry(), main = form1.frameGeometry();
        const QRect title(main.left(), main.top(), main.width(), form1.geometry().top() - main.top());
        const QWidget* image = picture.findChild<QWidget*>(QStringLiteral("Image1"));
        if (f.left() < 80 || f.top() < 100 || f.intersects(title) || !picture.rect().contains(image->geometry()))
          faults += language + " " + when + ": the parameter picture at " + rect_text(f) + " (its picture " +
                    rect_text(image->geometry()) + "), the main window's title bar at " + rect_text(title) + "\n";
      }
      screenshot("controls_whole_" + shot_name(when) + "_" + language);
    };
    look("after start");
    run_and_read(t, look);
    // The window's size changed by its state, as the title bar's button does.
    struct Change {
      const char* when;
      std::function<void()> make;
    };
    const Change changes[] = {{"maximised", [&] { form1.showMaximized(); }},
                              {"back from maximised", [&] { form1.showNormal(); }}};
    for (const Change& c : changes) {
      const QRect before = form1.frameGeometry();
      c.make();
      settle(1500);
      if (window_manager() != "none") {
        EXPECT_NE(form1.frameGeometry().size(), before.size()) << language << " " << c.when << ": the size stayed";
      }
      look(c.when);
      const QRect drawn = measure(t.picture()).drawn;
      // The fit a user asks for, drawn again from the same view.
      t.program().ui().fit_view();
      settle(300);
      const QRect fitted = measure(t.picture()).drawn;
      EXPECT_TRUE(fitted.isValid()) << language << " " << c.when;
      EXPECT_LE((drawn.topLeft() - fitted.topLeft()).manhattanLength() + (drawn.bottomRight() - fitted.bottomRight()).manhattanLength(), 8)
          << language << " " << c.when << ": the model drawn at " << rect_text(drawn) << ", fitted at " << rect_text(fitted);
    }
    EXPECT_EQ(faults, "");
  }
}

// The main window is never narrower than its own controls need, in both
// languages, whatever room the script window beside it gets: after the
// model-size panel, a start, the size/design and solver panels opened by
// their menu items (closed by a click on Exit, a Check clicked where it
// stands), a run and a read, every control stands whole and seen.
TEST(Desktop, TheMainWindowsControlsAreWholeAndReachedByClicksAtTheirPlaces) {
  for (const bool english : {true, false}) {
    const std::string language = english ? "English" : "Japanese";
    SCOPED_TRACE(language);
    ProgramUnderTest t(english, true);
    if (!on_x() || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "needs an X server and xdotool";
    ui::TForm1& form1 = t.program().main_window();
    QWidget* client = form1.centralWidget();
    std::string faults;
    auto look = [&](const std::string& when, QWidget* within) {
      settle(300);
      const std::string found = unusable_controls(form1, within, {.hidden_on_screen = true});
      if (!found.empty()) faults += language + " " + when + " (main window " + rect_text(form1.frameGeometry()) + "):\n" + found;
      screenshot("controls_whole_" + shot_name(when) + "_" + language);
    };
    // The model-size panel of a first start, its preset cells read whole.
    answering({}, [&] { ASSERT_TRUE(t.program().start()); });
    ui::CapacityPanel& capa = t.program().windows().capacity_panel();
    ASSERT_TRUE(capa.isVisible());
    settle(1300);
    look("at the model-size panel", &capa);
    answering({}, [&] { EXPECT_TRUE(click_on_screen(capa.start_button())) << "the model-size panel's Start"; });
    settle(1300);
    ASSERT_FALSE(capa.isVisible()) << "the model-size panel stayed after a click on its Start";
    look("after start", client);
    look("after start, its status bar", form1.statusBar());

    // The size/design panel, closed by its Exit where the screen shows it.
    choose_menu(t, "kidou_mac");
    settle(800);
    auto* design = form1.findChild<QWidget*>(QStringLiteral("Set_Whole_Style"));
    auto* exit = design ? design->findChild<QPushButton*>(QStringLiteral("Panel30")) : nullptr;
    ASSERT_TRUE(design && exit);
    ASSERT_TRUE(design->isVisible()) << "kidou_mac opened no design panel";
    look("with the design panel", design);
    answering({}, [&] { EXPECT_TRUE(click_on_screen(exit)) << "the design panel's Exit at " << rect_text(global_rect(exit)); });
    settle(1300);
    EXPECT_FALSE(design->isVisible()) << "the design panel stayed after a click on its Exit";

    // The solver panel, each Check whole and seen, the first one clicked.
    choose_menu(t, "s_set");
    settle(800);
    auto* solver = form1.findChild<QWidget*>(QStringLiteral("a_panel"));
    ASSERT_TRUE(solver && solver->isVisible()) << "s_set opened no solver panel";
    look("with the solver panel", solver);
    const QString check = english ? QStringLiteral("Check") : QStringLiteral("確認");
    QPushButton* first = nullptr;
    for (QPushButton* b : solver->findChildren<QPushButton*>())
      if (b->isVisible() && b->text() == check && !first) first = b;
    ASSERT_NE(first, nullptr) << "no " << check.toStdString() << " on the solver panel";
    answering({}, [&] { EXPECT_TRUE(click_on_screen(first)) << first->objectName().toStdString() << " at " << rect_text(global_rect(first)); });
    settle(800);
    auto* close = solver->findChild<QPushButton*>(QStringLiteral("sol_close_panel"));
    ASSERT_NE(close, nullptr);
    answering({}, [&] { EXPECT_TRUE(click_on_screen(close)) << "the solver panel's Close at " << rect_text(global_rect(close)); });
    settle(1300);
    EXPECT_FALSE(solver->isVisible()) << "the solver panel stayed after a click on its Close";

    run_and_read(t, [&](const std::string& when) {
      look(when, client);
      look(when + ", its status bar", form1.statusBar());
    });
    EXPECT_EQ(faults, "");
  }
}

// The step box at the right of the main window, in both languages (the
// English window a user narrowed to 700 px, the Japanese one at its own width):
// each step its boxes reach by clicks on the step buttons on the screen is
// shown whole, after a start, a run, a read and a new start with the zoom
// factor and rotation step the exit wrote to the settings; the box stands
// whole in the window, clear of the other panels and the start-up buttons.
TEST(Desktop, TheStepBoxShowsEveryStepWholeBesideTheColumnAndTheStartButtons) {
  const QRegularExpression step_box(
      QStringLiteral("\\b(KI_panel_[12]|kakudai_combo|idou_combo|kaiten_combo|BitBtn1[3-6]|BitBtn2[12]|Kakudai_label|Idou_label|kaiten_label)\\b"));
  const char* const boxes[] = {"", "kaiten_combo", "idou_combo", "kakudai_combo"};  // by step number
  const char* const downs[] = {"", "BitBtn21", "BitBtn16", "BitBtn14"};
  const char* const ups[] = {"", "BitBtn22", "BitBtn15", "BitBtn13"};
  for (const bool english : {true, false}) {
    const std::string language = english ? "English" : "Japanese";
    ProgramUnderTest t(english);
    t.start();
    settle(800);
    ui::TForm1* form1 = &t.program().main_window();
    if (english) {
      EXPECT_GE(form1->width(), least_main_width(t)) << "the English first start";
      form1->resize(700, form1->height());
    }
    auto box = [&](int k) { return form1->findChild<QComboBox*>(QString::fromLatin1(boxes[k])); };
    // The text a box shows, whole in the room its edit line leaves.
    auto whole = [&](int k) {
      QComboBox* c = box(k);
      return c->fontMetrics().horizontalAdvance(c->currentText()) <= edit_room(*c->lineEdit());
    };
    std::string faults;
    auto look = [&](const std::string& when) {
      settle(300);
      form1->raise();
      std::istringstream lines(faults_of(*form1));
      for (std::string line; std::getline(lines, line);)
        if (QString::fromStdString(line).contains(step_box)) faults += language + " " + when + ": " + line + "\n";
      QWidget* ki = form1->findChild<QWidget*>(QStringLiteral("KI_panel_1"));
      if (ki == nullptr || !ki->isVisible()) {
        faults += language + " " + when + ": no step box\n";
        return;
      }
      // No panel of the window (the column's, the start-up buttons') lies on it.
      QWidget* client = form1->centralWidget();
      if (!client->rect().contains(ki->geometry()))
        faults += language + " " + when + ": the step box at " + rect_text(ki->geometry()) + " is cut by the window\n";
      for (QObject* o : client->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && w != ki && w->isVisible() && w->geometry().intersects(ki->geometry()))
          faults += language + " " + when + ": " + w->objectName().toStdString() + " at " + rect_text(w->geometry()) +
                    " lies on the step box at " + rect_text(ki->geometry()) + "\n";
      // Every choice a box offers, should it be the one shown.
      for (int k = 1; k <= 3; ++k) {
        QComboBox* c = box(k);
        for (int i = 0; i < c->count(); ++i)
          if (c->fontMetrics().horizontalAdvance(c->itemText(i)) > edit_room(*c->lineEdit()))
            faults += language + " " + when + ": " + boxes[k] + " cuts its choice " + c->itemText(i).toStdString() + "\n";
        if (!whole(k)) faults += language + " " + when + ": " + boxes[k] + " cuts " + c->currentText().toStdString() + "\n";
        EXPECT_GT(seen_share(*c), 0.95) << language << " " << when << ": " << boxes[k] << " is covered on the screen";
      }
      screenshot("step_box_" + shot_name(when) + "_" + language);
    };
    look("after start");
    // Down to the first choice and up through every one, by clicks on the
    // buttons where the screen shows them.
    for (int k = 1; k <= 3; ++k) {
      QWidget* down = form1->findChild<QWidget*>(QString::fromLatin1(downs[k]));
      QWidget* up = form1->findChild<QWidget*>(QString::fromLatin1(ups[k]));
      ASSERT_TRUE(down && up) << language;
      const int n = box(k)->count();
      for (int i = 0; i < n; ++i) ASSERT_TRUE(click_at(centre_of(down))) << language << " " << downs[k];
      QApplication::processEvents();
      EXPECT_EQ(box(k)->currentText(), box(k)->itemText(0)) << language << " " << downs[k];
      for (int i = 1; i < n; ++i) {
        ASSERT_TRUE(click_at(centre_of(up))) << language << " " << ups[k];
        QApplication::processEvents();
        EXPECT_EQ(box(k)->currentText(), box(k)->itemText(i)) << language << " " << ups[k];
        EXPECT_TRUE(whole(k)) << language << " " << boxes[k] << " cuts " << box(k)->currentText().toStdString();
      }
    }
    look("at the last choices");
    // The zoom factor stays at its last choice (1.64); the rotation step
    // goes down to 4.0.
    for (int i = 0; i < box(1)->count() && box(1)->currentText() != QStringLiteral("4.0"); ++i)
      ASSERT_TRUE(click_at(centre_of(form1->findChild<QWidget*>(QString::fromLatin1(downs[1])))));
    QApplication::processEvents();
    ASSERT_EQ(box(1)->currentText(), QStringLiteral("4.0")) << language;
    run_and_read(t, look);
    // Exit, answered Yes: the settings keep the zoom factor and the rotation step.
    answering({}, [&] { form1->close(); });
    t.restart();
    settle(800);
    form1 = &t.program().main_window();
    EXPECT_EQ(box(3)->currentText(), QStringLiteral("1.64")) << language;
    EXPECT_EQ(box(1)->currentText(), QStringLiteral("4")) << language;
    look("after a new start");
    run_and_read(t, [&](const std::string& when) { look(when + " (new start)"); });
    EXPECT_EQ(faults, "");
  }
}

TEST(Desktop, PastingIntoTheScriptWindowTakesTextAndSurvivesAnythingElse) {
  ProgramUnderTest t;
  t.start();
  ui::TForm2& form2 = t.program().script_window();
  QPlainTextEdit* memo = form2.memo();
  QAction* paste = form2.item(QStringLiteral("paste1"));
  ASSERT_NE(paste, nullptr);
  QClipboard* clip = QGuiApplication::clipboard();
  struct Case {
    const char* what;
    std::function<void()> fill;
    QString inserted;  // empty: the memo stays as it was
  };
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const Case cases[] = {
      {"text", [&] { clip->setText(QStringLiteral("node 1 , 0.0 , 0.0 , 0.0  // 節点")); },
       QStringLiteral("node 1 , 0.0 , 0.0 , 0.0  // 節点")},
      {"empty clipboard", [&] { clip->clear(); }, {}},
      {"image", [&] { clip->setImage(picture); }, {}},
  };
  for (const Case& c : cases) {
    memo->setPlainText(QStringLiteral("first line"));
    QTextCursor end = memo->textCursor();
    end.movePosition(QTextCursor::End);
    memo->setTextCursor(end);
    c.fill();
    settle(50);
    paste->trigger();
    settle(50);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("first line") + c.inserted) << c.what;
    // The script the run takes is what the memo shows.
    EXPECT_EQ(t.session().script.memo_macro.at(0), view::from_qstring(QStringLiteral("first line") + c.inserted)) << c.what;
  }
}

// What the user does after a run opens nothing the user did not ask for: no
// menu of the script window pops up loose over the main menu bar.
TEST(Desktop, ARunAViewButtonAResizeASaveAndTheSetButtonOpenNoStrayWindow) {
  ProgramUnderTest t;
  t.start();
  settle();
  ui::TForm1& form1 = t.program().main_window();
  const fs::path script = t.copy_in(example("beam.kva"));
  const fs::path deck = t.drive() / "w" / "beam.inp";
  const fs::path frd = t.drive() / "w" / "beam.frd";
  const bool ccx = fs::exists("/usr/bin/ccx");
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<const char*> opens = {};  // the windows the step shows by design
  };
  const Step steps[] = {
      // The model brings the view panel and the filter bar.
      {"run", [&] { t.run_script(script); }, {"Form7", "Form4"}},
      {"view button 上面", [&] { t.window("Form7").findChild<QPushButton*>(QStringLiteral("Panel09"))->click(); }},
      {"resize", [&] { form1.resize(form1.width() - 60, form1.height() - 40); }},
      {"script save", [&] { answering({}, [&] { t.program().script_window().item(QStringLiteral("Save2"))->trigger(); }); }},
      {"deck save", [&] { answering(deck, [&] { t.menu("Output_2")->trigger(); }); }},
      {"result read", [&] {
         if (!ccx) return;
         run_program("/usr/bin/ccx", {"-i", "beam"}, deck.parent_path());
         answering(frd, [&] { t.menu("Dread")->trigger(); });
       }, {"Form11", "Form14"}},
      {"設定 of the post panel", [&] {
         if (QWidget* set = t.window("Form11").findChild<QWidget*>(QStringLiteral("Panel5")); set && set->isVisible())
           answering({}, [&] { press(set); });
       }},
  };
  for (const Step& step : steps) {
    const auto before = shown_windows();
    step.act();
    settle();
    auto after = shown_windows();
    for (const char* name : step.opens) after.erase(&t.window(name));
    EXPECT_EQ(names_of_new(before, after), "") << "after the " << step.what;
    for (QMenu* m : t.program().script_window().findChildren<QMenu*>()) EXPECT_FALSE(m->isVisible()) << step.what;
  }
  // The script window's menus are in its bar again after the run.
  for (const char* head : {"N2", "macro0", "macrok0", "henshuu", "Draw", "Font2"}) {
    QMenu* m = t.program().script_window().findChild<QMenu*>(QString::fromLatin1(head));
    ASSERT_NE(m, nullptr) << head;
    EXPECT_TRUE(m->menuAction()->isVisible()) << head;
  }
  screenshot("after_steps");
}

// The exit item the child uses: the main window's, or with KV_EXIT_FROM=script
// the script window's "Exit Kestrovan".
bool exit_from_script_window() {
  const char* from = std::getenv("KV_EXIT_FROM");
  return from && std::string_view(from) == "script";
}

// Exit ▸ Yes ends the program: run in a process of its own (the parent
// below), the event loop returns within 5 s, the settings are written and
// no window is left.
TEST(DesktopExit, Child) {
  if (std::getenv("KV_EXIT_CHILD") == nullptr) GTEST_SKIP() << "started by ExitAnsweredYesEndsTheProcess";
  auto t = std::make_unique<ProgramUnderTest>();
  t->start();
  settle();
  auto settings = [&] {
    std::map<fs::path, fs::file_time_type> files;
    for (const auto& e : fs::recursive_directory_iterator(t->drive()))
      if (e.is_regular_file() && e.path().filename().string().find("Kesto_set") != std::string::npos)
        files[e.path()] = e.last_write_time();
    return files;
  };
  const auto before = settings();
  QElapsedTimer clock;
  int code = -1;
  std::vector<std::string> said = answering({}, [&] {
    QTimer::singleShot(0, [&] {
      if (!exit_from_script_window()) {
        t->menu("Exit1")->trigger();
        return;
      }
      // Script window ▸ File ▸ Exit Kestrovan, by clicks at their places.
      ui::TForm2& form2 = t->program().script_window();
      form2.show();
      form2.raise();
      settle();
      QMenuBar* bar = form2.menuBar();
      QAction* head = form2.findChild<QAction*>(QStringLiteral("N2"));
      QAction* exit = form2.findChild<QAction*>(QStringLiteral("shuryou"));
      ASSERT_TRUE(head && head->menu() && exit);
      EXPECT_TRUE(click_at(bar->mapToGlobal(bar->actionGeometry(head).center())));
      QTimer::singleShot(400, [menu = head->menu(), exit] {
        EXPECT_TRUE(menu->isVisible()) << "the file menu did not open";
        EXPECT_TRUE(click_at(menu->mapToGlobal(menu->actionGeometry(exit).center())));
      });
    });
    // A program that stays is ended by this guard with 7.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });
    clock.start();
    code = QApplication::exec();
  });
  EXPECT_EQ(code, 0) << "the program stayed after Exit, Yes";
  EXPECT_LT(clock.elapsed(), 5000);
  ASSERT_FALSE(said.empty());
  EXPECT_TRUE(QString::fromStdString(said.front()).contains(QString::fromUtf16(u"終了しますか"))) << said.front();
  EXPECT_NE(settings(), before) << "no settings copy written";
  t.reset();
  QApplication::processEvents();
  EXPECT_EQ(names_of_new({}, shown_windows()), "");
}

void exit_child_ends(const char* from) {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  ASSERT_FALSE(ec);
  const ProcessResult r = run_program("/usr/bin/env", {"-u", "GTEST_TOTAL_SHARDS", "-u", "GTEST_SHARD_INDEX", "KV_EXIT_CHILD=1",
                                                        std::string("KV_EXIT_FROM=") + from, self.string(),
                                                        "--gtest_filter=DesktopExit.Child"});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << r.out;
}

// The script window's File ▸ Exit Kestrovan ends the program, not only its window.
TEST(Desktop, ExitKestrovanOfTheScriptWindowEndsTheProcess) { exit_child_ends("script"); }

TEST(Desktop, ExitAnsweredYesEndsTheProcess) {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  ASSERT_FALSE(ec);
  QElapsedTimer clock;
  clock.start();
  const ProcessResult r = run_program("/usr/bin/env", {"-u", "GTEST_TOTAL_SHARDS", "-u", "GTEST_SHARD_INDEX", "KV_EXIT_CHILD=1",
                                                        self.string(), "--gtest_filter=DesktopExit.Child"});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << r.out;
  if (on_x()) {
    // Nothing of it is left on the screen.
    const ProcessResult tree = run_program("/usr/bin/xwininfo", {"-root", "-tree"});
    EXPECT_EQ(tree.out.find("Kestrovan"), std::string::npos) << tree.out;
  }
}

// With a window manager: the main window's title bar on the screen, the
// script window in front of the main window; the main menu heads in the
// same places before, during and after a run.
TEST(Desktop, TheWindowsOpenOnTheScreenAndTheMenuHeadsStayInPlace) {
  ProgramUnderTest t;
  t.start();
  settle(800);
  ui::TForm1& form1 = t.program().main_window();
  ui::TForm2& form2 = t.program().script_window();
  const QRect screen = form1.screen()->availableGeometry();
  EXPECT_GE(form1.frameGeometry().top(), screen.top());
  EXPECT_GE(form1.frameGeometry().left(), screen.left());
  if (window_manager() == "openbox") {
    // The frame holds a title bar above the inside.
    EXPECT_GT(form1.geometry().top(), form1.frameGeometry().top());
  }
  if (on_x() && form2.frameGeometry().intersects(form1.frameGeometry())) {
    const std::vector<unsigned long> order = x_stacking();
    const auto main_at = std::find(order.begin(), order.end(), form1.winId());
    const auto script_at = std::find(order.begin(), order.end(), form2.winId());
    ASSERT_NE(main_at, order.end());
    ASSERT_NE(script_at, order.end());
    EXPECT_GT(script_at, main_at) << "the script window is under the main window";
  }
  screenshot("start");

  QMenuBar* bar = form1.menuBar();
  auto places = [bar] {
    std::vector<std::pair<std::string, int>> p;
    for (QAction* a : bar->actions())
      if (a->isVisible()) p.emplace_back(a->objectName().toStdString(), bar->actionGeometry(a).left());
    return p;
  };
  const auto idle = places();
  // While the run waits, the heads it keeps stay where they were.
  std::vector<std::vector<std::pair<std::string, int>>> during;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (t.session().status.stop_button_shown) during.push_back(places());
  });
  watch.start(0);
  t.run_script(t.copy_in(example("hexa_box.kva")));
  watch.stop();
  EXPECT_FALSE(during.empty()) << "the run let no event through";
  std::map<std::string, int> at_idle(idle.begin(), idle.end());
  // The processing state takes heads away; a head it adds comes after every
  // head kept from before, which keep their order.
  std::vector<std::string> idle_order;
  for (const auto& [name, left] : idle) idle_order.push_back(name);
  for (const auto& p : during) {
    std::vector<std::string> kept;
    bool added = false;
    for (const auto& [name, left] : p) {
      if (!at_idle.count(name)) {
        added = true;
        continue;
      }
      EXPECT_FALSE(added) << name << " pushed right by a head added during the run";
      kept.push_back(name);
    }
    std::vector<std::string> in_idle_order;
    for (const std::string& n : idle_order)
      if (std::find(kept.begin(), kept.end(), n) != kept.end()) in_idle_order.push_back(n);
    EXPECT_EQ(kept, in_idle_order);
  }
  settle();
  const auto after = places();
  for (const auto& [name, left] : after) {
    const auto it = at_idle.find(name);
    if (it != at_idle.end()) {
      EXPECT_EQ(left, it->second) << name << " moved after the run";
    }
  }
  screenshot("after_run");
}

// The windows a user meets first, in both languages: the script window
// leaves the main menu bar free; the filter bar starts as wide as its
// columns, inside the screen; after a run it and the view panel stand on the
// screen; the help window's note stands under the examples, not on them;
// the solver panel names the work folder and the batch file before any
// solver is chosen.
TEST(Desktop, TheFirstWindowsStandOnTheScreenUncovered) {
  for (const bool english : {false, true}) {
    const std::string language = english ? "English" : "Japanese";
    SCOPED_TRACE(language);
    ProgramUnderTest t(english);
    t.start();
    settle(1300);  // a window manager frames the windows meanwhile
    ASSERT_EQ(t.session().app.eng_mode, english);
    ui::TForm1& form1 = t.program().main_window();
    const QMenuBar* bar = form1.menuBar();
    const QRect menus(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    EXPECT_FALSE(t.program().script_window().frameGeometry().intersects(menus));

    // The offscreen screen is narrower than the 1600 px one the bar must fit.
    const QRect screen = form1.screen()->geometry();
    const int right = on_x() ? screen.right() + 1 : 1600;
    QWidget& filter = t.window("Form4");
    // As wide as the columns the settings keep, as the bar's layout gives them.
    EXPECT_GE(t.session().bar.columns, 2);
    EXPECT_EQ(filter.width(), t.session().bar.client_width);
    EXPECT_LE(filter.x() + filter.frameGeometry().width(), right);
    t.run_script(t.copy_in(example("hexa_box.kva")));
    settle(1300);
    for (const char* name : {"Form4", "Form7"}) {
      QWidget& w = t.window(name);
      EXPECT_TRUE(w.isVisible()) << name;
      EXPECT_TRUE(screen.contains(w.frameGeometry())) << name;
    }
    screenshot("first_windows_" + language);

    t.menu("HELP_EX")->trigger();
    settle();
    QWidget& help = t.window("HELP");
    auto* examples = help.findChild<QListWidget*>(QStringLiteral("ListBox4"));
    QWidget* note = help.findChild<QWidget*>(QStringLiteral("click_setumei"));
    ASSERT_TRUE(examples && note);
    ASSERT_TRUE(examples->isVisible() && note->isVisible());
    const QRect note_at(note->mapTo(&help, QPoint(0, 0)), note->size());
    int seen = 0;
    for (int i = 0; i < examples->count(); ++i) {
      // What the list shows of a row (the last one may be partly scrolled
      // out of a short list, which hides the rest of it).
      const QRect r = examples->visualItemRect(examples->item(i)) & examples->viewport()->rect();
      if (r.isEmpty()) continue;
      ++seen;
      const QRect at(examples->viewport()->mapTo(&help, r.topLeft()), r.size());
      EXPECT_FALSE(note_at.intersects(at)) << examples->item(i)->text().toStdString();
    }
    EXPECT_GT(seen, 20);
    screenshot("help_examples_" + language);
    help.hide();

    t.menu("s_set")->trigger();
    settle();
    auto* work = form1.findChild<QLineEdit*>(QStringLiteral("Edit22"));
    auto* batch = form1.findChild<QLineEdit*>(QStringLiteral("Edit25"));
    ASSERT_TRUE(work && batch);
    EXPECT_TRUE(work->isVisible());
    EXPECT_FALSE(work->text().isEmpty());
    EXPECT_TRUE(batch->text().startsWith(work->text()) && batch->text().endsWith(QStringLiteral("kesto_bat.sh")))
        << batch->text().toStdString();
    // The main window as drawn, whatever stands in front of it.
    if (const char* dir = std::getenv("KV_DESKTOP_SHOTS"); dir && on_x())
      form1.grab().save(QString::fromStdString((fs::path(dir) / ("solver_panel_" + language + "_" + window_manager() + ".png")).string()));

    t.menu("jyouhou_h")->trigger();
    settle();
    screenshot("list_window_" + language);
  }
}

// A window larger than the screen opens cut to the screen, not only moved
// to its edge.
TEST(Desktop, AWindowLargerThanTheScreenOpensCutToIt) {
  ProgramUnderTest t;
  t.start();
  QWidget& graph = t.window("Form10");
  const QRect screen = graph.screen()->availableGeometry();
  graph.resize(screen.width() + 200, screen.height() + 150);
  graph.move(screen.topLeft() + QPoint(40, 30));
  answering({}, [&] { t.menu("h_Graph")->trigger(); });
  ASSERT_TRUE(graph.isVisible());
  settle(1500);
  const QRect g = graph.frameGeometry();
  EXPECT_TRUE(screen.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height() << " on "
                                  << screen.width() << "x" << screen.height();
}

// The main window's editor panel reads a UTF-8 script as the script window
// does, and writes it back as UTF-8.
TEST(Desktop, TheEditorPanelShowsAUtf8ScriptAsWritten) {
  ProgramUnderTest t;
  t.start();
  auto bytes = [](const char8_t* t) { return std::string(reinterpret_cast<const char*>(t)); };
  const std::string utf8 = bytes(u8"// 梁のモデル\nnode 1 , 0.0 , 0.0 , 0.0\n");
  const fs::path file = t.drive() / "w" / "utf8.kva";
  fs::create_directories(file.parent_path());
  write_all(file, utf8);
  if (!t.menu("macro_h2")->isChecked()) t.menu("macro_h2")->trigger();
  auto* memo = t.program().main_window().findChild<QPlainTextEdit*>(QStringLiteral("Memo_macro_2"));
  auto* read = t.program().main_window().findChild<QPushButton*>(QStringLiteral("read_mac_2"));
  ASSERT_NE(memo, nullptr);
  ASSERT_NE(read, nullptr);
  ASSERT_TRUE(read->isVisible());
  const std::vector<std::string> read_said = answering(file, [&] { read->click(); });
  for (const std::string& m : read_said) ADD_FAILURE() << m;
  EXPECT_TRUE(memo->toPlainText().startsWith(QString::fromUtf16(u"// 梁のモデル\nnode 1 , 0.0"))) << memo->toPlainText().toStdString();
  ASSERT_FALSE(t.session().script.display.empty());
  EXPECT_EQ(t.session().script.display[0], std::string("// 梁のモデル"));
  // Saved from the panel, the file stays UTF-8.
  auto* save = t.program().main_window().findChild<QPushButton*>(QStringLiteral("BitBtn3"));
  if (save && save->isEnabled()) {
    answering(file, [&] { save->click(); });
    EXPECT_EQ(read_all(file).rfind(bytes(u8"// 梁のモデル\r\nnode 1 , 0.0"), 0), 0u);
  }
}

// HELP > the showcase run of the start-up scripts goes over the registered
// slots again and again; between two scripts its stop button stands on the
// screen, and one click on it there (through the X server) ends the loop
// within 2 s, in both languages.
TEST(Desktop, TheShowcaseRunStopsAtAClickOnItsStopButton) {
  for (const bool english : {false, true}) {
    const std::string language = english ? "English" : "Japanese";
    ProgramUnderTest t(english);
    if (!on_x() || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "needs an X server and xdotool";
    t.start();
    settle(800);
    ui::TForm1& form1 = t.program().main_window();
    auto* stop = form1.findChild<QPushButton*>(QStringLiteral("Teisi"));
    ASSERT_NE(stop, nullptr);
    Session& s = t.session();
    QElapsedTimer since_start, since_click;
    since_start.start();
    bool clicked = false;
    int runs_seen = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (clicked || !s.win.form.script_demo_running) return;
      // A script has run and the loop waits before the next: the stop is shown.
      if (s.model.elem_count > 0) runs_seen = 1;
      if (runs_seen == 0 || !stop->isVisible() || stop->parentWidget() == form1.findChild<QWidget*>(QStringLiteral("ToolBar1")))
        return;
      if (since_start.elapsed() > 120000) {
        app::stop_showcase(s);  // never shown: end the loop so that the test ends
        return;
      }
      settle(100);
      EXPECT_EQ(QApplication::widgetAt(centre_of(stop)), stop) << language << ": the stop button is covered";
      screenshot("showcase_stop_" + language);
      const QPoint at = centre_of(stop);
      clicked = true;
      run_program("/usr/bin/xdotool", {"mousemove", "--sync", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
      // The click is on the server once xdotool has ended (starting it may take long on a loaded machine).
      since_click.start();
    });
    // The loop has ended for the user when its stop button leaves the screen.
    struct HideClock : QObject {
      QElapsedTimer* clock = nullptr;
      qint64 at = -1;
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide && at < 0 && clock->isValid()) at = clock->elapsed();
        return false;
      }
    } hidden;
    hidden.clock = &since_click;
    stop->installEventFilter(&hidden);
    watch.start(50);
    choose_menu(t, "Script_Demo");
    watch.stop();
    settle(300);
    stop->removeEventFilter(&hidden);
    EXPECT_TRUE(clicked) << language << ": the stop button never showed";
    EXPECT_GE(hidden.at, 0) << language << ": the stop button stayed";
    EXPECT_LE(hidden.at, 2000) << language << ": the stop button went " << hidden.at << " ms after the click";
    EXPECT_FALSE(s.win.form.script_demo_running) << language;
    EXPECT_FALSE(stop->isVisible()) << language;
    EXPECT_FALSE(t.menu("Script_Demo")->isChecked()) << language;
    screenshot("showcase_stopped_" + language);
  }
}

// The script window's save button, clicked on the screen and its question
// answered, writes a script back as it was read: an LF script (the beam
// example) byte for byte, and the same script with CR LF ends as CR LF.
TEST(Desktop, TheScriptWindowSavesAScriptWithTheLineEndsItWasReadWith) {
  for (const bool english : {false, true}) {
    const std::string language = english ? "English" : "Japanese";
    ProgramUnderTest t(english);
    if (!on_x() || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "needs an X server and xdotool";
    t.start();
    settle(800);
    ui::TForm2& form2 = t.program().script_window();
    const std::string lf = read_all(example("beam.kva"));
    ASSERT_EQ(lf.find('\r'), std::string::npos);
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const auto& [name, bytes] : {std::pair{"lf.kva", lf}, std::pair{"crlf.kva", crlf}}) {
      const fs::path script = t.drive() / "w" / name;
      fs::create_directories(script.parent_path());
      write_all(script, bytes);
      form2.open_dialog = [&script](const QString&, const QString&) -> std::optional<QString> {
        return QString::fromStdString(script.string());
      };
      form2.item(QStringLiteral("macro1"))->trigger();
      settle(300);
      QWidget* save = form2.control(QStringLiteral("SaveBtn"));
      ASSERT_NE(save, nullptr);
      ASSERT_TRUE(save->isVisible() && save->isEnabled()) << language;
      form2.raise();
      form2.activateWindow();
      settle(300);
      EXPECT_EQ(QApplication::widgetAt(centre_of(save)), save) << language << ": the save button is covered";
      const QPoint at = centre_of(save);
      const fs::file_time_type before = fs::last_write_time(script);
      const std::vector<std::string> asked = answering({}, [&] {
        run_program("/usr/bin/xdotool", {"mousemove", "--sync", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
        settle(1000);
      });
      EXPECT_EQ(asked.size(), 1u) << language << " " << name << ": the overwrite question was not asked";
      EXPECT_NE(fs::last_write_time(script), before) << language << " " << name << ": nothing was written";
      const std::string after = read_all(script);
      EXPECT_EQ(after.size(), bytes.size()) << language << " " << name;
      EXPECT_TRUE(after == bytes) << language << " " << name << ": the save changed the file";
    }
    screenshot("script_saved_" + language);
  }
}

// What the screen names on this system, in both languages: no neutral-file
// read in the File menu; the user's own paths, not drive paths, in the
// information window's script box and the start-up buttons' tips; the solver
// panel's automatic choices name the user's drive folder and no EXE file;
// and the parameter window's value boxes show the values of the script run
// last, not those of the one before.
TEST(Desktop, TheScreenNamesLinuxPathsAndTheValuesOfTheScriptRunLast) {
  for (const bool english : {false, true}) {
    const std::string language = english ? "English" : "Japanese";
    ProgramUnderTest t(english);
    t.start();
    settle(500);
    Session& s = t.session();
    const QString root = QString::fromStdString(s.app.drive_root.string());
    auto windows_words = [&](const QString& text) {
      return text.contains(QLatin1Char('\\')) || text.contains(QStringLiteral("C:")) || text.contains(QStringLiteral("EXE")) ||
             text.contains(QStringLiteral("ドライブルート")) || text.contains(QStringLiteral("drive root"));
    };
    EXPECT_FALSE(t.menu("Read_Kst")->isVisible()) << language << ": the neutral-file read is offered";

    const fs::path a = t.drive() / "w" / "size_a.kva", b = t.drive() / "w" / "block_b.kva";
    fs::create_directories(a.parent_path());
    write_all(a, "w==20\nl==30\nchange_para,Size,w,l\nnode,1,0,0,0\nnode,2,w,l,0\nend\n");
    write_all(b, "w==100\nl==60\nh==30\nchange_para,Block,w,l,h\nnode,1,0,0,0\nnode,2,w,l,h\nend\n");
    choose_menu(t, "para_tomo");
    t.run_script(a);
    settle(500);
    t.run_script(b);
    settle(800);
    QWidget& form17 = t.window("Form17");
    const char* want[] = {"100", "60", "30"};
    for (int k = 1; k <= 3; ++k) {
      auto* e = form17.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(k));
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->text().toStdString(), want[k - 1]) << language << ": the parameter window's box " << k;
    }
    screenshot("parameter_boxes_" + language);

    choose_menu(t, "V_info");
    settle(500);
    auto* path = t.window("Form13").findChild<QLineEdit*>(QStringLiteral("Script_Path_E"));
    ASSERT_NE(path, nullptr);
    EXPECT_FALSE(windows_words(path->text())) << language << ": " << path->text().toStdString();
    EXPECT_TRUE(path->text().startsWith(root)) << language << ": " << path->text().toStdString();
    screenshot("information_paths_" + language);
    int tips = 0;
    for (QPushButton* e : t.program().main_window().findChildren<QPushButton*>())
      if (e->objectName().startsWith(QStringLiteral("e_mac_")) && !e->toolTip().isEmpty()) {
        ++tips;
        EXPECT_FALSE(windows_words(e->toolTip())) << language << ": " << e->toolTip().toStdString();
      }
    EXPECT_GT(tips, 0) << language;

    choose_menu(t, "s_set");
    settle(500);
    for (const char* name : {"c_elf", "C_Blue", "C_QLArin"}) {
      auto* c = t.program().main_window().findChild<QComboBox*>(QLatin1String(name));
      ASSERT_NE(c, nullptr) << name;
      ASSERT_GE(c->count(), 2) << name;
      for (int i = 0; i < c->count(); ++i)
        EXPECT_FALSE(windows_words(c->itemText(i))) << language << " " << name << ": " << c->itemText(i).toStdString();
      EXPECT_TRUE(c->itemText(1).contains(root)) << language << " " << name << ": " << c->itemText(1).toStdString();
    }
    screenshot("solver_choices_" + language);
  }
}

}  // namespace
}  // namespace kv::test::e2e

namespace kv::test::e2e {
namespace {

// The colour dialog opened from the display menu shows the hidden
// post-processing panel greyed; closing the dialog by its close button gives
// the panel its clicks back.
TEST(Desktop, TheColourDialogGreysThePostPanelWhileItIsOpen) {
  ProgramUnderTest t;
  t.start();
  t.run_script(t.copy_in(example("beam.kva")));
  settle();
  ui::TForm1& form1 = t.program().main_window();
  QWidget& post = t.window("Form11");
  QWidget& dialog = t.window("Form3");
  ASSERT_FALSE(post.isVisible());
  ASSERT_TRUE(click_menu(form1, "color_p"));
  settle();
  ASSERT_TRUE(dialog.isVisible());
  EXPECT_FALSE(post.isEnabled());
  const QImage greyed = post.grab().toImage();
  QWidget* shut = dialog.findChild<QWidget*>(QStringLiteral("shut"));
  ASSERT_NE(shut, nullptr);
  dialog.raise();
  settle();
  EXPECT_TRUE(click_at(centre_of(shut)));
  settle(1500);  // the close button flashes before the dialog closes
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(post.isEnabled());
  EXPECT_NE(post.grab().toImage(), greyed) << "the panel looks as greyed as before";
}

}  // namespace
}  // namespace kv::test::e2e

namespace kv::test::e2e {
namespace {

// A count box of the filter bar (a column showing element attributes)
// opens the main window's floating edit box on its column with its choice.
TEST(Desktop, ACountBoxOpensTheFloatingEditBoxOfItsColumn) {
  ProgramUnderTest t;
  t.start();
  t.run_script(t.copy_in(example("beam.kva")));
  settle();
  QWidget& bar = t.window("Form4");
  ui::TForm1& form1 = t.program().main_window();
  auto* kind = bar.findChild<QComboBox*>(QStringLiteral("ComboBox_1"));
  ASSERT_NE(kind, nullptr);
  int attr = -1;
  for (int i = 0; i < kind->count() && attr < 0; ++i)
    if (kind->itemText(i).startsWith(QString::fromUtf16(u"要素属性"))) attr = i;
  ASSERT_GE(attr, 0);
  kind->setCurrentIndex(attr);
  settle();
  auto* count = bar.findChild<QComboBox*>(QStringLiteral("ELF_min_1"));
  QWidget* strip = form1.findChild<QWidget*>(QStringLiteral("Edit_box"));
  ASSERT_TRUE(count && strip);
  ASSERT_TRUE(count->isVisible()) << "no count box after choosing element attributes";
  ASSERT_GE(count->count(), 1);
  EXPECT_FALSE(strip->isVisible());
  const QImage before = form1.grab().toImage();
  count->setCurrentIndex(count->count() - 1);
  emit count->activated(count->count() - 1);
  settle();
  EXPECT_TRUE(strip->isVisible());
  auto* low = form1.findChild<QLineEdit*>(QStringLiteral("Edit_min_D"));
  ASSERT_NE(low, nullptr);
  EXPECT_EQ(low->text(), count->itemText(count->count() - 1));
  const QRect at(strip->mapTo(&form1, QPoint(0, 0)), strip->size());
  EXPECT_NE(form1.grab().toImage().copy(at), before.copy(at)) << "the strip is not seen";
}

}  // namespace
}  // namespace kv::test::e2e
namespace kv::test::e2e {
namespace {

// The menu clicker reaches an item as a user does, on the bar or, for a head
// the bar has no room for, through the bar's » button.
TEST(Desktop, TheMenuClickerReachesHeadsOnTheBarAndBehindItsExtension) {
  ProgramUnderTest t;  // the application and its X server
  if (!on_x()) GTEST_SKIP() << "needs an X server";
  QMainWindow win;
  std::string chosen;
  for (int k = 1; k <= 8; ++k) {
    QMenu* head = win.menuBar()->addMenu(QStringLiteral("Head number %1").arg(k));
    QMenu* sub = head->addMenu(QStringLiteral("Sub"));
    QAction* leaf = sub->addAction(QStringLiteral("Leaf"));
    leaf->setObjectName(QStringLiteral("leaf_%1").arg(k));
    QObject::connect(leaf, &QAction::triggered, [&chosen, k] { chosen = "leaf_" + std::to_string(k); });
  }
  win.setGeometry(100, 100, 260, 120);
  win.show();
  settle(600);
  QMenuBar* bar = win.menuBar();
  ASSERT_FALSE(bar->rect().contains(bar->actionGeometry(bar->actions().back()))) << "the bar holds every head";
  for (const char* leaf : {"leaf_1", "leaf_8"}) {
    chosen.clear();
    EXPECT_TRUE(click_menu(win, leaf)) << leaf;
    settle(200);
    EXPECT_EQ(chosen, leaf);
  }
}

// Every window a main-menu item opens, chosen by clicks at its places on the
// screen after a run, in both languages: it opens inside the screen, off the
// main menu bar, and (with a window manager) in front of the main window. A
// panel an item shows on the main window's face stands inside the screen and
// the main window, and no window lies over it.
TEST(Desktop, EveryWindowAMainMenuItemOpensStandsOnTheScreenInFront) {
  // kidou_mac and scrip_sets show panels on the main window.
  const char* items[] = {"macro_h", "para_tomo", "h_Graph", "jyouhou_h", "jiku_h",   "color_p",   "V_info",    "SHELP",
                         "HELP_EX", "gcopy",     "P_Prem",  "p_Post",    "bpanel_h", "kidou_mac", "scrip_sets"};
  for (const bool english : {false, true}) {
    const std::string language = english ? "English" : "Japanese";
    ProgramUnderTest t(english);
    if (!on_x()) GTEST_SKIP() << "needs an X server";
    t.start();
    // A beam with a parameter: the run shows the parameter window too.
    t.run_script(t.copy_in(fs::path(KV_TEST_DATA) / "e2e" / "beam_xl.kva"));
    settle(800);
    ui::TForm1& form1 = t.program().main_window();
    // The first start leaves the main window no narrower than its controls
    // need, the script window beside it giving way: the walk runs there.
    EXPECT_GE(form1.width(), least_main_width(t));
    const QRect menus = global_rect(form1.menuBar());
    // The panels on the main window's face, by name.
    auto panels = [&form1] {
      std::set<QWidget*> out;
      for (QWidget* c : form1.centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (c->isVisible() && !c->objectName().isEmpty()) out.insert(c);
      return out;
    };
    for (const char* item : items) {
      SCOPED_TRACE(language + " " + item);
      // The script window is open since the start, the parameter window since
      // the run: closed first.
      if (std::string_view(item) == "macro_h") t.program().script_window().hide();
      if (std::string_view(item) == "para_tomo") t.window("Form17").hide();
      settle(200);
      const auto before = shown_windows();
      const std::set<QWidget*> panels_before = panels();
      bool clicked = false;
      answering({}, [&] {
        clicked = click_menu(form1, item);
        settle(900);  // a window manager frames it and the placer follows
      });
      EXPECT_TRUE(clicked) << "no place to click";
      const auto after = shown_windows();
      std::vector<QWidget*> opened, shown;
      for (const auto& [w, name] : after)
        if (!before.count(w) && !qobject_cast<QMenu*>(w) && w != &form1) opened.push_back(w);
      for (QWidget* p : panels())
        if (!panels_before.contains(p)) shown.push_back(p);
      // (The pre- and post-processing items switch the mode: the windows of
      // the one may already stand, those of the other need results.)
      if (std::string_view(item) != "P_Prem" && std::string_view(item) != "p_Post") {
        EXPECT_FALSE(opened.empty() && shown.empty()) << "nothing opened";
      }
      const std::vector<QWidget*> order = stacked_windows();
      const auto main_at = std::find(order.begin(), order.end(), &form1);
      for (QWidget* w : opened) {
        const std::string name = w->objectName().toStdString();
        const QRect f = w->frameGeometry();
        EXPECT_TRUE(w->screen()->geometry().contains(f)) << name << " at " << rect_text(f) << " runs off the screen";
        EXPECT_FALSE(f.intersects(menus)) << name << " at " << rect_text(f) << " covers the main menu bar";
        // Where it fits beside the main window it stands there, over none of
        // its controls (the version and help windows always do: the help
        // window narrows to the room); a window too wide for that room (the
        // list window's rows have fixed places) leaves at least the menu bar,
        // the model and the legend free.
        const QRect screen = w->screen()->availableGeometry(), main_frame = form1.frameGeometry();
        const std::string_view it(item);
        const bool beside = it == "V_info" || it == "SHELP" || it == "HELP_EX" ||
                            std::max(main_frame.left() - screen.left(), screen.right() - main_frame.right()) >= f.width();
        std::vector<std::pair<std::string, QRect>> keep_free;
        for (const auto& part : needed_parts(t, &form1))
          if (beside || part.first.rfind("the main window's ", 0) != 0) keep_free.push_back(part);
        // A model drawn over most of the view may leave no place on the screen
        // for a window that large: then no place is asked of it.
        bool has_room = false;
        for (int y = screen.top(); y + f.height() <= screen.bottom() + 1 && !has_room; y += 8)
          for (int x = screen.left(); x + f.width() <= screen.right() + 1 && !has_room; x += 8) {
            const QRect there(x, y, f.width(), f.height());
            has_room = std::none_of(keep_free.begin(), keep_free.end(), [&](const auto& p) { return there.intersects(p.second); });
          }
        for (const auto& [part, r] : keep_free)
          if (has_room) {
            EXPECT_FALSE(f.intersects(r)) << name << " at " << rect_text(f) << " covers " << part << " at " << rect_text(r);
          }
        if (window_manager() != "none" && main_at != order.end()) {
          EXPECT_GT(std::find(order.begin(), order.end(), w), main_at) << name << " opened under the main window";
        }
      }
      for (QWidget* p : shown) {
        const std::string name = p->objectName().toStdString();
        const QRect r = global_rect(p);
        EXPECT_TRUE(form1.screen()->geometry().contains(r)) << name << " at " << rect_text(r) << " runs off the screen";
        EXPECT_TRUE(global_rect(form1.centralWidget()).contains(r)) << name << " at " << rect_text(r) << " is cut by the main window";
        if (main_at != order.end()) {
          for (auto above = main_at + 1; above != order.end(); ++above) {
            EXPECT_FALSE((*above)->frameGeometry().intersects(r))
                << (*above)->objectName().toStdString() << " at " << rect_text((*above)->frameGeometry()) << " covers "
                << name << " at " << rect_text(r);
          }
        }
      }
      screenshot("menu_" + std::string(item) + "_" + language);
      // Closed as by its title bar (the panels stay: they close by their own buttons).
      for (QWidget* w : opened) answering({}, [&] { w->close(); });
      settle(200);
    }
  }
}


// An example clicked in the help window runs and its model shows: the help
// window opened by the menu stands beside the main window, off the model;
// Escape closes it as its close control does (it has none without a window
// manager).
TEST(Desktop, AnExampleClickedInTheHelpWindowShowsItsModelBesideIt) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Japanese");
    ProgramUnderTest t(english);
    t.start();
    t.run_script(t.copy_in(fs::path(KV_TEST_DATA) / "e2e" / "beam_xl.kva"));
    settle(800);
    ui::TForm1& form1 = t.program().main_window();
    auto& help = static_cast<ui::THELP&>(t.window("HELP"));
    answering({}, [&] {
      if (on_x()) {
        EXPECT_TRUE(click_menu(form1, "HELP_EX"));
      } else {
        t.menu("HELP_EX")->trigger();
      }
      settle(900);
    });
    ASSERT_TRUE(help.isVisible());
    QListWidget* examples = help.list(3);
    ASSERT_TRUE(examples->isVisible());
    ASSERT_GT(examples->count(), 0);
    const QPoint first = examples->viewport()->mapToGlobal(examples->visualItemRect(examples->item(0)).center());
    if (on_x()) {
      ASSERT_EQ(QApplication::widgetAt(first) ? QApplication::widgetAt(first)->window() : nullptr, &help) << "the example is covered";
    }
    const int elements_before = t.session().model.elem_count;
    const QImage picture_before = t.picture();
    answering({}, [&] {
      ASSERT_TRUE(click_at(first));
      settle(1500);
    });
    EXPECT_EQ(t.session().part<help::HelpWindow>().selected[3], 0);
    // The example's model, not the beam's.
    EXPECT_GT(t.session().model.elem_count, 0);
    EXPECT_NE(t.session().model.elem_count, elements_before);
    EXPECT_GT(pixels_changed(picture_before, t.picture()), 0);
    screenshot(std::string("help_example_run_") + (english ? "en" : "ja"));
    if (on_x()) {
      const QRect f = help.frameGeometry();
      // Nor the script window's menu row and tool bar: the help stands below them.
      for (QWidget* under : {static_cast<QWidget*>(&form1), static_cast<QWidget*>(&t.program().script_window())})
        for (const auto& [part, r] : needed_parts(t, under)) {
          EXPECT_FALSE(f.intersects(r)) << "the help window at " << rect_text(f) << " covers " << part << " at " << rect_text(r);
        }
      EXPECT_TRUE(t.program().script_window().isVisible());
      EXPECT_FALSE(f.intersects(global_rect(form1.menuBar())));
      // The model as the main window draws it is what the screen shows.
      EXPECT_GT(model_seen(t), 0.99);
    }
    // Escape, pressed where the focus is in the help window, closes it.
    QWidget* focus = help.focusWidget() ? help.focusWidget() : examples;
    answering({}, [&] {
      key(focus, Qt::Key_Escape);
      settle(1200);
    });
    EXPECT_FALSE(help.isVisible());
    EXPECT_FALSE(t.menu("HELP_EX")->isChecked());
    EXPECT_FALSE(t.menu("SHELP")->isChecked());
    EXPECT_FALSE(t.program().script_window().item(QStringLiteral("HELP1"))->isChecked());
    EXPECT_TRUE(t.session().part<help::HelpWindow>().lists_grey);
    screenshot(std::string("help_escape_") + (english ? "en" : "ja"));
  }
}

// The process status bar above the status line: a run started with the
// script window's start button brings it up; in the mode "常に表示" it stays
// after the run, in "スクリプト実行時のみ表示" it shows while the run goes only.
TEST(Desktop, TheProcessStatusBarComesUpWhenARunStarts) {
  ProgramUnderTest t;
  t.start();
  settle();
  ui::TForm1& form1 = t.program().main_window();
  ui::TForm2& form2 = t.program().script_window();
  QWidget* bar3 = form1.findChild<QWidget*>(QStringLiteral("StatusBar3"));
  ASSERT_NE(bar3, nullptr);
  EXPECT_FALSE(bar3->isVisible());
  const fs::path script = t.copy_in(example("hexa_box.kva"));
  form2.open_dialog = [&script](const QString&, const QString&) -> std::optional<QString> {
    return QString::fromStdString(script.string());
  };
  form2.item(QStringLiteral("macro1"))->trigger();
  QWidget* start = form2.control(QStringLiteral("Sakusei_Start"));
  ASSERT_NE(start, nullptr);
  // Clicks the start button where it shows; true when the bar showed while the run went.
  auto run = [&] {
    bool shown_during = false, ran = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (!t.session().status.stop_button_shown) return;
      ran = true;
      shown_during = shown_during || bar3->isVisible();
    });
    watch.start(0);
    answering({}, [&] {
      EXPECT_TRUE(click_at(centre_of(start)));
      QApplication::processEvents();
    });
    watch.stop();
    settle();
    EXPECT_TRUE(ran) << "the run let no event through";
    EXPECT_GT(t.session().model.elem_count, 0);
    return shown_during;
  };
  EXPECT_TRUE(run());
  EXPECT_TRUE(bar3->isVisible());
  EXPECT_EQ(bar3->geometry().bottom() + 1, form1.findChild<QWidget*>(QStringLiteral("StatusBar1"))->geometry().top());
  screenshot("process_bar_always");

  ASSERT_TRUE(click_menu(form1, "spanel_3"));
  settle();
  EXPECT_FALSE(bar3->isVisible());
  EXPECT_TRUE(run());
  EXPECT_FALSE(bar3->isVisible());
  screenshot("process_bar_during_runs");
}

// The input-file box of a script's file command takes a click where it shows
// and reads the picked file back; the batch file made last shows whole over
// the run-slot panel's headings. Both languages.
TEST(Desktop, TheInputFileBoxPicksAFileAndTheBatchFileShowsOverTheSlots) {
  for (const bool english : {false, true}) {
    const std::string language = english ? "English" : "Japanese";
    ProgramUnderTest t(english);
    t.start();
    if (!on_x() || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "needs an X server and xdotool";
    Session& s = t.session();
    ui::TForm1& form1 = t.program().main_window();
    choose_menu(t, "bpanel_h");
    s.script.input_file_text = "クリックしてファイル名を指定します 拡張子=.inp";
    s.script.input_file_font = 2;
    s.script.input_file_shown = true;
    s.solver.batch_label_b = "/tmp/kv_work/kesto_bat.sh";
    s.solver.batch_label_shown = true;
    const std::string picked = (t.drive() / "model.inp").string();
    int asked = 0;
    s.win.form.open_dialog = [&](Session&, const app::OpenRequest&) -> std::optional<std::string> {
      ++asked;
      return picked;
    };
    form1.panels().sync();
    settle();
    auto* box = form1.findChild<QLineEdit*>(QStringLiteral("Edit_input_file"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible()) << language;
    ASSERT_TRUE(click_at(centre_of(box))) << language;
    settle();
    form1.panels().sync();
    settle();
    EXPECT_EQ(asked, 1) << language;
    EXPECT_EQ(s.script.input_file_text, picked + " 拡張子=.inp") << language;
    EXPECT_EQ(box->text(), view::to_qstring(picked + " 拡張子=.inp")) << language;
    // Whole on the screen: inside the main window and drawn there.
    const QRect client = form1.centralWidget()->rect();
    for (const char* n : {"Edit_input_file", "batch_label_A", "batch_label_B"}) {
      QWidget* w = form1.findChild<QWidget*>(QString::fromLatin1(n));
      ASSERT_TRUE(w && w->isVisible()) << language << " " << n;
      const QRect on(w->mapTo(form1.centralWidget(), QPoint(0, 0)), w->size());
      EXPECT_TRUE(client.contains(on)) << language << " " << n;
      if (auto* l = qobject_cast<QLabel*>(w)) {
        EXPECT_GE(l->width(), l->sizeHint().width()) << language << " " << n;
      }
    }
    auto* a = form1.findChild<QLabel*>(QStringLiteral("batch_label_A"));
    EXPECT_EQ(a->text(), english ? QStringLiteral("Batch file") : QString::fromUtf16(u"バッチファイル"));
    // What the screen shows there is the caption as drawn (nothing over it).
    const QImage shown = screen_picture(QRect(a->mapToGlobal(QPoint(0, 0)), a->size())).convertToFormat(QImage::Format_RGB32);
    const QImage own = a->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), own.size()) << language;
    int same = 0;
    for (int y = 0; y < own.height(); ++y)
      for (int x = 0; x < own.width(); ++x) same += shown.pixel(x, y) == own.pixel(x, y) ? 1 : 0;
    EXPECT_GT(same, own.width() * own.height() * 9 / 10) << language << " the caption is covered";
    screenshot("input_file_and_batch_labels_" + language);
  }
}

// The axis modes under their menu head "座標軸の表示", and the parameter
// row's caption panel: each reached by clicks at its screen place.
TEST(Desktop, TheAxisMenuHeadAndTheParameterCaptionAnswerClicks) {
  for (const bool english : {false, true}) {
    const std::string language = english ? "English" : "Japanese";
    ProgramUnderTest t(english);
    t.start();
    if (!on_x() || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "needs an X server and xdotool";
    Session& s = t.session();
    ui::TForm1& form1 = t.program().main_window();
    // The caption panel shows where the row has room for it: the row is laid
    // out by the run, in a window at least 800 wide.
    if (form1.width() < 1100) form1.resize(1100, std::max(form1.height(), 700));
    settle(800);
    t.run_script(t.copy_in(fs::path(KV_TEST_DATA) / "e2e" / "beam_xl.kva"));
    settle(800);
    // The three modes are the items of one submenu of the display menu.
    auto* head = form1.menuBar()->findChild<QMenu*>(QStringLiteral("h_zahyou_0"));
    ASSERT_NE(head, nullptr) << language;
    EXPECT_EQ(head->title(), english ? QStringLiteral("Showcoordinate") : QString::fromUtf16(u"座標軸の表示")) << language;
    for (int k : {1, 2, 1}) {
      const std::string item = "h_zahyou_" + std::to_string(k);
      choose_menu(t, item.c_str());
      settle();
      EXPECT_EQ(s.view_panel.axis_display, k) << language << " " << item;
      EXPECT_TRUE(t.menu(item.c_str())->isChecked()) << language << " " << item;
      EXPECT_TRUE(head->actions().contains(t.menu(item.c_str()))) << language << " " << item;
    }
    auto* caption = form1.findChild<QLabel*>(QStringLiteral("Panel26"));
    ASSERT_NE(caption, nullptr) << language;
    ASSERT_TRUE(caption->isVisible()) << language;
    EXPECT_EQ(caption->text(), english ? QStringLiteral("Parameter") : QString::fromUtf16(u"パラメータ表示")) << language;
    QWidget& params_window = t.window("Form17");
    // Window only first when the window was shut, then the two shown modes in turn.
    params_window.hide();
    s.params.param_window_shown = false;
    settle();
    for (const params::ParaMode want : {params::ParaMode::WindowOnly, params::ParaMode::WindowAndBox, params::ParaMode::WindowOnly}) {
      ASSERT_TRUE(click_at(centre_of(caption))) << language;
      settle(500);
      EXPECT_EQ(s.params.mode, want) << language;
      EXPECT_TRUE(params_window.isVisible()) << language;
      EXPECT_EQ(caption->frameShadow(), QFrame::Sunken) << language;
    }
    screenshot("parameter_caption_clicked_" + language);
    // Another window over the parameter window: the pointer over the lowered
    // caption brings the parameter window to the front.
    QWidget& help = t.window("HELP");
    help.show();
    settle(3000);  // the window manager's framing and the program's own placing done
    help.setGeometry(QRect(params_window.geometry().topLeft(), params_window.size() + QSize(40, 40)));
    help.raise();
    settle(800);
    ASSERT_LT(seen_share(params_window), 0.5) << language << ": the help window does not cover the parameter window";
    const QPoint over = centre_of(caption);
    // From the model onto the caption, and a step across it.
    run_program("/usr/bin/xdotool", {"mousemove", "--sync", std::to_string(over.x()), std::to_string(over.y() + 150)});
    settle(200);
    run_program("/usr/bin/xdotool", {"mousemove", "--sync", std::to_string(over.x() - 10), std::to_string(over.y())});
    settle(200);
    run_program("/usr/bin/xdotool", {"mousemove", "--sync", std::to_string(over.x()), std::to_string(over.y())});
    settle(800);
    EXPECT_GT(seen_share(params_window), 0.95) << language << ": the parameter window stayed under the help window";
    screenshot("parameter_caption_hovered_" + language);
    help.hide();
  }
}


// The places of the main window's panels the user sees: each shown child of
// its client by name, but for those wholly under the open solver panel (the
// start panel's toggle, hidden as the panel opens over it, comes back under
// it with the next layout).
std::map<std::string, QRect> panel_places(ui::TForm1& form1) {
  const auto* solver = form1.findChild<QWidget*>(QStringLiteral("a_panel"));
  const QRect front = solver && solver->isVisible() ? solver->geometry() : QRect();
  std::map<std::string, QRect> out;
  for (QObject* o : form1.centralWidget()->children())
    if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible() && !w->objectName().isEmpty())
      if (w == solver || !front.contains(w->geometry())) out[w->objectName().toStdString()] = w->geometry();
  return out;
}

// What a layout left wrong: the status bar above the client's bottom edge
// (a strip of the window left empty below it), and the volume panel on the
// digit panel or under the solver panel it stood clear of.
std::string layout_gaps(ui::TForm1& form1) {
  QWidget* client = form1.centralWidget();
  std::string out;
  if (auto* bar = client->findChild<QWidget*>(QStringLiteral("StatusBar1")); bar && bar->isVisible() &&
                                                                             bar->geometry().bottom() != client->height() - 1)
    out += "the status bar at " + rect_text(bar->geometry()) + " ends above the client's bottom edge (" +
           std::to_string(client->height()) + " high)\n";
  auto* volume = client->findChild<QWidget*>(QStringLiteral("taiseki_1"));
  auto* digits = client->findChild<QWidget*>(QStringLiteral("PaneL_KetaD"));
  if (volume && digits && volume->isVisible() && digits->isVisible() && volume->geometry().intersects(digits->geometry()))
    out += "the volume panel at " + rect_text(volume->geometry()) + " lies on the digit panel at " +
           rect_text(digits->geometry()) + "\n";
  return out;
}

// The main window made as big as the screen and back, as a user maximises
// and restores it (a double click on the title bar under a window manager,
// the window sized to the screen and back without one, or offscreen): every
// panel stands where it stood before, in both languages, with the beam's
// model and its volume panel shown and the solver panel open; and the start
// already lays the panels out at the window's own client, as the way back
// does.
TEST(Desktop, ThePanelsStandWhereTheyWereAfterTheMainWindowIsMaximisedAndRestored) {
  for (const bool english : {false, true}) {
    const std::string language = english ? "English" : "Japanese";
    SCOPED_TRACE(language);
    ProgramUnderTest t(english, true);
    t.start();
    ui::TForm1& form1 = t.program().main_window();
    t.run_script(t.copy_in(example("beam.kva")));
    settle(1300);
    choose_menu(t, "s_set");
    settle(1300);
    auto* solver = form1.findChild<QWidget*>(QStringLiteral("a_panel"));
    ASSERT_TRUE(solver && solver->isVisible()) << "s_set opened no solver panel";
    ASSERT_TRUE(t.session().bar.volume_panel_shown) << "the beam shows no volume panel";
    EXPECT_EQ(layout_gaps(form1), "") << "after the start";
    const QRect normal = form1.geometry();
    const std::map<std::string, QRect> before = panel_places(form1);
    screenshot("maximise_before_" + language);
    const QRect screen = form1.screen()->availableGeometry();
    const bool wm = on_x() && window_manager() != "none";
    // A window manager maximises on a double click on the title bar, and a
    // second one restores.
    const auto title_click = [&] {
      const QRect frame = form1.frameGeometry();
      const QPoint at(frame.center().x(), frame.top() + (form1.geometry().top() - frame.top()) / 2);
      run_program("/usr/bin/xdotool", {"mousemove", "--sync", std::to_string(at.x()), std::to_string(at.y()), "click",
                                       "--repeat", "2", "--delay", "80", "1"});
    };
    if (wm) title_click();
    else form1.setGeometry(screen);
    settle(1500);
    EXPECT_GE(form1.width(), screen.width() - 20) << "the window was not maximised: " << rect_text(form1.frameGeometry());
    EXPECT_GT(form1.height(), normal.height() + 100) << "the window was not maximised: " << rect_text(form1.frameGeometry());
    EXPECT_EQ(layout_gaps(form1), "") << "maximised";
    screenshot("maximise_maximised_" + language);
    if (wm) title_click();
    else form1.setGeometry(normal);
    settle(1500);
    ASSERT_EQ(form1.geometry().size(), normal.size()) << "the window was not restored";
    screenshot("maximise_restored_" + language);
    const std::map<std::string, QRect> after = panel_places(form1);
    std::string moved;
    for (const auto& [name, r] : before) {
      const auto it = after.find(name);
      if (it == after.end()) moved += name + " at " + rect_text(r) + " is hidden after the restore\n";
      else if (it->second != r) moved += name + " at " + rect_text(r) + " stands at " + rect_text(it->second) + "\n";
    }
    for (const auto& [name, r] : after)
      if (!before.count(name)) moved += name + " shows at " + rect_text(r) + " only after the restore\n";
    EXPECT_EQ(moved, "") << "after the restore";
    EXPECT_EQ(layout_gaps(form1), "") << "after the restore";
  }
}

}  // namespace
}  // namespace kv::test::e2e
