// The environment scripts of an ESI run. The installation's environment
// script (setEnvVariables-v<N>.sh) and prompt script
// (OpenFOAM-MS-DOSPrompt.sh) are read; for one run kind a variant of each is
// kept in the work folder (the installation stays untouched): the
// environment variant copies the environment script with the run block
// after its PATH line, the prompt variant sources the environment variant.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::solver {

// case_folder: the case without a final separator; run: "*pre*", "*sol*" or
// "*vtk*" followed by the case name. True when both variants are in place
// for the run; false (after its message) when the run must not start.
bool ESI_batch_setenv(Session& s, const std::string& case_folder, const std::string& run);

}  // namespace kv::solver
