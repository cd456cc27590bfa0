/*
 * Turns constraint codes into marks on the view and sums load records by node. The decimal digits
 * of a code name freedoms: define_ux_buf reads a code from card text with a parser chosen by
 * solver, and constraint_triangles splits an entry's code with define_ux to draw its fixed
 * directions. What kousoku_on stores in MarkLook decides whether the next call yields triangles.
 * set_kousoku_max works apart from this, on the load rows of the result table.
 */
#include "common/constraint_marks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "model/coords.h"
#include "model/index.h"
#include "model/numbers.h"
#include "model/solver_codes.h"
#include "model/text.h"
#include "model/view_transform.h"
#include "script/output_plan.h"
#include "script/solver_pick.h"
#include "session/session.h"

namespace kv::app {

using namespace model;

namespace {

bool at(std::string_view t, std::size_t p, std::string_view w) { return t.substr(p, w.size()) == w; }

int nisa_code(std::string_view t) {
  if (!t.starts_with("n_num")) return 0;
  int code = 0;
  // The last match wins and codes are not combined: text holding ",ux,uy," gives 2, since both
  // patterns match and share the middle comma.
  for (std::size_t p = 0; p + 4 <= t.size(); ++p) {
    if (at(t, p, ",ux,")) code = 1;
    if (at(t, p, ",uy,")) code = 2;
    if (at(t, p, ",uz,")) code = 3;
  }
  return code;
}

// A quoted n_num item followed by "first,last" freedoms: the last one in the
// tens, the first in the units.
int abaqus_code(std::string_view t, std::string_view buf) {
  if (t.starts_with("n_num") || (t.size() > 5 && t.substr(1, 5) == "n_num")) {
    int code = 0;
    for (std::size_t p = 5; p + 5 <= t.size(); ++p) {
      if (t[p] != '"' || t[p + 1] != ',' || t[p + 3] != ',') continue;
      // After the closing quote, 1,2 gives 21, which define_ux reads as freedoms 1 and 2, and 2,2
      // gives 2. A digit outside 1..3 leaves the code as it was.
      const int j = t[p + 2] - '0', k = t[p + 4] - '0';
      if (j >= 1 && j <= 3 && k >= 1 && k <= 3) code = j == k ? j : 10 * k + j;
    }
    return code;
  }
  if (!Intcheck_1_9(buf)) return 0;
  int v = 0;
  const auto [end, ec] = std::from_chars(buf.data(), buf.data() + buf.size(), v);
  return ec == std::errc() && end == buf.data() + buf.size() ? v : 0;
}

// After a quote (and an optional comma) the longest leading number up to 321;
// the last position that has one wins.
int nastran_code(std::string_view t) {
  if (!t.starts_with("\"spc")) return 0;
  int code = 0;
  for (std::size_t p = 3; p + 4 <= t.size(); ++p) {
    if (t[p] != '"') continue;
    std::size_t q = p + 1;
    if (q < t.size() && t[q] == ',') ++q;
    int v = 0, best = 0;
    for (std::size_t d = q; d < t.size() && d < q + 3 && t[d] >= '0' && t[d] <= '9'; ++d) {
      // For 345 the value runs 3, 34, 345; the last exceeds 321, so best stays 34. A leading zero
      // ends the reading.
      v = 10 * v + (t[d] - '0');
      if (v >= 1 && v <= 321) best = v;
      if (v == 0) break;
    }
    if (best) code = best;
  }
  return code;
}

}  // namespace

int define_ux_buf(const Session& s, std::string_view buf) {
  const std::string t = lower_copy(buf_short(buf));
  using model::Solver;
  const long sc = model::solver_number(s.solver_pick.solver_code[10]);
  // No solver reads as NISA.
  if (sc == model::kNoSolver || model::in_nisa_family(sc)) return nisa_code(t);
  if (model::is_solver(sc, Solver::Abaqus) || model::is_solver(sc, Solver::Calculix))
    return s.output.keyword_section == 1 ? abaqus_code(t, buf) : 0;
  if (model::in_nastran_family(sc)) return nastran_code(t);
  return 0;
}

std::array<bool, 7> define_ux(int nux) {
  std::array<bool, 7> d{};
  // Widened before the absolute value, as the lowest int has no positive counterpart. Digit order
  // and repeats do not matter: 21, 12 and -122 all set [1] and [2]; 0 sets none.
  for (long long v = std::llabs(static_cast<long long>(nux)); v > 0; v /= 10) {
    const int digit = static_cast<int>(v % 10);
    if (digit >= 1 && digit <= 6) d[z(digit)] = true;
  }
  return d;
}

std::vector<MarkTriangle> constraint_triangles(Session& s) {
  ModelStore& m = s.model;
  MarkLook& look = s.view_panel.marks;
  std::vector<MarkTriangle> out;
  if (m.constraints.count() == 0 || s.status.stop_button_shown) {
    look.kousoku_shown = false;
    return out;
  }
  if (!look.kousoku_pressed) return out;
  look.kousoku_shown = true;
  const ViewRecord& rec = s.view_panel.geo.rec;
  // Clamped here: a settings value of 0 would give tan 90 degrees.
  const double size = std::clamp(look.bc_mark_size, 5, 50);
  const double angle = std::clamp(look.bc_mark_angle, 15, 120);
  // Dividing by the scale turns pixels into model units, so a mark keeps its screen size under
  // zoom. Size 20, angle 60 and scale 4 give half a base L = 2.5 and a height W = 2.5 x tan 60,
  // about 4.33.
  const double L = 0.5 * size / rec.scale();
  const double W = L * std::tan(view_radians((180.0 - angle) / 2.0));
  const auto& ofs = rec.view_ofs;
  const int vec_rows = static_cast<int>(m.node_vec.size()) - 1;
  auto pixel = [&s, &m](double x, double y, double zz) {
    // The result is taken from the shared work row xyz_work, so it must be read before the next
    // call.
    Kaiten_xyz(s, x, y, zz);
    return std::array<int, 2>{static_cast<int>(round_half_even(m.xyz_work[4])), static_cast<int>(round_half_even(m.xyz_work[5]))};
  };
  for (const ConstraintEntry& e : m.constraints.entries) {
    const int r = node_row(m, e.node);
    if (r < 1 || !m.node_flag[z(r)][1]) continue;
    const auto dof = define_ux(e.code);
    const TNodeRow& q = m.node_xyz[z(r)];
    double x = q[1], y = q[2], zz = q[3];
    // The deformed view: the mark moves with its node.
    if (r <= vec_rows) {
      x += m.node_vec[z(r)][1] * ofs[1];
      y += m.node_vec[z(r)][2] * ofs[2];
      zz += m.node_vec[z(r)][3] * ofs[3];
    }
    const auto apex = pixel(x, y, zz);
    // The apex sits on the node and the base W away, towards -y for x and z and towards -x for y.
    // Freedoms 4..6 have no triangle.
    if (dof[1]) out.push_back({kMarkBlue, apex, pixel(x - L, y - W, zz), pixel(x + L, y - W, zz)});
    if (dof[2]) out.push_back({kMarkGreen, apex, pixel(x - W, y + L, zz), pixel(x - W, y - L, zz)});
    if (dof[3]) out.push_back({kMarkRed, apex, pixel(x, y - W, zz - L), pixel(x, y - W, zz + L)});
  }
  return out;
}

void kousoku_on(Session& s, bool onk) {
  s.view_panel.marks.kousoku_pressed = onk;
  s.view_panel.marks.nyuryoku_pressed = false;
}

void set_kousoku_max(Session& s) {
  ModelStore& m = s.model;
  output::OutputPlan& o = s.output;
  MarkLook& look = s.view_panel.marks;
  look.bound_item_shown = o.load_count > 0;
  auto& lr = m.res_layer;
  // Records and totals live in layer 1 of the rows the table has.
  const long long rows = static_cast<long long>(lr.rows()) - 1;
  if (o.load_count > 0 && lr.layers() > 1) {
    const int records = static_cast<int>(std::min<long long>(o.load_count, rows));
    const int n = node_rows_in_use(m);
    std::vector<std::array<int, 3>> slot(z(n + 1), std::array<int, 3>{});
    for (int k = 1; k <= records; ++k) {
      const double num = lr.at(z(k), 0, 1);
      // The size is tested before the cast, since a double beyond the int range must not be
      // converted; NaN fails the test too.
      const int r = std::fabs(num) < 2e9 ? node_row(m, static_cast<int>(round_half_away(num))) : 0;
      if (r < 1) continue;
      for (int& e : slot[z(r)])
        if (e == 0) {
          e = k;
          break;
        }
    }
    int total = 0;
    for (int r = 1; r <= n; ++r) {
      if (slot[z(r)][0] == 0) continue;
      // Totals follow the records in node-row order: 5 records on 3 nodes fill rows 6..8. Totals
      // that would run past the table are left out and not counted.
      const long long t = static_cast<long long>(records) + total + 1;
      if (t > rows) break;
      ++total;
      // A total carries the node row here, whereas a record carries the node number.
      lr.at(z(static_cast<int>(t)), 0, 1) = r;
      for (int c = 1; c <= 3; ++c) {
        double sum = 0;
        for (int k : slot[z(r)])
          if (k) sum += lr.at(z(k), c, 1);
        lr.at(z(static_cast<int>(t)), c, 1) = sum;
      }
    }
    o.loaded_node_count = total;
  }
  look.kajyuu_shown = look.bound_item_shown;
}

}  // namespace kv::app
