// The run-slot panel without widgets: row counts and column widths, the
// analysis-kind choice, and the removal of registrations with the compaction.
#include <gtest/gtest.h>

#include "main_window/main_window_state.h"
#include "script/output_plan.h"
#include "session/session.h"
#include "solver/slot_panel.h"
#include "solver/slot_register.h"
#include "solver/solver_state.h"
#include "support/test_support.h"

namespace kv::solver {
namespace {

// Members are built in the order written: the session takes the headless host and the drive's
// folder, and st refers into the session, so each must stand after what it uses. A test gets its
// own temporary drive and session, with batch mode on.
struct SlotPanel : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  SlotTable& st = s.solver.slot_tab;
  SlotPanel() { s.app.batch_mode = true; }

  // Slot k registered with texts that name it; its output lists and extras too.
  void fill(int k, bool checked = true) {
    // Puts the slot number into nearly every text, so that a later check can tell which slot a
    // value came from. Entry 1 of slot_file is the deck, for k = 2 "C:\w\d2.inp". Values are
    // written straight into the tables, with no layout call.
    const auto uk = static_cast<std::size_t>(k);
    const std::string n = std::to_string(k);
    st.slot_file[uk] = {"", "C:\\w\\d" + n + ".inp", "C:\\w\\d" + n + ".frd", "C:\\w\\s" + n + ".inp", "", ""};
    st.slot_solver_opt[uk][1] = "opt" + n;
    s.output.slot_out_extra[1][uk] = "extra" + n;
    s.output.slot_out_files[30][uk] = "out" + n;
    s.solver_pick.solver_code[uk] = 40 + k;
    // The batch file path is the same for all slots, so it cannot show a move; the row's own
    // batch_file text, "bat" and the number, does.
    st.slot_batch_file[uk] = "C:\\KESTOTEMP\\kesto_bat.sh";
    SlotRow& r = st.rows[uk];
    r.check_shown = true;
    r.checked = checked;
    r.name = "d" + n + ".inp";
    r.time = " Cal 0" + n + "sec";
    r.size = "  " + n;
    r.batch_file = "bat" + n;
    // A background number that belongs to one slot, 1003 for slot 3, shows whether the colours
    // travel with the row's texts.
    r.name_bg = r.size_bg = 1000 + k;
    // Taking the maximum keeps the count at the highest slot filled, whatever the order of the
    // calls, and a second fill of a low slot does not lower it.
    st.batch_slot = std::max(st.batch_slot, k);
  }
  // Slot n holds what slot k held.
  void expect_moved(int n, int k) {
    // The check mark is left out here, because the removals differ in it: kept rows stay checked
    // after Button7Click but end unchecked after the forced removal. The callers test it
    // themselves.
    const auto un = static_cast<std::size_t>(n);
    const std::string t = std::to_string(k);
    EXPECT_EQ(st.slot_file[un][1], "C:\\w\\d" + t + ".inp") << n;
    EXPECT_EQ(st.slot_file[un][3], "C:\\w\\s" + t + ".inp") << n;
    EXPECT_EQ(st.slot_solver_opt[un][1], "opt" + t) << n;
    EXPECT_EQ(s.output.slot_out_extra[1][un], "extra" + t) << n;
    EXPECT_EQ(s.output.slot_out_files[30][un], "out" + t) << n;
    EXPECT_EQ(s.solver_pick.solver_code[un], 40 + k) << n;
    const SlotRow& r = st.rows[un];
    EXPECT_EQ(r.name, "d" + t + ".inp") << n;
    EXPECT_EQ(r.time, " Cal 0" + t + "sec") << n;
    EXPECT_EQ(r.size, "  " + t) << n;
    EXPECT_EQ(r.batch_file, "bat" + t) << n;
    EXPECT_EQ(r.size_bg, 1000 + k) << n;
    EXPECT_EQ(r.name_bg, 1000 + k) << n;
    EXPECT_TRUE(r.check_shown) << n;
  }
  // A freed slot has to lose its solver code, its file texts and its row together. A leftover in
  // one of them would be taken for a registration or be drawn in an empty row. The size box must
  // also be back to kWhite, not the 1000 + m that fill gave it.
  void expect_free(int m) {
    const auto um = static_cast<std::size_t>(m);
    EXPECT_EQ(s.solver_pick.solver_code[um], 0) << m;
    EXPECT_TRUE(st.slot_file[um][1].empty() && st.slot_file[um][3].empty()) << m;
    EXPECT_TRUE(s.output.slot_out_files[30][um].empty() && s.output.slot_out_extra[1][um].empty()) << m;
    const SlotRow& r = st.rows[um];
    EXPECT_TRUE(r.name.empty() && r.time.empty() && r.size.empty() && !r.check_shown) << m;
    EXPECT_EQ(r.size_bg, kWhite) << m;
  }
};

TEST_F(SlotPanel, RowsFollowTheSlotsInUse) {
  // One row more than the slots in use, so there is a free one to fill, held between 2 and 8: 0
  // slots give 2 rows, 3 give 4, and 8 stay at 8.
  struct {
    int batch_slot, rows;
  } cases[] = {{0, 2}, {1, 2}, {2, 3}, {3, 4}, {7, 8}, {8, 8}};
  for (const auto& c : cases) {
    st.batch_slot = c.batch_slot;
    BZset_x(s);
    EXPECT_EQ(st.panel.rows, c.rows) << c.batch_slot;
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(st.panel.row_shown[static_cast<std::size_t>(k)], k <= c.rows) << c.batch_slot;
    // Two rows give an inner height of 21 * 2 + 18 = 60 and a panel of 106; eight rows give 186
    // and 232.
    EXPECT_EQ(st.panel.inner_height, 21 * c.rows + 18);
    EXPECT_EQ(st.panel.panel_height, st.panel.inner_height + 46);
  }
  // A pending overwrite keeps rows and panel sizes, though the budget changed.
  st.batch_slot = 3;
  st.panel.right_limit = 1300;
  BZset_x(s);
  const SlotPanelLayout before = st.panel;
  EXPECT_EQ(before.panel_width, 730);
  // The count of -1 stands for the pending overwrite. Worked out afresh it would fall to the
  // minimum of 2 rows, and a limit of 900 would give a width of 620 instead of 730, so unchanged
  // values show that the layout was left alone.
  st.batch_slot = -1;
  st.panel.right_limit = 900;
  BZset_x(s);
  EXPECT_EQ(st.panel.rows, 4);
  EXPECT_EQ(st.panel.row_shown, before.row_shown);
  EXPECT_EQ(st.panel.panel_width, before.panel_width);
  EXPECT_EQ(st.panel.panel_height, before.panel_height);
  EXPECT_EQ(st.panel.panel2_width, before.panel2_width);
}

TEST_F(SlotPanel, TimeBoxWidthIsFixedByTheFirstLayout) {
  struct {
    bool eng;
    const char* combo4;
    int width;
  } cases[] = {{true, "", 128}, {false, "", 95}, {false, "パステル", 105}, {false, "ダーク", 95}};
  for (const auto& c : cases) {
    // The first BZset_x fixes the width for the life of a session, so each case needs a new one.
    // It shares the host and the drive with the fixture's session.
    Session t{ui, drive.path()};
    t.app.eng_mode = c.eng;
    t.win.combo4_text = c.combo4;
    BZset_x(t);
    EXPECT_EQ(t.solver.slot_tab.panel.time_width, c.width) << c.combo4;
    EXPECT_FALSE(t.solver.slot_tab.panel.no_check);
    // A later change of language keeps it.
    t.app.eng_mode = !c.eng;
    BZset_x(t);
    EXPECT_EQ(t.solver.slot_tab.panel.time_width, c.width);
  }
}

TEST_F(SlotPanel, ColumnsAndPanelsFollowTheBudget) {
  st.panel.right_limit = 1000;
  st.panel.panel_left = 2;
  s.app.eng_mode = true;
  BZset_x(s);
  // A reference, not a copy: the checks after the second BZset_x read the new layout through it.
  const SlotPanelLayout& p = st.panel;
  EXPECT_EQ(p.panel_width, 620);  // max(500 + 80, 620)
  // The second panel starts one past the first, 2 + 620 + 1 = 623, and ends one short of the
  // limit, 1000 - 623 - 1 = 376 wide.
  EXPECT_EQ(p.panel2_left, 623);
  EXPECT_EQ(p.panel2_width, 376);
  // The columns are laid from the right inside the panel width less 8: 612 gives a size column at
  // 554, a time column at 425 and 403 left for the file box. The second panel does the same from
  // 368, giving 215 and 194.
  EXPECT_EQ(p.size_left, 612 - 55 - 3);
  EXPECT_EQ(p.time_left, p.size_left - 128 - 1);
  EXPECT_EQ(p.file_width, p.time_left - 21 - 1);
  EXPECT_EQ(p.size2_left, 368 - 150 - 3);
  EXPECT_EQ(p.static_width, p.size2_left - 21);
  // This edition changes the margin and the minimum width, and narrows both size columns to 50.
  s.app.edition = Edition::RNVetch;
  BZset_x(s);
  EXPECT_EQ(p.panel_width, 530);  // max(500 + 30, 420)
  EXPECT_EQ(p.size_width, 50);
  EXPECT_EQ(p.size2_width, 50);
}

TEST_F(SlotPanel, AnalysisKindRadiosPair) {
  // The two clicks exclude each other: the first turns the save box on and enables it while the
  // delete box is disabled, and the second reverses all of that.
  Radio_netu_nomiClick(s);
  EXPECT_FALSE(st.radio_stress);
  EXPECT_TRUE(st.panel.save_ondo && st.panel.save_ondo_enabled);
  EXPECT_FALSE(st.panel.delete_ondo_enabled);
  radio_StressClick(s);
  EXPECT_TRUE(st.radio_stress);
  EXPECT_FALSE(st.panel.save_ondo || st.panel.save_ondo_enabled);
  EXPECT_TRUE(st.panel.delete_ondo_enabled);
}

TEST_F(SlotPanel, AllClearRemovesUncheckedAndCompacts) {
  // Slot 2 alone is unchecked, so it is the one to go, and slot 3 has to close the gap.
  for (int k = 1; k <= 3; ++k) fill(k, k != 2);
  // Slot 1 survives the removal, so finding its batch-making text empty afterwards proves that
  // kept slots lose their batch texts as well.
  st.slot_batch_make[1] = "make1";
  st.rows[1].batch_make = "make1";
  // One queued yes for the one question; a declined question would leave the table as it was.
  ui.queued_answers = {true};
  EXPECT_TRUE(Button7Click(s));
  ASSERT_EQ(ui.questions.size(), 1u);
  EXPECT_EQ(ui.questions[0], "（チェックマーク外れた）登録を、すべて消去します。　よろしいですか？");
  EXPECT_FALSE(st.panel.button7_pressed);
  expect_moved(1, 1);
  // The old slot 3 is now in slot 2, and slots 3 to 8 must be free, so no second copy stays behind
  // at the old place.
  expect_moved(2, 3);
  for (int m = 3; m <= 8; ++m) expect_free(m);
  EXPECT_EQ(st.batch_slot, 2);
  EXPECT_EQ(st.saved_batch_slot, 2);
  EXPECT_TRUE(st.rows[1].checked && st.rows[2].checked);
  for (int k = 1; k <= 8; ++k) {
    const auto uk = static_cast<std::size_t>(k);
    EXPECT_TRUE(st.slot_batch_file[uk].empty() && st.slot_batch_make[uk].empty()) << k;
    EXPECT_TRUE(st.rows[uk].batch_make.empty() && st.rows[uk].static_name.empty()) << k;
  }
  EXPECT_EQ(st.panel.rows, 3);
}

TEST_F(SlotPanel, AllClearDeclinedOrNothingToClear) {
  for (int k = 1; k <= 3; ++k) fill(k, k != 2);
  // Both are copies, taken before the click, so a change in the session cannot slip into the
  // expected values.
  const SlotTable before = st;
  const auto codes = s.solver_pick.solver_code;
  // No answer is queued, which the host takes as no. The return value is still true, so it does
  // not tell whether something was removed.
  EXPECT_TRUE(Button7Click(s));  // answered NO
  EXPECT_EQ(ui.questions.size(), 1u);
  for (int k = 1; k <= 8; ++k) {
    const auto uk = static_cast<std::size_t>(k);
    EXPECT_EQ(st.slot_file[uk], before.slot_file[uk]);
    EXPECT_EQ(st.rows[uk].name, before.rows[uk].name);
    EXPECT_EQ(st.rows[uk].checked, before.rows[uk].checked);
  }
  EXPECT_EQ(s.solver_pick.solver_code, codes);
  EXPECT_EQ(st.batch_slot, 3);

  // Only slot 6 unchecked: slots 1-4 decide, so nothing is asked.
  for (int k = 1; k <= 8; ++k) fill(k, k != 6);
  // The host keeps the first question in its list, so a count still at 1 means that no second one
  // was asked. This time the click returns false.
  EXPECT_FALSE(Button7Click(s));
  EXPECT_EQ(ui.questions.size(), 1u);
  EXPECT_EQ(st.rows[6].name, "d6.inp");
}

TEST_F(SlotPanel, ForcedRemovalRotatesOutTheOldestSlot) {
  for (int k = 1; k <= 8; ++k) fill(k);
  // A deck that no slot holds, which makes the removal drop slot 1 alone and shift the other seven
  // down, old slot 2 into slot 1 and old slot 8 into slot 7.
  s.output.out_name[1] = "C:\\w\\new.inp";
  EXPECT_TRUE(t_sakujyo(s, 1));
  EXPECT_TRUE(ui.questions.empty());
  for (int n = 1; n <= 7; ++n) {
    expect_moved(n, n + 1);
    // Even though fill checked the rows, the shifted ones end up unchecked.
    EXPECT_FALSE(st.rows[static_cast<std::size_t>(n)].checked) << n;
  }
  expect_free(8);
  EXPECT_EQ(st.batch_slot, 7);
}

TEST_F(SlotPanel, SavingANinthDeckForcesTheRemoval) {
  for (int k = 1; k <= 8; ++k) fill(k);
  const std::string deck = test::drive_file(drive.path(), "w/new.inp", "*STEP\n");
  s.output.out_name[1] = deck;
  // Entry 10 lies outside the slots 1 to 8 and holds the code of the deck being saved.
  s.solver_pick.solver_code[10] = 40;
  register_saved_deck(s, deck);
  EXPECT_TRUE(ui.questions.empty());
  // With eight slots full, the save itself makes room: the old slot 1 goes, the rest move down,
  // and the new deck takes slot 8, so the count is 8 again.
  expect_moved(1, 2);
  EXPECT_FALSE(st.rows[1].checked);
  EXPECT_EQ(st.slot_file[8][1], deck);
  EXPECT_EQ(st.batch_slot, 8);
}

TEST_F(SlotPanel, ForcedRemovalOfTheSameDeckClearsAll) {
  for (int k = 1; k <= 8; ++k) fill(k);
  // The output name equals the deck in slot 8, unlike in the rotation test above, and this one
  // difference turns the forced removal from one slot into all eight.
  s.output.out_name[1] = st.slot_file[8][1];
  EXPECT_TRUE(t_sakujyo(s, 1));
  EXPECT_TRUE(ui.questions.empty());
  for (int m = 1; m <= 8; ++m) expect_free(m);
  EXPECT_EQ(st.batch_slot, 0);
  EXPECT_EQ(st.panel.rows, 2);
}

TEST_F(SlotPanel, FileBoxesIgnoreDoubleClicksDuringASeries) {
  // While b_teisi_shown is set, the double click must not touch the slot, even with an existing
  // deck.
  s.solver.b_teisi_shown = true;
  const std::string deck = test::drive_file(drive.path(), "w/a.inp", "*STEP\n");
  bfeDblClick(s, 2, deck);
  EXPECT_TRUE(st.slot_file[2][1].empty());
  s.solver.b_teisi_shown = false;
  // The extension has to match the deck's, or the registration would refuse it.
  s.solver_pick.data_ext = ".inp";
  bfeDblClick(s, 6, deck);
  EXPECT_EQ(st.slot_file[6][1], deck);
  EXPECT_TRUE(st.rows[6].checked);
  // The count is the highest slot in use, not the number of decks: with slots 1 to 5 empty it
  // becomes 6, and the panel shows 7 rows.
  EXPECT_EQ(st.batch_slot, 6);
  EXPECT_EQ(st.panel.rows, 7);
}

TEST_F(SlotPanel, SecondPanelToggles) {
  CheckBox2Click(s);  // the box is hidden: nothing
  EXPECT_FALSE(st.panel2_shown);
  st.panel.check_box2_shown = true;
  batch_infClick(s);
  // The panel, the lowered button and the check box have to change together in both directions, or
  // the controls would show a state the panel is not in.
  EXPECT_TRUE(st.panel2_shown && st.panel.batch_inf_lowered && st.panel.check_box2_checked);
  batch_infClick(s);
  EXPECT_FALSE(st.panel2_shown || st.panel.batch_inf_lowered || st.panel.check_box2_checked);
  bpanel_hClick(s);
  EXPECT_TRUE(st.panel_shown);
  bpanel_hClick(s);
  EXPECT_FALSE(st.panel_shown);
}

}  // namespace
}  // namespace kv::solver
