/*
 * Records polygons, outlines and lines, then writes them straight into the picture's pixels when
 * finish() is called. Each shape is clipped to the picture's rows, then stored either as up to
 * four ready pixels or as a full shape, and entered in the list of every 16-row band it reaches.
 * finish() shares the bands among the cores and empties the lists for the next round. ShapeTarget
 * sits in front and sends the same calls to QPainter when the pixels cannot be written directly.
 */
#include "view/face_raster.h"

#include <algorithm>
#include <cmath>

#include "platform/page_advice.h"
#include "platform/parallel.h"

namespace kv::view {
namespace {

// Swaps red and blue and sets full opacity: 0x0000FF (red) becomes 0xFFFF0000.
std::uint32_t argb(int c) { return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// Below this many shapes the other cores cost more than they save.
constexpr std::size_t kShapesForCores = 4000;

}  // namespace

// A picture that does not fit leaves bits_ null, and place() then refuses each shape, so nothing
// is recorded or painted. A height of 100 gives (100 + 15) / 16 = 7 bands, the last one short.
FaceRaster::FaceRaster(QImage& image, Lists* keep) : lanes_(keep ? keep->lanes : own_.lanes) {
  if (!fits(image)) return;
  bits_ = image.bits();
  stride_ = image.bytesPerLine();
  width_ = image.width();
  height_ = image.height();
  band_count_ = (height_ + band_rows_ - 1) / band_rows_;
  set_lanes(1);
}

// Empties all lanes, also those beyond count, so it must come before recording: shapes not yet
// painted are lost. The list of lanes grows but does not shrink, which keeps the room of unused
// ones.
void FaceRaster::set_lanes(int count) {
  lane_count_ = std::max(count, 1);
  if (lanes_.size() < static_cast<std::size_t>(lane_count_)) lanes_.resize(static_cast<std::size_t>(lane_count_));
  for (Lane& l : lanes_) {
    l.shapes.clear();
    l.bands.resize(static_cast<std::size_t>(band_count_));
    for (auto& b : l.bands) b.clear();
  }
}

bool FaceRaster::fits(const QImage& image) {
  switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: return !image.isNull();
    default: return false;
  }
}

bool FaceRaster::place(Shape& s, const QPoint* p, int n) {
  if (!bits_ || n < 1) return false;
  n = std::min(n, kMaxCorners);
  int x0 = p[0].x(), x1 = x0, y0 = p[0].y(), y1 = y0;
  for (int i = 0; i < n; ++i) {
    s.x[i] = p[i].x();
    s.y[i] = p[i].y();
    x0 = std::min(x0, s.x[i]), x1 = std::max(x1, s.x[i]);
    y0 = std::min(y0, s.y[i]), y1 = std::max(y1, s.y[i]);
  }
  // Only the rows are clipped below; columns stay as given and are clipped at paint time, because
  // moving a corner would change the slope of its edges.
  if (x1 < 0 || y1 < 0 || x0 >= width_ || y0 >= height_) return false;
  s.n = static_cast<std::uint8_t>(n);
  s.top = std::max(y0, 0);
  s.bottom = std::min(y1, height_ - 1);
  return true;
}

void FaceRaster::reserve(int lane, std::size_t shapes) {
  if (lane < 0 || lane >= lanes() || band_count_ == 0) return;
  Lane& l = lanes_[static_cast<std::size_t>(lane)];
  // The guard above also keeps the division by band_count_ from meeting zero. For 1000 shapes and
  // 10 bands each band gets room for 216 entries.
  platform::reserve_taken(l.shapes, shapes);
  // Most shapes reach one band; the bands a model covers get more.
  const std::size_t per_band = 2 * shapes / static_cast<std::size_t>(band_count_) + 16;
  for (auto& b : l.bands) b.reserve(per_band);
}

void FaceRaster::add(const Shape& s, int lane) {
  Lane& l = lanes_[static_cast<std::size_t>(lane)];
  Entry e;
  // The entry holds the shape's index, taken before the push. A shape over rows 10 to 40 is
  // entered in bands 0, 1 and 2.
  e.x = static_cast<std::int32_t>(l.shapes.size());
  l.shapes.push_back(s);
  for (int b = s.top / band_rows_; b <= s.bottom / band_rows_; ++b) l.bands[static_cast<std::size_t>(b)].push_back(e);
}

// Within two by two pixels a fill can reach only the top left pixel and
// every line only its end points, the corners; the corners are painted last.
bool FaceRaster::add_small(const Shape& s, int lane) {
  // An entry keeps its row in 16 bits, hence the limit on the height.
  if (!small_ || height_ > 32000) return false;
  int x0 = s.x[0], x1 = x0, y0 = s.y[0], y1 = y0;
  for (int i = 1; i < s.n; ++i) {
    x0 = std::min(x0, s.x[i]), x1 = std::max(x1, s.x[i]);
    y0 = std::min(y0, s.y[i]), y1 = std::max(y1, s.y[i]);
  }
  // Corners of far-off points are clamped to the int range: their
  // differences need 64 bits.
  if (std::int64_t{x1} - x0 > 1 || std::int64_t{y1} - y0 > 1) return false;
  unsigned codes = 0;
  if (s.kind == Polygon) {
    for (int y = y0; y <= y1; ++y)
      row_spans(s, y, [&](double a, double b) {
        for (int dx = 0; dx < 2; ++dx)
          if (a <= x0 + dx && x0 + dx < b) codes |= 1u << (2 * ((y - y0) * 2 + dx));
      });
  }
  // Corners overwrite any fill code. The lower right pixel has dy 1 and dx 1, so its code sits in
  // bits 6 and 7.
  for (int i = 0; i < s.n; ++i) {
    const int p = 2 * ((s.y[i] - y0) * 2 + (s.x[i] - x0));
    codes = (codes & ~(3u << p)) | (2u << p);
  }
  Entry e;
  e.x = x0;
  e.y = static_cast<std::int16_t>(y0);
  e.small = 1;
  e.codes = static_cast<std::uint8_t>(codes);
  e.fill = s.fill;
  e.edge = s.edge;
  Lane& l = lanes_[static_cast<std::size_t>(lane)];
  // Rows 15 and 16 lie in different bands; the entry then goes into both, and each band paints its
  // own row of it.
  for (int b = s.top / band_rows_; b <= s.bottom / band_rows_; ++b) l.bands[static_cast<std::size_t>(b)].push_back(e);
  return true;
}

void FaceRaster::polygon(const QPoint* p, int n, int fill, int edge, int lane) {
  Shape s;
  s.kind = Polygon;
  s.fill = argb(fill);
  s.edge = argb(edge);
  // place() must run first: add_small() and add() rely on the corner count and clipped rows it
  // sets.
  if (place(s, p, n) && !add_small(s, lane)) add(s, lane);
}

void FaceRaster::outline(const QPoint* p, int n, int colour, int lane) {
  Shape s;
  s.kind = Outline;
  s.edge = argb(colour);
  if (place(s, p, n) && !add_small(s, lane)) add(s, lane);
}

void FaceRaster::line(QPoint a, QPoint b, int colour, int lane) {
  Shape s;
  s.kind = Line;
  s.edge = argb(colour);
  const QPoint p[2] = {a, b};
  if (place(s, p, 2) && !add_small(s, lane)) add(s, lane);
}

// The runs [a, b) of pixel columns of row y whose centres lie inside by the
// odd-even rule, not clipped to the picture.
template <class Span>
void FaceRaster::row_spans(const Shape& s, int y, Span span) {
  const int n = s.n;
  const double yc = y + 0.5;
  double xs[kMaxCorners];
  int k = 0;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    // An edge counts when exactly one end is at or above row y. This leaves out level edges, so
    // the division below never meets zero, and makes the number of crossings even.
    if ((s.y[i] <= y) == (s.y[j] <= y)) continue;
    const double t = (yc - s.y[i]) / (static_cast<double>(s.y[j]) - s.y[i]);
    const double x = s.x[i] + t * (static_cast<double>(s.x[j]) - s.x[i]);
    // Insertion keeps the crossings sorted from left to right, which the pairing below depends on.
    int m = k++;
    for (; m > 0 && xs[m - 1] > x; --m) xs[m] = xs[m - 1];
    xs[m] = x;
  }
  // Crossings at 2.5 and 5.2 give the run [2, 5): columns 2, 3 and 4, with centres 2.5 to 4.5. The
  // open right end keeps two polygons with a common edge from both filling a column there.
  for (int m = 0; m + 1 < k; m += 2) span(std::ceil(xs[m] - 0.5), std::ceil(xs[m + 1] - 0.5));
}

// y0..y1 must already lie within the picture, as only columns are clipped here.
void FaceRaster::fill_rows(const Shape& s, int y0, int y1) const {
  for (int y = y0; y <= y1; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(bits_ + stride_ * y);
    row_spans(s, y, [&](double a, double b) {
      a = std::max(a, 0.0);
      b = std::min(b, static_cast<double>(width_));
      if (a < b) std::fill(row + static_cast<int>(a), row + static_cast<int>(b), s.fill);
    });
  }
}

// The one-pixel line from a to b, both ends drawn, within rows y0..y1.
void FaceRaster::segment(int xa, int ya, int xb, int yb, std::uint32_t c, int y0, int y1) const {
  // Tests the column only; the callers below keep y within y0..y1.
  auto plot = [&](long long x, long long y) {
    if (x >= 0 && x < width_) reinterpret_cast<std::uint32_t*>(bits_ + stride_ * y)[x] = c;
  };
  const long long dx = static_cast<long long>(xb) - xa, dy = static_cast<long long>(yb) - ya;
  if (std::llabs(dy) >= std::llabs(dx)) {
    if (dy == 0) {
      if (ya >= y0 && ya <= y1) plot(xa, ya);
      return;
    }
    // Always walking downwards gives the same pixels whichever end comes first, so an edge shared
    // by two faces is drawn alike for both.
    if (dy < 0) std::swap(xa, xb), std::swap(ya, yb);
    const double slope = static_cast<double>(xb - static_cast<long long>(xa)) / (static_cast<long long>(yb) - ya);
    const long long from = std::max<long long>(ya, y0), to = std::min<long long>(yb, y1);
    // Each column is worked out from the line's own start, not from the clipped one, so the pieces
    // painted by neighbouring bands join exactly. From (0,0) to (2,4) the columns are 0, 1, 1, 2,
    // 2.
    for (long long y = from; y <= to; ++y) plot(xa + static_cast<long long>(std::floor((y - ya) * slope + 0.5)), y);
    return;
  }
  if (dx < 0) std::swap(xa, xb), std::swap(ya, yb);
  const double slope = static_cast<double>(yb - static_cast<long long>(ya)) / (static_cast<long long>(xb) - xa);
  long long from = std::max<long long>(xa, 0), to = std::min<long long>(xb, width_ - 1);
  // Only the columns whose row lies in y0..y1.
  if (slope != 0) {
    // For a line from (0,0) with slope 0.5 and rows 16..31 this gives columns 31 to 63, widened by
    // one on each side against rounding; the row test in the loop drops the surplus. Nearly flat
    // lines can put these columns very far out, hence the caps at 1e15.
    const double c0 = xa + (y0 - 0.5 - ya) / slope, c1 = xa + (y1 + 0.5 - ya) / slope;
    const double lo = std::min(c0, c1), hi = std::max(c0, c1);
    from = std::max(from, static_cast<long long>(std::floor(std::max(lo, -1e15))) - 1);
    to = std::min(to, static_cast<long long>(std::ceil(std::min(hi, 1e15))) + 1);
  } else if (ya < y0 || ya > y1) {
    return;
  }
  for (long long x = from; x <= to; ++x) {
    const long long y = ya + static_cast<long long>(std::floor((x - xa) * slope + 0.5));
    if (y >= y0 && y <= y1) plot(x, y);
  }
}

// Writes only the rows of its own band, so bands can be painted at the same time without locks.
// Lanes are walked in rising order, which puts later lanes on top.
void FaceRaster::paint_band(int band) const {
  const int y0 = band * band_rows_, y1 = std::min(y0 + band_rows_, height_) - 1;
  for (int k = 0; k < lane_count_; ++k) {
    const Lane& l = lanes_[static_cast<std::size_t>(k)];
    for (const Entry& e : l.bands[static_cast<std::size_t>(band)]) {
      if (e.small) {
        for (int p = 0; p < 4; ++p) {
          const unsigned code = (e.codes >> (2 * p)) & 3u;
          const int x = e.x + (p & 1), y = e.y + (p >> 1);
          if (code == 0 || y < y0 || y > y1 || x < 0 || x >= width_) continue;
          reinterpret_cast<std::uint32_t*>(bits_ + stride_ * y)[x] = code == 1 ? e.fill : e.edge;
        }
        continue;
      }
      const Shape& s = l.shapes[static_cast<std::size_t>(e.x)];
      switch (s.kind) {
        // The fall-through draws the outline over the fill just made.
        case Polygon: fill_rows(s, std::max(s.top, y0), std::min(s.bottom, y1)); [[fallthrough]];
        case Outline:
          for (int i = 0, j = s.n - 1; i < s.n; j = i++) segment(s.x[j], s.y[j], s.x[i], s.y[i], s.edge, y0, y1);
          break;
        case Line: segment(s.x[0], s.y[0], s.x[1], s.y[1], s.edge, y0, y1); break;
      }
    }
  }
}

void FaceRaster::finish() {
  const int nb = band_count_;
  // Counts band entries, so a shape reaching three bands counts three times, closer to the work to
  // be done.
  std::size_t shapes = 0;
  for (int k = 0; k < lane_count_; ++k)
    for (const auto& b : lanes_[static_cast<std::size_t>(k)].bands) shapes += b.size();
  if (shapes > 0) {
    const int parts = shapes < kShapesForCores ? 1 : std::min(platform::worker_count(), nb);
    platform::run_parts(parts, parts, [&](int part, long long, long long) {
      // Bands are dealt out in turn: with 4 parts, part 1 paints bands 1, 5, 9 and so on, which
      // spreads a crowded region over the cores.
      for (int b = part; b < nb; b += parts) paint_band(b);
    });
  }
  // Emptied, not freed: a kept list's room serves the next picture.
  set_lanes(1);
}

}  // namespace kv::view

namespace kv::view {
namespace {

QImage* rows_of(QPainter& p) {
  QPaintDevice* d = p.device();
  if (!d || d->devType() != QInternal::Image) return nullptr;
  auto* img = static_cast<QImage*>(d);
  // The rows' painter takes coordinates as pixels and knows no clip, so either setting sends the
  // shapes through QPainter. This is tested once, when the target is made.
  if (!FaceRaster::fits(*img) || p.hasClipping() || !p.transform().isIdentity()) return nullptr;
  return img;
}

QColor qcolour(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

ShapeTarget::ShapeTarget(QPainter& p, FaceRaster::Lists* keep) : p_(p) {
  if (QImage* img = rows_of(p)) raster_ = std::make_unique<FaceRaster>(*img, keep);
  else p_.setRenderHint(QPainter::Antialiasing, false);
}

ShapeTarget::~ShapeTarget() {
  // Recorded shapes reach the picture only here or in an earlier finish(), so the picture must
  // outlive the target. A second finish() finds empty lists and paints nothing.
  finish();
}

void ShapeTarget::pen(int c) {
  // Long runs of one colour set the pen once; brush() does the same.
  if (c == pen_) return;
  pen_ = c;
  p_.setPen(QPen(qcolour(c), 1));
}

void ShapeTarget::brush(int c) {
  if (c == brush_) return;
  brush_ = c;
  p_.setBrush(qcolour(c));
}

void ShapeTarget::polygon(const QPoint* p, int n, int fill, int edge) {
  if (raster_) return raster_->polygon(p, n, fill, edge);
  brush(fill);
  pen(edge);
  p_.drawPolygon(p, n);
}

void ShapeTarget::outline(const QPoint* p, int n, int colour) {
  if (raster_) return raster_->outline(p, n, colour);
  pen(colour);
  QPoint ring[FaceRaster::kMaxCorners + 1];
  n = std::min(n, FaceRaster::kMaxCorners);
  for (int i = 0; i < n; ++i) ring[i] = p[i];
  // drawPolyline does not close the figure, so the first corner is repeated: four corners make
  // five points, and the array has one place to spare for it.
  ring[n] = p[0];
  p_.drawPolyline(ring, n + 1);
}

void ShapeTarget::line(QPoint a, QPoint b, int colour) {
  if (raster_) return raster_->line(a, b, colour);
  pen(colour);
  p_.drawLine(a, b);
}

void ShapeTarget::finish() {
  if (raster_) raster_->finish();
  // Whoever draws next sets pen and brush from scratch.
  pen_ = brush_ = -1;
}

}  // namespace kv::view
