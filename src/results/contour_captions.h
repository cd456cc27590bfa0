// The texts and places of what a contour picture writes on the view: the
// digit settings of its numbers, the legend's frame and labels, the data
// caption and the max/min marker, each box clamped into the window and
// snapped to its neighbours. The painters only draw what these settle.
#pragma once

#include <string>

#include "results/contour_state.h"

namespace kv::model {
struct ModelStore;
}

namespace kv::results {

// Settles num_width and num_decimals from the number form and the digit boxes,
// writes both back into the boxes and returns the width.
int define_ketad(ContourState& c);

// Width in pixels of a caption box for a text of lenx bytes at font size fon,
// with the canvas at font size fs.
int define_waku_nagasa(int fon, int lenx, int fs);

// x rounded to k decimals (a half to even) with exactly k digits after the
// point; and the same padded with leading blanks to m characters.
std::string Sishago(double x, int k);
std::string Sishagoxx(double a, int k_shou, int m);

// The band count as the drawing loops use it.
int band_count(const ContourState& c);

// The legend's number text F(v) and the marker's value text V(v).
std::string legend_number(const ContourState& c, double v);
std::string marker_number(const ContourState& c, double v);

// Row pitch of the legend at font size fs.
int legend_pitch(int fs);

// The legend box settled for one draw (drag: the variant drawn while a box is
// moved, with its further snaps); scale_box is written back.
struct LegendLayout {
  int p = 12;           // row pitch
  int lw = 0;           // label width
  int t = 0;            // text shift
  int up = 2, down = 1; // swatch extent above and below its centre
  bool swatch_outline = true;  // the swatch outline takes the swatch colour
  int xs = 0, xt = 0;   // swatch and text x
  int y = 0;            // the running text line, below the first row
};
LegendLayout legend_layout(ContourState& c, int win_w, int win_h, bool drag);

// Label of band row i (1 = bottom) and the top label (fill only).
std::string legend_row_label(const ContourState& c, int i, bool drag);
std::string legend_top_label(const ContourState& c, bool drag);
// The value kind line and where it starts (dx from the text x); "" for none.
std::string legend_kind_label(const ContourState& c, int& dx);

// The data caption's text for the result file shown ("" none), "" when
// there is none to show.
std::string fname_text(const ContourState& c, const std::string& result_file, bool eng_mode);
// Sizes, clamps and snaps fname_box for text; returns the text line y.
int fname_layout(ContourState& c, int win_w, int win_h, const std::string& text);

// The max/min marker of one drawing pass.
struct MarkerPlan {
  bool draw = false;
  std::string caption;
  int colour = 0;         // pen and text
  int x1 = 0, y1 = 0;     // leader line from the marked node
  int x2 = 0, y2 = 0;     // to the box
  int text_y = 0;
};
// n is the item count of value_order; picture: the caption for the view's
// picture (with the item name). maxmin_box's width is written back.
MarkerPlan plan_max_min(ContourState& c, const model::ModelStore& m, int n, bool eng_mode, bool picture);
// The erase pass before a rank step: clamps and snaps maxmin_box and gives
// the leader line last drawn, to be whitened; false when there is none.
bool plan_max_min_erase(ContourState& c, int win_w, int win_h, int (&line)[4]);

}  // namespace kv::results
