// State of the filter bar's looks and of the lists that show its result: the
// column count, the widened column, the column colours, the floating edit
// box of the main window and the selected node and element lists. The
// windows mirror these fields; the main window's strip and the information
// window keep their values here until they are built themselves.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kv::selection {

inline constexpr int kWhite = 0xFFFFFF;  // colour values are r + 256 g + 65536 b
inline constexpr int kDesignWidth = 152;  // design width of a column

// Where one column's controls stand on the bar.
struct ColumnGeometry {
  int kind_left = 0, kind_width = 0;
  int panel_width = 0, button_width = 0;
  std::array<int, 4> button_left{};  // node b, node r, element r, element b
  int min_left = 0, min_width = 0;
  int max_left = 0, max_width = 0;
  int mid_left = 0, mid_width = 0;
  int mode_left = 0, mode_width = 0;
  int elf_min_width = 0, elf_max_width = 0;  // count boxes (lefts: min and max)
  int label_left = 0;                        // order label and check mark
  int set_left = 0, set_width = 0;
};

struct BarGeometry {
  bool laid_out = false;
  std::array<ColumnGeometry, 7> col{};  // 1..6
};

// The colours of one column: the range boxes (min, max, middle, both count
// boxes), the head boxes (kind, mode, set) and the button panel.
struct ColumnLook {
  int box_color = kWhite;
  int head_color = kWhite;
  int panel_color = kWhite;
  bool node_buttons = true;  // both node buttons show (a set column may hide a pair)
  bool elem_buttons = true;
  int label_font = 0;  // the fonts of the kind, range and mode boxes (a coordinate column's tint)
};

// The main window's floating edit box (Edit_box with its boxes, the set
// button f4_edit_set, the panel nryk_hyojyo beside it).
struct EditStrip {
  bool shown = false;
  std::string caption;  // the column it holds
  std::string min_text, max_text, mid_text;
  bool mid_shown = false;
  int strip_color = kWhite;  // Edit_box: dark
  int box_color = kWhite;    // the boxes, the set button and Panel55: light
  int side_color = kWhite;   // nryk_hyojyo: base
  int max_font = 0;          // RGB (1, 1, 1) beside a middle box, else black
  bool set_pressed = false;  // the set button's pressed look
  int placement = 0;         // set_min_max_f4: 0 right, 1 middle, 2 left, 3 hidden
};

// Positions the bar's mouse moves keep docked to it.
struct Docking {
  int bar_left = 0, bar_top = 0, bar_height = 0;
  int view_left = 0, view_top = 0, view_width = 0, view_height = 0;  // view panel Form7
  bool post_shown = false;
  int post_left = 0, post_top = 0;  // post-processing panel Form11
  int main_top = 0;
  int screen_height = 0;
};

// The selected node and element information window as the filter bar fills
// it: its settings boxes, the two lists and their marks.
struct InfoList {
  bool shown = false;
  // Settings boxes.
  std::string edit5 = "6";   // node-number digits (negative: blank padded)
  std::string edit4 = "6";   // element digits
  std::string edit2 = "10";  // width of a real
  std::string edit3 = "2";   // exponent digits
  std::string edit7 = ",";   // separator
  std::string edit8 = "10000";  // line limit
  std::string combo_nxyz = "Node";
  int combo_180360 = 0;      // 0 "-180～180", 1 "0～360"
  bool combo_180360_enabled = false;
  // The lists.
  std::vector<std::string> node_lines, elem_lines;
  std::string edit_n = "0", edit_e = "0";
  int edit_n_color = kWhite, edit_e_color = kWhite;
  int node_list_color = kWhite, elem_list_color = kWhite;
  int list_font = 0;  // black after a refresh, grey while filling
  bool panel10_shown = true;
  bool panel10_red = false;  // element lines carry the view depth
  bool panel_jn = false, panel_jn2 = false, panel_je = false, panel_je2 = false;
  std::string caption;
  std::string status;  // StatusBar1 panel 0
  std::array<std::string, 3> axis_caption{"X", "Y", "Z"};  // px, py, pz
  std::string zahyou_caption;
  int zahyou_font = 0;
  bool pk_shown = false;
  bool progress_shown = false;
};

inline constexpr int kNodeSetColour = 200 + 256 * 200 + 65536 * 255;  // RGB(200, 200, 255)
inline constexpr int kElemSetColour = 255 + 256 * 200 + 65536 * 200;  // RGB(255, 200, 200)

// The main window's set panel NodeElem_setp until that window mirrors it: the
// set box Combo_NE (entry k - 1 names set k), its colour and kind label, and
// the two draw buttons.
struct SetPanel {
  bool shown = false;
  std::vector<std::string> items;
  std::string text;
  int colour = kWhite;
  std::string label;
  bool blue_pressed = false, red_pressed = false;
};

struct BarState {
  // Column count: 0 before one was set; the main window's menu marks Pane_2 ..
  // pane_6 and its combo combo_sentaku_num mirror it.
  int columns = 0;
  int widened = 0;     // column laid out with the Edit21 width (0 none yet)
  int color_mark = 0;  // column marked by colour (0 none)
  int screen_width = 1920;  // of the screen the bar is on
  // The main window's width boxes Edit20 (normal) and Edit21 (under the mouse).
  std::string edit20 = "152", edit21 = "152";
  BarGeometry geo;
  int tol_left = 0;          // e_sunpou, Edit1, Edit2, e_scale
  bool tol_shown = true;
  int client_width = 0;      // of the bar
  SetPanel set_panel;
  bool bar_shown = true;
  bool view_panel_shown = true;
  std::array<ColumnLook, 7> look{};
  int back_color = -1;  // the bar's background while a coordinate column is tinted; -1 the scheme's
  int tol_color = kWhite;  // Edit1

  // The floating edit box and the column it holds.
  int j_edit_target = 0;
  std::array<int, 3> selected_color{kWhite, kWhite, kWhite};  // light, base, dark
  EditStrip strip;

  // Main-window controls the bar presses or releases.
  bool draw_panel_pressed = false;  // i_Panel_3
  bool volume_panel_shown = false;  // taiseki_1
  bool v_bangou_lowered = false;    // node numbers drawn
  bool v_zahyou_lowered = false;
  bool copy_window_shown = false;   // image copy window Form8
  int copy_frame = 0;               // its frame adjust mode

  // The colour dialog's coordinate display mode (1..3); unset: nothing drawn.
  std::function<void(int a)> zahyou_set;

  InfoList info;
};

}  // namespace kv::selection
