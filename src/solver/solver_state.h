// What the solver command decided: the solver chosen on the main window, the
// CalculiX option box and the run marks of the outputs.
#pragma once

#include <array>
#include <string>

namespace kv::solver {

// The solver radio buttons of the main window.
enum class SolverRadio { None, Nisa, Nei, Marc, Elf, Abaqus, Calculix, Front, Blue, Qlarin, Other };

struct SolverState {
  SolverRadio radio = SolverRadio::None;
  // CalculiX option box Combo_static: item index (0 ITERATIVE SCALING .. 4
  // PASTIX, 5 empty, 6 *Auto*) and whether it is still white (no PARDISO line seen).
  int combo_static = 5;
  bool combo_static_white = false;
  bool pardiso_build = false;  // the chosen CalculiX program links PARDISO
  std::array<bool, 3> run_mark{true, true, true};  // [1..2] the output's run is kept
  std::string summary;  // the last summary line
};

}  // namespace kv::solver
