// Where the colour settings go: every window and control that takes a
// swatch colour, a colour derived from the swatches or a theme palette
// colour, in the order the main window applies them. The windows look the
// controls up by name; a control not built yet is skipped.
#pragma once

#include <vector>

namespace kv {
struct Session;
}

namespace kv::app {

inline constexpr int kKeepFont = -1;

struct ColourTarget {
  const char* window;  // "Form1" .. "Form18", "HELP"
  const char* name;    // the control; "" the window itself
  int back;            // r + 256 g + 65536 b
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
