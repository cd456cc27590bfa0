// The contour legend, the data caption and the max/min marker on the view:
// into the picture (BakBMP) with every contour draw, and in highlight colours
// straight on the window while a box is dragged.
#pragma once

class QPainter;

namespace kv {
struct Session;
}

namespace kv::view {

// The legend with the marker and the data caption while the contour display
// is active; otherwise the data caption only.
void Draw_Contour_Scale(Session& s, QPainter& p);
// The legend on the window surface while it is dragged.
void Draw_Contour_Scale_M(Session& s, QPainter& window);
void draw_Fname(Session& s, QPainter& p);
void draw_Fname_M(Session& s, QPainter& window);
// The max/min marker into the picture, and on the window.
void Draw_max_min(Session& s, QPainter& p);
void Draw_max_min_m(Session& s, QPainter& window);
// The parameter box at the end of a full drawing, when its gate lets it; and
// its moving look (yellow, red frame) on the window while it is dragged.
// True when the parameter box was drawn.
bool Para_out(Session& s, QPainter& p);
void Para_outm(Session& s, QPainter& window);

}  // namespace kv::view
