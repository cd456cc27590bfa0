// Drawing of the coordinate axes: the global triad, the local axes of the
// cylindrical systems with their rotation bands, and the wire frame shown
// while the view is turned with the mouse.
#pragma once

class QPainter;

namespace kv {
struct Session;
}

namespace kv::view {

// The global triad (axes, heads, letters X Y Z) when the axes toggle is on.
void Byouga_Jiku_0(Session& s, QPainter& p);
// The same for the window surface: each axis in five pieces from the tip,
// heads either filled or as two lines.
void Byouga_Jiku_0c(Session& s, QPainter& p);
// Shows the coordinate panel exactly when cylindrical systems exist, then
// draws their local axes.
void Byouga_Jiku(Session& s, QPainter& p);
// Local triads and rotation bands of the systems chosen on the panel, unless
// the axis display is "なし" or "全体座標のみ".
void byouga_jiku_entou(Session& s, QPainter& p);
// Wire frame and global triad on a white area of width x height.
void Byouga_Frame_c(Session& s, QPainter& p, int width, int height);

}  // namespace kv::view
