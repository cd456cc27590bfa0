// The looks of the repeat setting panel and the progress of a repeated run:
// kept beside ParamsState (the table and the fields of the current cell live
// there), reached as s.part<RepeatState>().
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::params {

enum class RepeatKind { None, PreCheck, Saving };

// One progress bar of the main window's progress panel (ptBar1..5).
struct PatternBar {
  bool shown = false;
  int max = 100, position = 0;
};

struct RepeatState {
  // Setting panel of the parameter window.
  bool edit9z_blue = false;        // the last apply was refused
  int edit10z_colour = 0xffffff;   // order field: background
  bool edit10z_white_text = false; // the orders are invalid (the run refuses)
  int panel8_colour = -1;          // -1: the pattern's colour
  int combo3 = 0, combo4 = 0;      // save range: first and last pattern (item index)
  std::string hozon_suu = "総保存数 0";
  bool hozon_suu_shown = false;
  std::string hozon_suu_pt;
  int hozon_suu_pt_colour = 0;     // black, or blue with a total
  std::string edit11;              // summary line of the current cell
  int edit11_colour = 0xffffff;
  bool edit11_shown = false;
  std::string save_caption;        // the save button's caption once checked (empty: the form's)
  int gk_colour = 0xffffff;        // StringGridk's background
  bool markers_grey = false;       // kr_1..kr_5 reset by an apply

  // The main window's progress panel during a run; the list, the counter and
  // the status line are the text panel's (MainForm::renzoku_items ...).
  RepeatKind kind = RepeatKind::None;  // e_panel's text: blue pre-check, red saving
  std::array<PatternBar, 6> bars{};    // [1..5]
  std::string edit44;                  // total field
  std::string kihon_name;              // base path of the last run

  // Main-window services the run uses; each does nothing until filled.
  std::function<void(Session&)> panel_layout;       // the main window laid out again
  std::function<void(Session&)> hide_buttons;       // the processing buttons hidden
  std::function<void(Session&)> show_buttons;       // and shown again as they were
  std::function<void(Session&, bool)> list_show;    // the list panel: run list (true) or memo
  std::function<void(Session&)> statusbar_end;      // the status bar layout restored
};

}  // namespace kv::params
