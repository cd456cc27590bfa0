// The script window's state: slot menus, save buttons, run-mode looks, the
// memo's line table and the window's sizes. The window shows this and hands
// edits back; the memo's lines themselves are ScriptState::memo_macro.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::editor {

// A rectangle in pixels, relative to the containing control.
struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
};

// Geometry of the main window's solver-settings panel (laid out by the script
// window; the main window places its controls by it once it has them).
struct SolverPanelGeometry {
  Rect a_panel, a_panelM, SWork_panel;
  int check_left = 0;        // left of the check panels
  std::array<int, 12> row_top{};  // tops of the rows, in table order
};

// The help window, once it exists, fills these in; until then the script
// window's calls to it do nothing.
struct HelpWindowLink {
  std::function<bool()> open_from_script;  // shown from the script window (HELP1 checked)
  std::function<bool()> follows;           // the link is on (BP_R lowered)
  // Its command list on the word: List2_itemindex_set and show_setumei_text.
  std::function<void(std::string_view word)> show_command;
  std::function<void(const std::vector<std::string>& lines)> show_lines;  // list_top
};

struct EditorState {
  // Slot menus, indexed by slot 1..6 (entry 0 unused).
  std::array<bool, 7> macro_checked{};    // macro1..macro6: slot registered
  std::array<bool, 7> macrok_enabled{};   // macrok1..macrok6
  std::array<bool, 7> macrok_checked{};   // the current slot's switch item
  bool m_saku_enabled = false;            // m_saku and m_sakua
  std::array<std::string, 6> list_file;   // rows of List_file
  int list_file_index = -1;

  // Save controls.
  bool save_btn_enabled = true;   // SaveBtn
  bool save2_enabled = true;      // Save2
  bool save1_enabled = true;      // Save1
  bool translate_eng_enabled = false;

  // Run-mode panels: the looks follow ScriptState's tandoku / renzoku / tandoku_post.
  bool tan_r6_enabled = false;
  bool ren_rp_enabled = false;
  bool continuous_chosen_last = false;  // Edit_Tikan's text blue: continuous was chosen last
  bool prepost_panel_shown = false;
  bool memo_bg_cyan = false;            // slot-6 mode: RGB(228, 255, 255)
  // The continuous-run panels of the main and the parameter window.
  bool continuous_panels_shown = false;
  bool continuous_panels_lowered = false;

  // The file name box File_Now and the path panel Full_path_Panel as the
  // script file check leaves them (colours -1 not set), and the caption of
  // the translation menu item translate_eng.
  std::string file_now_text, full_path_text;
  int file_now_font = 0, file_now_bg = -1, full_path_font = 0, full_path_bg = -1;
  std::string translate_eng_caption;

  // Full_path_Panel and the line box.
  std::string full_path_caption;
  bool full_path_shown = false;
  bool edit_num_blue = false;  // Edit_Num marks a freshly loaded file
  bool line_numbers_shown = false;  // ghyouji red: lines carry "0012| "
  // Offsets of the memo's line starts as the memo widget counts them; one
  // entry past the last line (its end + 1) so each line's length is known.
  std::vector<int> memo_line_pos;
  int jmemo = 0;
  bool edit_num_00 = false;     // Edit_Num shows "00": a find on line 0, the next search starts at 1
  bool edit_num_found = false;  // Edit_Num red on pink after a find
  int process_list_index = -1;  // the selected row of ListBox_Process
  std::string status_text;      // panel 0 of the window's StatusBar1

  // Search and replace.
  std::array<std::string, 13> search_history{" ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " "};
  int i_search = 0;                 // presses that left Edit_Num unchanged
  int search_button_red = 0;        // caption red: 1 ken_b1 (up), 2 ken_b2 (down), 0 neither
  bool replace_b_shown = false;

  // Command help: the red markers Label1..Label8 (left edges, entry 0 unused).
  std::array<int, 9> marker_left{};
  HelpWindowLink help;

  // Quit counter.
  bool quit_1kt_shown = false;

  // Sizes (pixels) and style.
  bool style_t = true;                 // vertical style; false: horizontal (style_y)
  int jhaba = 250;                     // memo height, vertical style
  std::array<int, 2> ihaba{350, 170};  // memo width (horizontal), file-list width
  int font_size = 9;

  SolverPanelGeometry solver_panel;
};

}  // namespace kv::editor
