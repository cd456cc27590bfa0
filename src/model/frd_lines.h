// Line tests of the CalculiX ".frd" result file that the run loop and the
// result reader share.
#pragma once

#include <string>

namespace kv::model {

// The step or mode number of a step header line (0 for any other line, or
// when its number does not read), and the number in front of "MODA" (0 when
// none reads).
int define_step_cal(const std::string& line);
double define_time_cal(const std::string& line);

}  // namespace kv::model
