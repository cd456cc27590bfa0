// The post-processing panel as the result routines leave it (the window
// mirrors it): which parts show, its caption and width, the layer and
// node/element boxes, the band count, the step fields; and the routines that
// lay it out for a result kind (the item tables), rank the plotted values and
// show or hide its boxes for the item chosen.
//
// The item box's text and list are PostItemBoxes of the selection state
// (the node selection command reads them too); the layer and node/element
// texts, the panel's shown flag and the scale record are in ContourState.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "results/step_tables.h"

namespace kv {
struct Session;
}

namespace kv::results {

struct PostPanel {
  // Step panel BPanel4 with the step box Iter, its last edit E_STEP and the
  // repeat button R_PANEL; Panel5 the step set button.
  bool r_panel_shown = false;
  bool bpanel4_shown = false;
  int bpanel4_left = 8, bpanel4_width = 120;
  int panel5_left = 4, panel5_width = 60;
  int iter_left = 4, iter_width = 60;
  int e_step_left = 200, e_step_width = 40;
  int r_panel_left = 250;
  std::string iter_text;   // the step box's text
  int iter_entries = 0;    // entries of the step box
  int tuika = 0;           // extra width taken by the step panel
  // Deformation panel Bpanel2 (shown as the view state's deform_panel_shown)
  // and maximum-location panel Bpanel3.
  bool bpanel3_shown = true;
  int bpanel2_left = 200, bpanel2_width = 180;
  int bpanel3_left = 100, bpanel3_width = 96;
  int client_width = 400;
  std::string caption;
  bool items_enabled = true;     // post_koumoku_combo
  int item_colour = -1;          // its colour (RColor) after a setter tinted it, -1 white
  int item_index = -1;           // its chosen entry, -1 none
  // Layer box ura_omo_combo: a red lettering marks a result with expanded
  // shells; its chosen entry (0 top, 1 bottom, 2 mid-plane), -1 none.
  bool layer_red = false;
  int layer_index = -1;
  int layer_colour = -1;  // its background (RColor) as the shell test tints it, -1 white
  bool layer_enabled = true;
  bool node_elem_enabled = false;  // Node_Elem: a reader enabled it
  std::string band_text = "10";    // Edit1: number of contour bands
  bool b_button_stop_colour = false;  // the distribution button took the stop panel's colour
  bool b_button_lowered = false;      // the distribution button b_button pressed in
  int b_button_prepost_colour = -1;   // the routine colour a PrePost display gave it, -1 none
  bool teisi_shown = false;
  bool teisi_raised = true;
  bool panel5_raised = true;
  bool edit4_white = true;         // the maximum-location edit
  bool digits_panel_shown = false; // PaneL_KetaD
  int t4p = 4;                     // node_vec column of node temperatures
  int Layer = 1;
  int layer_result = 0;            // 1: the result offers the top/bottom choice
  int iter_before = -1;            // step held in the first result rows
  std::vector<int> data_iter;      // [0] steps held, [s] line where step s begins
  NeiStepTables nei_steps;          // the NEi Nastran result's blocks by step
  // Byte offset of the line data_iter[s] names, for readers that seek to a step.
  std::vector<std::uint64_t> step_offset;
  // The step box Iter: its entries and the chosen one; the movie's edits
  // E_STAR, E_ENDS, E_STEP; dstep: first, last and increment of the movie,
  // the steps and the lines of the file; movie_down: the movie button D_PaneL
  // is pressed in.
  std::vector<std::string> iter_items;
  int iter_index = -1;
  std::string e_star = "1", e_ends = "1", e_step = "1";
  std::array<int, 5> dstep{};
  bool movie_down = false;
  // Redraws the deformed shape at each movie step (the window sets it;
  // unset, a redraw is requested).
  std::function<void(Session&)> redraw_deformed;
  // The Marc result's header as its reader leaves it: [0] the field width,
  // [1] the number of element-nodal components, [3] the elements of the
  // element-nodal blocks, [5] nodes per element; integers beyond the table
  // are dropped.
  std::array<int, 64> marc_head{};
  // The base path of the sibling suite's series of universal files last
  // resolved (empty when none): its step files are built from it.
  std::string buf_moto_unv;
  // What the read of a series file gave (0 nothing, 2 both files, 3
  // structural, 4 thermal only).
  int unv_result = 0;
  // The information window's labels of the result read last: its kind
  // (Data_Type) and path (Data_path).
  std::string data_type, data_path;
  // The label of the element temperature file read last (the information
  // window's Edit17).
  std::string temperature_label;
  // The parameter file that belongs to the result read last.
  std::string para_file;
  // The result-file extension of the result dialog's last use.
  std::string result_ext;
  // The label of the values set (the main window's out_panel with Edit_Post).
  std::string edit_post;
  bool out_panel_shown = false;
  bool enabled = true;
};

// Shows or hides the panel (both flags the core reads).
void show_post_panel(Session& s, bool shown);
// The item box's text (also the caption the contour legend draws).
void set_post_item(Session& s, const std::string& text);

// Lays out the panel for the result kind of stored code i
// (model/result_kinds.h) and writes its item table.
void Pset(Session& s, int i);
// Shows or hides the layer and node/element boxes for the item shown.
void men_del(Session& s);
// Row shift of the layer chosen on a result with expanded shells: 0,
// elem_count or 2 x elem_count.
int define_e_shift_calculix(Session& s);
// Range of plot_value over the nodes flagged in column mm into cont_range,
// and value_order (largest first) with the count in sel_rec.sel_count.
void Define_Max_Min_nn(Session& s, int i, int mm);
// The same over the nodes of the elements flagged in column mm, on the layer
// rows chosen (node_flag column mm is rewritten).
void Define_Max_Min_ecalculix(Session& s, int i, int mm);

}  // namespace kv::results
