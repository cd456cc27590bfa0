// Slot runs: launch and wait, the series, the result check.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "common/set_array.h"
#include "import/deck_state.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "model/model_store.h"
#include "platform/clock.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "solver/marker.h"
#include "solver/run_series.h"
#include "solver/run_slot.h"
#include "solver/solver_state.h"
#include "support/test_support.h"

namespace kv::solver {
namespace {

namespace fs = std::filesystem;

// Aqua marks a good result; kMissing, red and blue full with a little green, marks one that is
// absent, empty or too old.
constexpr int kAquaRunSeries = 255 * 256 + 255 * 65536, kMissing = 255 + 50 * 256 + 255 * 65536;

// Ground for running batches for real. Tests of keisan write the script themselves with batch(),
// so the run sees exactly that text; tests of batch_Start start from a registered deck in the slot
// instead.
struct Runs : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  Runs() {
    s.app.batch_mode = true;
    s.app.eng_mode = true;
    fs::create_directories(drive / "KESTOTEMP");
    fs::create_directories(drive / "m");
    s.solver.batch_file_path = "C:\\KESTOTEMP\\kesto_bat.sh";
  }
  void batch(const std::string& text) { test::write_all(drive / "KESTOTEMP" / "kesto_bat.sh", text); }
  // The line that a batch must contain to be started. The shell creates ktdir.out as it opens the
  // redirection, so the marker appears even if r.frd does not exist.
  std::string marker_line() { return "dir '" + (drive / "m" / "r.frd").string() + "' > '" + (drive / "KESTOTEMP" / "ktdir.out").string() + "'\n"; }
};

TEST_F(Runs, ABatchWithoutMarkerLineIsNotStarted) {
  // The script would leave a file named ran as its first act, so the absence of that file proves
  // that nothing was started. The time limit shows that the refusal comes without waiting for a
  // marker.
  batch("touch '" + (drive / "ran").string() + "'\necho\n");
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(keisan(s, 2), RunEnd::Refused);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
  EXPECT_FALSE(fs::exists(drive / "ran"));
  EXPECT_EQ(s.solver.slot_tab.rows[2].name_bg, 100 + 100 * 256 + 100 * 65536);
  EXPECT_TRUE(s.solver.slot_tab.rows[2].name.starts_with("Batch file "));
}

TEST_F(Runs, ARunEndsAtTheMarkerOrSoonAfterItsBatch) {
  test::write_all(drive / "m" / "r.frd", "x");
  // The pause makes sure the call has to wait for the marker and does not find it at once.
  batch("echo solving\nsleep 1\n" + marker_line());
  EXPECT_EQ(keisan(s, 1), RunEnd::Finished);
  EXPECT_TRUE(marker_exists(s));
  // The console output of slot 1 is kept in Rireki_1.txt. The output of dir is not in it, since
  // that went to the marker.
  EXPECT_EQ(test::read_all(drive / "KESTOTEMP" / "Rireki_1.txt"), "solving\n");

  // The batch holds the marker line but never reaches it: a failure, with
  // its status and the console's error line.
  batch("echo 'ERROR: no licence'\nexit 3\n" + marker_line());
  // The marker of the first run still lies in the work folder at this point, so the next call must
  // not take it for its own. The limit of eight seconds shows that the end of the batch is noticed
  // and that the wait for a marker is then given up.
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(keisan(s, 1), RunEnd::Failed);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(8));
  EXPECT_EQ(s.status.status_bar3_panel1, "  Calculation failed (exit status 3).  ERROR: no licence  Log: " +
                                             (drive / "KESTOTEMP" / "Rireki_1.txt").string());
  EXPECT_EQ(s.solver.run_failure, "exit status 3");

  // The marker came, but the result the run was to write did not.
  s.solver.slot_tab.slot_file[1][2] = "C:\\m\\none.frd";
  batch("echo solving\n" + marker_line());
  // The two runs above had no result name in the slot, so there was nothing to look for; with one
  // set, the marker alone is no longer enough for Finished.
  EXPECT_EQ(keisan(s, 1), RunEnd::Failed);
  EXPECT_EQ(s.solver.run_failure, "no result none.frd");
  // The log has no error line, so the message falls back on the last lines of the console.
  EXPECT_NE(s.status.status_bar3_panel1.find("solving"), std::string::npos) << s.status.status_bar3_panel1;
}

TEST(ErrorExcerpt, TheLastErrorUpToABlankLineElseTheLastLines) {
  // The excerpt starts at the last line holding "error" in any case and takes following lines up
  // to a blank one, four in all: "error two" is followed by a, b and c, and d is cut. Without an
  // error line, the last three lines that are not blank are taken. Lines are trimmed, carriage
  // returns included, and joined by one blank. An empty log gives an empty excerpt.
  const struct {
    const char* log;
    const char* excerpt;
  } cases[] = {
      {"step 1\n *ERROR in calinput: no density was assigned\n        to any material\n\n end\n",
       "*ERROR in calinput: no density was assigned to any material"},
      {"--> FOAM FATAL IO ERROR: (openfoam-2312)\nCannot find vertices\n\nfile: x\n\nFOAM exiting\n",
       "--> FOAM FATAL IO ERROR: (openfoam-2312) Cannot find vertices"},
      {"error one\n\nerror two\na\nb\nc\nd\n", "error two a b c"},
      {"one\ntwo\n\nthree\r\nfour\n", "two three four"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(error_excerpt(c.log), c.excerpt) << c.log;
}

// The emergency buttons are there while the solver runs, and gone after it.
TEST_F(Runs, EmergencyButtonsShowDuringTheRun) {
  test::write_all(drive / "m" / "r.frd", "x");
  // The pause gives the waiting loop time to pump events, which is when the buttons are looked at.
  batch("sleep 1\n" + marker_line());
  bool seen = false;
  // Once true, seen stays true, since the buttons are gone again when keisan returns. Both must be
  // visible in the same pump to count.
  ui.on_pump = [&] { seen = seen || (app::place(s, app::Ctl::kinkyuu_panel_R1).visible && app::place(s, app::Ctl::kinkyuu_panel_L1).visible); };
  EXPECT_EQ(keisan(s, 1), RunEnd::Finished);
  EXPECT_TRUE(seen);
  EXPECT_FALSE(app::place(s, app::Ctl::kinkyuu_panel_R1).visible);
  EXPECT_FALSE(app::place(s, app::Ctl::kinkyuu_panel_L1).visible);
}

TEST_F(Runs, ResultSizeAndAge) {
  // The size is shown in thousands of bytes, rounded: 999500 is 999.5 and shows 1000, while 499
  // shows 0. The colour does not follow the shown size, as a single byte still counts as a result.
  // An empty file, or one last written 41 s ago, is treated as missing, and the old file's 5000
  // bytes are then shown as 0 and not as 5.
  struct Case {
    std::size_t bytes;
    int age_s;
    const char* size;
    int colour;
  } cases[] = {{999500, 0, "  1000", kAquaRunSeries}, {499, 0, "   0", kAquaRunSeries}, {1, 0, "   0", kAquaRunSeries},
               {5000, 41, "   0", kMissing}, {0, 0, "   0", kMissing}};
  s.solver_pick.solver_code[1] = 40;
  s.solver.slot_tab.slot_file[1][1] = "C:\\m\\beam.inp";
  s.solver.slot_tab.slot_file[1][2] = "C:\\m\\beam.frd";
  // The marker is empty here: its presence is what counts, not its text.
  test::write_all(drive / "KESTOTEMP" / "ktdir.out", "");
  for (const Case& c : cases) {
    test::write_all(drive / "m" / "beam.frd", std::string(c.bytes, 'x'));
    fs::last_write_time(drive / "m" / "beam.frd", fs::file_time_type::clock::now() - std::chrono::seconds(c.age_s));
    s.solver.slot_tab.rows[1].checked = true;
    // The end of the run is set to now, so the file's age relative to the run is the age_s written
    // just above.
    s.solver.run_ticks2 = platform::clock_ms();
    ktemp_check(s, 1);
    const SlotRow& row = s.solver.slot_tab.rows[1];
    EXPECT_EQ(row.size, c.size) << c.bytes;
    EXPECT_EQ(row.name_bg, c.colour) << c.bytes;
    EXPECT_EQ(row.name, "beam.inp→beam.frd");
    EXPECT_TRUE(row.time.starts_with(" Cal ")) << row.time;
    // The check mark goes off for a missing result as well as for a good one, so it has to be set
    // again in each round.
    EXPECT_FALSE(row.checked);
  }
}

TEST_F(Runs, InstalledSolvers) {
  fs::create_directories(drive / "SIMULIA");
  test::write_all(drive / "abq682se", "");
  s.solver.e_abaq = "abq682se";
  s.app.batch_mode = false;
  // The file abq682se exists, yet the bare name is refused: an entry without its folder is
  // answered with a notice asking for the full path.
  EXPECT_FALSE(solver_ex_check(s, 30));
  EXPECT_EQ(ui.notices.back(), "Please give the full path of the target file, such as abaq682.exe");

  test::write_all(drive / "fistr1.exe", "");
  s.solver.install.e_front = "C:\\fistr1.exe";
  // The code is taken to the nearest whole number: 57.4 counts as 57 and is found, while 57.5
  // becomes 58 and is not.
  EXPECT_TRUE(solver_ex_check(s, 57.4));
  EXPECT_FALSE(solver_ex_check(s, 57.5));
  EXPECT_TRUE(solver_ex_check(s, 20));
  EXPECT_FALSE(solver_ex_check(s, 50));
}

TEST_F(Runs, StopMarksTheSlotAndTheLaterOnes) {
  for (int k : {3, 5, 7}) {
    s.solver.slot_tab.rows[k].check_shown = s.solver.slot_tab.rows[k].checked = true;
  }
  // Slot 5 already shows a size before the stop and slot 7 shows none, to tell the two ways of
  // marking a later slot apart.
  s.solver.slot_tab.rows[5].size = " 12";
  // The slot that was stopped gets the stop text in both fields and a pink name. Later slots get
  // the "not run" text as their time, but as their size only where that was empty, so " 12" in
  // slot 5 survives. The check marks go off in all three.
  EXPECT_EQ(check_hazusi(s, 3), "（チェックマ-クは外れますが、登録-3 以降の計算未完）");
  const auto& rows = s.solver.slot_tab.rows;
  EXPECT_EQ(rows[3].time, " 停止");
  EXPECT_EQ(rows[3].size, " 停止");
  EXPECT_EQ(rows[3].name_bg, 255 + 192 * 256 + 203 * 65536);
  EXPECT_EQ(rows[5].time, " 未実施");
  EXPECT_EQ(rows[5].size, " 12");
  EXPECT_EQ(rows[7].size, " 未実施");
  EXPECT_EQ(rows[7].name_bg, 0xFFFFFF);
  for (int k : {3, 5, 7}) EXPECT_FALSE(rows[k].checked);
}

// Before a heat run whose stress stage follows, the result is measured
// against the node count of the slot's own deck.
TEST_F(Runs, HeatResultAgainstItsOwnDecksNodes) {
  s.app.edition = Edition::RNVetch;
  auto& st = s.solver.slot_tab;
  st.panel2_shown = true;
  st.slot_file[1][1] = "C:\\m\\heat.msh";
  st.slot_file[1][2] = "C:\\m\\heat.vis_psf.0001.inp";
  st.rows[1].check_shown = st.rows[1].checked = true;
  // The size in kB is divided by the node count: 15 kB over 100 nodes is 0.15 and passes, and over
  // 10 nodes it is 1.5 and is too much for code 56.
  test::write_all(drive / "m" / "heat.vis_psf.0001.inp", std::string(15000, 'x'));  // 15 kB
  struct Case {
    int code, nodes, colour;
    bool stop;
  } cases[] = {{56, 100, kAquaRunSeries, false},                 // 0.15 per node
               {56, 10, 255, true},                      // 1.5 per node: red, the series stops
               {12, 30, kAquaRunSeries, false},                   // 0.5
               {56, -1, kAquaRunSeries, false}};                  // no deck read: the size alone
  for (const Case& c : cases) {
    // The red case sets the stop flag, which would otherwise still be up in the cases after it.
    s.app.stop_flag = false;
    s.solver_pick.solver_code[1] = c.code;
    st.deck_nodes[1] = c.nodes;
    ktemp_check(s, 1);
    // Packs the case into one number for the failure message: code 56 with 100 nodes prints 56100,
    // and with -1 it prints 55999.
    SCOPED_TRACE(c.code * 1000 + c.nodes);
    EXPECT_EQ(st.rows[1].name_bg, c.colour);
    EXPECT_EQ(s.app.stop_flag, c.stop);
  }
  // An implausible NASTRAN heat result leaves its notice on the next row.
  s.solver_pick.solver_code[1] = 12;
  st.deck_nodes[1] = 5;
  // 15 kB over 5 nodes is 3 per node, against 0.5 in the passing case with code 12. The notice
  // goes to row 2 although the result belongs to slot 1, so it must be read there.
  ktemp_check(s, 1);
  EXPECT_EQ(st.rows[2].time, "NEi");
  EXPECT_EQ(st.rows[2].name_bg, 255 + 155 * 256);
}

TEST_F(Runs, NastranDeckReadNodeOnlyBeforeItsRun) {
  auto& k = s.model.caps;
  // The capacities must be set before Set_array, which sizes the model arrays by them, and the
  // arrays must exist before batch_Start reads a deck.
  k.ne_capacity = 200, k.node_num_max = 600, k.data_capacity = 200, k.face_limit = -1000;
  k.set_capacity = k.out_group_capacity = 5;
  ASSERT_EQ(app::Set_array(s), app::AllocResult::Ok);
  fs::create_directories(drive / "nei");
  test::write_all(drive / "nei" / "nastran.exe", "");
  s.solver.install.e_nei = "C:\\nei";
  test::write_all(drive / "m" / "plate.nas", "BEGIN BULK\nGRID,1,,0.,0.,0.\nGRID,2,,1.,0.,0.\nGRID,3,,1.,1.,0.\n"
                                            "CTRIA3,1,1,1,2,3\nENDDATA\n");
  // A value that the deck cannot produce: if the slot took over the old count instead of reading
  // its own deck, 99 would show up below.
  s.deck.deck_node_count = 99;  // from an unrelated earlier read
  s.solver_pick.solver_code[1] = 12;
  s.solver.slot_tab.slot_file[1][1] = "C:\\m\\plate.nas";
  s.solver.slot_tab.rows[1].check_shown = s.solver.slot_tab.rows[1].checked = true;
  batch_Start(s);  // no batch writer for it yet: the run is refused
  // The deck has three GRID cards, so reading it gives 3.
  EXPECT_EQ(s.solver.slot_tab.deck_nodes[1], 3);
  EXPECT_EQ(s.solver.b_teisi, "** (NEi)Autodesk_Nastran **");
  // A run that ends this early must still put the window back: the stop button is hidden and
  // closing is allowed again.
  EXPECT_FALSE(s.status.stop_button_shown);
  EXPECT_FALSE(s.win.close_greyed);
}

// A missing solver is named in the status bars: with NEi Nastran chosen, by
// its caption and engine.
TEST_F(Runs, MissingSolverIsNamed) {
  auto& k = s.model.caps;
  k.ne_capacity = 200, k.node_num_max = 600, k.data_capacity = 200, k.face_limit = -1000;
  k.set_capacity = k.out_group_capacity = 5;
  ASSERT_EQ(app::Set_array(s), app::AllocResult::Ok);
  test::write_all(drive / "m" / "plate.nas", "BEGIN BULK\nGRID,1,,0.,0.,0.\nENDDATA\n");
  auto& st = s.solver.slot_tab;
  // The name is the solver's caption followed by the engine text from c_nei, here "V9". With the
  // CalculiX choice no name is filled in, which leaves the two blanks in a row in the expected
  // text. The Japanese message ends with the solver code, 12.
  struct Case {
    SolverRadio radio;
    bool eng;
    const char* text;
  } cases[] = {
      {SolverRadio::Nei, true, " Solver AutoDesk(NEi)NastranV9 Does not Exist."},
      {SolverRadio::Nei, false, " 計算ソフト AutoDesk(NEi)NastranV9 がインストールされていません。ソルバー設定に問題があります。12"},
      {SolverRadio::Calculix, true, " Solver  Does not Exist."},
  };
  for (const Case& c : cases) {
    s.app.eng_mode = c.eng;
    // Stop flag, check mark and deck name are set anew for each case, because a failed start may
    // change them and the next case would then not get as far as the missing solver.
    s.app.stop_flag = false;
    s.solver_pick.radio = c.radio;
    s.solver.install.c_nei = "V9";
    s.solver.install.e_nei.clear();  // nothing installed
    s.solver_pick.solver_code[1] = 12;
    st.slot_file[1][1] = "C:\\m\\plate.nas";
    st.rows[1].check_shown = st.rows[1].checked = true;
    batch_Start(s);
    EXPECT_EQ(st.status_bar2, c.text);
    EXPECT_EQ(s.status.status_bar3_panel1, c.text);
  }
}

// The distribution's CalculiX runs a registered deck through the whole series.
TEST_F(Runs, CalculixPeerRun) {
  // Needs the real program; where it is not installed the test is skipped and does not fail.
  if (!fs::exists("/usr/bin/ccx")) GTEST_SKIP() << "no ccx installed";
  std::string deck = "*NODE\n";
  // The loops make 3 * 2 * 2 = 12 nodes for a bar of two cubes, with z running fastest. The node
  // at (2, 0, 0) is 4 * 2 + 1 = 9, so nodes 1 to 4 are the end at x = 0, which is held, and 9 to
  // 12 the end at x = 2, which carries 10 each in direction 3.
  int n = 0;
  for (int x = 0; x <= 2; ++x)
    for (int y = 0; y <= 1; ++y)
      for (int z = 0; z <= 1; ++z) deck += std::to_string(++n) + "," + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + "\n";
  // Node (x, y, z) is 4x + 2y + z + 1.
  deck += "*ELEMENT,TYPE=C3D8,ELSET=EALL\n1,1,5,7,3,2,6,8,4\n2,5,9,11,7,6,10,12,8\n"
          "*MATERIAL,NAME=STEEL\n*ELASTIC\n210000.,0.3\n*SOLID SECTION,ELSET=EALL,MATERIAL=STEEL\n"
          "*BOUNDARY\n1,1,3\n2,1,3\n3,1,3\n4,1,3\n*STEP\n*STATIC\n*CLOAD\n9,3,10.\n10,3,10.\n11,3,10.\n12,3,10.\n"
          "*NODE FILE\nU\n*END STEP\n";
  test::write_all(drive / "m" / "beam.inp", deck);
  s.solver_pick.solver_code[1] = 40;
  s.solver.slot_tab.slot_file[1][1] = "C:\\m\\beam.inp";
  s.solver.slot_tab.rows[1].check_shown = s.solver.slot_tab.rows[1].checked = true;
  s.solver.calculix.e_spooles = "/usr/bin/ccx";
  // One CalculiX entry is switched off and the other preferred, so the run must use the path in
  // e_spooles.
  s.solver.calculix.c_cal = "No use";
  s.solver.calculix.c_spooles = "優先";
  batch_Start(s);
  // A reference, so the checks after the second batch_Start see the new state of the row without
  // fetching it again.
  const SlotRow& row = s.solver.slot_tab.rows[1];
  EXPECT_EQ(row.name, "beam.inp→beam.frd");
  EXPECT_EQ(row.name_bg, kAquaRunSeries);
  EXPECT_TRUE(row.time.starts_with(" Cal ")) << row.time;
  EXPECT_FALSE(row.checked);
  const std::string frd = test::read_all(drive / "m" / "beam.frd");
  // The header of the result file gives the node count, which shows that the result comes from
  // this deck of 12 nodes.
  EXPECT_NE(frd.find("    2C                            12"), std::string::npos) << frd.substr(0, 400);

  // Gravity without a density: ccx stops with an error and writes no
  // result; the earlier result left beside the deck does not count.
  const std::size_t step = deck.find("*CLOAD");
  // The deck is kept up to *CLOAD, that is with its *STEP and *STATIC lines, and gets a gravity
  // load instead. The material has elastic constants but no density, which gravity needs.
  test::write_all(drive / "m" / "beam.inp", deck.substr(0, step) + "*DLOAD\nEALL,GRAV,9810.,0.,0.,-1.\n*NODE FILE\nU\n*END STEP\n");
  // Made five minutes old, far beyond the 41 s that already count as too old, because the file of
  // the first run would otherwise look like a fresh result.
  fs::last_write_time(drive / "m" / "beam.frd", fs::file_time_type::clock::now() - std::chrono::minutes(5));
  // The first run took the check mark off, so it has to be set again for the slot to run.
  s.solver.slot_tab.rows[1].checked = true;
  batch_Start(s);
  EXPECT_EQ(row.name, "beam.inp  failed: no result beam.frd");
  EXPECT_EQ(row.name_bg, 255);
  // The message carries both the reason for the failure and the error line found in the console
  // log.
  EXPECT_NE(s.status.status_bar3_panel1.find("Calculation failed (no result beam.frd).  *ERROR in calinput: no density"),
            std::string::npos)
      << s.status.status_bar3_panel1;
}

}  // namespace
}  // namespace kv::solver
