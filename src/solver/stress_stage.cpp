/*
 * Runs the thermal-stress stage that follows a slot's heat-transfer run. prepare_stress_stage
 * reads the heat result, has the stress deck written and gets a batch script made for the solver.
 * stress_stage then decides whether the slot runs, keisan_2 starts the script and waits for the
 * completion marker, and ktemp_check2 judges the result by its size per node and may delete the
 * heat result. Entries 2 to 4 of the slot's files (heat result, stress deck, stress result) link
 * these steps, so the preparation has to come first. Read_KtempR stands apart: it shows a step
 * result while a Q-Larin run is still going.
 */
#include "common/waits.h"
#include "common/window_asks.h"
#include "import/reader_state.h"
#include "model/solver_codes.h"
#include "platform/english_words.h"
#include "solver/emergency_buttons.h"
#include "solver/stress_stage.h"

#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "import/deck_state.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/clock.h"
#include "session/session.h"
#include "solver/batch_files.h"
#include "solver/calculix_setup.h"
#include "solver/input_type.h"
#include "solver/install_detect.h"
#include "solver/marker.h"
#include "solver/nastran_setup.h"
#include "solver/run_series.h"
#include "solver/run_slot.h"
#include "solver/solver_files.h"
#include "solver/solver_panel.h"
#include "solver/solver_state.h"
#include "solver/step_copies.h"

namespace kv::solver {
namespace {

namespace fs = std::filesystem;

const int kAqua = model::RColor(0, 255, 255);
const int kRed = model::RColor(255, 0, 0);

// Cuts a dot and three letters by length alone, without looking at them; a shorter path gives an
// empty string.
std::string base_of(const std::string& p) { return p.size() >= 4 ? p.substr(0, p.size() - 4) : std::string(); }
// Cuts 17 characters off a FrontISTR result path to get back to its stem. The ending is not
// checked, and a shorter path gives an empty string, leaving the callers with a bare suffix as the
// name.
std::string without_vis(const std::string& p) { return p.size() >= 17 ? p.substr(0, p.size() - 17) : std::string(); }

// The name holds no slot number, so each script written here replaces the one before. A slot's
// stage must run before the next slot's script is made.
std::string second_batch(const Session& s) { return s.app.work_folder + "kesto_bat2.sh"; }

// Seconds of the wait after the copy: the copy box's first character when it is a digit.
std::string copy_wait(const Session& s) {
  // "3 sec" gives "3", "12" gives "1", and an empty or wordy text gives "1".
  const std::string& t = s.solver.bch_wait_text;
  return !t.empty() && t[0] >= '0' && t[0] <= '9' ? t.substr(0, 1) : "1";
}

void paint_stress_row(SlotRow& row, int colour) { row.static_bg = row.static_size_bg = row.static_time_bg = colour; }

}  // namespace

// Writes the CalculiX script for the stress deck in slot[3] and puts the expected .frd path into
// slot[4]. The solver works either on a copy named ktemp in the work folder or directly beside the
// deck.
void Make_batchfile2_cal_front(Session& s, int k) {
  if (k < 1 || k > 8) return;
  SolverState& sv = s.solver;
  const auto uk = static_cast<std::size_t>(k);
  auto& slot = sv.slot_tab.slot_file[uk];
  const std::string& work = s.app.work_folder;
  const std::string stress = slot[3];
  const std::string b = base_of(stress);
  const std::string r1 = b + ".frd", r2 = b + ".dat", r3 = b + ".dat.ref";
  // Files the deck names by relative paths lie beside it, not beside a copy.
  const bool copy = model::cal_copy(sv.bch_wait, sv.bch_wait_text) && !names_relative_files(s, stress);
  const std::string p = define_bexe(s);
  const CalculixLines cl = calculix_lines(s, p, s.solver_pick.solver_code[uk], r1);

  // Collects a mismatch between the chosen equation solver (2 Spooles, 3 Pardiso, 4 Pastix) and
  // what the chosen CalculiX build offers. The tests are not exclusive: a later match replaces an
  // earlier text. Nothing is stopped here, as the text is acted on only after the script is
  // written.
  std::string refusal;
  if (cl.ge_oss && s.solver_pick.combo_static == 3) refusal = "Cannot do Pardiso  because Solver is calculix-ge-oss.";
  if (cl.ge_oss && s.solver_pick.combo_static == 4) refusal = "Cannot do Pastix   because Solver is calculix-ge-oss.";
  if (cl.pardiso && s.solver_pick.combo_static == 2) refusal = "Cannot do Spooles because Solver is 12_win64_pard or 12_win64_mkl.";
  if (cl.pardiso && s.solver_pick.combo_static == 4) refusal = "Cannot do pastix  because Solver is 12_win64_pard or 12_win64_mkl.";
  if (!cl.pardiso && s.solver_pick.combo_static == 3) refusal = "Cannot do Pardiso because Solver is not Pardiso.";

  // CalculiX takes a job name without ".inp", hence the bare "ktemp" or the deck's path without
  // its extension.
  const std::string run = sh_path(s, program_path(p)) + " " + (copy ? std::string("ktemp") : sh_path(s, b));
  std::vector<std::string> out = cl.head;
  out.push_back(sh_drive_line(s));
  if (copy) {
    out.push_back(sh_cd_line(s, without_trailing_separator(work)));
    if (!cl.env.empty()) out.push_back(cl.env);
    // Leftovers go first, so that a ktemp.frd from an earlier run cannot be copied back as this
    // run's result. The old marker goes too, since it would end the wait at once.
    out.push_back("rm -f " + sh_folder(s, work) + "ktemp.*");
    out.push_back(sh_remove_line(s, marker_path(s)));
    out.push_back(sh_copy_line(s, stress, work + "ktemp.inp"));
    out.push_back("sleep " + copy_wait(s));
    out.push_back(run);
    // Earlier results beside the deck are removed before the copy back. If the solver made no
    // ktemp.frd, none is left there and the marker line below, which depends on that file, does
    // nothing.
    for (const std::string* r : {&r1, &r2, &r3}) out.push_back(sh_remove_line(s, *r));
    out.push_back(sh_copy_line(s, work + "ktemp.frd", r1));
    out.push_back("sleep 1");
    if (!cl.conv.empty()) out.push_back(cl.conv);
    out.push_back(sh_if_exists(s, r1, sh_marker_line(s, r1)));
  } else {
    out.push_back(sh_cd_line(s, without_trailing_separator(model::Dname_path_ya(stress))));
    out.push_back(sh_remove_line(s, marker_path(s)));
    if (!cl.env.empty()) out.push_back(cl.env);
    out.push_back(run);
    // The solver's work files go before the marker: the marker is the last line.
    for (const char* e : {".dat", ".cvg", ".sta"}) out.push_back(sh_remove_line(s, b + e));
    if (!cl.conv.empty()) out.push_back(cl.conv);
    out.push_back(sh_marker_line(s, r1));
  }
  slot[4] = r1;
  write_batch_lines(s, second_batch(s), out);
  // In batch mode a refusal passes silently and the script stands as written. Otherwise the user
  // gets the notice and the solver panel, and the stop flag makes stress_stage return before it
  // starts anything.
  if (refusal.empty() || s.app.batch_mode) return;
  s.ui.notice(refusal);
  solve_panel_set(s);
  sv.a_panel_shown = true;
  s.app.stop_flag = true;
}

// Writes the FrontISTR script. It runs on ktemp.msh and ktemp.cnt in the work folder and copies
// the results back beside the deck. The name in slot[3] is replaced by one built from the heat
// deck: "a.inp" gives "a_f.msh", with "a_f.cnt" as its control file.
void Make_batchfile2_front(Session& s, int k) {
  if (k < 1 || k > 8) return;
  SolverState& sv = installed(s);
  const auto uk = static_cast<std::size_t>(k);
  auto& slot = sv.slot_tab.slot_file[uk];
  const auto& opt = sv.slot_tab.slot_solver_opt[uk];
  const std::string& work = s.app.work_folder;
  const std::string b = base_of(slot[1]);
  slot[3] = b + "_f.msh";
  // The marker depends on the work-folder file, not on the copy beside the deck.
  const auto marker_for = [&](const std::string& e) { return sh_if_exists(s, work + "ktemp" + e, sh_marker_line(s, work + "ktemp" + e)); };
  std::vector<std::string> out;
  out.push_back(sh_cd_line(s, without_trailing_separator(work)));
  out.push_back(sh_copy_line(s, slot[3], work + "ktemp.msh"));
  out.push_back(sh_copy_line(s, b + "_f.cnt", work + "ktemp.cnt"));
  // hecmw_ctrl.dat is named without a folder, so the change to the work folder must come before
  // this line.
  out.push_back(sh_path(s, program_path(sv.install.e_front)) + " hecmw_ctrl.dat");
  // Options 1 and 2 are the endings of the result files. With option 1 empty, deck "a.inp" gets
  // "a.res.0.1" as the result in slot[4].
  const std::string first = opt[1].empty() ? ".res.0.1" : opt[1];
  slot[4] = b + first;
  // The results go back beside the deck, where the result check and the
  // readers look, before the marker says the stage is over.
  for (const std::string& e : {first, opt[2]})
    if (!e.empty()) out.push_back(sh_if_exists(s, work + "ktemp" + e, sh_copy_line(s, work + "ktemp" + e, b + e)));
  // Without option 1 the default result's marker line stands before option 2's.
  if (opt[1].empty() && !opt[2].empty()) out.push_back(marker_for(first));
  // Option 1 sets slot[4] to the value it already has; option 2 fills slot[5] with the second
  // result.
  for (std::size_t j = 1; j <= 2; ++j) {
    if (opt[j].empty()) continue;
    out.push_back(marker_for(opt[j]));
    slot[3 + j] = b + opt[j];
  }
  write_batch_lines(s, second_batch(s), out);
}

// Turns the heat result in slot[2] into a stress deck and a script. Slots whose code is no heat
// solver known here leave early, with only the readers' result file changed.
void prepare_stress_stage(Session& s, int k) {
  if (k < 1 || k > 8) return;
  SolverState& sv = s.solver;
  const auto uk = static_cast<std::size_t>(k);
  auto& slot = sv.slot_tab.slot_file[uk];
  const StressSeams& seam = sv.stress;
  const std::string r = slot[2];
  s.readers.result_file = r;
  using model::Solver;
  const int code = static_cast<int>(std::lround(s.solver_pick.solver_code[uk]));
  if (!model::is_solver(code, Solver::NastranHeat) && !model::is_frontistr_heat(code)) return;
  // The heat result has to be read before a writer runs, because the stress decks are made from
  // it.
  if (seam.read_heat_result) seam.read_heat_result(s, r, code);
  if (seam.show_temperatures) seam.show_temperatures(s, code);
  // A writer that is not installed is skipped, yet the deck name and the script are still made.
  // The first two cases hand the writer the heat result's path, the last two the path of the deck
  // to write.
  const auto write = [&](const std::function<bool(Session&, const std::string&)>& writer, const std::string& path) {
    if (writer) writer(s, path);
  };
  switch (model::solver_named(code)) {
    case Solver::NastranHeat:
      write(seam.output_stress_nei, r);
      slot[3] = (r.size() >= 8 ? r.substr(0, r.size() - 8) : std::string()) + "NEiS.nas";
      Make_BatchFile2_Nei(s, k);
      break;
    case Solver::FrontistrHeat:
      write(seam.output_stress_front, r);
      slot[3] = without_vis(r) + "_s.msh";
      Make_batchfile2_front(s, k);
      break;
    case Solver::FrontistrCalculix: {
      const std::string& named = sv.stress_name;
      // The deck name from the panel counts only while it is shown and ends in ".inp". It is
      // appended to the stem like the default "_S.inp", so it acts as an ending, not as a full
      // path.
      const bool own = sv.stress_name_shown && ends_ci(named, ".inp");
      slot[3] = without_vis(r) + (own ? named : std::string("_S.inp"));
      write(seam.output_stress_calculix, slot[3]);
      Make_batchfile2_cal_front(s, k);
      s.solver_pick.radio = SolverRadio::Calculix;
      solve_color_set(s);
      break;
    }
    case Solver::FrontistrNastran:
      slot[3] = without_vis(r) + "_frtS.nas";
      write(seam.output_stress_nei, slot[3]);
      Make_BatchFile2_Nei(s, k);
      s.solver_pick.radio = SolverRadio::Nei;
      solve_color_set(s);
      break;
    default: break;
  }
}

// Tells which solver does the stress run after a given heat code. The FrontISTR with CalculiX code
// is rounded first, because its fraction carries the chosen option. A code not matched here gives
// kNoSolver, and stress_stage then starts nothing.
int stress_kind(double code) {
  using model::Solver;
  using model::code_of;
  if (model::is_nisa_heat(code)) return code_of(Solver::Nisa);
  if (code == code_of(Solver::NastranHeat) || code == code_of(Solver::FrontistrNastran)) return code_of(Solver::Nastran);
  if (std::lround(code) == code_of(Solver::FrontistrCalculix)) return code_of(Solver::Calculix);
  return model::kNoSolver;
}

// Gives false only when the user or a refusal has stopped the series. A slot with no stage to run
// gives true, so the series goes on.
bool stress_stage(Session& s, int k) {
  SolverState& sv = s.solver;
  SlotTable& st = sv.slot_tab;
  const auto uk = static_cast<std::size_t>(k);
  if (!st.radio_stress) return true;
  using model::Solver;
  using model::is_solver;
  // Both values are taken now because keisan_2 overwrites the slot's solver code with that of the
  // stress deck.
  const double code = s.solver_pick.solver_code[uk];
  const int kind = stress_kind(code);
  const std::string& deck = st.slot_file[uk][3];
  // Cleared so that a count from an earlier run cannot be used to judge this result.
  st.stress_nodes[uk] = -1;
  if (is_solver(std::lround(code), Solver::FrontistrCalculix)) {
    s.model.node_count = 0;
    if (sv.stress.read_stress_deck) {
      sv.stress.read_stress_deck(s, deck);
      st.stress_nodes[uk] = s.deck.deck_node_count;
    }
    // The option is recognised by exact comparison with the code built the same way, so the
    // unrounded value is needed here.
    const auto option = [&](std::size_t item) { return code == model::with_calculix_option(Solver::FrontistrCalculix, item); };
    sv.b_teisi = option(1) ? "* CalculiX Cholesky *" : option(2) ? "* CalculiX Spooles *" : option(3) ? "* CalculiX PARDISO *" : "** CalculiX **";
  }
  if (is_solver(kind, Solver::Nastran) && sv.read_deck_nodes) {
    // The plausibility of a NASTRAN stress result is measured against this deck.
    s.model.node_count = 0;
    sv.read_deck_nodes(s, deck, SolverState::DeckKind::Nastran);
    st.stress_nodes[uk] = s.model.node_count;
  }
  const auto stopped = [&] {
    if (!s.app.stop_flag) return false;
    s.ui.notice(platform::in_language(s.app.eng_mode, "熱応力計算を停止させました"));
    return true;
  };
  // Catches a stop set before the run, such as a refused solver choice from the script writer; the
  // same test after keisan_2 catches one during it.
  if (stopped()) return false;
  const SlotRow& row = st.rows[uk];
  // All of these must hold: stress panel shown, the slot's box shown and ticked, a script present,
  // the right edition and a known stress solver.
  const bool runs = st.panel2_shown && row.check_shown && row.checked && file_exists(s, second_batch(s)) &&
                    s.app.edition == Edition::RNVetch && kind != model::kNoSolver;
  if (!runs) return true;
  s.status.stop_button_shown = true;
  sv.b_teisi_2 = "*****   " + sv.b_teisi + "   *****";
  // ktemp_check2 works out the elapsed time from this clock, so it is set right before the start.
  sv.run_ticks2 = platform::clock_ms();
  if (sv.slot_starting) sv.slot_starting(s);
  const bool ran = keisan_2(s, k, kind);
  if (stopped()) return false;
  // Called after a failed run too, so that the row is repainted and its box cleared; the ran flag
  // then protects the heat result from removal.
  ktemp_check2(s, k, kind, ran);
  jpeg_make_2(s, k);
  if (sv.stress.show_model) sv.stress.show_model(s);
  return true;
}

// Starts the stress script and waits for its end; true only when the run finished and passed its
// check. The solver kind comes in as an argument, as the slot's code changes on the way.
bool keisan_2(Session& s, int k, int kind) {
  SolverState& sv = s.solver;
  SlotTable& st = sv.slot_tab;
  const auto uk = static_cast<std::size_t>(k);
  const std::string b = second_batch(s);
  if (!file_exists(s, b)) {
    st.status_bar2 = "計算できません。伝熱計算に問題があります。";
    return false;
  }
  const std::string& deck = st.slot_file[uk][3];
  s.solver_pick.solver_code[uk] = Input_type(s, deck);  // the slot now carries the stress deck's kind
  SlotRow& row = st.rows[uk];
  using model::Solver;
  using model::is_solver;
  row.static_name = model::Aname_A(deck) + (is_solver(kind, Solver::Nisa)       ? " NISA2-STATIC"
                                           : is_solver(kind, Solver::Nastran)  ? " NEiNastran"
                                           : is_solver(kind, Solver::Calculix) ? " CalculiX"
                                                                               : "");
  st.status_bar2 = deck;
  paint_stress_row(row, model::RColor(255, 255, 155));
  row.static_size_shown = row.static_time_shown = false;
  Delete_KTDir(s);
  app::ask_main_window(s, &app::WindowAsks::set_busy, true);
  s.status.status_bar3_panel1 = "  熱応力計算を開始しました。";
  sv.b_teisi_shown = sv.b_teisi_2_shown = true;
  const std::string log = s.app.work_folder + "Rireki_F" + std::to_string(k) + ".txt";
  // Taken before the start, so that files written by this run can be told from older ones.
  const auto since = std::filesystem::file_time_type::clock::now();
  const int pid = start_sh(s, b, log);
  const EmergencyButtons& emergency = s.part<EmergencyButtons>();
  if (pid != 0 && emergency.show) emergency.show(s, true);
  // A process number of 0 means the script could not be started, and there is nothing to wait for.
  // During the wait, hiding the running banner is the signal to give up.
  RunEnd end = pid == 0 ? RunEnd::Refused : await_marker(s, pid, [&sv] { return !sv.b_teisi_2_shown; });
  if (emergency.show) emergency.show(s, false);
  if (end == RunEnd::Stopped) return false;
  end = check_run(s, end, pid, log, st.slot_file[uk][4], since);
  if (end == RunEnd::Failed) {
    app::ask_main_window(s, &app::WindowAsks::set_busy, false);
    return false;
  }
  // A refused start must not be reported as a completed calculation.
  if (end != RunEnd::Refused) s.status.status_bar3_panel1 = "  熱応力計算を完了しました。";
  app::ask_main_window(s, &app::WindowAsks::set_busy, false);
  return end == RunEnd::Finished;
}

void ktemp_check2(Session& s, int k, int kind, bool ran) {
  SolverState& sv = s.solver;
  SlotTable& st = sv.slot_tab;
  const auto uk = static_cast<std::size_t>(k);
  using model::Solver;
  using model::is_solver;
  SlotRow& row = st.rows[uk];
  const auto& slot = st.slot_file[uk];
  long size = 0;
  std::string size_text, time_text;
  // Without the marker the size stays 0 and the texts stay blank, so the ratio below is 0 and a
  // result of any of the three kinds is judged unfit.
  if (marker_exists(s)) {
    const int ms = model::Time_Time_sum(platform::clock_ms(), sv.run_ticks2);
    time_text = std::string(is_solver(kind, Solver::Nisa)       ? "NISA "
                            : is_solver(kind, Solver::Nastran)  ? "NeiNAS "
                            : is_solver(kind, Solver::Calculix) ? "CalculiX "
                                                                : "") +
                app::Time_Time_S100(s, -ms);
    if (auto f = existing_file(s, slot[4])) {
      std::error_code ec;
      const auto bytes = fs::file_size(*f, ec);
      // In thousands of bytes: 1,234,567 bytes give 1235.
      size = ec ? 0 : std::lround(static_cast<double>(bytes) / 1000);
    }
    size_text = std::to_string(size);
    row.static_size_shown = row.static_time_shown = true;
    row.static_name = model::Aname_A(slot[3]) + "→" + model::Aname(slot[3]) + (is_solver(kind, Solver::Calculix) ? ".frd" : ".out");
    row.static_time = time_text;
  }
  row.static_size = size_text + "  ";
  // stress_stage requires the tick, so this slot will not run its stress stage again until it is
  // ticked anew.
  row.checked = false;
  int colour = kAqua;
  if (st.panel2_shown && s.app.edition == Edition::RNVetch) {
    // The count read before the run is preferred, as the deck state may have changed since. The
    // added 0.1 keeps a count of 0 from dividing by zero and hardly shifts the rest: size 1000
    // over 800 nodes gives about 1.25.
    const int nodes = st.stress_nodes[uk] >= 0 ? st.stress_nodes[uk] : s.deck.deck_node_count;
    const double r = static_cast<double>(size) / (nodes + 0.1);
    bool fits = true;
    // Each solver has its own plausible bands of size per node. For NISA they are about 0.79 to
    // 0.91 and 1.46 to 1.60.
    if (is_solver(kind, Solver::Nisa)) fits = std::fabs(r - 0.85) < 0.06 || std::fabs(r - 1.53) < 0.07;
    if (is_solver(kind, Solver::Nastran)) {
      fits = (r > 1.5 && r < 1.96) || (r > 0.8 && r < 1.5);
      if (!fits) row.static_name = s.app.eng_mode ? "NEi Nastran stress run gave no usable result" : "NEi Nastran 熱応力計算の結果が不適切です";
    }
    if (is_solver(kind, Solver::Calculix)) {
      fits = r > 0.4 && r < 0.9;
      // The element temperatures are written out here because the heat result may be deleted at
      // the end of this method.
      if (file_exists(s, slot[2])) {
        if (sv.stress.read_heat_result) sv.stress.read_heat_result(s, slot[2], model::code_of(Solver::FrontistrCalculix));
        if (sv.stress.output_elem_temp) sv.stress.output_elem_temp(s, slot[2], time_text);
      }
    }
    if (!fits) {
      colour = kRed;
      // An implausible size also stops the series, not just this slot.
      s.app.stop_flag = true;
    }
    if (r > 0.8 && r < 1.5) colour = kAqua;
  }
  paint_stress_row(row, colour);
  // The heat result goes only once a stage has run and given a usable result.
  if (!st.panel.save_ondo && ran && colour == kAqua)
    if (auto f = existing_file(s, slot[2])) {
      std::error_code ec;
      fs::remove(*f, ec);
    }
}

// Shows step j of a running Q-Larin job in the slot's row. It reads from the save folder, so in
// copy mode the step must have been copied first. It does nothing while the status panel is hidden
// or a progress display is up.
void Read_KtempR(Session& s, int k, int j) {
  SolverState& sv = s.solver;
  SlotTable& st = sv.slot_tab;
  if (k < 1 || k > 8 || s.solver_pick.radio != SolverRadio::Qlarin || !sv.b_teisi_shown || s.status.progress_shown) return;
  const auto uk = static_cast<std::size_t>(k);
  const int saved_panel = st.panel_bg;
  st.panel_bg = model::RColor(90, 90, 225);
  s.ui.pump();
  const std::string step = "   ** " + std::to_string(std::abs(j)) + " **";
  const std::string result = kdest_name(s, j, k);
  s.readers.result_file = result;
  app::WaitTime_2(s, 0.2);
  const auto f = existing_file(s, result);
  // An existing marker means the run is already over, and the step display is left alone.
  if (f && !marker_exists(s)) {
    // From the first readable step on, a stop push may write the stop marker.
    sv.stop_marker_armed = true;
    std::error_code ec;
    const auto bytes = fs::file_size(*f, ec);
    const long n = ec ? 0 : std::lround(static_cast<double>(bytes) / 1000);
    SlotRow& row = st.rows[uk];
    const auto paint = [&](int colour) { row.size_bg = row.label_bg = row.name_bg = colour; };
    // Bright green while the file is being read, light green once its counts are shown.
    paint(model::RColor(0, 255, 0));
    if (sv.stress.read_result) sv.stress.read_result(s, result);
    if (sv.stress.show_counts) sv.stress.show_counts(s);
    paint(model::RColor(144, 238, 144));
    row.time = step;
    row.size = size_text(n);
    // A stop may have come in during the waits and reads above; the banner and the stop button
    // must not reappear then.
    if (!s.app.stop_flag) {
      s.status.stop_button_shown = true;
      sv.b_teisi_shown = sv.b_teisi_2_shown = true;
    }
  }
  st.panel_bg = saved_panel;
}

}  // namespace kv::solver
