// The contour display's state: the scale record, the post-processing panel's
// controls that the drawing reads (the panel mirrors them), the digit settings
// of displayed numbers and the three caption boxes of the view.
#pragma once

#include <array>
#include <string>

#include "common/caption_box.h"

namespace kv::results {

struct ContourState {
  // [0] band count n, [1] smallest and [3] largest selected value, [4] scale
  // minimum m, [5] band width w, [6] scale maximum m + n w, [10] the range of
  // the selected values.
  std::array<double, 11> cont_range{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

  // Post-processing panel.
  bool panel_shown = false;
  bool fill = true;                // "塗潰し"
  bool black_bounds = true;        // "境界を黒く" ticked
  bool black_bounds_shown = true;  // shown while fill is ticked
  bool contour_active = false;     // the contour button "分布描画" is down: the legend is drawn
  std::string item = "表示項目";   // the shown result item
  std::string side;                // shell side "表", "裏" or "中立面"
  bool side_shown = false;
  bool side_white = true;          // the side combo's colour is white
  std::string node_elem = "節点";  // value location "節点" or "要素"
  bool node_elem_shown = false;
  bool rank_greyed = false;        // the rank box is grey: no rank steps
  int maxmin_rank = 1;             // r: r-th largest (r > 0), |r|-th smallest (r < 0), 0 none

  // Main window: number form (0 exponent, 1 fixed point), the digit boxes and
  // the settled digits.
  int combo_shou = 0;
  std::string edit3d = "2", edit2d = "8";
  int num_width = 8, num_decimals = 2;
  int font_size = 9;  // the view's canvas font size, 9 to 14

  TCaptionBox scale_box{40, 60, 60, 240};
  TCaptionBox fname_box{30, 3500, 100, 20};
  TCaptionBox maxmin_box{300, 70, 100, 20};

  bool pre_mode = false;        // menu "プリ処理(データ読)" ticked
  bool post_mode = false;       // menu "ポスト処理" ticked
  std::string saved_data;       // the information window's saved-data path

  // The leader line the last marker drawing left on the window, for the
  // erase pass.
  bool leader_drawn = false;
  int leader_x1 = 0, leader_y1 = 0, leader_x2 = 0, leader_y2 = 0;
};

}  // namespace kv::results
