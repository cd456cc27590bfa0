// Elapsed times between clock readings, the time of day and colour values.
#pragma once

#include <cstdint>
#include <string>

namespace kv::model {

// Elapsed milliseconds between two clock readings, right across a wrap.
int Time_Time_sum(std::uint32_t t2, std::uint32_t t1);
// The time of day now as hh:mm:ss text (local time).
std::string time_of_day_text();

// Colour value r + 256 g + 65536 b, each part limited to 0..255.
int RColor(int r, int g, int b);
int RColord(double r, double g, double b);

}  // namespace kv::model
