// The PrePost tool panel TForm18 as core state: fifteen routine buttons with
// their looks, captions and item controls, the selection box beside them,
// the layout type and the window's place. The window mirrors these fields.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct Session;

// A control's place in pixels inside its parent.
struct PrepostRect {
  int left = 0, top = 0, width = 0, height = 0;
};

// An item list (PA_IT.., PB_IT..): its entries, the chosen one, shown or not.
struct PrepostItemBox {
  std::vector<std::string> items;
  int item_index = -1;  // selected entry, -1 none
  bool shown = false;
  int colour = -1;      // r + 256 g + 65536 b; -1 the widget's own
  PrepostRect rect{0, 0, 35, 20};
  std::string text() const {
    return item_index >= 0 && item_index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(item_index)]
                                                                         : std::string();
  }
};

// A text box (PA_TX.., PB_TX.., PC_TX..).
struct PrepostTextBox {
  std::string text = "-1";
  bool shown = false;
  int colour = -1;
  bool font_black = false;
  PrepostRect rect{0, 0, 20, 21};
};

// The five looks of a routine button. Usable and the current one are what
// other operations test: `usable` stands for a bevel of 1 or more, `lowered`
// for the lowered outer bevel; both stay as the last operation left them.
enum class PrepostLook { Unusable, Usable, Current, Withdrawn, Cleared };

inline constexpr int kPrepostGrey = 128 + 256 * 128 + 65536 * 128;  // clGray
inline constexpr int kPrepostWhite = 0xFFFFFF;
inline constexpr int kPrepostFace = 0xF0F0F0;  // clBtnFace

struct PrepostButton {
  PrepostLook look = PrepostLook::Usable;  // the designed button has a bevel
  bool usable = true;
  bool lowered = false;
  int colour = kPrepostFace;
  int font = 0;
  std::string caption;
  bool shown = true;
  PrepostRect rect;
};

// Everything a docking step reads: window places on the screen (outer sizes).
struct PrepostDockInput {
  int choice = 0;  // Location_Teikei: 0 right of the filter bar, 1 under the view panel
  int view_left = 0, view_top = 0, view_height = 0;
  int bar_left = 0, bar_width = 0;
  bool post_shown = false;
  int post_left = 0, post_top = 0, post_width = 0;
  int panel_left = 0, panel_top = 0;
};

// Where docking puts the panel: its place (outer height, or client height
// when client_height is set) and the tops of the strip and the selection box.
struct PrepostDock {
  bool moves = false;
  int left = 0, top = 0;
  int outer_height = -1;   // choice 0: the view panel's outer height
  int client_height = -1;  // choice 1: 63
  int strip_top = 0;
};

// The panel's operations as the layers below it reach them (installed with
// the session), and the window's part (set by TForm18; unset, no window).
struct PrepostHooks {
  std::function<void()> panel_init_temp;
  std::function<void(std::string_view name)> prepost_edit1_set;  // slot 6 switched to name
  std::function<void(std::string_view name)> withdraw;           // registered script name removed
  std::function<void()> column_current;  // the filter bar made one of its columns current
  std::function<void()> form18_idou;
  std::function<void()> dock;     // the window docks by the current choice
  std::function<void()> refresh;  // the window shows the state after a change from outside
};

struct PrepostPanel {
  // A button command set a caption in the current routine run.
  bool button_name_set = false;
  std::array<PrepostItemBox, 16> pa_it, pb_it;               // [1..15]
  std::array<PrepostTextBox, 16> pa_tx, pb_tx, pc_tx;        // [1..15]
  std::array<PrepostButton, 16> button{};                    // [1..15]
  int post_form_typ = 0;  // layout type: the number of button columns (0 before the first layout)

  // Window.
  std::string caption;    // the panel's title: captionx and the caption line
  bool shown = false;
  bool enabled = true;    // disabled while a script runs
  int client_width = 0, client_height = 63;
  int colour = -1;        // -1 the scheme's; the closing colour once closing
  // Button strip Panel_B and selection box spanel.
  PrepostRect strip{1, 2, 405, 65};
  PrepostRect sbox{410, 2, 130, 65};
  bool sbox_enabled = true, sbox_lowered = true;
  int sbox_bevel = 2;
  int sbox_colour = -1;
  bool sbox_font_black = false;
  std::string sbox_caption = "spanel";
  // Its children.
  std::string label1_caption = "Script";
  PrepostRect label1{40, 4, 40, 12};
  int label1_font_size = 9;
  bool combo1_enabled = false;
  std::string combo1_text = "スクリプト実行後";
  PrepostRect combo1{3, 18, 120, 20};
  PrepostRect label10{100, 21, 14, 17};
  bool label10_shown = false, label10_red = false, label10_font_black = false;
  std::string label10_caption = "label10";
  PrepostRect checkbox10{100, 11, 14, 9};
  bool checkbox10_shown = false;
  std::array<PrepostRect, 4> sel_button{};  // nsel_b_1, nsel_r_1, esel_r_1, esel_b_1

  int panel_bg = -1;  // background the script file check set, -1 not set
  // Item check of a draw line while tandoku_post is checked; unset, it passes.
  std::function<bool(Session&, int line)> item_check;

  PrepostHooks hooks;
  PrepostPanel();
};

}  // namespace kv
