/*
 * Paints the node displays into the element view's picture: nodes by draw mode, nodes by sharing
 * count, and the script's node labels. The three share one course: begin_paint, a white fill, the
 * base axes, the marks, then the optional show hook. The painter lives in an inner block so that
 * it has finished with BakBMP before the picture is handed on. What is drawn later lies on top, so
 * the order of the passes decides which marks stay visible. connect_node_marks puts the three
 * behind hooks, through which other parts of the program reach them.
 */
#include "view/node_marks.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "commands/element/element_state.h"
#include "commands/selection/selection_state.h"
#include "common/constraint_marks.h"
#include "common/view_panel_state.h"
#include "main_window/output_display.h"
#include "model/coords.h"
#include "model/face_paint.h"
#include "model/index.h"
#include "model/numbers.h"
#include "model/run_stats.h"
#include "model/waits.h"
#include "platform/clock.h"
#include "selection/bar_state.h"
#include "session/session.h"
#include "view/axes_painter.h"
#include "view/element_view.h"
#include "view/legend.h"
#include "view/qt_text.h"

namespace kv::view {
namespace {

// The low byte is red: 0x0000FF becomes QColor(255, 0, 0).
QColor colour_node_marks(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

constexpr int kRedNodeMarks = 0x0000FF, kBlackNodeMarks = 0x000000, kWhiteNodeMarks = 0xFFFFFF;

void pen_brush(QPainter& p, int c) {
  p.setPen(QPen(colour_node_marks(c), 1));
  p.setBrush(colour_node_marks(c));
}

// Screen point of node row i: half away from zero for the node modes, half to
// even for the element modes and the sharing display.
QPoint at_roun2(const model::ModelStore& m, int i) {
  const model::TNodeRow& q = m.node_xyz[z(i)];
  return {model::Roun2(q[4]), model::Roun2(q[5])};
}
// A coordinate of 2.5 lands on 2 here and on 3 in at_roun2, so exchanging the two can shift a mark
// by one pixel.
QPoint at_even(const model::ModelStore& m, int i) {
  const model::TNodeRow& q = m.node_xyz[z(i)];
  return {static_cast<int>(model::round_half_even(q[4])), static_cast<int>(model::round_half_even(q[5]))};
}

// The number with its top left corner at the point, on the brush colour.
void label(QPainter& p, QPoint at, int number, int font, int back) {
  const QString t = QString::number(number);
  // The bounding rectangle is measured from the baseline, so its top is usually negative.
  // Subtracting its own corner moves that corner exactly onto the point: a top of -11 with the
  // point at y 50 ends at 50.
  const QRect r = p.fontMetrics().boundingRect(t).translated(at - p.fontMetrics().boundingRect(t).topLeft());
  p.fillRect(r, colour_node_marks(back));
  p.setPen(colour_node_marks(font));
  p.drawText(r, Qt::AlignLeft | Qt::AlignTop, t);
}

void dot(QPainter& p, QPoint q) { Maru(p, q.x(), q.y(), 2); }

}  // namespace

// Both corner points belong to the QRect: x 10 with m 2 spans 8 to 12.
void Maru(QPainter& p, int xi, int yi, int m) { p.drawEllipse(QRect(QPoint(xi - m, yi - m), QPoint(xi + m, yi + m))); }

void Byouga_nmaru(Session& s, ElementView& v) {
  const std::uint32_t t0 = platform::clock_ms();
  v.begin_paint();
  model::ModelStore& m = s.model;
  const bool numbers = s.bar.v_bangou_lowered;  // the filter bar's "番号", also set by the menu
  const int n = model::node_rows_in_use(m);
  const int mode = std::abs(s.view_panel.draw_mode);
  v.BakBMP.fill(Qt::white);
  {
    QPainter p(&v.BakBMP);
    p.setRenderHint(QPainter::Antialiasing, false);
    Byouga_Jiku_0(s, p);
    auto chosen = [&m](int i) { return static_cast<bool>(m.node_flag[z(i)][1]); };
    // These two modes draw dots only, without numbers, legend or constraint marks: 11 just the
    // chosen nodes, 12 all of them with the chosen in red.
    if (mode == 11 || mode == 12) {
      pen_brush(p, kBlackNodeMarks);
      for (int i = 1; i <= n; ++i) {
        if (mode == 11 && !chosen(i)) continue;
        if (mode == 12) pen_brush(p, chosen(i) ? kRedNodeMarks : kBlackNodeMarks);
        dot(p, at_even(m, i));
      }
      p.setPen(Qt::black);
    } else {
      // Node mode b (odd) marks the chosen nodes; node mode r (even) the shown
      // ones, the chosen among them red and drawn last.
      const bool mode_r = mode % 2 == 0;
      auto pass = [&](bool red) {
        const int c = red ? kRedNodeMarks : kBlackNodeMarks;
        if (!numbers) pen_brush(p, c);
        for (int i = 1; i <= n; ++i) {
          // Mode r runs twice: the first pass takes the shown nodes that are not chosen, the
          // second the chosen among the shown. Mode b runs once and takes the chosen nodes without
          // looking at shown_flag.
          if (mode_r ? !m.shown_flag[z(i)][1] || chosen(i) != red : !chosen(i)) continue;
          if (numbers) label(p, at_roun2(m, i), m.node_num[z(i)], c, kWhiteNodeMarks);
          else dot(p, at_roun2(m, i));
        }
      };
      pass(false);
      if (mode_r) pass(true);
      // The legend while a contour shows, and the data caption.
      Draw_Contour_Scale(s, p);
      if (s.view_panel.axes_on) Byouga_Jiku(s, p);
      draw_kousoku(s, p);
      Para_out(s, p);
    }
  }
  if (v.show) v.show(v.BakBMP);
  // Measured after the show hook, so the time spent there counts as well.
  const int spent = model::Time_Time_sum(platform::clock_ms(), t0);
  s.view_panel.marks.node_view_ms += spent;
  s.part<model::RunStats>().add(model::RunStats::kNodeDraw, spent);
}

void Byouga_nmaru_t_paint(Session& s, ElementView& v) {
  v.begin_paint();
  model::ModelStore& m = s.model;
  const int n = model::node_rows_in_use(m);
  const int dm = s.view_panel.draw_mode;
  const auto& r = s.sel.sel_range;
  // A node counts when it is chosen and its sharing count lies within the bounds, both included:
  // with 2 to 4, a count of 4 is drawn and 5 is not.
  auto in_range = [&](int i) {
    const int c = m.sort_tmp_index[z(i)];
    return m.node_flag[z(i)][1] && c >= r.lower && c <= r.upper;
  };
  v.BakBMP.fill(Qt::white);
  {
    QPainter p(&v.BakBMP);
    p.setRenderHint(QPainter::Antialiasing, false);
    Byouga_Jiku_0(s, p);
    // Modes 2 and 7 first lay down all nodes in black, and a later pass paints over those in
    // range: by count for 6 and 7, in one colour for 1 and 2. draw_mode keeps its sign here, so a
    // negative mode gets no dots.
    if (dm == 2 || dm == 7) {
      pen_brush(p, kBlackNodeMarks);
      for (int i = 1; i <= n; ++i) dot(p, at_even(m, i));
    }
    if (dm == 6 || dm == 7) {
      for (int i = 1; i <= n; ++i) {
        if (!in_range(i)) continue;
        pen_brush(p, model::BColor_Pro(m, s.view_panel.look.akarusa, m.sort_tmp_index[z(i)]));
        dot(p, at_even(m, i));
      }
    }
    if (dm == 1 || dm == 2) {
      pen_brush(p, dm == 1 ? kBlackNodeMarks : kRedNodeMarks);
      for (int i = 1; i <= n; ++i)
        if (in_range(i)) dot(p, at_even(m, i));
    }
  }
  if (v.show) v.show(v.BakBMP);
}

void draw_kousoku(Session& s, QPainter& p) {
  const auto marks = app::constraint_triangles(s);
  if (marks.empty()) return;
  for (const app::MarkTriangle& t : marks) {
    pen_brush(p, t.colour);
    const QPoint q[3] = {{t.apex[0], t.apex[1]}, {t.base1[0], t.base1[1]}, {t.base2[0], t.base2[1]}};
    p.drawPolygon(q, 3);
  }
  p.setPen(Qt::black);
}

void Byouga_nyuryoku(Session& s, ElementView& v) {
  v.begin_paint();
  const std::vector<app::LabelDraw> labels = app::nyuryoku_labels(s);
  v.BakBMP.fill(Qt::white);
  {
    QPainter p(&v.BakBMP);
    p.setRenderHint(QPainter::Antialiasing, false);
    Byouga_Jiku_0(s, p);
    if (s.bar.v_zahyou_lowered) Byouga_Jiku(s, p);
    // Plain text at a baseline: no layout pass per label.
    const QFontMetrics fm = p.fontMetrics();
    const int h = fm.height(), ascent = fm.ascent();
    // No 24-bit colour equals -1, so the first label sets the pen; after that, neighbours of the
    // same colour skip the change.
    int pen = -1;
    for (const app::LabelDraw& d : labels) {
      // Clamped before the cast, because a double outside the int range has no defined conversion:
      // 5e9 becomes 1e9, still far off the picture.
      const QPoint at(static_cast<int>(model::round_half_even(std::clamp(d.x, -1e9, 1e9))),
                      static_cast<int>(model::round_half_even(std::clamp(d.y, -1e9, 1e9))));
      const QString t = to_qstring(d.text);
      p.fillRect(at.x(), at.y(), fm.horizontalAdvance(t), h, Qt::white);
      if (d.colour != pen) pen_brush(p, pen = d.colour);
      p.drawText(at.x(), at.y() + ascent, t);
      dot(p, at);
    }
    pen_brush(p, kBlackNodeMarks);
  }
  if (v.show) v.show(v.BakBMP);
}

// The hooks capture s and v by reference, so both must outlive them.
void connect_node_marks(Session& s, ElementView& v) {
  s.view_panel.hooks.byouga_nyuryoku = [&s, &v] { Byouga_nyuryoku(s, v); };
  s.view_panel.hooks.byouga_nmaru = [&s, &v] { Byouga_nmaru(s, v); };
  s.view_panel.hooks.byouga_nmaru_t = [&s, &v] { Byouga_nmaru_t_paint(s, v); };
}

}  // namespace kv::view
