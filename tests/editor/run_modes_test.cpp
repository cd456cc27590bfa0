/*
 * Exercises the choice between single, continuous and pre/post runs, together with the stop
 * buttons, the quit counter and the translation command. Scripts are first registered in slots
 * through touroku_macro, because Renzoku_c decides by what the slots hold whether a requested mode
 * takes effect. The outcome is read from the three mode checks in the script state and the panel
 * flags in the editor state.
 */
#include "editor/run_modes.h"

#include <gtest/gtest.h>

#include "common/editor_state.h"
#include "editor/script_files.h"
#include "main_window/main_window_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::editor {
namespace {
namespace fs = std::filesystem;

struct RunModes : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};

  RunModes() { fs::create_directories(drive / "w"); }
  // Writes a real file before registering it, so that the registration has a script to load. The
  // name matters too: one test depends on a "prepost" name.
  void register_slot(int k, const std::string& name) {
    test::write_all(drive / "w" / name, "end\r\n");
    touroku_macro(s, k, "C:\\w\\" + name);
  }
  // The weights 1, 3 and 6 make the sum tell the checks apart: two or three set together give 4,
  // 7, 9 or 10, so a result of 1, 3 or 6 proves that exactly one is set.
  int checks() const { return s.script.tandoku * 1 + s.script.renzoku * 3 + s.script.tandoku_post * 6; }
};

TEST_F(RunModes, ContinuousWithSlot2) {
  register_slot(1, "a.kva");
  register_slot(2, "b.kva");
  Renzoku_c(s, 3);
  EXPECT_TRUE(s.script.renzoku);
  EXPECT_FALSE(s.script.tandoku);
  EXPECT_EQ(lowered_mode_panel(s), 3);
  EXPECT_TRUE(s.editor.continuous_panels_shown);
  EXPECT_TRUE(s.editor.continuous_panels_lowered);
}

TEST_F(RunModes, ContinuousWithoutFurtherSlotsKeepsSingle) {
  register_slot(1, "a.kva");
  Renzoku_c(s, 3);
  // With slot 1 alone the single mode stays checked, but the request for continuous is remembered.
  EXPECT_EQ(checks(), 1);
  EXPECT_TRUE(s.editor.continuous_chosen_last);
}

TEST_F(RunModes, Slot6EmptyChangesNoCheck) {
  register_slot(1, "a.kva");
  register_slot(2, "b.kva");
  Renzoku_c(s, 3);
  Renzoku_c(s, 6);
  // Slot 6 is empty, so asking for it leaves the continuous check from the call before.
  EXPECT_EQ(checks(), 3);
  EXPECT_FALSE(s.editor.prepost_panel_shown);
}

TEST_F(RunModes, Slot6Registered) {
  register_slot(6, "PrePost_1.kva");
  Renzoku_c(s, 6);
  EXPECT_EQ(checks(), 6);
  EXPECT_TRUE(s.editor.prepost_panel_shown);
  EXPECT_TRUE(s.editor.memo_bg_cyan);
  EXPECT_TRUE(s.script.routine_slot6_mode);
}

TEST_F(RunModes, BackToTheLastChoice) {
  register_slot(1, "a.kva");
  register_slot(2, "b.kva");
  Renzoku_c(s, 3);
  Renzoku_c(s, 1);
  Renzoku_c(s, 3);
  // -1 asks for the latest choice between single and continuous: first 3, then 1 after the next
  // explicit change.
  Renzoku_c(s, -1);
  EXPECT_EQ(checks(), 3);
  Renzoku_c(s, 1);
  Renzoku_c(s, -1);
  EXPECT_EQ(checks(), 1);
}

TEST_F(RunModes, SingleReturnsFromSlot6ToSlot1) {
  register_slot(1, "a.kva");
  register_slot(6, "PrePost_1.kva");
  Renzoku_c(s, 6);
  // Guards the setup: the return to slot 1 below would prove nothing if slot 6 had not been
  // current.
  ASSERT_EQ(s.script.cur_slot, 6);
  Renzoku_c(s, -1);
  EXPECT_EQ(s.script.cur_slot, 1);
  EXPECT_EQ(checks(), 1);
}

TEST_F(RunModes, PrePostSlot2HidesTheContinuousPanels) {
  register_slot(2, "prepost_x.kva");
  Renzoku_c(s, 3);
  // The name in slot 2 decides here; with "b.kva" in that slot the same call shows the panels.
  EXPECT_FALSE(s.editor.continuous_panels_shown);
}

TEST_F(RunModes, QuitUpRevealsBeforeStepping) {
  // The first press shows the counter at 1 without stepping; the next one makes it 2.
  quit_up(s);
  EXPECT_TRUE(s.editor.quit_1kt_shown);
  EXPECT_EQ(s.script.quit_combo_item, 1);
  EXPECT_EQ(s.script.quit_2kt, "1");
  quit_up(s);
  EXPECT_EQ(s.script.quit_2kt, "2");
  quit_down(s);
  // Two steps down from 2 end at 1, the lower bound.
  quit_down(s);
  EXPECT_EQ(s.script.quit_2kt, "1");
}

}  // namespace
}  // namespace kv::editor

namespace kv::editor {
namespace {

TEST(StopButtons, NodeLimit) {
  platform::HeadlessUiHost ui;
  struct {
    int nodes;
    bool button4;
    bool teisi_stops, kinkyuu_stops;
  } cases[] = {{100, false, false, true}, {100, true, false, false}, {101, true, true, true}};
  for (const auto& c : cases) {
    // Two sessions, because both buttons set the same stop flag and the first would hide the
    // result of the second.
    Session s(ui, "/tmp");
    s.model.node_count = c.nodes;
    s.script.busy = true;
    teisi_click(s);
    EXPECT_EQ(s.app.stop_flag, c.teisi_stops);
    Session t(ui, "/tmp");
    t.model.node_count = c.nodes;
    t.status.solver_banner_shown = true;
    // At 100 nodes teisi does not stop and kinkyuu stops when button4 is false; with button4 true
    // it does not. At 101 nodes both stop. A stop also takes the solver banner down, otherwise the
    // banner stays.
    EXPECT_EQ(kinkyuu_click(t, c.button4), c.kinkyuu_stops);
    EXPECT_EQ(t.app.stop_flag, c.kinkyuu_stops);
    EXPECT_EQ(t.status.solver_banner_shown, !c.kinkyuu_stops);
  }
}

TEST(Translate, NumbersGoBeforeTheTranslation) {
  platform::HeadlessUiHost ui;
  // Agrees to the question the command asks.
  ui.queued_answers = {true};
  Session s(ui, "/tmp");
  s.script.memo_macro = {"0000| ! note", "0001| end"};
  s.editor.line_numbers_shown = true;
  s.script.script_modified = true;
  translate_eng_click(s);
  // The prefix is gone from the text as well as from the flag, so the two still agree; the change
  // flag, set beforehand, ends up cleared.
  EXPECT_EQ(s.script.memo_macro[0], "! note");
  EXPECT_EQ(s.script.memo_macro[1], "end");
  EXPECT_FALSE(s.editor.line_numbers_shown);
  EXPECT_FALSE(s.script.script_modified);
}

}  // namespace
}  // namespace kv::editor
