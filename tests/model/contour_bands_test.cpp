#include "model/contour_bands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/colour_scale.h"

namespace kv::model {
namespace {

struct Op {
  char kind;  // b band, w white face, l line, o outline, f whole face
  int colour;
  std::vector<ScanPt> pts;
};

class RecordingSink : public ContourSink {
 public:
  void band(int c, const ScanPt* p, int n) override { ops.push_back({'b', c, {p, p + n}}); }
  void white_face(const ScanPt (&p)[4]) override { ops.push_back({'w', 0xFFFFFF, {p, p + 4}}); }
  void line(int c, ScanPt a, ScanPt b) override { ops.push_back({'l', c, {a, b}}); }
  void outline(const ScanPt (&p)[4]) override { ops.push_back({'o', 0, {p, p + 4}}); }
  void whole_face(int c, const ScanPt (&p)[4]) override { ops.push_back({'f', c, {p, p + 4}}); }
  std::vector<Op> ops;
};

// Corners 1..4 of a quadrilateral, the fourth one lower than the third so that
// the middle of a segment differs from where the diagonal is crossed.
const double kX[4] = {0, 100, 100, 0};
const double kY[4] = {0, 0, 100, 60};

TEST(ContourBands, IsoLinePiecesEndAtTheMiddleOfTheFaceSegment) {
  // Levels -0.5, 0.5, 1.5, 2.5.
  ContourFacePainter f({-0.5, 1, 2.5, 3}, true, true, true);
  const double v[4] = {0, 1, 2, 1};
  f.set_corners(v, kX, kY);
  ASSERT_EQ(f.first, 1);
  ASSERT_EQ(f.last, 4);
  f.quad_pass();
  const ScanSlot& s05 = f.tab.slot[2];
  const ScanSlot& s15 = f.tab.slot[3];
  ASSERT_EQ(s05.qn, 1);
  ASSERT_EQ(s15.qn, 1);
  EXPECT_EQ(s05.q[1].e2, 1214);
  EXPECT_EQ(s15.q[1].e2, 2334);
  for (int t = 0; t < 2; ++t) {
    f.tri_pass(t);
    for (const ScanSlot* s : {&s05, &s15}) {
      ASSERT_EQ(s->tn, 1) << t;
      const ScanSeg& q = s->q[1];
      const ScanSeg& g = s->t[1];
      EXPECT_EQ(g.e2, 13) << t;
      // The iso-line piece ends at the middle of the face's segment; the
      // band boundary at the crossing of the diagonal (x = y here).
      EXPECT_EQ(g.lx2, (q.x1 + q.x2) / 2) << t;
      EXPECT_EQ(g.ly2, (q.y1 + q.y2) / 2) << t;
      EXPECT_EQ(g.x2, g.y2) << t;
    }
  }
  EXPECT_EQ(s05.q[1].y2, 30);  // edge 4-1 crossed half way, not at the diagonal
}

TEST(ContourBands, SaddleHasNoFaceIsoLine) {
  ContourFacePainter f({0.5, 1, 1.5, 1}, true, true, true);
  RecordingSink sink;
  const double v[4] = {1, 0, 1, 0};
  f.face(v, kX, kY, sink);
  ASSERT_EQ(f.first, 1);
  ASSERT_EQ(f.last, 2);
  const ScanSlot& s = f.tab.slot[1];
  ASSERT_EQ(s.qn, 2);
  EXPECT_EQ(s.q[1].e2, 0);  // 12 then 23
  EXPECT_EQ(s.q[2].e2, 0);  // 34 then 14
  std::size_t outline = 0;
  int tri_lines = 0;
  for (std::size_t i = 0; i < sink.ops.size(); ++i) {
    if (sink.ops[i].kind == 'o') outline = i;
    if (sink.ops[i].kind == 'l' && !outline) ++tri_lines;
  }
  EXPECT_EQ(outline, sink.ops.size() - 1);  // nothing after the outline
  EXPECT_EQ(tri_lines, 2);                  // one per triangle
}

TEST(ContourBands, FacesOffTheScaleTakeTheColoursOfItsEnds) {
  const ContourScale sc{0, 1, 3, 3};
  struct Case {
    double v[4];
    int colour;
  };
  const Case cases[] = {{{-5, -4, -3, -4.5}, 0xFF0000},  // blue
                        {{7, 8, 9, 7}, 0x0000FF},        // red
                        {{1.2, 1.4, 1.8, 1.5}, BColor_f(1, 0, 3)}};  // inside one band: its lower level, as its swatch
  for (const Case& c : cases) {
    ContourFacePainter f(sc, true, true, true);
    RecordingSink sink;
    f.face(c.v, kX, kY, sink);
    ASSERT_EQ(sink.ops.size(), 1u) << c.v[0];
    EXPECT_EQ(sink.ops[0].kind, 'f');
    EXPECT_EQ(sink.ops[0].colour, c.colour);
  }
  // A face that is not convex keeps its two triangles and the outline.
  ContourFacePainter f(sc, true, true, true);
  RecordingSink sink;
  const double x[4] = {0, 100, 20, 0}, y[4] = {0, 0, 20, 100};
  f.face(cases[0].v, x, y, sink);
  ASSERT_EQ(sink.ops.size(), 3u);
  EXPECT_EQ(sink.ops[0].kind, 'b');
  EXPECT_EQ(sink.ops[1].colour, cases[0].colour);
  EXPECT_EQ(sink.ops[2].kind, 'o');
}

TEST(ContourBands, ZeroBandWidthPaintsTheScaleMinimum) {
  ContourFacePainter f({2, 0, 2, 1}, true, true, true);
  RecordingSink sink;
  const double v[4] = {0, 5, 9, 1};
  f.face(v, kX, kY, sink);
  EXPECT_EQ(f.first, 1);
  EXPECT_EQ(f.last, 2);
  // The face spans 0 to 9 and still takes one colour, that of the minimum;
  // only the iso-line of the minimum crosses it.
  ASSERT_EQ(sink.ops.size(), 2u);
  EXPECT_EQ(sink.ops[0].kind, 'f');
  EXPECT_EQ(sink.ops[1].kind, 'l');
  EXPECT_EQ(sink.ops[0].colour, BColor_f(2, 2, 2));
}

TEST(ContourBands, ALevelThroughACornerCrossesThere) {
  ContourFacePainter f({0, 1, 3, 3}, true, true, true);
  const double v[4] = {0, 1, 2, 2};  // level 2 (value 1) meets corner 2
  f.set_corners(v, kX, kY);
  f.tri_pass(0);
  const ScanSlot& s = f.tab.slot[2 - f.first + 1];
  ASSERT_EQ(s.tn, 1);
  ASSERT_TRUE(s.t[1].done);  // from corner 2 to the edge from corner 3 to 1
  EXPECT_EQ(s.t[1].e1, 12);
  EXPECT_EQ(s.t[1].e2, 13);
  EXPECT_EQ(s.t[1].x1, 100);
  EXPECT_EQ(s.t[1].y1, 0);
}

// Inside polygon p by the odd-even rule.
bool inside(const std::vector<ScanPt>& p, double x, double y) {
  bool in = false;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    if ((p[i].y > y) != (p[j].y > y) &&
        x < p[i].x + (y - p[i].y) * double(p[j].x - p[i].x) / double(p[j].y - p[i].y))
      in = !in;
  return in;
}

TEST(ContourBands, FacesWithCornersOnLevelsAreFilledWhole) {
  // Levels -1, -0.5, 0, 0.5, 1; corner values on them, a sign change across
  // the diagonal (a cube's side under a sideways displacement) among them.
  const double cases[][4] = {{0, 0, -1, 1}, {0, 0, 1, -1}, {-1, 1, 0, 0}, {0, 0.5, 1, 0.5}, {1, 0, 1, 0}, {0, -1, 0, 1}};
  for (const auto& v : cases) {
    ContourFacePainter f({-1, 0.5, 1, 4}, true, false, false);
    RecordingSink sink;
    f.face(v, kX, kY, sink);
    int bare = 0;
    for (double x = 2.37; x < 98; x += 1.5)
      for (double y = 2.37; y < 58 + 40 * x / 100 - 2; y += 1.5) {
        bool covered = false;
        for (const Op& o : sink.ops) covered = covered || ((o.kind == 'b' || o.kind == 'f') && inside(o.pts, x, y));
        bare += !covered;
      }
    EXPECT_EQ(bare, 0) << v[0] << " " << v[1] << " " << v[2] << " " << v[3];
  }
}

TEST(ContourBands, ABandAcrossAFaceIsPaintedBetweenItsCrossings) {
  // A triangle rising from 0 to 3: the bands below 1, 1..2 and above 2 each
  // take the colour of their lower level, as the legend's swatches do; the
  // scale maximum's colour is not among them.
  ContourFacePainter f({0, 1, 3, 3}, true, false, false);
  RecordingSink sink;
  const double v[4] = {0, 1.5, 3, 3};
  const double x[4] = {0, 100, 100, 100};
  const double y[4] = {0, 0, 100, 100};
  f.face(v, x, y, sink);
  std::vector<int> colours;
  for (const Op& o : sink.ops)
    if (o.kind == 'b') colours.push_back(o.colour);
  ASSERT_FALSE(colours.empty());
  for (int c : {BColor_f(0, 0, 3), BColor_f(1, 0, 3), BColor_f(2, 0, 3)})
    EXPECT_NE(std::find(colours.begin(), colours.end(), c), colours.end()) << c;
  EXPECT_EQ(std::find(colours.begin(), colours.end(), BColor_f(3, 0, 3)), colours.end());
}

TEST(ContourBands, ValuesBeyondTheScaleTakeTheColoursOfItsEnds) {
  // Scale 0..3 in three bands; the face runs from -1 to 4.
  ContourFacePainter f({0, 1, 3, 3}, true, false, false);
  RecordingSink sink;
  const double v[4] = {-1, 1.5, 4, 4};
  const double x[4] = {0, 100, 100, 100};
  const double y[4] = {0, 0, 100, 100};
  f.face(v, x, y, sink);
  std::vector<int> colours;
  for (const Op& o : sink.ops)
    if (o.kind == 'b') colours.push_back(o.colour);
  // Blue below 1 (the minimum's colour below 0 too), the bands from 1 and 2,
  // and above 3 the maximum's colour.
  for (int c : {BColor_f(0, 0, 3), BColor_f(1, 0, 3), BColor_f(2, 0, 3), BColor_f(3, 0, 3)})
    EXPECT_NE(std::find(colours.begin(), colours.end(), c), colours.end()) << c;
}

}  // namespace
}  // namespace kv::model
