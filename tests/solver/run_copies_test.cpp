// Copies of run files (listings, histories, step results) and the result
// kinds and line parsers the result readers use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/clock.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "solver/file_copy.h"
#include "solver/result_kind.h"
#include "solver/run_slot.h"
#include "solver/solver_state.h"
#include "solver/step_copies.h"
#include "support/test_support.h"

namespace kv::solver {
namespace {

namespace fs = std::filesystem;

// The batch file is named here but not written. A test that starts a run has to write it first.
struct Copies : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  Copies() {
    s.app.batch_mode = true;
    s.app.eng_mode = true;
    fs::create_directories(drive / "KESTOTEMP");
    fs::create_directories(drive / "w");
    s.solver.batch_file_path = "C:\\KESTOTEMP\\kesto_bat.sh";
  }
};

TEST_F(Copies, TheSameFileIsNotCopied) {
  test::write_all(drive / "w" / "A.TXT", "data\n");
  // The two names differ only in letter case and so mean one file. The result 0 says that nothing
  // was copied, as it does for the missing source below.
  EXPECT_EQ(copyfile(s, "C:\\w\\A.TXT", "c:\\w\\a.txt"), 0);
  EXPECT_EQ(copyfile(s, "C:\\w\\none.txt", "C:\\w\\b.txt"), 0);
  EXPECT_FALSE(fs::exists(drive / "w" / "b.txt"));
  // Any other file byte for byte.
  test::write_all(drive / "w" / "x.jpg", std::string("\xFF\xD8\x00\r\nz\n", 7));
  // The seven bytes include a zero, a CR LF pair and a lone line feed. A copy made as text would
  // change or cut them.
  EXPECT_EQ(copyfile(s, "C:\\w\\x.jpg", "C:\\w\\y.JPG"), 1);
  EXPECT_EQ(test::read_all(drive / "w" / "y.JPG"), test::read_all(drive / "w" / "x.jpg"));
}

TEST_F(Copies, HistoryCopyStartsWithTheRunTime) {
  test::write_all(drive / "KESTOTEMP" / "Rireki_1.txt", "step 1\nstep 2\n");
  // 125400 ms are 125.4 s, shown as 2 minutes and 5 seconds with the rest dropped. The 0.4 leaves
  // 600 ms for the copy before the text would read 06.
  s.solver.run_ticks2 = platform::clock_ms() - 125400;
  EXPECT_EQ(copyfile(s, "C:\\KESTOTEMP\\Rireki_1.txt", "C:\\w\\run_Rireki.txt"), 1);
  // Only the two added lines end in CR LF; the history itself keeps its line feeds.
  EXPECT_EQ(test::read_all(drive / "w" / "run_Rireki.txt"), "02min 05sec \r\n \r\nstep 1\nstep 2\n");
  // The clock runs on between the two readings, so only a lower bound can be checked.
  EXPECT_GE(s.solver.files.run_stats0, 125400);
}

TEST_F(Copies, ListingCopy) {
  {
    std::ofstream out(drive / "w" / "model.lst", std::ios::binary);
    // Long enough for the copy to let the user interface run several times on the way, which the
    // stop below depends on.
    for (int i = 0; i < 120000; ++i) out << "line " << i << "\n";
  }
  EXPECT_EQ(copyfile(s, "C:\\w\\model.lst", "C:\\w\\copy.lst"), 1);
  const std::string copy = test::read_all(drive / "w" / "copy.lst");
  // A listing is copied as text: each line feed becomes CR LF.
  EXPECT_TRUE(copy.starts_with("line 0\r\nline 1\r\n"));
  EXPECT_TRUE(copy.ends_with("line 119999\r\n"));

  // A stop pressed while it is copied keeps the old destination.
  test::write_all(drive / "w" / "old.lst", "old\n");
  const int pumps = ui.pump_count;
  // Sets the stop at the third pump from here, in the middle of the copy. For the old text to
  // survive, the destination may be replaced only once the copy is complete.
  ui.on_pump = [&] {
    if (ui.pump_count == pumps + 3) s.app.stop_flag = true;
  };
  EXPECT_EQ(copyfile(s, "C:\\w\\model.lst", "C:\\w\\old.lst"), 0);
  // The handler is taken out and the flag cleared, or the copies below would be stopped as well.
  ui.on_pump = nullptr;
  EXPECT_EQ(test::read_all(drive / "w" / "old.lst"), "old\n");
  s.app.stop_flag = false;

  // With no run going and the mover batch file there, the mover moves it.
  s.solver.files.copy_lst = 1;
  test::write_all(drive / "KESTOTEMP" / "kesto_baB.sh", "exit 0\n");
  // The 1 tells only that the move was handed over. The batch file here does nothing but exit, so
  // no moved file appears.
  EXPECT_EQ(copyfile(s, "C:\\w\\model.lst", "C:\\w\\moved.lst"), 1);
  EXPECT_FALSE(fs::exists(drive / "w" / "moved.lst"));
  // The thermal solver's listing is an ordinary copy.
  test::write_all(drive / "w" / "qhx.lst", "a\n");
  // The mover is still switched on and in place, yet this listing is copied directly, and its line
  // feed stays as it is.
  EXPECT_EQ(copyfile(s, "C:\\w\\qhx.lst", "C:\\w\\q2.lst"), 1);
  EXPECT_EQ(test::read_all(drive / "w" / "q2.lst"), "a\n");
}

TEST_F(Copies, StepNames) {
  // The second index picks the file within the slot: 1 is the deck, 2 the result. The save folder
  // is the deck's path without its ending, D:\data\model.
  s.solver.slot_tab.slot_file[3][1] = "D:\\data\\model.unv";
  fs::create_directories(drive / "data" / "model");
  // A positive number names a thermal step with at least two digits, 9 as _therm_09; a negative
  // one names the other series without padding, -10 as Ktemp10. Zero has no sign, so 10000 and
  // -10000 stand for step 0 of each series. 30000 names the history, which in the work folder
  // carries the slot number.
  struct Case {
    int i;
    const char* temp;
    const char* dest;
  } cases[] = {{10, "C:\\KESTOTEMP\\Ktemp_therm_10.unv", "D:\\data\\model\\model_therm_10.unv"},
               {9, "C:\\KESTOTEMP\\Ktemp_therm_09.unv", "D:\\data\\model\\model_therm_09.unv"},
               {-10, "C:\\KESTOTEMP\\Ktemp10.unv", "D:\\data\\model\\model10.unv"},
               {3, "C:\\KESTOTEMP\\Ktemp_therm_03.unv", "D:\\data\\model\\model_therm_03.unv"},
               {10000, "C:\\KESTOTEMP\\Ktemp_therm_00.unv", "D:\\data\\model\\model_therm_00.unv"},
               {-10000, "C:\\KESTOTEMP\\Ktemp0.unv", "D:\\data\\model\\model0.unv"},
               {30000, "C:\\KESTOTEMP\\Rireki_3.txt", "D:\\data\\model\\model_Rireki.txt"}};
  for (const Case& c : cases) {
    EXPECT_EQ(ktema_name(s, c.i, 3), c.temp) << c.i;
    EXPECT_EQ(kdest_name(s, c.i, 3), c.dest) << c.i;
  }
  // No file was set for slot 9, so there is no folder to name a destination in.
  EXPECT_EQ(kdest_name(s, 1, 9), "");
}

// A stand-in of the sibling suite writes steps 1 to 3 in the work folder;
// they land in the deck's save folder and the last is the slot's result.
TEST_F(Copies, StepsFollowTheRun) {
  s.solver_pick.radio = SolverRadio::Qlarin;
  const std::string k = (drive / "KESTOTEMP").string() + "/";
  test::write_all(drive / "w" / "mdl.unv", "deck\n");
  s.solver.slot_tab.slot_file[2][1] = "C:\\w\\mdl.unv";
  s.solver_pick.solver_code[2] = 77;
  // The deck's own copies in the work folder, Ktemp.unv and Ktemp.csv, come first. They carry no
  // step number, and the steps follow them.
  std::string body = "cp -f '" + (drive / "w" / "mdl.unv").string() + "' '" + k + "Ktemp.unv'\n" +
                     "cp -f '" + (drive / "w" / "mdl.unv").string() + "' '" + k + "Ktemp.csv'\n";
  for (int i = 1; i <= 3; ++i)
    body += "echo t" + std::to_string(i) + " > '" + k + "Ktemp_therm_0" + std::to_string(i) + ".unv'\necho c" +
            std::to_string(i) + " > '" + k + "Ktemp" + std::to_string(i) + ".unv'\n";
  // The marker ktdir.out is written last, after the step files, so its presence means that the
  // steps are complete.
  body += "dir '" + k + "Ktemp3.unv' > '" + k + "ktdir.out'\n";
  test::write_all(drive / "KESTOTEMP" / "kesto_bat.sh", body);
  // The steps are expected in the save folder as soon as this returns; no separate call copies
  // them.
  EXPECT_EQ(keisan(s, 2), RunEnd::Finished);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(test::read_all(drive / "w" / "mdl" / ("mdl_therm_0" + std::to_string(i) + ".unv")), "t" + std::to_string(i) + "\n");
    EXPECT_EQ(test::read_all(drive / "w" / "mdl" / ("mdl" + std::to_string(i) + ".unv")), "c" + std::to_string(i) + "\n");
  }
  // The result is the last step of the series without _therm_, not the thermal file of the same
  // step.
  EXPECT_EQ(s.solver.slot_tab.slot_file[2][2], "C:\\w\\mdl\\mdl3.unv");
}

TEST_F(Copies, ResultKinds) {
  fs::create_directories(drive / "case" / "constant");
  fs::create_directories(drive / "case" / "0.5" / "sub");
  // The colours are numbers here: 255 is red, 255 * 256 green and 255 * 65536 blue. This full
  // green gives 56 just as the darker RColor(0, 128, 0) does. A .vis_psf name gives 57 even with
  // black lettering.
  struct Case {
    const char* path;
    int font;
    int kind;
  } cases[] = {{"C:\\r\\a_neih.out", 0, 12},
               {"C:\\r\\a.OUT", 0, 11},
               {"C:\\r\\a_s.out", 0, 11},
               {"C:\\r\\anisa.out", 0, 1},
               {"C:\\r\\r.vis_psf.0001.inp", 0, 57},
               {"C:\\r\\r.inp", 0, 55},
               {"C:\\r\\r.inp", 255 * 65536, 57},
               {"C:\\r\\r.inp", 255, 58},
               {"C:\\r\\r.inp", 255 * 256, 56},
               {"C:\\r\\r.frd", 0, 40},
               {"C:\\r\\r.mag", 0, 25},
               {"C:\\case\\0.5\\sub\\U", 0, 70},
               {"C:\\r\\x\\U", 0, 0}};
  for (const Case& c : cases) {
    s.solver.e_front_font = c.font;
    EXPECT_EQ(define_k10_f(s, c.path), c.kind) << c.path << " " << c.font;
  }
}

TEST(ResultLines, AbaqusColumns) {
  // Columns 12 characters wide; a name's pattern starts at 16 + 12n or 13 + 12n.
  std::string h(100, ' ');
  // Columns are counted from 1 in the formula, hence the -1 for the string index. With n = 1 the
  // name starts at index 27 and the result is 1.
  h.replace(16 + 12 - 1, 5, " S11 ");
  EXPECT_EQ(define_e11("s11", h), 1);
  EXPECT_EQ(define_e11("mises", h), 0);
  std::string g(100, ' ');
  // The other starting place, 13 + 12n, with n = 2: index 36 and the result 2.
  g.replace(13 + 24 - 1, 5, " E11 ");
  EXPECT_EQ(define_e11("E11", g), 2);
  std::string u(100, ' ');
  // Displacements start at 8 + 12n, so index 19 is n = 1.
  u.replace(8 + 12 - 1, 4, " U1 ");
  EXPECT_EQ(define_u1("u1", u), 1);
  EXPECT_EQ(define_u1("u2", u), 0);

  std::string sp(100, ' ');
  // define_e11n returns how many component columns the line has, not where one is: three for the
  // principal values here, six for the full tensor below.
  for (int c = 0; c < 3; ++c) sp.replace(28 - 1 + 12 * c, 5, " SP" + std::to_string(c + 1) + " ");
  EXPECT_EQ(define_e11n("sp1", sp), 3);
  std::string e(140, ' ');
  const char* names[] = {" E11 ", " E22 ", " E33 ", " E12 ", " E13 ", " E23 "};
  for (int c = 0; c < 6; ++c) e.replace(28 - 1 + 12 * c, 5, names[c]);
  EXPECT_EQ(define_e11n("e11", e), 6);
}

TEST(ResultLines, StepHeaders) {
  // The step or mode number is the first one after the key word; the ones further right are not
  // read.
  EXPECT_EQ(define_step_cal("    1PSTEP                         1           1           1"), 1);
  EXPECT_EQ(define_step_cal("    1PMODE                        12"), 12);
  EXPECT_EQ(define_step_cal("    1PSTEP                        xx"), 0);  // no number: no header
  EXPECT_EQ(define_step_cal("    1PGM                1.000000E+00"), 0);
  // With 1MODAL the mode number at the end of the line is returned in place of the time, which is
  // 0 here. With the key word spoilt the time itself comes back.
  EXPECT_EQ(define_time_cal("  100CL  101 0.00000E+00           8                     2    1MODAL      1"), 1.0);
  EXPECT_EQ(define_time_cal("  100CL  101 0.00000E+00           8                     2    xMODAL      1"), 0.0);
}

// The step headers of a CalculiX frequency run give the modes in order.
TEST_F(Copies, CalculixFrequencyModes) {
  if (!fs::exists("/usr/bin/ccx")) GTEST_SKIP() << "no ccx installed";
  // A unit cube of one element, held at its four lower nodes in all three directions, with three
  // frequencies asked for.
  std::string deck = "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
                     "*ELEMENT,TYPE=C3D8,ELSET=E\n1,1,2,3,4,5,6,7,8\n*MATERIAL,NAME=S\n*ELASTIC\n210000,0.3\n"
                     "*DENSITY\n7.8E-9\n*SOLID SECTION,ELSET=E,MATERIAL=S\n*BOUNDARY\n1,1,3\n2,1,3\n3,1,3\n4,1,3\n"
                     "*STEP\n*FREQUENCY\n3\n*NODE FILE\nU\n*END STEP\n";
  test::write_all(drive / "w" / "f.inp", deck);
  // ccx writes its results into the current folder and takes the deck's name without the .inp,
  // hence the cd.
  const std::string cmd = "cd '" + (drive / "w").string() + "' && ccx f > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(drive / "w" / "f.frd");
  std::vector<int> modes;
  // The key word stands at index 5, after four spaces and a 1. The length is tested first because
  // substr throws when it starts beyond the end of a short line.
  for (std::string line; std::getline(in, line);)
    if (line.size() > 20 && line.substr(5, 5) == "PMODE") modes.push_back(define_step_cal(line));
  EXPECT_EQ(modes, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace kv::solver
