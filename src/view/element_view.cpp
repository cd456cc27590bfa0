#include "view/element_view.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/axes.h"
#include "common/params_state.h"
#include "common/face_build.h"
#include "common/heat_state.h"
#include "common/view_panel_state.h"
#include "common/waits.h"
#include "model/face_paint.h"
#include "model/fluent_blue.h"
#include "model/index.h"
#include "model/numbers.h"
#include "model/run_stats.h"
#include "model/sort.h"
#include "model/waits.h"
#include "platform/clock.h"
#include "platform/gcc12.h"
#include "platform/page_advice.h"
#include "platform/parallel.h"
#include "platform/paths.h"
#include "results/post_panel_play.h"
#include "selection/bar_layout.h"
#include "selection/bar_state.h"
#include "session/session.h"
#include "solver/solver_state.h"
#include "view/axes_painter.h"
#include "view/contour_view.h"
#include "view/face_normals.h"
#include "view/face_raster.h"
#include "view/image_copy.h"
#include "view/legend.h"
#include "view_control/image_files.h"

namespace kv::view {
namespace {

using model::FaceShape;
using model::FaceStyle;

// Halves to even, as the default rounding mode has it. Below 2^51 adding
// 1.5 x 2^52 leaves no fraction bits, so the sum is rounded by the mode
// itself, as nearbyint would, without the library call.
int pix_element_view(double v) {
  constexpr double kShift = 6755399441055744.0;
  if (std::abs(v) < 2251799813685248.0) return static_cast<int>((v + kShift) - kShift);
  return static_cast<int>(std::nearbyint(v));
}
// The axis rows among the faces: a shaft or letter stroke, the filled head,
// and on the last row the one marker line.
template <class Target>
void axis_row(const Session& s, Target& t, int f, bool filled) {
  const model::ModelStore& m = s.model;
  const model::AxisTables& a = s.view_panel.geo.axes;
  const model::TFaceRow& r = m.face_tab[z(f)];
  const int ax = std::clamp(r[1], 1, 3);
  const int n = a.axis_seg_count;
  auto pt = [&a](int row, int j) {
    const auto& g = a.axis_geom[z(std::clamp(row, 1, model::kAxisRows))];
    return QPoint(pix_element_view(g[z(9 + j)]), pix_element_view(g[z(12 + j)]));
  };
  const int col = s.view_panel.axis_color[z(ax)];
  if (f == m.face_count + s.view_panel.look.axis_row_count) {
    auto X = [&](int k) { return pt(n + k, 3).x(); };
    auto Y = [&](int k) { return pt(n + k, 3).y(); };
    bool mid;
    if (Y(4) > Y(7)) mid = X(6) > X(5);
    else mid = !(X(5) > X(6));
    if (mid) t.line(pt(n + 5, 3), pt(n + 6, 3), col);
    else t.line(pt(n + 4, 3), pt(n + 7, 3), col);
    return;
  }
  t.line(pt(r[2], ax), pt(r[3], ax), col);
  if (r[2] == n + 1 && filled) {
    const QPoint head[3] = {pt(n + 1, ax), pt(n + 2, ax), pt(n + 3, ax)};
    t.polygon(head, 3, col, col);
  }
}

QPoint corner(const model::ModelStore& m, int row) {
  const model::TNodeRow& q = m.node_xyz[z(std::abs(row))];
  return {pix_element_view(q[4]), pix_element_view(q[5])};
}

// Four quarters of a face coloured by the node-sharing count of the nearest
// corner.
template <class Target>
void quarters(const model::ModelStore& m, const model::DrawLook& look, Target& t, const model::TFaceRow& r,
              const QPoint (&k)[4]) {
  double sx = 0, sy = 0;
  for (int j = 2; j <= 5; ++j) {
    sx += m.node_xyz[z(std::abs(r[z(j)]))][4];
    sy += m.node_xyz[z(std::abs(r[z(j)]))][5];
  }
  const QPoint centre(pix_element_view(0.25 * sx), pix_element_view(0.25 * sy));
  QPoint mid[4];
  for (int j = 0; j < 4; ++j) {
    const model::TNodeRow& a = m.node_xyz[z(std::abs(r[z(2 + j)]))];
    const model::TNodeRow& b = m.node_xyz[z(std::abs(r[z(2 + (j + 1) % 4)]))];
    mid[j] = QPoint(pix_element_view(0.5 * (a[4] + b[4])), pix_element_view(0.5 * (a[5] + b[5])));
  }
  for (int j = 0; j < 4; ++j) {
    const int row = std::abs(r[z(2 + j)]);
    const int col = model::BColor_Pro(m, look.akarusa, m.sort_tmp_index[z(row)]);
    const QPoint q[4] = {k[j], mid[j], centre, mid[(j + 3) % 4]};
    t.polygon(q, 4, col, col);
  }
}

}  // namespace

void fetch_face_ahead(const model::ModelStore& m, int i, int n) {
  // Far enough for a row to arrive before its corners are asked for, and
  // those before the face is painted.
  constexpr int kRowAhead = 24, kNodeAhead = 8;
  auto face_at = [&](int k) {
    if (k > n) return 0;
    const int f = m.sort_index[z(k)];
    return f >= 1 && f <= m.face_count ? f : 0;
  };
  if (const int f = face_at(i + kRowAhead)) {
    __builtin_prefetch(&m.face_tab[z(f)]);
    __builtin_prefetch(&m.face_flag[z(f)]);
  }
  if (const int f = face_at(i + kNodeAhead)) {
    const model::TFaceRow& r = m.face_tab[z(f)];
    for (int k = 2; k <= 5; ++k) {
      const std::size_t row = z(std::abs(r[z(k)]));
      if (row < m.node_xyz.size()) __builtin_prefetch(&m.node_xyz[row][4]);
    }
  }
}

namespace {

// Position i of the depth order (1 <= i <= n).
template <class Target>
void walk_one(const Session& s, Target& t, model::FaceWalk& w, int i, int n) {
  const model::ModelStore& m = s.model;
  const int f = m.sort_index[z(i)];
  if (f < 1 || f > n) return;
  if (f > m.face_count) return axis_row(s, t, f, s.view_panel.heads_filled);
  const FaceStyle st = w.face(i, f);
  if (st.shape == FaceShape::None) return;
  const model::TFaceRow& r = m.face_tab[z(f)];
  const QPoint k[4] = {corner(m, r[2]), corner(m, r[3]), corner(m, r[4]), corner(m, r[5])};
  switch (st.shape) {
    case FaceShape::Polygon: t.polygon(k, 4, st.brush, st.pen); break;
    case FaceShape::Quarters:
      quarters(m, w.look, t, r, k);
      t.outline(k, 4, model::kBlack);
      break;
    case FaceShape::Outline: t.outline(k, 4, st.pen); break;
    case FaceShape::None: break;
  }
}

// Below this many faces one core walks them.
constexpr int kFacesForCoresElementView = 20000;

// The walk split into consecutive pieces of the order, one lane each, so the
// painting order stays. Each piece has its own walk state; the brightness
// left behind is that of the last piece that set one.
void walk_on_cores(const Session& s, FaceRaster& r, model::FaceWalk& w, int n) {
  const int parts = platform::worker_count();
  r.set_lanes(parts);
  std::vector<model::DrawLook> looks(z(parts), w.look);
  std::vector<char> drawn(z(parts), 0);
  platform::run_parts(parts, n, [&](int p, long long from, long long to) {
    model::FaceWalk pw(w.m, looks[z(p)], w.painter, w.draw_mode, w.doushoku);
    LaneTarget t{r, p};
    r.reserve(p, static_cast<std::size_t>(to - from));
    for (auto i = static_cast<int>(from) + 1; i <= to; ++i) {
      fetch_face_ahead(w.m, i, static_cast<int>(to));
      walk_one(s, t, pw, i, n);
    }
    drawn[z(p)] = pw.drawn;
  });
  for (int p = parts - 1; p >= 0; --p)
    if (looks[z(p)].akarusa != w.look.akarusa) {
      w.look.akarusa = looks[z(p)].akarusa;
      break;
    }
  w.drawn = w.drawn || std::find(drawn.begin(), drawn.end(), 1) != drawn.end();
}

// The walk of every painter: faces and axis rows back to front.
void paint_walk(Session& s, QPainter& p, int painter, bool doushoku) {
  model::ModelStore& m = s.model;
  if (m.elem_count <= 0) return;
  model::DrawLook& look = s.view_panel.look;
  const int dm = s.view_panel.draw_mode;
  if (painter == 0 && model::is_mesh_check_mode(dm)) model::check_mesh_1b(m);
  model::FaceWalk w(m, look, painter, dm, doushoku);
  const int n = m.face_count + look.axis_row_count;
  const int mode = std::abs(w.mode);
  if ((mode == 11 || mode == 12) && n < static_cast<int>(m.sort_index.size())) {
    ShapeTarget t(p, &s.part<FaceRaster::Lists>());
    if (t.rows() && n >= kFacesForCoresElementView && platform::worker_count() > 1) {
      walk_on_cores(s, *t.rows(), w, n);
    } else {
      if (FaceRaster* rows = t.rows()) rows->reserve(0, static_cast<std::size_t>(n));
      for (int i = 1; i <= n; ++i) {
        fetch_face_ahead(m, i, n);
        walk_one(s, t, w, i, n);
      }
    }
  }
  p.setPen(QPen(Qt::black, 1));
  if (w.drawn) {
    KV_GCC12_FALSE_RESTRICT(s.status.status_bar1_panel0 = " ";)
  } else {
    look.elem_list_line = model::nothing_marked_text(painter);
    s.status.status_bar1_panel0 = " " + look.elem_list_line;
  }
}

std::string count_text(int v) { return std::to_string(v); }

// The part of the view a save's picture takes lies within the parameter box
// as drawn (its fill and its outline), so nothing under the box shows in it.
bool box_covers_its_picture(const Session& s) {
  const results::TCaptionBox& b = s.params.para_box;
  const app::PixelRect r = app::para_picture_rect(b, s.script.jyousuu_count);
  return r.left >= b.left && r.top >= b.top && r.right <= b.left + b.width && r.bottom <= b.top + b.height;
}

// A face row whose corners all lie beyond one side of a w x h picture.
bool outside(const model::ModelStore& m, int f, int w, int h) {
  const model::TFaceRow& r = m.face_tab[z(f)];
  int x0 = 1 << 30, x1 = -(1 << 30), y0 = x0, y1 = x1;
  for (int k = 2; k <= 5; ++k) {
    const QPoint p = corner(m, r[z(k)]);
    x0 = std::min(x0, p.x()), x1 = std::max(x1, p.x());
    y0 = std::min(y0, p.y()), y1 = std::max(y1, p.y());
  }
  return x1 < 0 || y1 < 0 || x0 >= w || y0 >= h;
}

}  // namespace

void sort_visible_faces(model::ModelStore& m, int n, int w, int h) {
  // Faces nobody sees go first in row order and stay out of the sort.
  const int faces = std::min(n, m.face_count);
  std::vector<char> away(z(std::max(faces, 0)));
  platform::run_parts(faces < kFacesForCoresElementView ? 1 : platform::worker_count(), faces,
                      [&](int, long long from, long long to) {
                        for (auto f = from; f < to; ++f) away[z(static_cast<int>(f))] = outside(m, static_cast<int>(f) + 1, w, h);
                      });
  std::vector<int> out;
  for (int f = 1; f <= faces; ++f)
    if (away[z(f - 1)]) out.push_back(f);
  int lo = 1;
  if (out.empty()) {
    for (int i = 1; i <= n; ++i) m.sort_index[z(i)] = i;
  } else {
    // In place: the others move up (each to a position at or above its own
    // row, so walking down reads every key before it is overwritten), the
    // faces nobody sees, their keys put aside first, then fill the bottom.
    std::vector<double> out_keys(out.size());
    for (std::size_t k = 0; k < out.size(); ++k) out_keys[k] = m.sort_key[z(out[k])];
    std::size_t o = out.size();
    int pos = n;
    for (int f = n; f >= 1; --f) {
      if (o > 0 && out[o - 1] == f) {
        --o;
        continue;
      }
      m.sort_index[z(pos)] = f;
      m.sort_key[z(pos)] = m.sort_key[z(f)];
      --pos;
    }
    for (std::size_t k = 0; k < out.size(); ++k) {
      m.sort_index[k + 1] = out[k];
      m.sort_key[k + 1] = out_keys[k];
    }
    lo = static_cast<int>(out.size()) + 1;
  }
  if (lo < n) model::MergeSort(m, lo, n);
}

void draw_axis_row(const Session& s, ShapeTarget& t, int f, bool filled) { axis_row(s, t, f, filled); }
void draw_axis_row(const Session& s, FaceRaster& r, int lane, int f, bool filled) {
  LaneTarget t{r, lane};
  axis_row(s, t, f, filled);
}

void Byouga_em(Session& s, QPainter& p, bool doushoku) { paint_walk(s, p, 0, doushoku); }
void Byouga_em_x(Session& s, QPainter& p, bool doushoku) { paint_walk(s, p, 1, doushoku); }
void Byouga_em_y(Session& s, QPainter& p, bool doushoku) { paint_walk(s, p, 2, doushoku); }
void Byouga_em_z(Session& s, QPainter& p, bool doushoku) { paint_walk(s, p, 3, doushoku); }

ElementView::ElementView(Session& s, int width, int height, bool picture_later)
    : s_(s), later_width_(std::max(width, 1)), later_height_(std::max(height, 1)) {
  if (!picture_later) ensure_picture();
}

void ElementView::ensure_picture() {
  if (later_width_ == 0) return;
  if (BakBMP.isNull()) {
    BakBMP = QImage(later_width_, later_height_, QImage::Format_RGB32);
    if (!BakBMP.isNull()) platform::take_pages(BakBMP.bits(), static_cast<std::size_t>(BakBMP.sizeInBytes()));
    BakBMP.fill(Qt::white);
  }
  later_width_ = later_height_ = 0;
}

void ElementView::Byouga_e() {
  Session& s = s_;
  // A view change keeps the distribution it was showing.
  if (results::contour_shown(s)) return Byouga_bunpu(s, *this);
  model::ModelStore& m = s.model;
  ViewPanelState& v = s.view_panel;
  model::DrawLook& look = v.look;
  const std::uint32_t t0 = platform::clock_ms();
  app::Jiku_shokika_0(s);
  if (m.elem_count > 0) {
    begin_paint();
    BakBMP.fill(Qt::white);
    const bool rows_fit = app::men_make_jiku(s);
    look.axis_row_count = v.axes_on && rows_fit ? app::axis_rows(v.geo.axes.axis_seg_count) : 0;
    const int n = m.face_count + look.axis_row_count;
    if (n < std::abs(m.caps.face_limit) && n < static_cast<int>(m.sort_index.size()) &&
        n < static_cast<int>(m.sort_key.size())) {
      if (n > 0) s.bar.volume_panel_shown = selection::volume_panel_offered(s);
      const bool doushoku = look.same_colour || s.solver_pick.mesh_source_font != model::kFluentBlack;
      // True when the parameter box was drawn.
      auto paint = [&](bool faces) {
        if (faces && n > 0) {
          model::face_depth_keys(m);
          if (m.resort_faces) sort_visible_faces(m, n, BakBMP.width(), BakBMP.height());
        }
        QPainter p(&BakBMP);
        if (!faces) {
        } else if (v.draw_mode >= 51 || look.shading_off || look.face_label_red) {
          Byouga_em(s, p, doushoku);
        } else {
          if (look.shade_xyz < 1 || look.shade_xyz > 3) look.shade_xyz = 3;
          paint_walk(s, p, look.shade_xyz, doushoku);
        }
        if (v.axes_on) Byouga_Jiku(s, p);
        Draw_Contour_Scale(s, p);
        return Para_out(s, p);
      };
      // A save's picture without a window takes the parameter box's part of
      // the view alone: where the box covers that part, the faces under it
      // are not painted.
      app::FaceBuildNote& note = s.part<app::FaceBuildNote>();
      const bool box_only = note.box_only && !show;
      const bool boxed = paint(!box_only);
      if (box_only && !(boxed && box_covers_its_picture(s))) {
        // The box no longer covers the part it covered when the list was
        // left unmade: no picture rather than one without the model.
        if (note.no_faces && note.cut.empty()) note.cut = "the parameter box moved";
        BakBMP.fill(Qt::white);
        paint(true);
      }
      if (show) show(BakBMP);
      if (s.app.eng_mode) {
        s.status.status_bar1_panel0 = " Num. of elements face= " + count_text(m.face_total) +
                                   "   Num. of elements selected= " + count_text(s.sel.esel_count);
      } else {
        int drawn = m.face_count;
        if (std::abs(v.draw_mode) == 11) {
          drawn = 0;
          for (int f = 1; f <= m.face_count; ++f) drawn += m.face_flag[z(f)][1];
        }
        s.status.status_bar1_panel0 = " 総要素面=" + count_text(m.face_total) + " 描画要素面=" + count_text(drawn) +
                                   " 選択要素数=" + count_text(s.sel.esel_count);
      }
    }
  }
  const int spent = model::Time_Time_sum(platform::clock_ms(), t0);
  look.draw_ms += spent;
  s.part<model::RunStats>().add(model::RunStats::kElemDraw, spent);
}

void ElementView::byouga_all() {
  ViewPanelState& v = s_.view_panel;
  if (s_.model.elem_count <= 0) v.draw_mode %= 10;
  switch (v.draw_mode) {
    case -2: case -1: case 1: case 2: case 3: case 4:
      if (v.hooks.byouga_nmaru) v.hooks.byouga_nmaru();
      return;
    case 6: case 7:
      if (v.hooks.byouga_nmaru_t) v.hooks.byouga_nmaru_t();
      return;
    case -12: case -11: case 40: case 51: case 52: case 61: case 62: case 71: case 72:
      Byouga_e();
      return;
    default:
      if (v.draw_mode >= 11 && v.draw_mode <= 20) Byouga_e();
      return;
  }
}

void ElementView::byouga_x() {
  if (s_.model.face_sel[7] == -4) {
    byouga_men_vec(s_, *this);
    return;
  }
  byouga_all();
}

bool ElementView::jpeg_Save_all(std::string_view path) {
  Session& s = s_;
  const auto native = platform::to_native_path(path, s.app.drive_root);
  if (!native) return false;
  begin_paint();
  std::error_code ec;
  if (std::filesystem::exists(*native, ec) && !s.script.busy) {
    const std::string p(path);
    const std::string q = s.app.eng_mode ? " OverWrite  " + p + " ? " : p + "に上書きします";
    if (!app::yes_click(s, q)) return false;
  }
  if (!write_picture(BakBMP, *native, app::PictureKind::Jpeg)) return false;
  s.status.status_bar1_panel0 = "　Save Image Data" + std::string(path);
  if (s.bar.copy_window_shown && s.view_panel.mouse_hooks.copy_frame_set) s.view_panel.mouse_hooks.copy_frame_set();
  return true;
}

bool ElementView::box_hides_model() {
  Session& s = s_;
  if (show || s.model.elem_count <= 0) return false;
  begin_paint();
  BakBMP.fill(Qt::white);
  QPainter p(&BakBMP);
  return Para_out(s, p) && box_covers_its_picture(s);
}

void connect_element_view(Session& s, ElementView& v) {
  centre_view(s.view_panel.geo.rec, v.picture_width(), v.picture_height());
  connect_element_hooks(s, v);
}

void connect_element_hooks(Session& s, ElementView& v) {
  s.view_panel.hooks.byouga_e = [&v](int) { v.Byouga_e(); };
  s.view_panel.hooks.byouga_x = [&v] { v.byouga_x(); };
  s.view_panel.hooks.jpeg_save_all = [&v](std::string_view path) { v.jpeg_Save_all(path); };
  s.view_panel.hooks.jpeg_save_para = [&s, &v](int k) { jpeg_Save_para(s, v, k); };
  s.part<app::FaceBuildNote>().box_hides_model = [&v](Session&) { return v.box_hides_model(); };
  // The post-processing panel's distribution and arrows.
  results::PostPanelPlay& post = s.part<results::PostPanelPlay>();
  post.paint_contour = [&v](Session& t) { Byouga_bunpu(t, v); };
  post.paint_arrows = [&v](Session& t, const std::vector<results::Arrow>& a) { paint_arrows(t, v, a); };
}

}  // namespace kv::view
