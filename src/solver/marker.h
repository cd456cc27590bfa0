// The completion marker "ktdir.out" in the temporary root: the marker line a
// batch file must hold, its deletion before a run, and the stop marker a stop
// push writes while a run series waits.
#pragma once

#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::solver {

// The marker's native path (temporary root + "ktdir.out"), CP932.
std::string marker_path(const Session& s);

// True when a marker exists in the temporary root, in any case spelling.
bool marker_exists(const Session& s);

// Deletes the marker in every case spelling (and the sibling solver's
// first-step files while it is chosen), then waits 0.2 s.
void Delete_KTDir(Session& s);

// True when buf lists a file with "dir " and redirects it to the marker
// (bare, '...' or "..." around the marker path).
bool KTDir_check(const Session& s, std::string_view buf);

// Empty when the batch file at batch is fit to start (a marker line from its
// second line on); otherwise the message to show.
std::string KTDir_check_B(Session& s, const std::string& batch);

// Writes the stop marker when no marker exists; the run label becomes "stop".
void kt_dir_write(Session& s);

// The stop buttons: push true is a stop (writes the stop marker while armed
// and a run waits); false the released look. Both clear the arm.
void Teisi_Push(Session& s, bool push);

}  // namespace kv::solver
