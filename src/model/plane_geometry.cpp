#include "model/plane_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "model/coords.h"
#include "model/message_channel.h"
#include "model/numbers.h"

namespace kv::model {

namespace {

// Must stay above kSteep, so that a line given this slope passes the vertical test.
constexpr double kVerticalSlope = 1.05e20;  // slope given to a line with equal x at both ends
constexpr double kSteep = 1e20;             // any slope this steep counts as vertical

struct Point {
  double x, y;
};

// The two centres of the circle of radius r through p1 and p2; false after
// reporting a radius below half the chord.
bool circle_centres(const MessageChannel& msg, int i, double r, Point p1, Point p2, Point& c1, Point& c2) {
  const double dx = p2.x - p1.x, dy = p2.y - p1.y;
  const double h = 0.5 * std::sqrt(dx * dx + dy * dy);
  // Written as a negated comparison so that a NaN radius is refused too.
  if (!(r >= h)) {
    std::string text = msg.eng ? "Error too small R.  R must me greater than " : "エラー　Rが小さ過ぎます。   ";
    append_number_text(text, h);
    if (!msg.eng) text += "　より大きくないといけません";
    msg(i, text);
    return false;
  }
  // A radius equal to half the chord gives 0 here, and both centres fall on the chord's midpoint.
  // For (0,0), (6,0) and r = 5, h is 3 and d is 4, so the centres are (3,4) and (3,-4).
  const double d = std::sqrt(std::max(0.0, r * r - h * h));
  // Direction across the chord, with a cosine that is never negative.
  const double a = std::fabs(dy) < 0.001 ? std::numbers::pi / 2 : std::atan(-dx / dy);
  const double mx = (p1.x + p2.x) / 2, my = (p1.y + p2.y) / 2;
  const double nx = std::cos(a), ny = std::sin(a);
  c1 = {mx + d * nx, my + d * ny};
  c2 = {mx - d * nx, my - d * ny};
  return true;
}

// The centre with the smaller (want_larger: larger) first key, ties broken
// by the second key the same way.
const Point& pick(const Point& a, const Point& b, bool by_y, bool want_larger) {
  const double ka = by_y ? a.y : a.x, kb = by_y ? b.y : b.x;
  const double ta = by_y ? a.x : a.y, tb = by_y ? b.x : b.y;
  // If both keys are equal the two centres are the same point, so it does not matter which is
  // returned.
  bool a_first = ka < kb || (ka == kb && ta <= tb);  // a is the "smaller"
  return (a_first != want_larger) ? a : b;
}

// The pointer starts at column 1 of the row, so callers read x, y, z as [0], [1], [2]. Row 0 is
// refused because rows count from 1.
const double* row_point(const ModelStore& m, int r) {
  if (r <= 0 || r >= static_cast<int>(m.node_xyz.size())) return nullptr;
  return &m.node_xyz[static_cast<std::size_t>(r)][1];
}

const double* node_point(const ModelStore& m, int n) {
  if (n <= 0 || n >= static_cast<int>(m.node_index.size())) return nullptr;
  return row_point(m, m.node_index[static_cast<std::size_t>(n)]);
}

bool between(double v, double a, double b) { return (a <= v && v <= b) || (b <= v && v <= a); }

}  // namespace

double chusin_rxy2(const MessageChannel& msg, int i, int kx, double r, double x1, double y1, double x2, double y2,
                   std::string_view buff) {
  Point c1, c2;
  if (!circle_centres(msg, i, r, {x1, y1}, {x2, y2}, c1, c2)) return kMissing;
  // Held in a wider type so that negating the lowest int cannot overflow. -1 and -101 both become
  // 1, -2 and -102 both become 2.
  long long k = kx;
  if (k < 0 && k >= -3) k = -k;
  if (k <= -100) k = -k - 100;
  const bool want_min = buff == "xmin" || buff == "ymin" || buff == "zmin";
  const bool want_max = buff == "xmax" || buff == "ymax" || buff == "zmax";
  if (!want_min && !want_max) return kMissing;
  const bool by_x = buff[0] == 'x';
  // With centres (3,4) and (3,-4), "xmin" ties on x and the smaller y decides, giving (3,-4). The
  // "z" choices compare the second coordinate, just as the "y" ones do.
  if (k == 1) return by_x ? pick(c1, c2, false, want_max).x : pick(c1, c2, true, want_max).x;
  if (k == 2) return by_x ? pick(c1, c2, false, want_max).y : pick(c1, c2, true, want_max).y;
  return kMissing;
}

double kyori_k(const ModelStore& m, int k1, int k2) {
  const double* a = row_point(m, k1);
  const double* b = row_point(m, k2);
  if (!a || !b) return kMissing;
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double kouten_xy(const ModelStore& m, const MessageChannel& msg, int i, int k1, int k2, int k3, int k4, int kx) {
  if (kx != 1 && kx != 2) return kMissing;
  const double* p1 = row_point(m, k1);
  const double* p2 = row_point(m, k2);
  const double* p3 = row_point(m, k3);
  const double* p4 = row_point(m, k4);
  if (!p1 || !p2 || !p3 || !p4) return kMissing;
  auto slope = [](const double* a, const double* b) {
    return a[0] == b[0] ? kVerticalSlope : (b[1] - a[1]) / (b[0] - a[0]);
  };
  const double s1 = slope(p1, p2), s2 = slope(p3, p4);
  const bool v1 = std::fabs(s1) >= kSteep, v2 = std::fabs(s2) >= kSteep;
  // Two vertical lines are caught here as well; past this point at most one line is vertical.
  if (s1 == s2 || (v1 && v2)) {
    msg(i, "Error Lines are Same Decline Ratio", "エラー　２直線同一傾斜です");
    return kMissing;
  }
  const double x1 = p1[0], y1 = p1[1], x3 = p3[0], y3 = p3[1];
  // Comes from setting y1 + (X - x1) * s1 equal to y3 + (X - x3) * s2. Lines (0,0)-(2,2) and
  // (0,4)-(4,0) have slopes 1 and -1, so X = 4 / 2 = 2.
  const double X = (y3 - y1 + x1 * s1 - x3 * s2) / (s1 - s2);
  if (kx == 1) {
    double v = X;
    // A vertical line's own x replaces the quotient, which loses its digits beside a slope of
    // 1e20.
    if (v1) v = x1;
    if (v2) v = x3;
    return v;
  }
  // The flatter line gives y, since its slope magnifies a rounding error in X the least. The lines
  // below override this for a vertical line, by using the other line, and for a level one, by
  // taking its y exactly.
  double v = std::fabs(s1) < std::fabs(s2) ? (X - x1) * s1 + y1 : (X - x3) * s2 + y3;
  if (v1) v = (x1 - x3) * s2 + y3;
  if (v2) v = (x3 - x1) * s1 + y1;
  if (s1 == 0) v = y1;
  if (s2 == 0) v = y3;
  return v;
}

double kouten_xyn(const ModelStore& m, int kx, int n1, int n2, double x1, double y1, double t1) {
  double result = kMissing;
  // Segments need both end numbers inside the lookup.
  const long long lo = std::max(static_cast<long long>(n1) + 1, 2LL);
  // Segment n joins nodes n - 1 and n, so n1 >= n2 leaves nothing to search. A number without a
  // stored row drops the segments on both sides of it.
  const long long hi = std::min(static_cast<long long>(n2), static_cast<long long>(m.node_index.size()) - 1);
  for (long long n = lo; n <= hi; ++n) {
    const double* p = node_point(m, static_cast<int>(n - 1));
    const double* q = node_point(m, static_cast<int>(n));
    if (!p || !q) continue;
    const double e = p[0], f = p[1], g = q[0], h = q[1];
    double X, Y;
    if (g == e) {
      X = e;
      Y = (e - x1) * t1 + y1;
    } else {
      const double sg = (h - f) / (g - e);
      // Parallel segments are passed over, even one lying on the line itself.
      if (sg == t1) continue;
      X = (f - y1 + x1 * t1 - e * sg) / (t1 - sg);
      Y = std::fabs(sg) > std::fabs(t1) ? (X - x1) * t1 + y1 : (X - e) * sg + f;
    }
    // Both coordinates are tested and the end points count as hits. A later hit overwrites an
    // earlier one, which is how the highest numbers win.
    if (between(X, e, g) && between(Y, f, h)) {
      if (kx == 1) result = X;
      else if (kx == 2) result = Y;
    }
  }
  return result;
}

}  // namespace kv::model
