/*
 * Stores a slot's check box and turns the last heat result read into a thermal-stress deck. For
 * the deck, output_3Click derives a name from the result's file name and the solver code, asks the
 * user, runs the matching writer from the session's stress seams and registers the deck only if
 * that writer reports success.
 */
#include "solver/batch_panel.h"

#include <cmath>
#include <functional>
#include <string>

#include "common/params_state.h"
#include "import/reader_state.h"
#include "model/path_names.h"
#include "model/solver_codes.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "session/session.h"
#include "solver/sh_lines.h"
#include "solver/slot_register.h"
#include "solver/solver_state.h"

namespace kv::solver {

void cdata_Click(Session& s, int k, bool checked) {
  if (k < 1 || k > 8) return;
  s.solver.slot_tab.rows[static_cast<std::size_t>(k)].checked = checked;
  touroku_check(s, k);
}

// The deck's name doubles as the validity test: if no rule below yields one, the result is refused
// before the user is asked.
void output_3Click(Session& s) {
  SolverState& sv = s.solver;
  bool& panel26 = s.params.row.panel26.visible;  // the parameter display panel
  const bool panel26_was = panel26;
  const std::string rf = s.readers.result_file;
  const std::string base = model::Aname(rf);
  const double code = s.solver_pick.solver_code[10];
  const long rounded = std::lround(code);
  // The ending is 17 characters long; cutting it from "part.vis_psf.0001.inp" leaves "part", and
  // the code then gives "part_S.inp", "part_S.nas" or "part_s.msh".
  const bool vis = rf.size() >= 17 && model::lower_copy(rf.substr(rf.size() - 17)) == ".vis_psf.0001.inp";
  const bool nei = ends_ci(base, "neih");
  const std::string stem = vis ? rf.substr(0, rf.size() - 17) : std::string();
  std::string name;
  using model::Solver;
  using model::code_of;
  if (vis && rounded == code_of(Solver::FrontistrCalculix)) name = stem + "_S.inp";
  if (vis && code == code_of(Solver::FrontistrNastran)) name = stem + "_S.nas";
  if (vis && code == code_of(Solver::FrontistrHeat)) name = stem + "_s.msh";
  // Eight characters are "NEiH" plus a four-character extension: "partNEiH.out" becomes
  // "partNEiS.nas".
  if (nei && rf.size() >= 8) name = rf.substr(0, rf.size() - 8) + "NEiS.nas";
  if (name.empty()) {
    s.ui.notice(platform::worded(s.app.eng_mode, "読み込みデータが、不適切です。%1", {rf}));
    return;
  }
  sv.stress_input_name = name;
  if (!s.ui.ask_yes_no(platform::worded(s.app.eng_mode, "温度データ %1 から、熱応力計算用入力ファイル  %2　を作成します。よろしいですか？",
                                        {model::Aname_A(rf), model::Aname_A(name)}))) {
    panel26 = panel26_was;
    return;
  }
  panel26 = false;
  const StressSeams& seam = sv.stress;
  // An unset writer counts as a failed one, so it ends in the notice below instead of a call
  // through an empty function.
  const auto write = [&](const std::function<bool(Session&, const std::string&)>& writer) { return writer && writer(s, rf); };
  bool written = false;
  if (vis) {
    if (seam.show_temperatures) seam.show_temperatures(s, static_cast<int>(rounded));
    if (code == code_of(Solver::FrontistrHeat)) written = write(seam.output_stress_front);
    // This test takes the rounded code, so fractional variants match too; the other two need the
    // exact code, just as for the names above.
    if (rounded == code_of(Solver::FrontistrCalculix)) written = write(seam.output_stress_calculix);
    if (code == code_of(Solver::FrontistrNastran)) written = write(seam.output_stress_nei);
  } else {
    written = write(seam.output_stress_nei);  // a NASTRAN heat result: its writer names the deck the same way
  }
  if (!written) {
    s.ui.notice(platform::worded(s.app.eng_mode, "データが不適切です  ファイル＝%1", {base}));
    return;
  }
  register_saved_deck(s, name);
  panel26 = panel26_was;
}

}  // namespace kv::solver
