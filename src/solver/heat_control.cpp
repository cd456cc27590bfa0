/*
 * Computes heat-transfer film conditions (coefficient, sink temperature, face) per element into
 * node_vec, and later turns that table into a FrontISTR control file. An evaluation run of
 * Make_CNT_HEAT clears the table, then fills it block by block: fins, can body, water side, fin
 * side, wall and end plates. Later blocks overwrite earlier ones, so their order is part of the
 * result. A writing run computes no films; it prints what the last evaluation left in the table.
 * Both runs share node_vec, the boiler design tables and the script's err_flag.
 */
#include "solver/heat_control.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/heat_state.h"
#include "common/output_file_boxes.h"
#include "model/coords.h"
#include "model/element_geometry.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "model/queries.h"
#include "model/text.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "session/session.h"
#include "solver/sh_lines.h"
#include "solver/solver_state.h"

namespace kv::solver {
namespace {

// Start value of the search in set_qondo: entries at or below it are never picked, and it is
// returned when nothing qualifies.
constexpr double kHeatFloor = -200;

// The design's tables, every entry bounds-checked: a missing one reads 0.
struct Design {
  const BoilerData& b;
  double bp(std::size_t i) const { return i < b.para.size() ? b.para[i] : 0.0; }
  // Rows of heat-table column m (3 water side, 4 fin side).
  int rows(int m) const { return m == 3 || m == 4 ? std::clamp(b.order[50][static_cast<std::size_t>(m)][1], 0, 50) : 0; }
  double tab(int j, int m) const { return j >= 0 && j <= 50 && m >= 0 && m <= 10 ? b.heat_tab[static_cast<std::size_t>(j)][static_cast<std::size_t>(m)] : 0.0; }
  double factor(int j, int m) const { return j >= 1 && j <= 50 && m >= 1 && m <= 4 ? b.heat_factor[static_cast<std::size_t>(j)][static_cast<std::size_t>(m)] : 0.0; }
  int fin_int(int c) const { return b.fin_int.size() > 3000 ? b.fin_int[3000][static_cast<std::size_t>(c)] : 0; }
  double fin_tab(int c) const { return b.fin_tab.size() > 3000 ? b.fin_tab[3000][static_cast<std::size_t>(c)] : 0.0; }
  heat::RowValues row(int k) const { return k >= 1 && static_cast<std::size_t>(k) < b.rows.size() ? b.rows[static_cast<std::size_t>(k)] : heat::RowValues{}; }
};

// The film entries of element e: first row e, second row e + elem_count,
// null when node_vec has no room for it.
model::TNodeVecRow* entry(model::ModelStore& m, int e, int which) {
  // With 100 elements, element 7 owns rows 7 and 107. Element numbers start at 1, so row 0 is
  // never handed out.
  const std::size_t r = static_cast<std::size_t>(e) + (which == 2 ? static_cast<std::size_t>(m.elem_count) : 0);
  return e >= 1 && e <= m.elem_count && r < m.node_vec.size() ? &m.node_vec[r] : nullptr;
}

// The property is returned with its sign; callers that want either sign take std::abs themselves.
int prop_of(const model::ModelStore& m, int e) { return m.elem_attr[static_cast<std::size_t>(e)][1]; }
int mat_of(const model::ModelStore& m, int e) { return m.elem_attr[static_cast<std::size_t>(e)][2]; }

double centroid(model::ModelStore& m, int e, int c) { return model::Elem_xyz(m, e, c); }

// The hook may be unset and then gives 0. Callers that need a usable temperature take the larger
// of this and 140.
double kondo(Session& s, double y) { return s.solver.stress.kondo_migi ? s.solver.stress.kondo_migi(s, y) : 0.0; }

std::string num(double x) { return model::number_text(x); }

// Builds one "!FILM" data line: element, "F" plus face number, coefficient, temperature. Face 0
// gives "F0", the form for a face-less condition.
void film_line(std::string& out, int e, int face, double h, double t) {
  model::append_Num_keta(out, e, 7);
  out += ",F";
  out += std::to_string(face);
  out += ',';
  model::append_henkan_xxx_keta_e2(out, h, 9, 1);
  out += ',';
  model::append_henkan_xxx_keta_e2(out, t, 9, 1);
  out += "\r\n";
}

}  // namespace

// A call for one element replaces its first entry outright. A call for a range uses the first
// entry when it has no face or the same face, otherwise the second entry if that is free. A third
// distinct face is not stored and leads to the notice. A face of 0 therefore marks an entry as
// free, which is why evaluation must clear the table first.
void Front_denFM(Session& s, int face, int first, int last, int step, double h, double t) {
  model::ModelStore& m = s.model;
  if (last < first || step < 1) return;
  bool faulty = false;
  int shown = first;
  // The counter is wider than int so that adding step past last cannot overflow.
  for (long long i = first; i <= last; i += step) {
    const int e = static_cast<int>(i);
    model::TNodeVecRow* a = entry(m, e, 1);
    if (!a) continue;
    shown = e;
    // Face 0 is accepted quietly only for property 1 or -1 with define_nm of 4. Other elements
    // still get their film, but the call ends with the notice.
    if (face == 0 && (std::abs(prop_of(m, e)) != 1 || model::define_nm(m, e) != 4)) faulty = true;
    if (first == last) {
      (*a)[0] = h, (*a)[1] = t, (*a)[2] = face;
      continue;
    }
    model::TNodeVecRow* b = entry(m, e, 2);
    // Faces are stored as doubles, hence the tolerance. Reusing the first entry also frees the
    // second.
    if (std::fabs((*a)[2]) < 0.01 || std::fabs((*a)[2] - face) < 0.01) {
      (*a)[0] = h, (*a)[1] = t, (*a)[2] = face;
      if (b) (*b)[2] = 0;
    } else if (b && std::fabs((*b)[2]) < 0.01) {
      (*b)[0] = h, (*b)[1] = t, (*b)[2] = face;
    } else {
      faulty = true;
    }
  }
  if (!faulty) return;
  // The message names the last element the call took.
  const model::TNodeVecRow* a = entry(m, shown, 1);
  const model::TNodeVecRow* b = entry(m, shown, 2);
  s.ui.notice("Surface Setting exceed 2 elem=" + std::to_string(first) + "_" + std::to_string(last) + " men_1=" + num(a ? (*a)[2] : 0) +
              " men_2=" + num(b ? (*b)[2] : 0) + " nm=" + std::to_string(model::define_nm(m, shown)) +
              " Real=" + std::to_string(a ? prop_of(m, shown) : 0));
}

// The face column is left alone: an element that already has a face keeps it and only gets new
// values. Rows outside the table are skipped.
void Front_denF(Session& s, int first, int last, int step, double h, double t) {
  if (last < first || step < 1) return;
  for (long long i = first; i <= last; i += step)
    if (model::TNodeVecRow* a = entry(s.model, static_cast<int>(i), 1)) (*a)[0] = h, (*a)[1] = t;
}

// Each pass moves t up to the smallest entry above it, so duplicates count once. For a column 20,
// 45, 20, 80, k = 2 gives 45 and k = 5 stays at 80.
double set_qondo(const Session& s, int k, int m) {
  const Design d{s.heat.boiler};
  double t = kHeatFloor;
  const int n = d.rows(m);
  for (int pass = 0; pass < k; ++pass) {
    double a = 1000;
    for (int j = 1; j <= n; ++j) {
      const double v = d.tab(j, m);
      if (v > t) a = std::min(a, v);
    }
    // Values above 100, and the start value 1000 when nothing was larger than t, leave t where it
    // was.
    if (a <= 100) t = a;
  }
  return t;
}

namespace {
// The side walls 3 and 4 count as one casing.
double kenti(Session& s, int kx, int p, bool largest) {
  // For any other property q equals p, so prop_extent gets the same property twice.
  const int q = p == 3 ? 4 : p == 4 ? 3 : p;
  return model::prop_extent(s.model, std::abs(kx), p, q, largest);
}
}  // namespace

double case_kenti_ymin(Session& s, int kx, int p) { return kenti(s, kx, p, false); }
double case_kenti_ymax(Session& s, int kx, int p) { return kenti(s, kx, p, true); }

// The maximum is over column 0, while the number of rows comes from column 3. An empty table gives
// 0.
double define_shuttou(const Session& s) {
  const Design d{s.heat.boiler};
  double v = 0;
  for (int j = 1, n = d.rows(3); j <= n; ++j) v = std::max(v, d.tab(j, 0));
  return v;
}

// The property is compared with its sign, so an element of property -7 does not match the range
// 5..8.
bool real_kenti(const Session& s, int p1, int p2) {
  for (int e = 1; e <= s.model.elem_count; ++e) {
    const int p = prop_of(s.model, e);
    if (p >= p1 && p <= p2) return true;
  }
  return false;
}

// A warning needs a difference of 4 or more on either side. Where the model's value is missing or
// about 0, the allowance grows by 2: a design value of 5 against 0 counts as 3 and passes, 7
// against 0 counts as 5 and warns.
std::string keikoku_nenshou_ryouiki(Session& s) {
  const Design d{s.heat.boiler};
  const double c1 = std::fabs(d.bp(912)), c2 = std::fabs(d.bp(916));
  const double z1 = std::max(script::Buf_To_Float(s, 0, "dd_z1_shoki"), 0.0);
  const double z2 = std::max(script::Buf_To_Float(s, 0, "dd_z2_shoki"), 0.0);
  double d1 = std::fabs(c1 - z1), d2 = std::fabs(c2 - z2);
  if (z1 <= 0.01) d1 -= 2;
  if (z2 <= 0.01) d2 -= 2;
  if (d1 < 4 && d2 < 4) return "";
  return "RH_Vetch計算の（非）燃焼域（前後）は" + num(c1) + " " + num(c2) + "ですが" + "RN_Vetch の設定領域は " + num(z1) + " " + num(z2) +
         " です　本設定で良いですか？";
}

void Make_CNT_HEAT(Session& s, int line, const std::string& path) {
  model::ModelStore& m = s.model;
  const Design d{s.heat.boiler};
  const bool writing = ends_ci(path, ".msh");
  const int ln = writing ? 0 : line;
  const int ne = m.elem_count;
  const auto value = [&](const char* name, int at) { return script::Buf_To_Float(s, at, name); };

  // Preparation.
  const auto sus = [](std::string_view t) { return t.size() >= 3 && model::lower_copy(t.substr(0, 3)) == "sus"; };
  const bool stainless = (!s.script.List_Shori_File.empty() && sus(s.script.List_Shori_File[0])) || sus(s.script.line_tok[1]);
  std::array<bool, 11> solid{};
  if (stainless)
    for (int e = 1; e <= ne; ++e) {
      // One 8-node element of the property is enough to treat it as solid. The can-body block then
      // has to name a face, since solids cannot take a face-less film.
      const int p = prop_of(m, e);
      if ((p == 4 || p == 10) && model::define_nm(m, e) == 8) solid[static_cast<std::size_t>(p)] = true;
    }
  std::array<double, 4> ya{};
  // Heights on a circle of diameter bp(14) at 11.25, 33.75 and 56.25 degrees from the vertical. A
  // diameter of 1000 gives about 490.4, 415.7 and 277.8.
  for (int k = 1; k <= 3; ++k) ya[static_cast<std::size_t>(k)] = std::fabs(d.bp(14)) * 0.5 * std::cos((22.5 * k - 11.25) * std::numbers::pi / 180);
  const std::string control = path.size() >= 4 ? path.substr(0, path.size() - 4) + ".cnt" : ".cnt";
  // The control file is listed among the output files even when it is not written.
  if (writing) app::add_output_file(s, 1, control);
  // The table must start empty, second entries included, because Front_denFM takes a leftover face
  // for an occupied entry.
  if (!writing) {
    // The top layer's components 7 and 8 of the shell-layer rows 71 on.
    const auto layer = s.model.caps.layer_top;
    if (layer >= 0 && static_cast<std::size_t>(layer) < m.res_layer.layers())
      for (std::size_t r = 71; r <= static_cast<std::size_t>(ne) + 70 && r < m.res_layer.rows(); ++r)
        m.res_layer.at(r, 7, layer) = m.res_layer.at(r, 8, layer) = 0;
    for (int e = 1; e <= ne; ++e)
      for (int which : {1, 2})
        if (model::TNodeVecRow* a = entry(m, e, which)) (*a)[0] = (*a)[1] = (*a)[2] = 0;
  }
  double sjyou = 0, skabu = 0;
  if (!stainless) sjyou = value("sjyou_q", ln), skabu = value("skabu_q", ln);
  const double sk = value("sk_kyori", ln);
  // With no element of property 100, y_bot comes back as 100000, and the test for a negative y_bot
  // makes the plate step do nothing.
  const double y_top = case_kenti_ymax(s, 2, 100), y_bot = case_kenti_ymin(s, 2, 100);
  // Places x = 0 on the first of bp(12) lines spaced bp(13) apart, with equal margins outside the
  // first and last. Width 1000 with 5 lines at 100 gives xl = -300 and xr = 700.
  const double xl = -(d.bp(0) - (d.bp(12) - 1) * d.bp(13)) / 2, xr = xl + d.bp(0);
  const double win_lo = xl + d.bp(672) + 3, win_hi = xr - d.bp(676) - 3;
  // Only the exact text "低発熱" selects the lower figure; any other text takes the higher one.
  const double q0 = (s.heat.boiler.panels.teihatu_kouhatu.text == "低発熱" ? 0.00363 : 0.004455) * 1.05;
  const int ifmai = static_cast<int>(std::lround(value("ifmai", 0)));
  const double e19 = d.fin_tab(2), wall = d.fin_tab(3);
  // The lower limit of 1 keeps the division in a2 away from zero.
  const double dv = std::max(d.row(3000).b, 1.0);
  value("q_q_rh_vetch", ln);
  const double f_q = value("f_q_rh_vetch", ln);
  // Taken once here, because the two modes react differently: writing stops without touching the
  // control file, evaluation still runs its closing steps.
  const bool failed = s.script.err_flag;
  if (failed && writing) return;
  // With e18 at 1, a1 is 0 and the whole of q0 goes into a2, the part that grows with absolute
  // temperature.
  const double e18 = 1, a1 = q0 * (1 - e18) * e19, a2 = q0 * e18 * e19 / dv;
  int e1 = 0, e2 = 1;
  // The fin_region hook leaves the first and last element numbers in xyz_work[1] and [2], so they
  // must be fetched straight after the call. Without the hook the fin block is skipped.
  const bool fins = s.solver.stress.fin_region && s.solver.stress.fin_region(s, ifmai);
  if (fins) e1 = static_cast<int>(std::lround(m.xyz_work[1])), e2 = static_cast<int>(std::lround(m.xyz_work[2]));
  const int n = d.fin_int(4);

  if (writing) {
    std::string out;
    out.reserve(static_cast<std::size_t>(ne) * 40 + 1024);
    out += "### a1=" + num(a1) + " a2=" + num(a2) + " Edge18=" + num(e18) + " Edge19=" + num(e19) + " isen=" + std::to_string(s.output.out_text_count) + "\r\n";
    out += "### NF1=" + std::to_string(e1) + " NF2=" + std::to_string(e2) + "  aelem[3000,4]=" + std::to_string(n) + "  aelem[3000,2]=" + std::to_string(d.fin_int(2)) + " ###\r\n";
    for (const char* l : {"########################333###", "# Control File for FrontISTR #", "# Generated by RN_Vetch      #", "# Heat Transfer Analysis     #",
                          "##############################", "!Version", " 4", "##############################", "#     Analysis Control       #",
                          "#     Boundary Condition     #", "##############################", "!SOLUTION,TYPE=HEAT",
                          "!SOLVER,METHOD=CG,PRECOND=1,ITERLOG=YES,TIMELOG=YES", "   50000, 2", "   1.0e-8, 1.0, 0", "!WRITE,VISUAL", "!WRITE,RESULT", "!HEAT", "!FILM"})
      out += std::string(l) + "\r\n";
    for (int e = 1; e <= ne; ++e) {
      const model::TNodeVecRow* a = entry(m, e, 1);
      // A coefficient of 0 means no film was set. The negated test also drops a NaN.
      if (!a || !((*a)[0] > 0)) continue;
      const model::TNodeVecRow* b = entry(m, e, 2);
      const long f1 = std::lround((*a)[2]), f2 = b ? std::lround((*b)[2]) : 0;
      film_line(out, e, static_cast<int>(f1), (*a)[0], (*a)[1]);
      // A second line needs real faces in both entries; an element with a face-less film gets one
      // line. Faces 2 and 4 on element 12 give a line with F2 and another with F4.
      if (f1 >= 1 && f2 >= 1) film_line(out, e, static_cast<int>(f2), (*b)[0], (*b)[1]);
    }
    out += "!END\r\n";
    const auto target = platform::to_native_path(control, s.app.drive_root);
    std::string why;
    // The name is matched without regard to case, so an existing file spelled differently is
    // replaced instead of gaining a twin. A failed write is reported as a message and not passed
    // on to the caller.
    if (!target || target->empty() || !platform::write_file_atomic(platform::resolve_case_insensitive(*target, s.app.folder_listings), out, &why))
      script::Write_Message(s, 0, "ERROR Cannot write " + control + " " + why);
    return;
  }

  // Evaluation mode.
  const auto plate = [&] {
    if (!(y_bot < 0) || stainless) return;
    const auto col = static_cast<std::size_t>(s.output.out_count);
    for (int e = 1; e <= ne; ++e) {
      const int p = prop_of(m, e);
      if (p != 3 && p != 4 && p != 100) continue;
      const bool selected = col < m.out_elem_sel.cols() && static_cast<std::size_t>(e) < m.out_elem_sel.rows() && m.out_elem_sel.get(static_cast<std::size_t>(e), col);
      if (!selected && p != 100) continue;
      const double y = centroid(m, e, 2);
      if (std::fabs(y - y_bot) < 10) Front_denF(s, e, e, 1, 0.1 * skabu, 30);
      if (std::fabs(y - y_top) < 10) Front_denF(s, e, e, 1, 0.001 * sjyou, 300);
    }
  };
  // Two films on the same face of one element would both be written, so the first such element
  // raises a notice and ends the search.
  const auto face_check = [&] {
    for (int e = 1; e <= ne; ++e) {
      const model::TNodeVecRow* a = entry(m, e, 1);
      const model::TNodeVecRow* b = entry(m, e, 2);
      if (!a || !b || !((*a)[0] > 0)) continue;
      const long f1 = std::lround((*a)[2]), f2 = std::lround((*b)[2]);
      if (f1 >= 1 && f2 >= 1 && f1 == f2) {
        s.ui.notice("den_netu error");
        return;
      }
    }
  };
  // Evaluation exits go through here, early ones included, so the plate films and the face check
  // also apply to a partly filled table.
  const auto finish = [&] {
    plate();
    face_check();
  };
  if (failed) return finish();
  // Every block below reads centroids: each element's is worked out once.
  std::vector<std::array<double, 3>> at(static_cast<std::size_t>(ne) + 1);
  for (int e = 1; e <= ne; ++e)
    for (int c = 0; c < 3; ++c) at[static_cast<std::size_t>(e)][static_cast<std::size_t>(c)] = centroid(m, e, c + 1);
  const auto xyz = [&](int e) -> const std::array<double, 3>& { return at[static_cast<std::size_t>(e)]; };
  if (stainless) {
    value("d3d", ln), value("nz3", ln);
  } else {
    value("iuer", 0);
  }
  value("np10", ln), value("nd4", ln);
  // Stops before any block has stored a film if a lookup so far has failed.
  if (s.script.err_flag) return finish();

  // Fin block: only when a fin element is marked in this output.
  if (fins && n >= 1)
    for (int k = 1; k <= std::min(n, 2999); ++k, ++e1, ++e2) {
      s.ui.pump();
      // The row's a and b are combined to a length r, and c is the temperature. As a1 is 0, h
      // comes to (r + 0.6) * a2 * (t + 273); r = 1 and t = 27 give 480 * a2.
      const heat::RowValues rv = d.row(k);
      const double t = rv.c, r = std::hypot(rv.a, rv.b);
      double h = (0.5 * r + 0.3) * 2 * (a1 + a2 * (t + 273));
      // Skipping a row still advances e1 and e2 in the loop header, so the following rows keep
      // their elements.
      if (e1 < 1 || e1 > ne) continue;
      const double x = xyz(e1)[0];
      if (!(x > win_lo && x < win_hi) || !(r > 1e-9)) continue;
      // Within 20 of either side the coefficient drops to a tenth.
      if (x <= xl + 20 || x >= xr - 20) h *= 0.1;
      // A row of elements lies n apart. For n = 5, e1 = 1 and e2 = 21, elements 6, 11 and 16 get
      // h, while the ends 1 and 21 get half. With nothing between the ends this call returns at
      // once.
      Front_denFM(s, 0, e1 + n, e2 - n, n, h, t);
      Front_denFM(s, 0, e1, e1, 1, h / 2, t);
      Front_denFM(s, 0, e2, e2, 1, h / 2, t);
    }

  // Can-body block.
  const double qt = value("q_t_rh_vetch", ln) + 5;
  // The inverted start values matter: if no element qualifies, the ranges stay empty and the wall
  // block matches nothing.
  double zmin = 100, zmax = -100, xmin = 100, xmax = -200;
  for (int e = 1; e <= ne; ++e) {
    const int p = std::abs(prop_of(m, e));
    if (p < 3 || p > 5) continue;
    const auto [x, y, z] = xyz(e);
    if (p == 3 || p == 4) {
      // Above y = 0 the temperature falls by 1.5 per unit but not below qt. With qt = 25, y = 10
      // gives 35 and y = 30 gives 25; at or below 0 it is at least 100.
      const double t = std::max(y > 0 ? 50 - 1.5 * y : 100, qt);
      if (solid[static_cast<std::size_t>(p)])
        Front_denFM(s, 1, e, e, 1, 0.0001, t);
      else
        Front_denF(s, e, e, 1, 0.0001, t);
    }
    if (y >= 0) {
      zmin = std::min(zmin, z), zmax = std::max(zmax, z);
      if (p == 4) xmin = std::min(xmin, x), xmax = std::max(xmax, x);
    }
  }

  // Water-side block (heat-table column 3); an empty column gives no film.
  const int n3 = d.rows(3), n4 = d.rows(4);
  if (n3 >= 1) {
    double t4 = qt - 5;
    // For whole numbers this picks 3 and 4, where the hottest water temperature replaces the
    // script's value.
    if (std::fabs(d.bp(204) - 3.5) < 0.6) t4 = define_shuttou(s);
    for (int jj = 0; jj <= n3; ++jj) {
      // Pass 0 has no table row of its own and borrows the factor of row 1.
      const int j = std::clamp(jj, 1, n3);
      const double t_row = jj >= 1 ? set_qondo(s, jj, 3) : 0;
      for (int e = 1; e <= ne; ++e) {
        const int p = std::abs(prop_of(m, e));
        // Pass jj takes material 10 + jj, so jj = 2 means material 12. Pass 0 also takes
        // properties 7, 40 and 41 when the fin-side column is empty.
        const bool hit = mat_of(m, e) == 10 + jj || (jj == 0 && n4 == 0 && (p == 40 || p == 41 || p == 7));
        if (!hit) continue;
        const double y = xyz(e)[1];
        double t = t_row, h = 0, wa = 0, ta = t4;
        if (jj == 0) {
          const double base = d.factor(j, 3) * 0.09 * 0.9;
          double tb = t4 + 30, wb = 0.002;
          wa = 0.2 * base;
          if (p == 40) wa = 0.5 * base, tb = ta + 10;
          if (p == 7 || p == 41) tb = std::max(kondo(s, y), 140.0), wa = 0.1 * base, wb = 0.005;
          if (p == 8) tb = 50;
          if (p == 9) tb = std::max(kondo(s, y), 140.0), wa = 0.2 * base, wb = 0.002;
          // Merges two sinks into one film, weighting each temperature by its coefficient. With ta
          // = 60, wa = 0.0162, tb = 90 and wb = 0.002, t is about 63.3 and h is 0.2 * 0.0182 =
          // 0.00364.
          t = (ta * wa + tb * wb) / (wa + wb);
          h = 0.2 * (wa + wb);
        } else {
          h = d.factor(j, 3) * 0.09 * 0.9;
        }
        const bool solid_elem = jj == 0 && m.elem_node[static_cast<std::size_t>(e)][5] != 0;
        if (jj >= 1 && d.bp(17) > 0.01) {
          const double h0 = h, f = d.bp(29);
          if (y <= ya[3] + 0.1) h = h0 * f;
          if (y <= ya[2] + 0.1) h = 0.85 * h0 * f;
          if (y <= ya[1] + 0.1) h = 0.7 * h0 * f;
        }
        // A solid gets the water-side film alone on face 2, not the merged one.
        if (solid_elem)
          Front_denFM(s, 2, e, e, 1, wa, ta);
        else
          Front_denF(s, e, e, 1, h, t);
      }
    }
  }

  // Fin-side block (heat-table column 4).
  if (n4 >= 1)
    for (int jj = 0; jj <= n4; ++jj) {
      const int j = std::clamp(jj, 1, n4);
      double t = 0, h = 0;
      if (jj == 0) {
        double ta = value("f_t_rh_vetch", ln), tb = ta + 30, wa = f_q / 100 * 2;
        // Films stored by the blocks above stay in place; only the remaining blocks are left out.
        if (s.script.err_flag) return finish();
        const double wb = 0.002;
        // Above 70 both temperatures become ta + 5, so the mean is that value whatever the
        // weights: 80 gives 85. Below, f_q = 1 and ta = 20 give wa = 0.02 and t of about 22.7.
        if (ta > 70) ta += 5, tb = ta, wa *= 50;
        t = (ta * wa + tb * wb) / (wa + wb);
        h = wa + wb;
      } else {
        t = set_qondo(s, jj, 4);
        h = d.factor(j, 4) * 0.09 * 0.9;
      }
      for (int e = 1; e <= ne; ++e)
        if (mat_of(m, e) == 40 + jj) Front_denF(s, e, e, 1, h, t);
    }

  // Wall block.
  {
    double wa = 0.0002 * wall, tb = 50;
    // The factor is 1 and the added temperature 0 at sk = 1.8, so there is no jump. At sk = 2.8 wa
    // doubles and tb is 100.
    if (sk > 1.8) wa *= sk - 0.8, tb = 50 + 50 * (sk - 1.8);
    const double wb = 1.0 / 300, yw = d.bp(36) - 15;
    for (int e = 1; e <= ne; ++e) {
      const int p = std::abs(prop_of(m, e));
      if (p < 3 || p > 5) continue;
      const auto [x, y, z] = xyz(e);
      // Either between the two end planes and no higher than yw, or on an end plane at y of 0 or
      // less within the x range gathered in the can-body block.
      const bool hit = (z > zmin + 1 && z < zmax - 1 && y <= yw) ||
                       ((std::fabs(z - zmin) < 1 || std::fabs(z - zmax) < 1) && y <= 0 && x >= xmin && x <= xmax);
      if (!hit) continue;
      const double ta = std::max(kondo(s, y), 140.0);
      // Replaces the small can-body coefficient. A solid that was given face 1 there keeps that
      // face.
      Front_denF(s, e, e, 1, wa + wb, (ta * wa + tb * wb) / (wa + wb));
    }
  }
  finish();
}

}  // namespace kv::solver
