// The main window as core state: captions, menus, geometry, the face panel,
// the set lists and the script display. The widgets mirror these fields. The
// status lines, the stop button and the error box are the session's
// (StatusState in session/session.h).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "main_window/main_form.h"
#include "main_window/window_acts.h"

namespace kv::app {

struct MainWindowState {
  std::string main_caption;          // caption of the main window
  std::string status_caption;        // the caption panel (Panel26)
  std::string combo4_text;           // text of the main window's ComboBox4
  bool stop_button_font_green = false;
  bool fluid_output_on = false;      // "流体解析出力" item 1 chosen
  std::string fluid_output_caption;  // caption of that item

  bool emergency_menu_shown = false; // menu "緊急用" (kinkyuu)
  bool hyouji_menu_shown = true;     // menu "hyouji"
  std::string file1_caption = "データ入力　";  // menu "File1"
  bool close_greyed = false;         // the close command is greyed: closing is refused
  bool yusen_panel_shown = false;    // the centred notice panel of start-up runs
  // Geometry that scripts may set (window_x, window_y, window_xp, window_yp).
  // The outer size starts as on a 1280 x 1024 screen; the batch mode keeps
  // it, so a fit there fills a 1000 x 700 window.
  int main_left = 0, main_top = 0, main_width = 1000, main_height = 700;
  bool keep_results = false;         // import panel CheckBox1: a reset keeps the results

  // Menu items and controls that command lines of a script set.
  bool output_menu_enabled = false;   // menu item "Output"
  bool output2_menu_enabled = false;  // menu item "Output_2"
  bool rjvetch_menu_enabled = false;  // menu item "RjVetch" (model-generator edition)
  int gokan_c = 1;                    // compatibility level: item index of the combo gokan_c

  // The controls of the script display (Memo_macro_2; its lines are the
  // script's, ScriptState::display) that listing the subroutine blocks sets.
  bool script_display_read_only = false;
  bool scrip_sets = false;          // menu item "scrip_sets" checked: the display keeps its text
  bool macro_h2 = false;            // menu item "macro_h2" checked
  int pset_fm = -1;                 // the position preset item checked, Pset_FM0..3 (-1: none)
  bool read_mac_2_enabled = true;   // button read_mac_2
  bool display_save_shown = true;   // the display's save button BitBtn8
  std::string display_save_caption;  // its caption: "*" or "**" once a buffer file is loaded
  int memo_colour = 0xFFFFFF;       // the display's background (RColor)

  // The set lists: node and element sets, face sets.
  bool ne_set_list_shown = false, face_set_list_shown = false;

  // Face panel face_p: the face_label text, captions of the face buttons
  // me1..me6 ([1..6]) and of the men_panel items ([0..5]), men_panel's font
  // colour (0 black) and chosen item.
  std::string face_label = "NISA 面番号";
  bool face_p_shown = false;
  std::array<std::string, 7> face_button_caption{"", "1", "2", "3", "4", "5", "6"};
  std::array<std::string, 6> men_panel_items{"1", "2", "3", "4", "5", "6"};
  int men_panel_font = 0;
  int men_panel_index = 0;
  std::string fname_ft_text;  // the panel Fname_FT

  MainForm form;  // the layout, texts and processing switches
  WindowActs acts;  // what the handlers ask of the windows
};

}  // namespace kv::app
