// Built-in batch files: the CalculiX, ABAQUS and Marc runs as sh scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "script/output_plan.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "solver/batch_files.h"
#include "solver/marker.h"
#include "solver/solver_state.h"
#include "support/test_support.h"

namespace kv::solver {
namespace {

namespace fs = std::filesystem;

struct BuiltIn : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  std::string root = drive.path().string();
  BuiltIn() {
    s.app.batch_mode = true;
    s.app.eng_mode = true;
    // Both folders must exist before a test starts: lines() reads the script from KESTOTEMP and
    // slot() writes its deck into m.
    fs::create_directories(drive / "KESTOTEMP");
    fs::create_directories(drive / "m");
    s.solver.batch_file_path = "C:\\KESTOTEMP\\kesto_bat.sh";
    s.solver.edit25 = "C:\\KESTOTEMP\\kesto_bat.sh";
  }
  // Fills slot 1 with a real deck on disk. Entry [1][1] holds the deck, while [1][2] is left for
  // the result path that the batch writer fills in. The deck text names no other file, so nothing
  // in it forces a run in place.
  void slot(double code, const std::string& deck) {
    test::write_all(drive / "m" / deck, "*NODE\n");
    s.solver_pick.solver_code[1] = code;
    s.solver.slot_tab.slot_file[1][1] = "C:\\m\\" + deck;
  }
  // A missing script gives an empty list, so it shows up as a failed comparison and not as a read
  // error.
  std::vector<std::string> lines(const std::string& name = "kesto_bat.sh") {
    std::vector<std::string> out;
    if (!fs::exists(drive / "KESTOTEMP" / name)) return out;
    std::istringstream in(test::read_all(drive / "KESTOTEMP" / name));
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  // Quotes a path as the scripts do. With q("KESTOTEMP/") + "ktemp.*" the pattern stays outside
  // the quotes, so sh still expands it. An apostrophe in rel is not escaped, so use it only for
  // names without one.
  std::string q(const std::string& rel) { return "'" + root + "/" + rel + "'"; }
};

// Compares the whole script, because its order matters: rm must come before the deck is copied to
// ktemp.inp or it would delete that copy, and the dir line that writes ktdir.out must follow the
// result copies.
TEST_F(BuiltIn, CalculixCopyRun) {
  slot(40.4, "beam.inp");
  s.solver.calculix.e_cal = "/opt/ccx/ccx_2.20";
  s.solver.calculix.c_spooles = "No use";
  s.solver.d_cal = "04-Core";
  Make_BatchFile(s, 1);
  const std::vector<std::string> want = {
      "export HOME=" + q("KESTOTEMP"),
      "export OMP_NUM_THREADS=4",
      "export OPENBLAS_NUM_THREADS=1",
      "export PASTIX_MIXED_PRECISION=1",
      "cd '" + root + "'",
      "cd " + q("KESTOTEMP") + " || exit 1",
      "rm -f " + q("KESTOTEMP/") + "ktemp.*",
      "cp -f " + q("m/beam.inp") + " " + q("KESTOTEMP/ktemp.inp"),
      "sleep 1",
      "'/opt/ccx/ccx_2.20' ktemp",
      "cp -f " + q("KESTOTEMP/ktemp.frd") + " " + q("m/beam.frd"),
      "cp -f " + q("KESTOTEMP/ktemp.dat") + " " + q("m/beam.dat"),
      "cp -f " + q("KESTOTEMP/ktemp.sta") + " " + q("m/beam.sta"),
      "cp -f " + q("KESTOTEMP/ktemp.cvg") + " " + q("m/beam.cvg"),
      "sleep 1",
      "dir " + q("m/beam.frd") + " > " + q("KESTOTEMP/ktdir.out"),
  };
  EXPECT_EQ(lines(), want);
  // The writer also records the expected result in the slot: the deck's path with .frd in place of
  // .inp.
  EXPECT_EQ(s.solver.slot_tab.slot_file[1][2], "C:\\m\\beam.frd");
  EXPECT_EQ(s.solver.batch_label_b, "C:\\KESTOTEMP\\kesto_bat.sh");
  EXPECT_EQ(KTDir_check_B(s, "C:\\KESTOTEMP\\kesto_bat.sh"), "");

  // The overwrite save writes a second file and leaves the path alone.
  fs::remove(drive / "KESTOTEMP" / "kesto_bat.sh");
  // The first script was removed above, so its absence after this second call proves that only
  // kesto_bat_temp.sh was written.
  s.output.save_flag[0] = true;
  Make_BatchFile(s, 1);
  EXPECT_EQ(lines("kesto_bat_temp.sh").size(), want.size());
  EXPECT_FALSE(fs::exists(drive / "KESTOTEMP" / "kesto_bat.sh"));
  EXPECT_EQ(s.solver.batch_file_path, "C:\\KESTOTEMP\\kesto_bat.sh");
}

// A deck that names files by relative paths runs where it lies, even when
// the choice copies: in the work folder those files are not there.
TEST_F(BuiltIn, CalculixDeckNamingFilesBesideItRunsWhereItLies) {
  // Relative names count in a keyword of any case, in quotes and before a CRLF. A line starting
  // with ** is a comment, *NODE FILE has no file name, and absolute paths work from any folder, so
  // those decks are still copied.
  s.solver.calculix.e_cal = "/opt/ccx/ccx_2.20";
  s.solver.calculix.c_spooles = "No use";
  const struct {
    const char* deck;
    bool in_place;
  } cases[] = {
      {"*INCLUDE,INPUT=part.inp\n", true},
      {"** *INCLUDE,INPUT=part.inp\n*NODE FILE\nU\n", false},
      {"*STEP\n*TEMPERATURE, FILE = heat.frd, BSTEP=1\n", true},
      {"*include,input=\"sub/part.inp\"\r\n", true},
      {"*INCLUDE,INPUT=/abs/part.inp\n", false},
      {"*INCLUDE,INPUT=C:\\abs\\part.inp\n", false},
      {"*NODE\n1,0,0,0\n", false},
  };
  for (const auto& c : cases) {
    test::write_all(drive / "m" / "beam.inp", c.deck);
    s.solver_pick.solver_code[1] = 40.2;
    s.solver.slot_tab.slot_file[1][1] = "C:\\m\\beam.inp";
    Make_BatchFile(s, 1);
    const auto l = lines();
    const bool in_place = std::find(l.begin(), l.end(), "cd " + q("m") + " || exit 1") != l.end();
    EXPECT_EQ(in_place, c.in_place) << c.deck;
    // In place, the solver gets the deck's full path without .inp; a copied deck runs as ktemp, so
    // this line must then be absent.
    EXPECT_EQ(std::find(l.begin(), l.end(), "'/opt/ccx/ccx_2.20' " + q("m/beam")) != l.end(), c.in_place) << c.deck;
  }
}

TEST_F(BuiltIn, CalculixCoresAndOptions) {
  slot(40.2, "beam.inp");
  s.solver.calculix.e_cal = "/opt/ccx/ccx_2.20";
  struct Case {
    const char* cores;
    const char* line;  // empty: no thread line
  } cases[] = {{"04-Core", "export OMP_NUM_THREADS=4"}, {"12-Core", "export OMP_NUM_THREADS=12"},
               {"1Core", ""}, {"", "export OMP_NUM_THREADS="}};
  for (const Case& c : cases) {
    s.solver.d_cal = c.cores;
    Make_BatchFile_CalculiX(s, 1);
    const auto l = lines();
    ASSERT_GE(l.size(), 2u);
    // With no thread line, the second line is already the cd to the root, which is mapped to an
    // empty string to match the table. So 04-Core gives 4 without its leading zero, 1Core gives no
    // line, and an empty choice still gives the export with nothing after the equals sign.
    EXPECT_EQ(l[1] == "cd '" + root + "'" ? "" : l[1], c.line) << c.cores;
    EXPECT_EQ(std::count(l.begin(), l.end(), "export PASTIX_MIXED_PRECISION=1"), 0);
  }
}

// For plate.dat the solver's own .dat result would have the deck's name, so copying it back would
// overwrite the deck.
TEST_F(BuiltIn, NoLineTouchesADeckNamedDat) {
  slot(40, "plate.dat");
  s.solver.calculix.e_cal = "/opt/ccx/ccx_2.20";
  Make_BatchFile(s, 1);
  // The search starts at index 10 to let the deck pass as the source of "cp -f ", where it begins
  // at index 6. As the second operand it starts later and is caught.
  for (const std::string& l : lines()) EXPECT_EQ(l.find("'" + root + "/m/plate.dat'", 10), std::string::npos) << l;

  slot(30, "plate.dat");
  s.solver.e_abaq = "abq682";
  Make_BatchFile(s, 1);
  const auto l = lines();
  // frame.inp gives seven lines in the next test; here the rm and cp of the .dat beside the deck
  // are left out, which leaves five.
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[3], "'abq682' job=ktemp interactive");
  EXPECT_EQ(l[4], "dir " + q("m/plate.dat") + "> " + q("KESTOTEMP/ktdir.out"));
}

TEST_F(BuiltIn, AbaqusAndMarc) {
  slot(30, "frame.inp");
  // The path loses its .bat ending and is mapped onto the temp drive, whereas a bare command such
  // as abq682 is only quoted.
  s.solver.e_abaq = "C:\\SIMULIA\\abaqus.bat";
  // A leftover second script must be gone after the ABAQUS script is written.
  test::write_all(drive / "KESTOTEMP" / "kesto_bat2.sh", "old\n");
  Make_BatchFile(s, 1);
  const std::vector<std::string> want = {
      "cd " + q("KESTOTEMP") + " || exit 1",
      "rm -f " + q("KESTOTEMP/") + "ktemp.*",
      "cp -f " + q("m/frame.inp") + " " + q("KESTOTEMP/ktemp.inp"),
      q("SIMULIA/abaqus") + " job=ktemp interactive",
      "rm -f " + q("m/frame.dat"),
      "cp -f " + q("KESTOTEMP/ktemp.dat") + " " + q("m/frame.dat"),
      "dir " + q("m/frame.dat") + "> " + q("KESTOTEMP/ktdir.out"),
  };
  EXPECT_EQ(lines(), want);
  EXPECT_FALSE(fs::exists(drive / "KESTOTEMP" / "kesto_bat2.sh"));

  // "batch" hands over to the Marc writer, which with ABAQUS chosen only names the result.
  fs::remove(drive / "KESTOTEMP" / "kesto_bat.sh");
  s.solver.c_abaq = "Batch";
  s.solver_pick.radio = SolverRadio::Abaqus;
  Make_BatchFile(s, 1);
  EXPECT_EQ(s.solver.slot_tab.slot_file[1][2], "C:\\m\\frame.dat");
  EXPECT_FALSE(fs::exists(drive / "KESTOTEMP" / "kesto_bat.sh"));

  // With no solver radio chosen, the same writer does produce a script: it runs in the deck's
  // folder, passes the job name without its extension and expects a .t19 result.
  s.solver_pick.radio = SolverRadio::None;
  Make_BatchFile_Marc(s, 1);
  const std::vector<std::string> marc = {"cd '" + root + "'", "cd " + q("m") + " || exit 1", "'run_marc' -j 'frame' -b n",
                                         "dir " + q("m/frame.t19") + " > " + q("KESTOTEMP/ktdir.out")};
  EXPECT_EQ(lines(), marc);
}

// The batch file runs under sh with a stand-in solver: results come back
// beside the deck and the marker appears last.
TEST_F(BuiltIn, CalculixBatchRunsUnderSh) {
  // The apostrophe in the deck name checks that the script's quoting holds in a real shell.
  slot(40, "it's.inp");
  const fs::path solver = drive / "bin" / "ccx";
  fs::create_directories(solver.parent_path());
  test::write_all(solver, "#!/bin/sh\nfor e in frd dat sta cvg; do cp \"$1.inp\" \"$1.$e\"; done\n");
  fs::permissions(solver, fs::perms::owner_all);
  s.solver.calculix.e_cal = solver.string();
  Make_BatchFile(s, 1);
  const auto r = test::run_program("/bin/sh", {(drive / "KESTOTEMP" / "kesto_bat.sh").string()}, drive / "KESTOTEMP");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(test::read_all(drive / "m" / "it's.frd"), "*NODE\n");
  EXPECT_TRUE(marker_exists(s));
}

}  // namespace
}  // namespace kv::solver
