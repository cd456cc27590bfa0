/*
 * Runs the checked solver slots one after another and shows each outcome in its row. batch_Start
 * settles the slot's solver code, has solver_ex_check confirm the installation, gets the batch
 * file made, starts keisan and lets ktemp_check judge the result file; jpeg_make then renames the
 * picture and, in the RNVetch edition, stress_stage follows. The slot table, solver_code and
 * stop_flag in the session carry the state between these steps. ktemp_check relies on run_ticks2
 * and deck_nodes having been set for the slot beforehand.
 */
#include "solver/run_series.h"

#include <chrono>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "common/waits.h"
#include "model/path_names.h"
#include "model/solver_codes.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/clock.h"
#include "platform/english_words.h"
#include "platform/paths.h"
#include "session/session.h"
#include "solver/batch_files.h"
#include "solver/front_files.h"
#include "solver/input_type.h"
#include "solver/install_detect.h"
#include "solver/marker.h"
#include "solver/run_files.h"
#include "solver/run_slot.h"
#include "solver/slot_register.h"
#include "solver/solver_files.h"
#include "solver/solver_panel.h"
#include "solver/solver_state.h"
#include "solver/stress_stage.h"

namespace kv::solver {
namespace {

namespace fs = std::filesystem;


// A run that failed: a red row, like a result that does not fit.
const int kFailedRow = model::RColor(255, 0, 0);

// The first two letters decide, so "No use" and "no" both read as "no", the mode that switches a
// program off.
std::string mode_of(const std::string& combo) { return model::lower_copy(std::string_view(combo).substr(0, 2)); }

// A size field that already shows a result size: two or more digits.
bool shows_size(const std::string& t) {
  std::string d;
  for (char c : t)
    if (c != ' ') d += c;
  // A single digit does not count, so the blank-padded 0 that size_text gives for a missing result
  // may be replaced by the stop text.
  if (d.size() < 2) return false;
  for (char c : d)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::string autodesk_nei(Session& s) {
  installed(s);
  std::string d = s.solver.install.e_nei;
  if (!d.empty() && !platform::is_path_separator(d.back())) d += '\\';
  if (d.size() < 3) return "";
  if (file_exists(s, d + "nastran.exe")) return "(NEi)Autodesk_Nastran";
  if (file_exists(s, d + "nastrancmd.exe")) return "_Nastran_";
  return "";
}

// Decides whether the solver of a code is installed, by the folders and files its settings point
// to. Many codes are compared without their sign, but Marc and ABAQUS are compared as given, so
// their negative forms do not match here.
bool solver_ex_check(Session& s, double code) {
  SolverState& sv = installed(s);
  using model::Solver;
  using model::code_of;
  const double a = std::fabs(code);
  if (a == code_of(Solver::Other) || code == code_of(Solver::Marc)) return true;
  if (model::is_nisa(a)) {
    const InstallState& in = sv.install;
    if (sv.c_nis == kNisEntries[0] && (folder_exists(s, in.program_files_x86 + "\\EMRC") || folder_exists(s, in.program_files_x86 + "\\NISA") ||
                                       folder_exists(s, in.program_files.substr(0, 2) + "\\NISA")))
      return true;
    if (!sv.panel.e_nis.empty() && (folder_exists(s, sv.panel.e_nis) || file_exists(s, sv.panel.e_nis))) return true;
    return sv.c_nis == kNisEntries[4] && folder_exists(s, in.program_files.substr(0, 3) + "NISAVERFV17\\");
  }
  if (code == code_of(Solver::Abaqus)) {
    const std::string& e = sv.e_abaq;
    const bool no_folder = e.find('\\') == std::string::npos;
    // With a SIMULIA folder present, a bare name without a backslash is turned down with a request
    // for the full path; in batch mode the refusal is silent.
    if (folder_exists(s, sv.install.program_files.substr(0, 3) + "SIMULIA\\") && no_folder) {
      if (!s.app.batch_mode) s.ui.notice(platform::in_language(s.app.eng_mode, "abaq682.exe など　対象ファイルを　フルパス指定して下さい"));
      return false;
    }
    return !e.empty() && (file_exists(s, e + ".exe") || file_exists(s, e));
  }
  if (model::is_calculix_deck(a)) {
    const CalculixSetup& c = sv.calculix;
    bool found = false;
    // Both programs are looked at and one found is enough; a program in mode "no" or with an empty
    // path is passed over.
    for (const auto& [mode, path] : {std::pair{mode_of(c.c_cal), c.e_cal}, std::pair{mode_of(c.c_spooles), c.e_spooles}}) {
      if (mode == "no" || path.empty()) continue;
      // Without ".exe" or ".bat" the program itself counts when it is executable.
      if (ends_ci(path, ".exe") || ends_ci(path, ".bat") ? file_exists(s, path)
                                                          : file_exists(s, path + ".bat") || file_exists(s, path + ".exe") ||
                                                                file_exists(s, path))
        found = true;
    }
    if (!found && !s.app.batch_mode && mode_of(c.c_cal) == "no" && mode_of(c.c_spooles) == "no")
      s.ui.notice(s.app.eng_mode ? "Setting of solver CalculiX is not correct." : "CalculiX　設定ミス可能性あり。 ");
    return found;
  }
  // 57 with any CalculiX option: 57.2 give or take 0.21.
  const double frontistr_calculix = model::with_calculix_option(Solver::FrontistrCalculix, 2);
  // 57.0 and 57.4 both lie 0.2 from the middle value, and the extra 0.01 absorbs floating-point
  // rounding.
  if (a == code_of(Solver::Frontistr) || a == code_of(Solver::FrontistrHeat) || a == code_of(Solver::FrontistrNastran) ||
      std::fabs(a - frontistr_calculix) <= 0.21) {
    if (sv.c_front == 0) return front_exe_check(s);
    return front_exe_check(s) && file_exists(s, sv.slot_tab.slot_batch_make[10]);
  }
  return other_solver_ex_check(s, code);
}

// Unchecks the slots from kx on after a stop: kx itself is marked as stopped in pink, the later
// ones as not run in white, and the text for the notice is returned. A row that already shows a
// size of two or more digits keeps it.
std::string check_hazusi(Session& s, int kx) {
  SlotTable& st = s.solver.slot_tab;
  for (int i = kx; i <= 8; ++i) {
    SlotRow& row = st.rows[static_cast<std::size_t>(i)];
    if (!row.check_shown || !row.checked) continue;
    const char* text = i == kx ? " 停止" : " 未実施";
    row.name_bg = i == kx ? model::RColor(255, 192, 203) : kWhite;
    row.time = text;
    if (!shows_size(row.size)) row.size = text;
    row.checked = false;
  }
  for (int i = 1; i <= 8; ++i) {
    SlotRow& row = st.rows[static_cast<std::size_t>(i)];
    row.label_bg = row.size_bg = row.name_bg;
    paint_second_panel(s, row, s.app.edition == Edition::RNVetch ? row.static_bg : row.make_bg);
  }
  return "（チェックマ-クは外れますが、登録-" + std::to_string(kx) + " 以降の計算未完）";
}

// Only three kinds of heat run qualify, and only in this edition. ktemp_check uses the answer to
// keep the slot checked and to test the size of its result.
bool follows_stress_stage(const Session& s, int code) {
  using model::Solver;
  return s.app.edition == Edition::RNVetch &&
         (model::is_solver(code, Solver::NisaHeat3) || model::is_solver(code, Solver::NastranHeat) || model::is_frontistr_heat(code));
}

// Judges the run of slot k by its result file and fills in the row. Outside the RNVetch edition a
// missing marker means the file is not looked at: the size stays 0, its text empty, and the row
// turns magenta.
void ktemp_check(Session& s, int k) {
  using model::Solver;
  SolverState& sv = s.solver;
  SlotTable& st = sv.slot_tab;
  const auto uk = static_cast<std::size_t>(k);
  SlotRow& row = st.rows[uk];
  const int code = static_cast<int>(std::lround(s.solver_pick.solver_code[uk]));
  double size = 0;
  std::string size_text;
  std::string label = row.time.substr(0, 4);
  if (marker_exists(s) || s.app.edition == Edition::RNVetch) {
    if (auto f = existing_file(s, st.slot_file[uk][2])) {
      std::error_code ec;
      const auto bytes = fs::file_size(*f, ec);
      const auto written = fs::last_write_time(*f, ec);
      size = ec ? 0 : static_cast<double>(bytes) / 1000;
      // The sibling solver's results may be older when its listings are not kept.
      const int limit = sv.files.copy_lst == 1 && s.solver_pick.radio == SolverRadio::Qlarin ? 360 : 40;
      // The age is cut to whole seconds on the file clock. With the limit 40, a result 40.9
      // seconds old still counts, while one 41 seconds old is treated as no result.
      const auto age = std::chrono::duration_cast<std::chrono::seconds>(fs::file_time_type::clock::now() - written);
      if (age.count() > limit) size = 0;
    }
    // Only the text is rounded: 300 bytes show as 0 but leave size at 0.3, so the row is still
    // coloured as having a result.
    size_text = solver::size_text(std::lrint(size));  // halves to even
    const int ms = model::Time_Time_sum(platform::clock_ms(), sv.run_ticks2);
    switch (model::solver_named(code)) {
      case Solver::Nisa:
      case Solver::NisaHeat: label = "NISA"; break;
      case Solver::NisaHeat3: label = "NiSA"; break;
      case Solver::Nastran:
      case Solver::NastranHeat: label = "NEi"; break;
      case Solver::Marc: label = "Marc"; break;
      case Solver::Elf: label = "ELF"; break;
      case Solver::Abaqus: label = "ABAQ"; break;
      case Solver::Calculix: label = "Cal"; break;
      case Solver::Frontistr:
      case Solver::FrontistrHeat:
      case Solver::FrontistrCalculix:
      case Solver::FrontistrNastran: label = "Frt"; break;
      case Solver::Qlarin: label = "Qlarin"; break;
      default: break;
    }
    row.time = " " + label + " " + app::Time_Time_S100(s, -ms);
    row.name = model::Aname_A(st.slot_file[uk][1]) + "→" + model::Aname_A(st.slot_file[uk][2]);
  }
  const bool stress_follows = follows_stress_stage(s, code);
  row.size = size_text;
  // A finished slot does not run again, unless its stress stage is still to run.
  if (!(st.panel2_shown && st.radio_stress && stress_follows)) row.checked = false;
  const int aqua = model::RColor(0, 255, 255);
  int colour = size != 0 ? aqua : model::RColor(255, 50, 255);
  if (st.panel2_shown && stress_follows && st.deck_nodes[uk] >= 0) {
    // The result's size against the node count of this slot's own deck.
    const double r = size / (st.deck_nodes[uk] + 0.1);
    // r is kilobytes per node; the added 0.1 avoids a division by zero for a deck without nodes. A
    // NisaHeat3 result of 3000 kB for 10000 nodes gives about 0.30, between 0.23 and 0.5, and
    // passes; 1500 kB gives 0.15 and turns the row red.
    const auto [lo, hi] = model::is_solver(code, Solver::NisaHeat3)     ? std::pair{0.23, 0.5}
                          : model::is_solver(code, Solver::NastranHeat) ? std::pair{0.28, 1.0}
                                                                        : std::pair{0.09, 0.2};
    colour = r > lo && r < hi ? aqua : model::RColor(255, 0, 0);
    if (colour != aqua) {
      // batch_Start has already passed its own stop test for this slot, so the flag takes effect
      // on the slots after it, which are skipped.
      s.app.stop_flag = true;
      if (model::lower_copy(label) == "nei" && k <= 7) {
        SlotRow& next = st.rows[uk + 1];
        next.name = s.app.eng_mode ? "NEi Nastran heat run gave no usable result" : "NEi Nastran 伝熱計算の結果が不適切です";
        next.time = label;
        next.name_bg = next.size_bg = next.label_bg = model::RColor(255, 155, 0);
      }
    } else {
      prepare_stress_stage(s, k);
      row.static_name = model::Aname_A(st.slot_file[uk][3]);
      row.static_bg = kWhite;
    }
  }
  row.name_bg = row.size_bg = colour;
  // The time boxes follow the size boxes; the size box is back.
  s.part<RunRows>().running[uk] = false;
  for (SlotRow& r : st.rows) r.label_bg = r.size_bg;
}

namespace {
// The picture from's new name to: loaded, saved under the new name and removed.
void move_picture(Session& s, const std::string& from_path, const std::string& to_path) {
  auto from = existing_file(s, from_path);
  auto to = platform::to_native_path(to_path, s.app.drive_root);
  if (!from || !to || to->empty()) return;
  std::error_code ec;
  fs::rename(*from, platform::resolve_case_insensitive(*to, s.app.folder_listings), ec);
}
}  // namespace

// The padding shrinks as the digits grow: 950 gets three blanks, 4200 two and 12345 one.
// shows_size drops these blanks before it counts digits.
std::string size_text(long kb) { return (kb <= 999 ? "   " : kb <= 9999 ? "  " : " ") + std::to_string(kb); }

void jpeg_make(Session& s, int k) {
  const auto uk = static_cast<std::size_t>(k);
  const std::string& deck = s.solver.slot_tab.slot_file[uk][1];
  if (deck.size() < 4) return;
  const int code = static_cast<int>(std::lround(s.solver_pick.solver_code[uk]));
  // Four characters are cut off as the extension: part.nas becomes part, and a NastranHeat run has
  // part_temp.jpg renamed to part_NEiH.jpg.
  const std::string stem = deck.substr(0, deck.size() - 4);
  const std::string suffix = model::is_nisa_heat(code)                              ? "_heat.jpg"
                             : model::is_solver(code, model::Solver::NastranHeat) ? "_NEiH.jpg"
                                                                                  : ".jpg";
  move_picture(s, stem + "_temp.jpg", stem + suffix);
}

void jpeg_make_2(Session& s, int k) {
  if (k < 1 || k > 8) return;
  const auto& slot = s.solver.slot_tab.slot_file[static_cast<std::size_t>(k)];
  const std::string &heat = slot[2], &stress = slot[3];
  if (heat.size() < 4 || stress.size() < 4) return;
  // 17 is the nine characters of ".vis_psf." plus eight after them, so part.vis_psf.0000.inp leads
  // to part.jpg. Other heat results lose just their last four characters.
  const bool front = heat.size() >= 17 && model::lower_copy(heat.substr(heat.size() - 17, 9)) == ".vis_psf.";
  const std::string from = (front ? heat.substr(0, heat.size() - 17) : heat.substr(0, heat.size() - 4)) + ".jpg";
  move_picture(s, from, stress.substr(0, stress.size() - 4) + ".jpg");
}

void batch_Start(Session& s) {
  using model::Solver;
  SolverState& sv = installed(s);
  SlotTable& st = sv.slot_tab;
  const bool eng = s.app.eng_mode;
  s.app.stop_flag = false;
  if (sv.series_lock) sv.series_lock(s);
  s.status.stop_button_shown = true;
  sv.stop_marker_armed = true;
  for (int k = 1; k <= 8; ++k) {
    const auto uk = static_cast<std::size_t>(k);
    SlotRow& row = st.rows[uk];
    if (s.app.stop_flag || !row.check_shown || !row.checked) continue;
    // This is a reference: the code settled below is stored in solver_pick, where ktemp_check and
    // jpeg_make read it again.
    double& code = s.solver_pick.solver_code[uk];
    if (code <= model::kNoSolver || s.app.edition == Edition::RNVetch || model::is_solver(std::lround(code), Solver::Calculix))
      code = Input_type(s, st.slot_file[uk][1]);
    // In the model-generator edition a plain FrontISTR slot is a heat run
    // followed by a CalculiX stress stage.
    if (s.app.edition == Edition::RNVetch && code == model::code_of(Solver::Frontistr)) code = model::code_of(Solver::FrontistrCalculix);
    // A missing solver ends the whole series, not this slot alone; the green row and both status
    // texts tell of it.
    if (!solver_ex_check(s, code)) {
      char shown[32];
      std::snprintf(shown, sizeof shown, "%g", code);
      // The NEi Nastran choice names its engine.
      const std::string name = s.solver_pick.radio == SolverRadio::Nei ? "AutoDesk(NEi)Nastran" + sv.install.c_nei : std::string();
      const std::string text = eng ? " Solver " + name + " Does not Exist."
                                   : " 計算ソフト " + name + " がインストールされていません。ソルバー設定に問題があります。" + shown;
      st.status_bar2 = text;
      s.status.status_bar3_panel1 = text;
      row.name_bg = model::RColor(0, 128, 0);
      touroku_font_color_set(s, 0);
      solve_panel_set(s);
      break;
    }
    before_batch_file(s, k);
    Make_BatchFile(s, k);
    after_batch_file(s, k);
    // NASTRAN and FrontISTR decks are read node-only: the result check
    // measures the result against this deck's node count.
    const long rounded = std::lround(code);
    // -1 means not counted, and ktemp_check then leaves out the size-per-node test. Without this
    // reset a count from an earlier run of the slot would be used.
    st.deck_nodes[uk] = -1;
    const auto read_nodes = [&](SolverState::DeckKind kind) {
      // The reader's count is taken from the session's own model, whose counts are overwritten
      // here; zeroing them first keeps an old count from passing as this deck's.
      s.model.node_count = s.model.elem_count = 0;
      if (!sv.read_deck_nodes) return;
      sv.read_deck_nodes(s, st.slot_file[uk][1], kind);
      st.deck_nodes[uk] = s.model.node_count;
    };
    if (model::is_nastran(std::fabs(code))) {
      read_nodes(SolverState::DeckKind::Nastran);
      sv.b_teisi = "** " + autodesk_nei(s) + " **";
    }
    if (model::is_frontistr(rounded)) read_nodes(SolverState::DeckKind::Frontistr);
    switch (model::solver_named(rounded)) {
      case Solver::Abaqus: sv.b_teisi = "** ABAQUS **"; break;
      case Solver::Marc: sv.b_teisi = "** MARC **"; break;
      case Solver::Elf: sv.b_teisi = "** ELF **"; break;
      case Solver::Qlarin: sv.b_teisi = "**  Q-Larin  **"; break;
      default: break;
    }
    sv.b_teisi_2 = "*****   " + sv.b_teisi + "   *****";
    sv.b_teisi_shown = true;
    if (sv.slot_starting) sv.slot_starting(s);
    // Taken right before the run, so the elapsed time worked out in ktemp_check leaves out making
    // the batch file and reading the deck.
    sv.run_ticks2 = platform::clock_ms();
    if (s.script.err_flag) break;
    const RunEnd end = keisan(s, k);
    if (s.app.stop_flag) {
      s.ui.notice(platform::worded(s.app.eng_mode, "計算を停止させました%1",
                                   {(s.app.edition == Edition::RNVetch ? std::string() : check_hazusi(s, k))}));
      break;
    }
    if (end == RunEnd::Refused) continue;  // the row shows why; the next slot runs
    // This comes before the Failed case because it resets the row's check mark, running flag and
    // colours; the failure text and red then go on top.
    ktemp_check(s, k);
    if (end == RunEnd::Failed) {
      // The message line holds the solver's error; the row names the failure
      // and nothing follows from it.
      SlotRow& row = st.rows[static_cast<std::size_t>(k)];
      row.name = model::Aname_A(st.slot_file[static_cast<std::size_t>(k)][1]) + (eng ? "  failed: " : "  計算失敗: ") + sv.run_failure;
      row.size = eng ? " failed" : " 失敗";
      row.name_bg = row.size_bg = row.label_bg = kFailedRow;
      continue;
    }
    jpeg_make(s, k);
    if (s.app.edition == Edition::RNVetch && !stress_stage(s, k)) break;
    if (s.script.err_flag) break;
  }
  // Series end.
  s.part<RunRows>().running.fill(false);
  // Each break out of the loop arrives here too, so the stop button, the lock and the marker flag
  // set at the start are undone after a stop or an error as well.
  s.status.stop_button_shown = false;
  sv.b_teisi_shown = sv.b_teisi_2_shown = false;
  if (model::lower_copy(sv.b_teisi) == "stop") Delete_KTDir(s);
  if (sv.series_unlock) sv.series_unlock(s);
  sv.stop_marker_armed = false;
}

}  // namespace kv::solver
