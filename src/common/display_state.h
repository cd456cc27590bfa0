// The main window's display settings as core state the windows mirror: the
// coordinate-axis display mode and its buttons, the axis design dialog
// TForm5, the colouring buttons and the output-set draw buttons.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace kv::app {

// A button panel as shown: background and font ($BBGGRR; -1 the control's
// own colour from the colour scheme) and a lowered bevel.
struct ButtonLook {
  int colour = -1;
  int font = 0;
  bool lowered = false;
};

// The looks zahyou_marc gives the mode buttons "全体系", "円筒系", the
// caption panel and range panel fonts, and the filter bar's "座標" and "番号".
struct AxisModeLooks {
  ButtonLook zent, ent, v_zahyou, v_bangou;
  int suu_font = 0x808080;     // zahyou_suu_panel
  int edit36_font = 0x808080;  // edit36
  int kyoyou_colour = -1;      // kyoyou_panel, the colour of j_panel
};

// The axis, arrow and fixed-point mark design dialog.
struct AxisDialog {
  bool shown = false;
  // Edit1 arrow length, Edit5 head angle, Edit6 and Edit7 the mark width and angle.
  std::string length = "12", angle = "60", mark_width = "16", mark_angle = "60";
  ButtonLook set_button, close_button;  // "設定" (Panel5), "閉じる" (Panel4)
  // The design saved with start-up slot j: slot_design[j][1..5].
  std::array<std::array<double, 6>, 31> slot_design{};
  // Radio buttons: outline heads chosen (Radio_yaji_sen), else filled.
  bool outline_checked = false;
  // Shows the state on the dialog's controls; unset without the window.
  std::function<void()> refresh;
};

// The colouring panels: property "描画" (i_Panel_3 lives in BarState), face
// buttons me1..me6 and "全て", the parameter-range buttons, the value panel.
struct ColouringButtons {
  std::array<bool, 7> me_lowered{};  // [1..6]
  bool me_all_lowered = false;
  int me_all_font = 0;
  bool para_blue_lowered = false, para_red_lowered = false;
  int elf_colour = -1;  // elf_panel and i_Panel: the chosen value's colour
  std::string notice;   // the last refusal shown
  int combo_me = 0;     // face-set panel: 0 "面", 1 "要素", 2 "*", 3 "節点"
  std::string attr_text;  // e_zokusei_mat's typed text (item index -1)
};

// The output panel: Combo_OUT and its two draw buttons.
struct OutputButtons {
  ButtonLook red{0, 0x0000FF, false}, blue{0, 0xFF0000, false};  // colours follow btn_red, Btn_ble
  int combo_index = -1;   // chosen entry, -1 none
  int combo_tint = -1;    // RGB tint by the entry's command word; -1 none
  std::string message;    // " Node_num=" note of the label drawing
};

struct DisplayState {
  AxisModeLooks axis_mode;
  AxisDialog axis_dialog;
  ColouringButtons colouring;
  OutputButtons out;
  int color_key = 1;  // last attribute column chosen: 1 property, 2 material, 3 type
};

}  // namespace kv::app
