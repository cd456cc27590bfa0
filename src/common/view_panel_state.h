// The view panel and the main window's view menus as core state (the windows
// mirror it): axis, standard-view button captions, move step.
#pragma once

#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/colour_swatches.h"
#include "common/display_state.h"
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
  std::function<void(int mode)> men_make_mac;  // nodes projected, face list; 2: the script's selected elements
  std::function<void()> jiku_shokika_0;     // reset the axes
  std::function<void()> ipanel_push;        // draw coloured by e_zokusei_mat
  std::function<void(int mode)> byouga_e;   // element drawing
  // Image name of a draw line -> JPEG path; reports a bad name or folder.
  std::function<std::string(Session&, int line, std::string_view name)> out_chok_jpeg;
  std::function<void(std::string_view path)> jpeg_save_all;  // the whole view as JPEG
  std::function<void()> panel_reset;        // the view panel's colours after the angles moved
  std::function<void()> byouga_nyuryoku;   // the node labels instead of the model
  std::function<void(int k)> jpeg_save_para;   // the parameter-box picture of output |k|
  std::function<void()> taiseki_reset;      // the area and volume panel's results back to "0"
  std::function<void(int m)> set_ent_f;     // tint filter column m while a local system is shown
  std::function<void()> set_ent_f_reset;    // every coordinate column back to its own look
  std::function<void()> button_up;          // the run buttons' idle look
};

// A panel of the view panel or of the main window's registration panel as
// the windows show it: background, font colour ($BBGGRR), lowered bevel.
struct PanelLook {
  int color = 0xF0F0F0;  // the face colour (clBtnFace)
  int font = 0;
  bool lowered = false;
};

// The view panel TForm7 and the registration panel t_Panel of the main window.
struct ViewPanelWindow {
  static constexpr int kFace = 0xF0F0F0, kAqua = 0xFFFF00, kGrey = 0x808080, kTeal = 0x808000,
                       kWhite = 0xFFFFFF, kRed = 0x0000FF;
  bool enabled = true;                 // Form7_True
  std::array<PanelLook, 7> reg{};      // registered views Panel1..Panel6 [1..6]
  std::array<PanelLook, 15> standard{};  // standard views Panel09..Panel14 [9..14]
  PanelLook set_button, reg_open;      // Panel16 (Set), Panel15 (registration panel)
  std::array<int, 6> page_color{0, kAqua, kFace, kFace, kFace, kFace};  // sp1..sp5 [1..5]
  std::array<std::string, 7> reg_caption{};  // Panel1..Panel6, tr1..tr6, touroku1..6
  std::array<PanelLook, 7> tr{};       // registration buttons tr1..tr6 [1..6]
  bool t_panel_shown = false;          // the registration panel on the main window
  bool tr_shown = true;                // tr1..tr6 shown
  bool hozon_lowered = false, hozon_enabled = true, hozon_grey = false;  // "保存"
  // Columns of the standard-view pairs: [1] front/back, [2] left/right,
  // [3] top/bottom swapped (back, right, bottom in the left column).
  std::array<bool, 4> column_swapped{};
  int misc_font = 0;                   // page buttons and labels
  int task_2_c = 0xFF96FF;             // highlight in a copy whose task_no is 0 or less
  int vne_max = 70000;                 // faces from which a view change locks the windows
};

// The mouse on the main view: the rotation drag and the grab offsets of the
// four caption boxes and of the crop frame's handles.
struct GrabOffsets {
  int dx = 0, dy = 0;
  bool grabbed() const { return std::abs(dx) + std::abs(dy) >= 1; }
};
struct CopyFrame {
  int left = 120, top = 80, right = 520, bottom = 370, width = 400, height = 290;
  GrabOffsets grab;
};
enum class ViewBox { Fname = 0, Scale = 1, MaxMin = 2, Para = 3 };
struct MouseState {
  bool rotating = false;
  int drag_x = 0, drag_y = 0;
  std::array<GrabOffsets, 4> grab{};  // by ViewBox
  bool windows_shown = true;        // the filter bar and the view panel are both visible
  CopyFrame copy_frame;
};

// Drawing on the window surface during drags, and the other windows the
// mouse reaches; unset, a hook does nothing.
struct MouseHooks {
  std::function<void(ViewBox)> draw_box;   // draw one box on the window
  std::function<void(ViewBox)> erase_box;  // paint its area white on the window
  std::function<void()> clear_window;      // the window white over the picture's size
  std::function<void()> draw_frame;        // outline frame at the current angles (Byouga_Frame_c)
  std::function<void()> copy_frame_set;    // redraw the crop frame (TForm8.Edit_set)
  std::function<void(int x, int y)> para_click;  // open the clicked parameter
  // The processing-state switches around a large redraw: lock(true) before,
  // lock(false) after (bpal_visi, pal_visi, batch_panel_true).
  std::function<void(bool lock, bool build_button_visible)> lock_windows;
};

// The step combos of the main window's step box and the tolerance texts.
struct StepCombos {
  std::string kaiten = "1.0", idou = "4.0", kakudai = "1.08";  // texts
  std::array<int, 4> index{-1, -1, -1, -1};  // selected item of combo k (1 rotation, 2 move, 3 zoom)
  bool idou_red = false;          // a parameter file set the move step
  std::string status_move;        // third panel of the main status bar
  std::string editk;              // main window's tolerance box Editk
  int editk_left = 0;
  // The inner panel's width that shows the captions and every step text
  // whole, measured by the window (0: not yet); the layout widens the box to it.
  int panel_need = 0;
};

// The picture save dialog (SavePictureDialog1): the file name it keeps
// between a BMP and a JPEG save.
struct PictureDialog {
  std::string name;
};

// The area, volume and weight panel taiseki_1 of the main window. The mode
// text, the area or volume text and whether the weight shows are the
// element state's (taiseki_panel, taiseki_hyouji, omosa_shown); colours are
// $BBGGRR.
struct VolumePanel {
  static constexpr int kWhite = 0xFFFFFF, kFace = 0xF0F0F0;
  std::string scale = "1";    // Edit_sunpouhi
  std::string density = "1";  // edit_Hijyuu
  std::string weight = "0";   // Omosa_hyouji
  std::string caption;        // taiseki_label_1
  std::string button = "計算";  // keisan_voL
  std::string weight_caption = "重量";  // omosa_panel
  bool mode_font_red = false;  // the mode combo's font, red while a mode is being chosen
  bool button_lowered = false;
  int button_colour = kFace, button_font = 0;
  int scale_colour = kWhite, density_colour = kWhite, face_colour = kWhite, mode_colour = kWhite;
  int result_colour = kWhite, weight_colour = kWhite, weight_caption_colour = kFace;
  int inner_colour = kFace;  // taiseki_2
  // Geometry in pixels: taiseki_1's height (the main window's layout places
  // it), taiseki_2 (top, width, height), the density edit and the
  // face-number combo (left, top, width), taiseki_hyouji (left, top, width,
  // height), the weight caption's bottom. The widths are those the texts
  // need, measured by the panel's window.
  int height = 0;
  int inner_top = 2, inner_width = 150, inner_height = 0;
  int mode_left = 2;
  int density_left = 52, density_top = 22, density_width = 50;
  int face_left = 52, face_top = 22;
  int face_width = 40;
  int result_left = 2, result_top = 44, result_width = 100, result_height = 20;
  int weight_caption_bottom = 86;
  int weight_width = 100;
};

// The display menu's openers of windows that other parts build; unset, an
// opener does nothing.
struct DisplayMenuSeams {
  std::function<void()> show_info_window;    // TForm6 shown and coloured
  std::function<void()> show_colour_dialog;  // TForm3 placed and shown
  std::function<void()> show_axis_dialog;    // TForm5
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

  // The view record (the draw command sets its scale and angles) with the
  // axis and frame geometry the transform carries.
  model::ViewGeometry geo;
  model::DrawLook look;  // colours and light of the element view
  int chosen_view = 0;  // standard or registered view the panel shows as chosen; 0 none
  // A fit in a short window not yet held against the panels below the view
  // that its drawing opens (the volume panel comes with drawn faces).
  bool fit_unchecked = false;
  // The scale, centre and angles such a fit (or a keeping clear) left, while
  // nothing else has changed them: only a model so placed is kept clear of
  // panels that open or move later, never one the user zoomed or turned.
  struct FittedView {
    std::array<double, 6> fit;     // as the fit placed it, before any keeping clear
    std::array<double, 6> placed;  // as it now stands
  };
  std::optional<FittedView> fitted_view;
  // View panel boxes Edit1..Edit6: angles x, y, z; view centre x, y; scale.
  std::array<std::string, 7> view_box;
  // Post-processing panel: the deformed-view toggle "変形図" pressed, its
  // deformation panel Bpanel2 shown (the result read has displacements) and
  // the magnification per axis [1..3].
  bool deform_pressed = false;
  bool deform_panel_shown = true;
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
  int filter_kind = 0;           // kind code of the last display request: 27 faces, 6 elements, 1 nodes
  // The face-set panel men_setp: the set chosen in Combo_men (item k is set
  // k + 1; -1 none) and whether the blue and red draw panels are lowered
  // (raised: their resting looks). The display kind is display.colouring.combo_me.
  int combo_men_index = -1;
  bool surface_blue_lowered = false, surface_red_lowered = false;
  bool mesh_but_raised = false;  // main window's draw button
  int e_zokusei_mat = 0;         // colour attribute: 0 property, 1 material, 2 type
  bool colour_by_attr = false;
  bool prepost_node_buttons = false;  // PrePost panel nsel_b_1, nsel_r_1 enabled
  bool prepost_elem_buttons = false;  // PrePost panel esel_b_1, esel_r_1 enabled
  model::MarkLook marks;  // node and constraint marks, view-step toggles
  ViewHooks hooks;
  ViewPanelWindow panel;  // TForm7 and the registration panel
  MouseState mouse;
  MouseHooks mouse_hooks;
  StepCombos steps;
  bool b_teisi_2 = false;  // the main window's second run banner b_teisi_2 shown
  bool build_button_visible = true;  // main window's Button1 "形状作成"
  app::DisplayState display;  // axis modes, the axis design dialog, colouring and output buttons

  PictureDialog picture_dialog;
  VolumePanel volume;
  DisplayMenuSeams display_menu;
  bool jyouhou_h_checked = false, color_p_checked = false;  // display menu check marks
  // The colour settings and the scheme chosen in the main window's ComboBox4
  // (-1 none, 0 "色設定"): kept with the view settings because the view
  // panel, the filter bar and the other windows colour themselves from them.
  app::ColourSettings colours;
  int combo4_index = -1;
};

// The move step: the move combo's choice nearest to x (the later one on a
// tie), kept in the start-up slot's entry while one is in use; size_set with
// a twentieth of a model size (view_control/view_steps).
void move_set(Session& s, double x);
void size_set(Session& s, double x);
// Puts the second view of the pairs named by the digits of buf into the left
// column: 1 back/front, 2 right/left, 3 bottom/top.
void rev_set(ViewPanelState& v, std::string_view buf);

}  // namespace kv
