// What a contour face paints, without a canvas: the band levels of a face, the
// crossings of the levels with its edges (the scan table), the band polygons
// of its two triangles and its iso-lines, handed to a sink in painting order.
#pragma once

#include <array>

namespace kv::model {

struct ModelStore;

// Depth keys of the face rows for the contour draw (no shift of solid faces)
// and the facing flags, clockwise on screen.
void contour_depth_keys(ModelStore& m);

struct ScanPt {
  int x = 0, y = 0;
};

// One segment of a level slot: for the quadrilateral part e2 is the pair code
// (100 x first edge + second edge, or 0 for the segments that cut off corner 2
// or 4), for the triangle part the second edge code.
struct ScanSeg {
  int e1 = 0, e2 = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // Where the iso-line piece ends: the end, or for a triangle segment that
  // ends on the diagonal the middle of the face's own segment.
  int lx2 = 0, ly2 = 0;
  bool done = false;  // both crossings recorded
};

struct ScanSlot {
  int qn = 0;
  std::array<ScanSeg, 3> q{};  // [1..2]
  int tn = 0;
  std::array<ScanSeg, 3> t{};  // [1..2]
};

inline constexpr int kScanSlots = 98;

// The level slots 1..98 of one face; reused for every face.
struct ScanTab {
  std::array<ScanSlot, kScanSlots + 1> slot{};
  bool pending = false;
};

// A crossing at (xi, yi) on quadrilateral edge typ (12, 23, 34, 14) or
// triangle edge typ (12, 23, 13) for level slot k (1..98).
void Scan_xyq(ScanTab& tab, int k, int xi, int yi, int typ);
// at_corner: the crossing is a corner of the triangle (a level through it).
void Scan_xyd(ScanTab& tab, int k, int xi, int yi, int typ, bool at_corner = false);

// Where the painted shapes go. Every colour is $BBGGRR.
class ContourSink {
 public:
  virtual ~ContourSink() = default;
  // A band polygon, filled and outlined in its colour.
  virtual void band(int colour, const ScanPt* p, int n) = 0;
  // The whole face white with a black outline (no fill).
  virtual void white_face(const ScanPt (&p)[4]) = 0;
  virtual void line(int colour, ScanPt a, ScanPt b) = 0;
  // The black outline c1 c2 c3 c4 c1.
  virtual void outline(const ScanPt (&p)[4]) = 0;
  // A convex face whose two triangles take one colour: filled in it with the
  // black outline, as the two bands and the outline would paint it.
  virtual void whole_face(int colour, const ScanPt (&p)[4]) = 0;
};

// The scale of one contour draw, already multiplied by the draw's scaling.
struct ContourScale {
  double m = 0;  // scale minimum (level 1)
  double w = 0;  // band width
  double M = 0;  // scale maximum, the top of the colour ramp
  int n = 1;     // band count
  // The scale before the scaling: the colour of level j is taken from it as
  // the legend takes its swatches, so that both agree to the last bit.
  bool unscaled = false;
  double um = 0, uw = 0, uM = 0;
};

class ContourFacePainter {
 public:
  ContourFacePainter(const ContourScale& sc, bool fill, bool black, bool lines);

  // Corner values v and screen points x, y of corners 1..4 (a triangle repeats
  // its third corner as the fourth).
  void face(const double (&v)[4], const double (&x)[4], const double (&y)[4], ContourSink& sink);

  // The steps of face(), open for inspection.
  void set_corners(const double (&v)[4], const double (&x)[4], const double (&y)[4]);
  void quad_pass();
  void tri_pass(int t);  // t 0: corners 1 2 3, t 1: corners 3 4 1
  double level(int j) const { return sc_.m + (j - 1) * sc_.w; }

  ScanTab tab;
  int first = 1, last = 2;  // levels first .. last - 1 are scanned, level j in slot j - first + 1
  double cv[4] = {}, cx[4] = {}, cy[4] = {};  // corners after the diagonal choice
  ScanPt cp[4];                                // the same corners in whole pixels

 private:
  void cross(int k, int a, int b, double L, int code, bool quad);
  int one_colour(const int (&c)[3]) const;
  void bands(const int (&c)[3], ContourSink& sink);
  bool convex() const;
  int level_colour(int j) const;
  int ramp_colour(int j) const;

  ContourScale sc_;
  bool fill_, black_, lines_;
  double fmin_ = 0, fmax_ = 0;  // the face's values
  // The colours of levels 1 .. kColours - 1, worked out once a draw: most
  // faces ask for one or two of them.
  static constexpr int kColours = 130;
  std::array<int, kColours> colour_{};
};

}  // namespace kv::model
