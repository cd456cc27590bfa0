// The state of the parameter row, the parameter box and the builds from
// parameters that is not the script's own (the line tables, title and values
// live in ScriptState). The windows mirror these fields; looks that other
// operations read as state (pressed buttons, colours) are kept as flags here.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "results/contour_state.h"

namespace kv {
struct Session;
}

namespace kv::params {

inline constexpr int kUndoLast = 199;  // records 1..199; later ones land in 199

// Which parameter-window mode the menu has checked (exactly one).
enum class ParaMode { Hidden, WindowAndBox, WindowOnly };  // para_nashi, para_tomo, para_nomi

// What the comparison combo's text colour tells the parameter-file reader.
enum class ReaderMode { ResultRead, CommandRead, CompareRead };  // black, green, blue

// A control of the parameter row: place, size and whether it shows.
struct RowControl {
  int left = 0, top = 0, width = 0, height = 21;
  bool visible = true;
  int right() const { return left + width; }
};

// The main window's parameter row (Panel26, para_combo, Edit1..Edit10, the
// three build buttons, renzoku and the two arrow buttons). Start places are
// the form's.
struct ParamRow {
  ParamRow() { edit.fill(RowControl{0, 2, 38, 21, false}); }
  RowControl panel26{2, 2, 96, 21, false};
  RowControl combo{99, 2, 290, 21, true};
  RowControl progress{99, 24, 290, 14, true};  // ProgressBar1: its right end ends the combo
  std::array<RowControl, 11> edit{};            // [1..10]
  std::array<std::string, 11> edit_text;        // [1..10]
  RowControl button8{0, 2, 60, 23, true}, button4{0, 2, 60, 23, true}, button1{0, 2, 66, 23, true};
  RowControl renzoku{0, 4, 60, 19, false};
  RowControl bitbtn1{0, 2, 25, 23, true}, bitbtn2{0, 2, 25, 23, true};
  int combo_index = 0;  // the line shown; 0 none
  // Pressed looks of the build buttons: the command being carried out.
  bool button1_pressed = false, button4_pressed = false, button8_pressed = false;
};

// The counts and times of the last script run as the information window and
// the status bars show them.
struct RunSummary {
  std::string data_scrip_model;  // counts (Data_Scrip_Model)
  std::string edit8;             // outputs (Edit8)
  std::string sver_inf;          // label beside the script version
  std::string model_info_ne;     // nodes / elements / largest node number (Model_info_NE)
  std::string total_time;        // Total_Time
  std::array<std::string, 7> times;  // [1] Edit11 .. [6] etime_m, by run_stats offset / 4
  bool para_fields_shown = false;    // Para_Panel and Para_Edit_E
  int shown_count = 0;               // summaries shown (each finished build adds one)
};

// Services of windows and Parts not built yet; each does nothing until filled.
struct ParamsSeams {
  std::function<void(Session&)> h_set;                       // parameter window grids
  std::function<void(Session&, int row, int col)> edit_click;  // parameter window cell
  // The parameter window's value grid StringGrid2 moves to (row, col), each
  // limited to its last row and column.
  std::function<void(Session&, int row, int col)> grid2_select;
  std::function<void(Session&)> edit_form17_to_form1;
  std::function<void(Session&)> edit_form1_to_form17;
  std::function<void(Session&, int target, int line)> para_henka_check;
  std::function<void(Session&)> check_g5;
  std::function<void(Session&, int entry)> graph_redraw;     // graph window: lay out, show entry (100 the chosen)
  std::function<int(Session&)> mihozon_i;                    // panels holding an unapplied edit
};

// Data-source values of the heat-exchanger models that the rebuild reads or sets.
struct HeatValues {
  double par_fint = 0, par_dd_z1_shoki = 0, par_dd_z2_shoki = 0;
  double par_sui_atu_qrv = 0, par_heat_s_saved = 0;
};

// The main window's parameter panel para_Panel as the range display uses it:
// the parameter window's current cell (StringGrid2, from 0), the value box
// para_edit (white: no cell highlighted), the caption boxes, and the two
// draw buttons' pressed looks.
struct ParaPanel {
  int grid_row = 0, grid_col = 0;
  bool para_edit_white = true;
  std::string caption;      // para_Panel
  std::string para_edit_k;  // item labels
  std::string para_edit_h;  // bounds text
  std::string para_jyouhou; // parameter information box
  bool red_pressed = false, blue_pressed = false;  // Para_red, para_blue
};

struct ParamsState {
  ParamRow row;
  ParaMode mode = ParaMode::Hidden;
  ReaderMode reader_mode = ReaderMode::ResultRead;
  bool repeat_running = false;  // kpanel2's font is blue during a series
  std::array<int, 6> kai{};     // repeat counts by processing order 1..5

  // Undo of applied values: records [1..199] of (unused, cell, line, old value).
  std::array<std::array<double, 5>, kUndoLast + 1> para_undo{};
  int para_hist_no = 0;
  int para_hist_copy = 0;   // the undo step counter
  int para_hist_copy2 = 0;
  bool undo_pressed = false, redo_pressed = false;  // cancel_1 / cancel_2 lowered: the undo lock
  bool undo_enabled = false, undo_shown = false;
  bool undo_highlighted = false;  // cancel_1 in RGB(205, 255, 255)

  bool para_preview = false;  // set by the values-only build until the next run start

  // The box on the view and the drag in progress.
  results::TCaptionBox para_box{5, 40, 100, 200};
  int para_grab_dx = 0, para_grab_dy = 0;
  bool ketad_panel_shown = false;  // the digits panel after a formatted value

  bool param_window_shown = false;
  bool graph_refresh_due = false;
  int graph_selector = 0;  // Gnum_set item after a table link changed

  HeatValues heat;
  ParaPanel panel;
  RunSummary summary;
  ParamsSeams seams;
};

}  // namespace kv::params
