// One imported heat-exchanger design and the fin section built from it: the
// header values, the temperature grids, the section nodes and quads, the
// water paths, and the data panels that show the state of the last import.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/zero_array.h"

namespace kv {

struct Session;

namespace heat {

// Fixed sizes of the design tables. Row 3000 of the section tables and row
// 50 of the water-path tables are header rows: data rows stop below them.
inline constexpr int kParaRows = 121, kParaCols = 12;
inline constexpr int kFlagRows = 120;
inline constexpr int kGridRows = 442, kGridBlocks = 330;  // boiler_grid rows 0..442, blocks 1..330
inline constexpr int kZoneRows = 300, kZoneBlocks = 11;   // boiler_zone_grid of zones 8 and 9
inline constexpr int kSectionRows = 3000;                 // fin_tab, fin_int, boiler_rows
inline constexpr int kMaxNodes = 2999, kMaxQuads = 2998;
inline constexpr int kPathRows = 50, kMaxPipes = 49;

// Values 1..4 of one temperature grid point (1..3 used): [1] temperature,
// [2] and [3] scaled values.
using GridPoint = std::array<float, 5>;

struct ZoneCounts {
  int lines = 0;   // lines per block
  int blocks = 0;  // block count
  int list = 0;    // list length (zones 2 and 3: pipe rows P and Q)
};

struct RowValues {
  double a = 0, b = 0, c = 0;
};

// An RGB colour of a panel; -1 leaves the designed colour.
struct Rgb {
  int r = -1, g = -1, b = -1;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline constexpr Rgb rgb(int r, int g, int b) { return Rgb{r, g, b}; }

struct PanelText {
  std::string text;
  Rgb colour;  // background
  Rgb font;
  int left = 0, top = 0, width = 0, height = 0;  // 0: as designed
};

// The data panels of the main window and the information window that the
// import and the boiler parameter panel fill; the widgets mirror them.
struct BoilerPanels {
  std::string rjvetch_caption;  // main menu item RjVetch
  bool rv_panel_shown = false, rv_panel_b_shown = false;
  bool panel26_shown = true;   // parameter-display panel, hidden by a full read
  bool smooz_shown = true;     // pipe-part smoothing note
  PanelText rv_vn, rv_v0, rv_v2, rv_v3, rv_time, fname_genzai;
  PanelText panel_gas, teihatu_kouhatu, somitu_panel, gyaku_panel, label_gyakunen;
  PanelText fint_mt, fint_st, ryou_rv, ryou_1rv, ryou_2rv, ryou_1sf, ryou_2sf;
  Rgb rv_panel_colour, rv_panel_2_colour, qpanel_colour, fpanel_colour;
  // The information window's version boxes and solution method.
  std::string rv_v0_info, rv_v1_info, rv_v2_info, rv_v3_info, edit2_info;
  std::string status_text;  // "粗密=" S "_" d, shown with both windows open
  // The boiler parameter panel (rv_panel): value panels and layout.
  PanelText panel8, panel9, panel10, panel11, panel12, panel13, panel14, panel15, panel16;
  PanelText panel20, panel_g;
  int label13_left = 0, label14_left = 0, label16_left = 0, label17_left = 0, label18_left = 0;
  int rv_panel_2_width = 0, rv_panel_width = 0;
  int progress = -1;  // progress bar position 0..3 (thirds), -1 hidden
  bool drawing_buttons_shown = true;
  bool out_kinkyuu_enabled = false;  // menu item of the emergency parameter save
  bool torikomi_shown = false;       // the data-check panel
  bool rv_zentai_checked = false;    // menu item "全体作成": a whole, not provisional, build
  bool error_box_aqua = false;       // Edit11 shows the data-check status
};

// The wall temperature field (one side each: 0 left, 1 right): the
// near-wall grid points and the gas temperature next to the wall by height.
inline constexpr int kWallGridRows = 300, kWallGridCols = 11, kProfileRows = 330;
struct WallField {
  // wall_grid [side][row 1..300][column 1..11] as (x, y).
  std::array<std::vector<std::array<double, 2>>, 2> grid{
      std::vector<std::array<double, 2>>((kWallGridRows + 1) * (kWallGridCols + 1)),
      std::vector<std::array<double, 2>>((kWallGridRows + 1) * (kWallGridCols + 1))};
  // wall_profile [side][row 1..330]: height and temperature; the count of valid rows.
  std::array<std::array<double, kProfileRows + 1>, 2> height{};
  std::array<std::array<float, kProfileRows + 1>, 2> temp{};
  std::array<int, 2> count{};
  std::array<double, 2>& point(int side, int i, int j) {
    return grid[static_cast<std::size_t>(side)][static_cast<std::size_t>(i * (kWallGridCols + 1) + j)];
  }
};

// The can-body comparison panel torikomi_2 (grid StringGrid2 and its name
// boxes) and the import panel's combo, as core state the widgets mirror.
struct CanBodyPanel {
  std::array<std::array<std::string, 3>, 10> grid;  // [column 0..9][row 0..2]
  int sel_col = 0, sel_row = 0;                     // the selected cell
  Rgb grid_colour;  // the grid; fname_genzai, fname_torikomi and fname_t take it
  Rgb ft_colour;    // Fname_FT; fin_FT2 takes it
  std::string combo = "一体";  // ComboBox10: "一体" or "分離"
  std::string fname_torikomi, fname_t;
  bool torikomi_2_shown = false;
  // Layout: the grid's column width and width, the fin-thickness boxes.
  int col_width = 34, grid_width = 0, fname_t_width = 0;
  bool ft_boxes_shown = false;
};

// What an accepted can-body import keeps of the model it was taken from
// (rows as the model's, from 1).
struct CanBodyCopy {
  std::vector<std::array<double, 3>> node_xyz;
  std::vector<int> node_num;
  std::vector<double> node_mag;              // node_vec [i][4]
  std::vector<std::array<int, 9>> elem_node;  // slots 1..8
  std::vector<std::array<int, 5>> elem_attr;  // property (1 kept as 2), material, type, number
  std::vector<std::array<double, 2>> elem_vec;  // node_vec [e] entries 0 and 1
  std::array<double, 21> pipe_row{};  // rows 1..19 by pipe row, 20 "ddou_t"
  int k_tai = 0;                      // k_tai_buffa
};

// The design store. Rows and columns keep the numbering of the data: cell
// [r][c] of the header table is para[12(r-1)+(c-1)], flag [r] is flag[r-1].
struct BoilerData {
  BoilerData();

  std::vector<double> para;  // boiler_para, rows 1..121, columns 1..12
  std::vector<int> flag;     // boiler_flag, 1..120
  double dpipe_ref = 0;      // boiler_dpipe_ref: the data version last saved with
  std::vector<double> heat_table;
  // heat_info fields 0 and 1: [entry 1..50][group 3..4][0 column, 1 row];
  // [50][3][1] and [50][4][1] are the pipe counts of the two water paths.
  std::array<std::array<std::array<int, 2>, 5>, 51> order{};
  // heat_info field 3: [pipe row 1..50][group 3..4] the place of that row in
  // the water path (the inverse of field 1), written by the fin command.
  std::array<std::array<int, 5>, 51> path_pos{};

  std::array<ZoneCounts, 10> zone{};       // boiler_zone, zones 1..9
  std::array<int, 10> zone_start{};        // boiler_zone_start
  std::array<double, 10> zone_pos{};       // boiler_zone_pos
  std::array<int, 5> grid_size{};          // boiler_grid_size: skips 1, 2, K, E
  platform::ZeroArray<GridPoint> grid;     // boiler_grid [0..442][1..330]
  platform::ZeroArray<GridPoint> zone_grid;  // boiler_zone_grid [1..300][1..11][8..9]
  std::vector<RowValues> rows;             // boiler_rows 1..3000
  std::array<std::array<double, 5>, 51> heat_factor{};  // [1..50][1..4]
  std::array<std::array<double, 11>, 51> heat_tab{};    // [0..50][0..10]
  std::vector<std::array<float, 7>> fin_tab;   // [1..3000][1..6], Singles
  std::vector<std::array<bool, 4>> fin_skip;   // [1..3000][1..3]
  std::vector<std::array<int, 5>> fin_int;     // [1..3000][1..4]
  std::array<int, 13> fin_count{};
  std::array<std::array<double, 6>, 51> fin_wall{};  // [1..50][1..5]
  std::array<double, 51> wall_left_x{}, wall_left_y{}, wall_right_x{}, wall_right_y{};
  std::string data_file;  // boiler_data_file
  BoilerPanels panels;
  WallField wall;
  CanBodyPanel can_panel;
  CanBodyCopy can_copy;

  std::function<double(int jx)> calc_2_8_check;  // CalculiX version from a path setting
  std::function<double(int kp)> define_choukei;  // long radius of pipe kp
  std::function<double(Session&, int i, int j, int kx)> define_upipe_xy;  // U-pipe j, x or y
  // Builds the model from a checked design (parameter window); unset, nothing happens.
  std::function<void(Session&)> set_click_rv_read;

  double& para_at(int r, int c) { return para[static_cast<std::size_t>(kParaCols * (r - 1) + (c - 1))]; }
  double para_at(int r, int c) const { return para[static_cast<std::size_t>(kParaCols * (r - 1) + (c - 1))]; }
  int& flag_at(int r) { return flag[static_cast<std::size_t>(r - 1)]; }
  GridPoint& grid_at(int i, int p) { return grid[static_cast<std::size_t>(i) * (kGridBlocks + 1) + static_cast<std::size_t>(p)]; }
  GridPoint& zone_grid_at(int i, int p, int zone) {
    return zone_grid[(static_cast<std::size_t>(i) * (kZoneBlocks + 1) + static_cast<std::size_t>(p)) * 2 +
                     static_cast<std::size_t>(zone - 8)];
  }
  int& count_a() { return order[50][3][1]; }  // boiler_count_a
  int& count_b() { return order[50][4][1]; }  // boiler_count_b
  double inlet_order() const { return para_at(18, 1); }
  double dd_z1() const { return para_at(77, 1); }  // par_dd_z1_shoki
  double dd_z2() const { return para_at(77, 5); }  // par_dd_z2_shoki
};

// Clears flags 1..80, header rows 1..80, the node count, the stated quad count
// and fin counts 9..12: the start of every full import.
void para_init(BoilerData& b);

}  // namespace heat

using heat::BoilerData;

}  // namespace kv
