#include "common/waits.h"
#include "common/window_asks.h"
#include "model/solver_codes.h"
#include "solver/emergency_buttons.h"
#include "solver/run_slot.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "model/path_names.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "script/messages.h"
#include "session/session.h"
#include "solver/marker.h"
#include "solver/sh_lines.h"
#include "solver/solver_files.h"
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
  using model::Solver;
  switch (model::solver_named(model::solver_number(code))) {
    case Solver::Nisa: r.text = " NISA2-STATIC"; break;
    case Solver::NisaHeat: r.text = " NISA2-HEAT"; break;
    case Solver::NisaHeat3: r.text = " NiSA2-HEAT3"; break;
    case Solver::Nastran: r.text = " NEiNastran", r.extra = " VSN"; break;
    case Solver::NastranHeat: r.text = " NEiNastran(Heat)", r.extra = " VSS"; break;
    case Solver::Marc: r.text = " Marc"; break;
    case Solver::Elf: r.text = " ELF"; break;
    case Solver::Abaqus: r.text = " ABAQUS"; break;
    case Solver::Calculix: r.text = " CalculiX"; break;
    case Solver::Frontistr:
    case Solver::FrontistrHeat: r.text = " FrontISTR"; break;
    case Solver::Qlarin: r.text = " Q-Larin"; break;
    default: break;
  }
  // The CalculiX options from the option box's item 1 on (no name for iterative scaling).
  static constexpr std::pair<std::size_t, const char*> kVariants[] = {{1, " Cholesky"}, {2, " Spooles"}, {3, " MKL PARDISO"}, {4, " Pastix"}};
  for (const auto& [item, name] : kVariants)
    if (std::fabs(code - model::with_calculix_option(Solver::Calculix, item)) < 1e-9) r.text += name;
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
  const auto status = native(s, exit_status_path(log_path));
  std::string why;
  int pid = 0;
  if (file && log && status) {
    std::error_code ec;
    fs::remove(*status, ec);
    // The marker alone cannot tell a failed run: the batch's exit status is
    // kept beside its console.
    pid = platform::start_logged("/bin/sh",
                                 {"-c", "/bin/sh \"$1\"; echo $? > \"$2\"", "kestrovan-batch", file->string(),
                                  status->string()},
                                 file->parent_path(), *log, &why);
  }
  if (pid == 0) s.ui.notice("ERROR Cannot start the batch file " + batch + " " + why);
  return pid;
}

std::string exit_status_path(const std::string& log_path) {
  const std::string stem = ends_ci(log_path, ".txt") ? log_path.substr(0, log_path.size() - 4) : log_path;
  return stem + "_exit.txt";
}

std::string error_excerpt(std::string_view log) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < log.size()) {
    std::size_t end = log.find('\n', at);
    if (end == std::string_view::npos) end = log.size();
    std::string line(log.substr(at, end - at));
    // Blanks collapsed and trimmed; a progress bar's carriage returns go too.
    std::string tidy;
    for (char c : line) {
      const bool blank = c == ' ' || c == '\t' || c == '\r';
      if (blank && (tidy.empty() || tidy.back() == ' ')) continue;
      tidy += blank ? ' ' : c;
    }
    if (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
    lines.push_back(std::move(tidy));
    at = end + 1;
  }
  std::size_t first = lines.size();
  for (std::size_t i = lines.size(); i-- > 0;)
    if (model::lower_copy(lines[i]).find("error") != std::string::npos) {
      first = i;
      break;
    }
  std::vector<std::string> picked;
  if (first < lines.size()) {
    for (std::size_t i = first; i < lines.size() && !lines[i].empty() && picked.size() < 4; ++i) picked.push_back(lines[i]);
  } else {
    for (std::size_t i = lines.size(); i-- > 0 && picked.size() < 3;)
      if (!lines[i].empty()) picked.insert(picked.begin(), lines[i]);
  }
  std::string out;
  for (const std::string& l : picked) out += (out.empty() ? "" : " ") + l;
  return out;
}

namespace {

// The batch's exit status once it has ended; it ends moments after its
// marker, so the wait is short.
std::optional<int> exit_status(Session& s, int pid, const std::string& log_path) {
  for (int i = 0; i < 30 && platform::process_running(pid); ++i) app::WaitTime_2(s, 0.1);
  const auto path = native(s, exit_status_path(log_path));
  std::string text, why;
  for (int i = 0; i < 10; ++i) {
    if (path && platform::read_file_bytes(*path, text, &why) && !text.empty()) break;
    app::WaitTime_2(s, 0.1);
  }
  std::string digits;
  for (char c : text)
    if (c != '\n' && c != ' ') digits += c;
  if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoi(digits);
}

// The tail of a console: a long solve writes megabytes.
std::string log_tail(const Session& s, const std::string& log_path) {
  const auto path = native(s, log_path);
  std::string text, why;
  if (!path || !platform::read_file_bytes(*path, text, &why)) return {};
  constexpr std::size_t kTail = 64 * 1024;
  return text.size() > kTail ? text.substr(text.size() - kTail) : text;
}

}  // namespace

RunEnd check_run(Session& s, RunEnd end, int pid, const std::string& log_path, const std::string& result,
                 fs::file_time_type since) {
  std::string& reason = s.solver.run_failure;
  reason.clear();
  if (end != RunEnd::Finished && end != RunEnd::NoMarker) return end;
  const bool eng = s.app.eng_mode;
  const std::optional<int> status = exit_status(s, pid, log_path);
  if (!result.empty()) {
    bool written = false;
    if (auto f = existing_file(s, result)) {
      std::error_code ec;
      const auto when = fs::last_write_time(*f, ec);
      written = !ec && when + std::chrono::seconds(2) >= since;
    }
    if (!written) reason = (eng ? "no result " : "結果なし ") + model::Aname_A(result);
  }
  if (reason.empty() && status && *status != 0)
    reason = (eng ? "exit status " : "終了コード ") + std::to_string(*status);
  if (reason.empty() && end == RunEnd::NoMarker) reason = eng ? "no completion marker" : "完了マーカーなし";
  if (reason.empty()) return end;
  // The path to the whole console stays in sight after the excerpt.
  std::string lines = error_excerpt(log_tail(s, log_path));
  constexpr std::size_t kShown = 120;
  if (lines.size() > kShown) {
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(lines[cut]) & 0xC0) == 0x80) --cut;
    lines = lines.substr(0, cut) + "...";
  }
  const std::string excerpt = platform::utf8_to_cp932_lossy(lines);
  const std::string log = native_text(s, log_path);
  std::string text = (eng ? "  Calculation failed (" : "  計算に失敗しました（") + reason + (eng ? ")." : "）。");
  if (!excerpt.empty()) text += "  " + excerpt;
  text += (eng ? "  Log: " : "  ログ: ") + platform::utf8_to_cp932_lossy(log);
  script::Write_Message(s, 0, text);
  s.status.status_bar3_panel1 = text;
  return RunEnd::Failed;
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
  const bool sibling = model::is_solver(std::lround(s.solver_pick.solver_code[uk]), model::Solver::Qlarin);
  if (sibling) steps.emplace().before_launch(s, k);
  const auto since = fs::file_time_type::clock::now();
  // A stop pressed while the run was being set up cancels its start.
  const bool cancelled = s.app.stop_flag || !sv.b_teisi_2_shown;
  const int pid = cancelled ? 0 : shell_exec(s, k);
  const EmergencyButtons& emergency = s.part<EmergencyButtons>();
  if (pid != 0 && emergency.show) emergency.show(s, true);
  // Nothing runs after a refusal, so nothing is awaited.
  const RunEnd end =
      cancelled  ? RunEnd::Stopped
      : pid == 0 ? RunEnd::Refused
               : await_marker(
                     s, pid, [&sv] { return !sv.b_teisi_2_shown; },
                     [&] {
                       if (steps) steps->after_launch(s);
                     },
                     [&] {
                       if (steps) steps->pass(s);
                     });
  if (steps && end != RunEnd::Stopped && end != RunEnd::Refused) steps->after_wait(s);
  // The sibling suite may leave an older result when its listings are not kept.
  const std::string log = s.app.work_folder + "Rireki_" + std::to_string(k) + ".txt";
  const RunEnd checked = check_run(s, end, pid, log, sibling ? std::string() : st.slot_file[uk][2], since);
  const bool done = end == RunEnd::Finished;
  if (checked == RunEnd::Failed) {
    app::ask_main_window(s, &app::WindowAsks::set_busy, false);
    if (emergency.show) emergency.show(s, false);
    return checked;
  }
  if (end != RunEnd::Refused)
    s.status.status_bar3_panel1 = done ? (eng ? "  Calculation has Finished." : "  計算を完了しました。")
                                    : (eng ? "  calculation was stopped." : "  計算は、完了していません。");
  app::ask_main_window(s, &app::WindowAsks::set_busy, false);
  if (emergency.show) emergency.show(s, false);
  return end;
}

}  // namespace kv::solver
