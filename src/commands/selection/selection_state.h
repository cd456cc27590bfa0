// State of the script's selection commands that the rest of the core reads.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kv::commands {

// Selection figures.
struct TSelRec {
  int sel_count = 0;        // items selected by the last counting selection pass
  int shown_nodes = 0;      // nodes shown by the last filter pass
  int node_base = 1;        // node numbers below it are outside queries and getters
  int elem_base = 1;        // element indices below it likewise
  int base_node_count = 1;  // node count when the bases were last set
  // The fin and pipe commands' figures (also decoded from a result's title).
  int fin_node_step = 0;    // node-number step from one fin to the next
  int fin_node_start = 0;   // number of the first node of the first fin
  int pipe_rings = 0;       // element rows between two fins, signed
  int esel_last_count = 0;  // elements selected by the last element selection pass
  int shown_elems = -1;     // elements shown by the last selection or draw pass
  int moved_nodes = 0;      // nodes moved onto the point by the last nearest-node search
};

// The record as the filter bar addresses it by item index; nullptr for an
// index that has no field here.
inline int* sel_rec_item(TSelRec& r, int index) {
  switch (index) {
    case 0: return &r.sel_count;
    case 1: return &r.shown_nodes;
    case 3: return &r.fin_node_step;
    case 4: return &r.fin_node_start;
    case 7: return &r.pipe_rings;
    case 8: return &r.node_base;
    case 9: return &r.elem_base;
    case 10: return &r.moved_nodes;
    case 11: return &r.shown_elems;
    default: return nullptr;
  }
}

// The last number window, shared with the filter bar's number boxes.
struct TSelRange {
  int step = 1;
  int lower = 1;   // node numbers
  int upper = 1;
  int elem_lower = 1;  // element indexes
  int elem_upper = 1;
  int attr_lower = 1;  // attributes, element numbers or indexes
  int attr_upper = 1;
  int repeat_count = 1;
  int repeat_inc = 0;
};

// The choice of the plotted node result as the post-processing panel and
// the selected node and element information window show it (they mirror it).
struct PostItemBoxes {
  std::string post_item;        // the panel's result item box (post_koumoku_combo) text
  // Its list, as designed: eighteen entries.
  std::vector<std::string> post_items{"主応力１", "主応力２", "主応力３", "SX", "SY", "SZ", "ミーゼス", "温度",
                                      "", "", "", "", "", "", "", "", "", ""};
  std::string info_item;        // the information window's result item box text
  std::string result_name;      // pk and Panel20
  std::string data_order;       // Combo_nxyz text
  bool data_order_marked = false;  // Combo_nxyz not white: the order was set
  std::array<std::string, 2> status;  // the information window's status panels 0 and 1
};

// The filter bar's rows as its set routines see them (the window mirrors
// this): each row's set box holds a set name, and its font colour, blue for
// a node set and red for an element set, mirrors `kind`.
struct FilterSetRow {
  std::string set_name;
  int kind = 0;                // 1 node set, 2 element set, 0 neither
  bool set_box_white = false;  // whitened: the name names no set
  std::vector<std::string> set_items;  // the set box's list, a copy of the main set box's
  int set_box_colour = -1;     // a chosen set's colour (r + 256 g + 65536 b); -1 the column's own
  std::string mode_caption;    // the row's mode label (smode_m)
  // The rest of the column: kind box, range boxes (min, max, middle step),
  // the count boxes with their pick list, the order label and check mark,
  // and which boxes show.
  std::string kind_caption;
  std::string min_text = "0", max_text = "0", mid_text = "1";
  std::string elf_min, elf_max;
  std::vector<std::string> elf_items;
  bool elf_min_shown = false, elf_max_shown = false;
  bool in_use = true;  // the button panel shows
  bool min_shown = true, max_shown = true, mid_shown = true, mode_shown = true, set_shown = false;
  std::string order_caption;
  bool order_shown = false, order_red = false;
  bool check_shown = false;
};

struct FilterBarRows {
  std::array<FilterSetRow, 7> row;  // rows 1..6
  bool main_set_box_enabled = true; // the main window's set box (Combo_NE)
  // The order record of the last filter pass (junbanx): [0] order number,
  // [1] column, [2] mode, [3] [4] ten times the bounds, [5] step (the element
  // count of a set row), [6] [7] kind code.
  std::array<int, 8> junbanx{};
  // The kinds list every kind box offers and the mode captions.
  std::vector<std::string> kinds;
  std::vector<std::string> modes;
  std::vector<std::string> elf_real_4;          // the last value list
  std::array<double, 3> elem_check_limits{};  // [1] allowed angle, [2] allowed length
  bool check_2 = false;    // an 8-node shell kind was chosen in this pass
  bool enabled = true;     // Form4_True
  bool grey = false;       // a surface kind with the face panel shown
  bool nudged_in_pass = false;  // a nudge happened in the pass (moved back at its end)
  bool cylindrical_display = false;  // the main window's ent_hyouji pressed
  // The main window's two emergency panels (kinkyuu_panel_R1, _L1) have one
  // width: with the post-processing panel shown, an element set row also
  // flags the nodes of its elements.
  bool kinkyuu_panels_same_width = false;
};

struct SelectionState {
  TSelRec sel_rec;
  int sel_mode = 0;       // -3 reverse, -2 exclude all, -1 exclude, 0 replace, 1 extract, 2 add
  double sel_tol = 0.01;  // selection tolerance
  double dim_scale = 1.0; // dimension scale of the model; enters no selection test
  int tol_set_mark = 0;   // the run has set the tolerance or scale (its level, 1..255)
  bool result_carry = false;  // node deletion and copies carry results
  // Highest row a member of a non-temporary set occupies: [0] node sets,
  // [1] element sets; element deletion compares its rows with [1].
  std::array<int, 2> set_max{};
  int esel_count = 0;     // elements selected by the last element selection
  TSelRange sel_range;
  std::array<double, 2> coord_range{};  // the last coordinate window
  std::string buf_atai;   // note a selection kind leaves for its caller's report
  PostItemBoxes post;
  FilterBarRows filter_rows;
};

}  // namespace kv::commands
