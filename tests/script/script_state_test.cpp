/*
 * Checks the table sizes of the script state and what each reset clears or leaves. The tests put
 * marks into the tables, call a reset and read the marks back. reset_for_run takes the whole
 * session because it also clears flags held outside the script state, while the smaller resets
 * work on the script state alone. What a run start clears in the memo cells depends on the stores
 * made before it, so the order of stores and resets inside a test matters.
 */
#include "script/script_state.h"
#include "script/memo_cells.h"

#include <gtest/gtest.h>

#include "main_window/main_window_state.h"
#include <array>
#include <utility>
#include <vector>
#include "session/session.h"
#include "support/test_support.h"

namespace kv::script {
namespace {

class ScriptStateTest : public ::testing::Test {
 protected:
  platform::HeadlessUiHost ui;
  test::TempDir dir;
  Session s{ui, dir.path()};
  ScriptState& st = s.script;
};

TEST_F(ScriptStateTest, TablesReachTheirLastEntries) {
  // Sizes are one above the last index, as entry 0 exists too: 200001 entries serve 0 to 200000,
  // the value of list_max.
  EXPECT_EQ(st.List_to_Memo.size(), 200001u);
  EXPECT_EQ(st.List_to_File.size(), 200001u);
  EXPECT_EQ(st.Memo_to_vlist.last_row(), 9000);
  EXPECT_EQ(st.Memo_to_vlist.last_col(), 201);
  EXPECT_EQ(st.Vname.size(), 202u);
  EXPECT_EQ(st.hensuu_name.size(), 2501u);
  EXPECT_EQ(st.jyousuu_src.size(), 2501u);
  EXPECT_EQ(st.arr_value.last_row(), 50);
  EXPECT_EQ(st.arr_value.last_col(), 15100);
  EXPECT_EQ(st.para_cell_opt.size(), 101u);
  EXPECT_EQ(st.eq_n.size(), 2001u);
  EXPECT_EQ(st.line_tok.size(), 21u);
  EXPECT_EQ(st.list_max, 200000);
  EXPECT_EQ(st.script_limit[0], 1780);
  EXPECT_EQ(st.script_limit[1], 2500);
  EXPECT_EQ(st.moji_123[9], "*");
  EXPECT_EQ(memo_to_vlist(st, 9000, 201), 0);  // 0 before the first run
}

TEST_F(ScriptStateTest, RunStartResetsTheRunTablesAndKeepsTheRest) {
  st.line_tok[1] = "abc";
  st.len_buf[1] = 3;
  st.use_p = true;
  st.hensuu_count = 40;
  st.table_read = true;
  st.arr_count = 3;
  st.arr_value(2, 0) = 5;
  st.arr_value(2, 1) = 6;
  st.arr_value(50, 15100) = 7;
  st.tpara_link[200].first = 4;
  st.para_line_count = 2;
  st.para_name[1][0] = "110";
  st.para_name[1][1] = "p1";
  st.para_name[100][10] = "p2";
  st.para_suffix[0] = "-case1.txt";
  st.tikan_count = 9;
  st.jyousuu_count = 2;
  st.jyousuu_name[1] = "len";
  st.jyousuu_name[1780] = "last";
  // Marks on both sides of the cleared stretch: 1781 and 1798 are emptied, while 1780, the value
  // of script_limit[0], and 1799 keep their text.
  st.jyousuu_name[1781] = "x";
  st.jyousuu_name[1798] = "y";
  st.jyousuu_name[1799] = "z";
  st.table_x_link[1][1] = {3, 4};
  st.if_depth = 2;
  // The two rows of flags start out opposite, row 1 false and row 2 true, so each mark is the
  // reverse of its start value.
  st.if_flags[1][2] = true;
  st.if_flags[2][2] = false;
  st.loop_active[3] = true;
  st.loop_tab.start[3] = 4;
  st.loop_tab.last[3] = 9;
  st.loop_start_line[3] = 12;
  st.process_list.push_back("old");
  st.msg_no = 0;
  st.msg_calls = 5;
  st.err_flag = true;
  st.err_msg_no = 3;
  s.app.stop_flag = true;
  s.status.error_box_shown = true;
  st.quit_count = {2, 3};
  st.script_version = 1.5;
  st.moji_123_enabled = true;
  set_memo_to_vlist(st, 0, 1, 8);
  set_memo_to_vlist(st, 1, 1, 8);
  set_memo_to_vlist(st, 9000, 101, 8);

  reset_for_run(s);

  EXPECT_EQ(st.msg_no, -1);
  EXPECT_EQ(st.msg_calls, 0);
  EXPECT_EQ(st.err_msg_no, 0);
  EXPECT_TRUE(st.process_list.empty());
  EXPECT_FALSE(st.err_flag);
  EXPECT_FALSE(s.app.stop_flag);
  EXPECT_FALSE(s.status.error_box_shown);
  EXPECT_EQ(st.hensuu_count, 0);
  EXPECT_FALSE(st.table_read);
  EXPECT_EQ(st.arr_count, 0);
  EXPECT_EQ(st.arr_value(2, 0), 5);  // position 0 is never reset
  EXPECT_EQ(st.arr_value(2, 1), 0);
  EXPECT_EQ(st.arr_value(50, 15100), 0);
  EXPECT_EQ(st.tpara_link[200].first, 0);
  EXPECT_EQ(st.para_line_count, 0);
  EXPECT_EQ(st.para_name[1][0], "110");
  EXPECT_EQ(st.para_name[1][1], "");
  EXPECT_EQ(st.para_name[100][10], "");
  EXPECT_EQ(st.tikan_count, 0);
  EXPECT_EQ(st.jyousuu_count, 2);
  EXPECT_EQ(st.jyousuu_name[1], "len");
  EXPECT_EQ(st.jyousuu_name[1780], "last");
  EXPECT_EQ(st.jyousuu_name[1781], "");
  EXPECT_EQ(st.jyousuu_name[1798], "");
  EXPECT_EQ(st.jyousuu_name[1799], "z");
  EXPECT_EQ(st.table_x_link[1][1].cell, 3);
  EXPECT_EQ(st.if_depth, 0);
  for (int d = 0; d < kIfEntries; ++d) {
    EXPECT_FALSE(st.if_flags[1][d]);
    EXPECT_TRUE(st.if_flags[2][d]);
  }
  EXPECT_FALSE(st.any_loop_active());
  EXPECT_EQ(st.loop_tab.start[3], 1);
  EXPECT_EQ(st.loop_tab.last[3], 1);
  EXPECT_EQ(st.loop_start_line[3], 0);
  EXPECT_EQ(st.quit_count[0], 0);
  EXPECT_EQ(st.quit_count[1], 3);
  EXPECT_EQ(st.script_version, 0);
  EXPECT_FALSE(st.moji_123_enabled);
  EXPECT_EQ(memo_to_vlist(st, 0, 1), 8);  // line 0 is left
  EXPECT_EQ(memo_to_vlist(st, 1, 1), -1);
  EXPECT_EQ(memo_to_vlist(st, 9000, 101), -1);
  // Untouched by the run start.
  EXPECT_EQ(st.line_tok[1], "abc");
  EXPECT_EQ(st.len_buf[1], 3);
  EXPECT_TRUE(st.use_p);
  EXPECT_EQ(st.para_suffix[0], "-case1.txt");
}

TEST_F(ScriptStateTest, RunStartClearsEveryReadColumnInUse) {
  // Reads 150 and 201 lie past the 101 reads that the first run start clears in any case, so they
  // turn to -1 only if the clear follows the highest read stored.
  set_memo_to_vlist(st, 5, 150, 7);
  set_memo_to_vlist(st, 9000, 201, 9);
  reset_for_run(s);
  EXPECT_EQ(memo_to_vlist(st, 5, 150), -1);
  EXPECT_EQ(memo_to_vlist(st, 9000, 201), -1);
  // And again after a run that used fewer reads.
  set_memo_to_vlist(st, 5, 120, 3);
  reset_for_run(s);
  EXPECT_EQ(memo_to_vlist(st, 5, 120), -1);
}

// A cell reads -1 once a clear reached it and 0 before: the first run start
// clears reads 1..101 of every line, later ones the lines and reads in use;
// line 0 is left to the lighter start.
TEST_F(ScriptStateTest, MemoCellsReadAsTheClearsLeftThem) {
  EXPECT_EQ(memo_to_vlist(st, 5, 1), 0);
  reset_for_run(s);
  struct Cell {
    int line, read, want;
  };
  for (Cell c : {Cell{5, 1, -1}, {9000, 101, -1}, {5, 102, 0}, {0, 1, 0}, {0, 0, 0}})
    EXPECT_EQ(memo_to_vlist(st, c.line, c.read), c.want) << c.line << "," << c.read;
  set_memo_to_vlist(st, 5, 150, 0);
  set_memo_to_vlist(st, 4, 2, -1);
  set_memo_to_vlist(st, 0, 3, 6);
  EXPECT_EQ(memo_to_vlist(st, 5, 150), 0);
  EXPECT_EQ(memo_to_vlist(st, 4, 2), -1);
  reset_for_run(s);
  for (Cell c : {Cell{5, 150, -1}, {1, 150, -1}, {6, 150, 0}, {6, 101, -1}, {0, 3, 6}, {4, 2, -1}})
    EXPECT_EQ(memo_to_vlist(st, c.line, c.read), c.want) << c.line << "," << c.read;
  reset_for_prepost(st);
  for (Cell c : {Cell{0, 1, -1}, {0, 2, 0}, {0, 3, 6}, {1000, 1, -1}})
    EXPECT_EQ(memo_to_vlist(st, c.line, c.read), c.want) << c.line << "," << c.read;
}

TEST_F(ScriptStateTest, MemoCellsOutsideTheTableAreNotWritten) {
  for (auto [line, read] : {std::pair{-1, 1}, {9001, 1}, {5, 0}, {5, 202}, {1 << 30, 1}})
    set_memo_to_vlist(st, line, read, 4);
  // A refused store must not widen the range the next run start clears.
  EXPECT_EQ(st.vlist_read_used, 0);
  set_memo_to_vlist(st, 9000, 201, 4);
  EXPECT_EQ(memo_to_vlist(st, 9000, 201), 4);
}

TEST_F(ScriptStateTest, LighterStartResetsTheFirstReadOfTheFirstLines) {
  set_memo_to_vlist(st, 0, 1, 5);
  set_memo_to_vlist(st, 1000, 1, 5);
  set_memo_to_vlist(st, 1001, 1, 5);
  set_memo_to_vlist(st, 0, 2, 5);
  reset_for_prepost(st);
  EXPECT_EQ(memo_to_vlist(st, 0, 1), -1);
  EXPECT_EQ(memo_to_vlist(st, 1000, 1), -1);
  EXPECT_EQ(memo_to_vlist(st, 1001, 1), 5);
  EXPECT_EQ(memo_to_vlist(st, 0, 2), 5);
}

TEST_F(ScriptStateTest, RunLoopStartAndParameterLifecycle) {
  st.skip_m = true;
  st.goto_label = "lab";
  st.eq_n[0] = 3;
  st.eq_n[2000] = 4;
  reset_run_loop(st);
  EXPECT_FALSE(st.skip_m);
  EXPECT_EQ(st.goto_label, "");
  EXPECT_EQ(st.eq_n[0], 0);
  EXPECT_EQ(st.eq_n[2000], 0);

  st.jyousuu_count = 2;
  st.jyousuu_value[1] = 1.5;
  st.jyousuu_value[2] = 2.5;
  st.jyousuu_value[3] = 3.5;
  st.jyousuu_flag[1] = st.jyousuu_flag[2] = st.jyousuu_flag[3] = 1;
  // False clears the flags of entries 1 to jyousuu_count and saves nothing; true copies the values
  // of those entries into jyousuu_saved. With a count of 2, entry 3 takes part in neither.
  finish_run_parameters(st, false);
  EXPECT_EQ(st.jyousuu_flag[2], 0);
  EXPECT_EQ(st.jyousuu_flag[3], 1);  // beyond the count
  EXPECT_EQ(st.jyousuu_saved[1], 0);
  finish_run_parameters(st, true);
  EXPECT_EQ(st.jyousuu_saved[2], 2.5);
  EXPECT_EQ(st.jyousuu_saved[3], 0);

  st.readpara_count = 4;
  st.fukugen_value[0] = 2;
  clear_named_parameters(st);
  EXPECT_EQ(st.jyousuu_count, 0);
  EXPECT_EQ(st.readpara_count, 0);
  EXPECT_EQ(st.fukugen_value[0], 0);
  EXPECT_EQ(st.jyousuu_value[1], 1.5);  // only the counts
}

TEST_F(ScriptStateTest, ClearedMessageListReusesItsEntries) {
  // Long enough that common std::string implementations keep it on the heap; an equal data pointer
  // after the reset then points to the old entry's buffer being used again.
  std::string long_text(200, 'a');
  st.process_list.push_back(long_text);
  const char* buffer = st.process_list[0].data();
  reset_for_run(s);
  st.process_list.push_back(long_text);
  EXPECT_EQ(st.process_list.size(), 1);
  EXPECT_EQ(st.process_list[0].data(), buffer);
  EXPECT_EQ(st.process_list[0], long_text);
}

// Run after run the stores reach other rows; every run start leaves positions
// 1.. of every array zero and positions 0 as they were, whichever rows the
// runs before reached (a store one position past a row included).
TEST_F(ScriptStateTest, RunStartClearsWhateverRowsTheRunsReached) {
  struct Store {
    int row, pos;
    double v;
  };
  const std::vector<std::vector<Store>> runs = {
      {{1, 1, 1}, {1, 15100, 2}},
      {{7, 3, 3}},
      {},
      {{50, 15100, 4}, {2, 0, 5}},
      {{3, 15101, 6}, {3, 15100, 7}},  // the first spills into row 4, position 0
      {{4, 9, 8}, {20, 1, 9}},
  };
  std::array<double, kArrLast + 2> zeroth{};
  for (const auto& run : runs) {
    for (const Store& w : run) {
      if (w.pos <= kArrPositions) st.arr_value(w.row, w.pos) = w.v;
      else st.arr_value.row(w.row)[w.pos] = w.v;
    }
    // Taken after the stores and before the reset, as the stores may change position 0 themselves.
    // The const view keeps these reads from being a non-const access to rows the run did not store
    // to.
    for (int a = 1; a <= kArrLast; ++a) zeroth[static_cast<std::size_t>(a)] = std::as_const(st.arr_value)(a, 0);
    reset_for_run(s);
    const auto& v = std::as_const(st.arr_value);
    for (int a = 1; a <= kArrLast; ++a) {
      ASSERT_EQ(v(a, 0), zeroth[static_cast<std::size_t>(a)]) << a;
      // ASSERT stops at the first bad value; EXPECT could report up to 50 * 15100 = 755000 of them
      // for each run.
      for (int p = 1; p <= kArrPositions; ++p) ASSERT_EQ(v(a, p), 0.0) << a << " " << p;
    }
  }
  EXPECT_EQ(std::as_const(st.arr_value)(2, 0), 5);
  EXPECT_EQ(std::as_const(st.arr_value)(4, 0), 6);
}

}  // namespace
}  // namespace kv::script
