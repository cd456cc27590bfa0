#include "model/contour_bands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/colour_scale.h"
#include "model/faces.h"
#include "model/model_store.h"
#include "model/numbers.h"

namespace kv::model {
namespace {

// Nearest whole pixel, halves to even. Adding and taking away 2^52 rounds
// that way in the default rounding mode and keeps the library's rounding
// calls out of the eight corners of every face; far or odd values take the
// general path.
int pix(double v) {
  constexpr double kBig = 4503599627370496.0;  // 2^52
  if (v >= 0 && v < 2147483647.0) return static_cast<int>((v + kBig) - kBig);
  if (v < 0 && v > -2147483648.0) return static_cast<int>((v - kBig) + kBig);
  return static_cast<int>(round_half_even(v));
}

// Floor kept inside the Integer range (values far off the scale, NaN low).
int floor_i(double x) {
  if (!(x > -1e9)) return -1000000000;
  if (x > 1e9) return 1000000000;
  const int t = static_cast<int>(x);  // towards zero
  return t > x ? t - 1 : t;
}

// The corner a triangle segment cuts off (0 first, 1 second, 2 third), or -1
// for an incomplete segment.
int cut_corner(const ScanSeg& s) {
  if (!s.done) return -1;
  if (s.e1 == 12 && s.e2 == 23) return 1;
  if (s.e1 == 23 && s.e2 == 13) return 2;
  if (s.e1 == 12 && s.e2 == 13) return 0;
  return -1;
}

const ScanSeg* tri_seg(const ScanTab& t, int k) {
  const ScanSlot& s = t.slot[static_cast<std::size_t>(k)];
  return s.tn >= 1 && cut_corner(s.t[1]) >= 0 ? &s.t[1] : nullptr;
}

}  // namespace

void contour_depth_keys(ModelStore& m) {
  const std::size_t dc = depth_column(m);
  for (int f = 1; f <= m.face_count; ++f) {
    const TFaceRow& r = m.face_tab[static_cast<std::size_t>(f)];
    const TNodeRow& a = m.node_xyz[static_cast<std::size_t>(std::abs(r[2]))];
    const TNodeRow& b = m.node_xyz[static_cast<std::size_t>(std::abs(r[3]))];
    const TNodeRow& c = m.node_xyz[static_cast<std::size_t>(std::abs(r[4]))];
    const TNodeRow& d = m.node_xyz[static_cast<std::size_t>(std::abs(r[5]))];
    m.sort_key[static_cast<std::size_t>(f)] =
        std::abs(r[4]) == std::abs(r[5]) ? -(a[dc] + b[dc] + c[dc]) * 4 / 3 : -(a[dc] + b[dc] + c[dc] + d[dc]);
    m.face_flag[static_cast<std::size_t>(f)][0] = (b[4] - a[4]) * (c[5] - a[5]) - (b[5] - a[5]) * (c[4] - a[4]) < 0;
  }
}

namespace {

// The first crossing of a segment starts one more (a third overwrites the
// second); the next ends it. Returns the segment ended, or nullptr.
ScanSeg* scan_point(ScanTab& tab, int& count, std::array<ScanSeg, 3>& seg, int xi, int yi, int typ) {
  if (!tab.pending) {
    count = std::min(count + 1, 2);
    ScanSeg& g = seg[static_cast<std::size_t>(count)];
    g.e1 = typ;
    g.e2 = 0;
    g.x1 = xi;
    g.y1 = yi;
    g.done = false;
    tab.pending = true;
    return nullptr;
  }
  ScanSeg& g = seg[static_cast<std::size_t>(std::max(count, 1))];
  g.x2 = g.lx2 = xi;
  g.y2 = g.ly2 = yi;
  g.done = true;
  tab.pending = false;
  return &g;
}

}  // namespace

void Scan_xyq(ScanTab& tab, int k, int xi, int yi, int typ) {
  ScanSlot& s = tab.slot[static_cast<std::size_t>(k)];
  ScanSeg* g = scan_point(tab, s.qn, s.q, xi, yi, typ);
  if (g && !((g->e1 == 12 && typ == 23) || (g->e1 == 34 && typ == 14))) g->e2 = 100 * g->e1 + typ;
}

void Scan_xyd(ScanTab& tab, int k, int xi, int yi, int typ, bool at_corner) {
  ScanSlot& s = tab.slot[static_cast<std::size_t>(k)];
  ScanSeg* g = scan_point(tab, s.tn, s.t, xi, yi, typ);
  if (!g) return;
  g->e2 = typ;
  // A level through a corner of the diagonal crosses it there, not inside.
  if (typ != 13 || at_corner) return;
  // The iso-line pieces of both triangles meet at the middle of the face's
  // own segment. The bands keep the crossing itself: where the values bend
  // across the diagonal that middle lies far from it, and bands drawn to it
  // would cross over each other and leave holes.
  for (int i = 2; i >= 1; --i) {
    const ScanSeg& q = s.q[static_cast<std::size_t>(i)];
    if (i <= s.qn && q.e2 >= 1000) {
      g->lx2 = pix((q.x1 + q.x2) / 2.0);
      g->ly2 = pix((q.y1 + q.y2) / 2.0);
      return;
    }
  }
}

ContourFacePainter::ContourFacePainter(const ContourScale& sc, bool fill, bool black, bool lines)
    : sc_(sc), fill_(fill), black_(black), lines_(lines) {
  for (int j = 1; j < kColours; ++j) colour_[static_cast<std::size_t>(j)] = ramp_colour(j);
}

int ContourFacePainter::level_colour(int j) const {
  return j >= 1 && j < kColours ? colour_[static_cast<std::size_t>(j)] : ramp_colour(j);
}

int ContourFacePainter::ramp_colour(int j) const {
  if (sc_.unscaled) return BColor_f(sc_.um + (j - 1) * sc_.uw, sc_.um, sc_.uM);
  return BColor_f(level(j), sc_.m, sc_.M);
}

void ContourFacePainter::set_corners(const double (&v)[4], const double (&x)[4], const double (&y)[4]) {
  // Split on the diagonal with the larger difference: corner 1 to corner 3.
  const bool turn = std::fabs(v[3] - v[1]) > std::fabs(v[2] - v[0]);
  for (int i = 0; i < 4; ++i) {
    const int o = turn ? (i + 3) % 4 : i;
    cv[i] = v[o];
    cx[i] = x[o];
    cy[i] = y[o];
    cp[i] = {pix(x[o]), pix(y[o])};
  }
  fmin_ = std::min({cv[0], cv[1], cv[2], cv[3]});
  fmax_ = std::max({cv[0], cv[1], cv[2], cv[3]});
  if (sc_.w > 1e-10) {
    const double fmin = fmin_, fmax = fmax_;
    first = std::max(1, floor_i((fmin - sc_.m) / sc_.w) - 1);
    // The scale maximum is scanned too when the face goes beyond it: the
    // part above takes the maximum's colour, the band below it its own.
    const long long top = sc_.n + 1LL + (fmax > level(sc_.n + 1) + sc_.w * 1e-9 ? 1 : 0);
    last = static_cast<int>(std::min<long long>(top, floor_i((fmax - sc_.m) / sc_.w) + 2LL));
    last = std::min(last, first + kScanSlots);
  }
}

// A corner on the level counts as above it: every level then crosses a
// triangle twice or not at all, so no band of a face whose corners lie on
// levels is left unpainted.
void ContourFacePainter::cross(int k, int a, int b, double L, int code, bool quad) {
  if ((cv[a] >= L) == (cv[b] >= L)) return;
  // Taken from the lower corner to the higher whichever way the edge runs:
  // the two triangles find one point on the diagonal they share.
  const int lo = std::min(a, b), hi = std::max(a, b);
  double d = cv[hi] - cv[lo];
  if (std::fabs(d) < 1e-10) d = Sgn(d) * 1e-10;
  const double t = std::clamp((L - cv[lo]) / d, 0.0, 1.0);
  const int xi = pix(cx[lo] + t * (cx[hi] - cx[lo]));
  const int yi = pix(cy[lo] + t * (cy[hi] - cy[lo]));
  if (quad) Scan_xyq(tab, k, xi, yi, code);
  else Scan_xyd(tab, k, xi, yi, code, cv[a] == L || cv[b] == L);
}

void ContourFacePainter::quad_pass() {
  for (int j = first; j < last; ++j) {
    const int k = j - first + 1;
    const double L = level(j);
    ScanSlot& s = tab.slot[static_cast<std::size_t>(k)];
    tab.pending = false;
    s.qn = 0;
    s.q[1].e2 = s.q[2].e2 = 0;
    s.q[1].done = s.q[2].done = false;
    cross(k, 0, 1, L, 12, true);
    cross(k, 1, 2, L, 23, true);
    cross(k, 2, 3, L, 34, true);
    cross(k, 3, 0, L, 14, true);
  }
}

void ContourFacePainter::tri_pass(int t) {
  const int a = t == 0 ? 0 : 2, b = t == 0 ? 1 : 3, c = t == 0 ? 2 : 0;
  for (int j = first; j < last; ++j) {
    const int k = j - first + 1;
    const double L = level(j);
    ScanSlot& s = tab.slot[static_cast<std::size_t>(k)];
    tab.pending = false;
    s.tn = 0;
    s.t[1].e1 = s.t[1].e2 = 0;
    s.t[1].done = s.t[2].done = false;
    cross(k, a, b, L, 12, false);
    cross(k, b, c, L, 23, false);
    cross(k, c, a, L, 13, false);
  }
}

// The colour that covers a triangle whole, or -1 when bands cross it.
int ContourFacePainter::one_colour(const int (&c)[3]) const {
  const double tv[3] = {cv[c[0]], cv[c[1]], cv[c[2]]};
  const double tmin = std::min({tv[0], tv[1], tv[2]});
  const double tmax = std::max({tv[0], tv[1], tv[2]});
  const double w = sc_.w;
  for (int j = first; j < last; ++j) {
    const double L = level(j);
    int v = 0;  // the level whose colour covers it
    if (tmin >= L && L + w >= tmax) v = j;
    if (j == first && L > tmax) v = std::max(j - 1, 1);
    if (j == last - 1 && tmin > L) v = j;
    if (w < 1e-10 && j == first) v = j;
    if (v) return level_colour(v);
  }
  int v = 0;
  if (level(1) > tmax) v = 1;
  if (tmin > level(sc_.n + 1)) v = sc_.n + 1;
  return v ? level_colour(v) : -1;
}

bool ContourFacePainter::convex() const {
  int pos = 0, neg = 0;
  for (int i = 0; i < 4; ++i) {
    const ScanPt &a = cp[i], &b = cp[(i + 1) % 4], &c = cp[(i + 2) % 4];
    const long long cr = 1LL * (b.x - a.x) * (c.y - b.y) - 1LL * (b.y - a.y) * (c.x - b.x);
    pos += cr > 0;
    neg += cr < 0;
  }
  return pos == 0 || neg == 0;
}

// The bands of a triangle that levels cross.
void ContourFacePainter::bands(const int (&c)[3], ContourSink& sink) {
  const double tv[3] = {cv[c[0]], cv[c[1]], cv[c[2]]};
  const ScanPt tri[3] = {cp[c[0]], cp[c[1]], cp[c[2]]};
  // The side of a segment: the cut-off corner alone, or the other two with it.
  auto side = [&](const ScanSeg& g, int col, bool corner_side) {
    const int cut = cut_corner(g);
    const ScanPt P{g.x1, g.y1}, Q{g.x2, g.y2};
    const double o1 = tv[(cut + 1) % 3], o2 = tv[(cut + 2) % 3];
    const bool lowest = tv[cut] < o1 && tv[cut] < o2;
    const bool highest = tv[cut] > o1 && tv[cut] > o2;
    if (corner_side ? lowest : highest) {
      const ScanPt p[3] = {tri[cut], P, Q};
      sink.band(col, p, 3);
    } else if (corner_side ? highest : lowest) {
      // (third, first), (first, second), (third, second) ahead of P and Q.
      static constexpr int kPre[3][2] = {{2, 1}, {2, 0}, {0, 1}};
      const ScanPt p[4] = {tri[kPre[cut][0]], tri[kPre[cut][1]], P, Q};
      sink.band(col, p, 4);
    }
  };
  // Every band in the colour of its lower level, as the legend's swatch of
  // its range; below the scale minimum the minimum's, above the maximum the
  // maximum's. Below the lowest crossing: the band under its level.
  for (int j = first; j < last; ++j)
    if (const ScanSeg* g = tri_seg(tab, j - first + 1)) {
      side(*g, level_colour(std::max(j - 1, 1)), true);
      break;
    }
  // Above the highest crossing: the band from its level.
  for (int j = last - 1; j >= first; --j)
    if (const ScanSeg* g = tri_seg(tab, j - first + 1)) {
      side(*g, level_colour(j), false);
      break;
    }
  // Between consecutive crossings.
  for (int j = first; j <= last - 2; ++j) {
    const ScanSeg* A = tri_seg(tab, j - first + 1);
    const ScanSeg* B = tri_seg(tab, j - first + 2);
    if (!A || !B) continue;
    const int col = level_colour(j);
    const ScanPt PA{A->x1, A->y1}, QA{A->x2, A->y2}, PB{B->x1, B->y1}, QB{B->x2, B->y2};
    const int ca = cut_corner(*A), cb = cut_corner(*B);
    bool strip = ca == cb;
    if (ca != cb) {
      const int between = 3 - ca - cb;
      const double o = std::min(tv[ca], tv[cb]);
      if (tv[between] > o) {
        ScanPt p[3];
        // Cut corners: 1 (12 then 23), 2 (23 then 13), 0 (12 then 13).
        if (ca == 1 && cb == 0) p[0] = QA, p[1] = QB;
        else if (ca == 1 && cb == 2) p[0] = PA, p[1] = QB;
        else if (ca == 0 && cb == 2) p[0] = PA, p[1] = PB;
        else if (ca == 0 && cb == 1) p[0] = QB, p[1] = QA;
        else if (ca == 2 && cb == 1) p[0] = PB, p[1] = QA;
        else p[0] = PB, p[1] = PA;  // 2 then 0
        p[2] = tri[between];
        sink.band(col, p, 3);
        strip = true;
      }
    }
    if (strip) {
      const ScanPt s1[4] = {PA, QA, QB, PB};
      const ScanPt s2[4] = {PA, QA, PB, QB};
      sink.band(col, s1, 4);
      sink.band(col, s2, 4);
    }
  }
}

void ContourFacePainter::face(const double (&v)[4], const double (&x)[4], const double (&y)[4],
                              ContourSink& sink) {
  set_corners(v, x, y);
  static constexpr int kTri[2][3] = {{0, 1, 2}, {2, 3, 0}};
  auto tri_band = [&](int t, int col) {
    const int(&c)[3] = kTri[t];
    const ScanPt p[3] = {cp[c[0]], cp[c[1]], cp[c[2]]};
    sink.band(col, p, 3);
  };
  if (fill_) {
    // No level reaches the face's values: nothing crosses it, and the scan
    // passes would find nothing.
    const double fmin = fmin_, fmax = fmax_;
    bool clear = true;
    for (int j = first; j < last && clear; ++j) clear = level(j) <= fmin || level(j) > fmax;
    const int c0 = clear ? one_colour(kTri[0]) : -1;
    const int c1 = c0 >= 0 ? one_colour(kTri[1]) : -1;
    if (c1 >= 0) {
      if (c0 == c1 && convex()) {
        sink.whole_face(c0, cp);
        return;
      }
      tri_band(0, c0);
      tri_band(1, c1);
      sink.outline(cp);
      return;
    }
  }
  bool lines_ok = true;
  quad_pass();
  // The first triangle's single colour waits for the second's: one polygon
  // then paints both (a million faces are mostly inside one band).
  int held = -1, whole = -1;
  for (int t = 0; t < 2; ++t) {
    tri_pass(t);
    if (!fill_) {
      sink.white_face(cp);
    } else if (const int col = one_colour(kTri[t]); col >= 0) {
      lines_ok = false;
      if (t == 0) {
        held = col;
        continue;
      }
      if (held == col && convex()) {
        whole = col;
      } else {
        if (held >= 0) tri_band(0, held);
        tri_band(1, col);
      }
      held = -1;
    } else {
      if (held >= 0) tri_band(0, held);
      held = -1;
      bands(kTri[t], sink);
    }
    if (lines_ok && lines_) {
      for (int j = first; j < std::min(last, sc_.n + 1); ++j) {
        const int col = black_ ? 0 : level_colour(j);
        const ScanSlot& s = tab.slot[static_cast<std::size_t>(j - first + 1)];
        for (int i = 1; i <= s.tn; ++i) {
          const ScanSeg& g = s.t[static_cast<std::size_t>(i)];
          if (g.done) sink.line(col, {g.x1, g.y1}, {g.lx2, g.ly2});
        }
      }
    }
  }
  if (whole >= 0) sink.whole_face(whole, cp);
  else sink.outline(cp);
  if (!lines_) return;
  for (int j = first; j < std::min(last, sc_.n + 1); ++j) {
    const ScanSlot& s = tab.slot[static_cast<std::size_t>(j - first + 1)];
    const ScanSeg& g = s.q[1];
    if (s.qn == 1 && g.done) sink.line(black_ ? 0 : level_colour(j), {g.x1, g.y1}, {g.x2, g.y2});
  }
}

}  // namespace kv::model
