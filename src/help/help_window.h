// The help window (THELP) as state and operations: its help folders, the six
// topic lists, the help text box as a line model, the pictures shown, the
// active tab and the link to the script window. The window (help/ui) shows
// this state and hands its clicks to these routines. Reached as
// s.part<help::HelpWindow>().
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::help {

// The help text box list_top: lines are written at fixed indices and a line
// the box does not hold cannot be set; only padding and a file load change
// the number of lines.
struct TextBox {
  std::vector<std::string> lines;
  void set(std::size_t n, std::string_view text) {
    if (n < lines.size()) lines[n] = std::string(text);
  }
  void pad(std::size_t n) {
    if (lines.size() < n) lines.resize(n);
  }
  std::string line(std::size_t n) const { return n < lines.size() ? lines[n] : std::string(); }
};

inline constexpr int kTabs = 6;

// The topic routines whose texts ship separately (main operation, script
// rules, PrePost and batch topics, the built-in English examples); unset
// ones show nothing.
struct TopicTexts {
  std::function<void(Session&, const std::string&)> panel_set_1, panel_set_1p, panel_set_3, panel_set_5,
      panel_set_6, reidai_2, reidai_3;
};

// What the script window does for the command list (its one-line help and
// the command picker); unset: nothing.
struct ScriptWindowHooks {
  std::function<void(const std::string&)> panel_set;     // TForm2.Panel_set
  std::function<void(const std::string&)> text_box_set;  // picker text := word, argument boxes
  std::function<std::string()> picker_text;              // script_combo's text
  std::function<std::vector<std::string>()> picker_items;
};

struct HelpWindow {
  bool created = false;
  // help_folder[0..2]: examples, manual, pictures; CP932, "\" at the end, or empty.
  std::array<std::string, 3> help_folder;
  int picture_width = 800;  // Panel1 at creation
  int window_width = 850;
  int hh = 5;

  int tab = 0;          // the lowered tab button (0..5), -1 none
  bool linked = false;  // BP_R lowered
  bool ren_on_checked = false, ren_off_checked = false;  // script window "ON" / "OFF"

  std::array<std::vector<std::string>, kTabs> lists;
  std::array<int, kTabs> selected{-1, -1, -1, -1, -1, -1};
  int shown_list = 0;  // the one list shown
  bool list4_marked = false;   // ListBox4 letters dark blue: a runnable example is loaded
  bool list4_enabled = true;
  bool lists_grey = false;     // the six lists RGB(190,190,230) after closing
  bool list_top_grey = false;  // the help text box likewise; white again when a tab is shown
  bool shown = false;
  // Menu checks: the main window's SHELP and HELP_EX, the script window's HELP1.
  bool shelp_checked = false, help_ex_checked = false, help1_checked = false;
  std::function<void()> script_menus_changed;  // the script window re-reads HELP1, ON, OFF
  std::function<void()> main_menus_changed;    // the main window re-reads SHELP, HELP_EX
  std::function<void()> refresh;               // the window shows the state again

  TextBox list_top;
  bool list_top_shown = true, list_top_enabled = true;
  int list_top_height = 200;
  bool picture_panel_shown = true;
  // Pictures and note panels shown (names as on the form); lefts moved by a topic.
  std::set<std::string> pictures{"Panel10"};
  std::map<std::string, int> picture_left;
  std::map<std::string, int> picture_top;
  std::map<std::string, std::pair<int, int>> picture_size;  // width, height
  int picture_panel_top = 0, picture_panel_height = 0;        // Panel1
  std::string panel18_edit21;                                 // the replica's width box
  bool panel18_edits_red = false;
  std::string caption = "HELP";

  // Geometry the sizing rules read (the window sets them on resize).
  int window_height = 600;  // H, the outer height
  int frame_height = 560;   // TabControl1
  int list_top_in_frame = 3;

  TopicTexts topics;
  ScriptWindowHooks script;
};

// Picture panel and window width for a screen width.
std::pair<int, int> window_widths(int screen_width);

// help_folder from the program's folder and up to three levels above, nearest
// first; "ManuaL" before "Help_ManuaL_JP" within a level.
std::array<std::string, 3> find_help_folders(const std::filesystem::path& program_folder);

// The list items in the mode's language (English written over Japanese by index).
std::vector<std::string> list_items(int tab, bool eng_mode);

// FormCreate: widths, folders (the picture folder also goes to the shell),
// the lists, item 0 of the first list.
void help_create(Session& s, int screen_width);

// A help text file's lines in CP932: CP932 as it stands, UTF-8 or UTF-16 with
// a byte-order mark converted ("?" for what CP932 cannot hold). Nothing when
// it cannot be read.
std::optional<std::vector<std::string>> read_help_text(const std::filesystem::path& native);

// Tabs, colours, the link switch, closing.
void HELP_SET(Session& s, int i);
void HELP_color_set(Session& s, int i);
void RENDOU(Session& s, int k);
void BP_RClick(Session& s);
void FormClose(Session& s);
void show_window(Session& s);  // shown, the lists in their colours again
// The menu items that open the window: the script window's HELP (with its
// word), the main window's "スクリプHELP" and "HELP例題".
void HELP1Click(Session& s, std::string_view word);
void SHELPClick(Session& s);
void HELP_EXClick(Session& s);
// A script line, picker or argument box while the link is on: the command
// list on tab 1, its item and the explanation.
void follow_word(Session& s, std::string_view word);

// The list routines of the six tabs and the command list copy.
void listbox1_set(Session& s);
void listbox2_make(Session& s);
void listbox2_set(Session& s);
void listbox3_set(Session& s);
void listbox4_set(Session& s);
void listbox5_set(Session& s);
void listbox6_set(Session& s);
void List2_itemindex_set(Session& s, std::string_view word);
void list_idou(Session& s, std::string_view topic);

// The manual folder's file of that name, in English mode its English twin
// ("_e.txt" for "_j.txt") when there is one.
std::string manual_path(Session& s, std::string_view name);

// Command explanations and their services.
void show_setumei_text(Session& s, std::string_view item);
void show_setumei_text_2(Session& s, std::string_view item);
void show_setumei_text_3(Session& s, std::string_view item);
void list_top_henshu(Session& s);
std::string apostrophe_pass(std::string_view line);
void List_top_shokika(Session& s);
void Picture_del(Session& s);
bool sibling_solver(const Session& s);

// The shown item of a list, or empty.
std::string selected_text(const HelpWindow& h, int tab);

}  // namespace kv::help
