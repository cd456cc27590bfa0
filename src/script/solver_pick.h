// The solver chosen on the main window and what follows from it: the run
// slots' solver codes, the data extension, the CalculiX option box, the
// OpenFOAM tools folder, the sibling solver's executable and the kind of mesh
// read last. Readers, writers, commands, script values and shared routines
// follow these; the solver room and the readers set them.
#pragma once

#include <array>
#include <string>

#include "model/fluent_blue.h"

namespace kv::solver {

// The solver radio buttons of the main window.
enum class SolverRadio { None, Nisa, Nei, Marc, Elf, Abaqus, Calculix, Front, Blue, Qlarin, Other };

struct SolverPick {
  SolverRadio radio = SolverRadio::None;
  bool rsol_cal = false;       // radio button rsol_cal: results are element results (CalculiX)
  bool qlarin_chosen = false;  // the Q-Larin radio button
  bool foam_solver_chosen = false;  // the OpenFOAM radio button Rsol_Blue
  bool run_open = false;       // a series of solver runs started and not yet closed
  std::string data_ext = "*";  // data file extension of the current solver
  // Solver code per run slot 1..8; [10] that of the last saved data or result
  // (80 Fluent, 30 ABAQUS).
  std::array<double, 11> solver_code{};
  // CalculiX option box Combo_static: item index (0 ITERATIVE SCALING .. 4
  // PASTIX, 5 empty, 6 *Auto*) and whether it is still white (no PARDISO line seen).
  int combo_static = 5;
  bool combo_static_white = false;
  std::string e_qlarin;        // the sibling solver's executable
  std::string foam_tools_folder;  // E_Blue: the OpenFOAM tools folder
  // The mesh-source box fluent_blue's font: the kind of mesh read last
  // (model/fluent_blue.h).
  int mesh_source_font = model::kFluentBlack;
};

}  // namespace kv::solver
