/*
 * Hands the items of a script's solver command to Define_Solver and checks what it leaves in the
 * session: the solver code in entry 10, the radio, the data extension, the save controls, the
 * batch-making file and the newest line of the process list. A call to line() replaces the items
 * of the call before, but the rest of the session carries over, so tests clear the error flag or
 * the choices by hand between cases. The first fixture has no drive of its own; the second adds a
 * temporary one with the batch-making folder, and batch mode.
 */
#include "solver/solver_command.h"

#include <gtest/gtest.h>

#include "common/editor_state.h"
#include "common/params_state.h"
#include "script/info_state.h"
#include "main_window/main_window_state.h"
#include "script/output_plan.h"
#include "session/session.h"
#include "solver/solver_state.h"
#include "support/test_support.h"

#include <filesystem>

namespace kv::solver {
namespace {

struct Solver : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  void line(std::vector<std::string> items) {
    // Old items must be wiped first, since a shorter command would otherwise pick up the tail of
    // the longer one before it. Item 0 is the command word, item 1 the solver and item 2 the data
    // file.
    s.script.line_tok.fill("");
    for (std::size_t k = 0; k < items.size(); ++k) s.script.line_tok[k] = items[k];
    Define_Solver(s, 3);
  }
  // Summaries and errors both end up in this list, so its last entry tells how the command went.
  // The test for an empty list is needed because size() - 1 would wrap round to a huge index.
  std::string last() const { return s.script.process_list.empty() ? "" : s.script.process_list[s.script.process_list.size() - 1]; }
};

// Menu modes 2 and 3 say how many scripts a continuous run builds the model
// from: saving under a new name is offered only when the script window runs
// them all, and mode 1 offers it always.
TEST_F(Solver, MenuModesSteerTheContinuousRunsSave) {
  // Mode 2 needs the continuous run alone, while mode 3 also needs the third script checked: with
  // macro3 false it is not offered even in a continuous run.
  struct {
    const char* mode;
    bool continuous, macro3;
    bool offered;
  } cases[] = {{"2", true, false, true},  {"2", false, false, false}, {"3", true, false, false},
               {"3", true, true, true},   {"1", false, false, true}};
  for (const auto& c : cases) {
    // Set back for each case, so a true left by the case before cannot pass for this one's result.
    s.win.output2_menu_enabled = false;
    s.script.renzoku = c.continuous;
    s.editor.macro_checked[2] = true;
    s.editor.macro_checked[3] = c.macro3;
    line({"計算ソフト", "calculix", "a.inp", "", "", "", c.mode});
    EXPECT_EQ(s.win.output2_menu_enabled, c.offered) << c.mode << c.continuous << c.macro3;
    // The menu entries, the save control and the emergency button have to agree, or a save that is
    // refused in one place would be open in another.
    EXPECT_EQ(s.win.output_menu_enabled, c.offered);
    EXPECT_EQ(s.params.window.save.visible, c.offered);
    EXPECT_EQ(app::sw(s, app::Ctl::out_kinkyuu).enabled, c.offered);
  }
}

TEST_F(Solver, WordsGiveCodesAndRadioButtons) {
  // Words match without regard to case and a leading star is no obstacle. The longer word has to
  // win: frontc gives 57 and frontistr 55, though both begin with front, which gives 56.
  struct {
    const char* word;
    double code;
    SolverRadio radio;
  } cases[] = {
      {"HEAT3", 3, SolverRadio::Nisa},    {"heat", 2, SolverRadio::Nisa},       {"front", 56, SolverRadio::Front},
      {"frontistr", 55, SolverRadio::Front}, {"*frontc", 57.0, SolverRadio::Front}, {"calculix", 40, SolverRadio::Calculix},
      {"abaqus", 30, SolverRadio::Abaqus}, {"marc", 20, SolverRadio::Marc},
  };
  for (const auto& c : cases) {
    s.script.err_flag = false;
    line({"計算ソフト", c.word, "a.inp"});
    EXPECT_DOUBLE_EQ(s.solver_pick.solver_code[10], c.code) << c.word;
    EXPECT_EQ(s.solver_pick.radio, c.radio) << c.word;
  }
  // An unknown word is reported with the input quoted, so the script's writer can find it.
  line({"計算ソフト", "elf2", "a.inp"});
  EXPECT_EQ(last(), "エラー、項目　計算ソフトの指定が誤りです。現在の入力＝elf2");
}

TEST_F(Solver, DataFileNameAndOutputNumber) {
  line({"計算ソフト", "calculix", "beam.inp"});
  EXPECT_EQ(s.solver_pick.data_ext, ".inp");
  EXPECT_EQ(s.output.out_name_part[1], "beam");
  EXPECT_EQ(s.output.out_range[0].first, 1);
  EXPECT_FALSE(s.script.err_flag);
  EXPECT_EQ(last(), "計算ソフト=calculix　バッチ順=1　ピリオド前のつづり=beam データ拡張子=.inp 出力回数=1  Jbat=1 Auto    Solver_Set_To=40");
  // Two periods leave it open where the extension begins, so the name is refused instead of cut.
  line({"計算ソフト", "calculix", "a.b.inp"});
  EXPECT_EQ(last(), "エラー、項目2番目 拡張子指定が誤りです。現在の入力＝a.b.inp");
  s.script.err_flag = false;
  // Item 4 asks for output number 2 while no output command has been run, so there is no first
  // file to follow.
  line({"計算ソフト", "calculix", "b.inp", "", "2"});
  EXPECT_EQ(last(), "エラー、1つめのファイルが空白です。　出力関連の命令が、一度も実行されていません。");
}

TEST_F(Solver, CalculixOptionsAndTheInputFolderRun) {
  // Both option words are short forms, and the one in item 4 decides: "pas" gives .4 and combo
  // entry 4, not the .2 of "spo".
  line({"計算ソフト", "calculix", "a.inp", "spo", "pas"});
  EXPECT_DOUBLE_EQ(s.solver_pick.solver_code[10], 40.4);
  EXPECT_EQ(s.solver_pick.combo_static, 4);
  EXPECT_EQ(s.output.out_range[0].first, 1);  // item 4 is the option, no output number
  // The word in item 6 turns the sign of the code, so 40 becomes -40 and the solver can still be
  // told from its absolute value.
  line({"計算ソフト", "calculix", "a.inp", "", "", "", "nyuury"});
  EXPECT_DOUBLE_EQ(s.solver_pick.solver_code[10], -40);
}

}  // namespace
}  // namespace kv::solver

namespace kv::solver {
namespace {

namespace fs = std::filesystem;

// A solver command on a drive of its own, with the batch-making folders.
struct SolverOnDrive : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  // The folder has to exist before a test writes its template there, and batch mode is on so that
  // the command also fills the slot's batch-making entry.
  SolverOnDrive() {
    fs::create_directories(drive / "KESTOTEMP" / "KESTROVAN");
    s.app.batch_mode = true;
  }
  void line(std::vector<std::string> items) {
    s.script.line_tok.fill("");
    for (std::size_t k = 0; k < items.size(); ++k) s.script.line_tok[k] = items[k];
    Define_Solver(s, 3);
  }
  std::string last() const { return s.script.process_list.empty() ? "" : s.script.process_list[s.script.process_list.size() - 1]; }
};

TEST_F(SolverOnDrive, AStarHidesTheCheckBoxAndANamedTemplateSetsTheWorkFolder) {
  line({"計算ソフト", "*frontc", "t.msh", "deck.txt"});
  EXPECT_DOUBLE_EQ(s.solver_pick.solver_code[10], 57);
  EXPECT_FALSE(s.solver.check_box_flag);
  EXPECT_FALSE(s.solver.slot_tab.rows[1].check_shown);

  test::write_all(drive / "KESTOTEMP" / "KESTROVAN" / "deck.txt", "D:\\runs\nrun.sh\n\n");
  // The short word "abaq" is enough for code 30, and the bare template name is completed with the
  // KESTROVAN folder.
  line({"計算ソフト", "abaq", "t.inp", "deck.txt"});
  EXPECT_EQ(s.app.work_folder, "D:\\runs\\");
  EXPECT_EQ(s.solver.edit25, "D:\\runs\\run.sh");
  EXPECT_EQ(s.solver.slot_tab.slot_batch_make[1], "C:\\KESTOTEMP\\KESTROVAN\\deck.txt");
  EXPECT_TRUE(last().ends_with(" バッチ編集ファイル=C:\\KESTOTEMP\\KESTROVAN\\deck.txt   出力回数=1 Solver_Set_To=30")) << last();
}

TEST_F(SolverOnDrive, OnlyABareNameIsATemplate) {
  // A name with a folder part falls back to the solver's standard file.
  for (const char* item : {"..\\x.txt", "sub/x.txt", "a..b.txt"}) {
    // Put back on each pass, so the folder does not depend on what the command before left. Note
    // that a..b.txt falls back too, although it has no folder part: the double period is enough.
    s.app.work_folder = "C:\\KESTOTEMP\\";
    line({"計算ソフト", "marc", "t.dat", item});
    EXPECT_EQ(s.solver.slot_tab.slot_batch_make[1], "C:\\KESTOTEMP\\KESTROVAN\\batch_make_marc.txt") << item;
  }
}

TEST_F(SolverOnDrive, CalculixWithoutAProgramStillSaves) {
  line({"計算ソフト", "calculix", "beam.inp"});
  // A missing program brings a notice and opens the panel but is no script error, so the script
  // can go on and save the deck.
  EXPECT_FALSE(s.script.err_flag) << last();
  EXPECT_TRUE(s.solver.a_panel_shown);
  ASSERT_FALSE(ui.notices.empty());
  EXPECT_EQ(ui.notices.back(), "CalculiX Setting Miss");

  line({"計算ソフト", "calculix", "beam.inp", "pardiso"});
  EXPECT_EQ(last(), "エラー　MKL PARDISO　用の CalculiXを、御利用願います");
  s.script.err_flag = false;
  // No such program is put on the drive; setting the path is enough for the PARDISO option to be
  // accepted, with code 40.3 in place of the error.
  s.solver.calculix.e_cal = "C:\\ccx_pard\\ccx.exe";
  line({"計算ソフト", "calculix", "beam.inp", "pardiso"});
  EXPECT_TRUE(last().ends_with("  PARDISO (Setting of Pardiso has checked.) Solver_Set_To=40.3")) << last();
}

TEST_F(SolverOnDrive, ParameterForm) {
  // Names are counted from 1, so the parameter goes in entry 1, with room beyond it, and entry 0
  // stays unused.
  s.script.jyousuu_name.resize(3);
  s.script.jyousuu_name[1] = "p";
  s.script.jyousuu_count = 1;
  // Each item joins a parameter value to its data file with a hyphen, so "2-b.dat" means b.dat
  // when p is 2.
  line({"計算ソフト", "parameter", "p", "1-a.inp", "2-b.dat"});
  EXPECT_EQ(last(), "設定数=2　パラメ-タ=p 1-a.inp   2-b.dat   item Number=1");
  EXPECT_EQ(s.solver.choice.text[4], "b.dat");  // choice 2 of setting 1
  // The three faults are a second period, no period and no hyphen. The last two share their
  // wording, but only the one that could be split at its hyphen has its parts added, "1 ainp".
  struct {
    const char* item;
    const char* message;
  } cases[] = {
      {"1-a.b.inp", "エラー　拡張子ピリオドが複数記述され不適切です。　数値と対応拡張子を　ハイフン接続で記述願います。"},
      {"1-ainp", "エラー　拡張子のピリオドが記述されていません。　数値と対応拡張子を　ハイフン接続で記述願います。 1 ainp"},
      {"1a.inp", "エラー　拡張子のピリオドが記述されていません。　数値と対応拡張子を　ハイフン接続で記述願います。"},
  };
  for (const auto& c : cases) {
    // The settings of the case before are dropped along with its error, so each faulty item is
    // judged on its own.
    s.solver.choice = {};
    s.script.err_flag = false;
    line({"計算ソフト", "parameter", "p", c.item});
    EXPECT_EQ(last(), c.message) << c.item;
  }
  s.script.err_flag = false;
  // The item itself is good, so the error can come only from q, which is not among the script's
  // parameters.
  line({"計算ソフト", "parameter", "q", "1-a.inp"});
  EXPECT_EQ(last(), "エラー　パラメータ記述されていません.  q");
}

TEST_F(SolverOnDrive, SavedDataNameTakesTheCommandsExtension) {
  // The saved name was made for another solver. The command changes its extension and keeps folder
  // and stem, so job.nas becomes job.inp.
  s.info.edit_save = "/w/job.nas";
  line({"計算ソフト", "calculix", "beam.inp"});
  EXPECT_EQ(s.solver_pick.data_ext, ".inp");
  EXPECT_EQ(s.info.edit_save, "/w/job.inp");
}

}  // namespace
}  // namespace kv::solver
