// One run of one slot: its batch file started under sh and the wait for the
// completion marker.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::solver {

struct SlotRow;

enum class RunEnd {
  Finished,  // the marker appeared
  Stopped,   // the user stopped the wait
  Refused,   // the batch file was missing or had no marker line: nothing started
  NoMarker,  // the batch ended without writing the marker
  Failed,    // the batch ended with a non-zero status or without its result file
};

// Checks and starts the batch file path for slot k: its id, or 0 when it was
// refused (the row turns grey with the reason) or could not be started.
int shell_exec(Session& s, int k);

// Starts the sh batch file at batch (CP932 path) in its folder, its console
// written to log_path and its exit status, once it ends, to
// exit_status_path(log_path): its id, or 0 after a notice.
int start_sh(Session& s, const std::string& batch, const std::string& log_path);

// "Rireki_1.txt" -> "Rireki_1_exit.txt".
std::string exit_status_path(const std::string& log_path);

// The lines of a console (UTF-8) that tell why a run failed: from the last
// line naming an error up to the next blank line (at most four), else the
// last three lines; joined with single blanks.
std::string error_excerpt(std::string_view log);

// Checks a run that ended (Finished or NoMarker) started as pid with its
// console at log_path: Failed when the batch ended with a non-zero status
// or result (when named) was not written since `since`; then the message
// line and the message list say so with the console's error lines and its
// path, and s.solver.run_failure holds the short reason. Other ends pass.
RunEnd check_run(Session& s, RunEnd end, int pid, const std::string& log_path, const std::string& result,
                 std::filesystem::file_time_type since);

// Waits once a second for the marker of the batch started as pid; ends on a
// stop (the stop flag, or stopped() when given), which also ends the batch's
// process group, and 2 s after the batch ended without the marker. started() runs after the first second,
// each_second() after every later one.
RunEnd await_marker(Session& s, int pid, const std::function<bool()>& stopped = {},
                    const std::function<void()>& started = {}, const std::function<void()>& each_second = {});

// Runs slot k (1..8) and returns when the run has ended.
RunEnd keisan(Session& s, int k);

// The slot rows while a slot runs: its size and time boxes hidden and its
// file box widened over them, until the result check shows them again.
struct RunRows {
  std::array<bool, 9> running{};
};

// The three boxes of row's second panel (Static_k, syou_k, stime_k) as the
// edition shows them, in colour.
void paint_second_panel(const Session& s, SlotRow& row, int colour);

// The slot's run label ("  CalculiX Pastix  Data beam.inp") and its extra.
struct RunLabel {
  std::string text, extra;
};
RunLabel run_label(const Session& s, int k);

}  // namespace kv::solver
