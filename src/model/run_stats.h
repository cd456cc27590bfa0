// Milliseconds a script run spent on each kind of work, shown by the
// information window after the run; a run start clears them.
#pragma once

#include <array>
#include <cstdint>

#include "platform/clock.h"

namespace kv::model {

struct RunStats {
  enum Field { kReading = 1, kNodeDraw = 2, kDataOutput = 3, kNodeMerge = 4, kElemDraw = 5, kNodeMove = 6 };
  std::array<std::int64_t, 7> ms{};  // [0] total, then by field
  void add(Field f, std::int64_t v) { ms[static_cast<std::size_t>(f)] += v; }
};

// Adds the time from its making to its end to one field.
class RunTimer {
 public:
  RunTimer(RunStats& r, RunStats::Field f) : r_(r), f_(f), t0_(platform::clock_ms()) {}
  ~RunTimer() { r_.add(f_, platform::clock_diff(platform::clock_ms(), t0_)); }
  RunTimer(const RunTimer&) = delete;
  RunTimer& operator=(const RunTimer&) = delete;

 private:
  RunStats& r_;
  RunStats::Field f_;
  std::uint32_t t0_;
};

}  // namespace kv::model
