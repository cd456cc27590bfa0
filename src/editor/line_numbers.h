// Line services of the script memo: the reversible line-number prefix, the
// structure check and automatic indentation, and the link from a memo line to
// the message it produced in the last run.
#pragma once

#include <string>
#include <vector>

#include "editor/memo_lines.h"

namespace kv {
struct Session;
}

namespace kv::editor {

// The prefix of line index L: "0012| ", "10000| ".
std::string number_prefix(int L);

// Applies the line-number state to lines j1 .. the last line holding a
// character; a line carrying a prefix loses it before it gets the new one.
void number_lines(std::vector<std::string>& lines, bool on, int j1);

// Auto_Num: the memo (and the main window's script display) numbered or
// un-numbered by line_numbers_shown; the caret goes back to the Edit_Num line.
LineSelection Auto_Num(Session& s, int j1);

// Auto_Indent_check: true when the blocks balance, no "if ... then" lacks its
// statement and no line holds the quote marker. A bad if line is reported.
bool Auto_Indent_check(Session& s);
// Auto_Indent: re-indents every line by block structure; the level it ended at.
int Auto_Indent(Session& s);
// The menu item "オートインデント": check, indent, renumber; script_modified kept.
LineSelection a_indentClick(Session& s);

// ghyoujiClick (on) and hihyoujiClick (off); nothing while a run is going on.
LineSelection switch_line_numbers(Session& s, bool on);

// Memo_pick: the message of memo line j in the last run, selected in the
// message list (and its read in the list of reads).
void Memo_pick(Session& s, int j);

// Memo_macroChange: the user edited the memo.
void memo_changed_by_user(Session& s);

}  // namespace kv::editor
