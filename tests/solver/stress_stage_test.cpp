// The thermal-stress stage: the second-stage batch files, the stage run
// within the series with stand-in readers and writers, its result check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "import/deck_state.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "solver/marker.h"
#include "solver/run_series.h"
#include "solver/solver_state.h"
#include "solver/stress_stage.h"
#include "support/test_support.h"

namespace kv::solver {
namespace {

namespace fs = std::filesystem;

// Checks the second, thermal-stress stage of a slot run from batch text to final verdict. Stage
// calls the batch writers directly and compares the lines of kesto_bat2.sh, then feeds
// ktemp_check2 prepared files. StressChain goes through batch_Start, with hooks in place of the
// deck reader and writer, a script as heat solver and the installed ccx for the stress run. The
// slot's file entries link the steps: 1 is the mesh, 2 the heat result, 3 the stress deck and 4
// the stress result. Drive C: maps to the temporary folder, so tests check the same files under
// both names.
constexpr int kAquaStressStage = 255 * 256 + 255 * 65536, kRed = 255;

// Text after the last newline is dropped and empty lines are kept, so the size equals the number
// of finished lines: "a\nb" gives just "a".
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t a = 0;
  for (std::size_t b; (b = text.find('\n', a)) != std::string::npos; a = b + 1) out.push_back(text.substr(a, b - a));
  return out;
}

// Members are built in the order declared: the session needs the temporary folder and the host, so
// both stand before it. Batch mode is on by default here, which lets a method the program cannot
// do pass without a refusal.
struct Stage : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  std::string root = drive.path().string();
  Stage() {
    s.app.batch_mode = true;
    s.app.eng_mode = true;
    fs::create_directories(drive / "KESTOTEMP");
    fs::create_directories(drive / "m");
    s.solver.batch_file_path = "C:\\KESTOTEMP\\kesto_bat.sh";
  }
  std::vector<std::string> second() { return split_lines(test::read_all(drive / "KESTOTEMP" / "kesto_bat2.sh")); }
  // Builds the quoted host path as the batch file writes it: q("m/x") is the temporary folder plus
  // /m/x in single quotes.
  std::string q(const std::string& rel) { return "'" + root + "/" + rel + "'"; }
  // Puts the program in the Spooles box, marks that box as preferred and sets the other CalculiX
  // choice to "No use", so the batch is expected to run this program.
  void calculix(const std::string& program) {
    s.solver.calculix.e_spooles = program;
    s.solver.calculix.c_cal = "No use";
    s.solver.calculix.c_spooles = "優先";
  }
};

TEST_F(Stage, CalculixSecondStageOnCopies) {
  calculix("/opt/ccx/ccx");
  // The wait and thread settings are texts whose leading number counts: "1 sec" becomes sleep 1
  // and "10-Core" becomes OMP_NUM_THREADS=10.
  s.solver.bch_wait_text = "1 sec";
  s.solver.d_cal = "10-Core";
  auto& slot = s.solver.slot_tab.slot_file[2];
  slot[1] = "C:\\m\\x.msh";
  slot[3] = "C:\\m\\x_S.inp";
  Make_batchfile2_cal_front(s, 2);
  const auto l = second();
  ASSERT_EQ(l.size(), 15u);  // HOME, threads, then 13 command lines
  EXPECT_EQ(l[0], "export HOME='" + root + "/KESTOTEMP'");
  EXPECT_EQ(l[1], "export OMP_NUM_THREADS=10");
  EXPECT_EQ(l[2], "cd '" + root + "'");
  EXPECT_EQ(l[3], "cd " + q("KESTOTEMP") + " || exit 1");
  // The quote closes before ktemp.* because the shell expands a wildcard only outside quotes;
  // quoted, it would look for a file with a star in its name.
  EXPECT_EQ(l[4], "rm -f '" + root + "/KESTOTEMP/'ktemp.*");
  // The marker of an earlier run goes first, or it could be taken for the end of this one.
  EXPECT_EQ(l[5], "rm -f " + q("KESTOTEMP/ktdir.out"));
  EXPECT_EQ(l[6], "cp -f " + q("m/x_S.inp") + " " + q("KESTOTEMP/ktemp.inp"));
  EXPECT_EQ(l[7], "sleep 1");
  EXPECT_EQ(l[8], "'/opt/ccx/ccx' ktemp");
  // The old result is removed before the new one is copied. If the solver makes no ktemp.frd, the
  // copy fails and the -e test in the last line finds nothing, so no marker is written.
  EXPECT_EQ(l[9], "rm -f " + q("m/x_S.frd"));
  EXPECT_EQ(l[11], "rm -f " + q("m/x_S.dat.ref"));
  EXPECT_EQ(l[12], "cp -f " + q("KESTOTEMP/ktemp.frd") + " " + q("m/x_S.frd"));
  EXPECT_EQ(l[14], "[ -e " + q("m/x_S.frd") + " ] && dir " + q("m/x_S.frd") + " > " + q("KESTOTEMP/ktdir.out"));
  EXPECT_EQ(slot[4], "C:\\m\\x_S.frd");
  EXPECT_FALSE(s.app.stop_flag);
}

TEST_F(Stage, CalculixSecondStageBesideTheDeck) {
  calculix("/opt/ccx/ccx");
  s.solver.bch_wait = 1;
  // With this choice the solver runs on the deck where it lies. There is no ktemp copy, and the
  // job name is the deck path without .inp, an ending ccx adds itself.
  s.solver.bch_wait_text = "Copyしない";
  auto& slot = s.solver.slot_tab.slot_file[1];
  slot[1] = "C:\\m\\x.msh";
  slot[3] = "C:\\m\\x_S.inp";
  Make_batchfile2_cal_front(s, 1);
  const auto l = second();
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[4], "'/opt/ccx/ccx' " + q("m/x_S"));
  EXPECT_EQ(l[7], "rm -f " + q("m/x_S.sta"));
  EXPECT_EQ(l.back(), "dir " + q("m/x_S.frd") + " > " + q("KESTOTEMP/ktdir.out"));  // the marker last
}

// A method the program cannot do: the file is written all the same, then
// refused outside the batch mode.
TEST_F(Stage, CalculixRefusals) {
  // A refusal needs two things: a program without PARDISO and batch mode off. The two program
  // paths differ just in _MKL, so the build is told by its path.
  struct Case {
    const char* program;
    bool batch;
    bool refused;
  } cases[] = {
      {"/opt/ccx/ccx", false, true},
      {"/opt/ccx/ccx", true, false},
      {"/opt/ccx_MKL/ccx", false, false},  // a PARDISO build does PARDISO
  };
  const std::string refusal = "Cannot do Pardiso because Solver is not Pardiso.";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + (c.batch ? " batch" : ""));
    // The file, notices and stop flag of the previous case are cleared, since each would satisfy
    // or spoil the checks below.
    fs::remove(drive / "KESTOTEMP" / "kesto_bat2.sh");
    ui.notices.clear();
    s.app.stop_flag = false;
    s.app.batch_mode = c.batch;
    calculix(c.program);
    s.solver_pick.combo_static = 3;  // PARDISO
    s.solver.slot_tab.slot_file[1][3] = "C:\\m\\x_S.inp";
    Make_batchfile2_cal_front(s, 1);
    EXPECT_TRUE(fs::exists(drive / "KESTOTEMP" / "kesto_bat2.sh"));
    EXPECT_EQ(s.app.stop_flag, c.refused);
    EXPECT_EQ(std::count(ui.notices.begin(), ui.notices.end(), refusal), c.refused ? 1 : 0);
    if (c.refused) {
      EXPECT_TRUE(s.solver.a_panel_shown);
    }
  }
  // The PARDISO build gets its process settings and runs.
  const auto l = second();
  // The lines come from the file the last case left, so the _MKL row has to stay last.
  EXPECT_NE(std::find(l.begin(), l.end(), "export CCX_NPROC_STIFFNESS=1"), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), "'/opt/ccx_MKL/ccx' ktemp"), l.end());
}

TEST_F(Stage, FrontistrSecondStageByOptions) {
  test::write_all(drive / "fistr1", "");
  s.solver.install.e_front = "C:\\fistr1";
  // An empty o1 falls back to .res.0.1, so that result is copied back in each case. The marker
  // line needs at least one option: neither gives 5 lines, o1 alone 6, and o2 gives 8 with or
  // without o1.
  struct Case {
    const char *o1, *o2;
    std::size_t lines;
    const char *r4, *r5;
    const char* last;  // the result the last marker line waits for
  } cases[] = {
      {"", "", 5, "C:\\m\\x.res.0.1", "", nullptr},
      {".res.0.2", "", 6, "C:\\m\\x.res.0.2", "", "ktemp.res.0.2"},
      {".res.0.2", ".vis_psf.0001.inp", 8, "C:\\m\\x.res.0.2", "C:\\m\\x.vis_psf.0001.inp", "ktemp.vis_psf.0001.inp"},
      {"", ".vis_psf.0001.inp", 8, "C:\\m\\x.res.0.1", "C:\\m\\x.vis_psf.0001.inp", "ktemp.vis_psf.0001.inp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.o1) + "|" + c.o2);
    auto& st = s.solver.slot_tab;
    // The slot is emptied so that result names recorded by the case before cannot pass for new
    // ones.
    st.slot_file[3] = {};
    st.slot_file[3][1] = "C:\\m\\x.msh";
    st.slot_file[3][3] = "C:\\m\\x_s.msh";  // replaced by the writer
    st.slot_solver_opt[3][1] = c.o1;
    st.slot_solver_opt[3][2] = c.o2;
    Make_batchfile2_front(s, 3);
    const auto l = second();
    ASSERT_EQ(l.size(), c.lines);
    // The _f names are built from the mesh in entry 1 (x.msh gives x_f.msh and x_f.cnt), not from
    // the x_s.msh put in entry 3.
    EXPECT_EQ(l[1], "cp -f " + q("m/x_f.msh") + " " + q("KESTOTEMP/ktemp.msh"));
    EXPECT_EQ(l[2], "cp -f " + q("m/x_f.cnt") + " " + q("KESTOTEMP/ktemp.cnt"));
    EXPECT_EQ(l[3], "'" + root + "/fistr1' hecmw_ctrl.dat");
    // Each result is copied back beside the deck, under the name the slot records.
    const std::string r4 = std::string(c.r4).substr(std::string("C:\\m\\x").size());
    // r4 is the recorded name without its leading C:\m\x, for example .res.0.2. The same ending is
    // expected on ktemp in the work folder and on x beside the deck.
    EXPECT_EQ(l[4], "[ -e " + q("KESTOTEMP/ktemp" + r4) + " ] && cp -f " + q("KESTOTEMP/ktemp" + r4) + " " + q("m/x" + r4));
    if (*c.r5) {
      const std::string r5 = std::string(c.r5).substr(std::string("C:\\m\\x").size());
      EXPECT_EQ(l[5], "[ -e " + q("KESTOTEMP/ktemp" + r5) + " ] && cp -f " + q("KESTOTEMP/ktemp" + r5) + " " + q("m/x" + r5));
    }
    if (c.last) {
      EXPECT_EQ(l.back(), "[ -e " + q("KESTOTEMP/" + std::string(c.last)) + " ] && dir " + q("KESTOTEMP/" + std::string(c.last)) + " > " + q("KESTOTEMP/ktdir.out"));
    }
    EXPECT_EQ(st.slot_file[3][3], "C:\\m\\x_f.msh");
    EXPECT_EQ(st.slot_file[3][4], c.r4);
    EXPECT_EQ(st.slot_file[3][5], c.r5);
  }
}

TEST_F(Stage, KindsOfTheStressRun) {
  // 57.2 gives the same kind as 57, so codes are not compared exactly; 56, 11 and 55 have no kind
  // and give 0.
  for (auto [code, kind] : {std::pair{2.0, 1}, {3.0, 1}, {12.0, 11}, {58.0, 11}, {57.0, 40}, {57.2, 40}, {56.0, 0}, {11.0, 0}, {55.0, 0}})
    EXPECT_EQ(stress_kind(code), kind) << code;
}

// The check of a stage: the size against the stress deck's own node count,
// the heat result deleted only after a usable result of a stage that ran.
TEST_F(Stage, StressResultCheck) {
  s.app.edition = Edition::RNVetch;
  auto& st = s.solver.slot_tab;
  st.panel2_shown = true;
  auto& slot = st.slot_file[1];
  slot[2] = "C:\\m\\x.vis_psf.0001.inp";
  slot[3] = "C:\\m\\x_S.nas";
  slot[4] = "C:\\m\\x_S.out";
  test::write_all(drive / "KESTOTEMP" / "ktdir.out", "");
  // 1499 bytes is the largest size that still rounds to 1 kB; one byte more would round to 2 and
  // double r.
  test::write_all(drive / "m" / "x_S.out", std::string(1499, 'x'));  // 1 kB once rounded
  s.deck.deck_node_count = 1;  // an earlier deck: would make r about 0.9
  // The heat result goes when the stage ran and the common rule accepts the size. The third row
  // shows that this is independent of the stop flag: the run stops, yet the heat file is deleted.
  struct Case {
    int kind, nodes;
    bool ran;
    int colour;
    bool stop, heat_kept;
  } cases[] = {
      {11, 1, true, kAquaStressStage, false, false},    // r 0.91
      {11, 10, true, kRed, true, true},      // r 0.1: too small for this deck
      {40, 1, true, kAquaStressStage, true, false},     // r 0.91: red by its own rule, aqua by the common one
      {11, 1, false, kAquaStressStage, false, true},    // the stage did not run
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.nodes);
    // Accepted cases delete this file, so it is written anew for each one.
    test::write_all(drive / "m" / "x.vis_psf.0001.inp", "heat");
    s.app.stop_flag = false;
    // This is the count the check must use: 1 kB over 10 nodes gives about 0.1 and red, whereas
    // the deck_node_count of 1 left above would let the second row pass.
    st.stress_nodes[1] = c.nodes;
    st.rows[1].checked = true;
    ktemp_check2(s, 1, c.kind, c.ran);
    // Colours are packed with red in the low byte, so 255 is pure red and 255 * 256 + 255 * 65536
    // is green plus blue.
    EXPECT_EQ(st.rows[1].static_bg, c.colour);
    EXPECT_EQ(st.rows[1].static_size, "1  ");
    EXPECT_EQ(s.app.stop_flag, c.stop);
    // The mark is taken off whatever the verdict, even when the stage did not run.
    EXPECT_FALSE(st.rows[1].checked);
    EXPECT_EQ(fs::exists(drive / "m" / "x.vis_psf.0001.inp"), c.heat_kept);
  }
  EXPECT_EQ(st.rows[1].static_name, "x_S.nas→x_S.out");
}

// The whole chain in the model-generator edition: a FrontISTR stand-in makes
// the heat result, a stand-in writer the stress deck, the distribution's
// CalculiX runs the stress stage.
struct StressChain : Stage {
  // The node count the reader hook reports, set by a test before batch_Start. It steers r towards
  // a good or bad verdict while the real deck keeps its 12 nodes.
  int stress_nodes = 0;
  std::string stress_deck() {
    std::string deck = "*NODE\n";
    int n = 0;
    // z runs fastest, so a node's number is 4x + 2y + z + 1: (1,0,0) is 5 and (2,1,1) is 12. The
    // element, support and load lines below rely on this numbering.
    for (int x = 0; x <= 2; ++x)
      for (int y = 0; y <= 1; ++y)
        for (int z = 0; z <= 1; ++z) deck += std::to_string(++n) + "," + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + "\n";
    // Two bricks in a row along x: nodes 1 to 4 at x = 0 are held, and nodes 9 to 12 at x = 2
    // carry 10 each in direction 3.
    return deck + "*ELEMENT,TYPE=C3D8,ELSET=EALL\n1,1,5,7,3,2,6,8,4\n2,5,9,11,7,6,10,12,8\n"
                  "*MATERIAL,NAME=STEEL\n*ELASTIC\n210000.,0.3\n*SOLID SECTION,ELSET=EALL,MATERIAL=STEEL\n"
                  "*BOUNDARY\n1,1,3\n2,1,3\n3,1,3\n4,1,3\n*STEP\n*STATIC\n*CLOAD\n9,3,10.\n10,3,10.\n11,3,10.\n12,3,10.\n"
                  "*NODE FILE\nU\n*END STEP\n";
  }
  // The result size in kB CalculiX gives for that deck, run once aside.
  long result_kb() {
    // A folder of its own keeps this trial result apart from the one the chain has to produce in
    // m.
    fs::create_directories(drive / "aside");
    test::write_all(drive / "aside" / "d.inp", stress_deck());
    const std::string cmd = "cd '" + (drive / "aside").string() + "' && /usr/bin/ccx d > /dev/null 2>&1";
    // A failed run gives -1, which the callers' ASSERT_GT turns into a test failure before any
    // node count is worked out from it.
    if (std::system(cmd.c_str()) != 0) return -1;
    return std::lround(static_cast<double>(fs::file_size(drive / "aside" / "d.frd")) / 1000);
  }
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running.
    if (!fs::exists("/usr/bin/ccx")) GTEST_SKIP() << "no ccx installed";
    s.app.edition = Edition::RNVetch;
    auto& st = s.solver.slot_tab;
    st.panel_shown = st.panel2_shown = st.radio_stress = true;
    st.slot_file[1][1] = "C:\\m\\x.msh";
    st.rows[1].check_shown = st.rows[1].checked = true;
    test::write_all(drive / "m" / "x.msh", "!NODE\n");
    // A FrontISTR stand-in: 15 kB of heat result for a mesh of 100 nodes.
    test::write_all(drive / "fistr1", "#!/bin/sh\nhead -c 15000 /dev/zero > ktemp.vis_psf.0001.inp\n");
    // The batch file starts the script as a program, so it needs the execute permission.
    fs::permissions(drive / "fistr1", fs::perms::owner_all);
    s.solver.install.e_front = "C:\\fistr1";
    calculix("/usr/bin/ccx");
    // 15 kB of heat result over 100 nodes is 0.15 kB per node, enough for the heat stage to pass
    // and the stress stage to follow.
    s.solver.read_deck_nodes = [](Session& t, const std::string&, SolverState::DeckKind) { t.model.node_count = 100; };
    auto& seam = s.solver.stress;
    // Takes the place of the stress deck writer: it checks the name derived from x.msh, writes a
    // deck ccx can solve and reports success.
    seam.output_stress_calculix = [this](Session&, const std::string& path) {
      EXPECT_EQ(path, "C:\\m\\x_S.inp");
      test::write_all(drive / "m" / "x_S.inp", stress_deck());
      return true;
    };
    seam.read_stress_deck = [this](Session& t, const std::string&) { t.deck.deck_node_count = stress_nodes; };
  }
};

TEST_F(StressChain, StressStageRunsOnTheHeatResult) {
  const long kb = result_kb();
  ASSERT_GT(kb, 0);
  // The count is worked back from the measured size: 60 kB would give 100 nodes and so r = 0.6.
  stress_nodes = static_cast<int>(std::lround(kb / 0.6));  // r about 0.6
  batch_Start(s);
  const auto& st = s.solver.slot_tab;
  const SlotRow& row = st.rows[1];
  EXPECT_EQ(row.name_bg, kAquaStressStage);
  // SetUp filled only entry 1; the chain has to name the stress deck itself.
  EXPECT_EQ(st.slot_file[1][3], "C:\\m\\x_S.inp");
  EXPECT_TRUE(fs::exists(drive / "m" / "x_S.frd"));
  EXPECT_EQ(row.static_name, "x_S.inp→x_S.frd");
  EXPECT_EQ(row.static_bg, kAquaStressStage);
  EXPECT_FALSE(row.checked);
  EXPECT_FALSE(s.app.stop_flag);
  EXPECT_FALSE(fs::exists(drive / "m" / "x.vis_psf.0001.inp"));  // the heat result is gone
  EXPECT_EQ(std::lround(s.solver_pick.solver_code[1]), 40);                             // the slot now carries the stress deck's kind
  EXPECT_TRUE(fs::exists(drive / "KESTOTEMP" / "Rireki_F1.txt"));
}

TEST_F(StressChain, ImplausibleStressResultKeepsTheHeatResult) {
  const long kb = result_kb();
  ASSERT_GT(kb, 0);
  // A hundred nodes per kB makes the result look far too small, although ccx itself ran normally.
  stress_nodes = static_cast<int>(kb * 100);  // r about 0.01
  batch_Start(s);
  const SlotRow& row = s.solver.slot_tab.rows[1];
  EXPECT_EQ(row.static_bg, kRed);
  EXPECT_TRUE(s.app.stop_flag);
  EXPECT_TRUE(fs::exists(drive / "m" / "x.vis_psf.0001.inp"));
}

}  // namespace
}  // namespace kv::solver
