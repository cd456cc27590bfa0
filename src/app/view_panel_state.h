// The view panel and the main window's view menus as core state (the windows
// mirror it): axis, standard-view button captions, move step.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/face_paint.h"
#include "model/mark_look.h"
#include "model/view_transform.h"

namespace kv {

struct Session;

// What core asks of the drawing and the view, set by the view layer; an unset
// hook does nothing (no view, nothing to draw).
struct ViewHooks {
  std::function<void(int m)> auto_size_m;   // fit the scale to node variant m, then draw
  std::function<void(int m)> auto_focus_m;  // centre on those nodes, then draw
  std::function<void()> setten_sel4;        // filter bar: shown nodes := selected nodes
  std::function<void()> byouga_nmaru;       // draw the nodes
  std::function<void()> byouga_nmaru_t;     // draw the nodes by their sharing counts
  std::function<void()> byouga_x;           // the ordinary redraw
  std::function<void(int mode)> men_make_mac;  // face list; 2: the script's selected elements
  std::function<void()> jiku_shokika_0;     // reset the axes
  std::function<void()> ipanel_push;        // draw coloured by e_zokusei_mat
  std::function<void(int mode)> byouga_e;   // element drawing
  // Image name of a draw line -> JPEG path; reports a bad name or folder.
  std::function<std::string(Session&, int line, std::string_view name)> out_chok_jpeg;
  std::function<void(std::string_view path)> jpeg_save_all;  // the whole view as JPEG
};

struct ViewPanelState {
  bool z_vertical = false;   // main menu jik_Z checked (jik_Y otherwise)
  std::string axis_label;    // the panel's rotation-axis label
  std::string coord_label;   // the panel's coordinate label (Label2)
  bool edit5_blue = false;
  bool font_blue = false;
  // Standard-view buttons 1 front, 2 back, 3 left, 4 right, 5 top, 6 bottom.
  std::array<std::string, 7> button_caption;
  // Captions of the same buttons with the Z axis vertical (kept by the view panel).
  std::array<std::string, 7> z_button_caption;
  int button_reverse = 0;    // the reverse setting of the standard-view buttons
  // Main menu view items shoumen_v, sokumen_v, jyoumen_v.
  std::string menu_front, menu_side, menu_top;
  // View names taken from the button captions: [0],[9] front, [1],[8] top,
  // [2],[11] back, [3],[10] bottom, [4],[5] left, [6],[7] right.
  std::array<std::string, 12> pn_yz;
  double move_step_request = 0;  // move step asked for; the view picks the nearest list entry

  // The view record (the draw command sets its scale and angles) with the
  // axis and frame geometry the transform carries.
  model::ViewGeometry geo;
  model::DrawLook look;  // colours and light of the element view
  int view_page = 1;    // registered-view page shown (1..5)
  int chosen_view = 0;  // standard or registered view the panel shows as chosen; 0 none
  // View panel boxes Edit1..Edit6: angles x, y, z; view centre x, y; scale.
  std::array<std::string, 7> view_box;
  // Post-processing panel: the deformed-view toggle "変形図" pressed, its box
  // Bpanel2 shown, and the magnification per axis [1..3].
  bool deform_pressed = false;
  bool deform_box_shown = false;
  std::array<double, 4> deform_mag{0, 10.0, 10.0, 10.0};
  // Axes: the filter bar's toggle "座標" lowered; the axis display menu item
  // checked (1 "なし", 2 "全体座標のみ", 3 "全体座標＆円筒座標") and whether
  // item 3 is enabled; x axis "Red" in the colour dialog; the axis colours
  // [1..3] ($BBGGRR); the design values [1..5] (arrow length L, 0.375 L,
  // 0.5 L, 0.2 L, head angle); filled arrow heads.
  bool axes_on = true;
  int axis_display = 3;
  bool axis_display3_enabled = true;
  bool x_axis_red = false;
  std::array<int, 4> axis_color{0, 0xFF0000, 0x008000, 0x0000FF};
  std::array<double, 6> axis_design{0, 12.0, 4.5, 6.0, 2.4, 60.0};
  bool heads_filled = true;
  // The main window's colouring-value list elf_real (text and items).
  std::string elf_real_text = "1";
  std::vector<std::string> elf_real;
  int draw_mode = 0;             // filter bar's first row: 1, 2 nodes; 11, 12 elements
  bool mesh_but_raised = false;  // main window's draw button
  int e_zokusei_mat = 0;         // colour attribute: 0 property, 1 material, 2 type
  bool colour_by_attr = false;
  bool prepost_node_buttons = false;  // PrePost panel nsel_b_1, nsel_r_1 enabled
  bool prepost_elem_buttons = false;  // PrePost panel esel_b_1, esel_r_1 enabled
  model::MarkLook marks;  // node and constraint marks, view-step toggles
  ViewHooks hooks;
};

// Sets the move step from a model size (a twentieth of it).
inline void size_set(ViewPanelState& v, double x) { v.move_step_request = x / 20.0; }
inline void move_set(ViewPanelState& v, double x) { v.move_step_request = x; }
// Swaps the button pairs named by the digits of buf: 1 front/back, 2 left/right, 3 top/bottom.
void rev_set(ViewPanelState& v, std::string_view buf);

}  // namespace kv
