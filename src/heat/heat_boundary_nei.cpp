// The NEi Nastran heat boundary cards of a boiler model. The face pass takes
// every decision and keeps each face with its ambient point, so the
// convection pass only walks that list; the property pass gives each
// ambient point its values, counting the points again on its own so that the
// closing check compares two independent counts.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/heat_state.h"
#include "heat/heat_boundary.h"
#include "heat/heat_boundary_common.h"
#include "heat/heater_helpers.h"
#include "heat/stress_inputs.h"
#include "script/info_state.h"
#include "model/element_geometry.h"
#include "model/numbers.h"
#include "model/queries.h"
#include "script/output_plan.h"
#include "platform/english_words.h"
#include "script/evaluator.h"
#include "session/session.h"

namespace kv::heat {
namespace {

// One heat-transfer face. It covers four consecutive node slots from slot on, so slot 1 means
// nodes 1 to 4 and slot 5 means nodes 5 to 8. The place in the list fixes the card id, so the list
// must not be sorted or thinned.
struct Face {
  int row;    // element row
  int slot;   // first node slot: 1 or 5
  int point;  // ambient point
};

// State of one deck writing. prepare fills the derived values, face_pass fills faces, the counts
// and stainless_used, and prop_pass reads them. Both passes draw ambient points from A in the same
// order, so a condition that guards a point in one pass needs the same form in the other.
struct Nei {
  Session& s;
  const app::DeckLine& out;
  BoilerView d;
  std::string t;  // the line being built

  Nei(Session& session, const app::DeckLine& line) : s(session), out(line), d{session.heat.boiler} {}

  // Derived values.
  bool stainless = false, kabe_solid3 = false, kabe_solid4 = false, solid10 = false;
  bool has34 = false, can = false, hot = false;
  // Switches of the three can-body groups. They start equal to can, are cleared for a stainless
  // wall, and f1 and f2 also go off when skabu_q or sjyou_q is not positive.
  bool f1 = false, f2 = false, f3 = false;
  double douy1 = 0, douy2 = 0, douy3 = 0;
  // F counts the layers along the fins and pipes, E the fin elements per layer. D and W are the
  // row lengths used to step through the side and front wall elements.
  int N0 = 0, F = 2, D = 0, W = 0, E = 0, nd4 = 0, np10 = 0, idou = 0;
  double Tcan = 20, sk_kyori = 0, skabu_q = 0, sjyou_q = 0, q_t = 0, q_sum = 0, f_t = 0, f_q = 0;
  std::array<double, 7> zd{};
  double xs0 = 0, xs1 = 0;
  double ymax_side = 0, xmin = 0, xmax = 0, c = 0, ratio = 0, gas_v = 0, Tref = 1, den1 = 1.0 / 300, den2 = 0;
  // Highest and lowest values taken from the group 3 rows of the heat table, used as ambient
  // temperatures of front wall, head and caps.
  double ond_u = 0, ond_l = 0;
  int c_a = 0, c_b = 0, Nmax = 0, NZ1 = 1, NZ2 = 1;
  std::array<int, 9> NV{};
  double zlo = 100, zhi = -100;
  int L = 0;

  // What the face pass keeps.
  std::vector<Face> faces;
  // Front wall element with its centroid y and z, kept so that prop_pass can value the points in
  // the order they were drawn.
  struct Used {
    int row;
    double y, z;
  };
  std::vector<Used> stainless_used;
  int count10 = 0, count40 = 0, can_count1 = 0, can_count2 = 0;
  // Ambient ids run downward: A starts at Nmax and is decremented before use, so with Nmax 9000
  // the first point is 8999.
  int A = 0;  // ambient counter

  int elems() const { return s.model.elem_count; }
  bool in_range(long long e) const { return e >= 1 && e <= elems(); }

  // Does not itself clear t, so a new line has to begin with an assignment or a clear.
  void emit() { out(t); }
  void f(double x) { model::append_henkan_xxx_keta_e2(t, x, 8, 1); }
  void g(double x) { model::append_number_text(t, x); }
  void n(long long v) { t += std::to_string(v); }

  int next_point() { return --A; }
  // Marks a row as already holding a face; the head group reads this flag to leave such elements
  // out.
  void mark(int e) { s.model.elem_flag[static_cast<std::size_t>(e)][2] = true; }

  // Writes the card and its second line with the four node numbers, which starts with a comma
  // because the continuation field is blank.
  void chbdyg(int id, int e, int slot) {
    const auto& r = s.model.elem_node[static_cast<std::size_t>(e)];
    t = "CHBDYG,";
    n(id);
    t += ",,AREA4,";
    emit();
    t.clear();
    for (int k = 0; k < 4; ++k) t += ',', n(r[static_cast<std::size_t>(slot + k)]);
    emit();
  }
  // Ties one point to its values under a single id: p is the PCONV id, the MAT4 id and the
  // constrained grid point. MAT4 carries h as its free-convection coefficient, and SPC set 1 holds
  // component 1 of p at temperature T.
  void cards(int p, double h, double T) {
    t = "PCONV,";
    n(p), t += ',', n(p);
    emit();
    t = "MAT4,";
    n(p), t += ",,,,", f(h);
    emit();
    t = "SPC,1,";
    n(p), t += ",1,", f(T);
    emit();
  }
  // Face of element row e (skipped outside the store) on ambient point p.
  void face(int e, int slot, int p, bool marked) {
    // A skipped row uses up no face id, but the point its caller has drawn stays counted.
    if (!in_range(e)) return;
    if (marked) mark(e);
    // Face ids follow the element count without gaps: with 500 elements the first face is 501. The
    // size is read before push_back, so the card and the list place agree.
    chbdyg(elems() + 1 + static_cast<int>(faces.size()), e, slot);
    faces.push_back({e, slot, p});
  }
  double y_slot1(int e) { return node_y(s, e, 1); }
  // A side row is used when its first element row exists and lies low enough.
  bool side_row_used(long long base) { return in_range(base + 1) && y_slot1(static_cast<int>(base + 1)) <= ymax_side; }

  void prepare();
  void face_pass();
  void prop_pass();
  std::string zd_text();
  void write_c7();
};

std::string Nei::zd_text() {
  std::string z;
  for (int k = 1; k <= 4; ++k) {
    z += ' ' + std::to_string(k) + '_';
    model::append_henkan_xxx_keta_e2(z, zd[static_cast<std::size_t>(k)], s.output.real_digits, s.output.exp_digits);
  }
  return z;
}

// Must run before the passes. It reads the form values, derives sizes and temperatures, and writes
// the leading comment lines.
void Nei::prepare() {
  model::ModelStore& m = s.model;
  stainless = sus_kantai_check(s);
  if (stainless) {
    // The eight-node flags are looked up for a stainless wall and stay false otherwise, so later
    // tests of kabe_solid3, kabe_solid4 or solid10 imply stainless.
    for (int e = 1; e <= elems(); ++e) {
      const bool eight = model::define_nm(m, e) == 8;
      const int p = prop_of(m, e);
      kabe_solid3 = kabe_solid3 || (p == 3 && eight);
      kabe_solid4 = kabe_solid4 || (p == 4 && eight);
      solid10 = solid10 || (p == 10 && eight);
    }
    xs0 = -script::Buf_To_Float(s, 0, "ttx2");
    xs1 = xs0 + script::Buf_To_Float(s, 0, "Dhaba");
  }
  const std::string c1 = std::string("$$") + (kabe_solid3 ? " kabe_solid3=true" : " kabe_solid3=false") +
                         (kabe_solid4 ? " kabe_solid4=true" : " kabe_solid4=false");
  t = c1;
  emit();

  const CasingFacts cf = casing_facts(s);
  has34 = cf.has34;
  can = cf.can;
  if (can) {
    douy1 = cf.can_ymax, douy2 = cf.case_ymax, douy3 = cf.can_ymin + 10;
  } else {
    douy1 = cf.case_ymin, douy2 = cf.case_ymax, douy3 = 0;  // no value without a can: shown as 0
  }
  f1 = f2 = f3 = can;
  q_t = script::Buf_To_Float(s, 0, "q_t_rh_vetch");
  hot = q_t > 80;
  bool imported = false;
  N0 = can_body_rows(s, imported);
  Tcan = imported ? script::Buf_To_Float(s, 0, "thondo") : 20;
  sk_kyori = script::Buf_To_Float(s, 0, "sk_kyori");
  // At least 2, so that the F - 1 gaps between pipe layers never drop to zero.
  F = std::max(round_even(d.para(25, 2)), 2);
  if (!stainless) {
    D = F - 5;
    const int iuer = script::Buf_to_Int(s, 0, "iuer");
    // For example, para(2,1) = 5 and iuer = 2 give 50 + 4 + 1 = 55.
    W = round_even(d.para(2, 1) * 10) + 2 * iuer + 1;
  } else {
    idou = script::Buf_to_Int(s, 0, "idou_reikyaku");
    const double dnaga1 = script::Buf_To_Float(s, 0, "dnaga1"), dou_t3 = script::Buf_To_Float(s, 0, "dou_t3");
    W = script::Buf_to_Int(s, 0, "nz3");
    f1 = f2 = f3 = false;
    if (kabe_solid3) {
      // Four z levels: the two faces of the first plate, then those of the second. Without solid
      // plates each pair falls together, at 0 and at dnaga1.
      zd[1] = 0, zd[2] = dou_t3, zd[3] = dnaga1 - dou_t3, zd[4] = dnaga1;
      const double z9 = m.xyz_work[9];
      // Holds when z9 lies within 0.01 of -dou_t3, so the model starts one plate thickness below
      // zero. With dou_t3 = 5 and dnaga1 = 100 the levels 0, 5, 95, 100 become -5, 0, 90, 95.
      if (z9 + dou_t3 < 0.01 && std::fabs(z9) - dou_t3 < 0.01)
        for (int k = 1; k <= 4; ++k) zd[static_cast<std::size_t>(k)] -= dou_t3;
    } else {
      zd[1] = 0, zd[2] = 0, zd[3] = dnaga1, zd[4] = dnaga1;
    }
    D = kabe_solid3 ? F + 1 : F + 3;
  }
  const std::string z = stainless ? zd_text() : c1;
  t = "$$$ dennetu kaisi  zd[]=" + z;
  emit();
  nd4 = script::Buf_to_Int(s, 0, "nd4");
  np10 = script::Buf_to_Int(s, 0, "np10");
  sjyou_q = script::Buf_To_Float(s, 0, "sjyou_q");
  skabu_q = script::Buf_To_Float(s, 0, "skabu_q");

  const double q_q = script::Buf_To_Float(s, 0, "q_q_rh_vetch");
  f_q = script::Buf_To_Float(s, 0, "f_q_rh_vetch");
  q_sum = q_q + f_q;
  f_t = script::Buf_To_Float(s, 0, "f_t_rh_vetch");
  ymax_side = (d.para(5, 2) < 0.2 ? d.para(5, 3) : d.para(4, 2)) - 10;
  // Near-zero heat input replaces the limit from the design table with a fixed height.
  if (q_sum <= 1) ymax_side = 148;
  const double x0 = ((d.para(2, 1) - 1) * d.para(2, 2) - d.para(1, 1)) / 2;
  xmin = x0 + d.para(57, 1) + 3;
  xmax = x0 + d.para(1, 1) - d.para(57, 5) - 3;
  c = s.heat.boiler.panels.teihatu_kouhatu.text == "低発熱" ? 0.0036 : 0.00468;
  ratio = d.fin_tab(2);
  gas_v = d.fin_tab(3);
  Tref = d.row(3000).b;
  // Tref divides the fin coefficient, and a missing row 3000 reads as 0, so it is held at 1 or
  // more.
  if (Tref < 1) Tref = 1;
  den2 = gas_v * 0.005 / 10;
  // Below a distance of 1.8 the coefficient shrinks in proportion; 0.9 halves it.
  if (sk_kyori < 1.8) den2 *= sk_kyori / 1.8;
  c_a = d.count(3), c_b = d.count(4);
  E = std::max(d.fin_int(4), 0);
  L = std::abs(s.sel.sel_rec.pipe_rings);
  if (c_a == 0) {
    ond_u = d.tab(0, 9), ond_l = std::min(ond_u, 100.0);
  } else {
    // The lower value starts at 100 and can only fall, so ond_l never exceeds 100; the upper one
    // starts far below any table value so the first entry replaces it.
    ond_u = -1e300, ond_l = 100;
    for (int q = 1; q <= c_a; ++q)
      for (int col : {6, 9}) ond_u = std::max(ond_u, d.tab(q, col)), ond_l = std::min(ond_l, d.tab(q, col));
  }
  Nmax = model::Nodemax(m);
  // Without a casing the wall counts become zero, and the side wall and regular front wall loops
  // of both passes run no turns.
  if (!has34) nd4 = 0, np10 = 0;
  if (skabu_q <= 0) f1 = false;
  if (sjyou_q <= 0) f2 = false;

  t = "$$$ dennetu kaisi $$$ fr_kyu(1,2)=(";
  f(skabu_q), t += ',', f(sjyou_q), t += " ) douy(1,2)=", f(douy1), t += ',', f(douy2), t += "   xyz[9]=", f(m.xyz_work[9]);
  t += ' ' + z;
  emit();
  define_nenshou_ryouiki_12e(s, F);
  // The layer limits must be copied out here, because xyz_work is shared scratch and is read again
  // for other results after the next helper call.
  NZ1 = round_even(m.xyz_work[3]), NZ2 = round_even(m.xyz_work[4]);
  define_nenshou_ryouiki_18(s, D, W, nd4);
  for (int k = 1; k <= 8; ++k) NV[static_cast<std::size_t>(k)] = round_even(m.xyz_work[static_cast<std::size_t>(k)]);
}

void Nei::write_c7() {
  t = "$$$ dennetu kaisi $$$ fr_kyu(1,2)=(";
  f(skabu_q), t += ',', f(sjyou_q), t += " ) douy(1,2)=", f(douy1), t += ',', f(douy2);
  t += " kosuu=(" + std::to_string(can_count1) + ',' + std::to_string(can_count2) + ')';
  emit();
}

// Writes the face cards and fills the list. The ten groups follow one another in a fixed order
// that prop_pass repeats.
void Nei::face_pass() {
  model::ModelStore& m = s.model;
  // Clears marks left by earlier work; a stale one would hide an element from the head group.
  for (int e = 1; e <= elems(); ++e) m.elem_flag[static_cast<std::size_t>(e)][2] = false;
  t = "$$$ ";
  for (int k = 1; k <= 2; ++k) t += "  j=" + std::to_string(k) + " NZ=" + std::to_string(k == 1 ? NZ1 : NZ2);
  t += " $$$";
  emit();
  faces.clear();
  A = Nmax;

  // 1: fins.
  const long long fin0 = d.fin_int(2);
  for (int i = 1; i <= F; ++i)
    for (int j = 1; j <= E; ++j) {
      // Fin elements lie layer by layer: with fin0 = 1001 and E = 20, layer 3 and fin 5 give 1001
      // + 40 + 4 = 1045.
      const long long e = fin0 + static_cast<long long>(i - 1) * E + (j - 1);
      if (!in_range(e) || i < NZ1 || i > NZ2) continue;
      const RowValues r = d.row(j);
      // Fins of no length get no face, yet their two point numbers stay reserved, since prop_pass
      // writes cards for each j.
      if (!(std::sqrt(r.a * r.a + r.b * r.b) > 1e-9)) continue;
      if (!define_xyze(s, static_cast<int>(e))) continue;
      const double x = m.xyz_work[1];
      if (!(xmin < x && x < xmax)) continue;
      // Each fin has one point for the inner layers and another for the two end layers. With Nmax
      // 9000 and E 20, fin 5 uses 8995 inside and 8975 at the ends.
      face(static_cast<int>(e), 1, (i == NZ1 || i == NZ2) ? Nmax - j - E : Nmax - j, true);
    }
  // Steps over the 2 * E fin points, which were numbered directly and not through next_point.
  A = Nmax - 2 * E;
  t = "$$$ Sokumen-Real-4  ";
  for (int k = 1; k <= 4; ++k) t += "  NV" + std::to_string(k) + "=" + std::to_string(NV[static_cast<std::size_t>(k)]);
  t += " $$$";
  emit();

  // 2: side walls.
  const auto run = [&](long long base, int lo, int hi, int slot, int p) {
    // Clamping to 0 or elems() + 1 keeps the cast to int in range and yields a row that face
    // skips.
    for (int k = lo; k <= hi; ++k) face(static_cast<int>(std::clamp<long long>(base + k, 0, elems() + 1LL)), slot, p, true);
  };
  for (int k = 1; k <= nd4 - 1; ++k) {
    const long long base = static_cast<long long>(k - 1) * 2 * D;
    if (!side_row_used(base)) continue;
    // Each used row draws two points, or four with solid plates: both slot 1 runs first, then both
    // slot 5 runs. prop_pass relies on this order, and a point is drawn even if its run is empty.
    run(base, NV[1], NV[2], 1, next_point());
    run(base, NV[3], NV[4], 1, next_point());
    if (kabe_solid4) {
      run(base, NV[1], NV[2], 5, next_point());
      run(base, NV[3], NV[4], 5, next_point());
    }
  }
  t = "$$$ Shoumen-Real-3  ";
  for (int k = 5; k <= 8; ++k) t += "  NV" + std::to_string(k) + "=" + std::to_string(NV[static_cast<std::size_t>(k)]);
  t += " $$$  Sokumen kei=" + std::to_string(2LL * D * (nd4 - 1));
  emit();

  // 3: front walls.
  stainless_used.clear();
  if (!stainless) {
    for (int k = 1; k <= np10 - 1; ++k) {
      // The front wall elements follow those of the side walls, so the offset first passes all 2 *
      // D * (nd4 - 1) of them.
      const long long base = 2LL * D * (nd4 - 1) + 2LL * (k - 1) * W;
      run(base, NV[5], NV[6], 1, next_point());
      run(base, NV[7], NV[8], 1, next_point());
    }
  } else {
    double zmin = 100, zmax = -100;
    for (int e = 1; e <= elems(); ++e) {
      if (prop_of(m, e) != 3 || !define_xyze(s, e)) continue;
      const double x = m.xyz_work[1], y = m.xyz_work[2], z = m.xyz_work[3];
      if (!(y <= -20 && xs0 < x && x < xs1)) continue;
      stainless_used.push_back({e, y, z});
      // Each element gets its own point, and with solid plates a second one for the opposite face,
      // drawn right after the first.
      face(e, 1, next_point(), true);
      if (kabe_solid3) face(e, 5, next_point(), true);
      zmin = std::min(zmin, z), zmax = std::max(zmax, z);
    }
    // Widens the z range of the front wall by zd[2] and 3 on both sides; the cap group takes
    // elements outside it. If no front element was found, the start values 100 and -100 cross
    // over.
    zlo = zmin - zd[2] - 3, zhi = zmax + zd[2] + 3;
  }

  // 4: pipes; per pipe, segment and fin gap one point for its L rows.
  long long row = fin0 + static_cast<long long>(E) * F;
  // Group 3 pipes come before group 4. Each pipe draws 16 * (F - 1) points, and row advances even
  // past the element count, so later pipes keep their place.
  for (int pipe = 0; pipe < c_a + c_b; ++pipe)
    for (int r = 1; r <= 16; ++r)
      for (int k = 1; k <= F - 1; ++k) {
        const int p = next_point();
        for (int q = 1; q <= L; ++q, ++row)
          if (in_range(row)) face(static_cast<int>(row), 1, p, true);
      }

  // 5, 6: water tubes, one point per 64 faces.
  const auto tubes = [&](int mat, int slot, int& count) {
    count = 0;
    for (int e = 1; e <= std::min(N0 - 1, elems()); ++e) {
      if (mat_of(m, e) != mat) continue;
      // Within a batch A still holds the last point drawn, because nothing else draws one in this
      // loop. 130 faces therefore take 3 points, for 64, 64 and 2 faces.
      const int p = count % 64 == 0 ? next_point() : A;
      ++count;
      face(e, slot, p, true);
    }
  };
  tubes(10, solid10 ? 5 : 1, count10);
  if (c_b >= 1) tubes(40, 1, count40);

  // 7: head.
  {
    // Drawn even when no element matches, as prop_pass writes this point unconditionally.
    const int p = next_point();
    for (int e = 1; e <= std::min(N0 - 1, elems()); ++e)
      if (!m.elem_flag[static_cast<std::size_t>(e)][2] && mat_of(m, e) == c_a + 11) face(e, 1, p, false);
  }
  // 8: stainless caps.
  if (stainless) {
    const int p = next_point();
    for (int e = 1; e <= elems(); ++e) {
      const int pr = prop_of(m, e);
      if (pr < 26 || pr > 30 || !define_xyze(s, e)) continue;
      const double z = m.xyz_work[3];
      if (z < zlo || z > zhi) face(e, 1, p, true);
    }
  }
  // 9: imported can body.
  if (N0 < elems() - 100) {
    const int p = next_point();
    for (int e = std::max(N0 + 1, 1); e <= elems(); ++e)
      if (m.elem_attr[static_cast<std::size_t>(e)][3] == 1) face(e, 1, p, false);
  }
  // 10: can-body faces.
  can_count1 = can_count2 = 0;
  if (has34) {
    const std::array<bool, 4> on{false, f1, f2, f3};
    const std::array<double, 4> dy{0, douy1, douy2, douy3};
    for (int g = 1; g <= 3; ++g) {
      if (!on[static_cast<std::size_t>(g)]) continue;
      const int p = next_point();
      // Elements are tested afresh for each switched-on group, so one element can carry a face on
      // more than one point, as every hot one with ym below -50 does.
      for (int e = 1; e <= elems(); ++e) {
        const int pr = prop_of(m, e);
        if (pr != 4 && pr != 100) continue;
        const double y1 = node_y(s, e, 1);
        const double ym = (y1 + node_y(s, e, 2) + node_y(s, e, 3) + node_y(s, e, 4)) / 4;
        bool take;
        // Hot casings match by mean height. Otherwise property 100 is taken in bands: with douy1 =
        // 200, group 1 takes first nodes between 183.9 and 199.9. Group 2 then takes nothing,
        // though its point is drawn.
        if (hot)
          take = ym < -50 || std::fabs(ym - dy[static_cast<std::size_t>(g)]) < 0.1;
        else
          take = pr == 100 && ((g == 1 && std::fabs(y1 - douy1 + 8.1) < 8) || (g == 3 && std::fabs(ym - douy3) < 13.5));
        if (!take) continue;
        face(e, 1, p, false);
        if (g == 1) ++can_count1;
        if (g == 2) ++can_count2;
      }
    }
  }
}

// Resets A and draws the points again, writing values for each. It depends on face_pass for
// count10, count40 and stainless_used, so it must run after it.
void Nei::prop_pass() {
  model::ModelStore& m = s.model;
  A = Nmax;
  // 1: fins.
  const double bb = c * ratio / Tref;
  for (int j = 1; j <= E; ++j) {
    const RowValues r = d.row(j);
    const double sj = std::sqrt(r.a * r.a + r.b * r.b), T = r.c;
    // The coefficient grows with fin length and absolute temperature; end layers get half. With bb
    // = 0.00001, sj = 2 and T = 727 it is 2 * 1.3 * 0.01 = 0.026 inside and 0.013 at the ends.
    const double h = 2 * (0.5 * sj + 0.3) * (bb * (T + 273));
    cards(Nmax - j, h, T);
    cards(Nmax - j - E, h / 2, T);
  }
  A = Nmax - 2 * E;
  t = "$$$$$ dennnetu kaisi 2 Kabe Sokumen $$$$$  den2=";
  g(den2), t += " den1=", g(den1), t += " sk_kyori=", g(sk_kyori);
  emit();

  // 2: side walls.
  const auto mix = [&](double Tg, double Tw, double k1, double k2, int p) { cards(p, k1 + k2, (Tg * k1 + Tw * k2) / (k1 + k2)); };
  for (int k = 1; k <= nd4 - 1; ++k) {
    const long long base = static_cast<long long>(k - 1) * 2 * D;
    if (!side_row_used(base)) continue;
    const double y = y_slot1(static_cast<int>(base + 1));
    const double migi = define_Kondo_migi(s, y), hida = define_Kondo_hida(s, y);
    for (int runk = 1; runk <= 2; ++runk) {
      // The wall temperature is held at 150 or more, but the near-zero heat case on the next line
      // overrides both temperatures.
      double Tw = std::max(runk == 1 ? migi : hida, 150.0), Tg = 60;
      if (q_sum <= 1) Tg = runk == 1 ? 20 : 40, Tw = 20;
      if (kabe_solid4)
        cards(next_point(), den1, Tg);
      else
        mix(Tg, Tw, den1, den2, next_point());
    }
    if (kabe_solid4) {
      // Solid plates have separate faces, so the second film gets its own two points here instead
      // of being mixed into the first.
      cards(next_point(), den2, std::max(migi, 50.0));
      cards(next_point(), den2, std::max(hida, 50.0));
    }
  }
  t = "$$$ Real_3 Kabe zenmen $$";
  for (int q = 1; q <= c_a; ++q) {
    t += " k=" + std::to_string(q) + "(8_9)=(";
    g(d.tab(q, 6)), t += '_', g(d.tab(q, 9)), t += ')';
  }
  t += " $$ ond_u=", g(ond_u), t += " Den1_Den2=", g(0.0001), t += '_', g(den2);
  emit();
  t = "$$$ Real_3 Kabe zenmen $$$$";
  double O = 100;
  for (int tt = 20; tt <= 100; ++tt) {
    // O is a running maximum starting at 100, sampled at each unit of height from -20 to -100 and
    // printed every tenth; it goes into the comment line alone.
    O = std::max({O, define_Kondo_hida(s, -tt), define_Kondo_migi(s, -tt)});
    if (tt % 10 == 0) t += " ond_n=", g(O);
  }
  t += " Den1_Den2=", g(0.0001), t += '_', g(den2);
  emit();
  t = "$$$ Real_3 Kabe zenmen $$";
  for (int k = 1; k <= 6; ++k) t += " k_" + std::to_string(k) + "_", g(zd[static_cast<std::size_t>(k)]);
  t += " zd_9 zd_10=", g(zlo), t += '_', g(zhi);
  emit();

  // 3: front walls.
  if (!stainless) {
    for (int k = 1; k <= np10 - 1; ++k) {
      const long long base = 2LL * D * (nd4 - 1) + 2LL * (k - 1) * W;
      const double y = in_range(base + 1) ? y_slot1(static_cast<int>(base + 1)) : 0.0;
      const double Tw0 = std::max(define_Kondo_migi(s, y), define_Kondo_hida(s, y));
      for (double dz : {d.dd_z1(), d.dd_z2()}) {
        double Tg = 60, Tw = Tw0;
        // Equal temperatures make the mixed value exactly 20, whatever the two coefficients are.
        if (std::fabs(dz) >= 10 || q_sum <= 1) Tg = Tw = 20;
        // Two films on one face become one: the coefficients add and the temperature is their
        // weighted mean, which keeps the total heat flow. With 60 at 1/300 and 300 at 1/600 the
        // result is 0.005 at 140.
        mix(Tg, Tw, den1, den2, next_point());
      }
    }
  } else {
    for (const Used& u : stainless_used) {
      const double Tw = std::max(define_Kondo_migi(s, u.y), define_Kondo_hida(s, u.y));
      // An element whose centroid lies midway through either plate gets 110 with a weak
      // coefficient; those elsewhere face ond_u with 1/150.
      const bool cool = std::fabs(u.z - (zd[1] + zd[2]) / 2) < 0.001 || std::fabs(u.z - (zd[3] + zd[4]) / 2) < 0.001;
      const double Tg = cool ? 110 : ond_u, k1 = cool ? 0.0001 : 1.0 / 150;
      if (kabe_solid3) {
        cards(next_point(), k1, Tg);
        cards(next_point(), den2, Tw);
      } else {
        mix(Tg, Tw, k1, den2, next_point());
      }
    }
  }

  // 4: pipes.
  const double sgn26 = d.para(26, 1);
  // Must equal the start row of the pipe group in face_pass, just behind the E * F fin elements.
  const long long pipe0 = d.fin_int(2) + static_cast<long long>(E) * F;
  const long long P = 16LL * L * (F - 1);
  const double R = d.para(2, 3) * 0.5;
  const double pi = std::acos(-1.0);
  // Sines of 11.25, 33.75, 56.25 and 78.75 degrees, which turn the radius into the height limits
  // of the segments.
  const double s1 = std::sin(pi / 16), s3 = std::sin(3 * pi / 16), s5 = std::sin(5 * pi / 16), s7 = std::sin(7 * pi / 16);
  const auto u6 = [&](double x) { model::append_henkan_xxx_keta_e2(t, x, 6, 0); };
  for (int col = 3; col <= 4; ++col) {
    const int cm = col == 3 ? c_a : c_b;
    for (int q = 1; q <= cm; ++q) {
      const int nq = d.path_row(q, col);
      double Ta = d.tab(q, col + 3), Tb = d.tab(q, col + 6);
      // An even path row swaps the two end temperatures, so the gradient along the pipe is
      // reversed.
      if (nq % 2 == 0) std::swap(Ta, Tb);
      const double h0 = col == 3 ? 0.086 * std::max(d.factor(q, 3), 0.07) : d.factor(q, col) * 0.086;
      const long long first = pipe0 + (q - 1) * P;
      t = "$$$ dennnetu fin_Pipe $$$";
      u6(sgn26);
      t += " nf1=" + std::to_string(first) + "  pelem_16=" + std::to_string(P) + " " + std::to_string(q) + "," + std::to_string(nq) + "=";
      u6(Ta), t += '-', u6(Tb), t += "   ", u6(h0);
      emit();
      for (int r = 1; r <= 16; ++r) {
        const long long seg = first + static_cast<long long>(r - 1) * L * (F - 1);
        const double yc = in_range(seg) && define_xyze(s, static_cast<int>(seg)) ? m.xyz_work[2] : 0.0;
        for (int k = 1; k <= F - 1; ++k) {
          // Runs from 0 at NZ1 to 1 at NZ2 and stays flat outside; the divisor is at least 1 in
          // case both are equal. With NZ1 = 2, NZ2 = 10 and k = 6 it is 0.5, so 60 and 80 give 70.
          const double frac = std::clamp(static_cast<double>(k - NZ1) / std::max(NZ2 - NZ1, 1), 0.0, 1.0);
          const double T0 = Ta * (1 - frac) + Tb * frac;
          double T = T0, h = h0;
          // Each deeper limit recomputes h from h0, so the reductions replace one another and do
          // not multiply. The tests must stay ordered from the highest limit to the lowest.
          if (d.para(2, 6) > 0.01 && yc < 0.2 - R * s1) {
            h = h0 * d.para(3, 6);
            if (yc < 0.2 - R * s5) h = h0 * 0.85 * d.para(3, 6);
            if (yc < 0.2 - R * s7) h = h0 * 0.7 * d.para(3, 6);
          }
          // The shifts also start from T0 each time. With R = 10 the lower limits are about -1.75,
          // -5.36 and -8.11, so a segment at yc = -9 ends at T0 - 30.
          if (R >= yc && std::fabs(sgn26) <= 3) {
            if (yc < 0.2 - R * s1) T = T0 - 10;
            if (yc < 0.2 - R * s3) T = T0 - 20;
            if (yc < 0.2 - R * s5) T = T0 - 30;
            if (yc > 0.2 + R * s1) T = T0 + 10;
          }
          cards(next_point(), h, T);
        }
      }
    }
  }

  // 5: water tubes of material 10.
  const bool flat = std::fabs(sgn26) <= 3;
  // Rounds up to whole batches of 64, matching the points drawn by tubes: 130 faces give 193 / 64
  // = 3.
  const int G10 = (count10 + 63) / 64, G40 = (count40 + 63) / 64;
  const double slope3 = c_a >= 2 ? (d.tab(c_a + 1, 0) - d.tab(0, 0)) / (40.0 * std::max(G10, 1)) : 0.0;
  {
    const double h = flat ? 0.0 : d.factor(1, 3) * 0.086;
    double T = q_t;
    // The temperature rises by slope3 from one batch to the next, starting at q_t.
    for (int k = 0; k < G10; ++k, T += slope3) cards(next_point(), h, T);
  }
  // 6: material 40.
  {
    const double slope4 = c_b >= 2 ? (d.tab(c_b + 1, 1) - d.tab(0, 1)) / (40.0 * std::max(G40, 1)) : 0.0;
    double h = d.factor(1, 4) * 0.086, T = f_t;
    if (f_q == 0) T = 60, h = gas_v * 0.005 / 10 * 2;
    // Comes last so that it also cancels the coefficient set for f_q equal to 0.
    if (flat) h = 0;
    t = "$$$$$ dennnetu furo suikan  $$$$$  ";
    f(h);
    emit();
    if (c_b >= 1)
      for (int k = 0; k < G40; ++k, T += slope4) cards(next_point(), h, T);
  }
  // 7: head; a design without pipes has no factor row 0.
  const double h_head = flat || c_a < 1 ? 0.0 : d.factor(c_a, 3) * 0.086;
  t = "$$ idou_reikyaku=" + std::to_string(idou) + "_";
  g(ond_l), t += '_', g(ond_u);
  emit();
  cards(next_point(), h_head, ond_u);
  // 8: stainless caps.
  if (stainless) {
    const double T = idou == 1 ? ond_l : ond_u;
    if (s.info.shown) {
      t = "$$$ HEAD funiki ONDO=";
      g(T);
      emit();
    }
    cards(next_point(), h_head, T);
  }
  // 9: imported can body.
  if (N0 < elems() - 100) cards(next_point(), 0.01, Tcan);
  // 10: can-body faces.
  if (has34) {
    const std::array<bool, 4> on{false, f1, f2, f3};
    for (int gi = 1; gi <= 3; ++gi) {
      if (!on[static_cast<std::size_t>(gi)]) continue;
      double h = gi == 2 ? sjyou_q * 0.1 : skabu_q * 0.01, T = hot ? 60 : 300;
      if (!hot && gi == 1) h = sjyou_q * 0.01 / 10;
      if (!hot && gi == 3) h = skabu_q * 0.01 / 20, T = 30;
      // A group that is switched on gets its cards even if it collected no faces, since its point
      // was drawn all the same.
      cards(next_point(), h, T);
    }
  }
}

}  // namespace

// Runs the passes in their required order and writes the CONV cards between them, while A still
// holds the face pass result.
void Save_Dennetu_NEi(Session& s, const app::DeckLine& line) {
  Nei w(s, line);
  w.prepare();
  w.face_pass();
  const int id_face = w.elems() + 1 + static_cast<int>(w.faces.size());
  w.write_c7();
  // Convection pass: the kept faces in the same order.
  int id = w.elems() + 1;
  // Must be saved before prop_pass, which starts A again from Nmax.
  int A_conv = w.A;
  for (const Face& fc : w.faces) {
    w.t = "CONV,";
    // Ids restart at the first face id and the list order is unchanged, so each CONV lands on its
    // own CHBDYG. The point id appears twice, as property and as ambient grid point.
    w.n(id++), w.t += ',', w.n(fc.point), w.t += ",,,", w.n(fc.point);
    w.emit();
  }
  const int id_conv = id;
  // One more than the points drawn: Nmax 9000 and a last point of 8900 give 101. A smaller ess
  // brings a notice, but writing goes on.
  const int used = w.Nmax - A_conv + 1;
  const int ess = script::Buf_to_Int(s, 0, "ess");
  if (ess < used)
    heat_notice(
        s, platform::worded(s.app.eng_mode, "（設定点より上の個数が必須）ESS（ダミー節点）=%1 伝熱設定点=%2 後者は前者以下が必須　正面=%3",
                            {std::to_string(ess), std::to_string(used), (w.kabe_solid3 ? "8" : "4")}));
  if (s.info.shown) {
    std::string m = "gas_T=";
    model::append_number_text(m, w.d.row(3000).a - 273);
    m += "   Edge18=1 gas_v=";
    model::append_number_text(m, w.gas_v);
    heat_notice(s, m);
  }
  w.prop_pass();
  const int A_prop = w.A;
  const std::string c12 = "Nstart=" + std::to_string(w.Nmax) + " g1,g1x=  (" + std::to_string(A_prop) + "," + std::to_string(A_conv) +
                          ")    e1,e1x= (" + std::to_string(id_conv) + "," + std::to_string(id_face) + ")   " + std::to_string(w.c_a) +
                          "-" + std::to_string(w.c_b);
  w.t = "$$$$" + c12;
  w.emit();
  w.t = "$$$$";
  w.g(w.skabu_q), w.t += "  ", w.g(w.sjyou_q), w.t += "  douy[1]=", w.g(w.douy1), w.t += "  douy[3]=", w.g(w.douy3);
  w.emit();
  // Compares totals, so it catches a point drawn in one pass and missed in the other, but not two
  // points swapped in order. The cards are already written by then.
  if (A_prop != A_conv || id_face != id_conv) heat_notice(s, platform::worded(s.app.eng_mode, " 伝熱設定に不整合あり  %1", {c12}));
}

}  // namespace kv::heat
