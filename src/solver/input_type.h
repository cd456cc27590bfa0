// Which solver a deck is for, from its extension and its first lines; the
// CalculiX option written in a deck; the version in a CalculiX start-up file.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::solver {

// The solver code of the deck at path (0: not recognised). Sets the CalculiX
// option box and the status caption as the kind found says.
double Input_type(Session& s, const std::string& path);

// The CalculiX option fraction of a deck: 0.4 PASTIX, 0.3 PARDISO, 0.2
// SPOOLES, 0.1 iterative Cholesky, 0.01 iterative scaling, 0 none.
double Input_type_caL(const Session& s, const std::string& path);

// The CalculiX version named in the first 12 lines of a start-up command
// file (2.5 .. 2.19), 1 when none is found.
double Input_type_cmtstartup(const Session& s, const std::string& path);

}  // namespace kv::solver
