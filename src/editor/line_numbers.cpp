/*
 * Adds and strips the line-number prefix of the script memo, checks and rebuilds its indentation,
 * and leads from a memo line to its message in the last run. a_indentClick chains the first parts:
 * Auto_Indent_check has to pass, Auto_Indent then rewrites the lines without prefixes, and
 * Auto_Num puts the numbers back when they are shown. These passes edit memo_macro in place, so
 * the line offsets are rebuilt before a caret is handed back. The check and the indentation split
 * a line with Define_buf2x and read line_tok, so the tokens must be used before the next split.
 */
#include "editor/line_numbers.h"

#include <algorithm>
#include <optional>

#include "common/editor_state.h"
#include "common/window_asks.h"
#include "editor/output_link.h"
#include "editor/script_files.h"
#include "model/text.h"
#include "run/script_paths.h"
#include "script/memo_cells.h"
#include "script/messages.h"
#include "script/tokenizer.h"
#include "session/session.h"

namespace kv::editor {
namespace {

constexpr std::string_view kIndentUnit = "   ";
constexpr std::string_view kFullWidthBlank = "　";

// Index of the last line holding at least one byte; -1 when none does.
int last_filled(const std::vector<std::string>& lines) {
  for (int k = static_cast<int>(lines.size()) - 1; k >= 0; --k)
    if (!lines[static_cast<std::size_t>(k)].empty()) return k;
  return -1;
}

// The caret back on the Edit_Num line when it lies within 0..last.
LineSelection caret_back(Session& s, int last) {
  // The rebuild is needed even when no line was added: memo_macro_focus compares just the line
  // count, so offsets made stale by longer or shorter lines would go unnoticed there.
  memo_macro_selset_form2(s);
  const int n = s.script.edit_num_line;
  if (n >= 0 && n <= last && n < static_cast<int>(s.script.memo_macro.size())) return memo_macro_focus(s, n);
  return {};
}

// The leading half- and full-width blanks; a line of nothing else keeps them.
void drop_leading_blanks(std::string& t) {
  std::size_t p = 0;
  while (p < t.size()) {
    if (t[p] == ' ') ++p;
    else if (std::string_view(t).substr(p, 2) == kFullWidthBlank) p += 2;
    else break;
  }
  if (p < t.size()) t.erase(0, p);
}

// Every trailing "," and every blank standing right after a "," goes.
void drop_trailing_separators(std::string& t) {
  // Works from the end one byte at a time: "a, ," shrinks to "a", while "a,  " with two blanks
  // stays, because its last blank follows a blank. A CP932 trail byte is never below 0x40, so a
  // comma or blank found here is not half of a character.
  while (!t.empty()) {
    if (t.back() == ',') t.pop_back();
    else if (t.back() == ' ' && t.size() >= 2 && t[t.size() - 2] == ',') t.pop_back();
    else break;
  }
}

bool is_move_node(const std::string& item0, const std::string& lc0) {
  return item0 == "節点移動" || lc0.starts_with("move_node") || lc0.starts_with("movenode");
}

}  // namespace

std::string number_prefix(int L) {
  std::string digits = std::to_string(L);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return digits + "| ";
}

void number_lines(std::vector<std::string>& lines, bool on, int j1) {
  int last = last_filled(lines);
  if (last < 0) last = std::min(10, static_cast<int>(lines.size()) - 1);
  for (int L = std::max(j1, 0); L <= last; ++L) {
    std::string& line = lines[static_cast<std::size_t>(L)];
    // Measuring the old prefix first makes the pass repeatable: after an inserted line, "0007| x"
    // at index 8 becomes "0008| x" and not a line with two prefixes.
    const std::size_t old = number_prefix_length(line);
    if (on) line.replace(0, old, number_prefix(L));
    else line.erase(0, old);
  }
}

LineSelection Auto_Num(Session& s, int j1) {
  const bool on = s.editor.line_numbers_shown;
  auto& memo = s.script.memo_macro;
  number_lines(memo, on, j1);
  app::ask_main_window(s, &app::WindowAsks::number_script_display, on, j1);
  // Looked up again after the pass, since numbering fills lines that were empty and stripping can
  // empty them.
  int last = last_filled(memo);
  if (last < 0) last = 10;
  return caret_back(s, last);
}

bool Auto_Indent_check(Session& s) {
  auto& st = s.script;
  int level = 0;
  std::optional<int> bad;
  bool ok = true;
  const auto& memo = st.memo_macro;
  for (int i = 0; i < static_cast<int>(memo.size()); ++i) {
    const std::string& line = memo[static_cast<std::size_t>(i)];
    if (widget_length(line) < 3) continue;
    script::Define_buf2x(s, 0, line);
    const std::string lc0 = model::lower_copy(st.line_tok[0]);
    // "loopend" also starts with "loop", so the opening test below leaves out words that start
    // with "loope"; otherwise the closing line would cancel its own step.
    if (lc0.starts_with("loopend") || lc0 == "endif") --level;
    if (lc0.starts_with("loop") && !lc0.starts_with("loope")) ++level;
    if (lc0 == "if") {
      // The word "then" is searched at tokens 2, 4, 6 and 8, and the token after it is the
      // statement. With if / a=1 / then / begin, k = 2 matches and token 3 opens a level; an empty
      // token 3 marks the line as bad.
      for (std::size_t k = 2; k <= 8; k += 2) {
        if (model::lower_copy(st.line_tok[k]) != "then") continue;
        const std::string& after = st.line_tok[k + 1];
        if (model::lower_copy(after) == "begin") ++level;
        else if (after.empty()) bad = i;
        break;
      }
    }
    // A failed line does not end the loop, so a bad if further down is still found and reported.
    if (!script::Line_check(s, 0, line)) ok = false;
  }
  // Later lines overwrite the mark, so the notice names the last bad if, by its index counted from
  // 0 as in the number prefix.
  if (bad) {
    const std::string n = std::to_string(*bad);
    const std::string& text = memo[static_cast<std::size_t>(*bad)];
    s.ui.notice(s.app.eng_mode ? "Error if argument not correct. Line=" + n + ".  " + text
                               : "エラー " + n + " 行目　If 文記述ミス 等式 又は goto begin　等記載願います  " + text);
  }
  return ok && level == 0 && !bad;
}

// Each line is stripped of its number and leading blanks, tidied, and written back with three
// blanks per open level. Numbers are not restored here; the caller does that. Lines of two bytes
// or fewer stay untouched.
int Auto_Indent(Session& s) {
  auto& st = s.script;
  auto& memo = st.memo_macro;
  const int last = std::max(last_filled(memo), 0);
  const int step = std::max(last / 10, 1);
  int level = 0, lastline = -1;
  // Reused across lines: the pass allocates only where a line grows.
  std::string t, lc0, lc1, lc2;
  for (int j = 0; j <= last && j < static_cast<int>(memo.size()); ++j) {
    std::string& line = memo[static_cast<std::size_t>(j)];
    if (line.size() <= 2) continue;
    if (j % step == 10) s.ui.pump();
    t.assign(line, number_prefix_length(line));
    drop_leading_blanks(t);
    lastline = j;
    lc0.clear();
    lc1.clear();
    const bool comment = t.starts_with('!');
    if (!comment) {
      script::Define_buf2x(s, 0, t);
      lc0 = st.line_tok[0];
      model::fold_ascii_case(lc0);
      lc1 = st.line_tok[1];
      model::fold_ascii_case(lc1);
      // A closing word lowers the level before its own line is written, and an opening word raises
      // it after (below), so both ends of a block stand in the same column and the body one unit
      // further right.
      if (lc0.starts_with("loopend") || lc0 == "endif" || (lc1 == "end" && is_move_node(st.line_tok[0], lc0))) --level;
      if (st.line_tok[0] == "通常座標" || st.line_tok[0] == "全体座標") t = "全体系";
    }
    drop_trailing_separators(t);
    // Each of these characters takes two bytes in CP932, so erasing bytes 4 and 5 removes the
    // third one and leaves "節点" in front of the rest.
    if (t.starts_with("節点の")) t.erase(4, 2);
    // A surplus closing word can take the level below zero. The clamp keeps the width from
    // wrapping in the unsigned product below, while level itself keeps the negative value for the
    // result.
    int units = std::max(level, 0);
    // "end,else,begin" stands one unit left of the block it divides. A
    // comment is never split, so it never takes this step.
    if (!comment && units > 0) {
      lc2 = lc0;
      lc2 += lc1;
      lc2 += st.line_tok[2];
      // Three tokens are joined so that both spellings are met by one comparison. The level stays
      // as it is: inside an if at level 1 this line gets 0 units and the next one 1 again.
      model::fold_ascii_case(lc2);
      if (lc2 == "endelsebegin" || lc2 == "elsebegin") --units;
    }
    line.assign(kIndentUnit.size() * static_cast<std::size_t>(units), ' ');
    line.append(t);
    if (comment) continue;
    if (lc0.starts_with("loop") && !lc0.starts_with("loope")) ++level;
    if (lc0 == "if")
      for (std::size_t k = 3; k <= 9; k += 2)
        if (model::equal_ignoring_case(st.line_tok[k], "begin")) {
          ++level;
          break;
        }
    if (lc1 == "start" && is_move_node(st.line_tok[0], lc0)) ++level;
  }
  // The lines have new lengths, so the offsets have to be rebuilt before a caret is placed.
  memo_macro_selset_form2(s);
  if (level == 0)
    script::Write_Message(s, lastline + 1, "Auto Indent process has finished", "自動インデント処理を、行いました");
  else
    script::Write_Message(s, lastline + 1,
                          "Auto Indent process has not  finished. because of problem at if sentence or loop sentence.",
                          "自動インデント処理が不正常終了しました。if文　または　loop文に問題があります。");
  return level;
}

LineSelection a_indentClick(Session& s) {
  const bool modified = s.script.script_modified;
  // A memo that fails the check is left as it was, and the returned selection is invalid, so the
  // caret is not moved.
  if (!Auto_Indent_check(s)) return {};
  Auto_Indent(s);
  LineSelection caret;
  if (s.editor.line_numbers_shown) caret = Auto_Num(s, 0);
  else caret = caret_back(s, last_filled(s.script.memo_macro));
  s.editor.status_text = "Auto indent has finished.";
  // Layout does not count as an edit: the flag gets back the value it had before, whatever the
  // steps above did to it.
  s.script.script_modified = modified;
  return caret;
}

LineSelection switch_line_numbers(Session& s, bool on) {
  if (s.status.stop_button_shown) return {};  // the window's own stop panel shows with it
  const bool modified = s.script.script_modified;
  s.editor.line_numbers_shown = on;
  const LineSelection caret = Auto_Num(s, 0);
  s.script.script_modified = modified;
  return caret;
}

void Memo_pick(Session& s, int j) {
  auto& st = s.script;
  const int lines = static_cast<int>(st.memo_macro.size());
  if (j < 0 || j >= lines - 1 || st.read_count == 0) return;
  const int reads = std::min(st.read_count, script::kReadLast);
  int k = 0, m = 0;
  // When the first read is the shown script, m stays 0 and k is 1. Otherwise m counts the reads of
  // this script: with reads A, B, C, B and B shown, k = 2 and m = 2.
  const bool first_is_shown = script::same_path(s, st.Vname[1], st.cur_script);
  for (int n = 1; n <= reads; ++n)
    if (script::same_path(s, st.Vname[static_cast<std::size_t>(n)], st.cur_script)) {
      if (k == 0) k = n;
      if (!first_is_shown) ++m;
    }
  // Several reads of one script are ambiguous, so the read picked in the list by pick_shori_file
  // (jjfile) decides. It may lie beyond the reads of this run, hence the range test that follows.
  if (m >= 2 && st.jjfile >= 1) k = st.jjfile;
  if (k == 0 || k > st.read_count) return;
  if (m == 1 && !st.List_Shori_File.empty())
    st.list_shori_file_index = std::min(k - 1, static_cast<int>(st.List_Shori_File.size()) - 1);
  if (!st.Memo_to_vlist.contains(j, k)) return;
  const int msg = script::memo_to_vlist(st, j, k);
  const int count = st.process_list.size();
  if (msg < 0 || msg > count || !st.script_window_shown) return;
  // An index equal to the message count clears the selection; the return below then keeps it from
  // being used on process_list.
  s.editor.process_list_index = msg < count ? msg : -1;
  if (msg == count) return;
  // A confirmation of an output statement chooses its entry in the picker.
  const auto& link = s.part<OutputPanelLink>().choose_entry;
  // Statements count from 1 and picker entries from 0. The link is empty when there is no output
  // panel.
  if (const int k = output_count_of(st.process_list[msg]); link && k >= 1) link(s, k - 1);
}

int output_count_of(std::string_view m) {
  static constexpr std::string_view kKey = "力記述回数=";
  // Byte positions counted from 1: hits from byte 10 to byte length - 15.
  for (std::size_t c = 10; c + 15 <= m.size(); ++c) {
    if (m.compare(c - 1, kKey.size(), kKey) != 0) continue;
    int n = 0, digits = 0;
    // c counts from 1, so the key fills bytes c-1 to c+9 counted from 0, the two-byte bracket
    // follows, and the digits begin at c+12. "12" gives 12, and a fourth digit is not read. A hit
    // without digits lets the search go on.
    for (std::size_t p = c + 12; p < m.size() && digits < 3 && m[p] >= '0' && m[p] <= '9'; ++p, ++digits)
      n = n * 10 + (m[p] - '0');
    if (digits > 0) return n;
  }
  return 0;
}

void memo_changed_by_user(Session& s) {
  // While the stop button shows, a change in the memo does not mark the script as modified.
  if (s.status.stop_button_shown) return;
  s.script.script_modified = true;
}

}  // namespace kv::editor
