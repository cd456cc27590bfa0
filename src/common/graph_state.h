// The graph window's state: the tables it lists, the points of each graph,
// its layout numbers and the texts its controls show. The window mirrors it.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kv::results {

inline constexpr int kGraphTables = 10;    // tables of a table data file and graphs of the window
inline constexpr int kGraphPoints = 1000;  // points kept per graph

struct GraphState {
  GraphState() {
    for (auto& g : graph_x) g.assign(kGraphPoints + 1, 0.0);
    for (auto& g : graph_y) g.assign(kGraphPoints + 1, 0.0);
  }
  // [g][0] of graph_x the points of graph g (0 for fewer than 2), [g][1..] its points.
  std::array<std::vector<double>, kGraphTables + 1> graph_x, graph_y;
  int kx = 0, ky = 0, km = 0;  // arrays table_x, table_y and the range table; 0 absent
  // [0] the tables read, then the graphs listed; [3] the points kept per graph.
  std::array<int, 4> jfi{-10, -10, 0, kGraphPoints};
  int tables_closed = 0;  // tables the last table file closed: tid_to_k searches these
  std::array<std::string, kGraphTables + 1> table_title;  // [1..10]

  // The list Gnum_set: the table of each entry, shown as "Graph-" + table.
  std::vector<int> list;
  int selected = -1;  // the chosen entry, -1 none

  // Value grid StringGrid_T: row 0 id1 and n, row 1 id2, rows 2.. the points.
  std::vector<std::array<std::string, 2>> grid;
  std::string edit1, edit2;  // the identifiers
  std::string caption;
  std::string status0, status1;  // StatusBar1 panels
  bool status_shown = false;
  bool shown = false;         // the window is visible
  bool menu_checked = false;  // the main window's Graph menu item h_Graph
  // That menu item as the table arrays table_x / table_y set it, and its
  // caption.
  bool menu_shown = false;
  std::string menu_caption;
  bool bound_menu_checked = false;  // menu item "Boundary"
  std::string edit3;                // the note box
  bool edit3_shown = false, edit3_yellow = false;
  int grid_b_rows = 0;              // rows of the grid StringGrid_B
  // The force table: column 0 of each row, a FORCE card as read.
  std::vector<std::string> grid_t;

  // Layout: margins [0] 70 and [1] 40, plot width [2] and height [3]; the
  // right edge of the left panel GPanel, where the plot area begins.
  std::array<int, 4> yohaku{70, 40, 0, 0};
  int panel_right = 0;
  // Offsets x0, y0 and scales sx, sy of the graph drawn last.
  std::array<int, 2> xyp{};
  std::array<double, 2> baixy{};
};

}  // namespace kv::results
