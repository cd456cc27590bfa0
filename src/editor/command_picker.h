// The command picker of the script window: its word lists, the two-letter
// shortcuts, the argument boxes each command word shows, the known-word test,
// and the geometry of the argument row.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::editor {

// A command word as the rule tables test it: its CP932 bytes as typed and
// with A-Z lower-cased; prefixes and suffixes count bytes.
struct CommandWord {
  std::string_view w;
  std::string lc;
  bool begins(std::string_view x) const { return w.starts_with(x); }
  bool ends(std::string_view x) const { return w.ends_with(x); }
  bool is(std::string_view x) const { return w == x; }
  bool lc_begins(std::string_view x) const { return std::string_view(lc).starts_with(x); }
  bool lc_is(std::string_view x) const { return lc == x; }
};
CommandWord command_word(std::string_view word);

inline constexpr int kArgBoxes = 12;
// Argument boxes 1..12 shown (entry 0 unused).
using BoxSet = std::array<bool, kArgBoxes + 1>;

// "1-3,5,12" -> boxes 1, 2, 3, 5 and 12; "" -> none.
BoxSet box_list(std::string_view list);

struct BoxRule {
  int row = 0;  // the rule that decided (1..59)
  BoxSet boxes{};
  bool elf_boxes() const { return row == 41; }  // the ELF code boxes replace box 1
  bool wide_box1() const { return row == 59; }  // box 1 is made 330 pixels wide
};
// The boxes of a command word (CP932); nothing when no rule takes it.
std::optional<BoxRule> box_set(std::string_view word);

// The two-letter shortcuts of the Japanese mode: the word the picker's text
// turns into, or nothing.
std::optional<std::string_view> shortcut_word(std::string_view text, bool eng_mode);

// The design-time Japanese list (separators included) and the list after
// Combo_refine, the English list of Combo_replace.
const std::vector<std::string_view>& japanese_word_list();
std::vector<std::string> Combo_refine(const std::vector<std::string_view>& words);
const std::vector<std::string_view>& english_word_list();

// Whether a command word may be written by the write button.
bool Input_Check(std::string_view word);

// Items of the ELF code boxes and their defaults.
const std::vector<std::string_view>& elf_code_items(int part);  // part 1..3
std::string_view elf_code_default(int part);

// Geometry of the argument row.
struct ArgRowInput {
  int combo_right = 0;    // right edge of script_combo
  int list_right = 0;     // right edge of List_Shori_File
  int button1_width = 0;
  int cbutton_width = 0;
  int replace_right = 0;  // right edge of Replace_b
  int group_code = 0;     // define_dd of the word
};
struct ArgMark {
  bool shown = false;
  int box = 0, left = 0, width = 0;
};
struct ArgRowLayout {
  std::array<int, kArgBoxes + 1> left{}, width{}, gap{};
  int button1_left = 0, cbutton_left = 0;
  bool cbutton_shown = false;
  std::array<ArgMark, 3> marks{};  // ej3, ej6, ej9
};
ArgRowLayout Text_Set_layout(const BoxSet& boxes, const ArgRowInput& in);

// The badge of box k (k > 0 a guide box, k < 0 an argument box).
struct BadgeLook {
  int number = 0;
  std::array<int, 3> text{}, background{};  // RGB
};
BadgeLook e_check_c(int k);

}  // namespace kv::editor
