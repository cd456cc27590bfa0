// The result kind of a result file from its name (and, for a file inside an
// OpenFOAM case, the case folders around it): which solver wrote it.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::solver {

// 0 not recognised, 1 NISA, 11 NEi Nastran static, 12 NEi Nastran heat,
// 20 Marc, 25 ELF, 30 ABAQUS, 40 CalculiX, 55..58 FrontISTR and its variants,
// 70 OpenFOAM or VTK, 77 the sibling solver suite.
int define_k10_f(const Session& s, const std::string& path);

}  // namespace kv::solver
