// One run of one slot: its batch file started under sh and the wait for the
// completion marker.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::solver {

enum class RunEnd {
  Finished,  // the marker appeared
  Stopped,   // the user stopped the wait
  Refused,   // the batch file was missing or had no marker line: nothing started
  NoMarker,  // the batch ended without writing the marker
};

// Checks and starts the batch file path for slot k: its id, or 0 when it was
// refused (the row turns grey with the reason) or could not be started.
int shell_exec(Session& s, int k);

// Runs slot k (1..8) and returns when the run has ended.
RunEnd keisan(Session& s, int k);

// The slot's run label ("  CalculiX Pastix  Data beam.inp") and its extra.
struct RunLabel {
  std::string text, extra;
};
RunLabel run_label(const Session& s, int k);

}  // namespace kv::solver
