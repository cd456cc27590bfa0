// The batch panel's check boxes and the conversion of a heat result into a
// registered thermal-stress deck.
#include "solver/batch_panel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/params_state.h"
#include "import/reader_state.h"
#include "session/session.h"
#include "solver/solver_state.h"
#include "support/test_support.h"

namespace kv::solver {
namespace {

namespace fs = std::filesystem;

// Replaces the two stress writers and the slot removal with recorders, so the tests can see what
// the panel calls and in which order without a real conversion.
struct BatchPanelStage : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  std::vector<std::string> written;
  int removals = 0;
  bool deck_there_at_removal = false;
  BatchPanelStage() {
    s.app.batch_mode = true;
    fs::create_directories(drive / "r");
    s.readers.result_file = "C:\\r\\pipe.vis_psf.0001.inp";
    // Each recorder notes the path it was given, creates the deck that a real writer would leave,
    // and reports success.
    auto writer = [this](const char* suffix) {
      return [this, suffix](Session&, const std::string& path) {
        written.push_back(path);
        test::write_all(drive / "r" / (std::string("pipe") + suffix), "deck");
        return true;
      };
    };
    s.solver.stress.output_stress_calculix = writer("_S.inp");
    s.solver.stress.output_stress_nei = writer("_S.nas");
    // Notes whether the deck is already on disk at the moment of removal, which a count alone
    // could not show.
    s.solver.t_sakujyo = [this](Session&, int) {
      ++removals;
      deck_there_at_removal = fs::exists(drive / "r" / "pipe_S.inp");
    };
  }
};

TEST_F(BatchPanelStage, HeatResultBecomesTheNextSlotsStressDeck) {
  // The code is set in entry 10 and must turn up in entry 3, the slot that receives the new deck.
  // With slot 2 current, the next one is 3.
  s.solver_pick.solver_code[10] = 57;
  s.solver.slot_tab.batch_slot = 2;
  s.params.row.panel26.visible = true;
  ui.queued_answers.push_back(true);
  output_3Click(s);
  ASSERT_EQ(ui.questions.size(), 1u);
  EXPECT_EQ(ui.questions[0], "温度データ pipe.vis_psf.0001.inp から、熱応力計算用入力ファイル  pipe_S.inp　を作成します。よろしいですか？");
  // The writer is handed the heat result's path, not the name of the deck to be made.
  EXPECT_EQ(written, std::vector<std::string>{"C:\\r\\pipe.vis_psf.0001.inp"});
  const auto& st = s.solver.slot_tab;
  EXPECT_EQ(st.batch_slot, 3);
  EXPECT_EQ(st.slot_file[3][1], "C:\\r\\pipe_S.inp");
  EXPECT_EQ(s.solver_pick.solver_code[3], 57);
  EXPECT_TRUE(s.params.row.panel26.visible);
  EXPECT_EQ(removals, 0);
}

// All slots taken: the forced removal runs once the deck exists, never on No.
TEST_F(BatchPanelStage, ForcedRemovalOnlyAfterYes) {
  s.solver_pick.solver_code[10] = 57;
  auto& st = s.solver.slot_tab;
  st.batch_slot = 8;
  for (std::size_t k = 1; k <= 8; ++k) st.slot_file[k][1] = "C:\\d" + std::to_string(k) + ".inp";
  // The slots are kept for comparison, since a No must leave them all as they were.
  const auto before = st.slot_file;
  // No answer is queued here, which the headless host takes as No.
  output_3Click(s);  // answered No
  EXPECT_EQ(removals, 0);
  EXPECT_EQ(st.slot_file, before);
  EXPECT_EQ(st.batch_slot, 8);
  EXPECT_TRUE(written.empty());

  ui.queued_answers.push_back(true);
  output_3Click(s);
  EXPECT_EQ(removals, 1);
  EXPECT_TRUE(deck_there_at_removal);
}

// Both the result's name and the solver code decide. The same .vis_psf result is accepted with 58
// and refused with 40, and pipe.frd is refused even with 57. In pipe_NEiH the final H turns into
// S.
TEST_F(BatchPanelStage, NamesAndRefusals) {
  struct Case {
    const char* result;
    double code;
    const char* question_deck;  // nullptr: no question
    const char* notice;
  } cases[] = {
      {"C:\\r\\pipe.vis_psf.0001.inp", 58, "pipe_S.nas", nullptr},
      {"C:\\r\\pipe.vis_psf.0001.inp", 56, "pipe_s.msh", nullptr},  // the FrontISTR writer makes pipe_f.cnt
      {"C:\\r\\pipe.vis_psf.0001.inp", 40, nullptr, "読み込みデータが、不適切です。C:\\r\\pipe.vis_psf.0001.inp"},
      {"C:\\r\\pipe.frd", 57, nullptr, "読み込みデータが、不適切です。C:\\r\\pipe.frd"},
      {"C:\\r\\pipe_NEiH.out", 12, "pipe_NEiS.nas", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.result) + " " + std::to_string(c.code));
    ui.questions.clear();
    ui.notices.clear();
    s.readers.result_file = c.result;
    s.solver_pick.solver_code[10] = c.code;
    // A Yes is queued for every case, but refused ones never ask. The queue is therefore emptied
    // after the call, or the unused answer would carry over to the next case.
    ui.queued_answers.push_back(true);
    output_3Click(s);
    ui.queued_answers.clear();
    ASSERT_EQ(ui.questions.size(), c.question_deck ? 1u : 0u);
    if (c.question_deck) {
      // The two spaces before and the particle after the name pin down the whole deck name, so a
      // longer name ending in pipe_S.nas would not match.
      EXPECT_NE(ui.questions[0].find(std::string("  ") + c.question_deck + "　を"), std::string::npos) << ui.questions[0];
    }
    ASSERT_EQ(ui.notices.size(), c.notice ? 1u : 0u);
    if (c.notice) {
      EXPECT_EQ(ui.notices[0], c.notice);
    }
  }
}

// Ticking row 3 must set that row's flag and bring up the second panel; clearing it must reset the
// same flag.
TEST_F(BatchPanelStage, CheckBoxIsTheSlotsRunChoice) {
  s.app.edition = Edition::RNVetch;
  s.script.List_Shori_File = {"sus_heater.kva"};
  auto& st = s.solver.slot_tab;
  st.panel_shown = true;
  cdata_Click(s, 3, true);
  EXPECT_TRUE(st.rows[3].checked);
  EXPECT_TRUE(st.panel2_shown);
  cdata_Click(s, 3, false);
  EXPECT_FALSE(st.rows[3].checked);
}

}  // namespace
}  // namespace kv::solver
