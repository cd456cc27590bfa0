// The solver set-up panel: stored choices shown, choices read back with the
// programs they stand for, and what the chosen solver implies.
#include "solver/solver_panel.h"

#include <gtest/gtest.h>

#include "main_window/main_window_state.h"
#include "model/waits.h"
#include "session/session.h"
#include "solver/solver_state.h"
#include "support/test_support.h"

namespace kv::solver {
namespace {

// Drives the solver panel's logic on a headless session: a test sets fields of the solver state,
// calls one function and reads fields back. solve_set turns the shown choices into stored codes,
// program paths and read-only flags, while solve_set_b goes from stored codes back to choices.
// solve_color_set derives extensions, colours and captions from the chosen solver. The fixture is
// new for each test, but inside a test the state carries over from step to step, and several
// checks depend on that order.
struct Panel : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  SolverState& sv = s.solver;
  // The batch-file notice and the *_bat.sh paths are expected to start with this folder, so it is
  // set before the first call.
  Panel() { s.app.work_folder = "D:\\KESTOTEMP\\"; }
};

TEST_F(Panel, ChoicesReadBackGiveCodesAndPrograms) {
  const std::string drive_text = "D:\\KESTOTEMP\\KESTROVAN　内の　バッチ編集ファイル　により、バッチ計算指定を行います。";
  // A null e_nis or e_abaq stands for the batch-file notice in drive_text, while "" means an empty
  // box.
  struct Case {
    const char *nis, *abaq;
    int nis_code, abaq_code;
    const char *e_nis, *e_abaq;
    bool abaq_editable;
  } cases[] = {
      {"バッチ編集ファイル利用", "バッチ編集ファイル利用", 20, 20, nullptr, nullptr, false},
      {"V15", "6.8.4", 3, 4, "NISA2-V15", "C:\\SIMULIA\\Abaqus\\6.8-4\\exec\\abq684", false},
      {"その他", "その他", 90, 90, "", "", true},
      {"no such entry", "Other", 90, 90, "", "", true},  // an unknown text keeps the code
  };
  // Nothing is reset between rows. The unknown NISA text yields 90 just because the row before it
  // left 90 there, so the last two rows must stay in this order.
  for (const Case& c : cases) {
    sv.c_nis = c.nis;
    sv.c_abaq = c.abaq;
    solve_set(s);
    SCOPED_TRACE(c.abaq);
    EXPECT_EQ(sv.install.solver_install_sel[2], c.nis_code);
    EXPECT_EQ(sv.install.solver_install_sel[5], c.abaq_code);
    EXPECT_EQ(sv.panel.e_nis, c.e_nis ? c.e_nis : drive_text);
    EXPECT_EQ(sv.e_abaq, c.e_abaq ? c.e_abaq : drive_text);
    EXPECT_EQ(sv.panel.e_abaq_read_only, !c.abaq_editable);
  }
  // English mode shows the user's own ABAQUS as "Other".
  s.app.eng_mode = true;
  // The last row left "Other" here as well; clearing it proves that the text comes from the stored
  // code 90.
  sv.c_abaq.clear();
  solve_set_b(s);
  EXPECT_EQ(sv.c_abaq, "Other");
}

TEST_F(Panel, NastranEnginesAndTheUsersOwnFolder) {
  sv.install.c_nei = "V102.0_32";
  solve_set(s);
  EXPECT_EQ(sv.install.solver_install_sel[1], 9);
  EXPECT_EQ(sv.install.e_nei, "C:\\Program Files (x86)\\NEi Nastran Engine V102");
  // "Other" takes the user's path only when it is a full path.
  sv.install.c_nei = "Other (DoubleClick&ReadNastran)";
  // "engine" has no drive or folder, so the box keeps the V102 path of the first step although the
  // code becomes 90.
  sv.panel.solver_other_path[1] = "engine";
  solve_set(s);
  EXPECT_EQ(sv.install.solver_install_sel[1], 90);
  EXPECT_FALSE(sv.panel.e_nei_read_only);
  EXPECT_EQ(sv.install.e_nei, "C:\\Program Files (x86)\\NEi Nastran Engine V102");
  sv.panel.solver_other_path[1] = "E:\\nei";
  solve_set(s);
  EXPECT_EQ(sv.install.e_nei, "E:\\nei");
}

TEST_F(Panel, StoredFrontistrChoiceShowsItsEntry) {
  // Codes 0 and 1 share the first entry, 2 shows the second and 7 the third, so a code cannot be
  // used as the list index.
  for (const auto& [front_sel, index] : {std::pair{0, 0}, {1, 0}, {2, 1}, {7, 2}}) {
    sv.install.solver_install_sel[7] = front_sel;
    solve_set_b(s);
    EXPECT_EQ(sv.c_front, index) << front_sel;
  }
  sv.install.solver_install_sel[6] = 2;
  solve_set_b(s);
  EXPECT_EQ(sv.calculix.c_cal, "No use");
}

TEST_F(Panel, TheChosenSolverSetsExtensionsColoursAndCaptions) {
  const int chosen = model::RColor(255, 140, 255), plain = model::RColor(245, 235, 235);
  s.solver_pick.radio = SolverRadio::Calculix;
  sv.calculix.t_spooles = "*CalculiX-2";
  solve_color_set(s);
  EXPECT_EQ(s.solver_pick.data_ext, ".inp");
  EXPECT_EQ(sv.result_ext, ".frd");
  EXPECT_EQ(sv.panel.bg["E_Spooles"], model::RColor(255, 90, 255));
  EXPECT_EQ(sv.panel.bg["E_CAL"], model::RColor(255, 200, 255));
  EXPECT_EQ(sv.panel.bg["T_Spooles"], sv.panel.bg["E_Spooles"]);
  EXPECT_EQ(sv.panel.bg["d_cal"], model::RColor(200, 255, 255));
  EXPECT_EQ(sv.panel.dread, "&CalculiX 結果読込");
  EXPECT_EQ(sv.panel.label5, "ソルバー=CalculiX");
  EXPECT_EQ(sv.edit23, "未使用");
  EXPECT_EQ(sv.edit25, "D:\\KESTOTEMP\\kesto_bat.sh");

  // NISA keeps the extensions of the solver before.
  s.solver_pick.radio = SolverRadio::Nisa;
  solve_color_set(s);
  EXPECT_EQ(s.solver_pick.data_ext, ".inp");
  // The CalculiX box falls back to the plain colour, so the highlight of the solver before does
  // not linger.
  EXPECT_EQ(sv.panel.bg["E_CAL"], plain);

  s.solver_pick.radio = SolverRadio::Abaqus;
  s.app.eng_mode = true;
  solve_color_set(s);
  EXPECT_EQ(sv.result_ext, ".dat");
  EXPECT_EQ(sv.panel.bg["E_ABAQ"], chosen);
  EXPECT_EQ(sv.panel.bg["C_ABAQ"], chosen);
  EXPECT_EQ(s.win.face_label, "ABAQUS");
  EXPECT_EQ(sv.panel.dread, "&Read ABAQUS");
  EXPECT_EQ(sv.panel.label5, "Solver=ABAQUS");

  // Marc runs through a batch-making file.
  s.solver_pick.radio = SolverRadio::Marc;
  solve_color_set(s);
  EXPECT_EQ(sv.edit23, "使用");
  EXPECT_EQ(sv.panel.font["Edit23"], model::RColor(255, 0, 0));
}

TEST_F(Panel, SiblingSolverWithoutItsProgram) {
  // CalculiX goes first to give label5 a known caption, which the Q-Larin step without a program
  // must leave alone.
  s.solver_pick.radio = SolverRadio::Calculix;
  solve_color_set(s);
  s.solver_pick.radio = SolverRadio::Qlarin;
  solve_color_set(s);
  EXPECT_EQ(sv.panel.label5, "ソルバー=CalculiX");  // unchanged
  EXPECT_EQ(sv.panel.bg["Edit22"], kWhite);
  // The batch file name already follows the new choice, even though the caption waits for the
  // program path.
  EXPECT_EQ(sv.edit25, "D:\\KESTOTEMP\\qlarin_bat.sh");
  s.solver_pick.e_qlarin = "C:\\QLarin\\GUI\\bin\\QTorsel.exe";
  solve_color_set(s);
  EXPECT_EQ(sv.panel.label5, "ソルバー=Q-Larin");
  EXPECT_EQ(sv.panel.dread, "&Q-Larin-Results(UNV)");
  EXPECT_TRUE(sv.panel.dread_2_shown);
  EXPECT_EQ(sv.panel.bg["Edit25"], model::RColor(255, 255, 205));
}

TEST_F(Panel, EachShowingAdvancesTheColourSet) {
  std::vector<int> seen;
  // Six showings pass through the five colour sets and start again: the sixth has the colour of
  // the first.
  for (int i = 0; i < 6; ++i) {
    solve_panel_set(s);
    seen.push_back(sv.panel.bg["a_panel"]);
    EXPECT_EQ(sv.panel.bg["p_cal"], sv.panel.bg["P_NEi"]);
  }
  EXPECT_EQ(seen[0], model::RColor(65, 20, 0));  // width 71: set 1
  EXPECT_EQ(seen[4], model::RColor(0, 0, 50));   // width 75: set 5
  EXPECT_EQ(seen[5], seen[0]);
  EXPECT_TRUE(sv.a_panel_shown);
}

}  // namespace
}  // namespace kv::solver
