// Runs that do not end well, as a user meets them in both languages: a
// CalculiX deck with a fatal error, a deck that names files beside it, the
// copy choice of the solver set-up panel, a stop pressed at once after the
// start or while the solver works, and an OpenFOAM mesh run on a broken
// dictionary. The controls are
// clicked where they show on the screen; what the rows, the message line and
// the files say is checked.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/e2e_support.h"
#include "main_window/main_form.h"
#include "main_window/ui/main_window.h"
#include "session/session.h"
#include "solver/solver_state.h"
#include "solver/ui/foam_panel_widget.h"

namespace kv::test::e2e {
namespace {

namespace fs = std::filesystem;

// Two hexahedra between x = 0 and 2, fixed at x = 0.
std::string two_bricks() {
  std::string s = "*NODE,NSET=NALL\n";
  int n = 0;
  for (int x = 0; x <= 2; ++x)
    for (int y = 0; y <= 1; ++y)
      for (int z = 0; z <= 1; ++z)
        s += std::to_string(++n) + "," + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + "\n";
  return s + "*ELEMENT,TYPE=C3D8,ELSET=EALL\n1,1,5,7,3,2,6,8,4\n2,5,9,11,7,6,10,12,8\n"
             "*MATERIAL,NAME=STEEL\n*ELASTIC\n210000.,0.3\n*EXPANSION\n1.2E-5\n*CONDUCTIVITY\n50.\n"
             "*SOLID SECTION,ELSET=EALL,MATERIAL=STEEL\n";
}
const char* const kFixed = "*BOUNDARY\n1,1,3\n2,1,3\n3,1,3\n4,1,3\n";

QString text_of(QWidget& form1, const char* name) {
  if (auto* e = form1.findChild<QLineEdit*>(QString::fromLatin1(name))) return e->text();
  if (auto* l = form1.findChild<QLabel*>(QString::fromLatin1(name))) return l->text();
  ADD_FAILURE() << "no " << name;
  return {};
}

// The largest displacement component of a CalculiX result.
double largest_displacement(const fs::path& frd) {
  std::ifstream in(frd);
  std::string line;
  bool disp = false;
  double most = 0;
  while (std::getline(in, line)) {
    if (line.starts_with(" -4  DISP")) disp = true;
    else if (line.starts_with(" -3")) disp = false;
    else if (disp && line.starts_with(" -1") && line.size() >= 49)
      for (std::size_t at = 13; at + 12 <= line.size(); at += 12) most = std::max(most, std::fabs(std::stod(line.substr(at, 12))));
  }
  return most;
}

// The program with a script's deck saved from the output menu into slot 1,
// the distribution's ccx chosen and the main window in front.
struct SlotRun {
  ProgramUnderTest t;
  fs::path deck;
  ui::TForm1* form1 = nullptr;
  explicit SlotRun(bool english) : t(english) {
    t.start();
    const fs::path script = t.copy_in(example("beam.kva"));
    t.run_script(script);
    deck = script.parent_path() / "beam.inp";
    answering(deck, [&] { t.menu("Output_2")->trigger(); });
    t.session().solver.calculix.e_cal = t.session().solver.calculix.e_spooles = "/usr/bin/ccx";
    form1 = &t.program().main_window();
    form1->show();
    form1->raise();
    form1->activateWindow();
    events_for(300);
  }
  // 計算開始 clicked where it shows; the texts of the boxes that came up.
  std::vector<std::string> start() {
    auto* button = form1->findChild<QPushButton*>(QStringLiteral("B_Start"));
    EXPECT_TRUE(button && button->isVisible());
    if (!button) return {};
    return answering({}, [&] { EXPECT_TRUE(click_at(centre_of(button))); });
  }
  std::string lang() { return t.session().app.eng_mode ? "en" : "ja"; }
};

TEST(RunSlots, ACalculixRunThatFailsIsShownFailedWithTheSolversError) {
  if (!fs::exists("/usr/bin/ccx")) GTEST_SKIP() << "no CalculiX solver";
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Japanese");
    SlotRun r(english);
    // Gravity without a density: ccx stops at its input check.
    write_all(r.deck, two_bricks() + "*STEP\n*STATIC\n" + kFixed + "*DLOAD\nEALL,GRAV,9810.,0.,0.,-1.\n*NODE FILE\nU\n*END STEP\n");
    const std::vector<std::string> said = r.start();
    events_for(300);
    keep_screen("ccx_failed_" + r.lang());
    EXPECT_TRUE(said.empty()) << said.front();
    const QString row = text_of(*r.form1, "bfe1"), line = text_of(*r.form1, "StatusBar3_panel1");
    EXPECT_EQ(row, english ? QStringLiteral("beam.inp  failed: no result beam.frd") : QStringLiteral("beam.inp  計算失敗: 結果なし beam.frd"));
    EXPECT_TRUE(r.form1->findChild<QLineEdit*>(QStringLiteral("bfe1"))->styleSheet().contains(QStringLiteral("rgb(255,0,0)")));
    EXPECT_TRUE(line.startsWith(english ? QStringLiteral("  Calculation failed") : QStringLiteral("  計算に失敗しました"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("*ERROR in calinput: no density was assigned"))) << line.toStdString();
    // Where the whole console is, as the user's system names it.
    EXPECT_TRUE(line.contains(QString::fromStdString(r.t.drive().string()))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("Rireki_1.txt"))) << line.toStdString();
    EXPECT_FALSE(fs::exists(r.deck.parent_path() / "beam.frd"));
  }
}

TEST(RunSlots, ADeckNamingFilesBesideItSolvesThereAndNoCopyRunsEveryDeckInItsFolder) {
  if (!fs::exists("/usr/bin/ccx")) GTEST_SKIP() << "no CalculiX solver";
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Japanese");
    SlotRun r(english);
    const fs::path folder = r.deck.parent_path();
    // The thermal-stress chain built by hand: a heat run's result beside the
    // stress deck, the mesh included from beside it too.
    write_all(folder / "mesh.inp", two_bricks());
    write_all(folder / "heat.inp", "*INCLUDE,INPUT=mesh.inp\n*STEP\n*HEAT TRANSFER,STEADY STATE\n*BOUNDARY\n1,11,11,0.\n2,11,11,0.\n"
                                   "3,11,11,0.\n4,11,11,0.\n9,11,11,100.\n10,11,11,100.\n11,11,11,100.\n12,11,11,100.\n"
                                   "*NODE FILE\nNT\n*END STEP\n");
    ASSERT_EQ(run_program("/usr/bin/ccx", {"heat"}, folder).exit_code, 0);
    ASSERT_TRUE(fs::exists(folder / "heat.frd"));
    write_all(r.deck, "*INCLUDE,INPUT=mesh.inp\n*INITIAL CONDITIONS,TYPE=TEMPERATURE\nNALL,0.\n*STEP\n*STATIC\n"
                      "*TEMPERATURE,FILE=heat.frd\n" + std::string(kFixed) + "*NODE FILE\nU\n*END STEP\n");
    std::vector<std::string> said = r.start();
    events_for(300);
    keep_screen("ccx_relative_" + r.lang());
    EXPECT_TRUE(said.empty()) << said.front();
    const fs::path frd = folder / "beam.frd";
    ASSERT_TRUE(fs::exists(frd));
    // 100 degrees over 2 units at 1.2e-5: the free end moves about 1e-3.
    EXPECT_GT(largest_displacement(frd), 1e-4);
    EXPECT_EQ(text_of(*r.form1, "StatusBar3_panel1"),
              english ? QStringLiteral("  Calculation has Finished.") : QStringLiteral("  計算を完了しました。"));
    EXPECT_EQ(text_of(*r.form1, "bfe1"), QStringLiteral("beam.inp→beam.frd"));

    // The copy choice on the solver set-up panel, picked from its list by clicks.
    choose_menu(r.t, "s_set");
    events_for(300);
    auto* wait = r.form1->findChild<QComboBox*>(QStringLiteral("bch_wait"));
    ASSERT_NE(wait, nullptr);
    ASSERT_TRUE(wait->isVisible());
    EXPECT_EQ(wait->itemText(0), english ? QStringLiteral("Waiting_Time") : QStringLiteral("Copy後の待時間"));
    EXPECT_TRUE(click_at(centre_of(wait)));
    events_for(300);
    QAbstractItemView* list = wait->view();
    ASSERT_TRUE(list->isVisible());
    const QPoint item = list->viewport()->mapToGlobal(list->visualRect(list->model()->index(3, 0)).center());
    if (on_x_screen() && fs::exists("/usr/bin/xdotool")) {
      // The server's pointer: the popup on top there takes the click.
      run_program("/usr/bin/xdotool", {"mousemove", std::to_string(item.x()), std::to_string(item.y()), "click", "1"});
    } else {
      // Offscreen nothing stacks the popup over the window: the list takes the pick.
      wait->hidePopup();
      wait->setCurrentIndex(3);
      emit wait->activated(3);
    }
    events_for(300);
    keep_screen("copy_choice_" + r.lang());
    EXPECT_EQ(wait->currentText(), QStringLiteral("Copyしない"));
    EXPECT_EQ(r.t.session().solver.bch_wait, 3);
    EXPECT_EQ(r.t.session().app.settings.bch_wait, 3);
    auto* close = r.form1->findChild<QPushButton*>(QStringLiteral("sol_close_panel"));
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(click_at(centre_of(close)));
    events_for(600);

    // A deck of its own alone now runs where it lies too: no copy in the work folder.
    write_all(r.deck, two_bricks() + "*STEP\n*STATIC\n" + kFixed + "*CLOAD\n9,3,10.\n10,3,10.\n11,3,10.\n12,3,10.\n"
                                     "*NODE FILE\nU\n*END STEP\n");
    fs::remove(frd);
    auto* check = r.form1->findChild<QWidget*>(QStringLiteral("cdata_1"));
    ASSERT_NE(check, nullptr);
    if (!r.t.session().solver.slot_tab.rows[1].checked) {
      EXPECT_TRUE(click_at(centre_of(check)));
    }
    const fs::path work = r.t.drive() / "KESTOTEMP";
    for (const char* e : {"ktemp.inp", "ktemp.frd"}) fs::remove(work / e);
    said = r.start();
    EXPECT_TRUE(said.empty()) << said.front();
    ASSERT_TRUE(fs::exists(frd));
    EXPECT_GT(largest_displacement(frd), 1e-6);
    EXPECT_TRUE(fs::exists(folder / "beam.sta"));
    EXPECT_FALSE(fs::exists(work / "ktemp.inp"));
    EXPECT_FALSE(fs::exists(work / "ktemp.frd"));
  }
}

// Solver processes of this program's drive folder: ccx by name, working in it.
bool solver_seen_in(const fs::path& drive) {
  for (const auto& e : fs::directory_iterator("/proc")) {
    const std::string pid = e.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream comm(e.path() / "comm");
    std::string name;
    if (!std::getline(comm, name) || name != "ccx") continue;
    std::error_code ec;
    const fs::path cwd = fs::read_symlink(e.path() / "cwd", ec);
    if (!ec && cwd.string().starts_with(drive.string())) return true;
  }
  return false;
}

TEST(RunSlots, AStopPressedAtOnceAfterTheStartStartsNoSolverAndLeavesNoEmergencyButtons) {
  if (!fs::exists("/usr/bin/ccx")) GTEST_SKIP() << "no CalculiX solver";
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Japanese");
    SlotRun r(english);
    // A watcher of its own: any ccx working in this drive folder counts.
    std::atomic<bool> quit = false, seen = false;
    std::thread watcher([&] {
      while (!quit) {
        if (solver_seen_in(r.t.drive())) seen = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    auto* stop = r.form1->findChild<QPushButton*>(QStringLiteral("Teisi"));
    ASSERT_NE(stop, nullptr);
    bool pressed = false;
    QTimer soon;
    QObject::connect(&soon, &QTimer::timeout, [&] {
      if (pressed || !stop->isVisible()) return;
      pressed = true;
      click_at(centre_of(stop));
    });
    soon.start(1);
    const std::vector<std::string> said = r.start();
    soon.stop();
    events_for(1500);
    quit = true;
    watcher.join();
    keep_screen("stopped_at_once_" + r.lang());
    ASSERT_TRUE(pressed);
    EXPECT_FALSE(seen) << "ccx started after the stop";
    ASSERT_FALSE(said.empty());
    EXPECT_TRUE(QString::fromStdString(said.front()).startsWith(english ? QStringLiteral("Calculation") : QStringLiteral("計算を停止させました")))
        << said.front();
    for (const char* name : {"kinkyuu_panel_L1", "kinkyuu_panel_R1"}) {
      auto* b = r.form1->findChild<QPushButton*>(QString::fromLatin1(name));
      ASSERT_NE(b, nullptr);
      EXPECT_FALSE(b->isVisible()) << name;
    }
    EXPECT_FALSE(fs::exists(r.deck.parent_path() / "beam.frd"));
  }
}

// A stop while the solver works: the "■" buttons show during the run (the
// run's own refreshes show them) and go with it, whatever else the end of the
// series lays out again. A slow stand-in solver gives the time.
TEST(RunSlots, AStopWhileTheSolverRunsTakesTheEmergencyButtonsAwayWithTheRun) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Japanese");
    SlotRun r(english);
    const fs::path slow = r.t.drive() / "slow" / "ccx";
    fs::create_directories(slow.parent_path());
    write_all(slow, "#!/bin/sh\nsleep 30\n");
    fs::permissions(slow, fs::perms::owner_all);
    r.t.session().solver.calculix.e_cal = r.t.session().solver.calculix.e_spooles = slow.string();
    auto* stop = r.form1->findChild<QPushButton*>(QStringLiteral("Teisi"));
    auto* left = r.form1->findChild<QPushButton*>(QStringLiteral("kinkyuu_panel_L1"));
    auto* right = r.form1->findChild<QPushButton*>(QStringLiteral("kinkyuu_panel_R1"));
    ASSERT_TRUE(stop && left && right);
    bool pressed = false, shown_in_run = false;
    QRect place;
    QImage seen_in_run, own_look;
    QElapsedTimer since;
    since.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (pressed || !stop->isVisible()) return;
      if (left->isVisible() && right->isVisible() && solver_seen_in(r.t.drive())) {
        poll.stop();  // no second round while the picture is taken
        shown_in_run = true;
        events_for(100);  // painted on the screen
        place = QRect(left->mapToGlobal(QPoint(0, 0)), left->size());
        seen_in_run = screen_picture(place);
        own_look = left->grab().toImage();
      } else if (since.elapsed() < 8000) {
        return;  // not yet: the solver or the buttons
      }
      pressed = true;
      click_at(centre_of(stop));
    });
    poll.start(20);
    const std::vector<std::string> said = r.start();
    poll.stop();
    events_for(500);
    keep_screen("stopped_in_run_" + r.lang());
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(shown_in_run) << "no emergency buttons while the solver ran";
    ASSERT_FALSE(said.empty());
    EXPECT_TRUE(QString::fromStdString(said.front()).startsWith(english ? QStringLiteral("Calculation") : QStringLiteral("計算を停止させました")))
        << said.front();
    EXPECT_FALSE(solver_seen_in(r.t.drive()));
    for (QPushButton* b : {left, right}) {
      EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
      EXPECT_FALSE(app::place_named(r.t.session(), b->objectName().toStdString()).visible) << b->objectName().toStdString();
    }
    // Another layout pass (a resize of the window) brings none back.
    r.form1->resize(r.form1->width() - 40, r.form1->height());
    events_for(300);
    r.form1->resize(r.form1->width() + 40, r.form1->height());
    events_for(300);
    EXPECT_FALSE(left->isVisible() || right->isVisible());
    if (on_x_screen() && shown_in_run) {
      // On the screen: the button's own look at its place during the run, the
      // view there afterwards.
      const int all = place.width() * place.height();
      EXPECT_LT(pixels_changed(seen_in_run, own_look), all / 10);
      EXPECT_GT(pixels_changed(seen_in_run, screen_picture(place)), all / 4);
    }
  }
}

TEST(FoamPanel, ABrokenBlockMeshDictShowsOpenFoamsOwnErrorAtOnce) {
  const fs::path example_case = "/usr/share/doc/openfoam-examples/examples/incompressible/icoFoam/cavity/cavity";
  if (!fs::exists("/usr/share/openfoam/etc/bashrc") || !fs::exists("/usr/bin/blockMesh") || !fs::exists(example_case))
    GTEST_SKIP() << "Debian's openfoam and openfoam-examples are not installed";
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Japanese");
    ProgramUnderTest t(english);
    t.start();
    const fs::path cavity = t.drive() / "cases/cavity";
    fs::create_directories(cavity.parent_path());
    fs::copy(example_case, cavity, fs::copy_options::recursive);
    for (const auto& f : fs::recursive_directory_iterator(cavity))
      fs::permissions(f.path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    // The vertices' list misspelt: blockMesh stops at once.
    std::string dict = read_all(cavity / "system/blockMeshDict");
    const std::size_t at = dict.find("vertices");
    ASSERT_NE(at, std::string::npos);
    dict.replace(at, 8, "vertixes");
    write_all(cavity / "system/blockMeshDict", dict);

    ui::TForm1& form1 = t.program().main_window();
    form1.show();
    form1.raise();
    form1.activateWindow();
    events_for(300);
    t.menu("SVTK")->trigger();
    events_for(300);
    auto& panel = form1.foam_panel();
    ASSERT_TRUE(panel.isVisible());
    answering(cavity / "system/controlDict", [&] { EXPECT_TRUE(click_at(centre_of(panel.control("vtks_panel")))); });
    const auto started = std::chrono::steady_clock::now();
    const std::vector<std::string> said =
        answering({}, [&] { EXPECT_TRUE(click_at(centre_of(panel.control("Foam_mesh_makeB")))); });
    const auto took = std::chrono::steady_clock::now() - started;
    events_for(300);
    keep_screen("foam_broken_mesh_" + std::string(english ? "en" : "ja"));
    // One box with OpenFOAM's own words and where its console is; none
    // about files missing.
    ASSERT_EQ(said.size(), 1u);
    const QString box = QString::fromStdString(said.front()), step = text_of(form1, "StatusBar3_panel0");
    EXPECT_TRUE(box.startsWith(english ? QStringLiteral("Calculation failed") : QStringLiteral("計算に失敗しました"))) << said.front();
    EXPECT_TRUE(box.contains(QStringLiteral("FOAM FATAL"))) << said.front();
    EXPECT_TRUE(box.contains(QStringLiteral("vertices"))) << said.front();
    EXPECT_TRUE(box.contains(QString::fromStdString((t.drive() / "KESTOTEMP" / "Rireki_foam.txt").string()))) << said.front();
    EXPECT_FALSE(box.contains(QStringLiteral("exist"))) << said.front();
    EXPECT_EQ(step, english ? QStringLiteral(" The run has failed.") : QStringLiteral(" 実行に失敗しました。"));
    EXPECT_LT(took, std::chrono::seconds(15));
    EXPECT_FALSE(fs::exists(cavity / "constant/polyMesh/owner"));
  }
}

}  // namespace
}  // namespace kv::test::e2e
