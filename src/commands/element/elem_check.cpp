/*
 * Checks elements for handedness, kind, or corner angle and side length, and reports what it
 * finds. Check_kakudo picks the test from item 1. For the quality check it makes the element rows
 * shown and calls elem_check_from_eok, which rebuilds the face list, measures the faces of marked
 * elements through examine, and removes the marks of those that pass. The outcome travels in
 * shared session state: elem_flag, face_tab with face_flag, esel_count and the error box, whose
 * shown flag decides whether Check_kakudo redraws at the end.
 */
#include "commands/element/elem_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "commands/element/elem_define.h"
#include "commands/element/elem_rows.h"
#include "commands/element/element_state.h"
#include "commands/node/node_rows.h"
#include "commands/selection/selection_state.h"
#include "common/face_build.h"
#include "common/view_fit.h"
#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "model/element_geometry.h"
#include "model/face_list.h"
#include "model/index.h"
#include "model/numbers.h"
#include "model/view_transform.h"
#include "model/waits.h"
#include "platform/gcc12.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

std::string str_elem_check(long long v) { return std::to_string(v); }

// Properties of larger magnitude are all listed under this number in the report.
constexpr int kPropertyListMax = 10000;

// Corner slots of the face rows of each kind, in order.
using Face = std::array<int, 4>;
// A bar repeats its two corners so that its face row still fills four slots.
constexpr Face kBar[] = {{1, 2, 1, 2}};
constexpr Face kQuad[] = {{1, 2, 3, 4}};
// A triangle repeats its last corner. That makes the third side exactly zero long, which is how
// examine tells a triangle from a quadrilateral.
constexpr Face kTetra[] = {{1, 2, 4, 4}, {2, 3, 4, 4}, {3, 1, 4, 4}, {2, 1, 3, 3}};
// The wedge is read in the eight slots of a hexahedron; the face 7-8-4-3 of that layout is left
// out.
constexpr Face kWedge[] = {{1, 2, 3, 4}, {5, 6, 2, 1}, {6, 7, 3, 2}, {8, 5, 1, 4}, {6, 5, 8, 7}};
constexpr Face kHexa[] = {{1, 2, 3, 4}, {5, 6, 2, 1}, {6, 7, 3, 2}, {7, 8, 4, 3}, {8, 5, 1, 4}, {8, 7, 6, 5}};

struct Findings {
  bool angle = false, length = false, shape = false;
};

double dist_elem_check(const ModelStore& m, int a, int b) {
  const auto& p = m.node_xyz[z(a)];
  const auto& q = m.node_xyz[z(b)];
  return std::sqrt((p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]) + (p[3] - q[3]) * (p[3] - q[3]));
}

// Twice the area of the triangle with sides a, b and d.
double twice_area(double a, double b, double d) {
  // Heron's formula with h as half the perimeter. Sides 3, 4, 5 give h = 6 and q = 6*3*2*1 = 36,
  // so the result is 12. Rounding can push q just below zero for a flat triangle, and the max
  // keeps the root from becoming NaN.
  const double h = (a + b + d) / 2;
  const double q = h * (h - a) * (h - b) * (h - d);
  return 2 * std::sqrt(std::max(q, 0.0));
}

// One face row on node ROWS c[0..3]: corner sines, shortest side, and the
// split difference of a flat face parallel to a coordinate plane.
void examine(const ModelStore& m, const std::array<int, 4>& c, double sine_limit, double nagasa, Findings& f) {
  const double l1 = dist_elem_check(m, c[0], c[1]), l2 = dist_elem_check(m, c[1], c[2]), l3 = dist_elem_check(m, c[2], c[3]), l4 = dist_elem_check(m, c[3], c[0]);
  double sigma, lambda, delta = 0;
  if (l3 == 0) {
    const double t2 = twice_area(l1, l2, l4), t3 = twice_area(l2, l4, l1), t1 = twice_area(l4, l1, l2);
    // Twice the area divided by two sides is the sine of the angle between them. For sides 3, 4, 5
    // the sines are 1, 0.6 and 0.8, so sigma is 0.6. The tiny addend keeps a zero side from
    // dividing by zero.
    sigma = std::min({t2 / (l1 * l2 + 1e-20), t3 / (l2 * l4 + 1e-20), t1 / (l4 * l1 + 1e-20)});
    lambda = std::min({l1, l2, l4});
  } else {
    // Each corner of a quadrilateral is measured in the triangle formed by its two sides and the
    // diagonal opposite it. The two diagonals therefore serve two corners each.
    const double d13 = dist_elem_check(m, c[0], c[2]), d24 = dist_elem_check(m, c[1], c[3]);
    const double t2 = twice_area(l1, l2, d13), t3 = twice_area(l2, l3, d24), t4 = twice_area(l3, l4, d13),
                 t1 = twice_area(l4, l1, d24);
    sigma = std::min({t2 / (l1 * l2 + 1e-20), t3 / (l2 * l3 + 1e-20), t4 / (l3 * l4 + 1e-20), t1 / (l4 * l1 + 1e-20)});
    lambda = std::min({l1, l2, l3, l4});
    // t2 + t4 and t3 + t1 are twice the area, split along one diagonal and along the other. For a
    // flat convex face they agree: a unit square gives 2 - 2 = 0.
    delta = (t2 + t4) - (t3 + t1);
  }
  // A sine does not tell 30 degrees from 150, both being 0.5, so one limit catches corners that
  // are too sharp as well as too flat.
  if (sine_limit > sigma) f.angle = true;
  if (nagasa > lambda) f.length = true;
  // A warped face can also show a split difference. It therefore counts only when all four nodes
  // have exactly the same x, y or z.
  if (std::fabs(delta) > 0.001 * lambda) {
    for (std::size_t a = 1; a <= 3; ++a) {
      const double v = m.node_xyz[z(c[0])][a];
      if (m.node_xyz[z(c[1])][a] == v && m.node_xyz[z(c[2])][a] == v && m.node_xyz[z(c[3])][a] == v) f.shape = true;
    }
  }
}

// Four nodes can be a shell or a tetrahedron; a property of at least 1 means the shell. sign_index
// tells the caller how to label the face rows: 1 by negated row, -1 by negated element number, 0
// by the positive number.
std::span<const Face> faces_of(const ModelStore& m, int e, int& sign_index) {
  sign_index = 0;
  switch (model::define_nm(m, e)) {
    case 2: return kBar;
    case 4:
      if (m.elem_attr[z(e)][1] >= 1) return kQuad;
      sign_index = 1;
      return kTetra;
    case 6: sign_index = -1; return kWedge;
    case 8: sign_index = -1; return kHexa;
    default: return kQuad;
  }
}

}  // namespace

void elem_check_from_eok(Session& s, int i, int mm, double k_max, double nagasa) {
  ModelStore& m = s.model;
  const bool en = s.app.eng_mode;
  const std::size_t from = z(std::abs(mm));
  // For |mm| = 2 the selection itself is narrowed to the bad elements. For 3 the marks are copied
  // to column 1 first, so column 3 stays as it was.
  const std::size_t c = from == 2 ? 2 : 1;
  const int n = elem_rows_in_use(m);
  // 1.-2.
  int selected = 0;
  for (int e = 1; e <= n; ++e) {
    m.elem_flag[z(e)][c] = m.elem_flag[z(e)][from];
    if (m.elem_flag[z(e)][c]) ++selected;
  }
  if (selected == 0) {
    script::Write_Message(s, i, "No Element Selected");
    return;
  }
  // 3.-4. As the face builders, no element starts near the face limit.
  const double sine_limit = std::sin(k_max * std::numbers::pi / 180);
  const int limit = model::face_start_limit(m);
  int rows = 0, bad = 0, angle = 0, length = 0;
  for (int e = 1; e <= n; ++e) {
    if (z(e) >= m.shown_flag.size() || !m.shown_flag[z(e)][2]) continue;
    // Tested once per element, before its one to six rows are written, so an element's faces are
    // entered together or not at all.
    if (rows >= limit) {
      app::face_limit_error(s);
      break;
    }
    int sign = 0;
    const std::span<const Face> faces = faces_of(m, e, sign);
    // A tetrahedron in row 12 gets -12; an element numbered 30 gets -30 as a wedge or hexahedron
    // and 30 as a shell or bar.
    const int label = sign == 1 ? -e : sign == -1 ? -std::abs(m.elem_attr[z(e)][4]) : std::abs(m.elem_attr[z(e)][4]);
    const int first = rows + 1;
    Findings f;
    const bool bar = faces.data() == kBar;
    for (const Face& face : faces) {
      std::array<int, 4> corners{};
      for (std::size_t k = 0; k < 4; ++k)
        corners[k] = find_node_row(m, std::llabs(static_cast<long long>(m.elem_node[z(e)][z(face[k])])));
      auto& r = m.face_tab[z(++rows)];
      r[1] = label;
      for (std::size_t k = 0; k < 4; ++k) r[k + 2] = corners[k];
      // Unmarked elements also enter the face list but are not measured. The findings gather over
      // all faces, so one failing face is enough to make the element bad.
      if (!bar && m.elem_flag[z(e)][c]) examine(m, corners, sine_limit, nagasa, f);
    }
    if (bar) continue;
    const bool is_bad = f.angle || f.length || f.shape;
    // All faces of the element get the same flag, not just the failing ones. Writing false as well
    // removes a flag left by an earlier check.
    for (int r = first; r <= rows; ++r) m.face_flag[z(r)][1] = is_bad;
    if (is_bad) {
      // An element failing in both angle and length adds to both counts but once to bad, and a
      // shape failure shows only in bad. The sum reported is therefore not angle plus length.
      ++bad;
      angle += f.angle;
      length += f.length;
    } else {
      m.elem_flag[z(e)][c] = false;
    }
  }
  // 5.
  m.face_count = rows;
  m.face_total = rows;
  s.sel.esel_count = bad;
  // 6.
  std::string props;
  if (bad > 0) {
    // One slot per property number removes duplicates and lists the numbers in ascending order.
    std::vector<char> seen(kPropertyListMax + 1, 0);
    for (int e = 1; e <= n; ++e)
      if (m.elem_flag[z(e)][c]) seen[z(std::min(std::abs(m.elem_attr[z(e)][1]), kPropertyListMax))] = 1;
    props = en ? " Bad Elements ReaL=" : " 問題発生要素の属性=";
    KV_GCC12_FALSE_RESTRICT(for (int p = 1; p <= kPropertyListMax; ++p)
      if (seen[z(p)]) props += " " + str_elem_check(p);)
  }
  // 7.-8.
  std::string prefix;
  if (bad >= 1 && i >= 1 && mm >= 1) {
    s.elem.elem_check_ng = true;
    prefix = en ? "ERROR  " : "エラー  ";
  }
  const std::string a = model::number_text(k_max), l = model::number_text(nagasa);
  const std::string report =
      en ? prefix + props + " Selected Elements=" + str_elem_check(selected) + "  Angle Illegal=" + str_elem_check(angle) + "  Length Illegal=" +
               str_elem_check(length) + "  sum=" + str_elem_check(bad) + "   ( Angle=" + a + "　Length=" + l + " ) "
         : prefix + props + " 選択要素【調査対象】=" + str_elem_check(selected) + " 角度不適=" + str_elem_check(angle) + " 長さ不適=" + str_elem_check(length) +
               "　計=" + str_elem_check(bad) + "   【 許容角度=" + a + "　許容辺長=" + l + " 】";
  // 9.
  ErrorBoxTint& tint = s.part<ErrorBoxTint>();
  if (i != 0) {
    script::Write_Message(s, i, report);
    // The tint copies the box text as it stands after the message, so it has to be set after
    // Write_Message.
    if (s.elem.elem_check_ng) tint = {model::RColor(150, 255, 150), s.status.error_box_text};
  } else {
    s.status.error_box_text = report;
    s.status.error_box_shown = true;
    tint = {model::RColor(170, 255, 170), report};
  }
}

int Check_kakudo(Session& s, int i, int) {
  ModelStore& m = s.model;
  const int mode = item_int(s, i, 3);
  if (s.script.err_flag) return i;
  const std::string t1 = item_lower(s, 1);
  const std::string head = t1.substr(0, 4);
  const bool report_only = mode == 3;

  if (head == "hida" || head == "left") {
    s.sel.sel_mode = 1;
    // The minus asks for left-handed solids and the 2 names the selection column.
    solid_uraomo_Select(s, i, -2);
    const int count = s.sel.esel_count;
    const bool error = count > 0 && !report_only;
    script::Write_Message(s, i,
                          (error ? "Error  Error " : "") + std::string("Rotation of the Solid element is not collect.   Num. of illegurar Elements =") + str_elem_check(count),
                          (error ? "エラー " : "") + std::string("ソリッドにて、左回転要素があります。　該当個数＝") + str_elem_check(count) +
                              "　『ソリッド左回転』で該当要素を確認の上、修正が必用です。");
    return i;
  }

  const int kind = t1 == "bar" ? 1 : t1 == "shell" ? 2 : t1 == "solid" ? 3 : 0;
  if (kind != 0) {
    static const char* const kKindText[] = {"", " (Bar)", " (Shell)", " (Solid)"};
    const std::string text = kKindText[kind];
    if (!model::shell_solid_check(s.model, script::message_channel(s), s.script.line_tok[5], i, kind)) {
      script::Write_Message(s, i, text);
      return i;
    }
    int count = 0;
    for (int e = 1; e <= elem_rows_in_use(m); ++e) count += m.elem_flag[z(e)][2];
    script::Write_Message(s, i, "Elements has checked " + text + " Number of the element =" + str_elem_check(count),
                          "要素タイプ確認完了" + text + "　要素数=" + str_elem_check(count));
    return i;
  }

  // 1.
  const double angle = item_real(s, i, 1);
  const double length = item_real(s, i, 2);
  if (s.script.err_flag) return i;
  // 2.
  define_elem_0(s);
  // The range is reset to the whole model and each element row is made shown, because the check
  // measures shown elements only.
  s.sel.sel_range.step = 1;
  s.sel.sel_range.lower = 1;
  s.sel.sel_range.upper = m.elem_count;
  s.sel.sel_mode = 0;
  const int n = elem_rows_in_use(m);
  for (int e = 1; e <= n && z(e) < m.shown_flag.size(); ++e) m.shown_flag[z(e)][2] = true;
  // 3.
  if (report_only) {
    // -2 works on the same column as 2, but its sign keeps bad elements from making the report an
    // error. The view is left alone in this form.
    elem_check_from_eok(s, i, -2, angle, length);
  } else {
    // Focus and size only: the program's whole-model fit would draw the model
    // afresh and take the check's display mode.
    s.view_panel.draw_mode = 12;
    app::Auto_Focus(s);
    app::Auto_Size(s);
    elem_check_from_eok(s, i, 2, angle, length);
  }
  // 4.
  if (s.status.error_box_shown) {
    // The faces the check marked are drawn at the current rotation.
    const auto& rot = s.view_panel.geo.rec.view_rot;
    app::Kaiten(s, rot[1][1], rot[2][1], rot[3][1]);
    if (s.view_panel.hooks.byouga_e) s.view_panel.hooks.byouga_e(1);
    s.ui.request_redraw();
    s.ui.show_element_check();
    if (const auto& f = s.part<ElementCheckHook>().set_kcheck_combo) f(s);
  }
  return i;
}

void solid_uraomo_Select(Session& s, int /*i*/, int mm) {
  const int count = model::orientation_select(s.model, s.sel.sel_mode, mm);
  // A negative result leaves the count and the status display as they were.
  if (count < 0) return;
  s.sel.esel_count = count;
  if (s.elem.show_orientation_status)
    s.elem.show_orientation_status(mm < 0 ? " 左回転を抽出" : " 右回転を抽出", count);
}

}  // namespace kv::commands
