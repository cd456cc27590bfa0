// Finding a script name among parameters, variables, arrays, loop variables
// and parameter-box cells; removing a parameter.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// The number of the first entry named buf (case ignored) in the table of kind
// kx, 0 when none:
//   0 parameters; -1 parameters, then the parameter-file names (10,000 + entry);
//  -2 parameter-file names; 1 / 2 parameter-box cell / line; 3 variables;
//   4 arrays; 5 active loop levels; 7 variables, then parameters.
int jtarget_j(const Session& s, std::string_view buf, int kx);

// Removes parameter kx, moving the later ones down.
void Reduce_jyousuu(Session& s, int kx);

}  // namespace kv::script
