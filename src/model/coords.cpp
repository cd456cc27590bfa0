/*
 * Turns points between global axes and the current cylindrical system, finds the row of a node
 * number, and measures distances between nodes directly or along a chain of numbers. Define_xyz
 * turns about x, y and z and then shifts, while CylFrame undoes those steps in reverse order, so
 * the two must change together. Lookups go through node_row, which accepts an index entry when its
 * row still holds the number and otherwise rebuilds the index; a distance query therefore needs a
 * writable store. Conversion results stay in xyz_work until the next conversion overwrites them.
 */
#include "model/coords.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "model/message_channel.h"

namespace kv::model {

namespace {

constexpr double kPi = 3.141592653589793;
// Stands for a distance that could not be measured; a real distance is not negative, so the two
// cannot be confused.
constexpr double kNoValue = -123456789.0;
constexpr double kSearchStart = 100000.0;  // only nodes closer than this are found

double to_rad(double a) { return a / 180.0 * kPi; }

// Weights of a chained-distance part: whole distance or one global axis.
struct Weights {
  double x = 1, y = 1, z = 1;
};

// Part 2 gives weights 0, 1, 0, so just the y difference survives; a part outside 1..3 measures
// the whole distance.
Weights weights_of(int part) {
  switch (part) {
    case 1: return {1, 0, 0};
    case 2: return {0, 1, 0};
    case 3: return {0, 0, 1};
    default: return {};
  }
}

double weighted_distance(const ModelStore& m, int r1, int r2, Weights w) {
  const TNodeRow& p = m.node_xyz[static_cast<std::size_t>(r1)];
  const TNodeRow& q = m.node_xyz[static_cast<std::size_t>(r2)];
  double dx = p[1] - q[1], dy = p[2] - q[2], dz = p[3] - q[3];
  // With a single weight of 1 this is the absolute difference on that axis, so a chain that runs
  // forward and back adds up both ways.
  return std::sqrt(w.x * dx * dx + w.y * dy * dy + w.z * dz * dz);
}

void say(const MessageChannel& msg, int line, const std::string& en, const std::string& ja) { msg(line, en, ja); }

// "ERROR.  Node 7 is not defined." for each missing number of a link.
void report_undefined(const MessageChannel& msg, int line, long long a, bool a_missing, long long b, bool b_missing) {
  std::string en = "ERROR. ", ja = "エラー";
  auto add = [&](long long n) {
    en += " Node " + std::to_string(n) + " is not defined.";
    ja += " 節点 " + std::to_string(n) + " 未設定です";
  };
  if (a_missing) add(a);
  if (b_missing) add(b);
  say(msg, line, en, ja);
}

// Row of a node number given as a wider integer (0 for none).
int row_of(ModelStore& m, long long n) {
  // The range test comes before the cast, so a wide number cannot be cut down to some other valid
  // int.
  if (n < 1 || n > m.caps.node_num_max) return 0;
  return node_row(m, static_cast<int>(n));
}

}  // namespace

double sin_deg(double a) {
  // std::sin of the rounded pi is not exactly 0 and would leave tiny offsets at half turns.
  if (std::fabs(a) == 180.0) return 0.0;
  return std::sin(to_rad(a));
}

double cos_deg(double a) {
  double t = std::fabs(a);
  if (t == 90.0 || t == 270.0) return 0.0;
  return std::cos(to_rad(a));
}

CylFrame::CylFrame(const TCoordSys& c)
    : ox(c[1]), oy(c[2]), oz(c[3]),
      ca(cos_deg(-c[4])), sa(sin_deg(-c[4])),
      cb(cos_deg(-c[5])), sb(sin_deg(-c[5])),
      cg(cos_deg(-c[6])), sg(sin_deg(-c[6])) {}

void CylFrame::to_local(double x, double y, double z, double out[3]) const {
  double dx = x - ox, dy = y - oy, dz = z - oz;
  // Undo the turns about z, y and x in that order (each the forward turn by
  // the negated angle).
  double x1 = dx * cg + dy * sg;
  double y1 = -dx * sg + dy * cg;
  double z1 = dz;
  double x2 = x1 * cb + z1 * sb;
  double z2 = -x1 * sb + z1 * cb;
  double y2 = y1;
  double y3 = y2 * ca + z2 * sa;
  double z3 = -y2 * sa + z2 * ca;
  double r = std::sqrt(x2 * x2 + y3 * y3);
  // On the axis the angle stays 0. Elsewhere acos gives 0..180 and the sign of y3 picks the half:
  // x2 = 0, y3 = -2 gives r = 2 and theta = -90.
  double th = 0.0;
  if (r > 0.0) {
    // Rounding can push the quotient just past 1, where acos returns NaN.
    double c = std::clamp(x2 / r, -1.0, 1.0);
    th = std::acos(c) / kPi * 180.0;
  }
  // Points just below the reference plane still count as theta >= 0.
  if (y3 < -0.00001) th = -th;
  out[0] = r;
  out[1] = th;
  out[2] = z3;
}

int csys_kind(const ModelStore& m) {
  double k = m.csys[0];
  // The negated comparison also catches NaN, and the limit keeps the rounded value inside int.
  if (!(std::fabs(k) < 2e9)) return -1;
  return static_cast<int>(std::lround(k));
}

// With zero angles and origin (1, 0, 0), the point r = 2, th = 90, z = 3 becomes (1, 2, 3),
// exactly, because cos_deg(90) is 0.
void Define_xyz(ModelStore& m, double r, double th, double z) {
  const TCoordSys& c = m.csys;
  double x0 = r * cos_deg(th), y0 = r * sin_deg(th), z0 = z;
  double ca = cos_deg(c[4]), sa = sin_deg(c[4]);
  double cb = cos_deg(c[5]), sb = sin_deg(c[5]);
  double cg = cos_deg(c[6]), sg = sin_deg(c[6]);
  double x1 = x0;
  double y1 = y0 * ca + z0 * sa;
  double z1 = -y0 * sa + z0 * ca;
  double x2 = x1 * cb + z1 * sb;
  double z2 = -x1 * sb + z1 * cb;
  double y2 = y1;
  double X = x2 * cg + y2 * sg;
  double Y = -x2 * sg + y2 * cg;
  m.xyz_work[1] = X + c[1];
  m.xyz_work[2] = Y + c[2];
  m.xyz_work[3] = z2 + c[3];
}


bool Define_r_the(ModelStore& m, double x, double y, double z) {
  // The kind is compared unrounded, unlike csys_kind, so 11.2 is copied through as a global point.
  if (m.csys[0] == 11.0) {
    double out[3];
    CylFrame(m.csys).to_local(x, y, z, out);
    m.xyz_work[1] = out[0];
    m.xyz_work[2] = out[1];
    m.xyz_work[3] = out[2];
  } else {
    m.xyz_work[1] = x;
    m.xyz_work[2] = y;
    m.xyz_work[3] = z;
  }
  return true;
}


double bkyori_get(double x1, double y1, double z1, double x2, double y2, double z2) {
  double dx = x1 - x2, dy = y1 - y2, dz = z1 - z2;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int node_rows_in_use(const ModelStore& m) {
  // Row 0 is not used, so the last usable row is the shorter size less one; the signed type lets
  // empty arrays give -1, which the clamp turns into 0 rows.
  long long cap = static_cast<long long>(std::min(m.node_num.size(), m.node_xyz.size())) - 1;
  return static_cast<int>(std::clamp<long long>(m.node_count, 0, std::max(0LL, cap)));
}

void rebuild_node_index(ModelStore& m) {
  const int rows = node_rows_in_use(m);
  // Rows go upwards, so of two rows with the same number the later one stays in the index. Entries
  // of removed numbers are not cleared here; node_row deals with those.
  for (int k = 1; k <= rows; ++k) set_node_index(m, m.node_num[static_cast<std::size_t>(k)], k);
}

double prop_extent(ModelStore& m, int c, int p, int q, bool largest) {
  const auto cc = static_cast<std::size_t>(std::clamp(c, 1, 3));
  // The start value lies at the far end of the comparison, so the first coordinate inside
  // -100000..100000 replaces it.
  double v = largest ? -100000 : 100000;
  for (int e = 1; e <= m.elem_count; ++e) {
    const int pe = m.elem_attr[static_cast<std::size_t>(e)][1];
    if (pe != p && pe != q) continue;
    for (std::size_t slot = 1; slot <= 4; ++slot) {
      const int row = node_row(m, node_abs(m.elem_node[static_cast<std::size_t>(e)][slot]));
      if (row < 1) continue;
      const double x = m.node_xyz[static_cast<std::size_t>(row)][cc];
      v = largest ? std::max(v, x) : std::min(v, x);
    }
  }
  return v;
}

int node_row(ModelStore& m, int n) {
  if (n < 1 || n > m.caps.node_num_max || static_cast<std::size_t>(n) >= m.node_index.size()) return 0;
  const auto nu = static_cast<std::size_t>(n);
  const int rows = node_rows_in_use(m);
  auto holds = [&](int r) { return r >= 1 && r <= rows && m.node_num[static_cast<std::size_t>(r)] == n; };
  int r = m.node_index[nu];
  if (holds(r)) return r;
  // An empty entry also leads here, so a number without a row costs a walk over the rows at each
  // request.
  rebuild_node_index(m);
  r = m.node_index[nu];
  if (holds(r)) return r;
  m.node_index[nu] = 0;  // a stale entry: the node is gone
  return 0;
}

double skyori_get(ModelStore& m, const MessageChannel& msg, int line, int a, int b, int step, int part) {
  const Weights w = weights_of(part);
  const long long la = std::llabs(static_cast<long long>(a));
  const long long lb = std::llabs(static_cast<long long>(b));
  const long long big = std::max(la, lb);

  if (a == 0 || b == 0 || big > m.caps.node_num_max) {
    if (a == 0 || b == 0)
      say(msg, line, "Error.　Node number 0 is not acceptable", "エラー　節点指定が誤りです 　節店番号 0 は不可");
    if (big > m.caps.node_num_max)
      say(msg, line, "Error  Node " + std::to_string(a) + " or " + std::to_string(b) + " exceed limitation of Max node Num.",
          "エラー　節点番号が大き過ぎます");
    return kNoValue;
  }

  int ra = row_of(m, la), rb = row_of(m, lb);
  if (ra == 0 || rb == 0) {
    report_undefined(msg, line, la, ra == 0, lb, rb == 0);
    return kNoValue;
  }
  // A zero step with two positive numbers is the direct distance. A negative number asks for the
  // chain even then, with step 1.
  if (step == 0 && a >= 1 && b >= 1) return weighted_distance(m, ra, rb, w);

  const long long st = step == 0 ? 1 : step;
  const long long ast = std::llabs(st);
  const long long lo = std::min(la, lb), hi = std::max(la, lb);
  // Both ends must lie on the chain: 3 to 9 works with step 2 (3, 5, 7, 9) but not with step 4,
  // which leaves 2 over.
  if ((hi - lo) % ast != 0) {
    say(msg, line, "Error.  Step number " + std::to_string(step) + " is not correct.",
        "エラー　ステップ数 " + std::to_string(step) + " が不適切です");
    return kNoValue;
  }

  // Walk the chain of numbers, upwards for a positive step, downwards for a
  // negative one; a gap ends the walk with the length so far.
  double sum = 0.0;
  const long long links = (hi - lo) / ast;
  // The step's sign sets the direction, not the order of a and b: for 3 and 9, step -2 starts at
  // 9. Equal ends give no links and a length of 0.
  long long prev_n = st > 0 ? lo : hi;
  int prev_r = st > 0 ? row_of(m, lo) : row_of(m, hi);
  for (long long k = 1; k <= links; ++k) {
    long long n = st > 0 ? lo + k * ast : hi - k * ast;
    int r = row_of(m, n);
    if (prev_r == 0 || r == 0) {
      report_undefined(msg, line, prev_n, prev_r == 0, n, r == 0);
      break;
    }
    sum += weighted_distance(m, prev_r, r, w);
    prev_n = n;
    prev_r = r;
  }
  return sum;
}

namespace {

// The node's (r, theta, axial) in the current system, or its global
// coordinates when the system is not cylindrical.
struct LocalCoords {
  explicit LocalCoords(const ModelStore& m) : frame(m.csys), cyl(m.csys[0] == 11.0) {}
  void of(const TNodeRow& p, double out[3]) const {
    if (cyl) {
      frame.to_local(p[1], p[2], p[3], out);
    } else {
      out[0] = p[1];
      out[1] = p[2];
      out[2] = p[3];
    }
  }
  CylFrame frame;
  bool cyl;
};

}  // namespace

}  // namespace kv::model
