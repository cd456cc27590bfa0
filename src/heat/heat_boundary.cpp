// The heat boundary writers' common queries, the choice of the writer by
// solver and file name, and the NISA and ANSYS sections.
#include "heat/heat_boundary.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "common/heat_state.h"
#include "common/window_asks.h"
#include "heat/heat_boundary_common.h"
#include "heat/heater_helpers.h"
#include "model/coords.h"
#include "model/element_geometry.h"
#include "model/model_store.h"
#include "model/numbers.h"
#include "model/solver_codes.h"
#include "model/text.h"
#include "script/output_plan.h"
#include "platform/english_words.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "session/session.h"
#include "script/solver_pick.h"

namespace kv::heat {

// NaN gives 0 and values outside the int range stop at its ends, which keeps the cast defined.
// Halves go to the even side: 2.5 gives 2, 3.5 gives 4.
int round_even(double x) {
  const double r = model::round_half_even(x);
  if (!(r == r)) return 0;
  return static_cast<int>(std::clamp(r, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// An unknown element or node gives 0, which a caller can't tell from a real height of 0.
double node_y(Session& s, int e, int slot) {
  model::ModelStore& m = s.model;
  if (e < 1 || e > m.elem_count) return 0.0;
  const int r = model::node_row(m, model::node_abs(m.elem_node[static_cast<std::size_t>(e)][static_cast<std::size_t>(slot)]));
  return r >= 1 ? m.node_xyz[static_cast<std::size_t>(r)][2] : 0.0;
}

// Leaves the mean of the element's node positions in xyz_work[1..3]. Other queries return their
// results in the same array, so read it before calling one.
bool define_xyze(Session& s, int e) {
  model::ModelStore& m = s.model;
  if (e < 1 || e > m.elem_count) return false;
  const int n = model::define_nm(m, e);
  std::array<double, 4> sum{};
  for (int k = 1; k <= n; ++k) {
    const int r = model::node_row(m, model::node_abs(m.elem_node[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)]));
    if (r < 1) continue;
    for (std::size_t c = 1; c <= 3; ++c) sum[c] += m.node_xyz[static_cast<std::size_t>(r)][c];
  }
  for (std::size_t c = 1; c <= 3; ++c) m.xyz_work[c] = n > 0 ? sum[c] / n : 0.0;
  return true;
}

// Gathers the height ranges of the case (properties 3 and 4) and the can body (100) in one pass
// over the first four nodes of each element. Without such elements the flags and limits keep the
// initial values of CasingFacts.
CasingFacts casing_facts(Session& s) {
  model::ModelStore& m = s.model;
  CasingFacts c;
  for (int e = 1; e <= m.elem_count; ++e) {
    const int p = prop_of(m, e);
    const bool wall = p == 3 || p == 4;
    if (!wall && p != 100) continue;
    (wall ? c.has34 : c.can) = true;
    for (int k = 1; k <= 4; ++k) {
      const int r = model::node_row(m, model::node_abs(m.elem_node[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)]));
      if (r < 1) continue;
      const double y = m.node_xyz[static_cast<std::size_t>(r)][2];
      double& lo = wall ? c.case_ymin : c.can_ymin;
      double& hi = wall ? c.case_ymax : c.can_ymax;
      lo = std::min(lo, y), hi = std::max(hi, y);
    }
  }
  return c;
}

// Gives the imported can body's count only when the panel is shown, the box is ticked and the
// buffer has a layer 1, which holds the imported values; otherwise the model's own element count.
// `imported` tells the caller which one it got.
int can_body_rows(Session& s, bool& imported) {
  model::ModelStore& m = s.model;
  imported = false;
  if (!s.heat.boiler.panels.torikomi_shown || !app::ask_main_window(s, &app::WindowAsks::keep_results_checked)) return m.elem_count;
  const auto& L = m.res_layer;
  if (L.rows() < 2 || L.layers() < 2) return m.elem_count;
  imported = true;
  return round_even(L.at(1, 2, 1));
}

void heat_notice(Session& s, const std::string& text) {
  if (s.app.batch_mode)
    script::Write_Message(s, 0, text);
  else
    s.ui.notice(text);
}

// Nastran needs a name ending in .nas, and NISA or no solver one in .nis, in upper or lower case;
// ANSYS takes any name. Any other combination writes nothing.
void write_heat_boundary(Session& s, const std::string& out_name, const app::DeckLine& line) {
  const long c = std::lround(s.solver_pick.solver_code[10]);
  const std::string ext = out_name.size() >= 4 ? model::lower_copy(out_name.substr(out_name.size() - 4)) : std::string();
  using model::Solver;
  if (model::is_solver(c, Solver::Nastran) && ext == ".nas")
    Save_Dennetu_NEi(s, line);
  else if ((c == model::kNoSolver || model::is_nisa_heat(c)) && ext == ".nis")
    Save_Dennetu_Nisa(s, line);
  else if (model::is_solver(c, Solver::Ansys))
    save_dennetu_ansys(s, line);
}

void install_heat_boundary(Session& s) {
  s.part<app::HeatBoundaryHook>().write = [](Session& t, const std::string& name, const app::DeckLine& line) {
    write_heat_boundary(t, name, line);
  };
}

namespace {

// The fin coefficient h = (0.5 s + 0.3)(ca + cb (T + 273)) of quad j with
// the factor k (NISA 0.0007, ANSYS 0.0032); the fin efficiency is capped at
// 1 for ANSYS only. `fins`: some fin of the combustion region is selected,
// whose first and last element rows are `first` and `last`.
struct FinGas {
  double ca = 0, cb = 0;
  bool fins = false;
  long long first = 0, last = 0;
  FinGas(Session& s, const BoilerView& d, int F, double k, bool capped) {
    const double ratio = d.fin_tab(2), gas_v = d.fin_tab(3);
    double Tref = d.row(3000).b;
    if (Tref < 1) Tref = 1;
    double eta = 0.9;
    // Linear in gas_v between para(87, 5) at 2.5 and para(87, 4) at 5. With 0.8 and 1.0, a gas_v
    // of 4 gives (1.5 * 1.0 + 1 * 0.8) / 2.5 = 0.92. Above 5 the line runs on, and 6 gives 1.08,
    // which is where the cap acts.
    if (d.para(87, 4) >= 0.95 && gas_v >= 3.0) eta = ((gas_v - 2.5) * d.para(87, 4) + (5 - gas_v) * d.para(87, 5)) / 2.5;
    if (capped) eta = std::min(eta, 1.0);
    // Splits the coefficient into a constant part and one that grows with absolute temperature;
    // where T + 273 equals Tref they add up to k * ratio, whatever eta is.
    ca = k * (1 - eta) * ratio, cb = k * eta * ratio / Tref;
    fins = define_nenshou_ryouiki_12e(s, F);
    // Taken from xyz_work at once, because the next region query writes over it.
    first = round_even(s.model.xyz_work[1]), last = round_even(s.model.xyz_work[2]);
  }
  // Length of quad j, temperature and coefficient.
  void at(const BoilerView& d, int j, double& len, double& T, double& h) const {
    const RowValues r = d.row(j);
    len = std::sqrt(r.a * r.a + r.b * r.b), T = r.c;
    h = (0.5 * len + 0.3) * (ca + cb * (T + 273));
  }
};

// The k-th lowest distinct water temperature of heat-table column m above
// -200, the highest up to 100 when there are fewer.
double qondo(const BoilerView& d, int k, int m) {
  // Each pass climbs to the smallest value above the last one, so equal temperatures count once:
  // from 40, 20, 40, 60 the first is 20, the second 40, the third and fourth 60. If none is at or
  // below 100 the result stays -200.
  double t = -200;
  for (int pass = 0; pass < k; ++pass) {
    double a = 1000;
    for (int j = 1; j <= d.count(m); ++j)
      if (d.tab(j, m) > t) a = std::min(a, d.tab(j, m));
    if (a <= 100) t = a;
  }
  return t;
}

struct Lines {
  Session& s;
  const app::DeckLine& out;
  std::string t;
  // Doesn't clear the text, so each new line has to start by assigning or clearing t.
  void emit() { out(t); }
  void f(double x) { model::append_henkan_xxx_keta_e2(t, x, s.output.real_digits, s.output.exp_digits); }
  void N(long long n) { model::append_Num_keta(t, n, s.output.int_digits); }
};

}  // namespace

void Save_Dennetu_Nisa(Session& s, const app::DeckLine& line) {
  const BoilerView d{s.heat.boiler};
  Lines o{s, line, {}};
  const int F = round_even(d.para(25, 2));
  const int E = std::max(d.fin_int(4), 0);
  // No fin of the combustion region selected: no fin sets.
  const FinGas fg(s, d, F, 0.0007, false);
  const long long fin_first = fg.first, fin_last = fg.last;
  const auto value = [&](double h, double T) {
    o.t.clear();
    o.f(h), o.t += ',', o.f(T);
    o.emit();
  };
  o.t = "*CONVBC,";
  o.emit();
  for (int j = 1; j <= E && fg.fins; ++j) {
    double sj, T, h;
    fg.at(d, j, sj, T, h);
    if (!(sj > 1e-9)) continue;
    for (int m = 1; m <= 2; ++m) {
      // A step of E picks the same quad on each fin from the first to the last. With E 200 and
      // rows 1 and 1801, quad 3 covers 3 to 1803 by 200, once for each of its two faces.
      o.t = std::to_string(fin_first + j - 1) + "," + std::to_string(fin_last + j - 1) + "," + std::to_string(E) + "," + std::to_string(m) +
            ",-1,0,0,0,";
      o.emit();
      value(h, T);
    }
  }
  long long even_next = script::Buf_to_Int(s, 0, "nb_h1");
  long long odd_next = script::Buf_to_Int(s, 0, "nb_h2");
  const long long even_limit = script::Buf_to_Int(s, 0, "nb_h2");
  const long long odd_limit = script::Buf_to_Int(s, 0, "nb_h3");
  // One pipe's wall has 16 quads in each of the F - 1 gaps, and the pipes start after the E quads
  // of F fins. With the first fin element 1, E 200 and F 10, pipe 1 is 2001 to 2144 and pipe 2
  // starts at 2145.
  const long long P = 16LL * (F - 1);
  long long pipe_first = d.fin_int(2) + static_cast<long long>(E) * F, pipe_last = pipe_first + P - 1;
  const auto set_line = [&](long long a, long long b) {
    o.t = std::to_string(a) + "," + std::to_string(b) + ",  1,   1,-1,0,0,0,";
    o.emit();
  };
  for (int m = 3; m <= 4; ++m)
    for (int r = 1; r <= d.count(m); ++r) {
      set_line(pipe_first, pipe_last);
      value(d.factor(r, m) * 0.1, d.tab(r, m));
      const double h2 = d.factor(r, m - 2) * 0.1, T2 = d.tab(r, m - 3);
      long long& next = r % 2 == 1 ? odd_next : even_next;
      const long long limit = r % 2 == 1 ? odd_limit : even_limit;
      // Odd and even pipes draw blocks of 432 elements from separate ranges, and `next` is a
      // reference, so the position carries over from group 3 to group 4. A block that would pass
      // the limit is left out and the position stays.
      if (next + 431 <= limit) {
        set_line(next, next + 431);
        value(h2, T2);
        next += 432;
      }
      pipe_first += P, pipe_last += P;
    }
}

void save_dennetu_ansys(Session& s, const app::DeckLine& line) {
  model::ModelStore& m = s.model;
  const BoilerView d{s.heat.boiler};
  Lines o{s, line, {}};
  (void)script::Buf_To_Float(s, 0, "sjyou_q");
  const double skabu_q = script::Buf_To_Float(s, 0, "skabu_q");
  const double sk_kyori = script::Buf_To_Float(s, 0, "sk_kyori");
  const double dnaga1 = script::Buf_To_Float(s, 0, "dnaga1");
  const int nd4 = script::Buf_to_Int(s, 0, "nd4");
  const double q_q = script::Buf_To_Float(s, 0, "q_q_rh_vetch");
  const double q_sum = q_q + script::Buf_To_Float(s, 0, "f_q_rh_vetch");
  const int iuer = script::Buf_to_Int(s, 0, "iuer");
  const int np10 = script::Buf_to_Int(s, 0, "np10");
  const double q_t = script::Buf_To_Float(s, 0, "q_t_rh_vetch");

  // The node nearest to (xc, 0, zc) is the one the stress decks hold in z.
  const double xc = (d.para(2, 1) - 1) * d.para(2, 2) * 0.5, zc = dnaga1 * 0.5;
  double best = 1e300;
  for (int i = 1; i <= model::node_rows_in_use(m); ++i) {
    const auto& p = m.node_xyz[static_cast<std::size_t>(i)];
    const double dd = (p[1] - xc) * (p[1] - xc) + p[2] * p[2] + (p[3] - zc) * (p[3] - zc);
    // Rows without a node number are passed over, and of equally near nodes the first wins. If
    // none qualifies, the earlier title_fix_node remains.
    if (m.node_num[static_cast<std::size_t>(i)] >= 1 && dd < best) best = dd, s.heat.title_values.title_fix_node = m.node_num[static_cast<std::size_t>(i)];
  }
  const CasingFacts cf = casing_facts(s);
  bool has_bottom = cf.has34 && skabu_q > 0;
  const double ymin = std::min(100.0, cf.case_ymin);
  const double ylim = d.para(5, 2) < 0.2 ? d.para(5, 3) - 8 : d.para(4, 2) - 8;
  const int F = round_even(d.para(25, 2));
  // W and D set the spacing of the element rows on the front and side walls, 2 * W and 2 * D. With
  // para(2, 1) 5, iuer 4 and F 20 they are 59 and 15.
  int W = round_even(d.para(2, 1) * 10) + 2 * iuer + 1, D = F - 5;
  if (iuer == 0) W = 0, D = F + 1;
  const int E = std::max(d.fin_int(4), 0);
  const double gas_v = d.fin_tab(3);
  const FinGas fg(s, d, F, 0.0032, true);
  long long fin_first = fg.first, fin_last = fg.last;
  // Must come after fg has copied its own rows, since this call returns its eight bounds in
  // xyz_work too: 1..4 serve the side walls, 5..8 the front walls.
  define_nenshou_ryouiki_18(s, F - 5, W, nd4);
  std::array<long long, 9> NV{};
  for (std::size_t k = 1; k <= 8; ++k) NV[k] = round_even(m.xyz_work[k]);
  double h_gas = gas_v * 0.0002;
  // Starts without a jump, as the factor is 1 at 1.8; at 2.8 the coefficient doubles.
  if (sk_kyori > 1.8) h_gas *= sk_kyori - 0.8;
  const double h_out = 1.0 / 300;

  // Replaces the current element selection. The loads below go to ALL, that is to whatever is
  // selected, so a selection has to come before each of them.
  const auto range = [&](long long a, long long b, long long step) {
    o.t = "ESEL,S,ELEM,,";
    o.N(a), o.t += ',', o.N(b), o.t += ',', o.N(step), o.t += ',';
    o.emit();
  };
  const auto load = [&](int face, double h, double T) {
    o.t = "SFE,ALL,";
    o.N(face), o.t += ",CONV, ,", o.f(h), o.t += ',';
    o.emit();
    o.t = "SFE,ALL,";
    o.N(face), o.t += ",CONV,2,", o.f(T), o.t += ',';
    o.emit();
  };
  const auto both = [&](double h1, double T1, double h2, double T2) { load(1, h1, T1), load(2, h2, T2); };

  // Fins; without a selected fin of the combustion region there are none.
  for (int j = 1; j <= E && fg.fins; ++j, ++fin_first, ++fin_last) {
    s.ui.progress(j, E, "");
    double sj, T, h;
    fg.at(d, j, sj, T, h);
    if (!(sj > 1e-9)) continue;
    range(fin_first + E, fin_last - E, E), both(h, T, h, T);
    // The first and the last fin carry half the coefficient of those between them.
    range(fin_first, fin_first, 1), both(h * 0.5, T, h * 0.5, T);
    range(fin_last, fin_last, 1), both(h * 0.5, T, h * 0.5, T);
  }
  // Water passages by material.
  for (int k = 0; k <= d.count(3); ++k) {
    o.t = "ESEL,S,MAT,,";
    // Set_fpipe_3 gives group 3 material 10 plus the place on the path, so passage k takes the
    // k-th lowest water temperature, on face 1 only.
    o.N(k + 10), o.t += ',', o.N(k + 10), o.t += ',', o.N(1), o.t += ',';
    o.emit();
    if (k == 0) {
      double Tw = q_t, Tb = Tw + 30, hw = q_q / 100;
      const double hb = 0.002;
      // With q_q 20, a q_t of 60 gives face 1 0.2 at 60 and face 2 0.002 at 90; a q_t of 80 gives
      // 10 at 85 and 0.002 at 85.
      if (Tw > 70) Tw += 5, Tb = Tw, hw *= 50;
      both(hw, Tw, hb, Tb);
    } else {
      load(1, d.factor(k, 3) * 0.09, qondo(d, k, 3));
    }
  }
  // Side walls; a row whose first element row is outside the model is skipped.
  const auto wall = [&](double kondo, long long a, long long b) {
    // Face 1 sees gas of at least 60 and face 2 air at 50; with q_sum at or below 1 both are at
    // 20.
    double Tm = std::max(kondo, 60.0), Tg = 50;
    if (q_sum <= 1) Tm = 20, Tg = 20;
    range(a, b, 1), both(h_gas, Tm, h_out, Tg);
  };
  for (int r = 1; r <= nd4 - 1; ++r) {
    const long long base = static_cast<long long>(r - 1) * 2 * D;
    if (base + 1 < 1 || base + 1 > m.elem_count) continue;
    // The height comes from the first element of the row, counted from element 1, and decides
    // whether the row is loaded and at which temperature.
    const double y = node_y(s, static_cast<int>(base + 1), 1);
    if (y > ylim) continue;
    wall(define_Kondo_migi(s, y), NV[1] + base, NV[2] + base);
    wall(define_Kondo_hida(s, y), NV[3] + base, NV[4] + base);
  }
  // Front walls.
  if (np10 < 2) {
    heat_notice(s, platform::in_language(s.app.eng_mode, "ANSYS　出力設定が　不適切です"));
  } else {
    for (int r = 1; r <= np10 - 1; ++r) {
      const long long base1 = static_cast<long long>(r - 1) * 2 * W + 2LL * D * (nd4 - 1);
      // Equal to base1 when iuer isn't 0, because D is F - 5 then; for iuer 0 the two walls are
      // offset differently.
      const long long base2 = static_cast<long long>(r - 1) * 2 * W + 2LL * (F - 5) * (nd4 - 1);
      const bool known = base1 + 2 >= 1 && base1 + 2 <= m.elem_count;
      // Unlike the side walls, a row outside the model isn't skipped here but is given the
      // temperature for height 0.
      const double y = known ? node_y(s, static_cast<int>(base1 + 2), 1) : 0.0;
      const double k = std::max(define_Kondo_migi(s, y), 60.0);
      wall(k, NV[5] + base1, NV[6] + base1);
      wall(k, NV[7] + base2, NV[8] + base2);
    }
  }
  // Bottom faces.
  if (has_bottom) {
    const double h = skabu_q * 0.01;
    for (int e = 1; e <= m.elem_count; ++e) {
      const int p = prop_of(m, e);
      if (p != 3 && p != 4 && p != 101 && p != 102) continue;
      bool low = true;
      // All four corners must lie within 0.5 of the lowest case height, so a wall element that
      // only touches the bottom edge isn't loaded.
      for (int k = 1; k <= 4 && low; ++k) low = std::fabs(node_y(s, e, k) - ymin) < 0.5;
      if (!low) continue;
      range(e, e, 1), both(h, 40, h, 40);
    }
  }
  s.ui.progress(1, E, "");
}

}  // namespace kv::heat
