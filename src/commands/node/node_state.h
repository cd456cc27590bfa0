// State of the node commands: the numbered coordinate systems, the settings
// of the next node fill, the main window's coordinate panel (the widgets
// mirror it) and work buffers that the ordering routines reuse.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kv::commands {

// One defined system: [0..6] a copy of csys as it was defined; [7..10] unused here.
using TCsysRow = std::array<double, 11>;

// The main window's coordinate panel (j_panel) with its two combo boxes of
// the first and last system drawn and the count caption.
struct CoordPanel {
  bool shown = false;              // j_panel visible
  std::string first_text = "1";    // entou_small text
  std::string last_text = "1";     // Entou_Large text
  std::vector<std::string> items;  // the item list both combo boxes share
  std::string count_caption;       // edit36
  // Colours of j_Panel_2 and j_panel; -1 stands for the colour-table defaults
  // (KI_panel_2 and the help window's KI_panel_1).
  int panel2_colour = -1;
  int panel_colour = -1;
};

struct NodeState {
  static constexpr int kCsysLimit = 3200;

  NodeState() : csys_tab(kCsysLimit + 1, TCsysRow{}) {}

  // Rows 1..3,200; not cleared between runs (the view draws them afterwards).
  std::vector<TCsysRow> csys_tab;
  // count (systems defined in this run), first and last system drawn. count
  // and last may stand at 3,201 after the limit error: readers of csys_tab
  // must not go past row 3,200.
  std::array<int, 3> csys_info{0, 1, 1};
  bool short_fill = false;                        // a cylindrical fill takes the shorter way round
  std::array<bool, 4> fill_axes{false, true, true, true};  // [1..3] global axes the next fill writes

  CoordPanel panel;
  // Lays the main window out again (the first cylindrical system shows the panel).
  std::function<void()> relayout;

  // Work buffers of the ordering routines, grown once and reused.
  std::vector<int> work_rows;
  std::vector<double> work_theta;
  std::vector<char> work_used;
};

// The node-command part of the reset of a run: global system settings,
// the panel's lists emptied. csys itself lives in the model store.
void reset_node_state_for_run(NodeState& n);

}  // namespace kv::commands
