// The script and model information window (TForm13) as state: the facts it
// keeps for the rest of the program (slot in use, script path, saved-data
// name, window-size text) and the looks of its boxes. The window mirrors it.
#pragma once

#include <string>

namespace kv::help {

// Colours of a box: the default white with black text, or a marked look.
enum class BoxLook { White, Yellow, Lime, Blue, Red };

struct InfoWindow {
  bool shown = false;  // the window is visible
  std::string script_path_e = " ** Script_Path **";  // Script_Path_E
  std::string script_num = "1";                      // Script_Num: the start-up slot in use
  BoxLook script_path_look = BoxLook::White;         // Script_Path_E and Script_Num
  std::string edit_save = "Saved Data";              // Edit_Save: saved or read data file
  std::string edit_kaku;                             // edit_kaku: its extension
  BoxLook edit_save_look = BoxLook::Yellow;
  bool edit_kaku_beside_save = false;                // edit_kaku moved to the end of Edit_Save's row
  bool predata_shown = false;                        // the data-file form (show_info_Predata)
  // The window-size text (the main window's Edit32 and this window's copy):
  // "W-H" fixes the size (blue), "*W-*H" too (red), anything else nothing.
  std::string edit32 = "900-600";
  BoxLook edit32_look = BoxLook::White;
  int panel2_top = 0;                                // 65 once the "*" form was tried
  bool end_row_shown = false;                        // Panel18 row shown instead of Panel17's
  bool data_split_at_para = false;                   // Model_info_NEClick's division
  bool close_lowered = false;                        // Panel3 pressed
  // The code that, typed at the start of the version line, shows the
  // hidden ".txt" import item; the init file may set another.
  std::string access_code = "KST";
  bool edit32_silver = false;  // the size box after a script set it
  std::string predata_deck;    // the deck whose name and counts it shows (after an import)
  // The parameter file box (Para_Edit_E) and panel: text and colours, -1 not set.
  std::string para_suffix;
  int para_suffix_bg = -1, para_suffix_font = -1, para_panel_bg = -1;
};

}  // namespace kv::help
