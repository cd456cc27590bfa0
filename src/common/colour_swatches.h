// The colour settings' record: fifteen swatches and the theme table with
// their installation values, and the colour dialog's editing state. The view
// state holds it; the operations on it stay with the view control.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace kv::app {

inline constexpr int kSwatches = 15;
inline constexpr int kThemes = 14;

// The themed components of design_rgb, in the order a theme is copied.
inline constexpr std::array<int, 21> kThemed{13, 14, 15, 16, 17, 18, 22, 23, 24, 34, 35,
                                             36, 37, 38, 39, 40, 41, 42, 43, 44, 45};

// Swatch panels of the colour dialog by swatch number 1..15.
inline constexpr std::array<const char*, 16> kSwatchNames{"",      "p_omo", "p_ura", "p_box", "p_sol", "p_pa1",
                                                          "p_pa2", "p_ve1", "p_ve2", "p_ve3", "p_ve4", "p_ve5",
                                                          "p_ve0", "p_bat", "p_ve6", "P_tei"};

// The dialog's state beside the tables: the selected swatch, the
// brightness bar and its base, the shading and start-panel controls.
struct ColourDialogState {
  bool shown = false;
  int selected = 0;         // swatch 1..15; 0 none
  int bevel = 1;            // its bevel width: 2 picked by a click, 3 by the settings reader
  bool selected_red = false;  // red caption: picked by a click
  std::array<int, 4> brgb{};  // [1..3] the base of the brightness bar
  bool change = true;
  int akarusa_pos = 50;     // brightness bar, 0..100
  std::string reset_caption = "導入時に戻す";  // Panel2
  bool reset_pressed = false;                  // lowered with a red caption
  int design_combo = 0;     // start-panel design 1..5 as item 0..4
  int design_color = 0;     // "格子", "千鳥", "同色"
  int saved_view_page = 1;  // the view panel's page when the dialog was shown
};

struct ColourSettings {
  ColourSettings();  // the installation colours and themes, theme 4
  // [0] the theme 0..14, [3s-2..3s] red, green, blue of swatch s.
  std::array<int, 46> design_rgb{};
  // [c][t]: design_rgb[c] in theme t; rows 13..45, columns 1..14 used.
  std::array<std::array<int, 15>, 46> palette_tab{};
  double brightness = 0.4;               // shell back = shell front x this
  std::string brightness_text = "シェル裏";  // Edit5
  ColourDialogState dialog;
  // Pushes the colours into the windows (set by the main window; unset:
  // only the core's share of the application runs).
  std::function<void()> push;
  // Shows the dialog's state on its controls (rgb_move's widget side).
  std::function<void()> refresh_dialog;
};

int swatch_colour(const ColourSettings& c, int s);  // r + 256 g + 65536 b

// Installation values of theme kk (1..14) into its column, of all fourteen
// for 0; any other kk changes nothing.
void shoki_color(ColourSettings& c, int kk);
// All fifteen swatches to installation colours; [0] stays.
void shoki_color_rgb(ColourSettings& c);
// The panel swatches only ([7..9], [13..45]).
void shoki_color_rgb_no_all(ColourSettings& c);

}  // namespace kv::app
