/*
 * Puts decks into the eight run slots and keeps the panel rows in step with them. A saved deck
 * enters through register_saved_deck, which picks the slot, stores the name and lets
 * touroku_bfile_a fill the row; a file picked by the user enters through touroku_bfile_Dyomi,
 * which first asks dyomi_refusal. Both paths end in touroku_font_color_set, which derives the row
 * colours. The shared state is the slot table, with batch_slot as the current slot, and
 * solver_pick.solver_code, where 1 to 8 belong to the slots and 10 to the current solver command.
 */
#include "solver/slot_register.h"

#include <cmath>
#include <cstdlib>

#include "common/heat_state.h"
#include "common/window_asks.h"
#include "import/reader_state.h"
#include "model/path_names.h"
#include "model/solver_codes.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/paths.h"
#include "script/output_plan.h"
#include "session/session.h"
#include "solver/input_type.h"
#include "solver/solver_files.h"
#include "solver/solver_state.h"

namespace kv::solver {
namespace {

using model::RColor;

// The whole text comes back when it is shorter than n, so the extension comparisons need no length
// test of their own.
std::string tail(std::string_view t, std::size_t n) { return std::string(t.substr(t.size() >= n ? t.size() - n : 0)); }

int rounded(double code) { return static_cast<int>(std::lround(std::fabs(code))); }

bool rn_vetch_slot_register(const Session& s) { return s.app.edition == Edition::RNVetch; }

// The heat-transfer kinds a thermal-stress stage can follow.
bool heat_kind(double c) {
  using model::Solver;
  return model::is_nisa_heat(c) || model::solver_between(c, Solver::Frontistr, Solver::FrontistrNastran) || model::is_nastran(c);
}

// Each name starts with a blank because it is used directly as the row label; a solver without a
// case gives an empty label.
std::string solver_label(double code) {
  using model::Solver;
  switch (model::solver_named(rounded(code))) {
    case Solver::Nisa: return " NISA";
    case Solver::NisaHeat: case Solver::NisaHeat3: return " NISA-Heat";
    case Solver::Nastran: case Solver::NastranHeat: return " NeiNASTRAN";
    case Solver::Marc: return " MARC";
    case Solver::Elf: return " ELF";
    case Solver::Abaqus: return " ABAQUS";
    case Solver::Calculix: return " CalculiX";
    case Solver::Frontistr: case Solver::FrontistrHeat: return " FrontISTR";
    case Solver::Qlarin: return " Q-Larin";
    default: return "";
  }
}

// A file the dialog gave as a native path under the drive root, in the
// drive form the rest of the program writes ("C:\m\beam.inp"): the
// folder rules then judge the folders the user sees, not the drive root's.
std::string on_drive(const Session& s, const std::string& file) {
  // A name that does not begin with a separator, such as one already in drive form, is passed
  // through unchanged.
  if (file.empty() || !platform::is_path_separator(file[0])) return file;
  const auto root = platform::from_native_path(s.app.drive_root.lexically_normal());
  if (!root) return file;
  std::string r = *root;
  while (r.size() > 1 && platform::is_path_separator(r.back())) r.pop_back();
  const bool top = r == "/";
  // The character after the root must be a separator, otherwise /data/c2/x would count as lying
  // under /data/c. The length test comes first so that file[r.size()] exists.
  if (!top && (file.size() <= r.size() || file.compare(0, r.size(), r) != 0 || !platform::is_path_separator(file[r.size()])))
    return file;
  // With root /data/c the file /data/c/m/beam.inp leaves m/beam.inp, which becomes C:\m\beam.inp.
  // For the root "/" only that one character is cut.
  std::string rel = file.substr(top ? 1 : r.size() + 1);
  for (std::size_t i = 0; i < rel.size(); ++i)
    if (platform::is_separator_at(rel, i)) rel[i] = '\\';
  const std::string& w = s.app.work_folder;
  // The drive letter is that of the work folder, so a work folder on D: gives D:\m\beam.inp;
  // without a drive prefix there it is C:.
  return (platform::has_drive_prefix(w) ? w.substr(0, 2) : std::string("C:")) + "\\" + rel;
}

bool kantai_kaiseki_check(const Session& s) {
  const auto& files = s.script.List_Shori_File;
  // Only the first script file is looked at; the empty test must stand first because files[0] is
  // read after it.
  return !files.empty() && (model::bufcheck_buf(files[0], "回路") || model::bufcheck_buf(files[0], "sus"));
}

}  // namespace

bool bcheck(const Session& s, const std::string& name) {
  const SlotTable& st = s.solver.slot_tab;
  // A negative batch_slot marks a slot to be overwritten and is not an index, so it ends here
  // together with 0.
  if (st.batch_slot <= 0 || st.batch_slot > 8 || s.output.out_range[0].first == 2) return false;
  const std::string& f = st.slot_file[static_cast<std::size_t>(st.batch_slot)][1];
  if (f.size() != name.size()) return false;
  if (f == name) return true;
  // Both names have the same length by now, and the size test keeps size - 2 from wrapping. With
  // ELF, C:\m\coil01 and C:\m\coil02 are the same deck.
  return s.solver_pick.radio == SolverRadio::Elf && f.size() >= 2 && f.compare(0, f.size() - 2, name, 0, name.size() - 2) == 0;
}

void register_saved_deck(Session& s, const std::string& deck) {
  SlotTable& st = s.solver.slot_tab;
  // The removal has to run before the slot is chosen, because it can free slots and change
  // batch_slot. If slot 8 is still current afterwards, the minimum below makes the new deck
  // replace slot 8.
  if (st.batch_slot == 8 && s.solver.t_sakujyo) s.solver.t_sakujyo(s, 1);
  // With slot 3 current, the same deck stays in 3 and another goes to 4. For output 2 bcheck is
  // false, so it takes the next slot.
  if (!bcheck(s, deck)) st.batch_slot = std::min(st.batch_slot + 1, 8);
  if (st.batch_slot < 1) st.batch_slot = 1;
  const int k = st.batch_slot;
  st.slot_file[static_cast<std::size_t>(k)][1] = deck;
  touroku_bfile_a(s, k);
  // This must follow touroku_bfile_a, which may have put the code from Input_type into the slot;
  // the current command's code has the last word.
  s.solver_pick.solver_code[static_cast<std::size_t>(k)] = s.solver_pick.solver_code[10];
}

void touroku_bfile_a(Session& s, int k) {
  if (k < 1 || k > 8) return;
  SolverState& sv = s.solver;
  SlotTable& st = sv.slot_tab;
  const auto uk = static_cast<std::size_t>(k);
  auto& files = s.output.slot_out_files;
  // Column 0 holds the current output's names and column k the slot's copy. Rows past
  // out_file_count are emptied first, so names left from a longer earlier output do not reach the
  // slot.
  for (int i = 1; i <= 30; ++i) {
    auto& row = files[static_cast<std::size_t>(i)];
    if (i > s.output.out_file_count) row[0].clear();
    row[uk] = row[0];
  }
  if (s.solver_pick.radio == SolverRadio::Qlarin)
    for (int i = 1; i <= 3; ++i) s.output.slot_out_extra[static_cast<std::size_t>(i)][uk] = s.output.slot_out_extra[static_cast<std::size_t>(i)][0];
  const std::string f = st.slot_file[uk][1];
  st.status_bar2 = f;
  const double t = Input_type(s, f);
  // A file of unknown type leaves the row's name and check mark alone, but the recolouring and the
  // batch file step after this block still run.
  if (t != model::kNoSolver) {
    double& code = s.solver_pick.solver_code[uk];
    // A code above kNoSolver already in the slot is kept, except in the RNVetch edition, where the
    // file's type decides.
    if (code <= model::kNoSolver || rn_vetch_slot_register(s)) code = t;
    SlotRow& row = st.rows[uk];
    row.name = model::Aname_A(f);
    row.checked = row.check_shown = true;
    row.size.clear();
    row.name_bg = row.label_bg = row.size_bg = row.make_bg = row.file_bg = row.time_bg = kWhite;
    if (s.solver_pick.radio == SolverRadio::Blue) {
      std::string case_folder, mesh;
      if (model::lower_copy(tail(f, 4)) == ".unv") {
        case_folder = model::Dname_path_ya(f);
        mesh = f;
      } else {
        // Cuts a period and three letters: C:\m\pipe.dat gives the case folder C:\m\pipe\, and the
        // mesh is looked for inside it.
        case_folder = f.substr(0, f.size() >= 4 ? f.size() - 4 : 0) + "\\";
        mesh = case_folder + model::Aname(f) + ".unv";
      }
      if (folder_exists(s, case_folder) && file_exists(s, mesh)) {
        s.readers.foam.case_path = mesh;
        s.readers.foam.mesh_tool = "ideasunvtofoam";
        s.readers.foam.mesh_make_enabled = true;
        if (sv.load_foam_case) sv.load_foam_case(s, case_folder);
      }
    }
    st.panel_shown = true;
    st.panel2_shown = false;
    if (rn_vetch_slot_register(s)) {
      row.batch_make.clear();
      row.batch_file.clear();
      row.time.clear();
      // Looks through all eight slots, not just k: one heat run anywhere is enough to show the
      // second panel.
      for (int j = 1; j <= 8; ++j)
        if (heat_kind(s.solver_pick.solver_code[static_cast<std::size_t>(j)])) st.panel2_shown = true;
    }
  }
  touroku_font_color_set(s, k);
  const std::string& q = s.solver_pick.e_qlarin;
  const bool qlarin_set = q.size() >= 10 && q[1] == ':' && file_exists(s, q);
  // Marc needs no Q-Larin path for its batch file; in batch mode none is made here.
  if (!s.app.batch_mode && (qlarin_set || s.solver_pick.radio == SolverRadio::Marc) && sv.make_batch_file) sv.make_batch_file(s, k);
}

std::string dyomi_filter(const Session& s) {
  // Drops the leading period and keeps three letters; an extension shorter than four characters
  // gives the filter "|*".
  const std::string e = s.solver_pick.data_ext.size() >= 4 ? s.solver_pick.data_ext.substr(1, 3) : "";
  return e + "|*" + e;
}

// The checks run in the order existence, name, extension, folder, and the first that fails
// supplies the answer, so later checks and their messages do not appear.
std::string dyomi_refusal(Session& s, const std::string& file) {
  const bool eng = s.app.eng_mode;
  if (!file_exists(s, file)) return eng ? "(The file does not exist.)" : "（ファイルが存在しません）";
  if (model::Dame_File_name_A(s.ui, s.app.eng_mode, s.app.batch_mode, app::ask_main_window(s, &app::WindowAsks::scheme_text), file, s.heat.boiler_loaded)) return eng ? "(Its name is not fit.)" : "（ファイル名が不適切です）";
  const std::string& ext = s.solver_pick.data_ext;
  // Compares the last four characters without regard to case, so BEAM.INP passes for .inp.
  if (!model::equal_ignoring_case(tail(file, 4), tail(ext, 4))) {
    // Before a solver is chosen there is no extension to match.
    if (ext.find('.') == std::string::npos)
      return eng ? "(No solver is chosen yet: run a script with a solver command or choose one on the solver set-up panel.)"
                 : "（計算ソフトが未設定です。計算ソフト命令のあるスクリプトを実行するか、ソルバー設定で選んでください）";
    return eng ? "(The extension must be " + tail(ext, 4) + ", that of the chosen solver.)"
               : "（拡張子は " + tail(ext, 4) + " が必要です。選ばれている計算ソフトの拡張子です）";
  }
  if (s.solver.location_check && !s.solver.location_check(s, file))
    return eng ? "(Its folder is not fit.)" : "（フォルダが不適切です）";
  return {};
}

void touroku_bfile_Dyomi(Session& s, int k, const std::optional<std::string>& chosen) {
  if (k < 1 || k > 8) return;
  SolverState& sv = s.solver;
  SlotTable& st = sv.slot_tab;
  const auto uk = static_cast<std::size_t>(k);
  SlotRow& row = st.rows[uk];
  const int before = row.name_bg;
  auto finish = [&] { touroku_font_color_set(s, 100 + k); };
  if (!chosen) {
    row.name_bg = before;
    return finish();
  }
  // Converted before the checks so that the refusal, the stored slot file and the input folder all
  // use the same drive form.
  const std::string file = on_drive(s, *chosen);
  const std::string why = dyomi_refusal(s, file);
  if (!why.empty()) {
    s.ui.notice(model::Aname_A(file) +
                (s.app.eng_mode ? " Not aceptable file. " : " は適切な入力デ-タでありません。ファイルを正しく指定してください。") + why);
    row.name_bg = before;
    return finish();
  }
  st.slot_file[uk][1] = file;
  double& code = s.solver_pick.solver_code[uk];
  // With Marc chosen the file is not examined; otherwise its type sets the code, even over one
  // already in the slot.
  code = s.solver_pick.radio == SolverRadio::Marc ? model::code_of(model::Solver::Marc) : Input_type(s, file);
  st.input_folder = model::Dname_path_ya(file);
  if (rn_vetch_slot_register(s)) batch_panel2_visible(s);
  else st.panel2_shown = false;
  if (code == model::kNoSolver) {
    row.name_bg = kWhite;
    return finish();
  }
  const std::string label = solver_label(code);
  st.status_bar2 = file + " " + label;
  row.checked = row.check_shown = true;
  row.name = model::Aname_A(file);
  row.name_bg = RColor(255, 192, 203);
  row.label = label;
  // The current slot becomes the highest checked row: with 1, 2 and 5 checked it is 5. Row k was
  // checked just above, so the result is at least k.
  st.batch_slot = 0;
  for (int j = 1; j <= 8; ++j)
    if (st.rows[static_cast<std::size_t>(j)].checked) st.batch_slot = j;
  finish();
}

void touroku_font_color_set(Session& s, int code) {
  auto& rows = s.solver.slot_tab.rows;
  // A negative code skips this reset, so marking the running slot turns only its own row black and
  // leaves the other rows' font colours.
  if (code >= 0)
    for (int r = 1; r <= 8; ++r) rows[static_cast<std::size_t>(r)].name_font = rows[static_cast<std::size_t>(r)].make_font = kBlack;
  int c = kBlack;
  if (code >= 100 && code <= 110) c = RColor(155, 0, 0);
  if (code >= 200 && code <= 210) c = RColor(0, 155, 0);
  if (code >= 300 && code <= 310) c = RColor(200, 0, 0);
  // A newly saved deck in slot k makes the labels and sizes of the rows below it stale, so they
  // are emptied; for code 3 these are rows 4 to 8.
  if (code >= 1 && code <= 10)
    for (int r = code + 1; r <= 8; ++r) {
      rows[static_cast<std::size_t>(r)].label.clear();
      rows[static_cast<std::size_t>(r)].size.clear();
    }
  // The row number is in the last two digits: 203 gives 3, -4 gives 4, and 0 gives no row.
  const int r = std::abs(code) % 100;
  if (r >= 1 && r <= 8) rows[static_cast<std::size_t>(r)].name_font = c;
  if (code >= 1 && code <= 8) {
    rows[static_cast<std::size_t>(code)].name_bg = RColor(215, 235, 255);
    rows[static_cast<std::size_t>(code)].make_bg = RColor(215, 235, 255);
  }
  // Label and size follow the name's colours, and the file and time boxes follow make_bg. Setting
  // those followers elsewhere has no lasting effect; change name_font, name_bg or make_bg instead.
  for (int j = 1; j <= 8; ++j) {
    SlotRow& row = rows[static_cast<std::size_t>(j)];
    row.label_font = row.size_font = row.name_font;
    row.label_bg = row.size_bg = row.name_bg;
    row.file_bg = row.make_bg;
    row.time_bg = row.file_bg;
  }
}

void batch_panel2_visible(Session& s) {
  SlotTable& st = s.solver.slot_tab;
  // Only ever switches the panel on; hiding it is left to the callers.
  if (rn_vetch_slot_register(s) && st.panel_shown && kantai_kaiseki_check(s)) st.panel2_shown = true;
}

void touroku_check(Session& s, int k) {
  (void)k;
  if (rn_vetch_slot_register(s)) batch_panel2_visible(s);
}

std::string solver_ql_missing_text(const Session& s) {
  return s.app.eng_mode ? "Solver has not set" : "ソルバー Q-Larin 未設定です";
}

bool solver_ql_check(Session& s) {
  // Judged by the length of the path alone, without a look at the disk.
  if (s.solver_pick.e_qlarin.size() > 10) return true;
  s.ui.notice(solver_ql_missing_text(s));
  return false;
}

}  // namespace kv::solver
