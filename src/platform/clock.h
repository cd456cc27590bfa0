// The 32-bit millisecond clock that times runs, drawing and solver waits.
#pragma once

#include <cstdint>

namespace kv::platform {

// Milliseconds of a monotonic clock, wrapping around at 2^32.
std::uint32_t clock_ms();

// later - earlier in milliseconds, right across one wrap of the clock.
constexpr std::uint32_t clock_diff(std::uint32_t later, std::uint32_t earlier) {
  return later - earlier;
}

void sleep_ms(int ms);

// Lets a long loop call UiHost::pump() about every interval_ms, not per row.
class PumpThrottle {
 public:
  explicit PumpThrottle(std::uint32_t interval_ms = 50) : interval_(interval_ms), last_(clock_ms()) {}
  // True once interval_ms have passed since the last true.
  bool due() {
    std::uint32_t now = clock_ms();
    if (clock_diff(now, last_) < interval_) return false;
    last_ = now;
    return true;
  }

 private:
  std::uint32_t interval_;
  std::uint32_t last_;
};

}  // namespace kv::platform
