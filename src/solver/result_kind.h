// Result files by kind, and the column and step finders the ABAQUS and
// CalculiX result readers use on their lines.
#pragma once

#include <string>

#include "model/frd_lines.h"

namespace kv {
struct Session;
}

namespace kv::solver {

// The stored code of the result kind (model/result_kinds.h) of the file at
// path, from its name, the solver choice and the case folders around it
// (0: not recognised).
int define_k10_f(const Session& s, const std::string& path);

// ABAQUS print tables: the 1-based column of a variable in an element or a
// node table header, and the column count of the variable's family; 0 when
// it cannot be told.
int define_e11(const std::string& name, const std::string& header);
int define_e11n(const std::string& name, const std::string& header);
int define_u1(const std::string& name, const std::string& header);

// CalculiX ".frd" step and time lines (model/frd_lines).
using model::define_step_cal;
using model::define_time_cal;

}  // namespace kv::solver
