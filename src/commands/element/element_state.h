// State of the element commands that the rest of the core reads.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::commands {

// Three node lists picked along outlines by the outline and cover commands.
// Lists are numbered 1..3; entry 0 of each list is unused, so position c of
// list j is rows[j][c] for c = 1..count[j].
struct OutlineList {
  static constexpr int kLists = 3;
  std::array<std::vector<int>, kLists + 1> rows;  // node ROWS in outline order
  std::array<int, kLists + 1> count{};            // filled positions of each list
};

struct ElementState {
  // Property, material and type numbers given to the elements a script makes.
  std::array<int, 4> cur_attr{0, 1, 1, 1};  // [1..3]
  // The face-numbering combo is drawn blue once the kind refresh met a wedge,
  // a 10-node element or a marked element; the widget mirrors it.
  bool face_label_blue = false;
  OutlineList outline_list;
  // Largest angle in degrees between neighbouring nodes of an R-cover arc
  // (the cover settings' bunc[7]); 75 after the reset of a run.
  int cover_judge_angle = 75;
  // The other cover settings (rcover_ij): division counts I and J, the core
  // corner's radius factor x 1e6 and angle x 1e4 (0 automatic), the corner
  // index; reset with the judgement angle when a run starts.
  int cover_div_i = 3;
  int cover_div_j = 2;
  int cover_core_radius = 0;
  int cover_core_angle = 0;
  int cover_corner_index = 0;
  // Handed from the cover row generator to the core builders: the node row
  // after which the main rows begin, and the last node number given out.
  int cover_rows_base = 0;
  int cover_last_number = 0;

  // Angles (radians) of sixteen points around an ellipse, [point 1..18][column 1..2];
  // the pipe commands read them.
  std::array<std::array<double, 3>, 19> daen_th{};

  // The second-order marker: once the conversion has run, res_val columns
  // 1..12 of every element hold its mid-side node numbers. The run reset
  // hides it.
  bool second_order_shown = false;
  // The marker's yellow: the conversion has run in this run (once only).
  bool second_order_done = false;

  // A script's element quality check found bad elements; set until the next
  // run starts.
  bool elem_check_ng = false;

  // Whole-model body classes, set by solid_only_check.
  bool solid_only = false;
  bool shell_only = false;

  // The area/volume panel of the main window, written by the totals; the
  // widgets mirror it.
  std::string taiseki_panel = "面積";  // which quantity the panel shows: "面積" or "体積"
  std::string taiseki_hyouji = "0";  // value panel; also carries short refusal words
  bool omosa_shown = false;    // weight panel, for solids only

  // Status-bar report of a marking by orientation: the text and the number of
  // marked elements. The main window places it; unset, nothing is shown.
  std::function<void(std::string_view text, int esel_count)> show_orientation_status;
};

}  // namespace kv::commands
