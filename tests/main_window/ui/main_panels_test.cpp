#include "main_window/ui/main_panels.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QFontInfo>
#include <QProgressBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>

#include "commands/element/elem_check.h"
#include "commands/node/node_state.h"
#include "commands/selection/selection_state.h"
#include "common/heat_state.h"
#include "common/params_state.h"
#include "common/view_panel_state.h"
#include "heat/ui/boiler_panel_widget.h"
#include "main_window/launch_panel.h"
#include "main_window/main_layout.h"
#include "main_window/main_window_state.h"
#include "main_window/processing_state.h"
#include "model/waits.h"
#include "params/compare.h"
#include "params/repeat_state.h"
#include "platform/ui_host.h"
#include "results/contour_state.h"
#include "script/info_state.h"
#include "selection/bar_state.h"
#include "shell/shell_state.h"
#include "shell/startup_scripts.h"
#include "main_window/ui/size_panel.h"
#include "main_window/ui/text_panel.h"
#include "shell/ui/startup_windows.h"
#include "import/reader_state.h"
#include "solver/solver_state.h"
#include "solver/ui/foam_panel_widget.h"
#include "solver/ui/solver_panel_widget.h"
#include "support/qt_app.h"
#include "support/test_support.h"

namespace kv::ui {
namespace {
namespace fs = std::filesystem;

struct MainPanelsTest : ::testing::Test {
  static void SetUpTestSuite() { kv::test::qt_app(); }
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};

  void english() {
    const fs::path data = drive / "KESTOTEMP" / "Kestrovan";
    fs::create_directories(data);
    for (const fs::path& f : {drive / "KESTOTEMP", data}) ::chmod(f.c_str(), 0700);
    test::write_all(data / "Kestrovan_64H.ini", "English\r\n");
  }
  QWidget* control(TForm1& f, const char* name) { return f.findChild<QWidget*>(QString::fromLatin1(name)); }
  // Outer size w x h, frame included.
  static void show_at(TForm1& f, int w, int h) {
    f.show();
    QApplication::processEvents();
    f.resize(w - (f.frameGeometry().width() - f.width()), h - (f.frameGeometry().height() - f.height()));
    QApplication::processEvents();
  }
};

TEST_F(MainPanelsTest, EnglishTextsReachTheControlsThatExist) {
  english();
  StartupWindows w(s, false);
  ASSERT_TRUE(s.app.eng_mode);
  TForm1& f = w.form1();
  // The property panel's attribute combo, with its eight designed items.
  auto* attr = static_cast<QComboBox*>(control(f, "e_zokusei_mat"));
  ASSERT_NE(attr, nullptr);
  ASSERT_EQ(attr->count(), 8);
  attr->setCurrentIndex(2);
  w.sync();
  EXPECT_EQ(f.menuBar()->findChild<QMenu*>(QStringLiteral("File1"))->title(), QStringLiteral("File  "));
  EXPECT_EQ(w.menu_item("spanel_2")->text(), QStringLiteral("Always invisible"));
  EXPECT_EQ(attr->itemText(5), QStringLiteral("Connectivity"));
  EXPECT_EQ(attr->itemText(6), QStringLiteral("*"));
  EXPECT_EQ(attr->currentIndex(), 0);
  EXPECT_EQ(static_cast<QComboBox*>(control(f, "ComboBox4"))->itemText(3), QStringLiteral("Dark Gray"));
  EXPECT_FALSE(w.menu_item("Size_set")->isVisible());
}

TEST_F(MainPanelsTest, ResizePlacesPanelsAndStatusBars) {
  StartupWindows w(s, false);
  TForm1& f = w.form1();
  show_at(f, 1600, 700);
  EXPECT_EQ(s.win.form.status_width0, 610);
  EXPECT_EQ(control(f, "StatusBar1_panel1")->width(), 580);
  EXPECT_EQ(control(f, "BitBtn2")->width(), 39);
  const QWidget* ky = control(f, "kyoyou_panel");
  EXPECT_EQ(ky->geometry().right() + 1, s.win.form.client_width - 3);
  EXPECT_EQ(s.win.form.client_width, f.centralWidget()->width());
  EXPECT_FALSE(f.statusBar()->isVisible());
  show_at(f, 999, 700);
  EXPECT_EQ(control(f, "BitBtn2")->width(), 36);
  // A sync with nothing changed touches no control.
  f.panels().sync();
  EXPECT_EQ(f.panels().last_changed(), 0);
}

// The panels laid out at the first show fill the client whole (the status
// bar at its bottom edge, no strip of the window left empty below it), and
// a maximise and restore brings every panel back to the place it had, in
// both languages.
TEST_F(MainPanelsTest, TheFirstShowLaysOutAtTheWholeClientAndARestoreKeepsEveryPlace) {
  for (const bool eng : {false, true}) {
    SCOPED_TRACE(eng ? "English" : "Japanese");
    if (eng) english();
    StartupWindows w(s, false);
    TForm1& f = w.form1();
    w.sync();
    f.show();
    QApplication::processEvents();
    w.sync();
    QApplication::processEvents();
    const QWidget* client = f.centralWidget();
    // Each shown panel of the client by name, one line each.
    const auto places = [client] {
      std::map<std::string, std::string> at;
      for (QObject* o : client->children())
        if (auto* c = qobject_cast<QWidget*>(o); c && c->isVisible() && !c->objectName().isEmpty()) {
          const QRect g = c->geometry();
          at[c->objectName().toStdString()] = std::to_string(g.x()) + "," + std::to_string(g.y()) + " " +
                                              std::to_string(g.width()) + "x" + std::to_string(g.height());
        }
      std::string out;
      for (const auto& [name, r] : at) out += name + " " + r + "\n";
      return out;
    };
    EXPECT_FALSE(f.statusBar()->isVisible());
    EXPECT_EQ(s.win.form.client_height, client->height());
    EXPECT_EQ(control(f, "StatusBar1")->geometry().bottom(), client->height() - 1);
    const QSize normal = f.size();
    const std::string before = places();
    for (const char* name : {"StatusBar1 ", "Macro_Panel ", "PaneL_KetaD "})
      ASSERT_NE(before.find(name), std::string::npos) << name << "is not shown";
    f.resize(1600, 1000);
    QApplication::processEvents();
    EXPECT_EQ(control(f, "StatusBar1")->geometry().bottom(), client->height() - 1) << "maximised";
    f.resize(normal);
    QApplication::processEvents();
    EXPECT_EQ(places(), before);
  }
}

// The boiler panels show a loaded design, which a start has not: not made
// by the start nor its syncs; asked for by name they are made, hidden, below
// the solver panel as before, and placed by the next sync.
TEST_F(MainPanelsTest, TheBoilerPanelsAreMadeAtTheirFirstUse) {
  StartupWindows w(s, false);
  TForm1& f = w.form1();
  show_at(f, 1600, 700);
  w.sync();
  for (const char* name : {"rv_panel", "Rv_panel_B", "fint_st", "rv_vn"}) EXPECT_EQ(control(f, name), nullptr) << name;
  QObject* made = f.panels().control_of(app::Ctl::Rv_panel_B);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->objectName(), QStringLiteral("Rv_panel_B"));
  QWidget* boiler = control(f, "rv_panel");
  ASSERT_NE(boiler, nullptr);
  EXPECT_EQ(&f.boiler_panel(), boiler);
  for (const char* name : {"rv_panel", "Rv_panel_B"}) EXPECT_TRUE(control(f, name)->isHidden()) << name;
  // Under the solver panel, made before them or after.
  QWidget* solver = &f.solver_panel();
  const QObjectList& order = f.centralWidget()->children();
  EXPECT_LT(order.indexOf(boiler), order.indexOf(solver));
  EXPECT_LT(order.indexOf(made), order.indexOf(solver));
  f.panels().sync();
  const app::Place& p = app::place(s, app::Ctl::Rv_panel_B);
  EXPECT_EQ(static_cast<QWidget*>(made)->geometry(), QRect(p.left, p.top, p.width, p.height));
}

// A drive root whose settings start the program in the language given.
void in_language(const test::TempDir& d, const char* language) {
  const fs::path data = d / "KESTOTEMP" / "Kestrovan";
  fs::create_directories(data);
  for (const fs::path& p : {d / "KESTOTEMP", data}) ::chmod(p.c_str(), 0700);
  test::write_all(data / "Kestrovan_64H.ini", std::string(language) + "\r\n");
}

// The windows of a program started on such a drive root.
struct WindowsIn {
  test::TempDir d;
  bool set;
  platform::HeadlessUiHost u;
  Session t{u, d.path()};
  StartupWindows w{t, false};
  explicit WindowsIn(const char* language) : set((in_language(d, language), true)) {}
};

// Most starts never open the size and style panel: it is made at its first
// use, and then has what a panel made at the start had (its texts in either
// language, its size as its contents read, the names the layout asks for).
TEST_F(MainPanelsTest, TheSizePanelIsMadeWhenFirstOpenedAsOneMadeAtTheStartWas) {
  for (const char* language : {"Japanese", "English"}) {
    WindowsIn run(language);
    Session& t = run.t;
    StartupWindows& w = run.w;
    TForm1& f = w.form1();
    show_at(f, 1000, 700);
    w.sync();
    f.panels().sync();
    EXPECT_EQ(f.panels().made_size_panel(), nullptr) << language;
    EXPECT_EQ(control(f, "Set_Whole_Style"), nullptr) << language;
    const int width_before = f.width();

    w.menu_item("kidou_mac")->trigger();
    QApplication::processEvents();
    QWidget* panel = control(f, "Set_Whole_Style");
    ASSERT_NE(panel, nullptr) << language;
    EXPECT_EQ(f.panels().made_size_panel(), panel) << language;
    EXPECT_TRUE(panel->isVisible()) << language;
    // Placed by its size as its texts now read, and held whole by the window.
    const app::Place& p = app::place(t, app::Ctl::Set_Whole_Style);
    EXPECT_GE(p.width, panel->sizeHint().width()) << language;
    EXPECT_EQ(panel->geometry(), QRect(p.left, p.top, p.width, p.height)) << language;
    // Already as wide as any later look at it measures it.
    const int measured = p.width;
    w.sync();
    EXPECT_EQ(p.width, measured) << language;
    EXPECT_LE(panel->geometry().right(), panel->parentWidget()->width()) << language;
    EXPECT_GE(f.width(), width_before) << language;
    EXPECT_EQ(static_cast<QPushButton*>(control(f, "Panel30"))->text(),
              std::string(language) == "English" ? QStringLiteral("Exit") : QStringLiteral("閉じる"))
        << language;
    // Its captions fitted at the room its laid-out rows give them, as at the
    // start: the rows' long Japanese captions keep their designed size.
    if (std::string(language) == "Japanese") {
      for (const char* caption : {"Panel71", "Panel83"})
        EXPECT_FALSE(control(f, caption)->property("kv_fit_shrunk").toBool()) << caption;
    }
    // The names known before it was made are its controls' names.
    std::set<std::string> named{panel->objectName().toStdString()};
    for (const QWidget* c : panel->findChildren<QWidget*>())
      if (!c->objectName().isEmpty() && !c->objectName().startsWith(QLatin1String("qt_")))
        named.insert(c->objectName().toStdString());
    const auto names = SizePanel::control_names();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), named) << language;
    static_cast<QPushButton*>(control(f, "Panel30"))->click();
    EXPECT_FALSE(panel->isVisible()) << language;
  }
}

// What a control shows: its kind, text (a button's check, a box's items),
// place, visibility, enabled state, font, colours and style sheet.
std::string shown_look(QWidget& c) {
  QString text;
  if (auto* b = qobject_cast<QAbstractButton*>(&c)) text = b->text() + (b->isChecked() ? "|on" : "");
  else if (auto* l = qobject_cast<QLabel*>(&c)) text = l->text();
  else if (auto* e = qobject_cast<QLineEdit*>(&c)) text = e->text() + (e->isReadOnly() ? "|ro" : "");
  else if (auto* m = qobject_cast<QPlainTextEdit*>(&c)) text = m->toPlainText();
  else if (auto* b = qobject_cast<QComboBox*>(&c)) {
    text = b->currentText();
    for (int i = 0; i < b->count(); ++i) text += QLatin1Char('|') + b->itemText(i);
  }
  const QPalette& pal = c.palette();
  const QRect g = c.geometry();
  std::string colours;
  for (const QPalette::ColorRole r :
       {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText, QPalette::Base, QPalette::Text})
    colours += pal.color(r).name().toStdString();
  return c.objectName().toStdString() + " " + c.metaObject()->className() + " [" + text.toStdString() + "] " +
         std::to_string(g.x()) + "," + std::to_string(g.y()) + " " + std::to_string(g.width()) + "x" +
         std::to_string(g.height()) + (c.isVisible() ? " shown" : " hidden") +
         (c.isEnabled() ? " enabled " : " disabled ") + c.font().toString().toStdString() + " " + colours + " " +
         c.styleSheet().toStdString();
}

// The names of panels and of their named controls (not Qt's own parts).
std::set<std::string> own_names(std::initializer_list<QWidget*> panels) {
  std::set<std::string> named;
  for (QWidget* panel : panels) {
    named.insert(panel->objectName().toStdString());
    for (const QWidget* c : panel->findChildren<QWidget*>())
      if (!c->objectName().isEmpty() && !c->objectName().startsWith(QLatin1String("qt_")))
        named.insert(c->objectName().toStdString());
  }
  return named;
}

// The main window shown at 1000x700, the windows and panels synced.
void shown_and_synced(StartupWindows& w) {
  TForm1& f = w.form1();
  f.show();
  QApplication::processEvents();
  f.resize(1000, 700);
  QApplication::processEvents();
  w.sync();
  f.panels().sync();
}

// The text panel as opened by its menu, in a start that made it before its
// windows were shown or in one that left it to its first use: what each of
// its controls shows, and the panel's picture.
struct OpenedTextPanel {
  std::vector<std::string> controls;
  QImage picture;
};

OpenedTextPanel text_panel_opened(const char* language, bool made_at_start) {
  OpenedTextPanel out;
  WindowsIn run(language);
  Session& t = run.t;
  StartupWindows& w = run.w;
  TForm1& f = w.form1();
  if (made_at_start) f.panels().text_panel();
  shown_and_synced(w);
  const auto names = TextPanel::control_names();
  if (!made_at_start) {
    EXPECT_EQ(f.panels().made_text_panel(), nullptr) << language;
    // Nothing of the window answers to its names before it is made.
    for (const std::string& n : names) EXPECT_EQ(f.findChild<QWidget*>(QString::fromStdString(n)), nullptr) << n;
  }
  w.menu_item("macro_h2")->trigger();
  QApplication::processEvents();
  auto* panel = f.findChild<QWidget*>(QStringLiteral("e_panel"));
  if (!panel) {
    ADD_FAILURE() << "no text panel, " << language;
    return out;
  }
  EXPECT_EQ(f.panels().made_text_panel(), panel) << language;
  EXPECT_TRUE(panel->isVisible()) << language;
  const app::Place& p = app::place(t, app::Ctl::e_panel);
  EXPECT_EQ(panel->geometry(), QRect(p.left, p.top, p.width, p.height)) << language;
  // The names known before it was made are its controls' names.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), own_names({panel})) << language;
  for (const std::string& n : names) {
    auto* c = n == "e_panel" ? panel : panel->findChild<QWidget*>(QString::fromStdString(n));
    if (!c) continue;
    out.controls.push_back(shown_look(*c));
  }
  out.picture = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Its texts in the start's language, and it closes by its own button.
  const bool english = std::string(language) == "English";
  EXPECT_EQ(static_cast<QPushButton*>(panel->findChild<QWidget*>(QStringLiteral("Button5")))->text(),
            english ? QStringLiteral("Close") : QStringLiteral("閉じる"))
      << language;
  EXPECT_EQ(static_cast<QPushButton*>(panel->findChild<QWidget*>(QStringLiteral("BitBtn3")))->text(),
            english ? QStringLiteral("Save") : QStringLiteral("保存"))
      << language;
  EXPECT_EQ(static_cast<QComboBox*>(panel->findChild<QWidget*>(QStringLiteral("kensaku_combo")))->currentText(),
            english ? QStringLiteral("Search") : QStringLiteral("検索"))
      << language;
  static_cast<QPushButton*>(panel->findChild<QWidget*>(QStringLiteral("Button5")))->click();
  QApplication::processEvents();
  EXPECT_FALSE(panel->isVisible()) << language;
  return out;
}

// Most starts never open the text panel: it is made at its first use, and
// then shows all a panel made at the start shows.
TEST_F(MainPanelsTest, TheTextPanelIsMadeWhenFirstOpenedAsOneMadeAtTheStartWas) {
  for (const char* language : {"Japanese", "English"}) {
    const OpenedTextPanel early = text_panel_opened(language, true);
    const OpenedTextPanel late = text_panel_opened(language, false);
    EXPECT_EQ(late.controls, early.controls) << language;
    ASSERT_FALSE(early.picture.isNull()) << language;
    EXPECT_EQ(late.picture, early.picture) << language;
  }
}

// Made at their first use, the text and size panels take the place in the
// Tab order the start gave them (after the last start-up button, the text
// panel first), in either order of making, and nothing else moves: Tab out
// of them reaches what it reached when they were made at the start.
TEST_F(MainPanelsTest, ThePanelsMadeLaterTakeTheirPlaceInTheTabOrder) {
  const auto chain = [](QWidget& f) {
    std::vector<QWidget*> all;
    for (QWidget* w = f.nextInFocusChain(); w && w != &f; w = w->nextInFocusChain())
      if (w->focusPolicy() != Qt::NoFocus) all.push_back(w);
    return all;
  };
  std::vector<std::string> made_in_turn[2];
  for (const bool text_first : {true, false}) {
    SCOPED_TRACE(text_first ? "the text panel first" : "the size panel first");
    StartupWindows w(s, false);
    TForm1& f = w.form1();
    show_at(f, 1000, 700);
    const std::vector<QWidget*> start = chain(f);
    MainPanels& p = f.panels();
    if (text_first) p.text_panel(), p.size_panel();
    else p.size_panel(), p.text_panel();
    const std::vector<QWidget*> now = chain(f);
    QWidget* text = &p.text_panel();
    QWidget* size = &p.size_panel();
    const auto in = [&](QWidget* c, QWidget* panel) { return c == panel || panel->isAncestorOf(c); };
    std::vector<QWidget*> others;
    for (QWidget* c : now)
      if (!in(c, text) && !in(c, size)) others.push_back(c);
    EXPECT_EQ(others, start);
    // One block, the text panel's then the size panel's, after the last start-up button.
    const auto first = std::find_if(now.begin(), now.end(), [&](QWidget* c) { return in(c, text); });
    ASSERT_NE(first, now.begin());
    EXPECT_EQ((*(first - 1))->objectName(), QStringLiteral("e_mac_30"));
    auto it = first;
    while (it != now.end() && in(*it, text)) ++it;
    ASSERT_NE(it, now.end());
    EXPECT_TRUE(in(*it, size));
    while (it != now.end() && in(*it, size)) ++it;
    ASSERT_NE(it, now.end()) << "at the window's end";
    const auto before = std::find(start.begin(), start.end(), *(first - 1));
    ASSERT_NE(before + 1, start.end());
    EXPECT_EQ(*it, *(before + 1));
    for (QWidget* c : now) made_in_turn[text_first ? 0 : 1].push_back(c->objectName().toStdString());
  }
  EXPECT_EQ(made_in_turn[0], made_in_turn[1]);
}

// A start's solver set-up panel and OpenFOAM panels, made before the windows
// were shown or left to their first use, then opened by their menu items:
// what each control shows, the pictures, the Tab and stacking orders.
struct OpenedSolverPanels {
  std::vector<std::string> controls, tab, stack;
  QImage solver, foam;
};

// A drive root of one name for both starts, in the language given: the
// solver panel's choice boxes name it, and their widths follow the name's.
struct FixedDrive {
  fs::path path;
  explicit FixedDrive(const char* language)
      : path(fs::temp_directory_path() / ("kv_solver_panels." + std::to_string(::getpid()))) {
    fs::remove_all(path);
    const fs::path data = path / "KESTOTEMP" / "Kestrovan";
    fs::create_directories(data);
    for (const fs::path& p : {path, path / "KESTOTEMP", data}) ::chmod(p.c_str(), 0700);
    test::write_all(data / "Kestrovan_64H.ini", std::string(language) + "\r\n");
  }
  ~FixedDrive() {
    std::error_code e;
    fs::remove_all(path, e);
  }
};

struct WindowsOnFixedDrive {
  FixedDrive d;
  platform::HeadlessUiHost u;
  Session t{u, d.path};
  StartupWindows w{t, false};
  explicit WindowsOnFixedDrive(const char* language) : d(language) {}
};

OpenedSolverPanels solver_panels_opened(const char* language, bool made_at_start) {
  OpenedSolverPanels out;
  WindowsOnFixedDrive run(language);
  Session& t = run.t;
  StartupWindows& w = run.w;
  TForm1& f = w.form1();
  if (made_at_start) f.solver_panel(), f.foam_panel();
  shown_and_synced(w);
  std::vector<std::string> names = solver::ui::SolverPanelWidget::control_names();
  for (std::string& n : solver::ui::FoamPanelWidget::control_names()) names.push_back(std::move(n));
  if (!made_at_start) {
    EXPECT_EQ(f.made_solver_panel(), nullptr) << language;
    EXPECT_EQ(f.made_foam_panel(), nullptr) << language;
    for (const std::string& n : names) EXPECT_EQ(f.findChild<QWidget*>(QString::fromStdString(n)), nullptr) << n;
  }
  const bool english = std::string(language) == "English";
  w.menu_item("s_set")->trigger();
  w.sync();
  QApplication::processEvents();
  QWidget* solver = f.made_solver_panel();
  if (!solver) {
    ADD_FAILURE() << "no solver panel, " << language;
    return out;
  }
  EXPECT_TRUE(solver->isVisible()) << language;
  EXPECT_EQ(static_cast<QPushButton*>(solver->findChild<QWidget*>(QStringLiteral("sol_close_panel")))->text(),
            english ? QStringLiteral("Close") : QStringLiteral("閉じる"))
      << language;
  out.solver = solver->grab().toImage().convertToFormat(QImage::Format_RGB32);
  static_cast<QPushButton*>(solver->findChild<QWidget*>(QStringLiteral("sol_close_panel")))->click();
  w.sync();
  QApplication::processEvents();
  EXPECT_FALSE(solver->isVisible()) << language;
  w.menu_item("SVTK")->trigger();
  w.sync();
  QApplication::processEvents();
  QWidget* foam = f.made_foam_panel();
  if (!foam) {
    ADD_FAILURE() << "no OpenFOAM panel, " << language;
    return out;
  }
  EXPECT_TRUE(foam->isVisible()) << language;
  EXPECT_TRUE(t.readers.foam.panel_shown) << language;
  out.foam = foam->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The names known before they were made are their controls' names, and
  // no other control of the window answers to one.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
            own_names({solver, foam, &f.foam_panel().mesh_panel()}))
      << language;
  for (const std::string& n : names) {
    const auto all = f.findChildren<QWidget*>(QString::fromStdString(n));
    EXPECT_EQ(all.size(), 1) << n;
    if (!all.isEmpty()) out.controls.push_back(shown_look(*all.front()));
  }
  for (QWidget* c = f.nextInFocusChain(); c && c != &f; c = c->nextInFocusChain())
    if (c->focusPolicy() != Qt::NoFocus) out.tab.push_back(c->objectName().toStdString());
  for (QObject* c : f.centralWidget()->children())
    if (c->isWidgetType()) out.stack.push_back(c->objectName().toStdString());
  return out;
}

// Most starts never open the solver set-up panel nor the OpenFOAM panels:
// they are made at their first use, and then show all that panels made at
// the start show, in the place the start gave them in the Tab and stacking
// orders.
TEST_F(MainPanelsTest, TheSolverPanelsAreMadeWhenFirstOpenedAsOnesMadeAtTheStartWere) {
  for (const char* language : {"Japanese", "English"}) {
    const OpenedSolverPanels early = solver_panels_opened(language, true);
    const OpenedSolverPanels late = solver_panels_opened(language, false);
    EXPECT_EQ(late.controls, early.controls) << language;
    EXPECT_EQ(late.tab, early.tab) << language;
    EXPECT_EQ(late.stack, early.stack) << language;
    ASSERT_FALSE(early.solver.isNull() || early.foam.isNull()) << language;
    EXPECT_EQ(late.solver, early.solver) << language;
    EXPECT_EQ(late.foam, early.foam) << language;
  }
}

// A control of either panel asked for by name makes them, hidden as the
// state has them; made in either order, they stand as the start made them:
// the solver panel, the OpenFOAM panel and its mesh panel, then the run slots.
TEST_F(MainPanelsTest, TheSolverPanelsAreMadeByALookUpInTheirPlaceAmongThePanels) {
  for (const bool solver_first : {true, false}) {
    SCOPED_TRACE(solver_first ? "the solver panel first" : "the OpenFOAM panel first");
    WindowsIn run("Japanese");
    TForm1& f = run.w.form1();
    show_at(f, 1000, 700);
    run.w.sync();
    ASSERT_EQ(f.made_solver_panel(), nullptr);
    ASSERT_EQ(f.made_foam_panel(), nullptr);
    QObject* found = f.panels().control_of(solver_first ? app::Ctl::SWork_panel : app::Ctl::foam_s);
    ASSERT_NE(found, nullptr);
    solver::ui::SolverPanelWidget* solver = f.made_solver_panel();
    solver::ui::FoamPanelWidget* foam = f.made_foam_panel();
    ASSERT_TRUE(solver_first ? solver != nullptr : foam != nullptr);
    EXPECT_EQ(found, solver_first ? solver->control("SWork_panel") : foam->control("foam_s"));
    if (solver_first) f.foam_panel();
    else f.solver_panel();
    EXPECT_FALSE(f.solver_panel().isVisible());
    EXPECT_FALSE(f.foam_panel().isVisible());
    EXPECT_FALSE(f.foam_panel().mesh_panel().isVisible());
    const QObjectList& order = f.centralWidget()->children();
    const auto at = [&](const char* name) { return order.indexOf(control(f, name)); };
    EXPECT_EQ(at("VTK_PANEL"), at("a_panel") + 1);
    EXPECT_EQ(at("foam_mesh_panel"), at("VTK_PANEL") + 1);
    EXPECT_EQ(at("Batch_Panel"), at("foam_mesh_panel") + 1);
  }
}

TEST_F(MainPanelsTest, ProcessingHidesMenusAndShowsStopButtons) {
  StartupWindows w(s, false);
  TForm1& f = w.form1();
  show_at(f, 1000, 700);
  auto* form2 = &w.window("Form2");
  auto* teisi2 = new QWidget(form2);
  teisi2->setObjectName(QStringLiteral("teisi"));
  teisi2->hide();
  std::map<app::Ctl, bool> before;
  for (app::Ctl m : {app::Ctl::File1, app::Ctl::Output, app::Ctl::settei, app::Ctl::hyouji_k, app::Ctl::Version_info}) before[m] = w.menu_item(std::string(app::name_of(m)).c_str())->isVisible();
  app::pal_visi(s, 2);
  w.sync();
  for (app::Ctl m : {app::Ctl::File1, app::Ctl::Output, app::Ctl::settei, app::Ctl::hyouji_k, app::Ctl::Version_info})
    EXPECT_FALSE(w.menu_item(std::string(app::name_of(m)).c_str())->isVisible()) << m;
  EXPECT_TRUE(control(f, "Teisi")->isVisibleTo(&f));
  EXPECT_FALSE(teisi2->isHidden());
  f.close();
  EXPECT_TRUE(f.isVisible());  // the close command is greyed
  app::pal_visi(s, 1);
  w.sync();
  for (app::Ctl m : {app::Ctl::File1, app::Ctl::Output, app::Ctl::settei, app::Ctl::hyouji_k, app::Ctl::Version_info})
    EXPECT_EQ(w.menu_item(std::string(app::name_of(m)).c_str())->isVisible(), before[m]) << m;
  EXPECT_FALSE(control(f, "Teisi")->isVisibleTo(&f));
  EXPECT_TRUE(teisi2->isHidden());
}

TEST_F(MainPanelsTest, RepeatProgressShowsOneBarPerVariedPattern) {
  StartupWindows w(s, false);
  TForm1& f = w.form1();
  show_at(f, 1000, 700);
  auto& rs = s.part<params::RepeatState>();
  rs.bars[2] = {true, 6, 4};
  app::place(s, app::Ctl::kpanel).visible = true;
  w.sync();
  auto* bar2 = f.findChild<QProgressBar*>(QStringLiteral("ptBar2"));
  ASSERT_NE(bar2, nullptr);
  EXPECT_TRUE(bar2->isVisibleTo(&f));
  EXPECT_EQ(bar2->maximum(), 6);
  EXPECT_EQ(bar2->value(), 4);
  EXPECT_FALSE(f.findChild<QProgressBar*>(QStringLiteral("ptBar1"))->isVisibleTo(&f));
}

TEST_F(MainPanelsTest, FontMenuAppliesTheSizeAndKeepsTheChangedMark) {
  StartupWindows w(s, false);
  s.script.script_modified = true;
  w.menu_item("fsize_11")->trigger();
  EXPECT_TRUE(w.menu_item("fsize_11")->isChecked());
  EXPECT_FALSE(w.menu_item("fsize_9")->isChecked());
  EXPECT_EQ(s.contour.fname_box.height, 22);
  EXPECT_TRUE(s.script.script_modified);
  EXPECT_EQ(w.form1().panels().text_panel().memo().font().pointSize(), 11);
  w.menu_item("fsize_14")->trigger();
  EXPECT_EQ(s.contour.maxmin_box.height, 25);
  EXPECT_FALSE(w.menu_item("fsize_11")->isChecked());
}

TEST_F(MainPanelsTest, FirstColumnItemChecksTheSecond) {
  StartupWindows w(s, false);
  w.menu_item("Pane_1")->trigger();
  EXPECT_EQ(s.bar.columns, 2);
  EXPECT_TRUE(w.menu_item("Pane_2")->isChecked());
  EXPECT_FALSE(w.menu_item("Pane_1")->isChecked());
}

TEST_F(MainPanelsTest, ToggleSlidesTheStartPanelOutAndIn) {
  StartupWindows w(s, false);
  TForm1& f = w.form1();
  show_at(f, 1000, 700);
  w.sync();
  QWidget* panel = control(f, "Macro_Panel");
  auto* toggle = static_cast<QPushButton*>(control(f, "BitBtn_KHYOUJI"));
  const QRect before = panel->geometry();
  ASSERT_TRUE(panel->isVisible());
  s.win.form.busy = true;
  toggle->click();
  EXPECT_TRUE(panel->isVisible());  // nothing while an operation runs
  s.win.form.busy = false;
  toggle->click();
  EXPECT_FALSE(panel->isVisible());
  toggle->click();
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->geometry(), before);
  EXPECT_TRUE(toggle->isEnabled());
}

TEST_F(MainPanelsTest, DigitPanelRaisesOnADifferentWidthAndAppliesInPreMode) {
  StartupWindows w(s, false);
  TForm1& f = w.form1();
  show_at(f, 1000, 700);
  auto press = [](QWidget* c) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), c->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c, &e);
  };
  s.contour.edit2d = "80";
  press(control(f, "Edit2D"));
  EXPECT_TRUE(s.win.form.keta_raised);
  EXPECT_EQ(static_cast<QFrame*>(control(f, "PaneL_KetaD"))->frameShadow(), QFrame::Raised);
  app::sw(s, app::Ctl::P_Prem).checked = true;
  press(control(f, "Label6"));
  EXPECT_FALSE(s.win.form.keta_raised);
  EXPECT_EQ(static_cast<QFrame*>(control(f, "PaneL_KetaD"))->frameShadow(), QFrame::Sunken);
}

TEST_F(MainPanelsTest, SizePanelOpensChecksAndCloses) {
  StartupWindows w(s, false);
  TForm1& f = w.form1();
  show_at(f, 1000, 700);
  w.menu_item("kidou_mac")->trigger();
  QWidget* panel = control(f, "Set_Whole_Style");
  ASSERT_TRUE(panel->isVisible());
  auto* e20 = static_cast<QLineEdit*>(control(f, "Edit20"));
  e20->setText(QStringLiteral("250"));
  emit e20->textEdited(e20->text());
  static_cast<QPushButton*>(control(f, "Panel35"))->click();
  EXPECT_EQ(e20->text(), QStringLiteral("240"));
  EXPECT_TRUE(panel->isVisible());
  // The window holds the whole panel.
  QApplication::processEvents();
  EXPECT_LE(panel->geometry().right(), panel->parentWidget()->width());
  // The further rows: the input-width choice widens the parameter window's boxes.
  for (app::Ctl n : {app::Ctl::Combo_elemNode, app::Ctl::set_min_max_f4, app::Ctl::Edit45, app::Ctl::Front_Adv_Keikoku, app::Ctl::gokan_c, app::Ctl::ik_idou, app::Ctl::m_idou})
    EXPECT_NE(control(f, std::string(app::name_of(n)).c_str()), nullptr) << n;
  auto* input = static_cast<QComboBox*>(control(f, "data_Edit_combo"));
  input->setCurrentIndex(9);
  emit input->activated(9);
  const int wide = s.params.window.edit[1].width;
  input->setCurrentIndex(0);
  emit input->activated(0);
  EXPECT_EQ(s.params.window.edit[1].width, wide - 9);
  static_cast<QPushButton*>(control(f, "Panel30"))->click();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(control(f, "j_onof_p")->isEnabled());
}

TEST_F(MainPanelsTest, SizePanelOffersTheCompatibilityLevelUntilAStartUpScriptRan) {
  StartupWindows w(s, false);
  TForm1& f = w.form1();
  show_at(f, 1000, 700);
  w.menu_item("kidou_mac")->trigger();
  auto* level = static_cast<QComboBox*>(control(f, "gokan_c"));
  ASSERT_TRUE(level->isVisible());
  EXPECT_TRUE(control(f, "Panel54")->isVisible());
  EXPECT_EQ(level->currentIndex(), s.win.gokan_c);
  level->setCurrentIndex(0);
  emit level->activated(0);
  EXPECT_EQ(s.win.gokan_c, 0);
  s.win.gokan_c = 1;  // the tolerance command's level shows
  static_cast<QPushButton*>(control(f, "Panel35"))->click();
  EXPECT_EQ(level->currentIndex(), 1);
  // A start-up script has run: the level is the script's, no longer offered.
  s.part<app::SlotRunLooks>().gokan_c_colour = model::RColor(255, 255, 195);
  static_cast<QPushButton*>(control(f, "Panel35"))->click();
  EXPECT_FALSE(level->isVisible());
  EXPECT_FALSE(control(f, "Panel54")->isVisible());
}

// Pictures of the main window for a look by eye: KV_GRAB_DIR=<folder>.
TEST_F(MainPanelsTest, Pictures) {
  const QByteArray dir = qgetenv("KV_GRAB_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "KV_GRAB_DIR not set";
  for (bool eng : {false, true}) {
    test::TempDir d;
    platform::HeadlessUiHost u;
    Session t{u, d.path()};
    if (eng) {
      const fs::path data = d / "KESTOTEMP" / "Kestrovan";
      fs::create_directories(data);
      for (const fs::path& p : {d / "KESTOTEMP", data}) ::chmod(p.c_str(), 0700);
      test::write_all(data / "Kestrovan_64H.ini", "English\r\n");
    }
    StartupWindows w(t, false);
    t.nodes.csys_info[0] = 1;
    t.sel.sel_rec.shown_elems = 0;
    for (app::Ctl n : {app::Ctl::face_p, app::Ctl::NodeElem_setp, app::Ctl::men_setp, app::Ctl::e_panel}) app::place(t, n).visible = true;
    // The comparison and the can-body import panels shown with their controls.
    t.params.p_prem_enabled = true;
    app::sw(t, app::Ctl::P_Prem).checked = true;
    t.heat.boiler.panels.torikomi_shown = t.heat.boiler.can_panel.torikomi_2_shown = true;
    params::sansho_clear(t);
    params::edit_set_ndb(t, "1101");
    t.script.display = {"節点,1,0,0,0", "節点,2,10,0,0", "}"};
    app::show_en(t);
    for (auto [width, height] : {std::pair{800, 600}, {1010, 700}, {1600, 900}}) {
      show_at(w.form1(), width, height);
      params::para_style_x(t);
      w.sync();
      w.form1().grab().save(QString::fromUtf8(dir) + QStringLiteral("/main_%1_%2.png").arg(eng ? "en" : "ja").arg(width));
    }
    w.menu_item("kidou_mac")->trigger();
    w.form1().grab().save(QString::fromUtf8(dir) + QStringLiteral("/main_%1_size_panel.png").arg(eng ? "en" : "ja"));
  }
}

}  // namespace
}  // namespace kv::ui

namespace kv::ui {
namespace {

TEST_F(MainPanelsTest, RegistrationButtonsAskForTheirViewOfTheGroup) {
  StartupWindows w(s, false);
  TForm1& f = w.form1();
  auto& p = s.view_panel.panel;
  p.page_color[2] = ViewPanelWindow::kAqua;  // group 2 marked
  p.t_panel_shown = true;
  w.sync();
  auto* tr3 = qobject_cast<QPushButton*>(control(f, "tr3"));
  ASSERT_NE(tr3, nullptr);
  EXPECT_EQ(tr3->text(), QStringLiteral("登録3"));
  EXPECT_FALSE(control(f, "t_Panel")->isHidden());
  const auto before = s.app.settings.view_preset[9];
  tr3->click();  // answered NO
  ASSERT_EQ(ui.questions.size(), 1u);
  EXPECT_EQ(ui.questions[0], "視点登録 ( 9 ) します。 よろしいですか？　");
  EXPECT_EQ(s.app.settings.view_preset[9], before);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(p.tr[static_cast<std::size_t>(k)].color, ViewPanelWindow::kFace) << k;
  EXPECT_FALSE(tr3->styleSheet().contains(QStringLiteral("rgb(255,0,0)")));
}

}  // namespace
}  // namespace kv::ui

namespace kv::ui {
namespace {

TEST_F(MainPanelsTest, LaunchButtonsShowTheCompactLayoutAndTheMark) {
  StartupWindows w(s, false);
  TForm1& f = w.form1();
  show_at(f, 1200, 800);
  auto& scripts = s.app.settings.kidou_script;
  scripts[3] = test::drive_file(drive.path(), "w/three.kva", "end\r\n");
  scripts[13] = test::drive_file(drive.path(), "w/thirteen.kva", "end\r\n");
  app::place(s, app::Ctl::Macro_Panel).visible = true;
  app::Kst_pane_text_set(s);
  s.info.script_num = "13";
  app::kidou_set(s, "*" + scripts[13]);
  app::Macro_panel_size_set(s);
  w.sync();
  auto* b13 = f.findChild<QPushButton*>(QStringLiteral("e_mac_13"));
  auto* b4 = f.findChild<QPushButton*>(QStringLiteral("e_mac_4"));
  auto* b21 = f.findChild<QPushButton*>(QStringLiteral("e_mac_21"));
  ASSERT_TRUE(b13 && b4 && b21);
  EXPECT_EQ(b13->text(), QStringLiteral("thirteen"));
  const app::Place& p = app::place(s, app::Ctl::e_mac_13);
  EXPECT_EQ(b13->geometry(), QRect(p.left, p.top, p.width, p.height));
  EXPECT_TRUE(b13->styleSheet().contains(QStringLiteral("inset")));
  EXPECT_TRUE(b13->styleSheet().contains(QStringLiteral("color:rgb(110,175,175)")));
  EXPECT_FALSE(b4->isVisible());   // column 4 follows the last column used
  EXPECT_FALSE(b21->isVisible());  // two rows
  if (const QByteArray dir = qgetenv("KV_GRAB_DIR"); !dir.isEmpty())
    f.grab().save(QString::fromUtf8(dir) + QStringLiteral("/main_launch_panel.png"));
}

}  // namespace
}  // namespace kv::ui

namespace kv::ui {
namespace {

TEST_F(MainPanelsTest, StylePanelDesignsAndRowHeight) {
  StartupWindows w(s, false);
  TForm1& f = w.form1();
  show_at(f, 1000, 700);
  app::place(s, app::Ctl::Macro_Panel).visible = true;
  w.menu_item("kidou_mac")->trigger();
  auto* design = f.findChild<QComboBox*>(QStringLiteral("design_combo"));
  auto* scheme = f.findChild<QComboBox*>(QStringLiteral("design_color"));
  ASSERT_TRUE(design && scheme);
  emit design->activated(3);
  const app::LaunchPanel& lp = s.part<app::LaunchPanel>();
  EXPECT_EQ(lp.design_index, 3);
  EXPECT_EQ(s.view_panel.colours.dialog.design_combo, 3);  // mirrored into the colour dialog
  emit scheme->activated(2);
  EXPECT_EQ(s.view_panel.colours.dialog.design_color, 2);
  EXPECT_EQ(lp.colour[1], lp.colour[2]);  // one colour
  auto* height = static_cast<QLineEdit*>(control(f, "Edit49"));
  height->setText(QStringLiteral("20"));
  emit height->textEdited(height->text());
  EXPECT_EQ(s.app.settings.etaka, 20);
  EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("e_mac_1"))->height(), 20);  // design 4: no row gap
}

// The error box shows the run's last error on yellow, the quality check's
// report in light green, and the error colours again for a later error.
TEST_F(MainPanelsTest, TheErrorBoxShowsTheLastErrorAndTheCheckInGreen) {
  StartupWindows w(s, false);
  TForm1& f = w.form1();
  auto* box = static_cast<QLineEdit*>(control(f, "Edit11"));
  ASSERT_NE(box, nullptr);
  w.sync();
  EXPECT_TRUE(box->isHidden());
  s.status.error_box_shown = s.status.error_box_yellow = true;
  s.status.error_box_text = "ERROR  Bad Elements ReaL= 8";
  w.sync();
  EXPECT_FALSE(box->isHidden());
  EXPECT_TRUE(box->isReadOnly());
  EXPECT_EQ(box->text(), QStringLiteral("ERROR  Bad Elements ReaL= 8"));
  EXPECT_NE(box->styleSheet().indexOf(QStringLiteral("rgb(255,255,0)")), -1) << box->styleSheet().toStdString();
  s.part<commands::ErrorBoxTint>() = {150 + 256 * 255 + 65536 * 150, s.status.error_box_text};
  w.sync();
  EXPECT_NE(box->styleSheet().indexOf(QStringLiteral("rgb(150,255,150)")), -1) << box->styleSheet().toStdString();
  s.status.error_box_text = "ERROR  later";
  w.sync();
  EXPECT_NE(box->styleSheet().indexOf(QStringLiteral("rgb(255,255,0)")), -1) << box->styleSheet().toStdString();
  // A panel that hides the box keeps it hidden until the next error shows it.
  app::place(s, app::Ctl::Edit11).visible = false;
  w.sync();
  EXPECT_TRUE(box->isHidden());
  s.status.error_box_shown = false;
  w.sync();
  s.status.error_box_shown = true;
  w.sync();
  EXPECT_FALSE(box->isHidden());
}

}  // namespace
}  // namespace kv::ui
