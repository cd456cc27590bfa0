// The graph window's work without its widgets: the scan of the script's
// tables into graphs, the choice of a graph with its value grid, and where
// every line and label of a graph goes (pixels of the window's picture).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "script/script_state.h"

namespace kv {
struct Session;
}

namespace kv::results {

// Scans table_x, table_y and the range table, rebuilds the list and the
// points; false when there is nothing to draw (the window is then hidden when
// an array is missing).
bool table_set(Session& s);

// Plot area from the client size and the left panel's place and size.
void set_plot_area(Session& s, int client_width, int panel_left, int panel_top, int panel_width, int panel_height);

enum class GraphShow { Nothing, Blank, Draw };
// Chooses entry kk (100 keeps the chosen one) and fills the value grid;
// whether the picture is to be drawn (graph_draw with the chosen table),
// blanked, or left alone.
GraphShow cgraph_set(Session& s, int kk, int& table);

struct GraphPoint {
  int x = 0, y = 0;
  bool operator==(const GraphPoint&) const = default;
};
struct GraphLabel {
  GraphPoint at;  // left edge and top of the text
  std::string text;
};
struct GraphPlan {
  GraphPoint origin, x_end, y_end;  // axes: (xmin, ymin) to (xmax, ymin) and to (xmin, ymax)
  std::vector<GraphPoint> curve;
  std::vector<GraphLabel> labels;  // x labels, then the y labels of ymin and ymax
  std::string summary;             // ranges of all graphs and of this one
  std::string status_line;         // the summary with the scales, for the caller's status line
};
// Graph k laid out on the plot area; also the scales and offsets of the state.
GraphPlan graph_draw(Session& s, int k);

// The parameter cell that set point row r (column c: 0 x, 1 y) of the chosen
// graph; cell and line 0 when the value is not linked.
script::CellLink graph_value_link(const Session& s, int r, int c);

// The window's boundary list: each loaded node's number and its load totals
// in x, y and z, after the totals were made from the load records. Empty when
// no load was read.
std::vector<std::array<std::string, 4>> bound_rows(Session& s);

}  // namespace kv::results
