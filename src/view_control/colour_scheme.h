// Where the colour settings go: every window and control that takes a
// swatch colour, a colour derived from the swatches or a theme palette
// colour, in the order the main window applies them. Each themed control is
// a named entry of its window's list; the painter maps the entry to its
// widget, and an entry whose window holds no such widget changes nothing.
#pragma once

#include <vector>

namespace kv {
struct Session;
}

namespace kv::app {

inline constexpr int kKeepFont = -1;

// The windows that take the colour settings.
enum class ThemedWindow : unsigned char {
  Main, Script, Colours, FilterBar, AxisDesign, ViewPanel, ImageCopy, Graph, Post, Params, PrePost, Help
};
inline constexpr int kThemedWindows = 12;

// Each window's themed controls, by the names the windows give them;
// Window is the window itself.
namespace themed {
enum class Main : unsigned char {
  KI_panel_1, KI_panel_2, j_Panel_2, j_panel, kyoyou_panel, ToolBar1, j_panel2, j_panel4, PaneL_KetaD, Panel26,
  B_teisi, b_teisi_2, ken_b1, ken_b2, Panel50, zah_set_Pa2, t_Panel, face_p, mesh_h, NodeElem_setp, men_setp,
  out_panel, Iro_panel, torikomi, torikomi_2, Panel70, kpanel, kpanel2, kr_1, kr_2, kr_3, kr_4, kr_5, taiseki_1,
  taiseki_2, ComboBox4, P_kousoku, P_kajyuu, nyuryoku_but, i_Panel_3, mesh_but, me_all, Out_BT_Red,
  NE_set_byouga_but_Red, out_BT_Blue, NE_set_byouga_but_blue, Panel44, torikomi_panel, CheckBox1, migi, hida,
  batch_label_A, batch_label_B, batch_Panel_n, Batch_Panel, B_shokyo, Panel5, Panel4, Batch_Panel2, batch_Panel_n2,
  StatusBar2, button7, e_panel, Rv_panel_B, Rv_PANEL_TOP, Button8, Button4, Button1, sansho_para_panel, smooz,
  a_panel3, panel39, panel38, panel37, batch_inf
};
enum class Script : unsigned char {
  Window, ToolBar1, shori_kekka_P, top_Migi_panel, Style_MPanel, hihyouji, ghyouji, Button1, ken_b1, ken_b2,
  Replace_b, ListBox_Process, List_file, List_Shori_File, tan_rp, ren_RP, tan_r6
};
// The swatch panels stand at their swatch numbers 1..15.
enum class Colours : unsigned char {
  Window, p_omo, p_ura, p_box, p_sol, p_pa1, p_pa2, p_ve1, p_ve2, p_ve3, p_ve4, p_ve5, p_ve0, p_bat, p_ve6, P_tei,
  Panel2, Panel5, shut, color_ListBox, Thema_panel, d_panel
};
enum class FilterBar : unsigned char { Window, Panel1, Panel2, Panel3, Panel4, Panel5, Panel6 };
enum class AxisDesign : unsigned char { Window, Panel1, Panel2, Panel4, Panel5, Panel7 };
enum class ViewPanel : unsigned char { Window };
enum class ImageCopy : unsigned char { Window };
enum class Graph : unsigned char { GPanel };
enum class Post : unsigned char { Window, b_button, Bpanel1, Bpanel2, Bpanel3, BPanel4, Panel1, Panel2 };
enum class Params : unsigned char {
  Window, GPanel, Panel1, Para_Read, Panel3, save, uwagaki, Shut, Panel5, Panel4, Panel6, Repeat_set, Button8,
  Button4, Button1, Edit14, Edit15, edit16
};
enum class PrePost : unsigned char { Window, Panel_B, spanel };
enum class Help : unsigned char { KI_panel_1, KI_panel_2, click_setumei, Panel3, Panel5, Panel6 };

// The window each list belongs to.
constexpr ThemedWindow window_of(Main) { return ThemedWindow::Main; }
constexpr ThemedWindow window_of(Script) { return ThemedWindow::Script; }
constexpr ThemedWindow window_of(Colours) { return ThemedWindow::Colours; }
constexpr ThemedWindow window_of(FilterBar) { return ThemedWindow::FilterBar; }
constexpr ThemedWindow window_of(AxisDesign) { return ThemedWindow::AxisDesign; }
constexpr ThemedWindow window_of(ViewPanel) { return ThemedWindow::ViewPanel; }
constexpr ThemedWindow window_of(ImageCopy) { return ThemedWindow::ImageCopy; }
constexpr ThemedWindow window_of(Graph) { return ThemedWindow::Graph; }
constexpr ThemedWindow window_of(Post) { return ThemedWindow::Post; }
constexpr ThemedWindow window_of(Params) { return ThemedWindow::Params; }
constexpr ThemedWindow window_of(PrePost) { return ThemedWindow::PrePost; }
constexpr ThemedWindow window_of(Help) { return ThemedWindow::Help; }
}  // namespace themed

// One themed control: its window and its place in that window's list.
struct Themed {
  ThemedWindow window;
  int control;
  friend constexpr bool operator==(Themed, Themed) = default;
};

template <class E>
constexpr Themed themed_at(E control) {
  return {window_of(control), static_cast<int>(control)};
}

struct ColourTarget {
  Themed at;
  int back;  // r + 256 g + 65536 b
  int font = kKeepFont;
};

// Pressed and shown states of main-window controls that the colours depend on
// and that the core does not hold; the windows read them from their controls.
struct ColourInputs {
  bool entou_small_white = false;
  bool ghyouji_pressed = false;      // script window: line numbers shown
  bool form5_panel5_pressed = false;  // axis design dialog "設定"
  bool i_panel3_pressed = false;     // main window "描画"
  bool migi_pressed = false, hida_pressed = false;
  bool b_button_raised = true;       // post-processing "分布描画"
  bool list_renzoku_shown = false;
  bool run_buttons_raised = true;    // Button1 and Button4 of the main window
  bool post_panel2_pressed = false;  // post-processing "元の図"
  bool smooz_red = false;
  bool batch_inf_pressed = false;
};

// The theme the palettes take: the main window's combo, or the stored theme
// while the combo has no selection.
int palette_theme(const Session& s);

// White text on a dark background, black on a light one.
int readable_on(int back);

// form2color: the script window's run-mode panel of mode 1, 3 or 6 in
// swatch 5, or swatch 7 while it is the lowered one.
int form2color(const Session& s, int mode);

// The view panel's colour (swatch 5), which the text panel e_panel takes
// whenever it shows the memo rather than the continuous-run list.
int view_panel_colour(const Session& s);

std::vector<ColourTarget> colour_targets(Session& s, const ColourInputs& in);

}  // namespace kv::app
