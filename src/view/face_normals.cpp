/*
 * Repaints the whole picture as axes plus one arrow per shown element of eight nodes, from screen
 * points already stored in columns 4 and 5 of node_xyz. Elements are drawn in row order, so a
 * later arrow covers an earlier one. The finished picture then goes to the window hook if one is
 * set.
 */
#include "view/face_normals.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "common/view_panel_state.h"
#include "model/element_geometry.h"
#include "model/face_list.h"
#include "model/index.h"
#include "session/session.h"
#include "view/axes_painter.h"
#include "view/element_view.h"

namespace kv::view {
namespace {

// Rounded to the nearest pixel, halves to even.
QPoint pixel(double x, double y) {
  return {static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y))};
}

}  // namespace

void byouga_men_vec(Session& s, ElementView& v) {
  const model::ModelStore& m = s.model;
  v.begin_paint();
  v.BakBMP.fill(Qt::white);
  {
    // The inner block ends this painter before the picture is handed to show.
    QPainter p(&v.BakBMP);
    Byouga_Jiku_0(s, p);
    if (s.view_panel.axes_on) Byouga_Jiku(s, p);
    const QPen blue(QColor(0, 0, 255)), red(QColor(255, 0, 0));
    const int n = std::clamp(m.elem_count, 0,
                             static_cast<int>(std::min({m.elem_node.size(), m.elem_flag.size(), m.elem_attr.size()})) - 1);
    for (int e = 1; e <= n; ++e) {
      if (!m.elem_flag[z(e)][1] || model::define_nm(m, e) != 8) continue;
      std::array<double, 9> x{}, y{};
      bool rows = true;
      for (int k = 1; k <= 8 && rows; ++k) {
        const int r = model::face_corner_row(m, m.elem_node[z(e)][z(k)]);
        // One corner without a node row drops the whole solid, since both centres need all four of
        // their corners.
        rows = r >= 1;
        if (rows) x[z(k)] = m.node_xyz[z(r)][4], y[z(k)] = m.node_xyz[z(r)][5];
      }
      if (!rows) continue;
      const double bx = (x[1] + x[2] + x[3] + x[4]) / 4, by = (y[1] + y[2] + y[3] + y[4]) / 4;
      const double tx = (x[5] + x[6] + x[7] + x[8]) / 4, ty = (y[5] + y[6] + y[7] + y[8]) / 4;
      p.setPen(blue);
      p.drawLine(pixel(bx, by), pixel(tx, ty));
      // The head: strokes from the tip to points a fifth of the way towards
      // the bottom corners.
      p.setPen(red);
      // With the tip at x 100 and a bottom corner at x 50 the stroke ends at 90.
      auto base = [&](int j) { return pixel(0.8 * tx + 0.2 * x[z(j)], 0.8 * ty + 0.2 * y[z(j)]); };
      const QPoint tip = pixel(tx, ty);
      for (int j = 1; j <= 4; ++j) {
        p.drawLine(tip, base(j));
        // j % 4 + 1 takes corner 4 back to 1, closing the ring round the head.
        p.drawLine(base(j), base(j % 4 + 1));
      }
    }
  }
  if (v.show) v.show(v.BakBMP);
}

}  // namespace kv::view
