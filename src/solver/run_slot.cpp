#include "common/waits.h"
#include "common/window_asks.h"
#include "solver/emergency_buttons.h"
#include "solver/run_slot.h"

#include <cmath>
#include <filesystem>
#include <optional>

#include "model/path_names.h"
#include "model/waits.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "session/session.h"
#include "solver/marker.h"
#include "solver/slot_register.h"
#include "solver/solver_state.h"
#include "solver/step_copies.h"

namespace kv::solver {
namespace {

namespace fs = std::filesystem;


std::optional<fs::path> native(const Session& s, const std::string& path) {
  auto p = platform::to_native_path(path, s.app.drive_root);
  if (!p || p->empty()) return std::nullopt;
  return platform::resolve_case_insensitive(*p, s.app.folder_listings);
}

}  // namespace

void paint_second_panel(const Session& s, SlotRow& row, int colour) {
  if (s.app.edition == Edition::RNVetch) row.static_bg = row.static_size_bg = row.static_time_bg = colour;
  else row.make_bg = row.file_bg = row.time_bg = colour;
}

RunLabel run_label(const Session& s, int k) {
  const auto uk = static_cast<std::size_t>(k);
  const double code = std::fabs(s.solver_pick.solver_code[uk]);
  RunLabel r;
  switch (static_cast<int>(std::lround(code))) {
    case 1: r.text = " NISA2-STATIC"; break;
    case 2: r.text = " NISA2-HEAT"; break;
    case 3: r.text = " NiSA2-HEAT3"; break;
    case 11: r.text = " NEiNastran", r.extra = " VSN"; break;
    case 12: r.text = " NEiNastran(Heat)", r.extra = " VSS"; break;
    case 20: r.text = " Marc"; break;
    case 25: r.text = " ELF"; break;
    case 30: r.text = " ABAQUS"; break;
    case 40: r.text = " CalculiX"; break;
    case 55:
    case 56: r.text = " FrontISTR"; break;
    case 77: r.text = " Q-Larin"; break;
    default: break;
  }
  static constexpr std::pair<double, const char*> kVariants[] = {
      {40.1, " Cholesky"}, {40.2, " Spooles"}, {40.3, " MKL PARDISO"}, {40.4, " Pastix"}};
  for (const auto& [c, name] : kVariants)
    if (std::fabs(code - c) < 1e-9) r.text += name;
  r.text += (s.app.eng_mode ? "  Data " : "  ファイル ") + model::Aname_A(s.solver.slot_tab.slot_file[uk][1]);
  return r;
}

int shell_exec(Session& s, int k) {
  SlotTable& st = s.solver.slot_tab;
  const std::string& batch = s.solver.batch_file_path;
  const std::string refused = KTDir_check_B(s, batch);
  if (refused.size() >= 3) {
    SlotRow& row = st.rows[static_cast<std::size_t>(k)];
    row.name_bg = row.size_bg = row.label_bg = model::RColor(100, 100, 100);
    row.name = refused;
    return 0;
  }
  // The console of the run is its history file.
  return start_sh(s, batch, s.app.work_folder + "Rireki_" + std::to_string(k) + ".txt");
}

int start_sh(Session& s, const std::string& batch, const std::string& log_path) {
  const auto file = native(s, batch);
  const auto log = native(s, log_path);
  std::string why;
  const int pid = file && log ? platform::start_logged("/bin/sh", {file->string()}, file->parent_path(), *log, &why) : 0;
  if (pid == 0) s.ui.notice("ERROR Cannot start the batch file " + batch + " " + why);
  return pid;
}

RunEnd await_marker(Session& s, int pid, const std::function<bool()>& stopped, const std::function<void()>& started,
                    const std::function<void()>& each_second) {
  RunEnd end = RunEnd::Finished;
  // A stop push ends the group at once (Teisi_Push), not at the next test.
  s.solver.running_group = pid;
  struct Clear {
    int& group;
    ~Clear() { group = 0; }
  } clear{s.solver.running_group};
  app::WaitTime_2(s, 1);
  if (started) started();
  // A batch that ended without the marker is given 2 s more to have
  // written it, then the wait is over.
  int after_exit = 0;
  while (!marker_exists(s)) {
    if (s.app.stop_flag || (stopped && stopped())) {
      end = RunEnd::Stopped;
      break;
    }
    if (!platform::process_running(pid) && ++after_exit > 2) {
      end = RunEnd::NoMarker;
      break;
    }
    app::WaitTime_2(s, 1);
    s.ui.pump();
    if (each_second) each_second();
  }
  // A stop ends the batch and the solver it started: the batch runs without
  // a console the user could close, and left alone it would copy its result
  // and write a fresh completion marker after the stop.
  if (end == RunEnd::Stopped || s.app.stop_flag) {
    end = RunEnd::Stopped;
    platform::end_process_group(pid);
  }
  app::WaitTime(s, 1);
  return end;
}

RunEnd keisan(Session& s, int k) {
  if (k < 1 || k > 8) return RunEnd::Refused;
  SolverState& sv = s.solver;
  SlotTable& st = sv.slot_tab;
  const auto uk = static_cast<std::size_t>(k);
  const bool eng = s.app.eng_mode;
  touroku_font_color_set(s, -k);
  st.status_bar2 = st.slot_file[uk][1];
  const RunLabel label = run_label(s, k);
  // The running row: light yellow, its label over the width of the size box.
  SlotRow& row = st.rows[uk];
  const int yellow = model::RColor(255, 255, 155);
  row.name_bg = row.size_bg = yellow;
  paint_second_panel(s, row, yellow);
  row.name = label.text + label.extra;
  s.part<RunRows>().running[uk] = true;
  for (SlotRow& r : st.rows) r.label_bg = r.size_bg;
  sv.b_teisi_2_shown = true;
  s.status.stop_button_shown = true;
  s.ui.pump();  // the running look is seen from the start
  Delete_KTDir(s);
  app::ask_main_window(s, &app::WindowAsks::set_busy, true);
  s.status.status_bar3_panel1 = eng ? "  Start Batch Calculation. " : "  計算を開始しました。";

  // The sibling suite's steps follow the run into the deck's save folder.
  std::optional<StepCopies> steps;
  if (std::lround(s.solver_pick.solver_code[uk]) == 77) steps.emplace().before_launch(s, k);
  const int pid = shell_exec(s, k);
  const EmergencyButtons& emergency = s.part<EmergencyButtons>();
  if (pid != 0 && emergency.show) emergency.show(s, true);
  // Nothing runs after a refusal, so nothing is awaited.
  const RunEnd end =
      pid == 0 ? RunEnd::Refused
               : await_marker(
                     s, pid, [&sv] { return !sv.b_teisi_2_shown; },
                     [&] {
                       if (steps) steps->after_launch(s);
                     },
                     [&] {
                       if (steps) steps->pass(s);
                     });
  if (steps && end != RunEnd::Stopped && end != RunEnd::Refused) steps->after_wait(s);
  const bool done = end == RunEnd::Finished;
  if (end != RunEnd::Refused)
    s.status.status_bar3_panel1 = done ? (eng ? "  Calculation has Finished." : "  計算を完了しました。")
                                    : (eng ? "  calculation was stopped." : "  計算は、完了していません。");
  app::ask_main_window(s, &app::WindowAsks::set_busy, false);
  if (emergency.show) emergency.show(s, false);
  return end;
}

}  // namespace kv::solver
