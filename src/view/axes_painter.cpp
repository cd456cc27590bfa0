/*
 * Turns axis and frame geometry held in the session into pixels and draws it with a QPainter. For
 * a triad, the points are placed first, project_triad then fills a shared pixel table, and pix,
 * line and head read that table by point number. Point 1 is the origin, 2 to 4 are the tips, 5 to
 * 10 the head corners and 11 to 22 the letter strokes. Global and local triads use the same table,
 * so it must be projected again before each triad is drawn.
 */
#include "view/axes_painter.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cstdlib>

#include "commands/node/node_state.h"
#include "common/axes.h"
#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "model/numbers.h"
#include "model/waits.h"
#include "session/session.h"

namespace kv::view {
namespace {

using model::Point3;

// A $BBGGRR colour value.
QColor colour(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QPoint pix(const model::AxisTables& a, int k) {
  const auto& q = a.triad_pix[static_cast<std::size_t>(k)];
  return {q[0], q[1]};
}

void line(QPainter& p, const model::AxisTables& a, int i, int j) { p.drawLine(pix(a, i), pix(a, j)); }

// Tip j owns corners 2j+1 and 2j+2, so tip 3 is closed with points 7 and 8. The outline takes the
// current pen, and the brush is put back to none.
void head(QPainter& p, const model::AxisTables& a, int j, QColor c) {
  p.setBrush(c);
  p.drawPolygon(QPolygon({pix(a, j), pix(a, 2 * j + 1), pix(a, 2 * j + 2)}));
  p.setBrush(Qt::NoBrush);
}

void project_triad(Session& s, int last) {
  model::AxisTables& a = s.view_panel.geo.axes;
  for (int k = 1; k <= last; ++k)
    a.triad_pix[static_cast<std::size_t>(k)] = app::axis_pixel(s.view_panel.geo.rec, a.triad_placed[static_cast<std::size_t>(k)]);
}

// The letters X, Y and Z; the Z diagonal joins the bar ends so that it reads
// as a Z from either side.
void letters(Session& s, QPainter& p) {
  const model::AxisTables& a = s.view_panel.geo.axes;
  const auto& col = s.view_panel.axis_color;
  p.setPen(colour(col[1]));
  line(p, a, 11, 12);
  line(p, a, 13, 14);
  p.setPen(colour(col[2]));
  line(p, a, 15, 16);
  line(p, a, 15, 17);
  line(p, a, 15, 18);
  p.setPen(colour(col[3]));
  line(p, a, 19, 20);
  line(p, a, 21, 22);
  // The diagonal goes from 20 to 21 when 20 lies left of 21, otherwise from 22 to 19. With equal x
  // the pixel heights of 19 and 22 decide: 19 at y 40 and 22 at y 60 still gives 20 to 21.
  const QPoint p19 = pix(a, 19), p20 = pix(a, 20), p21 = pix(a, 21), p22 = pix(a, 22);
  bool from20;
  if (p20.x() != p21.x()) from20 = p20.x() < p21.x();
  else from20 = !(p19.y() > p22.y());
  if (from20) line(p, a, 20, 21);
  else line(p, a, 22, 19);
}

// Rounded point at fraction t of the way from a to b.
QPoint between(QPoint a, QPoint b, double t) {
  auto r = [](double v) { return static_cast<int>(model::round_half_even(v)); };
  return {r(a.x() + (b.x() - a.x()) * t), r(a.y() + (b.y() - a.y()) * t)};
}

}  // namespace

void Byouga_Jiku_0(Session& s, QPainter& p) {
  ViewPanelState& v = s.view_panel;
  if (!v.axes_on) return;
  const bool filled = v.heads_filled;
  app::Jiku_shokika_0(s);  // places the triad at the origin unturned
  project_triad(s, 22);
  const model::AxisTables& a = v.geo.axes;
  for (int j = 2; j <= 4; ++j) {
    const QColor c = colour(v.axis_color[static_cast<std::size_t>(j - 1)]);
    p.setPen(c);
    line(p, a, 1, j);
    line(p, a, j, 2 * j + 1);
    line(p, a, j, 2 * j + 2);
    if (filled) head(p, a, j, c);
  }
  letters(s, p);
}

void Byouga_Jiku_0c(Session& s, QPainter& p) {
  ViewPanelState& v = s.view_panel;
  if (!v.axes_on) return;
  const bool filled = v.heads_filled;
  app::Jiku_shokika_0(s);
  project_triad(s, 22);
  const model::AxisTables& a = v.geo.axes;
  for (int j = 2; j <= 4; ++j) {
    const QColor c = colour(v.axis_color[static_cast<std::size_t>(j - 1)]);
    p.setPen(c);
    const QPoint tip = pix(a, j), origin = pix(a, 1);
    // Neighbouring pieces are computed from the same fraction, so they share an end point. For a
    // tip at x 100 and the origin at x 50 the cuts are at 90, 80, 70 and 60.
    for (int k = 1; k <= 5; ++k) p.drawLine(between(tip, origin, (k - 1) / 5.0), between(tip, origin, k / 5.0));
    if (filled) {
      head(p, a, j, c);
    } else {
      line(p, a, j, 2 * j + 1);
      line(p, a, j, 2 * j + 2);
    }
  }
  letters(s, p);
}

void Byouga_Jiku(Session& s, QPainter& p) {
  const bool shown = s.nodes.csys_info[0] != 0;
  // Both flags are set before drawing, so they follow the system count even when byouga_jiku_entou
  // returns at once.
  s.nodes.panel.shown = shown;
  s.view_panel.axis_display3_enabled = shown;
  byouga_jiku_entou(s, p);
}

void byouga_jiku_entou(Session& s, QPainter& p) {
  ViewPanelState& v = s.view_panel;
  if (v.axis_display == 1 || v.axis_display == 2) return;
  const bool filled = v.heads_filled;
  app::Jiku_shokika(s);
  const auto& info = s.nodes.csys_info;
  const int count = std::min(info[0], static_cast<int>(s.nodes.csys_tab.size()) - 1);
  const model::AxisTables& a = v.geo.axes;
  const QColor edge = v.x_axis_red ? QColor(Qt::red) : QColor(Qt::blue);
  for (int i = 1; i <= count; ++i) {
    if (i < info[1] || i > info[2]) continue;
    const auto& c = s.nodes.csys_tab[static_cast<std::size_t>(i)];
    // The tables behind a are shared by all systems, so this one must be placed before its bands
    // and triad are projected below.
    app::jiku_make(s, c[1], c[2], c[3], c[4], c[5], c[6]);
    auto bp = [&](int k, int ring) {
      const auto q = app::axis_pixel(v.geo.rec, a.band_tab[static_cast<std::size_t>(k)][static_cast<std::size_t>(ring)]);
      return QPoint(q[0], q[1]);
    };
    // Stations 1 to 37 bound 36 strips. Each is filled with a pen of its own colour, then edged
    // only along the two rings, so the joints between strips get no edge line.
    for (int k = 2; k <= 37; ++k) {
      const int shade = app::band_shade(k);
      const QColor fill = colour(v.x_axis_red ? model::RColor(255, shade, shade) : model::RColor(shade, shade, 255));
      p.setPen(fill);
      p.setBrush(fill);
      p.drawPolygon(QPolygon({bp(k - 1, 0), bp(k - 1, 1), bp(k, 1), bp(k, 0)}));
      p.setBrush(Qt::NoBrush);
      p.setPen(edge);
      p.drawLine(bp(k - 1, 0), bp(k, 0));
      p.drawLine(bp(k - 1, 1), bp(k, 1));
    }
    // Local triads have no letters, so points 1 to 10 are enough.
    project_triad(s, 10);
    for (int j = 2; j <= 4; ++j) {
      const QColor col = colour(v.axis_color[static_cast<std::size_t>(j - 1)]);
      p.setPen(col);
      line(p, a, 1, j);
      line(p, a, j, 2 * j + 1);
      line(p, a, j, 2 * j + 2);
      if (filled) head(p, a, j, col);
    }
  }
  p.setBrush(Qt::white);
  p.setPen(Qt::black);
}

void Byouga_Frame_c(Session& s, QPainter& p, int width, int height) {
  ViewPanelState& v = s.view_panel;
  const auto& r = v.geo.rec;
  app::Kaiten_no_Scale_Fr(s, r.angle(1), r.angle(2), r.angle(3));
  p.fillRect(0, 0, width, height, Qt::white);
  Byouga_Jiku_0c(s, p);
  p.setPen(Qt::black);
  const auto& g = v.geo;
  const int last = std::min(std::abs(g.frame_lines), static_cast<int>(g.frame_tab.size()) - 1);
  const int first = g.frame_lines < 0 ? 13 : 1;
  for (int k = 1; k <= 4; ++k) {
    for (int l = first; l <= last; ++l) {
      const auto& e = g.frame_tab[static_cast<std::size_t>(l)];
      auto at = [&](double t) {
        // t weighs the first end: ends at x 100 and 20 with t 0.25 give 40.
        return QPoint(static_cast<int>(model::round_half_even(e[0][3] * t + e[1][3] * (1 - t))),
                      static_cast<int>(model::round_half_even(e[0][4] * t + e[1][4] * (1 - t))));
      };
      p.drawLine(at((k - 1) / 4.0), at(k / 4.0));
    }
  }
}

}  // namespace kv::view
