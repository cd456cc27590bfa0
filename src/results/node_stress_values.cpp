/*
 * Fills plot_value with one number per node row for the item named in the post-processing panel.
 * CalculiX_Static_set_node sorts the item by its leading text and last byte, then reads the tensor
 * or force components in res_layer, the columns of res_val or those of node_vec. Principal
 * stresses go through Mises_calculix, which solves the characteristic cubic row by row and lets
 * pick choose among the roots. Row 0 of the tables is skipped, and an item that matches nothing
 * leaves plot_value as it was.
 */
#include "results/node_stress_values.h"

#include <cmath>
#include <string>
#include <string_view>

#include "commands/selection/selection_state.h"
#include "import/reader_state.h"
#include "model/text.h"
#include "model/waits.h"
#include "results/contour_state.h"
#include "results/post_panel.h"
#include "script/solver_pick.h"
#include "session/session.h"

namespace kv::results {
namespace {

constexpr double kPi = 3.141592653589793;

// The roots in the order the formula yields them, which is not sorted: p1 can be the largest or
// the smallest. Code that needs an order must compare, as pick and middle do.
struct Principal {
  double p1, p2, p3;
};

// The three roots of the characteristic cubic in closed form.
Principal principal(double a, double b, double c, double d, double e, double f) {
  // a, b, c are the normal components and d, e, f the shears xy, yz, zx, as the products in I3
  // show; swapping two shears changes the roots. J is the second invariant with its sign turned,
  // so the cubic is x³ + A·x² + B·x + C.
  const double I1 = a + b + c;
  const double J = d * d + e * e + f * f - (a * (b + c) + b * c);
  const double I3 = a * b * c + 2 * d * e * f - a * e * e - c * d * d - b * f * f;
  const double A = -I1, B = -J, C = -I3;
  // Moving the variable by A/3 removes the square term and leaves y³ + 3Q·y + R = 0; each root is
  // moved back by subtracting shift. For normal stresses 3, 1, 2 without shear: A = -6, B = 11, C
  // = -6, shift = -2, Q = -1/3, R = 0.
  const double shift = A / 3;
  const double Q = (3 * B - A * A) / 9;
  const double R = (2 * A * A * A - 9 * A * B + 27 * C) / 27;
  double x = -0.5 * R;
  // A symmetric tensor has three real roots, so 4Q³ + R² is zero or negative in exact arithmetic.
  // The absolute value keeps a rounding error from putting a negative number under the root, which
  // would give NaN.
  const double y = 0.5 * std::sqrt(std::fabs(-(4 * Q * Q * Q + R * R)));
  // x divides on the next line, so it is held away from zero. The sign picks the branch below, and
  // an exact zero counts as negative.
  if (std::fabs(x) < 1e-20) x = x > 0 ? 1e-20 : -1e-20;
  const double theta = std::atan(y / x) * 180 / kPi;
  const double t = std::pow(std::sqrt(x * x + y * y), 1.0 / 3);
  double u = t * std::cos(theta / 3 * kPi / 180), v = t * std::sin(theta / 3 * kPi / 180);
  // atan cannot tell x < 0 from x > 0, so the cube root is turned by half a circle here. In the
  // example theta is -90 degrees and t is 0.577; after the turn u = -0.5 and v = 0.289, and the
  // roots come out as 1, 2, 3.
  if (x < 0) u = -u, v = -v;
  const double r3 = std::sqrt(3.0);
  return {2 * u - shift, -u - r3 * v - shift, -u + r3 * v - shift};
}

// Tests the six possible orders of the magnitudes and returns the middle root with its sign: 5,
// -7, 2 gives 5. With equal magnitudes several tests hold and the last one wins, which changes the
// result only when the tied roots differ in sign.
double middle(const Principal& p) {
  const double a1 = std::fabs(p.p1), a2 = std::fabs(p.p2), a3 = std::fabs(p.p3);
  int k = 0;
  if (a1 <= a2 && a2 <= a3) k = 2;
  if (a1 <= a3 && a3 <= a2) k = 3;
  if (a2 <= a1 && a1 <= a3) k = 1;
  if (a2 <= a3 && a3 <= a1) k = 3;
  if (a3 <= a1 && a1 <= a2) k = 1;
  if (a3 <= a2 && a2 <= a1) k = 2;
  return k == 1 ? p.p1 : k == 2 ? p.p2 : p.p3;
}

// Codes 1 and 3 compare magnitudes but return the signed root, while 11 and 13 compare signed
// values. For roots -100, 40, 10: code 1 gives -100, 2 gives 40, 3 gives 10, 11 gives 40, 13 gives
// -100 and 0 about 127.7. Mises_calculix filters the codes first, so default stands for 13 alone.
double pick(const Principal& p, int kx) {
  const double P[4] = {0, p.p1, p.p2, p.p3};
  switch (kx) {
    case 0:
      return std::sqrt(0.5 * ((p.p1 - p.p2) * (p.p1 - p.p2) + (p.p1 - p.p3) * (p.p1 - p.p3) + (p.p2 - p.p3) * (p.p2 - p.p3)));
    case 1: {
      int k = std::fabs(P[1]) > std::fabs(P[2]) ? 1 : 2;
      if (std::fabs(P[3]) > std::fabs(P[k])) k = 3;
      return P[k];
    }
    case 3: {
      int k = std::fabs(P[1]) < std::fabs(P[2]) ? 1 : 2;
      if (std::fabs(P[3]) < std::fabs(P[k])) k = 3;
      return P[k];
    }
    case 2: return middle(p);
    case 11: {
      double m = p.p1 > p.p2 ? p.p1 : p.p2;
      return p.p3 > m ? p.p3 : m;
    }
    default: {  // 13
      double m = p.p2 > p.p1 ? p.p1 : p.p2;
      return m > p.p3 ? p.p3 : m;
    }
  }
}

bool starts(std::string_view t, std::string_view head) { return t.starts_with(head); }

// The selector of a vector item's last character: 1..3 by axis or digit, 4
// for the magnitude letters; 0 none.
int axis_of(char d, std::string_view magnitude) {
  if (d == '1' || d == 'X') return 1;
  if (d == '2' || d == 'Y') return 2;
  if (d == '3' || d == 'Z') return 3;
  if (d == '4' || magnitude.find(d) != std::string_view::npos) return 4;
  return 0;
}

}  // namespace

void Mises_calculix(Session& s, int kx) {
  if (kx != 0 && kx != 1 && kx != 2 && kx != 3 && kx != 11 && kx != 13) return;
  model::ModelStore& m = s.model;
  const model::LayerResults& L = m.res_layer;
  // The row count is cut to the shortest table, leaving out the unused row 0; an empty table gives
  // -1 and the loop does not run.
  const int n = std::min<int>({m.node_count, static_cast<int>(m.plot_value.size()) - 1, static_cast<int>(L.rows()) - 1});
  for (int r = 1; r <= n; ++r) {
    const auto R = static_cast<std::size_t>(r);
    const Principal p = principal(L.at(R, 1, 1), L.at(R, 2, 1), L.at(R, 3, 1), L.at(R, 4, 1), L.at(R, 5, 1), L.at(R, 6, 1));
    m.plot_value[R] = pick(p, kx);
  }
}

void CalculiX_Static_set_node(Session& s) {
  model::ModelStore& m = s.model;
  PostPanel& p = s.post;
  const model::LayerResults& L = m.res_layer;
  // 1.
  p.Layer = 0;
  s.contour.node_elem = "NODE";
  const std::string side = model::lower_copy(s.contour.side);
  if (s.contour.side == "裏" || side.starts_with("bot")) p.Layer = m.caps.layer_bot;
  if (s.contour.side == "表" || side.starts_with("top")) p.Layer = m.caps.layer_top;
  // 2.
  const std::string T = s.sel.post.post_item;
  const std::string low = model::lower_copy(T);
  // This is the last byte, not the last character. A full-width digit is therefore not seen: 主応力１
  // gives k = 0, while "主応力 1" gives k = 1.
  const char d = T.empty() ? '\0' : T.back();
  const int k = d >= '1' && d <= '9' ? d - '0' : 0;
  const int n = std::min<int>({m.node_count, static_cast<int>(m.plot_value.size()) - 1, static_cast<int>(L.rows()) - 1,
                               static_cast<int>(m.node_vec.size()) - 1, static_cast<int>(m.res_val.size()) - 1});
  auto each = [&](auto&& f) {
    for (int r = 1; r <= n; ++r) m.plot_value[static_cast<std::size_t>(r)] = f(static_cast<std::size_t>(r));
  };
  auto S = [&](std::size_t r, int c, int layer) { return L.at(r, c, layer); };
  // A planar resultant, negative when both components are.
  auto planar = [](double a, double b) {
    // Components -3 and -4 give -5, while 3 and -4 give 5.
    const double v = std::sqrt(a * a + b * b);
    return a < 0 && b < 0 ? -v : v;
  };
  auto elem_for_suite = [&] {
    if (s.solver_pick.qlarin_chosen) s.contour.node_elem = "ELEM";
  };
  const std::string& file = s.readers.result_file;
  // For such a file the values become 0 and steps 4 and 5 are skipped; step 6 still runs and can
  // put temperatures over the zeros.
  const bool first_of_series = file.size() >= 6 && file.ends_with("00.unv");
  bool values_done = first_of_series;
  if (first_of_series) each([](std::size_t) { return 0.0; });
  // 4.
  if (!values_done) {
    // Taken as done until a branch says otherwise. A family name whose last character selects
    // nothing therefore returns below with plot_value unchanged.
    values_done = true;
    if (starts(T, "HEAT")) {
      const int a = axis_of(d, "LA");
      if (a >= 1 && a <= 3) each([&](std::size_t r) { return m.res_val[r][static_cast<std::size_t>(4 + a)]; });
      if (a == 4) each([&](std::size_t r) {
        const auto& v = m.res_val[r];
        return std::sqrt(v[5] * v[5] + v[6] * v[6] + v[7] * v[7]);
      });
    } else if (starts(T, "INTER")) {
      // Layer 2 holds two vectors: components 4 to 6 are read here and 1 to 3 for TOTAL. "INTERNAL
      // F-1" reads component 4. The R form uses just the first two components of its vector.
      const int a = axis_of(d, "R");
      if (a >= 1 && a <= 3) each([&](std::size_t r) { return S(r, 3 + a, 2); });
      if (a == 4) each([&](std::size_t r) { return planar(S(r, 4, 2), S(r, 5, 2)); });
    } else if (starts(T, "TOTAL")) {
      const int a = axis_of(d, "R");
      if (a >= 1 && a <= 3) each([&](std::size_t r) { return S(r, a, 2); });
      if (a == 4) each([&](std::size_t r) { return planar(S(r, 1, 2), S(r, 2, 2)); });
    } else if (starts(T, "UNEQUI")) {
      const int a = axis_of(d, "R");
      if (a >= 1 && a <= 3) each([&](std::size_t r) { return m.res_val[r][static_cast<std::size_t>(a)]; });
      if (a == 4) each([&](std::size_t r) { return planar(m.res_val[r][1], m.res_val[r][2]); });
    } else if (T == "最大主応力") {
      Mises_calculix(s, 11);
    } else if (T == "最小主応力") {
      Mises_calculix(s, 13);
    } else if (starts(T, "ミー") || low.starts_with("mi")) {
      elem_for_suite();
      // d keeps its case, so "Mises" and ミーゼス go through the principal stresses, while "MISES"
      // takes the direct formula. Both give the same stress up to rounding; the item colour
      // differs.
      if (T.ends_with("ス") || d == 's') {
        Mises_calculix(s, 0);
        p.item_colour = model::RColor(255, 235, 225);
      } else {
        p.item_colour = model::RColor(225, 245, 255);
        each([&](std::size_t r) {
          const double s1 = S(r, 1, 1), s2 = S(r, 2, 1), s3 = S(r, 3, 1), s4 = S(r, 4, 1), s5 = S(r, 5, 1), s6 = S(r, 6, 1);
          return std::sqrt(((s1 - s2) * (s1 - s2) + (s1 - s3) * (s1 - s3) + (s3 - s2) * (s3 - s2)) * 0.5 +
                           (s4 * s4 + s5 * s5 + s6 * s6) * 3);
        });
      }
    } else if ((starts(T, "主") || low.starts_with("pr")) && k >= 1 && k <= 3) {
      elem_for_suite();
      Mises_calculix(s, k);
    } else if (starts(T, "主") || low.starts_with("pr")) {
      elem_for_suite();
      // The name has no usable digit, as with "Principal-Max", so no root is chosen and the later
      // steps do not match it either.
      values_done = false;
    } else if (k >= 1 && k <= 6) {
      // The trailing digit is the tensor component: "SXY 4" reads component 4. This test has to
      // stay behind the named families, or "HEATFLUX-1" and "Principal-1" would be read as
      // component 1.
      elem_for_suite();
      each([&](std::size_t r) { return S(r, k, 1); });
    } else if (starts(T, "SR")) {
      each([&](std::size_t r) { return std::sqrt(S(r, 1, 1) * S(r, 1, 1) + S(r, 2, 1) * S(r, 2, 1)); });
    } else if (starts(T, "SZR")) {
      each([&](std::size_t r) { return std::sqrt(S(r, 5, 1) * S(r, 5, 1) + S(r, 6, 1) * S(r, 6, 1)); });
    } else {
      values_done = false;
    }
    if (values_done) return;
    // 5.
    if (T == "UX" || T == "UY" || T == "UZ") {
      // The axis letter becomes the node_vec column: UX 1, UY 2, UZ 3.
      const auto c = static_cast<std::size_t>(T[1] - 'X' + 1);
      each([&](std::size_t r) { return m.node_vec[r][c]; });
    } else if (starts(T, "UXYZ")) {
      each([&](std::size_t r) {
        const auto& v = m.node_vec[r];
        return std::sqrt(v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
      });
    } else if (T == "UR") {
      each([&](std::size_t r) { return std::sqrt(m.node_vec[r][1] * m.node_vec[r][1] + m.node_vec[r][2] * m.node_vec[r][2]); });
    }
  }
  // 6.
  const auto t4p = static_cast<std::size_t>(p.t4p);
  if (T == "温度" || T == "Temperature" || starts(T, "TEMP")) each([&](std::size_t r) { return m.node_vec[r][t4p]; });
  else if (T == "FICTIVE-TEMP") each([&](std::size_t r) { return m.res_val[r][4]; });
}

}  // namespace kv::results
