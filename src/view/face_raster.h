// Faces, contour bands and lines painted back to front straight into the rows
// of a 32-bit picture. The shapes are recorded in painting order; then bands
// of rows are painted on all cores, each band walking only the shapes that
// reach it, so the order where shapes overlap stays that of the recording.
//
// A polygon is filled by the odd-even rule at pixel centres and outlined with
// one-pixel lines through its whole-pixel corners, as an aliased painter with
// a pen of width 1 draws it; shapes wholly outside the picture are dropped.
// A shape within two by two pixels (most faces of a large model) is settled
// when it is recorded: those pixels, without a fill or a line at paint time.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv::view {

class FaceRaster {
 public:
  // Corners a polygon or outline may have.
  static constexpr int kMaxCorners = 6;

 private:
  enum Kind : std::uint8_t { Polygon, Outline, Line };
  struct Shape {
    Kind kind = Polygon;
    std::uint8_t n = 0;
    std::uint32_t fill = 0, edge = 0;
    int top = 0, bottom = 0;  // rows reached, within the picture
    int x[kMaxCorners] = {}, y[kMaxCorners] = {};
  };
  // One entry of a band's list: a shape of the lane's list, or the pixels of
  // a small shape whose box starts at (x, y).
  struct Entry {
    std::int32_t x = 0;  // column, or the shape's number
    std::int16_t y = 0;
    std::uint8_t small = 0;
    std::uint8_t codes = 0;  // two bits a pixel, dy * 2 + dx: 1 fill, 2 edge
    std::uint32_t fill = 0, edge = 0;
  };
  struct alignas(64) Lane {  // each lane's lists on lines of their own: the cores add at once
    std::vector<Shape> shapes;
    std::vector<std::vector<Entry>> bands;
  };

 public:
  // The shape lists, kept by the caller from one picture to the next so that
  // a redraw records into the room the last one took instead of asking for
  // (and having zeroed) as much again.
  struct Lists {
    std::vector<Lane> lanes;
  };

  // The picture must stay unshared and in a 32-bit format until finish().
  // Without keep the lists live and die with this painter.
  explicit FaceRaster(QImage& image, Lists* keep = nullptr);
  // Pictures this painter can write (32 bits per pixel).
  static bool fits(const QImage& image);

  // Lanes let several threads record at once, each into its own lane; the
  // shapes of lane k are painted after those of the lanes below it. One
  // lane until finish().
  void set_lanes(int count);
  int lanes() const { return lane_count_; }
  // Room for about `shapes` shapes in the lane, so that recording does not
  // grow its lists piece by piece.
  void reserve(int lane, std::size_t shapes);

  // Filled in fill and outlined in edge ($BBGGRR colours).
  void polygon(const QPoint* p, int n, int fill, int edge, int lane = 0);
  // The closed outline p[0] .. p[n-1] p[0].
  void outline(const QPoint* p, int n, int colour, int lane = 0);
  void line(QPoint a, QPoint b, int colour, int lane = 0);

  // Paints what was recorded, in order, and forgets it.
  void finish();

  // Off: every shape goes through the general fill and lines (the same
  // picture, more slowly).
  void set_small_shapes(bool on) { small_ = on; }

 private:
  // Clips the box to the picture; false when nothing of it is inside.
  bool place(Shape& s, const QPoint* p, int n);
  void add(const Shape& s, int lane);
  // True when the shape was recorded as its pixels.
  bool add_small(const Shape& s, int lane);
  void paint_band(int band) const;
  template <class Span>
  static void row_spans(const Shape& s, int y, Span span);
  void fill_rows(const Shape& s, int y0, int y1) const;
  void segment(int xa, int ya, int xb, int yb, std::uint32_t c, int y0, int y1) const;

  std::uint8_t* bits_ = nullptr;
  qsizetype stride_ = 0;
  int width_ = 0, height_ = 0;
  int band_rows_ = 16;
  int band_count_ = 0;
  bool small_ = true;
  Lists own_;
  // Lanes in use: the first lane_count_ of the lists (those beyond stay
  // empty, their room kept).
  std::vector<Lane>& lanes_;
  int lane_count_ = 0;
};

// One lane of a FaceRaster, for a thread that records into it.
struct LaneTarget {
  FaceRaster& r;
  int lane;
  void polygon(const QPoint* p, int n, int fill, int edge) { r.polygon(p, n, fill, edge, lane); }
  void outline(const QPoint* p, int n, int colour) { r.outline(p, n, colour, lane); }
  void line(QPoint a, QPoint b, int colour) { r.line(a, b, colour, lane); }
};

// Where the painters' shapes go: into the rows of the painter's picture when
// it is a 32-bit image drawn without transform or clipping, otherwise through
// the painter itself (same shapes, same order). finish() before the painter
// draws anything else.
class ShapeTarget {
 public:
  // keep: the rows' painter's lists, kept for the next picture.
  explicit ShapeTarget(QPainter& p, FaceRaster::Lists* keep = nullptr);
  ShapeTarget(const ShapeTarget&) = delete;
  ShapeTarget& operator=(const ShapeTarget&) = delete;
  ~ShapeTarget();
  void polygon(const QPoint* p, int n, int fill, int edge);
  void outline(const QPoint* p, int n, int colour);
  void line(QPoint a, QPoint b, int colour);
  void finish();
  // The rows' painter, or null when the shapes go through QPainter.
  FaceRaster* rows() const { return raster_.get(); }

 private:
  void pen(int c);
  void brush(int c);
  QPainter& p_;
  std::unique_ptr<FaceRaster> raster_;
  int pen_ = -1, brush_ = -1;
};

}  // namespace kv::view
