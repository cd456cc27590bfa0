/*
 * Writes the CalculiX input deck for a thermal stress run from the model held in the session.
 * Shells are first made 8-node and the nodes renumbered, which changes the model itself, so
 * numbers and counts are taken for the deck after that step. The deck then goes from nodes and
 * elements through sets, sections and materials to a single static step with restraints,
 * temperatures and pressure. Sets come from the elements' property numbers, and the sections and
 * loads name those same sets, so their names and the conditions for writing them have to stay in
 * step. xyz_work is shared scratch through which helper calls hand back their results.
 */
#include "heat/stress_calculix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>
#include <vector>

#include "commands/element/elem_regroup.h"
#include "commands/node/node_renumber.h"
#include "commands/selection/elem_select.h"
#include "common/deck_header_hook.h"
#include "common/heat_state.h"
#include "common/params_state.h"
#include "heat/stress_deck.h"
#include "heat/stress_inputs.h"
#include "script/info_state.h"
#include "model/coords.h"
#include "model/element_geometry.h"
#include "model/numbers.h"
#include "model/trimming.h"
#include "platform/english_words.h"
#include "session/session.h"
#include "script/solver_pick.h"
#include "solver/heat_control.h"

namespace kv::heat {

namespace {

std::size_t u_stress_calculix(int i) { return static_cast<std::size_t>(i); }
void num7(std::string& o, long long n) { model::append_Num_keta(o, n, 7); }
void real9(std::string& o, double x) { model::append_henkan_xxx_keta_e2(o, x, 9, 1); }
// Both ends belong to the range.
bool in(int p, int a, int b) { return p >= a && p <= b; }

// Later lines override earlier ones, so their order matters: without sus, 100 first becomes
// COP_PIP and then SUS; with sus, 10 first becomes COP_PIP and then COP_DOU. Numbers not named end
// as COP_FIN or, with sus, as SUS.
std::string shell_material(int p, bool sus) {
  std::string n = "COP_FIN";
  if (in(p, 10, 190)) n = "COP_PIP";
  if (in(p, 99, 102)) n = "SUS";
  if (p == 2 || p == 6) n = "JOINT";
  if (p == 3 || p == 4) n = "COP_DOU";
  if (!sus) return n;
  n = "SUS";
  if (p == 1) n = "COP_Fin";
  if (in(p, 10, 190)) n = "COP_PIP";
  if (p == 4 || p == 5) n = "SUS";
  if (in(p, 8, 10)) n = "COP_DOU";
  if (p == 2 || p == 3 || p == 7) n = "SUS_ZENMEN";
  if (p == 40) n = "SUS_COVER";
  if (p == 59) n = "SUS_PCOVER";
  if (p == 57 || p == 58) n = "SUS";
  return n;
}

// Used for the case without sus; with sus each solid section is written as SUS.
std::string solid_material(int p) {
  if (p == 201) return "GASKET";
  if (in(p, 10, 190)) return "COP_PIP";
  if (p == 3 || p == 4) return "COP_DOU";
  return "COP_FIN";
}

// With solid10 property 10 is left out here, because those elements take their pressure through
// the separate face set QTOU_D.
bool plus_pressure(int p, bool solid10) {
  if (solid10) return in(p, 11, 37) || in(p, 108, 137);
  return in(p, 8, 37) || in(p, 108, 137) || in(p, 158, 187) || in(p, 40, 42) || p == 59;
}
bool minus_pressure(int p) { return p == 2 || p == 7 || p == 57 || p == 58; }

// Elements of value 1..vmax in one pass, each bucket in element order.
struct Buckets {
  // Elements of value v are rows[start[v]] up to, but not including, rows[start[v + 1]]. Values 2,
  // 1, 2 with vmax 2 give start 0, 0, 1, 3: one element of value 1, then two of value 2 in their
  // given order.
  std::vector<int> start, rows;
  Buckets(int vmax, const std::vector<int>& order, const auto& value_of) : start(u_stress_calculix(vmax) + 2, 0) {
    for (int e : order)
      if (const int v = value_of(e); v >= 1 && v <= vmax) ++start[u_stress_calculix(v) + 1];
    for (std::size_t v = 1; v < start.size(); ++v) start[v] += start[v - 1];
    rows.resize(u_stress_calculix(start.back()));
    // A moving copy of the write positions; start itself must stay as the bucket limits.
    std::vector<int> at(start.begin(), start.end() - 1);
    for (int e : order)
      if (const int v = value_of(e); v >= 1 && v <= vmax) rows[u_stress_calculix(at[u_stress_calculix(v)]++)] = e;
  }
  // A value outside the table counts as 0, so a property number no element uses can be asked for
  // freely.
  int count(int v) const { return v >= 1 && u_stress_calculix(v) + 1 < start.size() ? start[u_stress_calculix(v) + 1] - start[u_stress_calculix(v)] : 0; }
};

// Shells made 8-node (the selected 4-node shells) and the nodes renumbered
// from 1, through the script operations; false on their error.
bool convert_shells(Session& s) {
  model::ModelStore& m = s.model;
  auto& tok = s.script.line_tok;
  // Marks all nodes in use. The row count is taken anew at each call because making shells 8-node
  // adds nodes, and those must be marked before the renumbering.
  auto all_nodes = [&] {
    const int n = model::node_rows_in_use(m);
    for (int r = 1; r <= n; ++r) m.node_flag[u_stress_calculix(r)][2] = true;
  };
  for (auto& t : tok) t.clear();
  tok[1] = "n", tok[2] = "shell4";
  commands::Set_esel_solid(s, -10);
  tok[1] = "shellshell123412345678", tok[2] = "0.01", tok[3] = "sall", tok[4] = "Calculix";
  all_nodes();
  commands::Set_Elem_Copy_shell_shell_2(s, -10);
  if (s.script.err_flag) return false;
  all_nodes();
  tok[1] = "1", tok[2].clear(), tok[3].clear(), tok[9].clear();
  commands::Set_Ncompress(s, -10, 0);
  return !s.script.err_flag;
}

}  // namespace

// The ending is 17 characters long: "case.vis_psf.0001.inp" becomes "case_S.inp". Other names are
// used as they are.
std::string calculix_stress_deck_name(const std::string& tdata) {
  if (ends_with_ci(tdata, ".vis_psf.0001.inp")) return tdata.substr(0, tdata.size() - 17) + "_S.inp";
  return tdata;
}

bool Output_Stress_calculix_fromf(Session& s, const std::string& tdata) {
  model::ModelStore& m = s.model;
  const std::string deck = calculix_stress_deck_name(tdata);
  // The deck name doubles as a switch: one containing "no-temp" or "nopres", for instance, leaves
  // out the temperatures or the pressure.
  const bool no_temp = contains_ci(deck, "no-temp") || contains_ci(deck, "no_temp") || contains_ci(deck, "notemp");
  const bool no_pres = contains_ci(deck, "no-pres") || contains_ci(deck, "no_pres") || contains_ci(deck, "nopres");
  const double p = s.params.heat.par_sui_atu_qrv;
  std::string suffix;
  if (p > 0) {
    suffix = "_" + short_real_text(p);
    // The suffix goes into set names, so the decimal point is replaced: 1.5 gives "_1P5". The load
    // lines must use the same suffix as the sets.
    std::replace(suffix.begin(), suffix.end(), '.', 'P');
  }
  auto& w = m.xyz_work;
  std::array<int, 9> jp{};
  const bool sus = sus_kantai_check(s);
  bool solid10 = false;
  if (sus) {
    // Copied out at once, since later helpers such as maxmin_xyz_ep put their own results into
    // xyz_work.
    for (int k = 1; k <= 8; ++k) jp[u_stress_calculix(k)] = round_node(w[u_stress_calculix(k)]);
    // Has to be settled before convert_shells(): afterwards shells have eight nodes too, and one
    // of property 10 could pass for a solid.
    for (int e = 1; e <= m.elem_count && !solid10; ++e) solid10 = m.elem_attr[u_stress_calculix(e)][1] == 10 && model::define_nm(m, e) == 8;
  }
  if (!convert_shells(s)) return false;
  // Chooses between restraints on the nodes collected in jp and restraints found by coordinates
  // further down.
  const bool has100 = solver::real_kenti(s, 100, 100);
  if (!sus && has100) {
    define_case_kado(s);
    for (int k = 1; k <= 7; ++k) jp[u_stress_calculix(k)] = round_node(w[u_stress_calculix(k)]);
  }

  if (!write_line_get_temp(s, 2)) return false;
  DeckOut out(s, deck);
  if (!out.open()) return false;
  // The text of the line in progress: num7 and real9 append to it, and out.line adds its own text
  // and ends the line.
  std::string& o = out.text();
  static constexpr const char* kCombo[] = {"ITERATIVE SCALING", "ITERATIVE CHOLESKY", "SPOOLES", "PARDISO", "PASTIX", "", "*Auto*"};
  const int combo = s.solver_pick.combo_static;
  const std::string combo_text = combo >= 0 && combo <= 6 ? kCombo[combo] : "";
  out.line("*HEADING");
  out.line("CALCULIX Thermal Stress Analysis from FrontISTR " + combo_text + (sus ? " SUS" : " NOT_SUS"));

  out.line("*NODE,NSET=NALL");
  for (int r = 1; r <= m.node_count; ++r) {
    num7(o, m.node_num[u_stress_calculix(r)]);
    for (int c = 1; c <= 3; ++c) o += ',', real9(o, m.node_xyz[u_stress_calculix(r)][u_stress_calculix(c)]);
    out.line(",");
  }

  std::vector<int> order(u_stress_calculix(m.elem_count));
  std::iota(order.begin(), order.end(), 1);
  // Elements are written by rising element number. Sets and buckets below use the same order, so
  // their lists rise as well.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return m.elem_attr[u_stress_calculix(a)][4] < m.elem_attr[u_stress_calculix(b)][4]; });
  int prev_type = 0;
  bool first = true;
  for (int e : order) {
    const auto& a = m.elem_attr[u_stress_calculix(e)];
    // A new keyword line is needed whenever the type changes along the list; negative types are
    // the shells.
    if (first || a[3] != prev_type) out.line(a[3] < 0 ? "*ELEMENT,TYPE=S8R" : "*ELEMENT,TYPE=C3D8");
    first = false, prev_type = a[3];
    num7(o, a[4]);
    o += ',';
    for (std::size_t k = 1; k <= 8; ++k) num7(o, m.elem_node[u_stress_calculix(e)][k]), o += ',';
    out.line("");
  }
  // GENERATE names the range 1 to elem_count, which relies on the element numbers running through
  // without gaps.
  out.line("*ELSET,ELSET=E_AL,GENERATE");
  o += "0000001,";
  num7(o, m.elem_count);
  out.line(",1,");

  // Pressure sets.
  std::vector<int> plus, minus, face;
  bool minus_used = false;
  for (int e : order) {
    const int pr = m.elem_attr[u_stress_calculix(e)][1];
    if (minus_pressure(pr)) minus.push_back(e);
    if (m.elem_node[u_stress_calculix(e)][1] < 1) continue;
    if (plus_pressure(pr, solid10)) plus.push_back(e);
    // Decides on both the set and its load line, so the load cannot name a set that was not
    // written. With solid10 it stays false.
    if (!solid10 && minus_pressure(pr)) minus_used = true;
    if (solid10 && pr == 10) face.push_back(e);
  }
  auto set = [&](const std::string& name, const std::vector<int>& rows) {
    out.line("*ELSET,ELSET=" + name);
    for (int e : rows) num7(o, m.elem_attr[u_stress_calculix(e)][4]), out.line("");
  };
  set("QTOU_PLUS" + suffix, plus);
  if (minus_used) set("QTOU_MINUS" + suffix, minus);
  if (solid10) set("QTOU_D", face);

  // Group sets, bucketed once per kind.
  int vmax = 0;
  bool materials = false;
  for (int e : order) {
    const auto& a = m.elem_attr[u_stress_calculix(e)];
    // Absolute values of both attributes are covered, so one limit serves all three groupings.
    vmax = std::max({vmax, std::abs(a[1]), std::abs(a[2])});
    materials = materials || std::abs(a[2]) > 1;
  }
  // Elements that are not shells report 0, which lies outside the buckets and drops them.
  const Buckets shells(vmax, order, [&](int e) { return is_shell(m, e) ? m.elem_attr[u_stress_calculix(e)][1] : 0; });
  const Buckets solids(vmax, order, [&](int e) { return is_solid(m, e) ? m.elem_attr[u_stress_calculix(e)][1] : 0; });
  // When no material number exceeds 1 the limit is 0, the buckets are empty and no MATERIAL_ set
  // is written.
  const Buckets mats(materials ? vmax : 0, order, [&](int e) { return m.elem_attr[u_stress_calculix(e)][2]; });
  auto groups = [&](const char* kind, const Buckets& b) {
    for (int v = 1; v + 1 < static_cast<int>(b.start.size()); ++v) {
      if (b.count(v) == 0) continue;
      out.line(std::string("*ELSET,ELSET=") + kind + std::to_string(v));
      for (int i = b.start[u_stress_calculix(v)]; i < b.start[u_stress_calculix(v) + 1]; ++i) num7(o, m.elem_attr[u_stress_calculix(b.rows[u_stress_calculix(i)])][4]), out.line("");
    }
  };
  groups("PSHELL_", shells);
  groups("PSOLID_", solids);
  groups("MATERIAL_", mats);

  // Sections over the property list.
  const StressInputs& si = s.part<StressInputs>();
  const app::StressProperties& props = s.part<app::StressProperties>();
  const int rows = std::min(props.count, app::kPropRows);
  for (int r = 1; r <= rows; ++r) {
    const int pr = props.rows[u_stress_calculix(r)][0];
    // The list may hold properties the model does not use; a section for one of those would refer
    // to a set that does not exist.
    if (shells.count(pr) == 0) continue;
    out.line("*SHELL SECTION,ELSET=PSHELL_" + std::to_string(pr) + ",MATERIAL=" + shell_material(pr, sus));
    real9(o, props.thickness[u_stress_calculix(r)]);
    out.line(", 1,");
  }
  for (int r = 1; r <= rows; ++r) {
    const int pr = props.rows[u_stress_calculix(r)][0];
    if (solids.count(pr) == 0) continue;
    out.line("*SOLID SECTION,ELSET=PSOLID_" + std::to_string(pr) + (sus ? ",MATERIAL=SUS" : ",Material=" + solid_material(pr)));
  }
  s.ui.progress(0, 0, platform::in_language(s.app.eng_mode, "要素属性設定　材料設定を　完了しました"));

  // Materials.
  const auto& ref = s.heat.title_values.stress_ref;
  const double E0 = ref[0];
  // Scales the gasket stiffness alone; a value of 0.001 or less counts as not given.
  const double factor = ref[3] <= 0.001 ? 1 : ref[3];
  // Entered values are used just when the first four stiffnesses are all at least 1000; keys 5 to
  // 7 are then tested one by one, and a block whose key fails keeps its default.
  const bool keys = si.E(1) >= 1000 && si.E(2) >= 1000 && si.E(3) >= 1000 && si.E(4) >= 1000;
  struct Block {
    const char* name;
    double E, nu, alpha;
    int key;
  };
  const Block blocks[] = {{"COP_FIN", E0, 0.33, 0.0000116, 1},        {"COP_PIP", E0, 0.33, 0.0000166, 2},
                          {"COP_DOU", E0, 0.33, 0.0000166, 3},        {"SUS", E0 * 1.7, 0.33, 0.0000166, 4},
                          {"SUS_ZENMEN", E0 * 1.7, 0.33, 0.0000166, 5}, {"SUS_COVER", E0, 0.33, 0.0000166, 6},
                          {"SUS_PCOVER", E0, 0.33, 0.0000166, 7},     {"JOINT", E0 / 100, 0.33, 0.0000116, 1},
                          {"GASKET", E0 / 1000 * factor, 0.33, 0.0000166, 1}};
  // Each block is taken by copy, so the overrides do not alter the table of defaults.
  for (Block b : blocks) {
    if (keys && si.E(b.key) >= 1000) {
      b.E = si.E(b.key), b.nu = si.nu(b.key), b.alpha = si.alpha(b.key);
      // JOINT and GASKET share key 1 and would otherwise be as stiff as that material: an entered
      // 120000 gives the joint 120.
      if (std::string_view(b.name) == "JOINT") b.E = si.E(1) / 1000;
      if (std::string_view(b.name) == "GASKET") b.E = si.E(1) / 1000 * factor;
    }
    out.line(std::string("*MATERIAL,NAME=") + b.name);
    out.line("*ELASTIC");
    real9(o, b.E), o += ',', real9(o, b.nu), out.line("");
    out.line("*EXPANSION,ZERO=0");
    // The same coefficient at 0 and 500 makes the expansion independent of temperature.
    real9(o, b.alpha), out.line(",  0.00");
    real9(o, b.alpha), out.line(",500.00");
  }

  // The step.
  static constexpr const char* kSolver[] = {"ITERATIVE SCALING", "ITERATIVE CHOLESKY", "SPOOLES", "PARDISO", "PASTIX"};
  out.line("*STEP");
  // The last two choices of the list, blank and automatic, have no keyword here and fall back to
  // ITERATIVE CHOLESKY, as does an index out of range.
  out.line(std::string("*STATIC,SOLVER=") + (combo >= 0 && combo <= 4 ? kSolver[combo] : "ITERATIVE CHOLESKY"));
  // Increment and step length are equal, so the load is applied in one increment.
  out.line("0.1,0.1");
  out.line("*BOUNDARY");

  const auto& bp = s.heat.boiler;
  const double D = bp.para_at(2, 3), P = bp.para_at(2, 2);
  int N = static_cast<int>(model::round_half_even(bp.para_at(2, 1)));
  // Heights of two points on a circle of diameter D. For D = 20 they are 9.808 and 5.556, so the
  // band runs from 5.456 to 9.708: the 0.1 keeps the lower point inside and the upper one out.
  const double ya = D / 2 * std::cos(std::numbers::pi / 16), yb = D / 2 * std::cos(5 * std::numbers::pi / 16);
  double lo = std::min(ya, yb) - 0.1, hi = std::max(ya, yb) - 0.1;
  double xc = P * (N - 1) / 2;
  const bool info = s.info.shown;
  double h = 0;
  if (info) {
    // Height of a triangle with side para(3,5) over half the spacing: side 25 and P = 30 give 20.
    // The band is raised by it.
    h = std::sqrt(bp.para_at(3, 5) * bp.para_at(3, 5) - P * P / 4);
    // xc was computed with the old N; lowering N here flips the parity tested next.
    lo += h, hi += h, N -= 1;
  }
  // Moves an odd row half a spacing on. With P = 25, N = 12 and N = 11 both give xc = 137.5 when
  // the info window is not shown.
  if (N % 2 != 0) xc += P / 2;
  std::string pipe = "D=" + short_real_text(D) + "_y3=" + short_real_text(ya) + "_y2=" + short_real_text(yb) + " N=" + std::to_string(N) +
                     " Pch=" + short_real_text(P) + " xh=" + short_real_text(2 * P);
  if (info) pipe = short_real_text(P * std::sqrt(3.0) / 2) + "_" + short_real_text(h) + pipe;
  // Lines starting with two asterisks are comments to CalculiX, so the geometry is recorded
  // without effect.
  out.line("******" + pipe);
  if (info && !s.app.batch_mode) s.ui.notice(pipe + " output_stress_calculix_fromf");

  auto fix = [&](int node, const char* comp) {
    num7(o, node);
    out.line(comp);
  };
  if (has100) {
    std::string c = std::string("***") + (sus ? "sus sus" : "no sus") + "** kotei_ten_";
    for (int k = 1; k <= 8; ++k) c += "_" + std::to_string(jp[u_stress_calculix(k)]);
    out.line(c + "***");
    if (sus) {
      // A restraint line gives node, first and last direction, and value. Here four nodes are held
      // in y, two in x and two in z; the other case holds four in x and y and one in z.
      for (int k = 1; k <= 4; ++k) fix(jp[u_stress_calculix(k)], ",2,2,0.00");
      for (int k = 5; k <= 6; ++k) fix(jp[u_stress_calculix(k)], ",1,1,0.00");
      for (int k = 7; k <= 8; ++k) fix(jp[u_stress_calculix(k)], ",3,3,0.00");
    } else {
      for (int k = 1; k <= 4; ++k) fix(jp[u_stress_calculix(k)], ",1,2,0.00");
      fix(jp[7], ",3,3,0.00");
    }
  } else {
    // The limits come back in xyz_work, so they are read straight after the call.
    model::maxmin_xyz_ep(m, 3, 4, 1);
    const double ymax = w[5], zc = (w[3] + w[6]) / 2;
    for (int r = 1; r <= m.node_count; ++r) {
      const double x = m.node_xyz[u_stress_calculix(r)][1], y = m.node_xyz[u_stress_calculix(r)][2], z = m.node_xyz[u_stress_calculix(r)][3];
      const int n = m.node_num[u_stress_calculix(r)];
      // Nodes at the greatest y within 20 of the centre are held in x and y; those in the height
      // band near mid-length and within one spacing of the centre are held in z.
      if (std::fabs(x - xc) < 20 && std::fabs(y - ymax) < 0.001) fix(n, ",1,1,0.00"), fix(n, ",2,2,0.00");
      if (lo <= y && y <= hi && std::fabs(z - zc) < 4 && std::fabs(x - xc) < P) fix(n, ",3,3,0.00");
    }
  }

  if (!no_temp) {
    out.line("*INITIAL CONDITIONS,TYPE=TEMPERATURE");
    const double t0 = s.params.heat.par_shoki_ondo_rv;
    // A starting temperature outside -10 to 60 is replaced by 20: 75 is written as 20.0.
    out.line(t0 >= -10 && t0 <= 60 ? "NALL," + short_real_text(t0) : std::string("NALL,20.0"));
    out.line("*TEMPERATURE");
    for (int r = 1; r <= m.node_count; ++r) {
      num7(o, m.node_num[u_stress_calculix(r)]);
      o += ',';
      real9(o, m.node_vec[u_stress_calculix(r)][4]);
      out.line("");
    }
  }
  // The sets above are written even when this load is not, and a pressure between 0 and 0.001
  // still marks their names.
  if (!no_pres && p > 0.001) {
    out.line("*DLOAD");
    o += "QTOU_PLUS" + suffix + ",P,", real9(o, p), out.line("");
    // The opposite sign lets one pressure act on shells whose normals point the other way.
    if (minus_used) o += "QTOU_MINUS" + suffix + ",P,", real9(o, -p), out.line("");
    if (solid10) {
      // P2 loads the second face of the solid elements of property 10, whereas P acts on the
      // shells' surface.
      out.line("*DLOAD");
      o += "QTOU_D,P2,", real9(o, p), out.line("");
    }
  }
  for (const char* l : {"*NODE FILE,", "U", "*EL FILE,", "S", "*ENDSTEP"}) out.line(l);
  // Success is reported only once the deck has been closed without error.
  if (!out.close()) return false;
  s.ui.progress(0, 0, platform::in_language(s.app.eng_mode, "Calculix　入力ファイル作成を　完了しました"));
  return true;
}

}  // namespace kv::heat
