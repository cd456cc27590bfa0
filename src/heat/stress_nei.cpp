/*
 * Builds a static thermal-stress deck for Nastran from the mesh, node temperatures and material
 * values held in the session. The deck name is derived first, then the sections are appended in
 * turn to one text buffer, and closing the writer decides the result. The flag sus, found at the
 * start by sus_kantai_check, picks the material keys, the pressure properties and the constraint
 * scheme, while the solver code picks how material numbers are looked up. Loads name elements by
 * their row, so the element order must be settled before the first card is written.
 */
#include "heat/stress_nei.h"

#include <array>
#include <cmath>
#include <unordered_set>

#include "commands/element/elem_reorder.h"
#include "commands/selection/selection_state.h"
#include "common/deck_header_hook.h"
#include "common/heat_state.h"
#include "common/params_state.h"
#include "heat/stress_deck.h"
#include "heat/stress_inputs.h"
#include "model/solver_codes.h"
#include "script/info_state.h"
#include "import/deck_state.h"
#include "model/coords.h"
#include "model/element_geometry.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "model/queries.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "session/session.h"
#include "script/solver_pick.h"
#include "solver/heat_control.h"

namespace kv::heat {

namespace {

// The model tables are read from index 1 with int rows; a negative row would turn into a huge
// index here, so callers test rows first.
std::size_t u_stress_nei(int i) { return static_cast<std::size_t>(i); }
bool in_stress_nei(int p, int a, int b) { return p >= a && p <= b; }
void coord_stress_nei(std::string& o, double x) { model::append_henkan_xxx_keta_e2(o, x, 8, 0); }
void mat_form(std::string& o, double x) { model::append_henkan_xxx_keta_e2(o, x, 8, 2); }
void num7_stress_nei(std::string& o, long long n) { model::append_Num_keta(o, n, 7); }

// The MAT1 values that differ between materials. Density and reference temperature are the same on
// each card and are added when it is written.
struct Card {
  double E, nu, alpha;
};

}  // namespace

std::string nei_stress_deck_name(const std::string& t) {
  const std::string name = model::Aname(t);
  // Eight characters are cut: the four-letter ending and a four-character extension. "abcheat.nas"
  // has 11, keeps 3 and becomes "abcNEiS.nas". The size test keeps the unsigned subtraction from
  // wrapping.
  if (ends_with_ci(name, "neih") || ends_with_ci(name, "heat")) return t.substr(0, t.size() >= 8 ? t.size() - 8 : 0) + "NEiS.nas";
  // The tail is 17 characters, 9 for ".vis_psf." and 8 for what follows, which is not checked.
  // "plate.vis_psf.0001.inp" has 22 characters, keeps 5 and becomes "plate_S.nas".
  if (t.size() >= 17 && ends_with_ci(std::string_view(t).substr(t.size() - 17, 9), ".vis_psf.")) return t.substr(0, t.size() - 17) + "_S.nas";
  if (ends_with_ci(t, "_s.nas") || ends_with_ci(t, "_frts.nas")) return t;
  return {};
}

bool Output_Stress_NEiFile(Session& s, const std::string& tdata1) {
  model::ModelStore& m = s.model;
  const std::string deck = nei_stress_deck_name(tdata1);
  if (deck.empty()) {
    s.ui.notice(platform::worded(s.app.eng_mode, "データ名    %1 が不適切です。データ＝%2", {model::Aname(tdata1), tdata1}));
    return false;
  }
  bool sus = sus_kantai_check(s);
  // One eight-node element of property 10 is enough to set this for the whole model; property 10
  // then takes its pressure through PLOAD4 instead of PLOAD2.
  bool solid10 = false;
  if (sus)
    for (int e = 1; e <= m.elem_count && !solid10; ++e) solid10 = m.elem_attr[u_stress_nei(e)][1] == 10 && model::define_nm(m, e) == 8;
  const auto& ref = s.heat.title_values.stress_ref;
  // A fourth reference value of 0.001 or less is replaced by a factor of 1, so the softened moduli
  // below are not multiplied down to almost nothing. The same test triggers the reordering.
  const bool weak = ref[3] <= 0.001;
  const double factor = weak ? 1 : ref[3];
  // Property 6 moves after all other elements.
  if (weak) commands::Set_elem_orderx(s, 0, 1, 6, -1);

  DeckOut out(s, deck);
  if (!out.open()) return false;
  // o refers to the writer's own text: pieces appended to it and the next out.line form one deck
  // line, and out.line("") just ends it.
  std::string& o = out.text();
  const bool en = s.app.eng_mode;
  const std::string node_status = en ? "　Output Node data" : "　節点データ　出力中";
  const std::string elem_status = en ? "　Output Elements data" : "　要素データ　出力中";
  out.line(sus ? "$$ SUS $$" : "$$ Not SUS $$");
  for (const char* l : {"SOL STATIC", "TEMPERATURE(BOTH)=1", "DISPLACEMENT = ALL", "SPCFORCES = ALL", "ELSTRESS = ALL", "GPSTRESS = ALL", "OLOAD = ALL"})
    out.line(l);
  out.line("TITLE=" + s.script.title_line);
  for (const char* l : {"SURFACE 1, SET ALL, SYSTEM BASIC, AXIS Z, NORMAL Y", "SPC = 1", "LOAD = 1", "BEGIN BULK"}) out.line(l);
  for (int r = 1; r <= m.node_count; ++r) {
    if (r % 100 == 1) s.ui.progress(r, m.node_count, node_status);
    o += "GRID,", o += std::to_string(m.node_num[u_stress_nei(r)]), o += ",0,";
    coord_stress_nei(o, m.node_xyz[u_stress_nei(r)][1]), o += ',', coord_stress_nei(o, m.node_xyz[u_stress_nei(r)][2]), o += ',', coord_stress_nei(o, m.node_xyz[u_stress_nei(r)][3]);
    out.line(", 0");
  }
  for (int e = 1; e <= m.elem_count; ++e) {
    if (e % 100 == 1) s.ui.progress(e, m.elem_count, elem_status);
    const auto& n = m.elem_node[u_stress_nei(e)];
    // Skipped rows still use up their number, because the card carries e itself. The pressure
    // cards below rely on the same numbering.
    if (n[1] < 1) continue;
    const int nm = model::define_nm(m, e);
    if (nm != 4 && nm != 8) continue;
    o += nm == 4 ? "CQUADR," : "CHEXA,";
    o += std::to_string(e) + "," + std::to_string(m.elem_attr[u_stress_nei(e)][1]);
    for (std::size_t k = 1; k <= (nm == 4 ? 4u : 6u); ++k) o += ',', o += std::to_string(n[k]);
    // A bulk data line has eight data fields. Element, property and six nodes fill them for CHEXA,
    // so nodes 7 and 8 go on a continuation line whose leading comma leaves the name field blank.
    if (nm == 8) out.line(""), o += "," + std::to_string(n[7]) + "," + std::to_string(n[8]) + ",";
    out.line("");
  }

  // Properties.
  StressInputs& si = s.part<StressInputs>();
  const app::StressProperties& props = s.part<app::StressProperties>();
  constexpr int kPropRows = app::kPropRows;
  const bool frontistr = std::lround(s.solver_pick.solver_code[10]) == model::code_of(model::Solver::FrontistrNastran);
  // For FrontISTR the property number indexes the group table, and a number outside the table
  // gives material 0; for other solvers the material is the row's second column.
  auto material_of = [&](int row) {
    const int p = props.rows[u_stress_nei(row)][0];
    if (!frontistr) return props.rows[u_stress_nei(row)][1];
    const auto& g = s.deck.real_group_tab;
    return p >= 0 && u_stress_nei(p) < g.size() ? g[u_stress_nei(p)] : 0;
  };
  // The thickness table has two halves: entries 1 to kPropRows give shell thicknesses, and the
  // entries after them mark the solid properties of the same rows. An entry not above zero yields
  // no card.
  for (int P = 1; P <= kPropRows; ++P) {
    if (!(props.thickness[u_stress_nei(P)] > 0)) continue;
    o += "PSHELL," + std::to_string(props.rows[u_stress_nei(P)][0]) + "," + std::to_string(material_of(P)) + ",";
    coord_stress_nei(o, props.thickness[u_stress_nei(P)]);
    out.line(",1,");
  }
  for (int P = 1; P <= kPropRows; ++P)
    if (props.thickness[u_stress_nei(kPropRows + P)] > 0)
      out.line("PSOLID," + std::to_string(props.rows[u_stress_nei(P)][0]) + "," + std::to_string(material_of(P)) + ",");

  std::array<int, 9> jp{};
  if (sus) {
    // The check is called again directly before xyz_work is read, since define_case_kado further
    // down uses the same work array for other points.
    sus_kantai_check(s);
    for (int k = 1; k <= 8; ++k) {
      jp[u_stress_nei(k)] = round_node(m.xyz_work[u_stress_nei(k)]);
      if (jp[u_stress_nei(k)] < 0) s.ui.notice("ERROR_2 J=" + std::to_string(k) + " jp[]=" + std::to_string(jp[u_stress_nei(k)]));
    }
  }
  if (s.info.shown)
    s.ui.notice("keisan_s[10]=" + model::number_text(s.solver_pick.solver_code[10]) + " Form3.output_stress_nei");

  // Materials: one card per material number, the first row that names it.
  const bool keys = si.list_yellow && si.E(1) >= 1000 && si.E(2) >= 1000 && si.E(3) >= 1000 && si.E(4) >= 1000;
  // The reference table holds modulus, expansion, Poisson's ratio in that order, while Card wants
  // the ratio second, hence the swapped indices.
  const Card base{ref[0], ref[2], ref[1]};
  const Card key1{si.E(1), si.nu(1), si.alpha(1)};
  auto key_card = [&](int k) { return Card{si.E(k), si.nu(k), si.alpha(k)}; };
  std::unordered_set<int> written;
  // This is the reference temperature of the MAT1 cards: thermal strain is expansion times the
  // difference between node temperature and this value.
  const double t0 = s.params.heat.par_shoki_ondo_rv;
  // The set lets a material number through once, so the first row naming it decides its values.
  // The empty field after the modulus is the shear modulus, which Nastran then derives from E and
  // nu.
  auto card = [&](int mat, const Card& c) {
    if (!written.insert(mat).second) return;
    o += "MAT1," + std::to_string(mat) + ", ";
    mat_form(o, c.E), o += ", ,", mat_form(o, c.nu), o += ",1.000,", mat_form(o, c.alpha), o += ',', mat_form(o, t0);
    out.line("");
  };
  if (frontistr) {
    for (int P = 1; P <= std::min(props.count, kPropRows); ++P) {
      const int mat = material_of(P);
      if (written.count(mat)) continue;
      const bool joint = mat == 2 || mat == 6;
      Card c = base;
      if (joint) c.E /= 1000;
      if (sus && keys) {
        // Later tests override earlier ones. Material 3 first gets key 4 from the range 3 to 5,
        // then key 5 if that modulus is at least 1000.
        int k = 0;
        if (mat == 1 || joint) k = 1;
        if (mat == 7 || in_stress_nei(mat, 3, 5)) k = 4;
        if (mat == 10) k = 3;
        if (in_stress_nei(mat, 11, 30)) k = 2;
        if (mat == 3 && si.E(5) >= 1000) k = 5;
        if (mat == 40 && si.E(6) >= 1000) k = 6;
        if (mat == 59 && si.E(7) >= 1000) k = 7;
        if (k >= 1) c = key_card(k);
        // The keyed card has replaced the reduced one, so the division is repeated: 200000 becomes
        // 200 for material 2 or 6.
        if (k >= 1 && joint) c.E /= 1000;
      }
      card(mat, c);
    }
  } else {
    // Shells go first and solids second with one shared set of written numbers, so a material used
    // by both keeps its shell values.
    for (int pass = 0; pass < 2; ++pass)
      for (int P = 1; P <= kPropRows; ++P) {
        const bool shell = pass == 0;
        if (!(props.thickness[u_stress_nei(shell ? P : kPropRows + P)] > 0)) continue;
        const int mat = props.rows[u_stress_nei(P)][1];
        if (written.count(mat)) continue;
        const bool joint = mat == 2 || mat == 6;
        Card c = base;
        // With E = 200000 and a factor of 0.5 this gives 100. If keys are in use, the card is
        // rebuilt below from key 1.
        if (joint) c.E = c.E / 1000 * factor;
        if (shell && (mat == 100 || mat == 101)) c.E *= 1.8;
        if (!shell && mat == 201) c.E = c.E / 10000 * factor;
        if (keys) {
          // The order matters here too. On a sus model materials 3 and 4 move from key 3 to 4, and
          // material 10 moves from key 2 to 3. Negative values stand for softened copies of key 1,
          // not for a key number.
          int k = 0;
          if (mat == 1) k = 1;
          if (in_stress_nei(mat, 3, 4)) k = 3;
          if (in_stress_nei(mat, 10, 95)) k = 2;
          if (in_stress_nei(mat, 100, 101)) k = 4;
          if (sus && in_stress_nei(mat, 3, 4)) k = 4;
          if (sus && mat == 10) k = 3;
          if (sus && in_stress_nei(mat, 11, 30)) k = 2;
          if (!shell && mat >= 201) k = -1;  // special A
          if (!shell && joint) k = -2;       // special B
          if (k >= 1) c = key_card(k);
          if (k == -1) c = Card{key1.E / 10000 * factor, key1.nu, key1.alpha};
          // Shells and solids differ only in expansion here: the shell keeps the reference value
          // and the solid takes that of key 1.
          if (k == -2 || (shell && joint)) c = Card{key1.E / 1000 * factor, key1.nu, shell ? base.alpha : key1.alpha};
        }
        card(mat, c);
      }
    if (si.list_yellow) s.script.moji_123_enabled = true;
  }

  // Pressure loads.
  const double p = s.params.heat.par_sui_atu_qrv;
  // A pressure below 0.001 writes no load cards, although LOAD = 1 is still named in the case
  // control.
  if (p >= 0.001) {
    for (int e = 1; e <= m.elem_count; ++e) {
      const auto& n = m.elem_node[u_stress_nei(e)];
      if (n[1] < 1) continue;
      // Only elements the deck holds: a card naming a missing one stops the run.
      if (const int nm = model::define_nm(m, e); nm != 4 && nm != 8) continue;
      const int pr = m.elem_attr[u_stress_nei(e)][1];
      double load = 0;
      if (!sus) {
        if (in_stress_nei(pr, 8, 37) || in_stress_nei(pr, 108, 137) || in_stress_nei(pr, 158, 187)) load = p;
      } else {
        if (in_stress_nei(pr, 11, 37) || in_stress_nei(pr, 108, 137) || in_stress_nei(pr, 158, 187) || pr == 8 || pr == 9 || in_stress_nei(pr, 40, 42) || pr == 59 ||
            (pr == 10 && !solid10))
          load = p;
        // The minus sign turns the pressure against the element normal, which follows from the
        // node order.
        if (pr == 2 || pr == 7 || pr == 57 || pr == 58) load = -p;
        if (pr == 10 && solid10) {
          // Nodes 5 and 7 are opposite corners and so name the face 5-6-7-8. The blank second to
          // fourth pressures default to the first, giving a uniform load.
          o += "PLOAD4,1,", num7_stress_nei(o, e), o += ',', coord_stress_nei(o, p), o += ",,,,", num7_stress_nei(o, n[5]), o += ',', num7_stress_nei(o, n[7]);
          out.line("");
          continue;
        }
      }
      if (load == 0) continue;
      o += "PLOAD2,1,", coord_stress_nei(o, load), o += ',', num7_stress_nei(o, e);
      out.line("");
    }
  }

  // The temperatures come from plot_value, so the heat result must be in that array before the
  // deck is written. Set 1 matches the TEMPERATURE request in the case control.
  for (int r = 1; r <= m.node_count; ++r) {
    o += "TEMP,1," + std::to_string(m.node_num[u_stress_nei(r)]) + ",";
    coord_stress_nei(o, m.plot_value[u_stress_nei(r)]);
    out.line("");
  }

  // Constraints.
  auto spc = [&](long long node, const char* comp, bool padded) {
    o += "SPC,1,";
    if (padded) num7_stress_nei(o, node);
    else o += std::to_string(node);
    out.line(comp);
  };
  const bool casing = solver::real_kenti(s, 100, 100);
  std::array<double, 4> lo{}, hi{};
  if (casing)
    for (int c = 1; c <= 3; ++c) lo[u_stress_nei(c)] = casing_min(s, c, 100), hi[u_stress_nei(c)] = casing_max(s, c, 100);
  if (sus) {
    std::string c = "$$";
    KV_GCC12_FALSE_RESTRICT(for (int k = 1; k <= 8; ++k) c += "(" + std::to_string(k) + "_" + std::to_string(jp[u_stress_nei(k)]) + ") ";)
    out.line(c);
    // Points 1 to 4 are held in y, 5 and 6 in x, 7 and 8 in z, which stops rigid motion and leaves
    // the other directions free to expand.
    for (int k = 1; k <= 8; ++k) spc(jp[u_stress_nei(k)], k <= 4 ? ", 2, 0.00," : k <= 6 ? ", 1, 0.00," : ", 3, 0.00,", true);
  } else if (casing && hi[1] < 800 && lo[1] > -500) {
    define_case_kado(s);
    // These points replace the earlier contents of jp; of the seven, numbers 1, 2, 3, 4 and 7
    // receive constraints.
    for (int k = 1; k <= 7; ++k) jp[u_stress_nei(k)] = round_node(m.xyz_work[u_stress_nei(k)]);
    for (const auto* v : {&lo, &hi}) {
      o += "$$ Case Kotei Points $$ ";
      coord_stress_nei(o, (*v)[1]), o += ' ', coord_stress_nei(o, (*v)[2]), o += ' ', coord_stress_nei(o, (*v)[3]);
      out.line("");
    }
    spc(jp[1], ",12, 0.00,", false);
    spc(jp[2], ", 2, 0.00,", false);
    spc(jp[3], ",12, 0.00,", false);
    spc(jp[4], ", 2, 0.00,", false);
    spc(jp[7], ", 3, 0.00,", false);
  } else {
    const auto& tv = s.heat.title_values;
    const auto& rec = s.sel.sel_rec;
    const auto& bp = s.heat.boiler;
    int J5 = 100;
    const int r1 = model::node_row(m, 1), r101 = model::node_row(m, 101);
    // The node number step is 100 if nodes 1 and 101 both exist with y within 0.01, otherwise 300.
    // J500 and J1100 follow as 500 and 1100, or 1500 and 3300.
    if (r101 < 1 || r1 < 1 || std::fabs(m.node_xyz[u_stress_nei(r1)][2] - m.node_xyz[u_stress_nei(r101)][2]) > 0.01) J5 = 300;
    const long long J500 = 5LL * J5, J1100 = 11LL * J5;
    const long long mm = static_cast<long long>(model::round_half_even(bp.para_at(2, 1) - 1));
    // Example: para_at(2, 1) = 6 gives mm = 5. With J5 = 100 and Nodemin returning 1, a is 2500 +
    // 1 + 1100 + 1 = 3602.
    long long a = mm * J500 + model::Nodemin(s.model, s.sel.sel_rec.node_base) + J1100 + 1, b = mm * J500 + tv.title_int + J1100;
    long long c = a + tv.node_offset, d = b + tv.node_offset;
    bool walls = false;
    for (int e = 1; e <= m.elem_count && !walls; ++e) walls = in_stress_nei(m.elem_attr[u_stress_nei(e)][1], 3, 4);
    if (!walls) {
      // Without elements of property 3 or 4 the numbers come from the fin nodes. A para_at(2, 1)
      // of 5 gives 2 * 16 = 32; with start 1000 and step 100, h is 1132, a 1133 and b 1139. Halves
      // round to even, so 6 also gives 32.
      const long long h = static_cast<long long>(model::round_half_even((bp.para_at(2, 1) - 1) / 2)) * 16 + rec.fin_node_start + rec.fin_node_step;
      const long long r = static_cast<long long>(model::round_half_even(bp.para_at(25, 2) - 3)) * rec.fin_node_step;
      a = h + 1, c = a + r, b = h + 7, d = b + r;
    }
    out.line("$$ J5= " + std::to_string(J5) + " $$ J1100= " + std::to_string(J1100) + " $$ J500= " + std::to_string(J500) +
             "para_d[2,1]=" + short_real_text(bp.para_at(2, 1)));
    spc(a, ",12, 0.00,", false);
    spc(c, ",12, 0.00,", false);
    spc(b, ", 1, 0.00,", false);
    spc(d, ", 1, 0.00,", false);
    spc(tv.title_fix_node, ",3, 0.00,", false);
    spc(tv.title_fix_node + 7LL, ",3, 0.00,", false);
    const double y0 = (r1 >= 1 ? m.node_xyz[u_stress_nei(r1)][2] : 0) + 0.5;
    for (int e = 1; e <= m.elem_count; ++e) {
      if (m.elem_attr[u_stress_nei(e)][1] != 5) continue;
      for (std::size_t k = 1; k <= 8; ++k) {
        const int n = model::node_abs(m.elem_node[u_stress_nei(e)][k]);
        const int row = model::node_row(m, n);
        if (row < 1) continue;
        const double y = m.node_xyz[u_stress_nei(row)][2];
        // Property 5 nodes lose their rotations only strictly between y0 and -10; y0 lies 0.5
        // above node 1, or at 0.5 if that node is absent.
        if (y > y0 && y < -10) spc(n, ",456, 0.00,", false);
      }
    }
  }
  out.line("*ENDDATA");
  const bool ok = out.close();
  s.ui.progress(0, 0, "");
  return ok;
}

}  // namespace kv::heat
