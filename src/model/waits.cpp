/*
 * Small helpers that turn two clock readings into a difference, write the local time as text and
 * pack colour parts into one integer.
 */
#include "model/waits.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/clock.h"

namespace kv::model {

int Time_Time_sum(std::uint32_t t2, std::uint32_t t1) {
  return static_cast<int>(platform::clock_diff(t2, t1));
}

std::string time_of_day_text() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
  return buf;
}

int RColor(int r, int g, int b) {
  auto clamp = [](int v) { return std::clamp(v, 0, 255); };
  return clamp(r) + 256 * clamp(g) + 65536 * clamp(b);
}

int RColord(double r, double g, double b) {
  auto part = [](double v) {
    if (!(v > 0.0)) return 0;  // NaN counts as 0
    // Limiting comes before rounding, so infinity still fits an int; under the default rounding
    // mode 2.5 becomes 2.
    return static_cast<int>(std::nearbyint(std::min(v, 255.0)));
  };
  return RColor(part(r), part(g), part(b));
}

}  // namespace kv::model
