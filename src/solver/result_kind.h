// Result files by kind, and the column and step finders the ABAQUS and
// CalculiX result readers use on their lines.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::solver {

// The solver code of the result file at path (0: not recognised).
int define_k10_f(const Session& s, const std::string& path);

// ABAQUS print tables: the 1-based column of a variable in an element or a
// node table header, and the column count of the variable's family; 0 when
// it cannot be told.
int define_e11(const std::string& name, const std::string& header);
int define_e11n(const std::string& name, const std::string& header);
int define_u1(const std::string& name, const std::string& header);

// CalculiX ".frd": the step or mode number of a step header line (0 for any
// other line, or when its number does not read), and the number in front of
// "MODA" (0 when none reads).
int define_step_cal(const std::string& line);
double define_time_cal(const std::string& line);

}  // namespace kv::solver
