// Waits that keep the windows alive, elapsed-time texts in the language of
// the session, and the common yes/no question.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::app {

// About |t| seconds in 100 ms steps, letting events through at every step;
// stops sleeping once a stop is requested.
void WaitTime(Session& s, double t);
// About |t| seconds in 100 ms steps, letting events through once a second;
// does not look at the stop request.
void WaitTime_2(Session& s, double t);

// A duration as minutes, seconds and hundredths; a negative ms leaves the
// hundredths out of durations above a minute.
std::string Time_Time_S100(const Session& s, int ms);

// Difference of two time-of-day texts (h:mm:ss) as " mm:ss".
std::string Time_Time(const Session& s, std::string_view later, std::string_view earlier);

// The common yes/no question; "1" asks whether to finish. True only for yes
// while no job is running.
bool yes_click(Session& s, std::string_view text);

}  // namespace kv::app
