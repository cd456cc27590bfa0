// Waits that keep the windows alive, elapsed-time texts, colour values and
// the common yes/no question.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::model {

// About |t| seconds in 100 ms steps, letting events through at every step;
// stops sleeping once a stop is requested.
void WaitTime(Session& s, double t);
// About |t| seconds in 100 ms steps, letting events through once a second;
// does not look at the stop request.
void WaitTime_2(Session& s, double t);

// Elapsed milliseconds between two clock readings, right across a wrap.
int Time_Time_sum(std::uint32_t t2, std::uint32_t t1);
// A duration as minutes, seconds and hundredths; a negative ms leaves the
// hundredths out of durations above a minute.
std::string Time_Time_S100(const Session& s, int ms);
std::string Time_Time_d(const Session& s, std::uint32_t t2, std::uint32_t t1);
// The time of day now as hh:mm:ss text (local time).
std::string time_of_day_text();
// Difference of two time-of-day texts (h:mm:ss) as " mm:ss".
std::string Time_Time(const Session& s, std::string_view later, std::string_view earlier);

// Colour value r + 256 g + 65536 b, each part limited to 0..255.
int RColor(int r, int g, int b);
int RColord(double r, double g, double b);

// The common yes/no question; "1" asks whether to finish. True only for yes
// while no job is running.
bool yes_click(Session& s, std::string_view text);

}  // namespace kv::model
