/*
 * Paints the contour picture and the arrow picture into the view's BakBMP and shows them.
 * Byouga_bunpu turns the model, numbers the axis rows after the faces, computes and sorts the
 * depth keys, and then Bunpu_New walks the sorted order. Flagged faces go through a
 * ContourFacePainter there, whose shapes reach the picture by way of TargetSink. Bunpu_New relies
 * on the projected nodes, the axis row count and sort_index being ready. paint_arrows needs no
 * depth order and draws straight with a QPainter.
 */
#include "view/contour_view.h"

#include <QPainter>
#include <QPoint>
#include <algorithm>
#include <cstdlib>

#include "commands/selection/selection_state.h"
#include "common/axes.h"
#include "common/params_state.h"
#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "main_window/main_form.h"
#include "main_window/window_asks.h"
#include "model/colour_scale.h"
#include "model/contour_bands.h"
#include "model/index.h"
#include "model/numbers.h"
#include "model/sort.h"
#include "model/view_transform.h"
#include "platform/clock.h"
#include "platform/parallel.h"
#include "results/contour_captions.h"
#include "results/contour_state.h"
#include "results/post_panel_play.h"
#include "script/solver_pick.h"
#include "session/session.h"
#include "view/axes_painter.h"
#include "view/element_view.h"
#include "view/face_raster.h"
#include "view/legend.h"

namespace kv::view {
namespace {

int pix_contour_view(double v) { return static_cast<int>(model::round_half_even(v)); }
// The contour painter's shapes onto the picture (a ShapeTarget, or one lane
// of the rows' painter).
template <class Target>
class TargetSink : public model::ContourSink {
 public:
  explicit TargetSink(Target& t) : t_(t) {}
  void band(int c, const model::ScanPt* q, int n) override {
    QPoint k[FaceRaster::kMaxCorners];
    // Corners beyond kMaxCorners are dropped to keep k within bounds.
    n = std::min(n, FaceRaster::kMaxCorners);
    for (int i = 0; i < n; ++i) k[i] = QPoint(q[i].x, q[i].y);
    // Pen and fill are the same colour, so a band gets no outline of its own.
    t_.polygon(k, n, c, c);
  }
  void white_face(const model::ScanPt (&q)[4]) override { polygon(0xFFFFFF, q); }
  void whole_face(int c, const model::ScanPt (&q)[4]) override { polygon(c, q); }
  void line(int c, model::ScanPt a, model::ScanPt b) override { t_.line({a.x, a.y}, {b.x, b.y}, c); }
  void outline(const model::ScanPt (&q)[4]) override {
    const QPoint k[4] = {{q[0].x, q[0].y}, {q[1].x, q[1].y}, {q[2].x, q[2].y}, {q[3].x, q[3].y}};
    t_.outline(k, 4, 0);
  }

 private:
  // Filled in c with the black outline.
  void polygon(int c, const model::ScanPt (&q)[4]) {
    const QPoint k[4] = {{q[0].x, q[0].y}, {q[1].x, q[1].y}, {q[2].x, q[2].y}, {q[3].x, q[3].y}};
    t_.polygon(k, 4, c, 0);
  }
  Target& t_;
};


// Below this many faces one core walks them.
constexpr int kFacesForCores = 20000;

}  // namespace

void Bunpu_New(Session& s, QPainter& p) {
  model::ModelStore& m = s.model;
  results::ContourState& c = s.contour;
  results::define_ketad(c);
  const bool arrows = s.view_panel.heads_filled;
  const bool black = c.black_bounds_shown && c.black_bounds;
  // Lines are wanted for black bounds or, when the black-bounds choice is not shown, whenever
  // filling is off.
  const bool lines = black || (!c.black_bounds_shown && !c.fill);
  // At least 1, since the walk takes a remainder by it; 50000 faces report at positions 1, 5001,
  // 10001 and so on.
  const int step = std::max(1, m.face_count / 10);
  const bool progress = c.panel_shown && !s.solver_pick.run_open;
  const int pmax = std::max(m.face_count, 2000);
  if (progress) {
    s.status.progress_shown = true;
    s.ui.progress(1, pmax, "");
  }
  // Very small ranges are drawn on a scale of 1 so that the thresholds hold.
  const double r = c.cont_range[10];
  // A range of 0.05 gives k = 20. Bounds and corner values must both be multiplied by k, or values
  // would fall into the wrong bands; the unscaled bounds are passed along as well. At 1e-20 or
  // less k stays 1, which keeps a zero range from being divided by.
  const double k = r > 1e-20 && r < 0.1 ? 1 / r : 1;
  const model::ContourScale sc{c.cont_range[4] * k, c.cont_range[5] * k, c.cont_range[6] * k, results::band_count(c),
                               true, c.cont_range[4], c.cont_range[5], c.cont_range[6]};
  ShapeTarget target(p, &s.part<FaceRaster::Lists>());
  const int n = m.face_count + s.view_panel.look.axis_row_count;
  const bool white_rest = std::abs(s.view_panel.draw_mode) == 12;
  // Position i of the depth order.
  auto one = [&](int i, model::ContourFacePainter& face, model::ContourSink& sink, auto&& axis_row) {
    const int q = m.sort_index[z(i)];
    if (q < 1 || q > n) return;
    if (q > m.face_count) return axis_row(q);
    const model::TFaceRow& row = m.face_tab[z(q)];
    // Unflagged faces leave no mark unless the draw mode is 12 or -12, where they are painted
    // white and so still cover what was painted before them.
    if (m.face_flag[z(q)][1]) {
      double v[4], x[4], y[4];
      for (int j = 0; j < 4; ++j) {
        const int cr = std::abs(row[z(2 + j)]);
        v[j] = k * m.plot_value[z(cr)];
        x[j] = m.node_xyz[z(cr)][4];
        y[j] = m.node_xyz[z(cr)][5];
      }
      face.face(v, x, y, sink);
    } else if (white_rest) {
      model::ScanPt w[4];
      for (int j = 0; j < 4; ++j) {
        const model::TNodeRow& nr = m.node_xyz[z(std::abs(row[z(2 + j)]))];
        w[j] = {pix_contour_view(nr[4]), pix_contour_view(nr[5])};
      }
      sink.white_face(w);
    }
  };
  if (FaceRaster* rows = target.rows(); rows && n >= kFacesForCores && platform::worker_count() > 1) {
    // Consecutive pieces of the order, one lane each: the painting order stays.
    const int parts = platform::worker_count();
    rows->set_lanes(parts);
    // A piece covers positions from+1 up to and including to: 0 to 15000 means positions 1 to
    // 15000, and the next piece starts at 15001.
    platform::run_parts(parts, n, [&](int part, long long from, long long to) {
      // Each part has its own painter, target and sink, so no painting state crosses between
      // threads.
      model::ContourFacePainter face(sc, c.fill, black, lines);
      LaneTarget t{*rows, part};
      rows->reserve(part, static_cast<std::size_t>(to - from));
      TargetSink<LaneTarget> sink(t);
      auto axis = [&](int q) { draw_axis_row(s, *rows, part, q, arrows); };
      for (auto i = static_cast<int>(from) + 1; i <= to; ++i) {
        fetch_face_ahead(m, i, static_cast<int>(to));
        one(i, face, sink, axis);
      }
    });
  } else {
    model::ContourFacePainter face(sc, c.fill, black, lines);
    TargetSink<ShapeTarget> sink(target);
    platform::PumpThrottle pump;
    auto axis = [&](int q) { draw_axis_row(s, target, q, arrows); };
    for (int i = 1; i <= n; ++i) {
      // Window events and progress steps are handled only in this single-threaded walk, not from
      // the worker parts.
      if (pump.due()) s.ui.pump();
      if (progress && i % step == 1) s.ui.progress(i, pmax, "");
      one(i, face, sink, axis);
    }
  }
  target.finish();
  s.app.stop_flag = false;
  if (progress) s.ui.progress(0, 0, "");
  s.status.progress_shown = false;
  s.status.stop_button_shown = false;
}

void Byouga_bunpu(Session& s, ElementView& v) {
  v.ensure_picture();
  model::ModelStore& m = s.model;
  ViewPanelState& vp = s.view_panel;
  // The parameter display panel steps aside while the contour is painted;
  // the constraint and load toggles do not apply to a contour picture.
  params::RowControl& panel26 = s.params.row.panel26;
  // Saved here and put back as the last step; an early return in between could leave the panel
  // hidden.
  const bool panel26_shown = panel26.visible;
  app::hide_mark_toggles(s);
  if (m.elem_count > 0) {
    v.BakBMP.fill(Qt::white);
    panel26.visible = false;
    app::Jiku_shokika_0(s);
    const auto& rec = vp.geo.rec;
    app::Kaiten_no_Scale(s, rec.angle(1), rec.angle(2), rec.angle(3));
    const bool rows_fit = app::men_make_jiku(s);
    // Set before n is computed, because Bunpu_New adds up the same sum again; 0 keeps axis rows
    // out of the walk.
    vp.look.axis_row_count = vp.axes_on && rows_fit ? app::axis_rows(vp.geo.axes.axis_seg_count) : 0;
    s.contour.contour_active = true;
    const int n = m.face_count + vp.look.axis_row_count;
    // Both tables are used from index 1, so they need at least n + 1 entries. Otherwise the
    // picture stays white, without a legend.
    if (n < static_cast<int>(m.sort_index.size()) && n < static_cast<int>(m.sort_key.size())) {
      // The keys must exist before the sort, which also moves faces wholly outside the picture to
      // the front of the order.
      model::contour_depth_keys(m);
      sort_visible_faces(m, n, v.BakBMP.width(), v.BakBMP.height());
      QPainter p(&v.BakBMP);
      Bunpu_New(s, p);
      Draw_Contour_Scale(s, p);
    }
    // The information window names the quantity shown.
    commands::PostItemBoxes& box = s.sel.post;
    box.info_item = box.result_name = box.post_item;
  }
  if (v.show) v.show(v.BakBMP);
  panel26.visible = panel26_shown;
}

void paint_arrows(Session& s, ElementView& v, const std::vector<results::Arrow>& arrows) {
  v.ensure_picture();
  v.BakBMP.fill(Qt::white);
  {
    // The inner block ends the painter before the picture is handed to show.
    QPainter p(&v.BakBMP);
    if (s.view_panel.axes_on) Byouga_Jiku(s, p);
    const auto& cr = s.contour.cont_range;
    for (const results::Arrow& a : arrows) {
      const int c = model::BColor_f(a.value, cr[4], cr[6]);
      p.setPen(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
      p.drawLine(a.x0, a.y0, a.x1, a.y1);
      p.drawLine(a.wx1, a.wy1, a.x1, a.y1);
      p.drawLine(a.x1, a.y1, a.wx2, a.wy2);
    }
    Draw_Contour_Scale(s, p);
  }
  if (v.show) v.show(v.BakBMP);
}

}  // namespace kv::view
