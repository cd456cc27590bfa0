// Finding installed solvers by fixed folder and file names: the CalculiX
// rows (with the distribution's ccx as the second row's last choice), the
// NEi Nastran engine folder and FrontISTR; and the CalculiX version a row's
// program path tells.
#pragma once

namespace kv {
struct Session;
}

namespace kv::solver {

struct SolverState;

// Set by the start-up: the search is made on the run's first need (installed()).
struct SolverDetection {
  bool due = false;
};

// The whole detection: ELF and the OpenFOAM installations (main edition
// only), then CalculiX, NEi Nastran, FrontISTR and the sibling solver.
void detect_solvers(Session& s);

// The start-up's step: the sibling solver at once (its answer sets the post
// panel's deformation scale), the rest left due, so a run that never asks
// scans no solver folders.
void detect_when_needed(Session& s);

// The solver state with the installed solvers found: the first call after
// the start-up makes the search that was left due. Every reader and writer
// of what the detection sets goes through here, so all see one answer.
SolverState& installed(Session& s);

// Row kx (1 CalculiX-1, 2 CalculiX-2): true when a usable program is set;
// forced, the search runs even then.
bool Cal_Set_SPooles(Session& s, bool forced, int kx);

// Both CalculiX rows checked and their versions shown; a second row alone
// becomes the one in use.
void cal_set(Session& s);

void NEi_set(Session& s);
// ELF: the newest magh1 build under the drive root (and the program's drive).
void elf_set(Session& s);
void elf_set_m(Session& s);
// The sibling structural solver: its two fixed places.
void QLA_set(Session& s);
void QLA_set_b(Session& s);
void Front_set(Session& s);

// The CalculiX version of row jx's program path (0 when it cannot be told),
// also shown in the row's version box.
double calc_2_8_check(Session& s, int jx);

}  // namespace kv::solver
