// The view panel and the main window's view menus as core state (the windows
// mirror it): axis, standard-view button captions, move step.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kv {

struct ViewPanelState {
  bool z_vertical = false;   // main menu jik_Z checked (jik_Y otherwise)
  std::string axis_label;    // the panel's rotation-axis label
  bool edit5_blue = false;
  bool font_blue = false;
  // Standard-view buttons 1 front, 2 back, 3 left, 4 right, 5 top, 6 bottom.
  std::array<std::string, 7> button_caption;
  // Captions of the same buttons with the Z axis vertical (kept by the view panel).
  std::array<std::string, 7> z_button_caption;
  int button_reverse = 0;    // the reverse setting of the standard-view buttons
  // Main menu view items shoumen_v, sokumen_v, jyoumen_v.
  std::string menu_front, menu_side, menu_top;
  double move_step_request = 0;  // move step asked for; the view picks the nearest list entry
};

// Sets the move step from a model size (a twentieth of it).
inline void size_set(ViewPanelState& v, double x) { v.move_step_request = x / 20.0; }
inline void move_set(ViewPanelState& v, double x) { v.move_step_request = x; }
// Swaps the button pairs named by the digits of buf: 1 front/back, 2 left/right, 3 top/bottom.
void rev_set(ViewPanelState& v, std::string_view buf);

}  // namespace kv
