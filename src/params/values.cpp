/*
 * Moves parameter values between three places: the boxes of the main window's row, the tables of
 * the script's parameter lines, and the list of named parameters. Combo_set2 fills the boxes by
 * evaluating the names of the chosen line and remembers that line. Combo_to_jyousuu later reads
 * the boxes back for it and writes the values to the line table and the named parameters, with the
 * undo record, linked tables, graph and solver choice following. Combo_jyousuu_Shoki goes from the
 * line tables to the named parameters and builds the title. The list is searched by name without
 * regard to case, and slot 0 stands for "not found".
 */
#include "params/values.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/save_name.h"
#include "model/index.h"
#include "model/numbers.h"
#include "model/solver_codes.h"
#include "model/text.h"
#include "script/output_plan.h"
#include "params/compare.h"
#include "common/params_state.h"
#include "params/row_layout.h"
#include "params/window_asks.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "results/graph.h"
#include "script/arrays.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "script/names.h"
#include "common/window_asks.h"
#include "session/session.h"
#include "solver/solver_panel.h"
#include "solver/solver_state.h"

namespace kv::params {
namespace {

using script::kParaCells;
using script::kParaLines;


// Callers ask for at least two entries: entry 0 belongs to no script line, so a list with one
// entry has nothing to show.
int combo_items(const Session& s) { return static_cast<int>(s.script.para_combo.size()); }

// A line outside 1..kParaLines reads as an empty name, so entry 0 needs no special case in the
// callers. The cell is not checked and must be within the table; cell 0 holds the mask that picks
// the boxes, the names start at cell 1.
const std::string& cell_name(const Session& s, int line, int cell) {
  static const std::string none;
  if (line < 1 || line > kParaLines) return none;
  return s.script.para_name[z(line)][z(cell)];
}

// The new value of each visible, non-empty box (line 0: no script line).
struct Typed {
  // Keeps a box left empty apart from one in which 0 was typed. Index 0 is unused, as cells count
  // from 1.
  std::array<bool, kParaCells + 1> has{};
  std::array<double, kParaCells + 1> v{};
};

Typed typed_values(Session& s) {
  Typed t;
  const ParamRow& row = s.params.row;
  for (int k = 1; k <= kParaCells; ++k) {
    if (!row.edit[z(k)].visible || row.edit_text[z(k)].empty()) continue;
    t.has[z(k)] = true;
    // The text goes through the same evaluator that Combo_set2 uses for names, so a box is not
    // limited to plain digits.
    t.v[z(k)] = script::Buf_To_Float(s, 0, row.edit_text[z(k)]);
  }
  return t;
}

// The table links of parameter name: their value, and the linked table
// element assigned (element and value handed over, not through line items).
void apply_table_links(Session& s, const std::string& name, double v) {
  script::ScriptState& st = s.script;
  const std::string lname = model::lower_copy(name);
  // The last slot of the link table holds the number of links, not a link, which is why the loop
  // ends at kTparaLast - 1 at the latest.
  const int links = script::Roundoff(st.tpara_link[script::kTparaLast].first);
  for (int t = 1; t <= std::min(links, script::kTparaLast - 1); ++t) {
    // Only the searched name is lowered here, so the stored link names have to be in lower case to
    // match.
    if (st.tpara_name[z(t)] != lname) continue;
    script::TparaLink& link = st.tpara_link[z(t)];
    link.value = v;
    const int kind = script::Roundoff(link.kind);
    // Kind 1 writes to table_x and kind 2 to table_y; a link of another kind takes the value and
    // nothing more.
    if (kind != 1 && kind != 2) continue;
    const int a = script::Roundoff(link.first), b = script::Roundoff(link.second);
    script::set_array_element(s, 0, kind == 1 ? "table_x" : "table_y", a, b, v);
    // The selector counts from 0 and the table index from 1: table 3 gives 2. Only a flag is set
    // here, so that several links lead to one redraw, for the table of the last link.
    s.params.graph_selector = std::max(a - 1, 0);
    s.params.graph_refresh_due = true;
  }
}

}  // namespace

// Searches from the end, so of two parameters with the same name the later slot wins.
int jk_to_i(const Session& s, int line, int cell) {
  const std::string& name = cell_name(s, line, cell);
  const script::ScriptState& st = s.script;
  for (int p = std::min(st.jyousuu_count, script::kNameSlots); p >= 1; --p)
    if (model::equal_ignoring_case(st.jyousuu_name[z(p)], name)) return p;
  return 0;
}

void Combo_set2(Session& s, int i) {
  ParamsState& ps = s.params;
  script::ScriptState& st = s.script;
  // During a repeated run the row stays as it is, including the chosen line.
  if (combo_items(s) < 2 || ps.repeat_running) return;
  ParamRow& row = ps.row;
  // 1-2. The build buttons show; the mask picks the boxes.
  row.button1.visible = row.button4.visible = row.button8.visible = true;
  const std::string& mask = cell_name(s, i, 0);
  // Has to come before the boxes are filled, since the loop below skips the ones that are not
  // visible.
  edit_set_ndb(s, mask);
  // 4.
  if (i >= 0 && i < combo_items(s)) {
    // Combo_to_jyousuu takes its line from this index. A number outside the list leaves the
    // earlier choice standing.
    row.combo_index = i;
    st.para_combo_text = st.para_combo[i];
  }
  // 6. Each shown box gets the current value of its cell's name.
  for (int k = 1; k <= kParaCells; ++k) {
    if (!row.edit[z(k)].visible) continue;
    const std::string& name = cell_name(s, i, k);
    // The value is evaluated afresh from the name instead of read from the line table. A visible
    // box without a name is emptied, so typed_values() will pass over it.
    row.edit_text[z(k)] = name.empty() ? std::string() : model::number_text(script::Buf_To_Float(s, 0, name));
  }
  // 7-8.
  edit_button_location(s);
  if (ps.seams.edit_form1_to_form17) ps.seams.edit_form1_to_form17(s);
  // A comparison going on marks the line just shown.
  if (ps.compare.active) para_henka_check(s, ps.compare.itarget, 0);
}

void Combo_set(Session& s) {
  if (combo_items(s) < 2) return;
  Combo_set2(s, s.params.row.combo_index);
}

namespace {

// The solver choice by parameter: the choice whose number is the parameter's
// whole value names the data file (base name and extension); the solver
// radio follows the extension.
void check_radio(Session& s, solver::SolverRadio r) {
  // The radio is stored first because the colouring gets nothing but the session to work from.
  s.solver_pick.radio = r;
  solver::solve_color_set(s);
}

// The model-generator edition's heat-source switch ("heat_s", "heat_sx"):
// the data file's kind and the solver follow the value.
void heat_source_switch(Session& s, const std::string& name, double v) {
  using solver::SolverRadio;
  const std::string lname = model::lower_copy(name);
  const bool sx = lname == "heat_sx";
  if (lname != "heat_s" && !sx) return;
  s.params.heat.par_heat_s = s.params.heat.par_heat_s_saved = v;
  // A half goes to the even number, so 3.5 and 4.5 both select 4. Values that match no case leave
  // the extension and radio alone, but the checks below still run.
  const double r = model::round_half_even(v);
  if (r == 4) {
    s.solver_pick.data_ext = ".nas";
    check_radio(s, SolverRadio::Nei);
    if (!sx) s.solver_pick.solver_code[10] = model::code_of(model::Solver::Nastran);
  } else if (r == 8 || (r == 9 && !sx)) {
    // 8 stands for a different solver under each name: heat_sx gives .inp with Calculix, heat_s
    // gives .msh with Front. 9 counts for heat_s only.
    s.solver_pick.data_ext = sx ? ".inp" : ".msh";
    check_radio(s, sx ? SolverRadio::Calculix : SolverRadio::Front);
  }
  const std::string& first = s.output.out_name[1];
  // Takes the last four characters, so "plate.NAS" gives ".nas"; a shorter name is compared whole.
  // When the first output file has another extension than the one now chosen, batch overwriting is
  // switched off.
  const std::string tail = model::lower_copy(std::string_view(first).substr(first.size() >= 4 ? first.size() - 4 : 0));
  if (tail != s.solver_pick.data_ext) app::ask_main_window(s, &app::WindowAsks::disable_batch_overwrite);
  // Read after the switch above, so the caption follows the radio even when the value changed
  // nothing.
  const SolverRadio now = s.solver_pick.radio;
  const auto caption = &MainWindowAsks::set_second_result_read_caption;
  if (now == SolverRadio::Nei) app::ask_main_window(s, caption, "&FrontISTR CalculiX 結果読込");
  else if (now == SolverRadio::Front || now == SolverRadio::Calculix) app::ask_main_window(s, caption, "&NEi Nastran 結果読込");
}

// The choice arrays hold two interleaved sets. Positions 0 and 1 give each set's count and
// parameter name; entry g of a set is at 2g + set - 1, so set 1 uses 2, 4, 6 and set 2 uses 3, 5,
// 7. With at most 15 entries the highest position is 31.
void solver_choice_by_parameter(Session& s) {
  const script::ScriptState& st = s.script;
  const solver::SolverChoice& ch = s.solver.choice;
  std::string& ext = s.solver_pick.data_ext;
  for (int set = 1; set <= 2; ++set) {
    const int count = std::min(static_cast<int>(model::round_half_even(ch.val[z(set - 1)])), 15);
    if (count <= 0) continue;
    for (int p = 1; p <= std::min(st.jyousuu_count, script::kNameSlots); ++p) {
      if (!model::equal_ignoring_case(st.jyousuu_name[z(p)], ch.text[z(set - 1)])) continue;
      // The sign and the fraction are dropped: a value of -3.7 looks for choice number 3.
      const double whole = std::floor(std::fabs(st.jyousuu_value[z(p)]));
      for (int g = 1; g <= count; ++g) {
        const std::size_t at = z(2 * g + set - 1);
        if (model::round_half_even(std::fabs(ch.val[at])) != whole) continue;
        // The search goes on after a match, so a later match replaces an earlier one, and set 2
        // wins over set 1.
        ext = ch.text[at];
        const std::size_t dot = ext.rfind('.');
        // Splits at the last dot: "beam.v2.nas" gives the name "beam.v2" and the extension ".nas".
        // A text that starts with its only dot is an extension alone and leaves the base name as
        // it was.
        if (dot != std::string::npos && dot > 0) {
          s.output.out_name_part[1] = ext.substr(0, dot);
          ext = ext.substr(dot);
        }
      }
    }
  }
  // In the RNVetch edition the radio follows heat_source_switch() instead. An extension not listed
  // here keeps the current radio.
  if (s.app.edition != Edition::RNVetch) {
    using solver::SolverRadio;
    const std::string e = model::lower_copy(ext);
    SolverRadio r = SolverRadio::None;
    if (e == ".nas") r = SolverRadio::Nei;
    else if (e == ".inp") r = SolverRadio::Calculix;
    else if (e == ".msh") r = SolverRadio::Front;
    else if (e == ".mai" || e == ".meg") r = SolverRadio::Elf;
    else if (e == ".unv") r = SolverRadio::Qlarin;
    if (r != SolverRadio::None) check_radio(s, r);
  }
  app::edit_save_set(s, ext);
}

}  // namespace

// Works in two passes. The first finds each cell's parameter and adds up the changes without
// writing; the second writes. The undo record has to be opened between them, because it is needed
// only if something changes and must take the old values before they are overwritten.
void Combo_to_jyousuu(Session& s) {
  ParamsState& ps = s.params;
  script::ScriptState& st = s.script;
  const int L = ps.row.combo_index;
  ps.kai[1] = 0;
  // All boxes are evaluated before any parameter is written, so a text that uses another parameter
  // of the line sees its old value.
  Typed t = typed_values(s);

  // The cells that take part: a name that still names its parameter; integer
  // names take the value rounded (a half to even).
  std::array<int, kParaCells + 1> slot{};
  double total = 0;
  for (int k = 1; k <= kParaCells; ++k) {
    const std::string& name = cell_name(s, L, k);
    if (!t.has[z(k)] || name.empty()) continue;
    const int p = jk_to_i(s, L, k);
    if (p < 1 || !model::equal_ignoring_case(st.jyousuu_name[z(p)], name)) continue;
    if (script::is_integer_name(st.jyousuu_name[z(p)])) t.v[z(k)] = model::round_half_even(t.v[z(k)]);
    slot[z(k)] = p;
    // Absolute differences are added, so changes of +1 and -1 give 2 and do not cancel out.
    total += std::fabs(t.v[z(k)] - st.para_value[z(L)][z(k)]);
  }

  // One undo record per application that changed a value, unless an undo or
  // redo is going on.
  int record = 0;
  if (!ps.undo_pressed && !ps.redo_pressed && total > 0) {
    ++ps.para_hist_no;
    ps.para_hist_copy = ps.para_hist_copy2 = ps.para_hist_no;
    // The history number may grow past the table, so the index is held at kUndoLast. A record of 0
    // means that none is open.
    record = std::min(ps.para_hist_no, kUndoLast);
    // Field 3 holds the line; the loop below puts the cell in field 2 and the value before the
    // change in field 4.
    ps.para_undo[z(record)][3] = L;
    ps.undo_highlighted = ps.undo_enabled = ps.undo_shown = true;
  }

  const solver::SolverChoice& choice = s.solver.choice;
  // The choice is only noted in the loop and made after it, since it reads the parameter values
  // and needs all of them written.
  bool choice_due = false;
  for (int k = 1; k <= kParaCells; ++k) {
    const int p = slot[z(k)];
    if (p == 0) continue;
    const double v = t.v[z(k)];
    for (int set = 1; set <= 2; ++set)
      if (model::round_half_even(choice.val[z(set - 1)]) > 0 &&
          model::equal_ignoring_case(st.jyousuu_name[z(p)], choice.text[z(set - 1)]))
        choice_due = true;
    // A reference into the line table: it still holds the old value for the undo record until it
    // is assigned further down.
    double& shown = st.para_value[z(L)][z(k)];
    if (record && shown != v) {
      ps.para_undo[z(record)][2] = k;
      ps.para_undo[z(record)][4] = shown;
    }
    // Compared with the saved value, not the previous one: with 5 saved, going to 7 sets the mark
    // and going back to 5 clears it.
    st.para_changed[z(L)][z(k)] = v != st.jyousuu_saved[z(p)];
    st.jyousuu_value[z(p)] = v;
    shown = v;
    if (s.app.edition == Edition::RNVetch) heat_source_switch(s, st.jyousuu_name[z(p)], v);
    apply_table_links(s, st.jyousuu_name[z(p)], v);
  }
  // Links only raise this flag, so the graph's tables are set once per application, before the
  // redraw that shows them.
  if (ps.graph_refresh_due) {
    ps.graph_refresh_due = false;
    results::table_set(s);
    if (ps.seams.graph_redraw) ps.seams.graph_redraw(s, ps.graph_selector);
  }
  if (choice_due) solver_choice_by_parameter(s);
}

// The first loop evaluates every named cell while the old parameters are still in place. Only then
// may the RNVetch edition empty the list and build it anew; the other editions keep their
// parameters, and cells update or append to them.
void Combo_jyousuu_Shoki(Session& s, bool data_source) {
  script::ScriptState& st = s.script;
  AppState& a = s.app;
  HeatValues& h = s.params.heat;
  const int lines = std::clamp(st.para_line_count, 0, kParaLines);
  // 1-3.
  for (int L = 1; L <= lines; ++L)
    for (int k = 1; k <= kParaCells; ++k)
      if (!cell_name(s, L, k).empty()) st.para_value[z(L)][z(k)] = script::Buf_To_Float(s, 0, cell_name(s, L, k));
  for (int p = 0; p <= std::min(st.jyousuu_count, script::kNameSlots); ++p) st.jyousuu_src[z(p)] = script::LineRead{0, 0};
  if (a.edition == Edition::RNVetch) st.jyousuu_count = 0;

  // 4-5. Every named cell finds (or appends) its parameter; the title collects
  // the values line by line.
  std::string title;
  for (int L = 1; L <= lines; ++L) {
    std::string values;
    for (int k = 1; k <= kParaCells; ++k) {
      const std::string& name = cell_name(s, L, k);
      if (name.empty()) continue;
      int p = 0;
      for (int q = std::min(st.jyousuu_count, script::kNameSlots); q >= 1 && !p; --q)
        if (model::equal_ignoring_case(st.jyousuu_name[z(q)], name)) p = q;
      if (p == 0) {
        // With no free slot left the rebuild stops with a message. The title then holds only the
        // lines finished before.
        if (st.jyousuu_count >= script::kNameSlots) {
          script::Write_Message(s, 0, "ERROR Exceed Limitation =" + std::to_string(script::kNameSlots));
          st.title_line = " Kesto " + title;
          return;
        }
        p = ++st.jyousuu_count;
      }
      double v = st.para_value[z(L)][z(k)];
      // After a data-source read three parameters take the values kept in HeatValues instead of
      // the line's. Only the parameter and the title get them; the line table keeps its own value.
      if (data_source) {
        if (name == "fint") v = std::fabs(h.par_fint);
        else if (name == "dd_z1_shoki") v = h.par_dd_z1_shoki;
        else if (name == "dd_z2_shoki") v = h.par_dd_z2_shoki;
      }
      st.jyousuu_flag[z(p)] = st.para_changed[z(L)][z(k)];
      st.jyousuu_name[z(p)] = name;
      st.jyousuu_value[z(p)] = v;
      st.jyousuu_src[z(p)] = script::LineRead{0, 0};
      // These names are compared with case, unlike the slot search above, so "heat_s" does not
      // pass for "HEAT_S".
      if (name == "sui_atu_qrv") h.par_sui_atu_qrv = v;
      else if (name == "shoki_ondo_rv") s.params.heat.par_shoki_ondo_rv = v;
      else if (name == "HEAT_S") s.params.heat.par_heat_s = h.par_heat_s_saved = v;
      KV_GCC12_FALSE_RESTRICT(values += (values.empty() ? "" : ",") + model::number_text(v);)
    }
    bool named = false;
    for (int k = 1; k <= kParaCells && !named; ++k) named = !cell_name(s, L, k).empty();
    // A line without names adds no empty brackets. Lines holding 1, 2 and then 3 read as "(1,2)
    // (3) ".
    if (named) title += "(" + values + ") ";
  }
  st.title_line = " Kesto " + title;
}

void jyousuu_shokika_para(Session& s) {
  script::ScriptState& st = s.script;
  // Entry 0 of the value list holds the number of entries, which themselves start at 1.
  const int n = std::min(script::Roundoff(st.fukugen_value[0]), script::kRestoreLast - 1);
  if (n <= 0) return;
  std::string text = platform::in_language(s.app.eng_mode, "復元設定数=") + std::to_string(n);
  for (int e = 1; e <= n; ++e) {
    for (int j = 1; j <= std::min(st.jyousuu_count, script::kNameSlots); ++j) {
      if (!model::equal_ignoring_case(st.jyousuu_name[z(j)], st.fukugen_name[z(e)])) continue;
      // Every slot with the name is set, not just the last one. The line table is not touched.
      st.jyousuu_value[z(j)] = st.fukugen_value[z(e)];
      text += " " + st.jyousuu_name[z(j)] + "=" + model::number_text(st.fukugen_value[z(e)]);
    }
  }
  // The values are restored in any case; the notice appears only when the hook is set and returns
  // more than 0.
  if (s.params.seams.mihozon_i && s.params.seams.mihozon_i(s) > 0) s.ui.notice(text);
}

// Runs over the whole table, not just the lines in use, and replaces the earlier base values.
void kihon_set_0(Session& s) {
  script::ScriptState& st = s.script;
  for (int L = 1; L <= kParaLines; ++L)
    for (int k = 1; k <= 7; ++k) st.para_base_value[z(L)][z(k)] = st.para_value[z(L)][z(k)];
}

}  // namespace kv::params
