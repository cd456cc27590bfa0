// Run slots: deck kinds, registration, row colours, batch files made from
// batch-making files and the completion marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "common/name_tokens.h"
#include "main_window/main_window_state.h"
#include "model/path_names.h"
#include "model/waits.h"
#include "script/output_plan.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "solver/batch_make.h"
#include "solver/input_type.h"
#include "solver/marker.h"
#include "solver/sh_lines.h"
#include "solver/slot_register.h"
#include "solver/solver_state.h"
#include "support/test_support.h"

namespace kv::solver {
namespace {

namespace fs = std::filesystem;

// Base of the fixtures BatchFiles and Marker below as well. English mode is switched on because
// the notices are compared word for word and depend on the window's language.
struct Slots : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  Slots() {
    s.app.batch_mode = true;
    s.app.eng_mode = true;
  }
  // A file on the drive; returns its "C:\" path.
  std::string file(const std::string& rel, const std::string& text) {
    return test::drive_file(drive.path(), rel, text);
  }
};

TEST_F(Slots, DeckKinds) {
  struct {
    const char* name;
    const char* text;
    double code;
  } cases[] = {
      {"a.nas", "SOL 153\nANALYSIS = HEAT\nBEGIN BULK\n", 12},
      {"b.nas", "BEGIN BULK\nGPSTRESS\n", 11},
      {"c.inp", "** comment PARDISO\n*STATIC,SOLVER=PARDISO\n", 40.3},
      {"d.inp", "*STATIC,SOLVER=ITERATIVE CHOLESKY\n", 40.1},
      {"e.dat", "title\nn,1,0,0\nsizing\n", 50},
      {"f.dat", "title\n", 20},
      {"g.msh", "!NODE nastr pard\n", 58},
      {"h.STL", "solid\n", 11},
      {"i.txt", "nothing\n", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Input_type(s, file(c.name, c.text)), c.code) << c.name;
  // Input_type does more than return a code: it also writes the solver's name to b_teisi and sets
  // combo_static, here 3 to go with the fraction of 40.3.
  Input_type(s, file("k.nas", "BEGIN BULK\n"));
  EXPECT_EQ(s.solver.b_teisi, "** NEiNASTRAN **");
  Input_type(s, file("c.inp", "*STATIC,SOLVER=PARDISO\n"));
  EXPECT_EQ(s.solver_pick.combo_static, 3);
  // The chosen radio decides between solvers that share the .inp extension, so the same deck now
  // gives 30, without a fraction.
  s.solver_pick.radio = SolverRadio::Abaqus;
  EXPECT_DOUBLE_EQ(Input_type(s, file("c.inp", "*STATIC,SOLVER=PARDISO\n")), 30);

  // The deciding line after line 60 is not read.
  std::string late(60, '\n');
  EXPECT_DOUBLE_EQ(Input_type(s, file("j.nas", late + "ANALYSIS = HEAT\n")), 11);
}

TEST_F(Slots, CalculixVersionOfAStartupFile) {
  // A number at the very start of the text is not taken as a version and gives 1. In the cases
  // that are read something stands before it, if only newlines, as in the last one.
  struct {
    const char* text;
    double version;
  } cases[] = {{"set v=2.17\n", 2.17}, {"2.20\n", 1}, {"2.1 \n", 1}, {"2.1", 1}, {"x 2.6\n", 2.6}, {"\n\n2.19", 2.19}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Input_type_cmtstartup(s, file("cmd.bat", c.text)), c.version) << c.text;
}

TEST_F(Slots, SavedDecksFillSlotsInTurn) {
  // With two outputs planned, each saved deck takes the next slot. The code waiting in entry 10 is
  // copied to the entry of the slot that was filled.
  s.output.out_range[0].first = 2;
  s.solver_pick.solver_code[10] = 40;
  register_saved_deck(s, file("w/a.inp", "*STEP\n"));
  register_saved_deck(s, file("w/b.inp", "*STEP\n"));
  EXPECT_EQ(s.solver.slot_tab.batch_slot, 2);
  EXPECT_EQ(s.solver.slot_tab.slot_file[1][1], "C:\\w\\a.inp");
  EXPECT_EQ(s.solver.slot_tab.slot_file[2][1], "C:\\w\\b.inp");
  EXPECT_DOUBLE_EQ(s.solver_pick.solver_code[1], 40);
  EXPECT_DOUBLE_EQ(s.solver_pick.solver_code[2], 40);
  EXPECT_EQ(s.solver.slot_tab.rows[2].name, "b.inp");
  EXPECT_TRUE(s.solver.slot_tab.rows[2].check_shown);
  // One output again, the same deck: the slot is kept.
  s.output.out_range[0].first = 1;
  register_saved_deck(s, "C:\\w\\b.inp");
  EXPECT_EQ(s.solver.slot_tab.batch_slot, 2);
  // A different deck takes a new slot even with one output. This one was not written to the drive,
  // so a saved deck is registered by its name.
  register_saved_deck(s, "C:\\w\\c.inp");
  EXPECT_EQ(s.solver.slot_tab.batch_slot, 3);
}

TEST_F(Slots, UserChosenFiles) {
  s.solver_pick.data_ext = ".inp";
  const std::string dat = file("a/b.dat", "x\n");
  touroku_bfile_Dyomi(s, 2, dat);
  // The fatal form stops the test here, because back() on an empty list is undefined.
  ASSERT_FALSE(ui.notices.empty());
  EXPECT_EQ(ui.notices.back(), "b.dat Not aceptable file. (The extension must be .inp, that of the chosen solver.)");
  EXPECT_TRUE(s.solver.slot_tab.slot_file[2][1].empty());

  // The extension is compared without regard to case, so b.INP passes for .inp. The deck's text is
  // read as well and gives 40.2 for SPOOLES.
  touroku_bfile_Dyomi(s, 2, file("a/b.INP", "*STATIC,SOLVER=SPOOLES\n"));
  EXPECT_DOUBLE_EQ(s.solver_pick.solver_code[2], 40.2);
  EXPECT_EQ(s.solver.slot_tab.rows[2].label, " CalculiX");
  EXPECT_EQ(s.solver.slot_tab.rows[2].name_bg, model::RColor(255, 192, 203));
  EXPECT_EQ(s.solver.slot_tab.rows[2].name_font, model::RColor(155, 0, 0));
  EXPECT_EQ(s.solver.slot_tab.batch_slot, 2);
  // The dialog's filter is made from the chosen solver's extension without its period.
  EXPECT_EQ(dyomi_filter(s), "inp|*inp");

  // An empty optional is the cancelled dialog: the slot stays without a deck, though its row has
  // the same text colour as the filled one.
  touroku_bfile_Dyomi(s, 3, std::nullopt);  // cancelled
  EXPECT_EQ(s.solver.slot_tab.rows[3].name_font, model::RColor(155, 0, 0));
  EXPECT_TRUE(s.solver.slot_tab.slot_file[3][1].empty());
}

// A refused file names the check it failed, in the window's language.
TEST_F(Slots, RefusalNamesItsReason) {
  // The decks let each case below fail at one check only. c%.inp exists and has the right
  // extension, so its name alone is at fault, while none.inp is fit in name and extension but was
  // not written.
  file("w/b.inp", "*STATIC\n");
  file("w/b.dat", "x\n");
  file("w/c%.inp", "*STATIC\n");
  file("w x/c.inp", "*STATIC\n");
  struct {
    const char* ext;
    const char* chosen;
    const char* english;
    const char* japanese;
  } cases[] = {
      {".inp", "C:\\w\\none.inp", "(The file does not exist.)", "（ファイルが存在しません）"},
      {"*", "C:\\w\\b.inp", "(No solver is chosen yet: run a script with a solver command or choose one on the solver set-up panel.)",
       "（計算ソフトが未設定です。計算ソフト命令のあるスクリプトを実行するか、ソルバー設定で選んでください）"},
      {".nas", "C:\\w\\b.inp", "(The extension must be .nas, that of the chosen solver.)",
       "（拡張子は .nas が必要です。選ばれている計算ソフトの拡張子です）"},
      {".inp", "C:\\w\\c%.inp", "(Its name is not fit.)", "（ファイル名が不適切です）"},
  };
  s.win.combo4_text = "";
  for (const auto& c : cases)
    for (bool eng : {true, false}) {
      s.app.eng_mode = eng;
      s.solver_pick.data_ext = c.ext;
      touroku_bfile_Dyomi(s, 1, std::string(c.chosen));
      const std::string name = model::Aname_A(c.chosen);
      ASSERT_FALSE(ui.notices.empty());
      // The notice is built of three parts, the bare file name, the refusal and the reason, and
      // the last two must be in the same language.
      EXPECT_EQ(ui.notices.back(), name + (eng ? " Not aceptable file. " : " は適切な入力デ-タでありません。ファイルを正しく指定してください。") +
                                       (eng ? c.english : c.japanese))
          << c.chosen;
      EXPECT_TRUE(s.solver.slot_tab.slot_file[1][1].empty());
    }
  // A native path under the drive root is judged as the drive path the user
  // sees: the drive root's own folder names do not count.
  s.solver_pick.data_ext = ".inp";
  touroku_bfile_Dyomi(s, 1, (drive.path() / "w" / "b.inp").string());
  EXPECT_EQ(s.solver.slot_tab.slot_file[1][1], "C:\\w\\b.inp");
  // A folder with a blank in its name is taken, as a save takes it.
  touroku_bfile_Dyomi(s, 2, std::string("C:\\w x\\c.inp"));
  EXPECT_EQ(s.solver.slot_tab.slot_file[2][1], "C:\\w x\\c.inp");
}

TEST_F(Slots, RowColours) {
  // Texts are put in all the rows first, since a row that was empty from the start could not show
  // that it was cleared.
  for (int r = 1; r <= 8; ++r) {
    s.solver.slot_tab.rows[static_cast<std::size_t>(r)].label = "L";
    s.solver.slot_tab.rows[static_cast<std::size_t>(r)].size = "9";
  }
  // Colouring row 5 keeps its label but empties the label and size of the rows after it.
  touroku_font_color_set(s, 5);
  const auto& rows = s.solver.slot_tab.rows;
  EXPECT_EQ(rows[5].name_bg, model::RColor(215, 235, 255));
  EXPECT_EQ(rows[5].label_bg, model::RColor(215, 235, 255));
  EXPECT_EQ(rows[5].label, "L");
  for (int r = 6; r <= 8; ++r) {
    EXPECT_TRUE(rows[static_cast<std::size_t>(r)].label.empty());
    EXPECT_TRUE(rows[static_cast<std::size_t>(r)].size.empty());
  }
  // Adding 300 to the row number picks the red text for the same row, 305 for row 5. The negative
  // number that follows leaves that colour as it is.
  touroku_font_color_set(s, 305);
  EXPECT_EQ(rows[5].name_font, model::RColor(200, 0, 0));
  touroku_font_color_set(s, -3);
  EXPECT_EQ(rows[5].name_font, model::RColor(200, 0, 0));
}

// A slot whose deck is D:\m\<deck> and a template of the given lines.
struct BatchFiles : Slots {
  // Runs one template through hozon_batch and returns the batch file's text, or an empty text if
  // there is none. The path is set anew on each call because a template can change it. A batch
  // file left by an earlier call would be read as if it were new, so a test that expects none must
  // remove it first.
  std::string make(const std::string& deck, const std::string& lines) {
    s.solver.slot_tab.slot_file[1][1] = file("m/" + deck, "x\n");
    s.solver.slot_tab.slot_batch_make[1] = file("KESTOTEMP/KESTROVAN/batch_make_other.txt", lines);
    s.solver.batch_file_path = "C:\\KESTOTEMP\\kesto_bat.sh";
    fs::create_directories(drive / "KESTOTEMP");
    hozon_batch(s, 1);
    return fs::exists(drive / "KESTOTEMP" / "kesto_bat.sh") ? test::read_all(drive / "KESTOTEMP" / "kesto_bat.sh") : "";
  }
};

TEST_F(BatchFiles, TokensBecomeQuotedNativePaths) {
  const std::string root = drive.path().string();
  const std::string t = make("pipe_h.dat", "\n\n\necho aat2s aaq_3\necho \"dnamy|hdrve\" 'aat4h'\nend\nnot read\n");
  EXPECT_EQ(t, "echo '" + root + "/m/pipe_s' 'pipe_h.dat'\necho \"" + root + "/m/|" + root + "\" 'pipe_h'\n");
  EXPECT_EQ(s.solver.slot_tab.slot_batch_file[1], "C:\\KESTOTEMP\\kesto_bat.sh");
  // Exactly read, write and execute for the owner and nothing for group or others.
  EXPECT_EQ(fs::status(drive / "KESTOTEMP" / "kesto_bat.sh").permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(BatchFiles, ADeckNameReachesShAsOneArgument) {
  // The name holds an apostrophe and a blank, and a real sh judges the quoting. If it were split,
  // printf would repeat its format for the extra word and print another pair of brackets, as it
  // does here on purpose for dummy.
  make("it's a.dat", "\n\n\nprintf '[%s]\\n' aat_3\nprintf '[%s]\\n' \"aat_4\" dummy\n");
  const auto r = test::run_program("/bin/sh", {(drive / "KESTOTEMP" / "kesto_bat.sh").string()});
  EXPECT_EQ(r.out, "[it's a.dat]\n[it's a]\n[dummy]\n");
}

TEST_F(BatchFiles, LineCountsAndTheBatchFileName) {
  std::string lines = "\n\n\n";
  // One command more than the 40 allowed; the three head lines do not count. The last one is
  // dropped with a notice, and the 40 before it are still written.
  for (int k = 1; k <= 41; ++k) lines += "echo " + std::to_string(k) + "\n";
  const std::string t = make("p.dat", lines);
  EXPECT_EQ(ui.notices.back(), "Exceed Limitation of Num. of batchfile Lines.");
  EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 40);
  EXPECT_TRUE(t.ends_with("echo 40\n"));

  // The batch file of the long template has to go, or make would return its old text for the two
  // templates that write nothing: one with a single command and one with "end" on its first line.
  fs::remove(drive / "KESTOTEMP" / "kesto_bat.sh");
  EXPECT_EQ(make("p.dat", "\n\n\necho 1\n"), "");
  EXPECT_EQ(make("p.dat", "end\n\n\necho 1\necho 2\n"), "");

  // Line 2 names the batch file: in the work folder, or with the keyword beside the deck.
  make("p.dat", "\nrun.sh\n\necho 1\necho 2\n");
  EXPECT_EQ(s.solver.batch_file_path, "C:\\KESTOTEMP\\run.sh");
  make("p.dat", "NYURYOKU !beside the deck\nrun.sh\n\necho 1\necho 2\n");
  EXPECT_EQ(s.solver.batch_file_path, "C:\\m\\run.sh");
  EXPECT_TRUE(fs::exists(drive / "m" / "run.sh"));
  make("p.dat", "\nrun.sh !note\n\necho 1\necho 2\n");
  EXPECT_EQ(s.solver.batch_file_path, "C:\\KESTOTEMP\\kesto_bat.sh");
}

TEST_F(Slots, OutputTextsKeepTheirNames) {
  // In these output texts the paths keep their drive form, unlike the native ones in batch files.
  // The aat2s token turns pipe_h into pipe_s without quotes, while aaq_3 adds them.
  s.output.out_name[1] = "D:\\m\\pipe_h.dat";
  EXPECT_EQ(app::henkan_marc_line(s, "aat2s aaq_3 hdrve dname", "", "", 21, 1), "D:\\m\\pipe_s 'pipe_h.dat' D: D:\\m");
  // Under 22 the third and fourth arguments are a search text and its replacement, matched without
  // regard to case. A line that is the search text and nothing else stays as it is.
  EXPECT_EQ(app::henkan_marc_line(s, "ABCabc", "abc", "X", 22, 1), "XX");
  EXPECT_EQ(app::henkan_marc_line(s, "abc", "abc", "X", 22, 1), "abc");
  // The replacement contains the search text, so the scan has to go on behind what it put in;
  // starting over would never end.
  EXPECT_EQ(app::henkan_marc_line(s, "xa", "a", "ba", 22, 1), "xba");
  EXPECT_EQ(app::henkan_marc_line(s, "aat_b aat_5", "", "", 21, 1), "aat_b aat_5");
  // Under 99 the tokens are left as they stand, while under 98 one is replaced even inside a
  // longer word.
  EXPECT_EQ(app::henkan_marc_line(s, "x_aat_4 dnamy", "", "", 99, 1), "x_aat_4 dnamy");
  EXPECT_EQ(app::henkan_marc_line(s, "x_aat_4", "", "", 98, 1), "x_pipe_h");
}

struct Marker : Slots {
  std::string temp() const { return (drive / "KESTOTEMP").string(); }
  // The base fixture is built first, so the drive exists when the work folder is made in it. The
  // tests write the marker there directly.
  Marker() { fs::create_directories(drive / "KESTOTEMP"); }
};

TEST_F(Marker, MarkerLines) {
  // The target must be this full path, bare or in either kind of quotes. The word dir passes in
  // upper or lower case, but the same file name in another folder does not, nor does another
  // command.
  const std::string m = temp() + "/ktdir.out";
  struct {
    std::string line;
    bool ok;
  } cases[] = {
      {"dir '/r/x.frd' > " + m, true},
      {"DIR /r/x.frd > \"" + m + "\"", true},
      {"dir /r/x.frd > '" + m + "'", true},
      {"dir /r/x.frd > /elsewhere/ktdir.out", false},
      {"ls /r/x.frd > " + m, false},
      {"dir > /a/ktdir.out", false},
  };
  for (const auto& c : cases) EXPECT_EQ(KTDir_check(s, c.line), c.ok) << c.line;

  // The right line stands first and an echo follows, which is refused: the marker must be written
  // last, or it would report the end while commands are still to run. An empty text means the file
  // is accepted.
  const std::string bat = file("KESTOTEMP/b.sh", "dir x > " + m + "\necho\n");
  EXPECT_EQ(KTDir_check_B(s, bat), "Batch file " + bat + " is not acceptable. dir Result_file > " + m + " is needed at its end");
  file("KESTOTEMP/b.sh", "echo\necho\ndir x > " + m + "\n");
  EXPECT_EQ(KTDir_check_B(s, bat), "");
  EXPECT_EQ(KTDir_check_B(s, "C:\\none.sh"), "Batch file C:\\none.sh does not exist");
}

// The marker line as the batch writers quote it is accepted under any drive
// root, a blank, an apostrophe or a double quote in it included.
TEST(MarkerQuoting, WrittenMarkerLinePassesUnderAnyRoot) {
  // Blanks, apostrophes and double quotes in the root each call for different quoting, so every
  // folder gets a session of its own.
  for (const char* folder : {"plain", "dr ive'q", "it's \"x\"", "a'b'c d"}) {
    test::TempDir d;
    const fs::path root = d.path() / folder;
    fs::create_directories(root / "KESTOTEMP");
    platform::HeadlessUiHost ui;
    Session s{ui, root};
    const std::string line = sh_marker_line(s, "C:\\m\\beam.frd");
    EXPECT_TRUE(KTDir_check(s, line)) << line;
    EXPECT_TRUE(KTDir_check(s, sh_marker_line(s, "C:\\m\\beam.frd", false))) << line;
    // The same words pointing elsewhere do not pass.
    const std::string other = "dir x > " + sh_quote((root / "ktdir.out").string());
    EXPECT_FALSE(KTDir_check(s, other)) << other;
    const std::string bat = test::drive_file(root, "KESTOTEMP/kesto_bat.sh", "cd /\n" + line + "\n");
    EXPECT_EQ(KTDir_check_B(s, bat), "") << folder;
    // sh writes the marker where the check looks for it.
    test::drive_file(root, "m/beam.frd", "x");
    // std::system already hands its text to a shell, so the line is quoted once more to reach the
    // inner sh as one argument. Looking for the marker makes sense only if this run succeeds.
    ASSERT_EQ(std::system(("/bin/sh -c " + sh_quote(line)).c_str()), 0) << line;
    EXPECT_TRUE(marker_exists(s)) << folder;
  }
}

TEST_F(Marker, StopWritesTheStopMarkerOnce) {
  auto& sv = s.solver;
  // The first push writes the marker with these three flags set, and it uses up the arming, which
  // is why the second push below writes nothing.
  sv.slot_tab.panel_shown = sv.b_teisi_2_shown = sv.stop_marker_armed = true;
  Teisi_Push(s, true);
  EXPECT_EQ(test::read_all(drive / "KESTOTEMP" / "ktdir.out"), "Calculation has stopped!.\n");
  EXPECT_EQ(sv.b_teisi, "stop");
  EXPECT_TRUE(s.app.stop_flag);
  // Marker and text are taken away so that whatever the second push did would show.
  fs::remove(drive / "KESTOTEMP" / "ktdir.out");
  sv.b_teisi.clear();
  Teisi_Push(s, true);
  EXPECT_FALSE(fs::exists(drive / "KESTOTEMP" / "ktdir.out"));
  EXPECT_EQ(sv.b_teisi, "");

  // Two spellings of the name on the drive: marker_exists finds them whatever the case, and
  // Delete_KTDir has to remove both, or the old run would still look finished.
  test::write_all(drive / "KESTOTEMP" / "KTDIR.OUT", "");
  test::write_all(drive / "KESTOTEMP" / "Ktdir.out", "");
  EXPECT_TRUE(marker_exists(s));
  // Armed again, so the empty file can survive only because a marker that is already there is not
  // overwritten.
  sv.stop_marker_armed = true;
  kt_dir_write(s);  // the solver's marker is kept
  EXPECT_EQ(test::read_all(drive / "KESTOTEMP" / "KTDIR.OUT"), "");
  Delete_KTDir(s);
  EXPECT_FALSE(marker_exists(s));
}

}  // namespace
}  // namespace kv::solver
