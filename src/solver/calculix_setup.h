// The CalculiX program a run uses, picked from the two entries of the solver
// set-up panel by the CalculiX option, and whether an entry is a PARDISO build.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::solver {

// The program to run, "*" when no entry suits the option; an unusable
// choice while the set-up panel is hidden shows "CalculiX Setting Miss" and
// the panel.
std::string define_bexe(Session& s);

// The program is a PARDISO build ("_pard" or "_mkl" in its path, any case).
bool pardiso_build(const std::string& program);

// The deck (CP932 path) names another file by a relative path on a keyword
// line (INPUT= or FILE=, as *INCLUDE and *TEMPERATURE do): such a deck runs
// where it lies, since a copy elsewhere would find nothing there.
bool names_relative_files(const Session& s, const std::string& deck);

// kx 1 or 2: that entry is an MKL PARDISO build and not switched off; any
// other kx: either is.
bool mkl_pardiso_check(const Session& s, int kx);

}  // namespace kv::solver
