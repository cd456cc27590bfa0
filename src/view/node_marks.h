// The node view: a dot or the number at every node that counts, chosen nodes
// in red in node mode r, the view by node-sharing count, and the constraint
// marks, all drawn into the element view's picture BakBMP.
#pragma once

class QPainter;

namespace kv {
struct Session;
}

namespace kv::view {

class ElementView;

// The filled circle in the box (x - m, y - m) .. (x + m, y + m), with the
// painter's pen and brush.
void Maru(QPainter& p, int xi, int yi, int m);

// The node view by the draw mode, with the legend, axes, constraint marks
// and parameter box of the node modes; copied to the window.
void Byouga_nmaru(Session& s, ElementView& v);
// The node-sharing display: dots coloured by the sharing count of the nodes
// whose count lies in the node range of sel_range.
void Byouga_nmaru_t_paint(Session& s, ElementView& v);
// The filled triangles of the constraint marks.
void draw_kousoku(Session& s, QPainter& p);

// The node labels of the script on a white picture with the axes, each in
// the colour of its kind, with a dot at its node; copied to the window.
void Byouga_nyuryoku(Session& s, ElementView& v);

// Fills the draw command's node hooks with v.
void connect_node_marks(Session& s, ElementView& v);

}  // namespace kv::view
