#include "script/script_state.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "script/card_template.h"
#include "script/memo_cells.h"
#include "session/session.h"

namespace kv::script {

std::string& TextList::append() {
  if (static_cast<std::size_t>(count_) == items_.size()) items_.emplace_back();
  std::string& s = items_[static_cast<std::size_t>(count_++)];
  s.clear();
  return s;
}

ScriptState::ScriptState()
    : List_to_Memo(kListLast + 1),
      List_to_File(kListLast + 1),
      Memo_to_vlist(kMemoLineLast, kReadLast),
      hensuu_name(kNameSlots + 1),
      hensuu_value(kNameSlots + 1, 0.0),
      hensuu_src(kNameSlots + 1),
      jyousuu_name(kNameSlots + 1),
      jyousuu_value(kNameSlots + 1, 0.0),
      jyousuu_flag(kNameSlots + 1, 0),
      jyousuu_src(kNameSlots + 1),
      jyousuu_saved(kNameSlots + 1, 0.0),
      readpara_name(kNameSlots + 1),
      readpara_value(kNameSlots + 1, 0.0),
      para_name(kParaLines + 1),
      para_value(kParaLines + 1),
      para_base_value(kParaLines + 1),
      para_changed(kParaLines + 1),
      para_cell_opt(kParaLines + 1),
      para_cell_csys(kParaLines + 1),
      para_hint(kParaLines + 1),
      arr_value(kArrLast, kArrPositions),
      eq_n(kEqNLast + 1, 0) {
  for (auto& row : para_value) row.fill(0.0);
  for (auto& line : para_cell_opt)
    for (auto& cell : line) cell.fill(0.0);
  for (auto& line : para_cell_csys)
    for (auto& cell : line) cell.fill(0.0);
  moji_123.fill("*");
  // A loop level that never ran still divides by a step of 1.
  for (int k = 1; k <= kLoopLevels; ++k) {
    loop_tab.start[k] = 1;
    loop_tab.last[k] = 1;
    loop_tab.step[k] = 1;
  }
  henkan_buf2_card = [](Session& s, int i, std::string_view t) { return script::henkan_buf2_card(s, i, t); };
}

bool ScriptState::any_loop_active() const {
  for (int k = 1; k <= kLoopLevels; ++k)
    if (loop_active[k]) return true;
  return false;
}

namespace {
// Memo_to_vlist holds a message m >= 0 as m + 1 and a negative one as
// itself, so that a cleared cell is a zero byte and a clear hands whole pages
// back instead of writing -1 into 9,000 lines. A zero cell reads -1 where a
// clear reached it and 0 where none did: column 0 (no read) of line r >= 1
// notes reads 1..n of that line cleared, cell (0, 0) twice the reads every
// line had cleared plus 1 when the lighter start cleared read 1 of line 0.
int cleared_reads(const ScriptState& st, int line) {
  const int all = st.Memo_to_vlist(0, 0);
  return line == 0 ? (all & 1) : std::max(all >> 1, st.Memo_to_vlist(line, 0));
}
}  // namespace

void set_memo_to_vlist(ScriptState& st, int line, int read, int msg) {
  // Column 0 is no read: a message written before any file was read has no cell.
  if (read < 1 || !st.Memo_to_vlist.contains(line, read)) return;
  st.Memo_to_vlist(line, read) = msg >= 0 ? msg + 1 : msg;
  st.vlist_read_used = std::max(st.vlist_read_used, read);
  st.vlist_line_used = std::max(st.vlist_line_used, line);
}

int memo_to_vlist(const ScriptState& st, int line, int read) {
  if (read < 1 || !st.Memo_to_vlist.contains(line, read)) return 0;
  const int held = st.Memo_to_vlist(line, read);
  if (held != 0) return held > 0 ? held - 1 : held;
  return read <= cleared_reads(st, line) ? -1 : 0;
}

void reset_for_run(Session& s) {
  ScriptState& st = s.script;

  st.hensuu_count = 0;
  st.table_read = false;

  st.arr_count = 0;
  // Positions 1.. of every array; position 0 of each stays. Rows no store
  // reached since the last clear read zero already. The rows a run stored in
  // are zeroed where they lie: handing their pages back would only have the
  // next run fault them in again. One row more is cleared (its pages, if
  // any, go back), as a store may end one position past its row.
  const int used = std::min(st.arr_value.rows_used(), kArrLast);
  for (int a = 1; a <= used; ++a) std::fill_n(st.arr_value.row(a) + 1, kArrPositions, 0.0);
  if (used < kArrLast) st.arr_value.zero_span(used + 1, 1, used + 1, kArrPositions);
  st.arr_value.forget_rows();
  st.tpara_link[kTparaLast].first = 0;

  st.para_line_count = 0;
  st.tikan_count = 0;
  st.para_combo.clear();
  st.para_group[0] = 0;  // the largest group of this run
  for (int l = 1; l <= kParaLines; ++l)
    for (int c = 1; c <= kParaCells; ++c) st.para_name[static_cast<std::size_t>(l)][c].clear();
  int spill_from = std::clamp(st.script_limit[0] + 1, 1, kNameSlots + 1);
  int spill_to = std::min(spill_from + kParamNameSpill - 1, kNameSlots);
  for (int k = spill_from; k <= spill_to; ++k) st.jyousuu_name[static_cast<std::size_t>(k)].clear();

  st.if_depth = 0;
  st.if_flags[1].fill(false);
  st.if_flags[2].fill(true);
  for (int k = 1; k <= kLoopLevels; ++k) st.loop_active[k] = false;
  // Levels 1 to 4 only: level 5 keeps the counters of the previous run.
  for (int k = 1; k <= 4; ++k) {
    st.loop_tab.start[k] = 1;
    st.loop_tab.last[k] = 1;
    st.loop_start_line[k] = 0;
  }

  st.msg_no = -1;
  st.msg_calls = 0;
  st.err_msg_no = 0;
  st.process_list.clear();
  st.process_list_yellow = false;
  st.err_flag = false;
  s.app.stop_flag = false;
  s.status.error_box_shown = false;
  st.quit_count[0] = 0;

  // Every read column a message may have reached, not only the first 101:
  // a later run with fewer reads must not find stale message numbers there.
  // Lines no message reached since the last reset are clear already, so only
  // those up to the highest one written are cleared again (all of them the
  // first time). A clear zeroes whole rows, as no message lies beyond
  // vlist_read_used, and the rows' cleared reads are noted per line.
  int cols = std::max(kRunResetReads, std::min(st.vlist_read_used, kReadLast));
  const int lines = std::clamp(st.vlist_line_used, 0, kMemoLineLast);
  if (lines >= 1) {
    // Column 0 of each line keeps what earlier clears reached.
    // None before the first clear or lighter start, which mark cell (0, 0).
    std::vector<std::pair<int, int>> noted;
    if (st.Memo_to_vlist(0, 0) != 0)
      for (int line = 1; line <= lines; ++line)
        if (const int c = st.Memo_to_vlist(line, 0); c != 0) noted.emplace_back(line, c);
    // A clear of the whole table gives its pages back; a clear of the lines
    // a run used writes only the columns it reached, on pages already taken,
    // so that run after run does not take every page again.
    if (lines == kMemoLineLast) {
      st.Memo_to_vlist.zero_span(1, 0, lines, kReadLast);
      int& all = st.Memo_to_vlist(0, 0);
      all = (std::max(all >> 1, cols) << 1) | (all & 1);
      for (auto [line, c] : noted) st.Memo_to_vlist(line, 0) = c;
    } else {
      for (int line = 1; line <= lines; ++line) {
        int* row = st.Memo_to_vlist.row(line);
        std::fill_n(row + 1, cols, 0);
        row[0] = cols;
      }
      for (auto [line, c] : noted) st.Memo_to_vlist(line, 0) = std::max(c, cols);
    }
  }
  st.vlist_read_used = 0;
  st.vlist_line_used = 0;

  st.script_version = 0;
  st.edit_ver = "0.000";
  st.moji_123_enabled = false;

  for (int k = 1; k <= 3; ++k) st.script_dir[static_cast<std::size_t>(k)].clear();
  st.script_path_mode = 0;
  st.side_block_loaded = false;
  st.load_count = 0;
  st.loop_check_stack[0] = 0;
}

void reset_for_prepost(ScriptState& st) {
  st.Memo_to_vlist(0, 1) = 0;
  st.Memo_to_vlist(0, 0) |= 1;
  for (int line = 1; line <= kPrepostResetLines; ++line) {
    st.Memo_to_vlist(line, 1) = 0;
    int& c = st.Memo_to_vlist(line, 0);
    c = std::max(c, 1);
  }
}

void reset_run_loop(ScriptState& st) {
  st.skip_m = false;
  st.goto_label.clear();
  std::fill(st.eq_n.begin(), st.eq_n.end(), 0);
}

void clear_named_parameters(ScriptState& st) {
  st.jyousuu_count = 0;
  st.readpara_count = 0;
  st.fukugen_value[0] = 0;
}

void finish_run_parameters(ScriptState& st, bool save_values) {
  int n = std::clamp(st.jyousuu_count, 0, kNameSlots);
  for (int k = 1; k <= n; ++k) {
    std::size_t i = static_cast<std::size_t>(k);
    st.jyousuu_flag[i] = 0;
    if (save_values) st.jyousuu_saved[i] = st.jyousuu_value[i];
  }
  for (int l = 1; l <= std::min(st.para_line_count, kParaLines); ++l) st.para_changed[static_cast<std::size_t>(l)].fill(0);
}

}  // namespace kv::script
