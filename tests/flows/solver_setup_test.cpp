// The solver set-up panel's handlers against a temporary drive: stand-in
// sh programs record that a check started them; the file dialog and the
// questions are answered by the test.
#include "flows/solver_setup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "flows/foam_panel.h"
#include "import/reader_state.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "model/waits.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "solver/openfoam_install.h"
#include "solver/solver_state.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

namespace fs = std::filesystem;
using solver::SolverRadio;

// Each test puts paths or choices into the session, calls a panel handler directly and reads back
// the session fields, the notices and the files on the temporary drive. The constructor replaces
// the form's file dialog with a callback that records the request and returns the test's pick, so
// no window is needed. Handlers see paths such as C:\Nastran, which stand for folders below the
// temporary drive. State carries over between the steps of one test, so many steps reset a field
// or clear the notices first.
struct SolverSetup : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  // While this is unset the dialog returns no file, so a handler can be checked for opening it
  // without anything being chosen.
  std::optional<std::string> pick;  // the dialog's answer
  std::vector<OpenRequest> asked;

  SolverSetup() {
    s.app.batch_mode = true;
    // The notices are compared word for word in their English form, which depends on this flag.
    s.app.eng_mode = true;
    fs::create_directories(drive / "KESTOTEMP");
    s.win.form.open_dialog = [this](Session&, const OpenRequest& r) {
      // The request is stored before the answer is given, so a test can check the filter and the
      // start folder, or that no dialog was opened at all.
      asked.push_back(r);
      return pick;
    };
  }
  // A stand-in program at rel (made executable) that leaves rel + ".ran" when started.
  std::string program(const std::string& rel) {
    // The marker's full path is written into the script, so it lands in the same place whatever
    // working directory the handler starts the program in.
    const fs::path ran = drive / (rel + ".ran");
    const std::string p = test::drive_file(drive.path(), rel, "#!/bin/sh\necho ran > '" + ran.string() + "'\n");
    ::chmod((drive / rel).c_str(), 0755);
    return p;
  }
  std::string file(const std::string& rel) { return test::drive_file(drive.path(), rel, "x\n"); }
  // Whether the stand-in at rel ran within a few seconds.
  bool ran(const std::string& rel) {
    // A handler may return before the program it started has written its marker, so this polls up
    // to 100 times at 50 ms, about five seconds, and returns as soon as the marker is there.
    for (int i = 0; i < 100; ++i) {
      if (fs::exists(drive / (rel + ".ran"))) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // With no notice the result is empty, so a comparison fails normally instead of calling back()
  // on an empty list.
  std::string last_notice() const { return ui.notices.empty() ? "" : ui.notices.back(); }
};

TEST_F(SolverSetup, EquationSolverBoxFollowsTheLastSolverCode) {
  // The fraction of the code decides, not its whole part: 40.2 gives 2 and 57.1 gives 1. A whole
  // code gives 4, as .4 does, and .01 gives 0. Fractions without an item of their own, such as .5
  // and .25, give 6; .25 is not rounded to .2 or .3.
  const struct {
    double code;
    int shown;
  } cases[] = {{40.2, 2}, {40, 4}, {41.5, 6}, {40.01, 0}, {57.1, 1}, {57.3, 3}, {57.4, 4}, {40.25, 6}};
  for (const auto& c : cases) {
    s.solver_pick.solver_code[10] = c.code;
    // Every row passes the same 6, so a result other than 6 can only come from the stored code.
    Combo_staticClick(s, 6);
    EXPECT_EQ(s.solver_pick.combo_static, c.shown) << c.code;
  }
}

TEST_F(SolverSetup, SaveKeepsOwnPathsAndWritesTheSettingsAtOnce) {
  fs::create_directories(drive / "KESTOTEMP/Kestrovan");
  for (const fs::path& f : {drive / "KESTOTEMP", drive / "KESTOTEMP/Kestrovan"}) ::chmod(f.c_str(), 0700);
  // The name spells the folder in capitals while the directory on disk is Kestrovan, so the write
  // must find it regardless of case.
  s.app.shell.settings_name = "C:\\KESTOTEMP\\KESTROVAN\\kv_set.ini";
  solver::SolverState& sv = s.solver;
  // The own-path choice is tested with its English label here and its Japanese one for ABAQUS
  // below. Both must store the path.
  sv.install.c_nei = "Other (DoubleClick&ReadNastran)";
  sv.install.e_nei = "C:\\Nastran";
  sv.c_abaq = "その他";
  sv.e_abaq = "C:\\abq\\abaqus";
  sol_Set_panelClick(s);
  EXPECT_EQ(sv.panel.solver_other_path[1], "C:\\Nastran");
  EXPECT_EQ(sv.panel.solver_other_path[5], "C:\\abq\\abaqus");
  EXPECT_EQ(sv.install.solver_install_sel[1], 90);
  const std::string written = test::read_all(drive / "KESTOTEMP/Kestrovan/kv_set.ini");
  // The path must stand alone on a line ended by CR LF, and must already be in the file when the
  // handler returns.
  EXPECT_NE(written.find("\r\nC:\\Nastran\r\n"), std::string::npos);
  EXPECT_TRUE(sv.a_panel_shown);

  // A version item stores nothing.
  sv.panel.solver_other_path = {};
  // The test leaves e_nei alone here and changes only the label, so the empty slot shows that the
  // label decides whether a path is stored.
  sv.install.c_nei = "V10.0_64";
  sol_Set_panelClick(s);
  EXPECT_EQ(sv.panel.solver_other_path[1], "");

  // Closing keeps the NEi Nastran and NISA paths, never ABAQUS', and writes nothing.
  fs::remove_all(drive / "KESTOTEMP/Kestrovan");
  fs::create_directories(drive / "KESTOTEMP/Kestrovan");
  sv.panel.solver_other_path = {};
  // A bare lower-case label counts as the own-path choice too, not just the long form used above.
  sv.install.c_nei = "other";
  sv.install.e_nei = "C:\\Nastran";
  sv.c_nis = "その他";
  sv.panel.e_nis = "C:\\nisa";
  sol_close_panelClick(s);
  EXPECT_EQ(sv.panel.solver_other_path[1], "C:\\Nastran");
  EXPECT_EQ(sv.panel.solver_other_path[2], "C:\\nisa");
  // The ABAQUS label and path are still those set for the save above, so an empty slot 5 is the
  // close handler's doing.
  EXPECT_EQ(sv.panel.solver_other_path[5], "");
  EXPECT_TRUE(fs::is_empty(drive / "KESTOTEMP/Kestrovan"));
  EXPECT_FALSE(sv.a_panel_shown);
  // "その他" followed by a blank is no own-path choice of NISA.
  sv.panel.solver_other_path = {};
  sv.c_nis = "その他 ";
  sol_close_panelClick(s);
  EXPECT_EQ(sv.panel.solver_other_path[2], "");
}

TEST_F(SolverSetup, NastranPickerTakesTheFolderAndTheEngine) {
  s.solver.install.c_nei = "Other (DoubleClick&ReadNastran)";
  // All three programs are executable and share one folder, so only the file name can decide:
  // nastrancmd.exe gives index 1, NASTRAN.EXE gives 0, and nastranx.exe is refused. The stored
  // path is the folder, without the program.
  const std::string cmd = program("Nastran/nastrancmd.exe");
  const std::string plain = program("Nastran/NASTRAN.EXE");
  const std::string other = program("Nastran/nastranx.exe");
  pick = cmd;
  e_NEiDblClick(s);
  EXPECT_EQ(s.solver.install.e_nei, "C:\\Nastran");
  EXPECT_EQ(s.solver.nastrancmd_index, "1");
  pick = plain;
  e_NEiDblClick(s);
  EXPECT_EQ(s.solver.nastrancmd_index, "0");
  // A marker value shows that a refused pick leaves the earlier folder in place.
  s.solver.install.e_nei = "kept";
  pick = other;
  e_NEiDblClick(s);
  EXPECT_EQ(s.solver.install.e_nei, "kept");
  // A version item opens no dialog.
  s.solver.install.c_nei = "V10.0_64";
  asked.clear();
  e_NEiDblClick(s);
  EXPECT_TRUE(asked.empty());
}

TEST_F(SolverSetup, CalculixPickerTakesProgramsAndItsOwnScriptOnly) {
  s.solver.calculix.c_cal = "ダブルクリック ccx";
  // Of the .sh files only ccx.sh is taken, while a program needs its execute permission: plain.exe
  // comes from file(), which sets none, and is refused. The extension's case doesn't matter, and a
  // version ending such as .20 is accepted.
  const struct {
    std::string path;
    bool taken;
  } cases[] = {{program("ccx/ccx.sh"), true},
               {program("ccx/x.EXE"), true},
               {program("ccx/ccx_2.20"), true},
               {program("ccx/run.sh"), false},
               {file("ccx/plain.exe"), false}};
  for (const auto& c : cases) {
    // Reset for each row, so a refused path can't pass or fail on what the row before it stored.
    s.solver.calculix.e_cal = "before";
    pick = c.path;
    E_CALDblClick(s);
    EXPECT_EQ(s.solver.calculix.e_cal, c.taken ? c.path : "before") << c.path;
  }
  EXPECT_EQ(asked.back().filter, "CalculiX program|*|CalculiX shell script (*.sh)|*.sh");
}

TEST_F(SolverSetup, OpenFoamPickersFindTheInstallationFolder) {
  // The picked file lies in docs, one level down, so the handler has to climb to the folder that
  // holds these three subfolders.
  for (const char* sub : {"docs", "uninstall", "AddOns"}) fs::create_directories(drive / "blueCFD-Core-2017" / sub);
  pick = file("blueCFD-Core-2017/docs/readme.txt");
  set_Blue_2020(s);
  EXPECT_EQ(s.solver_pick.foam_tools_folder, "C:\\blueCFD-Core-2017");
  EXPECT_EQ(s.solver.foam_install.items[0], "C:\\blueCFD-Core-2017");
  EXPECT_EQ(s.solver.foam_install.blue_font, model::RColor(0, 0, 255));
  // A year outside 2016..2020 only gives the hint.
  pick = file("blueCFD-Core-2015/x.sh");
  set_Blue_2020(s);
  EXPECT_EQ(last_notice(), "Click file inside blueCFD-Core-2020 folder. (Any file is OK.)");
  // The refused pick must not disturb the folder accepted before it.
  EXPECT_EQ(s.solver_pick.foam_tools_folder, "C:\\blueCFD-Core-2017");

  const fs::path esi = drive / "ESI-OpenCFD/OpenFOAM/v2212";
  for (const char* sub : {"documents", "licenses", "msys64"}) fs::create_directories(esi / sub);
  pick = file("ESI-OpenCFD/OpenFOAM/v2212/bin/x.sh");
  set_ESI_2212(s);
  // The three subfolders alone are not enough. The same pick is accepted further down once the
  // prompt script and the setEnvVariables script of that version exist.
  EXPECT_EQ(last_notice(), "Old version of ESI-OpenCFD is not acceptable.");
  EXPECT_EQ(s.solver.foam_install.esi_folder, "");
  file("ESI-OpenCFD/OpenFOAM/v2212/OpenFOAM-MS-DOSPrompt.sh");
  file("ESI-OpenCFD/OpenFOAM/v2212/setEnvVariables-v2212.sh");
  set_ESI_2212(s);
  EXPECT_EQ(s.solver.foam_install.esi_folder, "C:\\ESI-OpenCFD\\OpenFOAM\\v2212");
  EXPECT_EQ(s.solver.foam_install.items[1], "C:\\ESI-OpenCFD\\OpenFOAM\\v2212");
  EXPECT_EQ(s.solver.foam_install.esi_font, model::RColor(0, 128, 0));
}

// An OpenFOAM installed on this system, whatever its version: any file in it
// (its bashrc, a file of its etc, one of its commands' folder) names it.
TEST_F(SolverSetup, TheEsiPickerTakesAnOpenFoamOfThisSystem) {
  test::drive_file(drive.path(), "usr/share/openfoam/etc/bashrc", "export WM_PROJECT_VERSION=v1912\n");
  const std::string folder = (drive / "usr/share/openfoam").string();
  solver::FoamInstall& fi = s.solver.foam_install;
  const std::string bashrc = "C:\\usr\\share\\openfoam\\etc\\bashrc";
  // The second file is created while this list is built, before the first pass, so both passes see
  // the same installation. One path is written out in drive form, the other is what the helper
  // returns.
  for (const std::string& rel : {bashrc, file("usr/share/openfoam/etc/controlDict")}) {
    // Without this reset the second pick could pass on the values left by the first.
    fi = {};
    pick = rel;
    set_ESI_2212(s);
    EXPECT_EQ(fi.esi_folder, folder) << rel;
    EXPECT_EQ(fi.items[1], folder) << rel;
    EXPECT_TRUE(fi.here) << rel;
    // The version is read from the WM_PROJECT_VERSION line of bashrc, even when controlDict was
    // the file picked.
    EXPECT_EQ(fi.here_version, "v1912") << rel;
    EXPECT_EQ(fi.esi_font, model::RColor(0, 128, 0)) << rel;
  }
  EXPECT_TRUE(ui.notices.empty());
  EXPECT_EQ(asked.back().filter, "ESI-OPENCFD shell script (*.sh)|*.sh|OpenFOAM (bashrc)|bashrc|All files (*)|*");
}

TEST_F(SolverSetup, NastranCheckStartsOnlyTheCommandEngine) {
  program("NEi/nastrancmd.exe");
  program("NEi/nastran.exe");
  s.solver.install.e_nei = "C:\\NEi";
  P_NEiClick(s);
  EXPECT_EQ(last_notice(), "OK _NastranCMD_");
  EXPECT_TRUE(ran("NEi/nastrancmd.exe"));
  // Looked at only after the wait for the command engine's marker, so the handler's start has had
  // time to take effect.
  EXPECT_FALSE(fs::exists(drive / "NEi/nastran.exe.ran"));
  EXPECT_EQ(s.solver_pick.radio, SolverRadio::Nei);
  EXPECT_TRUE(s.solver.panel.pressed.count("P_NEi"));
  EXPECT_FALSE(s.solver.panel.auto_mode);
}

TEST_F(SolverSetup, SiblingCheckLooksForItsFourFiles) {
  const std::string exe = program("Qlarin/QTorsel.exe");
  program("Qlarin/qhx.exe");
  program("Qlarin/qorvalead.exe");
  s.solver_pick.e_qlarin = exe;
  p_QlarinClick(s);
  // The three programs exist, so the check gets as far as the library and names it with its full
  // path, taken from the folder of the chosen program.
  EXPECT_EQ(last_notice(), " C:\\Qlarin\\libiomp5md.dll does not exist.");
  file("Qlarin/libiomp5md.dll");
  p_QlarinClick(s);
  EXPECT_EQ(last_notice(), "Checking Qtorsel.exe qhx.exe qorvalead.exe libiomp5md.dll  OK. ");
  EXPECT_EQ(s.solver.panel.t_qlarin, "Q-LArin");
  EXPECT_EQ(s.solver_pick.radio, SolverRadio::Qlarin);
  // A path to a missing program checks nothing.
  ui.notices.clear();
  s.solver_pick.e_qlarin = "C:\\q\\QTorsel";
  ASSERT_EQ(s.solver_pick.e_qlarin.size(), 12u);
  p_QlarinClick(s);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"No application file."});
  // Eleven characters or fewer: nothing at all.
  s.solver_pick.e_qlarin = "C:\\QTorsel";
  p_QlarinClick(s);
  EXPECT_EQ(ui.notices.size(), 1u);
}

TEST_F(SolverSetup, CalculixChecksSayWhatIsMissing) {
  s.solver.a_panel_shown = true;
  // An empty path and a path to a missing file are told apart: the first gives "No Setting", the
  // second "No application file".
  P_spoolesClick(s);
  EXPECT_EQ(last_notice(), "Calculix-2 No Setting.");
  s.solver.calculix.e_spooles = "C:\\ccx\\ccx_missing";
  P_spoolesClick(s);
  EXPECT_EQ(last_notice(), "Calculix-2 No application file.");
  // CalculiX-1 with a drive path to a missing file says nothing of its own.
  ui.notices.clear();
  s.solver.calculix.e_cal = "C:\\ccx\\none";
  p_calClick(s);
  // Other notices are allowed here; only the "No Setting" wording is ruled out.
  for (const std::string& n : ui.notices) EXPECT_EQ(n.find("No Setting"), std::string::npos) << n;
}

TEST_F(SolverSetup, OpenFoamCheckReportsAnEsiUnderProgramFiles) {
  fs::create_directories(drive / "blueCFD-Core-2020");
  // The folder exists, so the refusal is due to its place under Program Files and not to a missing
  // directory. The ESI notice comes first, and BlueCFD is still accepted after it.
  fs::create_directories(drive / "Program Files/ESI-OpenCFD/OpenFOAM/v2212");
  s.solver_pick.foam_tools_folder = "C:\\blueCFD-Core-2020";
  s.solver.foam_install.esi_folder = "C:\\Program Files\\ESI-OpenCFD\\OpenFOAM\\v2212";
  P_blueClick(s);
  ASSERT_EQ(ui.notices.size(), 2u);
  EXPECT_EQ(ui.notices[0], "ESI not good. BlueCFD  Setting ESI-OpenCFD at program files not acceptable.");
  EXPECT_EQ(ui.notices[1], "BluCFD is OK ");
  EXPECT_EQ(s.solver_pick.radio, SolverRadio::Blue);

  // The OpenFOAM installed on this system is a directory that exists.
  ui.notices.clear();
  test::drive_file(drive.path(), "usr/share/openfoam/etc/bashrc", "export WM_PROJECT_VERSION=v1912\n");
  // Clearing the BlueCFD folder leaves the ESI one as the sole source of notices, which are
  // compared as a whole list.
  s.solver_pick.foam_tools_folder.clear();
  s.solver.foam_install.esi_folder = (drive / "usr/share/openfoam").string();
  P_blueClick(s);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"Directory exists. OpenFOAM " + s.solver.foam_install.esi_folder + " "});
}

TEST_F(SolverSetup, InstallRequestsComeFourTimesBetweenLayouts) {
  s.app.work_folder = "C:\\KESTOTEMP\\";
  auto requests = [&] {
    int n = 0;
    // Counting by the opening words keeps other notices out of the total.
    for (const std::string& t : ui.notices) n += t.starts_with("OpenFOAM is not installed. Install it") ? 1 : 0;
    return n;
  };
  for (int run = 1; run <= 5; ++run) {
    EXPECT_FALSE(solver::blue_check(s));
    // Runs one to four each add a request and the fifth adds none, so the expected counts are 1,
    // 2, 3, 4, 4. The check itself fails every time.
    EXPECT_EQ(requests(), std::min(run, 4)) << run;
  }
  EXPECT_TRUE(s.solver.a_panel_shown);
  // Laying out the panel starts the count afresh, so the next check asks again and the total goes
  // from four to five.
  s_setClick(s);
  EXPECT_FALSE(solver::blue_check(s));
  EXPECT_EQ(requests(), 5);
}

TEST_F(SolverSetup, OpenFoamPanelsTakeTheCaseOfAMeshFile) {
  // A .UNV file is cut to its folder with the flag false, but a .msh file only with the flag true;
  // otherwise the path comes back unchanged.
  EXPECT_EQ(foam_case_folder("C:\\case\\mesh.UNV", false), "C:\\case");
  EXPECT_EQ(foam_case_folder("C:\\case\\mesh.msh", true), "C:\\case");
  EXPECT_EQ(foam_case_folder("C:\\case\\mesh.msh", false), "C:\\case\\mesh.msh");
  fs::create_directories(drive / "case");
  s.readers.foam.case_path = "C:\\case\\mesh.UNV";
  // The controlDict of the case (any case of its name) goes into the text panel.
  fs::create_directories(drive / "case/system");
  test::write_all(drive / "case/system/controlDict", "application simpleFoam;\n");
  s.readers.foam.case_path = "C:\\case\\mesh.UNV";
  ControlDict_BClick(s);
  EXPECT_EQ(s.script.display, std::vector<std::string>{"application simpleFoam;"});
  EXPECT_TRUE(place(s, Ctl::e_panel).visible);
  EXPECT_TRUE(s.win.macro_h2);
  // The mesh read: the case exists, its mesh folder does not.
  Foam_mesh_ReadBClick(s);
  EXPECT_EQ(last_notice(), "Grid File does not exist");
  // With the mesh folder the import dialog starts there, once with the hint.
  fs::create_directories(drive / "case/constant/polyMesh");
  // A marker value: the dialog is to start in the mesh folder without changing the input folder
  // kept in the settings.
  s.app.settings.input_folder = "C:\\before";
  ui.notices.clear();
  // Called twice because the hint may appear only the first time. No pick is set, so the dialog
  // returns no file.
  Foam_mesh_ReadBClick(s);
  Foam_mesh_ReadBClick(s);
  EXPECT_EQ(ui.notices, std::vector<std::string>{"Click   constant\\polyMesh\\boundary"});
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().initial_folder, "C:\\case\\constant\\polyMesh");
  EXPECT_EQ(s.app.settings.input_folder, "C:\\before");
  // The text panel's save goes back to that controlDict, not to the memo's file.
  s.readers.foam.panel_shown = true;
  // A decoy target: with the OpenFOAM panel shown, the save must go to the case's controlDict and
  // never create this file.
  s.script.display_file = "C:\\model.kva";
  s.script.display = {"application icoFoam;"};
  EXPECT_TRUE(foam_memo_save(s));
  // The new text is exactly 20 characters long, so the line ending after it stays out of the
  // comparison.
  EXPECT_EQ(test::read_all(drive / "case/system/controlDict").substr(0, 20), "application icoFoam;");
  EXPECT_FALSE(fs::exists(drive / "model.kva"));
  s.readers.foam.panel_shown = false;
  // With the panel hidden the function returns false, which tells the caller that it did not take
  // the save.
  EXPECT_FALSE(foam_memo_save(s));
}

TEST_F(SolverSetup, CalculixRadioRecoloursExceptInTheRnVetchEdition) {
  solver_radioClick(s, static_cast<int>(SolverRadio::Nei));
  EXPECT_EQ(s.solver_pick.data_ext, ".nas");
  // This is a copy, taken while NEi Nastran is selected, for comparison with the colours after the
  // later clicks.
  const auto looks = s.solver.panel.bg;
  s.app.edition = Edition::RNVetch;
  solver_radioClick(s, static_cast<int>(SolverRadio::Calculix));
  EXPECT_EQ(s.solver_pick.radio, SolverRadio::Calculix);
  // In this edition the CalculiX click moves the radio but leaves the extension and colours of the
  // previous solver.
  EXPECT_EQ(s.solver_pick.data_ext, ".nas");
  EXPECT_EQ(s.solver.panel.bg, looks);
  solver_radioClick(s, static_cast<int>(SolverRadio::Abaqus));  // the other rows still recolour
  EXPECT_EQ(s.solver_pick.data_ext, ".inp");
  EXPECT_NE(s.solver.panel.bg, looks);
  s.app.edition = Edition::Main;
  // ABAQUS also uses .inp, so going back to .nas first makes sure the .inp below comes from the
  // CalculiX click.
  solver_radioClick(s, static_cast<int>(SolverRadio::Nei));
  solver_radioClick(s, static_cast<int>(SolverRadio::Calculix));
  EXPECT_EQ(s.solver_pick.radio, SolverRadio::Calculix);
  EXPECT_EQ(s.solver_pick.data_ext, ".inp");
  EXPECT_EQ(s.solver.result_ext, ".frd");
}

TEST_F(SolverSetup, OpenFoamPanelsDragAsAPair) {
  s.app.screen_width = 1920;
  SVTKClick(s);
  Place& panel = place(s, Ctl::VTK_PANEL);
  const Place& mesh = place(s, Ctl::foam_mesh_panel);
  ASSERT_TRUE(s.readers.foam.panel_shown && mesh.visible);
  EXPECT_EQ(place(s, Ctl::VTK_E2).width, 380);
  EXPECT_EQ(mesh.left, panel.left + panel.width + 3);
  // Two margins of 5 and buttons of 72, 40 and 72 add up to 194.
  EXPECT_EQ(mesh.width, 2 * 5 + 72 + 40 + 72);  // its three buttons whole at 8 points
  // A press on the very first pixel starts no drag.
  foam_mesh_panelMouseDown(s, 0, 0);
  foam_mesh_panelMouseMove(s, -500, -500);
  EXPECT_EQ(panel.left, 10);
  foam_mesh_panelMouseUp(s);
  foam_mesh_panelMouseDown(s, 5, 5);
  // The move goes far beyond the upper left corner, so -32 and 26 are the limits the panel stops
  // at. The mesh panel must follow to the limited position, not the mouse.
  foam_mesh_panelMouseMove(s, -900, -900);
  EXPECT_EQ(panel.left, -32);
  EXPECT_EQ(panel.top, 26);
  EXPECT_EQ(mesh.left, panel.left + panel.width + 3);
  EXPECT_EQ(mesh.top, panel.top);
  foam_mesh_panelMouseUp(s);
  // Releasing the button sets the drag offsets back to zero, which is the state of no drag.
  EXPECT_EQ(s.solver.foam_run.drag_dx + s.solver.foam_run.drag_dy, 0);
  // A narrow screen: the narrow path box.
  s.app.screen_width = 1280;
  vtk_wset(s);
  EXPECT_EQ(place(s, Ctl::VTK_E2).width, 330);
}

TEST_F(SolverSetup, AutomaticModeSpansACheck) {
  s.solver.panel.pressed.insert("P_ELF");
  P_MarcClick(s);
  // Comparing the whole set shows that the check releases P_ELF, pressed before it, as well as
  // pressing its own button.
  EXPECT_EQ(s.solver.panel.pressed, (std::set<std::string>{"P_Marc"}));
  EXPECT_FALSE(s.solver.panel.auto_mode);
}

}  // namespace
}  // namespace kv::app
