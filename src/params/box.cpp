/*
 * Turns the script's parameter lines into the rows, colours and size of the box on the model view,
 * and maps a click back to a line. Para_out is the gate of a drawing; Para_out_x then evaluates
 * the cells, builds each row text and stores width and height in para_box. Para_click tests
 * against that stored size, so it depends on an earlier Para_out_x and on being given the same
 * font size.
 */
#include "params/box.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/heat_state.h"
#include "common/params_state.h"
#include "model/index.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "model/solver_codes.h"
#include "model/text.h"
#include "script/output_plan.h"
#include "params/values.h"
#include "results/contour_captions.h"
#include "results/contour_state.h"
#include "script/evaluator.h"
#include "session/session.h"
#include "solver/batch_make.h"
#include "script/solver_pick.h"

namespace kv::params {
namespace {

using script::kParaCells;
using script::kParaLines;

// Solver names of the version line, as the solver settings show them.
// The signed code is compared: a run in the input file's folder names none.
std::string solver_label(double code) {
  using model::Solver;
  using model::code_of;
  if (code == code_of(Solver::Nastran)) return "AutoDesk(NEi)Nastran";
  // NISA is matched as a range, so the codes between the two ends share one label.
  if (code >= code_of(Solver::Nisa) && code <= code_of(Solver::NisaHeat3)) return "NISA-II";
  if (code == code_of(Solver::Marc)) return "Marc";
  if (model::is_calculix_deck(code)) return "CalculiX-1";
  if (code == code_of(Solver::Ansys)) return "FrontISTR";
  if (code == code_of(Solver::FrontistrNastran)) return "FrontISTR_NEi";
  return "";
}

std::string marker(Edition e) {
  if (e == Edition::RNVetch) return "** RN_Vetch-";
  if (e == Edition::QLarinMesh) return "** Q-Larin-Mesh-";
  return "** Kestrovan-";
}

// End of the last "version" in t (case ignored), 0 when none.
std::size_t version_end(const std::string& t) {
  const std::string l = model::lower_copy(t);
  const std::size_t p = l.rfind("version");
  // 7 is the length of "version", so the result points just behind the word: "My Version 2" gives
  // 10. A match gives at least 7, which keeps 0 free for "none".
  return p == std::string::npos ? 0 : p + 7;
}

// The tests run on a lower-case copy, but the title itself is passed on or returned with its case
// kept.
std::string head_text(Session& s, const std::string& T) {
  const std::string l = model::lower_copy(T);
  const std::string T5 = l.substr(0, 5);
  const std::string T7 = l.size() >= 7 ? l.substr(l.size() - 7) : l;
  if (T5 == "masat" || T5 == "frict") return solver::para_qhxin(s, T);
  if (T5 != "versi" && T7 != "version") return T;
  std::string h = marker(s.app.edition) + model::henkan_xxx_keta_e2(s.app.program_version, 8, 0) +
                  " Script=" + model::henkan_xxx_keta_e2(s.script.script_version, 7, 0) + " " +
                  solver_label(s.solver_pick.solver_code[10]) + " **";
  const std::size_t a = version_end(T);
  // A tail under three characters is dropped: "Version 12" keeps " 12", "Version 1" keeps nothing.
  // With no "version" found, a is 0 and the whole title is appended.
  if (T.size() >= a + 3) h += T.substr(a);
  return h;
}

// Cells without a name are skipped and keep their old value. box_row_text reads the results, so
// this has to run before it.
void refresh_values(Session& s) {
  script::ScriptState& st = s.script;
  for (int L = 1; L <= std::clamp(st.para_line_count, 0, kParaLines); ++L)
    for (int k = 1; k <= kParaCells; ++k) {
      const std::string& name = st.para_name[z(L)][z(k)];
      if (!name.empty()) st.para_value[z(L)][z(k)] = script::Buf_To_Float(s, 0, name);
    }
}

int line_count(const Session& s) { return std::clamp(s.script.para_line_count, 0, kParaLines); }

// The design data rows under the parameters while a save of the
// model-generator edition builds: the boiler panel's captions.
struct BoilerRow {
  std::string lead;  // drawn in front, not measured
  std::string text;
  bool measured = true;
};
std::vector<BoilerRow> boiler_rows(const Session& s, bool moving) {
  const heat::BoilerPanels& p = s.heat.boiler.panels;
  const std::string order = std::to_string(static_cast<long long>(model::round_half_even(s.heat.boiler.inlet_order())));
  const std::string fins = moving ? p.panel15.text + " , " + p.fint_st.text + " , " + p.panel16.text
                                  : p.panel16.text + " , " + p.fint_st.text + " , " + p.panel15.text;
  // The last row carries a file name and is left unmeasured, so a long name cannot widen the box.
  return {
      {"Q ", "流量 水温 バイパス=【" + p.panel8.text + " , " + p.panel9.text + " , " + p.panel10.text + "】         " +
                 p.rv_time.text},
      {"F ", "流量 水温 バイパス=【" + p.panel11.text + " , " + p.panel12.text + " , " + p.panel13.text + "】  【" +
                 p.rv_v0.text + " 入水=" + order + "】"},
      {"", "熱交長-フィン幅 Fピッチ  F厚-設-元 F枚=【" + p.panel14.text + " , " + fins + "】"},
      {"", "燃料 CO2濃度 燃焼温度 インプット=【" + p.panel_gas.text + " , " + p.panel_g.text + " , " + p.panel20.text + "】"},
      {"", "熱流体解析データ= " + model::Aname(s.heat.boiler.data_file), false},
  };
}

}  // namespace

// Sizes 9 to 14 give pitches 13 to 18; other sizes fall back to 14.
int define_PY_pitch(int font_size) { return font_size >= 9 && font_size <= 14 ? font_size + 4 : 14; }

// The busy return leaves the values untouched; only the WindowOnly return refreshes them. A save
// draws the box in each mode.
bool Para_out(Session& s) {
  if (s.script.busy && !s.script.tandoku_post) return false;
  if (s.output.save_flag[0] || s.params.mode != ParaMode::WindowOnly) return true;
  refresh_values(s);
  return false;
}

// Both flags are only set here, never cleared, so the caller must initialise them. Para_out_x
// resets replaced for each line but lets formatted gather over all lines.
std::string box_row_text(Session& s, int i, bool& replaced, bool& formatted) {
  const script::ScriptState& st = s.script;
  const results::ContourState& c = s.contour;
  const bool en = s.app.eng_mode;
  std::string r = head_text(s, st.para_combo[i]) + (en ? " = " : " =【");
  bool any = false;
  for (int j = 1; j <= kParaCells; ++j) {
    const std::string& name = st.para_name[z(i)][z(j)];
    if (name.empty()) continue;
    double v = st.para_value[z(i)][z(j)];
    bool fmt = false;
    // The first constant with the cell's name wins over the evaluated value, and it forces
    // formatting even for integer names.
    for (int t = 1; t <= std::min(st.tikan_count, script::kTikanLast); ++t) {
      if (model::equal_ignoring_case(st.tikan_name[z(t)], name)) {
        v = st.tikan_value[z(t)];
        replaced = fmt = true;
        break;
      }
    }
    std::string text = model::number_text(v);
    const char first = model::lower_ascii(name[0]);
    // Names starting with i, j, k, m or n (not l) count as integers and escape the width test. At
    // width 8, a 9-character value is reformatted for "x1" but left whole for "n1".
    const bool integer = first == 'i' || first == 'j' || first == 'k' || first == 'm' || first == 'n';
    if (static_cast<int>(text.size()) >= c.num_width && !integer) fmt = true;
    if (fmt) {
      formatted = true;
      text = c.combo_shou == 0 ? model::henkan_xxx_keta_e2(v, c.num_width, c.num_decimals)
                               : results::Sishago(v, std::abs(c.num_decimals));
    }
    r += " " + text + ",";
    any = true;
  }
  if (!any) return head_text(s, st.para_combo[i]);
  // Removes the comma behind the last value; 1 and 2 give " =【 1, 2 】". At least one value was
  // added, so a comma is there.
  r.pop_back();
  if (!en) r += " 】";
  return r;
}

BoxPlan Para_out_x(Session& s, int font_size, bool moving) {
  BoxPlan plan;
  const int n = line_count(s);
  // Titles are read at 1 to n, so para_combo needs more than n entries. Otherwise draw stays false
  // and para_box keeps its former size.
  if (n == 0 || static_cast<int>(s.script.para_combo.size()) <= n) return plan;
  results::define_ketad(s.contour);
  refresh_values(s);
  results::TCaptionBox& box = s.params.para_box;
  const int P = define_PY_pitch(font_size);
  const int sel = s.params.row.combo_index;
  const bool resave = s.output.save_flag[0];
  plan.draw = true;
  plan.x = box.left + 10;
  int y = box.top - 8;
  std::size_t M = 0;
  bool formatted = false;
  for (int i = 1; i <= n; ++i) {
    y += P;
    BoxRow row;
    row.y = y;
    const std::string& T = s.script.para_combo[i];
    // A shorter title gives a blank row that still takes its pitch, so later lines stay where
    // Para_click looks for them.
    if (T.size() >= 2) {
      bool replaced = false;
      row.text = box_row_text(s, i, replaced, formatted);
      if (replaced) {
        row.text += " **";
        row.colour = BoxColour::Blue;
      }
      // Set after the blue, so the selected line is red even with a replaced value; a save shows
      // no selection.
      if (i == sel && !resave) row.colour = BoxColour::Red;
      M = std::max(M, row.text.size());
    }
    plan.rows.push_back(std::move(row));
  }
  const bool boiler = resave && s.heat.boiler_loaded;
  if (boiler && s.app.edition == Edition::RNVetch) {
    y += P;  // one empty row first
    for (const BoilerRow& b : boiler_rows(s, moving)) {
      y += P;
      plan.rows.push_back({b.lead + b.text, BoxColour::Blue, y});
      if (b.measured) M = std::max(M, b.text.size());
    }
  }
  box.width = results::define_waku_nagasa(font_size, static_cast<int>(M), font_size);
  // Three lines at pitch 16 give 58, before the boiler allowance.
  box.height = n * P + 10 + (boiler ? 100 : 0);
  if (!moving && (formatted || s.app.edition == Edition::QLarinMesh)) s.params.ketad_panel_shown = true;
  return plan;
}

bool Para_click(Session& s, int xx, int yy, int font_size) {
  const results::TCaptionBox& b = s.params.para_box;
  if (xx < b.left || xx > b.left + b.width || yy < b.top || yy > b.top + b.height) return false;
  const int P = define_PY_pitch(font_size);
  for (int i = 1; i <= line_count(s); ++i) {
    if (b.top + i * P - 5 < yy && yy < b.top + i * P + 5) {
      Combo_set2(s, i);
      if (s.params.seams.edit_click) s.params.seams.edit_click(s, i - 1, 0);
      return true;
    }
  }
  return false;
}

}  // namespace kv::params
