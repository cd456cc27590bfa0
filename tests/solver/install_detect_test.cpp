// Installed solvers found by fixed folder and file names.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/view_panel_state.h"
#include "session/session.h"
#include "solver/calculix_setup.h"
#include "solver/install_detect.h"
#include "solver/solver_state.h"
#include "support/test_support.h"

namespace kv::solver {
namespace {

namespace fs = std::filesystem;

// The temporary folder plays the root of the drives, so a path such as C:\elf700 is looked up
// inside it. It is declared before the session because the session is built from its path. The
// program is placed in prog, which the searches beside the program start from.
struct Detect : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  Detect() {
    s.app.batch_mode = true;
    s.app.program_file = drive / "prog" / "kestrovan";
    fs::create_directories(drive / "prog");
  }
  // An empty file is enough here, since these searches go by folder and file names and not by
  // content.
  void touch(const std::string& rel) {
    fs::create_directories((drive / rel).parent_path());
    test::write_all(drive / rel, "");
  }
};

TEST_F(Detect, NewestCalculixBuildUnderTheProgramFolder) {
  touch("prog/calculix_2.16_4win/ccx_SPOOLES.exe");
  touch("prog/calculix_2.23_4win/ccx_static.exe");
  cal_set(s);
  // The expected path mixes separators: the program folder as this system writes it, then a slash,
  // then the found folder and file joined by a backslash.
  EXPECT_EQ(s.solver.calculix.e_spooles, (drive / "prog").string() + "/calculix_2.23_4win\\ccx_static.exe");
  EXPECT_EQ(s.solver.install.solver_install_sel[3], 4);
  EXPECT_EQ(s.solver.install.ve_cal[2], "2.23");
  EXPECT_EQ(s.solver.calculix.c_cal, "No use");
  EXPECT_EQ(s.solver.calculix.c_spooles, "優先");
  // Row 1 has no builds to look for: a forced search greys it.
  EXPECT_FALSE(Cal_Set_SPooles(s, true, 1));
  // Colours are packed as red + 256 * green + 65536 * blue, so 128 in each part is a mid grey,
  // 8421504.
  EXPECT_EQ(s.solver.install.p_cal_font[1], 128 + 256 * 128 + 65536 * 128);
}

TEST_F(Detect, TheDistributionsCcxIsTheSecondRow) {
  if (!fs::exists("/usr/bin/ccx")) GTEST_SKIP() << "no ccx installed";
  cal_set(s);
  EXPECT_EQ(s.solver.calculix.e_spooles, "/usr/bin/ccx");
  // The path /usr/bin/ccx carries no version number, and the version then reads "0".
  EXPECT_EQ(s.solver.install.ve_cal[2], "0");
  EXPECT_EQ(s.solver.calculix.c_spooles, "優先");
  EXPECT_EQ(define_bexe(s), "/usr/bin/ccx");
  EXPECT_EQ(s.solver.calculix.t_spooles, "*CalculiX-2");
}

TEST_F(Detect, CalculixVersionOfAPath) {
  // The version is shown as a number, so a trailing zero is lost: 2.20 gives "2.2", and the 210 of
  // ccx_29_210_Exodus gives "2.1". A path without a version gives "0".
  struct Case {
    const char* path;
    const char* shown;
  } cases[] = {{"C:\\calc\\calculix_2.20_4win\\ccx_static.exe", "2.2"},
               {"C:\\x\\calculix2.19win64\\ccx\\ccx_2.19.exe", "2.19"},
               {"C:\\x\\ccx_29_210_Exodus\\ccx.exe", "2.1"},
               {"C:\\ccx\\ccx.exe", "0"}};
  for (const Case& c : cases) {
    // None of these files exists in the drive; the version comes from the text of the path alone.
    s.solver.calculix.e_spooles = c.path;
    calc_2_8_check(s, 2);
    EXPECT_EQ(s.solver.install.ve_cal[2], c.shown) << c.path;
  }
  // This looks at the last case only, the one whose version is "0": its row has a light grey
  // background.
  EXPECT_EQ(s.solver.install.ve_cal_bg[2], 200 + 256 * 200 + 65536 * 200);
}

TEST_F(Detect, NeiEngineFolders) {
  touch("Program Files (x86)/NEiNastran Engine V90/NASTRAN.EXE");
  touch("Program Files/NEi Nastran Engine V102/NASTRAN.EXE");
  NEi_set(s);
  // V90 under Program Files (x86) is taken although the higher V102 is installed too, so the
  // highest number does not decide.
  EXPECT_EQ(s.solver.install.e_nei, "C:\\Program Files (x86)\\NEiNastran Engine V90");
  EXPECT_EQ(s.solver.install.solver_install_sel[1], 90);

  // The earlier result is emptied and both folders go, so the empty text below can only mean that
  // V106 is not among the builds looked for.
  s.solver.install.e_nei.clear();
  fs::remove_all(drive / "Program Files (x86)");
  fs::remove_all(drive / "Program Files");
  touch("Program Files/NEi Nastran Engine V106/NASTRAN.EXE");
  NEi_set(s);
  EXPECT_EQ(s.solver.install.e_nei, "");
}

TEST_F(Detect, NewestElfBuildUnderTheDriveRoot) {
  // The program's number is the folder's number with a 1 before it: elf430 holds magh1430_64.exe.
  touch("elf430/bin/magh1430_64.exe");
  touch("elf700/bin/magh1700_64.exe");
  touch("elf710/bin/magh1710_64.exe");  // beyond the builds looked for
  elf_set(s);
  EXPECT_EQ(s.solver.panel.e_elf, "C:\\elf700\\bin\\magh1700_64.exe");
  // A path that names a program is kept.
  s.solver.panel.e_elf = "C:\\elf430\\bin\\magh1430_64.exe";
  elf_set(s);
  EXPECT_EQ(s.solver.panel.e_elf, "C:\\elf430\\bin\\magh1430_64.exe");
}

// FrontISTR beside the program or one folder up, as it is or in a Frontistr
// folder of any letter case: the program's folder first, and there a name
// beside the program before the same name in the sub-folder.
TEST_F(Detect, FrontistrBesideTheProgramOrInItsFolder) {
  Front_set(s);
  EXPECT_EQ(s.solver.install.e_front, "");
  const std::string up = drive.path().string() + "/", prog = up + "prog/";
  // Files of earlier steps stay on the drive, so each new one has to win over them. In the last
  // step v43 in the sub-folder beats v4 beside the program: the file name counts before the place.
  // The sub-folder is reported as Frontistr however the disk spells it.
  struct Step {
    const char* file;
    std::string want;
  } steps[] = {
      {"FRONTISTR/fistr1_v42.exe", up + "Frontistr\\fistr1_v42.exe"},
      {"prog/frontistr/fistr1_v4.exe", prog + "Frontistr\\fistr1_v4.exe"},
      {"prog/fistr1_v4.exe", prog + "fistr1_v4.exe"},
      {"prog/frontistr/fistr1_v43.exe", prog + "Frontistr\\fistr1_v43.exe"},
  };
  for (const Step& st : steps) {
    touch(st.file);
    // Emptied so that the value checked can only come from this search.
    s.solver.install.e_front.clear();
    Front_set(s);
    EXPECT_EQ(s.solver.install.e_front, st.want) << st.file;
  }
}

TEST_F(Detect, SiblingSolverInItsFixedPlaces) {
  QLA_set(s);
  EXPECT_EQ(s.solver_pick.e_qlarin, "");
  touch("Demo_CD_QLARIN/QLarin/GUI/bin/QTorsel.exe");
  QLA_set(s);
  EXPECT_EQ(s.solver_pick.e_qlarin, "C:\\Demo_CD_QLARIN\\QLarin\\GUI\\bin\\QTorsel.exe");
  EXPECT_EQ(s.solver.panel.t_qlarin, "Q-LArin");
  // Found once, a later start keeps it and opens its work-folder choice.
  s.view_panel.deform_mag[1] = 10;
  // The path found above is still set and its file still exists. The 10 put in before the call
  // shows that this way through also sets the magnification back to 1.
  QLA_set(s);
  EXPECT_TRUE(s.solver.work_qlarin_enabled);
  EXPECT_EQ(s.view_panel.deform_mag[1], 1.0);
}

}  // namespace
}  // namespace kv::solver
