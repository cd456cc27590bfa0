// The state of the parameter row, the parameter box and the builds from
// parameters that is not the script's own (the line tables, title and values
// live in ScriptState). The windows mirror these fields; looks that other
// operations read as state (pressed buttons, colours) are kept as flags here.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/caption_box.h"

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
  // The widths the combo's titles and the boxes' values need, measured by
  // the window: a narrow window's row gives up width down to them.
  int combo_need = 120, box_need = 30;
  std::array<int, 3> button_need{};  // Button8, Button4, Button1: their captions whole
  std::array<int, 11> edit_colour{};  // [1..10] background, copied from the parameter window's boxes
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

// Services of the windows and of higher rooms, filled where the program is
// put together; each does nothing while unset.
struct ParamsSeams {
  std::function<void(Session&)> h_set;                       // parameter window grids
  std::function<void(Session&, int row, int col)> edit_click;  // parameter window cell
  // The parameter window's value grid StringGrid2 moves to (row, col), each
  // limited to its last row and column.
  std::function<void(Session&, int row, int col)> grid2_select;
  std::function<void(Session&)> edit_form17_to_form1;
  std::function<void(Session&)> edit_form1_to_form17;
  std::function<void(Session&, int target, int line)> para_henka_check;
  // The parameter window shows the state again (grids, boxes, buttons).
  std::function<void(Session&)> window_sync;
  // Reads a parameter file (with its data-source data).
  std::function<void(Session&, const std::string& path, bool with_source)> read_para_file;
  std::function<void(Session&, int entry)> graph_redraw;     // graph window: lay out, show entry (100 the chosen)
  std::function<int(Session&)> mihozon_i;                    // panels holding an unapplied edit
  // The PrePost panel loaded for a script: true when it has PrePost routines.
  std::function<bool(Session&, const std::string& script)> prepost_init;
};

// Data-source values of the heat-exchanger models that the rebuild reads or sets.
struct HeatValues {
  double par_fint = 0, par_dd_z1_shoki = 0, par_dd_z2_shoki = 0;
  double par_sui_atu_qrv = 0, par_heat_s_saved = 0;
  // Model-generator edition: values every run defines afresh as the named
  // parameters "shoki_ondo_rv" and "HEAT_S" (kept in the settings file).
  double par_shoki_ondo_rv = 0.0;
  double par_heat_s = 0.0;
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
  // The hint panel as the last click left it.
  bool shown = false;
  std::string para_edit;        // the parameter's name
  bool para_edit_shown = true;  // hidden when the hint line takes its place
  bool jyouhou_shown = false;   // the hint line
  bool buttons_shown = false;   // Para_red and para_blue
  int width = 230;
  bool solid_panel_hidden = false;  // the solid-direction panel it covered
};

// One string grid of the parameter window as text: cell (c, r) from 0.
struct TextGrid {
  int rows = 0, cols = 1;
  int col_width = 40;
  RowControl box{0, 0, 0, 40, true};
  std::vector<std::string> cells;  // row-major, rows x cols

  // New dimensions; cells that stay inside keep their text.
  void resize(int r, int c) {
    std::vector<std::string> n(static_cast<std::size_t>(r) * static_cast<std::size_t>(c));
    for (int y = 0; y < std::min(r, rows); ++y)
      for (int x = 0; x < std::min(c, cols); ++x) n[idx(x, y, c)] = std::move(cells[idx(x, y, cols)]);
    cells = std::move(n);
    rows = r;
    cols = c;
  }
  std::string& at(int c, int r) { return cells[idx(c, r, cols)]; }
  const std::string& at(int c, int r) const { return cells[idx(c, r, cols)]; }

 private:
  static std::size_t idx(int c, int r, int cols) {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c);
  }
};

// The parameter window TForm17: its grids, boxes, buttons and switches.
struct ParamWindow {
  std::string caption = "パラメータウインドウ";
  // StringGrid1 (labels), StringGridc (marker), StringGrid2 (values),
  // StringGridk (base values), StringGrid3..5 (repeat count, value, order).
  TextGrid g1, gc, g2, gk, g3, g4, g5;
  int col = 0, row = 0;  // current cell of the value grids
  int label_row = 0;     // current row of StringGrid1 and StringGridc
  int value_columns = 5;
  int row_height = 14, grid_line = 1;
  // Item tabs (koumoku): captions, the chosen one (0 all lines).
  std::vector<std::string> tabs{"全表示", "その１", "その２"};
  int tab = 0;
  int tab_font_size = 9;
  int pattern = 1;  // ComboBox2: repeat pattern 1..5
  RowControl gpanel{25, 0, 600, 100, true}, edit0{3, 0, 290, 21, true};
  std::array<RowControl, 11> edit{};  // [1..10]
  std::array<std::string, 11> edit_text;
  std::array<int, 11> edit_colour{};  // [1..10] background (0xffffff white)
  std::string edit0_text;
  RowControl button1{0, 0, 66, 23, true}, button4{0, 0, 60, 23, true}, button8{0, 0, 60, 23, true};
  RowControl teisi{0, 0, 40, 23, true}, save{0, 0, 80, 23, true}, uwagaki{0, 0, 60, 23, true};
  RowControl para_read{0, 0, 73, 23, false}, panel1{0, 0, 73, 23, false}, panel3{0, 0, 73, 23, false};
  RowControl panel4{0, 0, 80, 21, false}, panel6{0, 0, 152, 21, true}, shut{0, 0, 50, 21, true};
  RowControl pstyle{0, 0, 60, 21, true}, repeat_set{8, 0, 70, 21, true};
  RowControl cancel_1{0, 0, 30, 23, true}, cancel_2{0, 0, 30, 23, true};
  RowControl panel8{0, 0, 200, 60, false}, panel9{0, 0, 60, 60, false}, renzoku{0, 0, 60, 19, false};
  RowControl koumoku{0, 0, 22, 100, true}, kinkyuu{0, 0, 23, 23, false};
  int client_width = 640, client_height = 200;
  // Column drag: emove[1] (-x while dragging, idle above -10) and the zone's top.
  int emove1 = 200, emove5 = 10;
  bool dragging_look = false;  // GPanel yellow, then cyan while it moves
  bool modern = false;         // pStyle reads "Modern"
  bool stay_on_top = false;    // Panel4
  std::string label3 = "固", label4 = "定";  // row layout (Panel2, hidden)
  // Looks that other steps read.
  bool teisi_pressed = false, save_pressed = false, uwagaki_pressed = false, para_read_pressed = false;
  bool shut_pressed = false;
  // The repeated-run setting fields of the current cell.
  std::string edit8z, edit9z, edit10z;
  int combo1 = 0;  // 0 "増分", 1 "終了値", 2 "総増分"
  bool panel8_enabled = false;
  int panel8_colour = 0xdcdcdc, label_colour = 0x808080, combo2_colour = 0xf0f0f0;
};

// The repeat table: count, entered value and order per line 1..100, cell
// 1..10 and pattern 1..5.
struct RenzokuSet {
  std::vector<double> v = std::vector<double>(101 * 11 * 4 * 6, 0.0);
  double& at(int line, int cell, int slot, int pattern) {
    return v[static_cast<std::size_t>(((line * 11 + cell) * 4 + slot) * 6 + pattern)];
  }
  double at(int line, int cell, int slot, int pattern) const {
    return v[static_cast<std::size_t>(((line * 11 + cell) * 4 + slot) * 6 + pattern)];
  }
};

// What the parameter-file writer and reader leave on the displays of the
// information window, the main window and the parameter window.
struct ParamFileDisplay {
  std::string edit29;             // data name of the last parameter file (Edit29)
  int edit29_colour = 0xffffff;
  bool edit29_shown = false;
  std::string para_panel;         // "Parameter ANSI" / "Parameter UTF8" (Para_Panel)
  int para_suffix_font = -1, para_suffix_bg = -1;  // Para_Edit_E when a read named the suffix
  // The script-path box Script_Path_E and the main window's two script boxes.
  std::string script_path_e;
  int script_path_e_font = 0;
  std::string genz_s, yomi_s;
  bool rn_s_panel_shown = false;  // the file's script differs (model-generator edition)
  bool rn_s_panel_marked = false; // coloured, ready to be shown
  // Menu item "スクリプトFIX": the shown script is kept by every read.
  bool fix1_checked = false, fix1_visible = true;
  bool read_para_4_checked = false;  // the emergency read runs
  // The parameter window's data name (Edit12), its folder (Edit13) and the
  // derived-name combo (Edit17).
  std::string edit12, edit13;
  int edit12_colour = 0xffffff;
  bool edit12_blue_text = false;   // a repeated run goes
  int edit17_index = -1;
  std::string edit_save;           // information window: the saved data file (Edit_Save)
  int edit_save_colour = 0xffffff;
  bool kpanel_shown = false;       // the repeat progress panel
  int progress = 0;                // the main window's progress bar during the set section
  double version = 0;              // para_file_version: |version| of the last file read
  // Parameter-box lines the last read file's script had (-1: no file read):
  // without any, the picture saved beside the data is of the bare view.
  int lines = -1;
  bool keep_flag = false, prepost_flag = false;  // the script choice of the read going on
};

// The comparison with reference parameter files: the reference table, the
// entries of the comparison combo and the looks of the comparison panel.
struct CompareState {
  // para_ref_value[line 1..100][cell 1..10]: [0] snapshot, [1] reference in force.
  std::vector<std::array<std::array<double, 2>, 11>> ref = std::vector<std::array<std::array<double, 2>, 11>>(101);
  std::vector<std::string> items;        // hikaku_combo's entries (titles)
  std::array<std::string, 11> hikaku_file;  // stored text per entry position
  int itarget = 0;                       // the current entry
  int item_index = -1;                   // the combo's chosen item (-1 none)
  std::string combo_text;
  bool active = false;                   // RGB(255, 230, 255); white when false
  std::array<std::string, 11> ha;        // ha01..ha10 [1..10]
  std::array<int, 11> ha_colour{};
  std::array<bool, 11> ha_shown{};
  std::array<int, 11> ha_left{};
  int ha_top = 0, ha_width = 30;
  bool marks_shown = false;              // StringGridc
  std::string data_name;                 // hikaku_panel: the current model's parameter file
  int data_name_colour = 0xffffff, data_name_font = 0, data_name_top = 0, data_name_height = 14;
  std::string sansho_caption;            // sansho_set
  int sansho_width = 55, sansho_colour = 0xf0f0f0, sansho_left = 0;
  bool sansho_blue = false, sansho_lowered = false;
  int combo_left = 0, combo_width = 0, combo_height = 21;
  std::string edit_hika = "30";          // width of one comparison box
  bool rv_zentai = false;                // "全体作成" checked ("仮作成" otherwise)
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
  bool redo_enabled = true, redo_shown = true;

  bool para_preview = false;  // set by the values-only build until the next run start

  // The box on the view.
  results::TCaptionBox para_box{5, 40, 100, 200};
  bool ketad_panel_shown = false;  // the digits panel after a formatted value

  bool param_window_shown = false;
  ParamWindow window;
  int window_left = 0, window_top = 0;  // its place on the screen
  bool repeated_run = false;            // a repeated run of the window is going

  // Parameter commands on the main window and its menus.
  bool edit_boxes_shown = true;          // Edit1..Edit10 beside the parameter box
  std::string out_kinkyuu_caption;       // menu item of the emergency parameter save
  bool read_para_kesto_enabled = false;  // "パラメータ読込"
  bool read_para_only_enabled = false;   // model-generator edition: parameters only
  bool read_para_shape_enabled = false;  // model-generator edition: shape parameters
  bool p_prem_enabled = false;           // "プリ処理(スクリプト)"
  RenzokuSet renzoku_set;
  bool k_set = false;  // main menu "繰返し設定": the repeat grids show
  // Item group names 1..7 (kept from run to run until the item command sets them).
  std::array<std::string, 8> koumoku_name;
  int hint_width = 0;  // hint panel width set by the drawing command (0 never set)
  std::string hint_width_setting = "225";  // main setting "左上主画面パラメタパネル幅"
  bool graph_refresh_due = false;
  int graph_selector = 0;  // Gnum_set item after a table link changed

  HeatValues heat;
  ParaPanel panel;
  RunSummary summary;
  ParamFileDisplay file;
  CompareState compare;
  ParamsSeams seams;
};

}  // namespace kv::params
