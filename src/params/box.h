// The parameter box on the model view: when it is drawn, its rows, size and
// colours, the click that opens a line and the drag by its edge. The painters
// (the view picture and the moving look on the window) draw what this settles.
#pragma once

#include <string>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::params {

// Row pitch in pixels at the canvas font size.
int define_PY_pitch(int font_size);

enum class BoxColour { Black, Red, Blue };

struct BoxRow {
  std::string text;  // empty: the row is left blank
  BoxColour colour = BoxColour::Black;
  int y = 0;         // top of the text
};

// One drawing of the box: para_box is sized; rows in line order.
struct BoxPlan {
  bool draw = false;
  int x = 0;  // left of the texts
  std::vector<BoxRow> rows;
};

// The gate of every full drawing: false when the box is not to be drawn
// (the values are still refreshed then).
bool Para_out(Session& s);
// The box's rows and size at the canvas font size; evaluates every named cell
// once. moving: the look drawn while the box is dragged (no row highlight
// change, the digits panel untouched).
BoxPlan Para_out_x(Session& s, int font_size, bool moving = false);
// The row text of line i and whether a replacement constant was used.
std::string box_row_text(Session& s, int i, bool& replaced, bool& formatted);

// A click at (xx, yy) inside the box shows the line under it; false when no
// line band was hit.
bool Para_click(Session& s, int xx, int yy, int font_size);

}  // namespace kv::params
