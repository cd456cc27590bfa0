// One run of one slot: its batch file started under sh and the wait for the
// completion marker.
#pragma once

#include <array>
#include <functional>
#include <string>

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
};

// Checks and starts the batch file path for slot k: its id, or 0 when it was
// refused (the row turns grey with the reason) or could not be started.
int shell_exec(Session& s, int k);

// Starts the sh batch file at batch (CP932 path) in its folder, its console
// written to log_path: its id, or 0 after a notice.
int start_sh(Session& s, const std::string& batch, const std::string& log_path);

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
