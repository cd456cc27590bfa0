// A solver run from the window, the program assembled as main() does: a deck registered through the slot's file box, the
// running look while a slow stand-in solver runs, the stop button writing
// the stop marker and ending the run, then a real CalculiX run whose result
// is read and drawn; under a drive root plain and with a blank and an
// apostrophe.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <sys/stat.h>

#include "editor/ui/script_window.h"
#include "view_control/ui/image_copy_window.h"
#include "main_window/ui/main_panels.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "session/session.h"
#include "shell/ui/main_program.h"
#include "shell/ui/qt_ui_host.h"
#include "shell/ui/startup_windows.h"
#include "solver/install_detect.h"
#include "solver/marker.h"
#include "solver/solver_state.h"
#include "solver/ui/slot_panel_widget.h"
#include "solver/ui/solver_panel_widget.h"
#include "support/qt_app.h"
#include "support/test_support.h"
#include "view/element_view.h"
#include "view/node_marks.h"

namespace kv::ui {
namespace {

namespace fs = std::filesystem;

fs::path source_root() { return fs::path(KV_TEST_DATA).parent_path().parent_path(); }

// The program's windows on a drive root, as the program without arguments
// assembles them, with every modal box answered by the test.
struct Program {
  // Every modal box is answered, from the windows' creation on.
  QTimer modal;
  QStringList notices;
  std::string choose;                // native path the next file dialog picks
  bool typed = false;                // ... typed into its name box rather than selected
  std::function<void()> each_tick;   // the test's own look while events go through
  std::unique_ptr<MainProgram> program;
  Session& s;
  StartupWindows& windows;

  explicit Program(const fs::path& root)
      : program(assemble(root)), s(program->session()), windows(program->windows()) {}
  std::unique_ptr<MainProgram> assemble(const fs::path& root) {
    QObject::connect(&modal, &QTimer::timeout, [this] { answer(); });
    modal.start(20);
    return std::make_unique<MainProgram>(root, root / "markers", fs::path());
  }
  bool start() {
    if (!program->start()) return false;
    windows.form1().show();
    return true;
  }
  void answer() {
    QWidget* w = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      notices << box->text();
      box->done(box->buttons().contains(box->button(QMessageBox::Yes)) ? QMessageBox::Yes : QMessageBox::Ok);
    } else if (auto* d = qobject_cast<QFileDialog*>(w)) {
      if (auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); typed && name)
        name->setText(QString::fromStdString(choose));
      else
        d->selectFile(QString::fromStdString(choose));
      static_cast<QDialog*>(d)->accept();
    } else if (each_tick) {
      each_tick();
    }
  }
  QWidget* slot(const std::string& name) { return windows.form1().slot_panel().control(name); }
  QWidget* main_control(const char* name) { return windows.form1().findChild<QWidget*>(QString::fromLatin1(name)); }
  void double_click(QWidget* w) {
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  bool said(const QString& text) const {
    for (const QString& n : notices)
      if (n.contains(text)) return true;
    return false;
  }
};

// The look of a row's box: its style names the background.
bool coloured(QWidget* w, const char* rgb) { return w && w->styleSheet().contains(QLatin1String(rgb)); }

void kill_group(const fs::path& pid_file) {
  std::istringstream in(test::read_all(pid_file));
  int solver = 0, batch = 0;
  in >> solver >> batch;
  if (batch > 1) ::kill(-batch, SIGKILL);
  if (solver > 1) ::kill(solver, SIGKILL);
}

struct SlotRunWindow : ::testing::TestWithParam<const char*> {
  static void SetUpTestSuite() { test::qt_app(); }
};

TEST_P(SlotRunWindow, RunShowsItselfStopsWhenAskedAndReadsTheRealResult) {
  test::TempDir d;
  const fs::path root = d.path() / GetParam();
  const fs::path m = root / "m";
  fs::create_directories(m);
  ASSERT_EQ(::setenv("KESTROVAN_DRIVE", root.c_str(), 1), 0);
  // The deck: the beam example saved by the command line.
  fs::copy_file(source_root() / "examples" / "beam.kva", m / "beam.kva");
  const test::ProcessResult made =
      test::run_program(KESTROVAN_BIN, {(m / "beam.kva").string(), (m / "beam.inp").string()}, m, {"KESTROVAN_DRIVE=" + root.string()});
  ASSERT_EQ(made.exit_code, 0) << made.out << made.err;
  // A slow stand-in for the solver: it notes its id and its batch's in the work folder.
  const fs::path slow = root / "bin" / "slowccx";
  fs::create_directories(slow.parent_path());
  test::write_all(slow, "#!/bin/sh\necho $$ $PPID > slow.pid\nsleep 60\n");
  fs::permissions(slow, fs::perms::owner_all);

  Program p(platform::drive_root_from_env());
  ASSERT_TRUE(p.start());
  Session& s = p.s;
  // The model-size panel, when the start asks for it: its start as the user presses it.
  if (p.windows.capacity_panel().isVisible()) p.windows.capacity_panel().start_button()->click();
  ASSERT_TRUE(s.model.allocated);
  // The search, left due by the start-up, is made on the first need.
  const std::string detected = solver::installed(s).calculix.e_spooles;
  ASSERT_FALSE(detected.empty()) << "the search finds the installed ccx";
  // CalculiX chosen on the set-up panel, the run-slot panel shown.
  p.windows.menu_item("s_set")->trigger();
  static_cast<QRadioButton*>(p.windows.form1().solver_panel().control("rsol_cal"))->click();
  EXPECT_EQ(s.solver_pick.data_ext, ".inp");
  p.windows.menu_item("bpanel_h")->trigger();
  ASSERT_TRUE(p.slot("bfe1")->isVisible());
  const auto register_deck = [&] {
    p.choose = (m / "beam.inp").string();
    p.double_click(p.slot("bfe1"));
    EXPECT_EQ(static_cast<QLineEdit*>(p.slot("bfe1"))->text(), QStringLiteral("beam.inp"));
    EXPECT_TRUE(static_cast<QAbstractButton*>(p.slot("cdata_1"))->isChecked());
  };
  register_deck();

  // 1. The stand-in runs: the running look, then the stop.
  s.solver.calculix.e_spooles = slow.string();
  const fs::path pid_file = root / "KESTOTEMP" / "slow.pid";
  bool looked = false, stopped = false;
  std::string stop_marker;
  p.each_tick = [&] {
    if (stopped) return;
    QWidget* banner = p.main_control("b_teisi_2");
    QWidget* teisi = p.main_control("Teisi");
    const bool look = coloured(p.slot("bfe1"), "rgb(255,255,155)") && !p.slot("you1")->isVisible() &&
                      !p.slot("jika1")->isVisible() && p.slot("B_teisi")->isVisible() && !p.slot("B_Start")->isVisible() &&
                      teisi && teisi->isVisible() && banner && banner->isVisible() &&
                      static_cast<QLabel*>(banner)->text().contains(QStringLiteral("CalculiX")) &&
                      static_cast<QLineEdit*>(p.slot("bfe1"))->text().contains(QStringLiteral("CalculiX"));
    if (!look || !fs::exists(pid_file)) return;
    looked = true;
    stopped = true;
    static_cast<QAbstractButton*>(teisi)->click();
    stop_marker = test::read_all(root / "KESTOTEMP" / "ktdir.out");
  };
  static_cast<QAbstractButton*>(p.slot("B_Start"))->click();  // returns when the series has ended
  p.each_tick = nullptr;
  if (fs::exists(pid_file)) kill_group(pid_file);
  EXPECT_TRUE(looked);
  EXPECT_EQ(stop_marker, "Calculation has stopped!.\n");
  EXPECT_TRUE(p.said(QStringLiteral("計算を停止させました"))) << p.notices.join(QStringLiteral("\n")).toStdString();
  EXPECT_FALSE(solver::marker_exists(s)) << "the stop marker goes with the series";
  EXPECT_EQ(static_cast<QLineEdit*>(p.slot("jika1"))->text(), QStringLiteral(" 停止"));
  EXPECT_TRUE(coloured(p.slot("bfe1"), "rgb(255,192,203)"));
  EXPECT_FALSE(static_cast<QAbstractButton*>(p.slot("cdata_1"))->isChecked());
  EXPECT_TRUE(p.slot("B_Start")->isVisible());
  EXPECT_FALSE(p.main_control("Teisi")->isVisible());
  EXPECT_FALSE(p.main_control("b_teisi_2")->isVisible());
  EXPECT_FALSE(p.windows.menu_item("RjVetch")->isVisible()) << "the data-source menu stays hidden in this edition";

  // 2. The installed ccx runs the same deck; its result is read and drawn.
  s.solver.calculix.e_spooles = detected;
  register_deck();
  p.notices.clear();
  static_cast<QAbstractButton*>(p.slot("B_Start"))->click();
  EXPECT_TRUE(solver::marker_exists(s));
  EXPECT_TRUE(fs::exists(m / "beam.frd"));
  EXPECT_TRUE(coloured(p.slot("bfe1"), "rgb(0,255,255)")) << p.slot("bfe1")->styleSheet().toStdString();
  EXPECT_TRUE(coloured(p.slot("jika1"), "rgb(0,255,255)")) << p.slot("jika1")->styleSheet().toStdString();
  EXPECT_TRUE(p.slot("you1")->isVisible());
  EXPECT_TRUE(static_cast<QLineEdit*>(p.slot("jika1"))->text().startsWith(QStringLiteral(" Cal ")));
  EXPECT_EQ(static_cast<QLineEdit*>(p.slot("bfe1"))->text(), QStringLiteral("beam.inp→beam.frd"));
  EXPECT_FALSE(s.solver.calculix.e_spooles.empty());
  p.double_click(p.slot("you1"));
  EXPECT_TRUE(coloured(p.slot("jika1"), "rgb(0,255,255)")) << "the time box after the read";
  EXPECT_EQ(s.model.node_count, 12);
  EXPECT_TRUE(s.model.post_panel_shown);
  // The picture saved with the deck is the bare view where a parameter box
  // would stand (the beam has no parameters): nothing to show, and no notice.
  EXPECT_TRUE(fs::exists(m / "beam.jpg") || fs::exists(m / "beam_temp.jpg"));
  EXPECT_FALSE(p.windows.window("Form14").isVisible()) << "a picture of no parameter box is shown";
  for (const QString& n : p.notices) ADD_FAILURE() << n.toStdString();
  ::unsetenv("KESTROVAN_DRIVE");
}

// A deck in a folder whose name holds a double quote, its path typed into
// the dialog: registered as it is named.
TEST_P(SlotRunWindow, TypedPathWithADoubleQuoteRegisters) {
  test::TempDir d;
  const fs::path root = d.path() / GetParam();
  const fs::path q = root / "q\"x";
  fs::create_directories(q);
  test::write_all(q / "beam.inp", "*HEADING\n*NODE\n1,0,0,0\n*STATIC\n");
  Program p(root);
  ASSERT_TRUE(p.start());
  if (p.windows.capacity_panel().isVisible()) p.windows.capacity_panel().start_button()->click();
  p.s.solver_pick.data_ext = ".inp";
  p.windows.menu_item("bpanel_h")->trigger();
  p.typed = true;
  p.choose = (q / "beam.inp").string();
  p.notices.clear();
  p.double_click(p.slot("bfe1"));
  EXPECT_TRUE(p.notices.isEmpty()) << p.notices.join(QStringLiteral("\n")).toStdString();
  EXPECT_EQ(p.s.solver.slot_tab.slot_file[1][1], "C:\\q\"x\\beam.inp");
  EXPECT_EQ(static_cast<QLineEdit*>(p.slot("bfe1"))->text(), QStringLiteral("beam.inp"));
}

INSTANTIATE_TEST_SUITE_P(Roots, SlotRunWindow, ::testing::Values("plain", "dr ive'q"));

}  // namespace
}  // namespace kv::ui
