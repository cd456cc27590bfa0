// What the node and constraint marks and the view steps read besides the
// model: the toggles and buttons of the filter bar and the main window, kept
// as core state that the windows mirror.
#pragma once

namespace kv::model {

struct MarkLook {
  bool displacement_of = false; // post-processing menu item "変位未考慮" checked
  bool info_display = false;    // main menu item "節点・要素情報表示" checked
  // Constraint marks: base length in pixels and apex angle in degrees, as the
  // marker design dialog and the settings file leave them.
  int bc_mark_size = 16;
  int bc_mark_angle = 70;
  // Main-window buttons "拘束点" (P_kousoku), "荷重" (P_kajyuu) and "入力情報"
  // (nyuryoku_but): pressed and shown; and the menu item "Boundary" (h_bound).
  bool kousoku_pressed = true;
  bool kousoku_shown = false;
  bool kajyuu_pressed = false;
  bool kajyuu_shown = false;
  bool nyuryoku_pressed = false;
  bool bound_item_shown = false;
  long long node_view_ms = 0;  // milliseconds spent drawing the node view
};

}  // namespace kv::model
