// Solver files of FrontISTR, NEi Nastran, ELF and the sibling chain: the
// control file, the configuration copies and the built-in batch files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "main_window/main_window_state.h"
#include "output/save.h"
#include "script/output_plan.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "solver/batch_files.h"
#include "solver/chain_batch.h"
#include "solver/front_files.h"
#include "solver/marker.h"
#include "solver/nastran_setup.h"
#include "solver/run_files.h"
#include "solver/run_series.h"
#include "solver/solver_state.h"
#include "support/test_support.h"

namespace kv::solver {
namespace {

namespace fs = std::filesystem;

// Colours are packed as red + 256 * green + 65536 * blue, so kAqua has green and blue full
// (16776960) and kBlueRunFiles has blue alone (16711680).
constexpr int kAqua = 255 * 256 + 255 * 65536, kBlueRunFiles = 255 * 65536;

// Cuts text at each occurrence of end. A terminator at the very end adds no empty piece, because
// the loop stops once a reaches text.size(): "a\nb\n" gives two pieces, the same as "a\nb". Blank
// lines in the middle stay as empty pieces, so indexes into the result match line positions in the
// file. Empty text gives an empty vector.
std::vector<std::string> split(const std::string& text, const std::string& end) {
  std::vector<std::string> out;
  for (std::size_t a = 0; a < text.size();) {
    const std::size_t b = text.find(end, a);
    out.push_back(text.substr(a, b == std::string::npos ? std::string::npos : b - a));
    if (b == std::string::npos) break;
    // Steps over the terminator. The separator must not be empty: find would then return a itself
    // and the loop would stand still.
    a = b + end.size();
  }
  return out;
}

// Common ground of the solver tests. Windows paths in the session resolve below the temporary
// folder whatever their drive letter: C:\fe\fistr1 and D:\NEI_V100 are both looked up under drive.
// A test therefore creates a file with a relative name and hands the session the Windows form of
// it.
struct SolverFiles : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  // Members are built in the order they are declared, so drive must stand before s and root, which
  // both take its path. Destruction runs in reverse, so the folder outlives the session using it.
  Session s{ui, drive.path()};
  std::string root = drive.path().string();
  SolverFiles() {
    s.app.batch_mode = true;
    s.app.eng_mode = true;
    fs::create_directories(drive / "KESTOTEMP");
    s.solver.batch_file_path = "C:\\KESTOTEMP\\kesto_bat.sh";
    s.solver.edit25 = "C:\\KESTOTEMP\\kesto_bat.sh";
  }
  void file(const std::string& rel, const std::string& text = "x\n") {
    fs::create_directories((drive / rel).parent_path());
    test::write_all(drive / rel, text);
  }
  // A program standing in for a solver: an executable sh script.
  void program(const std::string& rel, const std::string& body) {
    file(rel, "#!/bin/sh\n" + body);
    fs::permissions(drive / rel, fs::perms::owner_all);
  }
  // The file as a list of lines, for comparing by index. A file that does not exist gives an empty
  // list, which is how a test sees that no batch was written. One blank line at the very end is
  // dropped; blank lines elsewhere keep their place.
  std::vector<std::string> lines(const std::string& rel = "KESTOTEMP/kesto_bat.sh") {
    if (!fs::exists(drive / rel)) return {};
    auto l = split(test::read_all(drive / rel), "\n");
    if (!l.empty() && l.back().empty()) l.pop_back();
    return l;
  }
  // The form in which a batch names a file: the host path in single quotes, so that blanks in a
  // folder name do not split the word. C:\m\x.msh is expected as q("m/x.msh").
  std::string q(const std::string& rel) { return "'" + root + "/" + rel + "'"; }
  // The file whose appearance tells the waiting program that the batch got to its end.
  std::string marker() { return q("KESTOTEMP/ktdir.out"); }
};

TEST_F(SolverFiles, ControlFileNamesTheMesh) {
  program("fe/fistr1", "");
  s.solver.install.e_front = "C:\\fe\\fistr1";
  fs::create_directories(drive / "work");
  Make_HECMW_CTRL(s, "C:\\work\\case1.msh");
  const std::string text = test::read_all(drive / "work" / "hecmw_ctrl.dat");
  const auto l = split(text, "\r\n");
  ASSERT_EQ(l.size(), 11u);  // eleven lines, each ended by CR LF
  // split gives eleven pieces with or without a final CR LF, so the terminator of the last line
  // needs a check of its own.
  EXPECT_TRUE(text.ends_with("case1.vis\r\n"));
  EXPECT_EQ(l[1], "!MESH,NAME=fstrMSH,TYPE=HECMW-ENTIRE");
  EXPECT_EQ(l[2], "case1.msh");
  EXPECT_EQ(l[5], "case1.cnt");
  EXPECT_EQ(l[8], "case1.res");
  EXPECT_EQ(l[9], "!RESULT,NAME=vis_out,IO=OUT");
  EXPECT_EQ(l[10], "case1.vis");

  // The mesh name is cut by length here, not at its dot. "case1.msh" less four characters is
  // "case1", but "a.ms" has just four, so nothing is left before ".cnt", ".res" and ".vis". The
  // mesh line itself keeps the full name.
  Make_HECMW_CTRL(s, "C:\\work\\a.ms");
  const auto a = split(test::read_all(drive / "work" / "hecmw_ctrl.dat"), "\r\n");
  EXPECT_EQ(a[2], "a.ms");
  EXPECT_EQ(a[5], ".cnt");
  EXPECT_EQ(a[8], ".res");
  EXPECT_EQ(a[10], ".vis");

  // The run-time check keeps any file already there.
  test::write_all(drive / "KESTOTEMP" / "hecmw_ctrl.dat", "mine\r\n");
  // With the positive code 55 the control file belongs in the work folder, even though the mesh
  // lies in C:\work. The text "mine" would be lost if the check rewrote the file.
  EXPECT_TRUE(hecmw_ex_check(s, 55, "C:\\work\\case1.msh"));
  EXPECT_EQ(test::read_all(drive / "KESTOTEMP" / "hecmw_ctrl.dat"), "mine\r\n");
  fs::remove(drive / "KESTOTEMP" / "hecmw_ctrl.dat");
  EXPECT_TRUE(hecmw_ex_check(s, 55, "C:\\work\\case1.msh"));
  // A control file in the work folder names the work copy of the mesh, not case1.msh, since that
  // copy is what the solver finds there.
  EXPECT_EQ(split(test::read_all(drive / "KESTOTEMP" / "hecmw_ctrl.dat"), "\r\n")[2], "Ktemp.msh");

  // Without the program nothing is written and the check fails.
  s.solver.install.e_front = "C:\\fe\\none";
  fs::remove(drive / "work" / "hecmw_ctrl.dat");
  // The negative code aims at the mesh's own folder. The file left there by the calls above is
  // removed first, so that finding one afterwards could come from this call alone.
  EXPECT_FALSE(hecmw_ex_check(s, -55, "C:\\work\\case1.msh"));
  EXPECT_FALSE(fs::exists(drive / "work" / "hecmw_ctrl.dat"));
}

TEST_F(SolverFiles, SavingAFrontistrDeckWritesTheControlFile) {
  program("fe/fistr1", "");
  s.solver.install.e_front = "C:\\fe\\fistr1";
  fs::create_directories(drive / "m");
  struct Case {
    double code;
    const char* beside;  // expected mesh line beside the deck, "" none
    const char* work;    // expected mesh line in the work folder, "" none
  } cases[] = {{-56, "d.msh", ""}, {57, "", "Ktemp.msh"}, {40, "", ""}};
  // The sign of the code picks the folder: -56 writes beside the deck under the deck's own name,
  // 57 writes in the work folder under the work name, and 40, no FrontISTR code, writes neither.
  // Both files are removed at the start of each round, or one left by the round before would hide
  // a missing or unwanted write.
  for (const Case& c : cases) {
    fs::remove(drive / "m" / "hecmw_ctrl.dat");
    fs::remove(drive / "KESTOTEMP" / "hecmw_ctrl.dat");
    s.solver_pick.solver_code[10] = c.code;
    s.output.out_name[1] = "C:\\m\\d.msh";
    s.output.out_range[0].first = 1;
    after_save(s);
    for (const auto& [where, want] : {std::pair{drive / "m", c.beside}, std::pair{drive / "KESTOTEMP", c.work}}) {
      const fs::path f = where / "hecmw_ctrl.dat";
      EXPECT_EQ(fs::exists(f), *want != '\0') << c.code;
      if (fs::exists(f)) {
        EXPECT_EQ(split(test::read_all(f), "\r\n")[2], want);
      }
    }
  }
}

TEST_F(SolverFiles, FrontistrBatchFiles) {
  program("fe/fistr1", "");
  s.solver.install.e_front = "C:\\fe\\fistr1";
  file("m/x.msh");
  s.solver_pick.solver_code[1] = 55;
  auto& st = s.solver.slot_tab;
  st.slot_file[1][1] = "C:\\m\\x.msh";
  Make_BatchFile(s, 1);
  // Make_BatchFile does more than write the script: with no result chosen it puts the default
  // suffix into the slot's first option, and further down it records the full result path in
  // slot_file[1][2].
  EXPECT_EQ(st.slot_solver_opt[1][1], ".vis_psf.0001.inp");
  const std::string w = "KESTOTEMP/ktemp.vis_psf.";
  // The order matters. Old ktemp.* files and the old marker go before the deck is copied in, or
  // leftovers of an earlier run could pass for this one's result. Steps 0000 and 0001 are both
  // copied to the same 0001 name, so step 1 wins where both exist. The marker line stands last,
  // because its file ends the waiting and the copies must be done by then.
  const std::vector<std::string> want = {
      "cd '" + root + "'",
      "cd " + q("KESTOTEMP") + " || exit 1",
      "rm -f " + q("KESTOTEMP/") + "ktemp.*",
      "rm -f " + marker(),
      "cp -f " + q("m/x.msh") + " " + q("KESTOTEMP/ktemp.msh"),
      "cp -f " + q("m/x.cnt") + " " + q("KESTOTEMP/ktemp.cnt"),
      "sleep 1",
      q("fe/fistr1") + " hecmw_ctrl.dat",
      "[ -e " + q(w + "0000.inp") + " ] && cp -f " + q(w + "0000.inp") + " " + q("m/x.vis_psf.0001.inp"),
      "[ -e " + q(w + "0001.inp") + " ] && cp -f " + q(w + "0001.inp") + " " + q("m/x.vis_psf.0001.inp"),
      "[ -e " + q(w + "0001.inp") + " ] && dir " + q(w + "0001.inp") + " > " + marker(),
  };
  EXPECT_EQ(lines(), want);
  EXPECT_EQ(st.slot_file[1][2], "C:\\m\\x.vis_psf.0001.inp");
  EXPECT_EQ(KTDir_check_B(s, s.solver.batch_file_path), "");

  // A later step: every step copied under its own number, the marker last.
  st.slot_solver_opt[1][2] = ".vis_psf.0010.inp";
  Make_BatchFile(s, 1);
  auto l = lines();
  // Eight lines up to the solver call, eleven copies for steps 0000 to 0010, and two marker lines.
  // Step 10 is therefore at index 8 + 10 = 18, and the marker line for it is the last one, at
  // index 20.
  ASSERT_EQ(l.size(), 8u + 11u + 2u);
  EXPECT_EQ(l[18], "[ -e " + q(w + "0010.inp") + " ] && cp -f " + q(w + "0010.inp") + " " + q("m/x.vis_psf.0010.inp"));
  EXPECT_EQ(l[20], "[ -e " + q(w + "0010.inp") + " ] && dir " + q(w + "0010.inp") + " > " + marker());
  // The second option's result goes to slot_file[1][5], whereas the first option's went to
  // slot_file[1][2].
  EXPECT_EQ(st.slot_file[1][5], "C:\\m\\x.vis_psf.0010.inp");

  // A result that is no step file: one copy line.
  st.slot_solver_opt[1] = {"", ".res.0.1", "", ""};
  Make_BatchFile(s, 1);
  l = lines();
  ASSERT_EQ(l.size(), 10u);
  // Unlike the step copies, this line has no test for the file's existence in front of it.
  EXPECT_EQ(l[8], "cp -f " + q("KESTOTEMP/ktemp.res.0.1") + " " + q("m/x.res.0.1"));

  // Beside the deck.
  s.solver_pick.solver_code[1] = -55;
  // The options are emptied so that the default suffix is filled in again; otherwise ".res.0.1"
  // from the part above would carry over.
  st.slot_solver_opt[1] = {};
  Make_BatchFile(s, 1);
  // A negative code also moves the batch file: the session's path now points beside the deck, no
  // longer to kesto_bat.sh in the work folder.
  EXPECT_EQ(s.solver.batch_file_path, "C:\\m\\run_front.sh");
  const std::string r = "m/x.vis_psf.0001.inp";
  // The solver works on the deck's own files here, so nothing is copied and the old result is
  // deleted under its real name before the run. The existence test before dir is needed because
  // the shell creates the target of a redirection even when dir finds nothing: without it the
  // marker would appear after a run that left no result.
  const std::vector<std::string> beside = {
      "cd " + q("m") + " || exit 1",
      "[ -e " + q(r) + " ] && rm -f " + q(r),
      "[ -e " + q(r) + " ] && rm -f " + q(r),
      q("fe/fistr1") + " hecmw_ctrl.dat",
      "[ -e " + q(r) + " ] && dir " + q(r) + " > " + marker(),
      "[ -e " + q(r) + " ] && dir " + q(r) + " > " + marker(),
  };
  EXPECT_EQ(lines("m/run_front.sh"), beside);
}

// A stand-in FrontISTR run through the series: control file, copies back,
// result row.
TEST_F(SolverFiles, FrontistrStandInRunsInTheSeries) {
  // The script writes its result only if the control file and the mesh copy are both in its
  // current folder. A result thus proves that the batch changed to the work folder and that both
  // files were there before the solver started.
  program("fe/fistr1", "[ -e hecmw_ctrl.dat ] && [ -e ktemp.msh ] && echo result > ktemp.vis_psf.0001.inp\n");
  s.solver.install.e_front = "C:\\fe\\fistr1";
  file("m/x.msh", "!NODE\n");
  file("m/x.cnt");
  s.solver_pick.solver_code[1] = 57;
  auto& st = s.solver.slot_tab;
  st.slot_file[1][1] = "C:\\m\\x.msh";
  st.rows[1].check_shown = st.rows[1].checked = true;
  batch_Start(s);
  // The solver wrote ktemp.vis_psf.0001.inp in the work folder; finding its text under the deck's
  // name in the deck's folder shows the copy back.
  EXPECT_EQ(test::read_all(drive / "m" / "x.vis_psf.0001.inp"), "result\n");
  EXPECT_EQ(st.rows[1].name, "x.msh→x.vis_psf.0001.inp");
  EXPECT_EQ(st.rows[1].name_bg, kAqua);
}

// A folder whose name ends like the program's is the folder itself.
TEST_F(SolverFiles, NastranFolderOrProgramInTheEntry) {
  file("Autodesk Nastran/nastran.exe");
  file("bin/nastran.exe");
  // The entry may be the folder, the program without its extension or the program in full. Just
  // nastran.exe exists in bin, so "C:\bin\nastran" has to be matched with the extension added. The
  // answer ends in a backslash, and is empty when nothing is found.
  struct {
    const char* entry;
    const char* folder;
  } cases[] = {{"C:\\Autodesk Nastran", "C:\\Autodesk Nastran\\"},
               {"C:\\bin\\nastran", "C:\\bin\\"},
               {"C:\\bin\\nastran.exe", "C:\\bin\\"},
               {"C:\\none\\nastran", ""}};
  for (const auto& c : cases) {
    s.solver.install.e_nei = c.entry;
    EXPECT_EQ(define_nas_direc(s), c.folder) << c.entry;
  }
}

TEST_F(SolverFiles, NastranVersionTagsAndCopies) {
  // The tag comes from the text of the path alone, as none of these folders exists yet. "V100"
  // gives v100, the year 2019 gives y2019, and a path without a number gives an empty tag.
  struct Case {
    const char* folder;
    const char* tag;
  } cases[] = {{"D:\\NEI_V100\\", "v100.ini"},
               {"C:\\Program Files\\Autodesk\\Nastran 2019\\", "y2019.ini"},
               {"C:\\Program Files\\NEi Nastran Engine V92\\", "v92.ini"},
               {"C:\\Nastran\\", ""}};
  for (const Case& c : cases) EXPECT_EQ(define_V(c.folder), c.tag) << c.folder;

  file("NEI_V100/nastran.exe");
  // The four lines probe the rewriting. A setting is recognised behind two blanks, and its line is
  // then replaced whole, losing the indent and the "$x". The same word behind eleven other
  // characters and a blank is not taken for the setting and stays, as does OTHER.
  file("NEI_V100/nastran.ini", "DECOMPMETHOD=AUTO\r\n  MODLDATAFORMAT=3 $x\r\nABCDEFGHIJK MODLDATAFORMAT=3\r\nOTHER=1\r\n");
  s.solver.install.e_nei = "D:\\NEI_V100\\nastran.exe";
  EXPECT_EQ(define_nas_direc(s), "D:\\NEI_V100\\");
  // Finding the folder also sets the nastrancmd choice: this folder holds nastran.exe but no
  // nastrancmd.exe, and the choice ends at "0" and switched off.
  EXPECT_EQ(s.solver.nastrancmd_index, "0");
  EXPECT_FALSE(s.solver.files.nastrancmd_enabled);
  const std::string vss = "C:\\KESTOTEMP\\kestrovan\\nastran_vss_v100.ini";
  // One call writes two copies and returns the path of the first. They differ in DECOMPMETHOD
  // alone: the vss copy forces VSS, the vsn copy keeps the AUTO it read.
  EXPECT_EQ(auto_vss_hozon(s), vss);
  EXPECT_EQ(test::read_all(drive / "KESTOTEMP/kestrovan/nastran_vss_v100.ini"),
            "DECOMPMETHOD=VSS\r\nMODLDATAFORMAT=1\r\nABCDEFGHIJK MODLDATAFORMAT=3\r\nOTHER=1\r\n");
  EXPECT_EQ(test::read_all(drive / "KESTOTEMP/kestrovan/nastran_vsn_v100.ini"),
            "DECOMPMETHOD=AUTO\r\nMODLDATAFORMAT=1\r\nABCDEFGHIJK MODLDATAFORMAT=3\r\nOTHER=1\r\n");
  // The text panel shows the settings file as read, its status line the
  // report, and its save button is off.
  EXPECT_EQ(s.script.display,
            (std::vector<std::string>{"DECOMPMETHOD=AUTO", "  MODLDATAFORMAT=3 $x", "ABCDEFGHIJK MODLDATAFORMAT=3", "OTHER=1"}));
  EXPECT_EQ(s.status.status_bar4_panel0, vss + " and C:\\KESTOTEMP\\kestrovan\\nastran_vsn_v100.ini　has saved");
  EXPECT_FALSE(app::sw(s, app::Ctl::BitBtn8).enabled);

  // Both present: nothing is written, nothing loaded.
  test::write_all(drive / "KESTOTEMP/kestrovan/nastran_vsn_v100.ini", "kept");
  test::write_all(drive / "KESTOTEMP/kestrovan/nastran_vss_v100.ini", "kept");
  s.script.display = {"mine"};
  // The path comes back even though nothing is written, so a caller cannot tell from it whether
  // the copies are new.
  EXPECT_EQ(vssn_hozon(s, "D:\\NEI_V100\\"), vss);
  EXPECT_EQ(s.script.display, std::vector<std::string>{"mine"});
  EXPECT_EQ(test::read_all(drive / "KESTOTEMP/kestrovan/nastran_vss_v100.ini"), "kept");

  // No tag: no copies.
  file("Nastran/nastran.exe");
  file("Nastran/nastran.ini");
  s.solver.install.e_nei = "C:\\Nastran\\";
  EXPECT_EQ(auto_vss_hozon(s), "");
  EXPECT_FALSE(fs::exists(drive / "KESTOTEMP/kestrovan/nastran_vss_.ini"));
}

TEST_F(SolverFiles, NastranBatchFile) {
  file("NEI_V100/nastran.exe");
  file("NEI_V100/nastran.ini");
  file("m/p.nas");
  s.solver.install.e_nei = "D:\\NEI_V100\\";
  // Index 1 with "No use" runs the program with the installed nastran.ini; index 0 with "Use_Vsn"
  // further down takes the VSS copy instead.
  s.solver.files.vsn_use_index = 1;
  s.solver.files.vsn_use = "No use";
  s.solver_pick.solver_code[1] = 11;
  s.solver.slot_tab.slot_file[1][1] = "C:\\m\\p.nas";
  Make_BatchFile(s, 1);
  auto l = lines();
  ASSERT_EQ(l.size(), 13u);
  // The program word drops ".exe"; the settings file is named as it lies.
  EXPECT_EQ(l[7], q("NEI_V100/NASTRAN") + " " + q("NEI_V100/nastran.ini") + " " + q("KESTOTEMP/ktemp.nas"));
  EXPECT_EQ(l[9], "cp -f " + q("KESTOTEMP/ktemp.out") + " " + q("m/p.out"));
  // This line has no existence test, so the marker appears even when p.out was never written. A
  // missing result must be found by looking for the result file, not by the marker.
  EXPECT_EQ(l[11], "dir " + q("m/p.out") + "> " + marker());
  EXPECT_EQ(l[12], "rm -f *.tmp");
  EXPECT_EQ(s.solver.slot_tab.rows[1].name_font, kBlueRunFiles);

  // The heat run with its VSS copy.
  s.solver.files.vsn_use_index = 0;
  s.solver.files.vsn_use = "Use_Vsn";
  file("KESTOTEMP/kestrovan/nastran_vss_v100.ini");
  s.solver_pick.solver_code[1] = 12;
  Make_BatchFile(s, 1);
  l = lines();
  EXPECT_EQ(l[7], q("NEI_V100/nastran") + " " + q("KESTOTEMP/kestrovan/nastran_vss_v100.ini") + " " + q("KESTOTEMP/ktemp.nas"));
  // The heat run of the same deck gets a name of its own, so it does not overwrite the p.out of
  // code 11.
  EXPECT_EQ(s.solver.slot_tab.slot_file[1][2], "C:\\m\\p_NEiH.out");

  // No program and no copy in use: an empty command, black fields.
  fs::remove(drive / "NEI_V100" / "nastran.exe");
  s.solver.files.vsn_use_index = 1;
  Make_BatchFile(s, 1);
  // The command line is left blank but keeps its place, so index 7 still points at it.
  EXPECT_EQ(lines()[7], "");
  EXPECT_EQ(s.solver.slot_tab.rows[1].name_font, 0);
}

TEST_F(SolverFiles, ElfBatchFile) {
  s.app.work_folder = "D:\\W\\";
  fs::create_directories(drive / "W");
  program("elf/elf", "");
  // The entry names elf.exe while the disk has elf without an extension; the command must use the
  // name that exists.
  s.solver.panel.e_elf = "C:\\elf\\elf.exe";
  s.solver_pick.solver_code[2] = 25;
  s.solver.slot_tab.slot_file[2][1] = "C:\\data\\m.meg";
  Make_BatchFile(s, 2);
  // The batch follows the work folder, here W instead of KESTOTEMP, while the marker stays in
  // KESTOTEMP. The deck m.meg was never created: writing the batch does not need it.
  const auto l = lines("W/kesto_bat.sh");
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[3], "cp -f '" + root + "/data/m.meg' '" + root + "/W/ktemp.meg'");
  EXPECT_EQ(l[5], q("elf/elf") + " ktemp.mai");
  EXPECT_EQ(l[8], "dir '" + root + "/data/m.mag' > " + marker());
  EXPECT_EQ(s.solver.slot_tab.slot_file[2][2], "C:\\data\\m.mag");
}

TEST_F(SolverFiles, OtherSolversInstalled) {
  EXPECT_FALSE(solver_ex_check(s, 25));
  EXPECT_FALSE(solver_ex_check(s, 11));
  EXPECT_FALSE(solver_ex_check(s, 77));
  program("elf/elf", "");
  s.solver.panel.e_elf = "C:\\elf\\elf";
  file("NEI_V100/nastrancmd.exe");
  s.solver.install.e_nei = "D:\\NEI_V100";
  file("q/QTorsel.exe");
  s.solver_pick.e_qlarin = "C:\\q\\QTorsel.exe";
  // A Nastran folder counts with nastrancmd.exe alone and without a closing backslash, and the
  // negative code -12 is accepted like a positive one.
  for (double code : {25.0, 11.0, -12.0, 77.0}) EXPECT_TRUE(solver_ex_check(s, code)) << code;
  // Codes are doubles that are matched to the nearest whole number, so 77.5 no longer counts as
  // 77.
  EXPECT_FALSE(solver_ex_check(s, 77.5));
}

// Adds a complete chain to the fixture: the files of the chain in one folder, and slot 3 filled in
// and checked with code 77.
struct Chain : SolverFiles {
  Chain() {
    s.solver_pick.radio = SolverRadio::Qlarin;
    for (const char* exe : {"qhx.exe", "qorvalead.exe", "QTorsel.exe", "libiomp5md.dll"}) file(std::string("q/") + exe);
    s.solver_pick.e_qlarin = "C:\\q\\QTorsel.exe";
    s.solver_pick.solver_code[3] = 77;
    s.solver.slot_tab.slot_file[3][1] = "C:\\d\\mdl.unv";
    s.solver.slot_tab.rows[3].check_shown = s.solver.slot_tab.rows[3].checked = true;
  }
  // The slot's list (and the latest saved one): suffix entries then full paths.
  void list(int suffixes, const std::vector<std::string>& full) {
    // Rows are filled from 1; row 0 is left alone. list(10, {a, b}) puts _f0.txt to _f9.txt in
    // rows 1 to 10 and the two paths in rows 11 and 12. Both columns get the same text, so it does
    // not matter to these tests which of them is read.
    int r = 1;
    for (int i = 0; i < suffixes; ++i, ++r) {
      const std::string e = "_f" + std::to_string(i) + ".txt";
      s.output.slot_out_files[static_cast<std::size_t>(r)][0] = s.output.slot_out_files[static_cast<std::size_t>(r)][3] = e;
    }
    for (const std::string& f : full) {
      s.output.slot_out_files[static_cast<std::size_t>(r)][0] = s.output.slot_out_files[static_cast<std::size_t>(r)][3] = f;
      ++r;
    }
  }
};

TEST_F(Chain, TooFewDataFilesWriteNothing) {
  list(9, {});
  for (int i = 0; i < 7; ++i) file("d/mdl_f" + std::to_string(i) + ".txt");
  Make_BatchFile(s, 3);
  EXPECT_TRUE(lines().empty());
  // A suffix entry is joined to the deck's name without its extension: mdl and _f7.txt give
  // mdl_f7.txt. Nine are listed and _f0 to _f6 exist, so the last two are named. The slot is also
  // unchecked, so the series does not go on to run it.
  EXPECT_EQ(s.status.error_box_text, "Following Data not Exists.　 mdl_f7.txt mdl_f8.txt");
  EXPECT_TRUE(s.status.error_box_yellow);
  EXPECT_FALSE(s.solver.slot_tab.rows[3].checked);
}

TEST_F(Chain, FullPathEntriesKeepTheirNames) {
  list(10, {"C:\\d\\a.data", "C:\\d\\b.data"});
  for (int i = 0; i < 10; ++i) file("d/mdl_f" + std::to_string(i) + ".txt");
  // An entry with a full path is fetched from a subfolder named after the deck, d/mdl, and not
  // from the C:\d folder that the entry gives.
  file("d/mdl/a.data");
  file("d/mdl/b.data");
  file("q/qhxin.txt");
  Make_BatchFile(s, 3);
  const auto l = lines();
  ASSERT_FALSE(l.empty());
  // Looks for a whole line at any position, so the order of the copies may change without breaking
  // the test.
  const auto has = [&](const std::string& want) { return std::find(l.begin(), l.end(), want) != l.end(); };
  EXPECT_TRUE(has("cp -f " + q("d/mdl/a.data") + " " + q("KESTOTEMP/a.data")));
  EXPECT_TRUE(has("cp -f " + q("d/mdl/b.data") + " " + q("KESTOTEMP/b.data")));
  EXPECT_TRUE(has("cp -f " + q("d/mdl_f0.txt") + " " + q("KESTOTEMP/Ktemp_f0.txt")));
  EXPECT_TRUE(has(q("q/qhx") + " 'Ktemp.unv' < " + q("q/qhxin.txt")));
  // Every line that is no command is a comment; the marker ends the run.
  EXPECT_TRUE(l[6].starts_with("# ")) << l[6];
  EXPECT_EQ(l[l.size() - 2], "sleep 1");
  EXPECT_EQ(l[l.size() - 3], "dir 'Ktemp99.unv' > " + marker());
  EXPECT_TRUE(l.back().starts_with("#  ")) << l.back();
  EXPECT_EQ(KTDir_check_B(s, s.solver.batch_file_path), "");
  EXPECT_TRUE(s.solver.slot_tab.rows[3].checked);
}

}  // namespace
}  // namespace kv::solver
