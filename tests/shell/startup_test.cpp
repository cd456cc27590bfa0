/*
 * Checks what start-up leaves behind: the folders and init file of a first run, the size presets
 * and menus, and a solver search that waits until something needs it. The StartupProgram tests run
 * the built program on a small script and read its output and files. The others build a Session in
 * the test process with a headless host, call a start-up step directly and look at the state and
 * notices it leaves. The init file and the edition have to be in place before form_create, which
 * acts on them. Temporary directories stand in for the drive, so tests share no files.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "shell/settings_copies.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "results/post_panel.h"
#include "results/post_panel_play.h"
#include "run/trace_interval.h"
#include "shell/assemble.h"
#include "shell/batch.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "solver/install_detect.h"
#include "solver/solver_state.h"
#include "support/test_support.h"

namespace kv::app {
namespace {
namespace fs = std::filesystem;

// Japanese literals here are CP932 bytes, while the program prints UTF-8, so expected output
// passes through this first. Init file text, captions and notices stay CP932 and are compared
// without it.
std::string utf8_startup(const std::string& cp932) { return platform::cp932_to_utf8_lossy(cp932); }

// An init file of an earlier run in place, folders private, on a temporary drive.
void plant_init(const fs::path& drive, const std::string& text) {
  fs::create_directories(drive / "KESTOTEMP" / "Kestrovan");
  // create_directories leaves the mode to the umask; chmod makes both levels 0700 whatever the
  // umask is.
  for (const fs::path& f : {drive / "KESTOTEMP", drive / "KESTOTEMP" / "Kestrovan"}) ::chmod(f.c_str(), 0700);
  test::write_all(drive / "KESTOTEMP" / "Kestrovan" / "Kestrovan_64H.ini", text);
}

// The script is named relative to the working directory, and KESTROVAN_DRIVE points the program's
// drive at the same directory. A second call with the same directory is therefore a second start
// that finds the first one's folders.
test::ProcessResult run(const test::TempDir& d, const std::string& script) {
  test::write_all(d / "a.kva", script);
  return test::run_program(KESTROVAN_BIN, {"a.kva"}, d.path(), {"KESTROVAN_DRIVE=" + d.path().string()});
}

TEST(StartupProgram, TheFirstRunMakesTheFoldersAndTheInitFile) {
  test::TempDir d;
  auto r = run(d, "end\r\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // The folders as this system names them, not as drive letters.
  for (const fs::path& folder : {d / "KESTOTEMP", d / "KESTOTEMP" / "Kestrovan"})
    EXPECT_NE(r.out.find(utf8_startup("フォルダ ") + folder.string() + utf8_startup(" が作成されました。　　初回のみ")), std::string::npos)
        << r.out;
  EXPECT_EQ(r.out.find("C:\\KESTOTEMP"), std::string::npos) << r.out;
  struct stat st {};
  ASSERT_EQ(::stat((d / "KESTOTEMP").c_str(), &st), 0);
  // The mask keeps the set-id and sticky bits too, so the mode must be exactly 0700 and not merely
  // private to the owner.
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  const std::string ini = test::read_all(d / "KESTOTEMP" / "Kestrovan" / "Kestrovan_64H.ini");
  const auto lines = platform::split_lines(ini);
  // Stops the test here on a short file, since the checks below index up to lines[20].
  ASSERT_GE(lines.size(), 21u);
  EXPECT_EQ(lines[2], "Parametric_Size");
  EXPECT_EQ(lines[6], "node_ele_max=2000000");
  EXPECT_EQ(lines[19], "Shoki=1");
  EXPECT_EQ(lines[20], "Rireki=5");
  EXPECT_EQ(lines[lines.size() - 3], "Japanese");
  EXPECT_EQ(lines.back(), "end");
  // The comment lines are CP932 as written.
  EXPECT_NE(ini.find("! Englishと記述なら英語となる\r\n! Write English instead of Japanese below"), std::string::npos);

  // Same directory as before: the folders now exist, so the message marked as first time only must
  // not come again.
  r = run(d, "end\r\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out.find(utf8_startup("初回のみ")), std::string::npos) << r.out;
}

TEST(StartupProgram, TheInitFileGivesLanguageAndPreset) {
  test::TempDir d;
  plant_init(d.path(), "English\r\n");
  auto r = run(d, "end\r\n");
  EXPECT_NE(r.out.find("Finish prcess Script."), std::string::npos) << r.out;

  test::TempDir e;
  plant_init(e.path(),
             "node_ele_max=100000\r\nnode_num_max=200000\r\nnode_ele_dat=100000\r\n"
             "node_ele_max=120000\r\nnode_num_max=300000\r\nnode_ele_dat=120000\r\nShoki=2\r\n");
  // The node number is above both node_num_max values planted, so the error must come, and the
  // limit it prints tells which group is in force: 200000 from the first group, not 300000 from
  // the second.
  r = run(e, "node,99999999,1,1,1\r\nend\r\n");
  EXPECT_NE(r.out.find(utf8_startup("エラー   節点番号は、正の整数でないといけません。 上限値を超えても行けません200000")),
            std::string::npos)
      << r.out;
}

struct Startup : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  // Declared last because it is built from ui and drive, and so is also destroyed before them.
  Session s{ui, drive.path()};
};

TEST_F(Startup, ANamedWorkFolderIsMadeOnTheOneRoot) {
  plant_init(drive.path(), "E:\\KestoTemp\r\n");
  form_create(s, true);
  // The folder named in the init file comes back in lower case with a closing backslash; the
  // settings name below stays on C: all the same.
  EXPECT_EQ(s.app.work_folder, "e:\\kestotemp\\");
  EXPECT_EQ(s.app.shell.startup_ok, 1);
  EXPECT_EQ(s.app.shell.settings_name, "C:\\KESTOTEMP\\KESTROVAN\\Kesto_set_V15J1_64.ini");
  // The streamed front() is evaluated only when the check fails, that is when there is a notice to
  // show.
  EXPECT_TRUE(ui.notices.empty()) << ui.notices.front();
}

TEST_F(Startup, TheCaseCheckItemBelongsToTheMainEdition) {
  for (const Edition ed : {Edition::Main, Edition::QLarinMesh, Edition::RNVetch}) {
    test::TempDir d;
    Session t{ui, d.path()};
    // Set before form_create, which decides the item's visibility from it; a new session per
    // edition keeps one round's result out of the next.
    t.app.edition = ed;
    form_create(t, true);
    EXPECT_EQ(sw(t, Ctl::read_rensei).visible, ed == Edition::Main) << static_cast<int>(ed);
  }
}

TEST_F(Startup, TheDrawIntervalOfEachEditionBeforeAndAfterTheSettings) {
  const struct {
    Edition ed;
    int created, first_start;
  } cases[] = {{Edition::Main, 2000, 500}, {Edition::QLarinMesh, 2000, 500}, {Edition::RNVetch, 100, 2000}};
  for (const auto& c : cases) {
    test::TempDir d;
    Session t{ui, d.path()};
    t.app.edition = c.ed;
    form_create(t, true);
    EXPECT_EQ(script::Get_kankaku(t), c.created) << static_cast<int>(c.ed);
    // Even without a file this call changes the interval: Main goes from 2000 to 500, RNVetch from
    // 100 up to 2000.
    Readfile_F2(t);  // no settings file yet
    EXPECT_EQ(script::Get_kankaku(t), c.first_start) << static_cast<int>(c.ed);
  }
}

TEST_F(Startup, AnUnusableTempRootStopsTheInitStep) {
  // A plain file with the folder's name makes creating the folder impossible.
  test::write_all(drive / "KESTOTEMP", "a file");
  form_create(s, true);
  EXPECT_EQ(s.app.shell.startup_ok, 0);
  EXPECT_EQ(s.app.init_file_path, "");
  ASSERT_GE(ui.notices.size(), 2u);
  EXPECT_EQ(ui.notices[0], platform::utf8_to_cp932_lossy((drive / "KESTOTEMP").string()) +
                              " 作成できません。　フォルダを手動作成するか、セキュリティソフトが効いてる場合、外してみて下さい");
}

TEST_F(Startup, PresetsAndFaceFactors) {
  auto& sh = s.app.shell;
  sh.size_preset[1] = {0, 500000, 1000000, 500000, 500000, 100, 200};
  // Entry 1 becomes ne_capacity, entry 5 (8) set_capacity and entry 6 (9) out_group_capacity.
  sh.size_preset[2] = {0, INT32_MAX, 5, 6, 7, 8, 9};
  struct {
    int checked;
    const char* face;
    int ne, face_limit;
  } cases[] = {
      {1, "6", 500000, -3000000},
      {1, "x", 500000, -500000},    // not an integer: no item chosen, factor 1
      {1, "9", 500000, -3000000},   // clamped to 6
      {1, "-2", 500000, -1000000},
      {2, "6", INT32_MAX, -INT32_MAX},  // the product does not wrap
  };
  for (const auto& c : cases) {
    sh.capa.checked = c.checked;
    sh.capa.face_text = c.face;
    // The face limit is the negated product of ne_capacity and the factor: 500000 with "6" gives
    // -3000000, and "-2" counts as 2, giving -1000000. INT32_MAX times 6 stops at -INT32_MAX.
    start_set_A(s);
    EXPECT_EQ(s.model.caps.ne_capacity, c.ne) << c.face;
    EXPECT_EQ(s.model.caps.face_limit, c.face_limit) << c.face;
    EXPECT_EQ(sh.capa.highlight, -c.checked);
  }
  // The last case chose preset 2, so its values are the ones still in force after the loop.
  EXPECT_EQ(s.model.caps.set_capacity, 8);
  EXPECT_EQ(s.model.caps.out_group_capacity, 9);
}

TEST_F(Startup, TheCapacityGate) {
  // The two values lie on either side of the limit, so a gate moved by one fails here.
  s.model.caps.ne_capacity = 10010;
  EXPECT_FALSE(passes_capacity_gate(s));
  s.model.caps.ne_capacity = 10011;
  EXPECT_TRUE(passes_capacity_gate(s));
}

TEST_F(Startup, TheMenuSwitch) {
  menu_ok(s, false);
  EXPECT_EQ(s.win.file1_caption, "KESTROVAN 終了");
  menu_ok(s, true);
  EXPECT_EQ(s.win.file1_caption, "データ入力　　");
  // Language and edition are read at each menu_ok call, so a change made after earlier calls shows
  // in the next caption.
  s.app.eng_mode = true;
  s.app.edition = Edition::RNVetch;
  menu_ok(s, false);
  EXPECT_EQ(s.win.file1_caption, "Finish RN-Vetch");
}

// Every drawing of the post panel ends by greying the read and script menus
// when the program is ending after a failed start-up, and only then; a
// drawing refused by its checks too.
TEST(MaxDel, DrawingAfterAFailedStartUpGreysTheMenus) {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  install_hooks(s);
  // Both rounds share one session, so the failed start begins from the state the good one left,
  // with buttons and menus still on.
  for (int ok : {1, 0}) {
    s.app.shell.startup_ok = ok;
    s.post.band_text = "x";  // no number: the drawing stops at its first check
    results::Bunpu_button(s);
    for (Ctl b : {Ctl::BitBtn1, Ctl::BitBtn2}) EXPECT_EQ(place(s, b).visible, ok == 1) << b << ok;
    for (Ctl m : {Ctl::Read, Ctl::Dread, Ctl::y_solve, Ctl::macro_h}) EXPECT_EQ(sw(s, m).enabled, ok == 1) << m << ok;
  }
}

// The command line's whole start-up: a run that never asks what is installed
// scans for no solver; one that asks, or a later reader, gets what the
// search at start-up found.
TEST(SolverDetection, OnlyARunThatAsksScansAndAllSeeTheStartUpAnswer) {
  const struct {
    const char* script;
    bool asks;
  } cases[] = {
      {"c=0\r\nend\r\n", false},
      {"計算ソフト,calculix,beam.inp\r\nend\r\n", true},  // the solver command
  };
  for (const auto& c : cases) {
    // These point into the sessions, which are therefore held outside the inner loop until both
    // answers have been compared.
    std::array<solver::SolverState*, 2> found{};
    std::array<std::unique_ptr<Session>, 2> sessions;
    std::array<test::TempDir, 2> drives;
    platform::HeadlessUiHost ui;
    // Round 0 keeps the search that waits for a need; round 1 swaps in one that scans at once.
    for (int eager = 0; eager < 2; ++eager) {
      auto& s = *(sessions[eager] = std::make_unique<Session>(ui, drives[eager].path()));
      install_hooks(s);
      // The search as the start-up made it before it waited for a need.
      if (eager) s.app.shell.seams.detect_solvers = [](Session& t) { solver::detect_solvers(t); };
      test::write_all(drives[eager] / "a.kva", c.script);
      std::ostringstream out, err;
      run_command_line(s, {(drives[eager] / "a.kva").string()}, drives[eager].path(), out, err);
      // The search is still due only in the waiting session whose script never asked, the "c=0"
      // one.
      EXPECT_EQ(s.part<solver::SolverDetection>().due, !eager && !c.asks) << c.script << err.str();
      if (!eager && !c.asks) {
        EXPECT_EQ(s.solver.calculix.e_spooles, "");
      }
      // Has to follow the checks above: asking for the installed solvers makes a waiting session
      // scan, which clears due and fills the paths.
      found[eager] = &solver::installed(s);
    }
    const solver::SolverState &lazy = *found[0], &eager = *found[1];
    EXPECT_FALSE(sessions[0]->part<solver::SolverDetection>().due);
    // The fixed path is checked only where ccx is installed there; the comparisons below hold on
    // any machine, as both sessions search the same one.
    if (fs::exists("/usr/bin/ccx")) {
      EXPECT_EQ(lazy.calculix.e_spooles, "/usr/bin/ccx") << c.script;
    }
    EXPECT_EQ(lazy.calculix.e_spooles, eager.calculix.e_spooles);
    EXPECT_EQ(lazy.calculix.e_cal, eager.calculix.e_cal);
    EXPECT_EQ(lazy.calculix.c_spooles, eager.calculix.c_spooles);
    EXPECT_EQ(lazy.install.ve_cal, eager.install.ve_cal);
    EXPECT_EQ(lazy.install.solver_install_sel, eager.install.solver_install_sel);
    EXPECT_EQ(lazy.install.e_front, eager.install.e_front);
    EXPECT_EQ(lazy.install.e_nei, eager.install.e_nei);
    EXPECT_EQ(lazy.panel.e_elf, eager.panel.e_elf);
    EXPECT_EQ(lazy.panel.t_qlarin, eager.panel.t_qlarin);
    EXPECT_EQ(lazy.foam_install.items, eager.foam_install.items);
  }
}

}  // namespace
}  // namespace kv::app
