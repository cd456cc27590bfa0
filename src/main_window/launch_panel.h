// The start-up button panel Macro_Panel: its two layouts, the texts of its
// thirty launch buttons and the slot menus' captions, the marked button of
// the model's script, the start-panel designs and the buttons' colours. The
// rules are pure functions; the Session operations apply them to the main
// window's state, which the window mirrors.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "main_window/main_form.h"

namespace kv {
struct Session;
}

namespace kv::app {

inline constexpr int kLaunchSlots = 30;
inline constexpr int kDesigns = 5;

// One design's gaps and bevels and the lettering of the design button.
struct DesignParams {
  int col_gap = 1, row_gap = 1;
  int bevel = 2;        // the thirty launch buttons
  int panel_bevel = 2;  // the main window's panel buttons
  int lettering = 0;    // $BBGGRR
};
// Design 1..5; any other number gives design 1's values (no design chosen yet).
const DesignParams& design_params(int design);
// The design button's lettering: white for 0, the table's for 1..5.
int design_lettering(int design);

struct PanelLayout {
  Place panel;
  std::array<Place, kLaunchSlots + 1> buttons{};  // [1..30]
};

struct FullLayoutInput {
  int client_width = 0, client_height = 0;
  int panel_left = 0;
  int statusbar1_height = 0, statusbar3_height = 0;
  int w0 = 110;     // button_sizes[0]
  int etaka = 17;
  int columns = 10;
};
// All thirty buttons in three rows of ten.
PanelLayout full_layout(const FullLayoutInput& in);

struct CompactLayoutInput {
  int client_width = 0, client_height = 0;
  int panel_left = 0;
  int j_panel_width = 0;
  bool full_reserve = false;  // Combo_static or Edit_input_file shown
  int w0 = 110, w1 = 130;     // button_sizes[0], [1]
  int etaka = 17;
  int design = 1;
  bool statusbar3_shown = false;
  int statusbar1_height = 0, statusbar3_height = 0;
  std::array<bool, kLaunchSlots + 1> counts{};   // slots 2..30 with an existing script
  std::array<bool, kLaunchSlots + 1> lowered{};  // the marked button
  std::array<bool, kLaunchSlots + 1> visible{};  // row 1 keeps what it had
  // The width the widest caption needs at the smallest readable size; a
  // window too narrow for a row of such buttons breaks each row in lines.
  int least = 0;
};
// Only the rows and columns the registered scripts need.
PanelLayout compact_layout(const CompactLayoutInput& in);

// The height box's text: the row pitch it sets, or none (ignored).
std::optional<int> edit49_height(std::string_view text);

// A launch button's text: the file name without its last four bytes.
std::string launch_button_text(std::string_view path, bool registered);

struct SlotCaptions {
  std::string reg;    // set_kidou1, Set_kidou2 .. Set_kidou30
  std::string unreg;  // mp1 .. mp30
};
SlotCaptions slot_captions(int n, bool registered, bool eng_mode, bool just_run);

// The slot a highlight marks for the model's script name ("*" first: dimmed):
// Script_Num's slot when it matches, else the highest matching slot; 0 when
// none matches or the key is empty.
struct HighlightChoice {
  int slot = 0;
  bool dimmed = false;
};
HighlightChoice highlight_slot(std::string_view name, const std::array<std::string, 31>& slots,
                               std::string_view script_num);

// Colours of the thirty buttons from colours A and B, the scheme (0 "格子",
// 1 "千鳥", 2 "同色"), and C over the lowered buttons.
std::array<int, kLaunchSlots + 1> launch_colours(int a, int b, int scheme,
                                                 const std::array<bool, kLaunchSlots + 1>& lowered, int c);
// The panel colour of theme 0..14 (clamped).
int launch_panel_colour(int theme);

// What the panel shows besides places (the window mirrors it).
struct LaunchPanel {
  std::array<bool, kLaunchSlots + 1> lowered{};  // outer bevel lowered: the marked button
  std::array<int, kLaunchSlots + 1> bevel_width{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
                                                2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  std::array<int, kLaunchSlots + 1> colour{};
  std::array<int, kLaunchSlots + 1> yellow_saved{};  // colour kept while a slot's dialog is open
  int panel_colour = 0;
  bool painted = false;  // coloured once: until then the windows keep their looks
  int panel_button_bevel = 2;  // Button1 and the panel buttons that copy it
  bool enabled = true;
  // A single blank while a re-layout runs: the reset then keeps the mark.
  std::string caption;
  int design_index = -1;  // design_combo's item; -1 none selected
  int design_color = 0;   // design_color's item
  int design_lettering = 0xFFFFFF;
  std::string design_caption;  // Design_panel's caption; empty: the form's
  bool panel35_lowered = false;  // the style panel's apply button is applying
  bool solver_series = false;    // a series of solver runs is active
  int least_width = 0;  // the widest caption's need (the window measures it)
  // The parameter window's re-layout after a design change; unset: none.
  std::function<void(Session&)> param_size_set;
};

// Session operations.
void Macro_panel_size_set_full(Session& s);
void Macro_panel_size_set(Session& s);
void Edit49Change(Session& s, std::string_view text);
void Kst_pane_text_set(Session& s);
void set_kidou_caption(Session& s, int k);
// The launch buttons' looks from the swatches, without pushing them.
void kcolor_apply(Session& s);
void kcolor_set(Session& s);
void Emac_reset(Session& s);
void kidou_set_j(Session& s, int j);
void kidou_set(Session& s, std::string_view name);
// The lettering of the thirty buttons: white marked and black others, or
// (dimmed) light teal and grey with the continuous-run buttons hidden.
void bpanel_bw_lowered(Session& s, bool bw);
// True while a series of solver runs is active.
bool solver_series_active(Session& s);
int set_design(Session& s, int i);
// Design_panel's caption once a design is chosen.
const char* chosen_design_caption(const Session& s);
void Design_panelClick(Session& s);
void design_comboClick(Session& s, int index);
void design_colorClick(Session& s, int index);
// The settings read's design: the saved item (negative as 0) and scheme.
void design_from_settings(Session& s);
// Paints button n yellow while its slot's dialog is open, or gives its colour back.
void launch_yellow(Session& s, int n, bool on);

}  // namespace kv::app
