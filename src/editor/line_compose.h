// Composing a script line from the command picker and the argument boxes,
// and taking a memo line back into them or into the guide boxes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "editor/command_picker.h"
#include "editor/memo_lines.h"

namespace kv {
struct Session;
}

namespace kv::editor {

// The picker's word and the argument boxes as the window holds them.
struct ArgRow {
  std::string word;
  std::array<std::string, kArgBoxes + 1> text;  // boxes 1..12
  BoxSet shown{};
  bool elf_shown = false;                       // the ELF code boxes stand in for box 1
  std::array<std::string, 3> elf;               // their three parts
};

// The line the write button composes (the ELF parts joined into box 1, the
// output command's box 1 quoted, a run of two or more trailing commas dropped).
// Box 1 of the row takes the joined ELF code.
std::string compose_line(ArgRow& row);

enum class WriteResult { unknown_word, no_caret_line, declined, rejected, inserted };
struct WriteOutcome {
  WriteResult result = WriteResult::unknown_word;
  std::string line;
  LineSelection caret;  // where the caret goes back afterwards
};
// Add_Memo: composes the line and, after the question, inserts it at the
// caret's memo line (caret_line < 0: no line is written).
WriteOutcome Add_Memo(Session& s, ArgRow& row, int caret_line);

// memo_to_textbox: memo line `line` split into the picker word and boxes
// 1..12 (hidden boxes too); jmemo takes the line.
void memo_to_textbox(Session& s, int line, ArgRow& row);

// The guide boxes ec0..ec12 and whether ec0 is coloured as a known word.
struct GuideRow {
  std::array<std::string, kArgBoxes + 1> items;
  bool known = false;
};
// edit_sita_set: memo line |j|, split again unless it is the line of
// Edit_Num (j >= 1), whose items line_tok still holds.
GuideRow edit_sita_set(Session& s, int j);

// A command word ending in "図示" chosen while the main window's parameter
// panel and the script window show: the text of the panel's box para_edit,
// which box 1 takes; nothing otherwise.
std::optional<std::string> para_edit_for_box1(const Session& s, std::string_view word);

// Box 1 double-click: 1 a file input, 2 an include, 0 any other command.
int file_box_kind(std::string_view word);
// The text box 1 takes for the chosen file, relative to the main script's
// folder; nothing when the choice is refused (with a notice).
std::optional<std::string> file_box_text(Session& s, int kind, std::string_view chosen);

}  // namespace kv::editor
