// The solver codes in one table: each row's solver, its code (the number
// the solver choice keeps in solver_code: entries 1..8 the run slots',
// entry 10 the current output's, which doubles as the kind of the last
// deck or result read, so settings, slot rows and parameter files keep it),
// its name and the result kind of the same number when the solver's
// results are read as that kind.
//
// A code is a real number: its whole part names the solver; CalculiX keeps
// its equation solver in the fraction (40.01 .. 40.4, and 57.01 .. 57.4 for
// a FrontISTR heat run followed by CalculiX); a negative code is a run in
// the input file's own folder. Most comparisons take the solver number, the
// code's magnitude rounded (solver_number); those that keep the sign say so.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/result_kinds.h"

namespace kv::model {

enum class Solver : std::uint8_t {
  Nisa,               // NISA, static
  NisaHeat,           // NISA heat transfer
  NisaHeat3,          // NISA heat transfer by its HEAT3 program
  Nastran,            // NASTRAN (NEi or Autodesk)
  NastranHeat,        // NASTRAN heat transfer
  Marc,               // Marc
  Elf,                // ELF magnetic field
  Abaqus,             // ABAQUS
  Calculix,           // CalculiX, its equation solver in the fraction
  CalculixHeat,       // a CalculiX result of temperatures only
  Ansys,              // ANSYS
  Frontistr,          // FrontISTR
  FrontistrHeat,      // FrontISTR heat transfer
  FrontistrCalculix,  // FrontISTR heat transfer, then a CalculiX stress run
  FrontistrNastran,   // FrontISTR heat transfer, then a NASTRAN stress run
  OpenFoam,           // OpenFOAM
  Qlarin,             // the sibling solver suite Q-Larin
  Fluent,             // a Fluent mesh for the OpenFOAM chain
  Other,              // another solver, run by its batch-making file
  Count,              // no solver
};

// The code of no solver: no solver word matched, no slot filled.
inline constexpr int kNoSolver = 0;

struct SolverRow {
  Solver solver;
  int code;               // the solver number; its code is this, or with a CalculiX fraction
  std::string_view name;  // for messages and tests
  ResultKind kind;        // the result kind of the same number; Count when none
};

// In the order of their codes.
inline constexpr SolverRow kSolvers[] = {
    {Solver::Nisa, 1, "NISA", ResultKind::NisaStatic},
    {Solver::NisaHeat, 2, "NISA heat", ResultKind::NisaSteadyHeat},
    {Solver::NisaHeat3, 3, "NISA HEAT3", ResultKind::NisaHeat},
    {Solver::Nastran, 11, "NASTRAN", ResultKind::NeiStatic},
    {Solver::NastranHeat, 12, "NASTRAN heat", ResultKind::NeiHeat},
    {Solver::Marc, 20, "Marc", ResultKind::Marc},
    {Solver::Elf, 25, "ELF", ResultKind::Elf},
    {Solver::Abaqus, 30, "ABAQUS", ResultKind::Abaqus},
    {Solver::Calculix, 40, "CalculiX", ResultKind::Calculix},
    {Solver::CalculixHeat, 41, "CalculiX heat", ResultKind::CalculixHeat},
    {Solver::Ansys, 50, "ANSYS", ResultKind::Count},
    {Solver::Frontistr, 55, "FrontISTR", ResultKind::Frontistr},
    {Solver::FrontistrHeat, 56, "FrontISTR heat", ResultKind::FrontistrLettered},
    {Solver::FrontistrCalculix, 57, "FrontISTR heat, CalculiX stress", ResultKind::FrontistrPsf},
    {Solver::FrontistrNastran, 58, "FrontISTR heat, NASTRAN stress", ResultKind::FrontistrHeat},
    {Solver::OpenFoam, 70, "OpenFOAM", ResultKind::Foam},
    {Solver::Qlarin, 77, "Q-Larin", ResultKind::Unv},
    {Solver::Fluent, 80, "Fluent", ResultKind::Count},
    {Solver::Other, 500, "other", ResultKind::Count},
};

// Every solver has its row at its own place, codes rise above no solver
// (so none is given twice), each name is given once, and a row sharing its
// number with a result kind names that kind.
constexpr bool solver_codes_in_step() {
  for (std::size_t i = 0; i < std::size(kSolvers); ++i) {
    const SolverRow& r = kSolvers[i];
    if (static_cast<std::size_t>(r.solver) != i || r.code <= kNoSolver || r.name.empty()) return false;
    if (i > 0 && r.code <= kSolvers[i - 1].code) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (r.name == kSolvers[j].name) return false;
    ResultKind same = ResultKind::Count;
    for (const ResultKindRow& k : kResultKinds)
      if (k.code == r.code) same = k.kind;
    if (same != r.kind) return false;
  }
  return std::size(kSolvers) == static_cast<std::size_t>(Solver::Count);
}
static_assert(solver_codes_in_step());

constexpr const SolverRow& solver_row(Solver solver) { return kSolvers[static_cast<std::size_t>(solver)]; }

// The solver number of a solver.
constexpr int code_of(Solver solver) { return solver_row(solver).code; }

// The solver number of a code: its magnitude rounded, sign and CalculiX fraction dropped.
inline long solver_number(double code) { return std::lround(std::fabs(code)); }

// The solver of a solver number; Count for none.
constexpr Solver solver_named(long number) {
  for (const SolverRow& r : kSolvers)
    if (r.code == number) return r.solver;
  return Solver::Count;
}

// Whether a solver number is the solver's.
constexpr bool is_solver(long number, Solver solver) { return number == code_of(solver); }

// Whether a solver number (or a signed code, where a rule keeps the sign)
// lies between two solvers' numbers, both included.
constexpr bool solver_between(double number, Solver first, Solver last) {
  return number >= code_of(first) && number <= code_of(last);
}

// NISA's solvers, static and heat (1 to 3).
constexpr bool is_nisa(double number) { return solver_between(number, Solver::Nisa, Solver::NisaHeat3); }

// NISA's heat-transfer solvers (2 and 3).
constexpr bool is_nisa_heat(double number) { return solver_between(number, Solver::NisaHeat, Solver::NisaHeat3); }

// NASTRAN's solvers, static and heat (11 and 12).
constexpr bool is_nastran(double number) { return solver_between(number, Solver::Nastran, Solver::NastranHeat); }

// The numbers kept for NISA (1 to 5) and for NASTRAN (10 to 15): beside the
// solvers' own numbers, 10 is a NASTRAN output read without result blocks
// and the others are free, so a rule for the whole family takes them too.
inline constexpr int kNisaFamilyLast = 5;
inline constexpr int kNastranFamilyFirst = 10, kNastranFamilyLast = 15;
constexpr bool in_nisa_family(long number) { return number >= code_of(Solver::Nisa) && number <= kNisaFamilyLast; }
constexpr bool in_nastran_family(long number) { return number >= kNastranFamilyFirst && number <= kNastranFamilyLast; }

// FrontISTR's heat-transfer solvers, alone or before a stress run (56 to 58).
constexpr bool is_frontistr_heat(double number) {
  return solver_between(number, Solver::FrontistrHeat, Solver::FrontistrNastran);
}
// FrontISTR's solvers, all four (55 to 58), are model::is_frontistr of the
// result kinds: the same numbers.
static_assert(is_frontistr(code_of(Solver::Frontistr)) && is_frontistr(code_of(Solver::FrontistrNastran)) &&
              !is_frontistr(code_of(Solver::Frontistr) - 1) && !is_frontistr(code_of(Solver::FrontistrNastran) + 1));

// CalculiX's equation solvers, in the order of the option box's items 0..4
// (iterative scaling, iterative Cholesky, SPOOLES, PARDISO, PASTIX): the
// fraction each adds to the code.
inline constexpr double kCalculixFractions[] = {0.01, 0.1, 0.2, 0.3, 0.4};
inline constexpr double kLastCalculixOption = kCalculixFractions[std::size(kCalculixFractions) - 1];
// The code of a CalculiX run (alone or after FrontISTR heat) with the option
// box's item 0..4: the stored number exactly, so codes compare equal to it.
constexpr double with_calculix_option(Solver solver, std::size_t item) {
  return code_of(solver) + kCalculixFractions[item];
}

// The slack a stored code is compared with.
inline constexpr double kCodeSlack = 1e-6;

// Whether a signed code is a CalculiX deck's: 40 or 40 with an equation
// solver's fraction. A run in the input file's own folder (-40) is not.
constexpr bool is_calculix_deck(double code) {
  return code >= code_of(Solver::Calculix) - kCodeSlack && code <= code_of(Solver::Calculix) + kLastCalculixOption + kCodeSlack;
}

}  // namespace kv::model
