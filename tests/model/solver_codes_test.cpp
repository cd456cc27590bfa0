// The solver codes' ranges at their edges, and the numbers files keep.
#include "model/solver_codes.h"

#include <gtest/gtest.h>

namespace kv::model {
namespace {

// Codes carry a fraction, so each range is tried on and just beside its ends. The calculix_deck
// column holds from 40 to 40.4 but not at 40.45, and not for -40. Heat is narrower than its
// family: code 1 is nisa without heat, and 55 is frontistr without heat.
TEST(SolverCodes, RangesTakeTheirEdgesAndNothingBeside) {
  struct Case {
    double code;
    bool nisa, nisa_heat, nastran, frontistr, frontistr_heat, calculix_deck;
  };
  const Case cases[] = {
      {0, false, false, false, false, false, false},      {1, true, false, false, false, false, false},
      {2, true, true, false, false, false, false},        {3, true, true, false, false, false, false},
      {4, false, false, false, false, false, false},      {10, false, false, false, false, false, false},
      {11, false, false, true, false, false, false},      {12, false, false, true, false, false, false},
      {13, false, false, false, false, false, false},     {39.9, false, false, false, false, false, false},
      {40, false, false, false, false, false, true},      {40.01, false, false, false, false, false, true},
      {40.4, false, false, false, false, false, true},    {40.45, false, false, false, false, false, false},
      {-40, false, false, false, false, false, false},    {41, false, false, false, false, false, false},
      {54, false, false, false, false, false, false},     {55, false, false, false, true, false, false},
      {56, false, false, false, true, true, false},       {57.4, false, false, false, true, true, false},
      {58, false, false, false, true, true, false},       {58.2, false, false, false, true, false, false},
      {59, false, false, false, false, false, false},     {80, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_nisa(c.code), c.nisa) << c.code;
    EXPECT_EQ(is_nisa_heat(c.code), c.nisa_heat) << c.code;
    EXPECT_EQ(is_nastran(c.code), c.nastran) << c.code;
    // This check takes the whole number from solver_number while the others take the raw code. So
    // 58.2 becomes 58 and still passes here, but is_frontistr_heat refuses it.
    EXPECT_EQ(is_frontistr(solver_number(c.code)), c.frontistr) << c.code;
    EXPECT_EQ(is_frontistr_heat(c.code), c.frontistr_heat) << c.code;
    EXPECT_EQ(is_calculix_deck(c.code), c.calculix_deck) << c.code;
  }
}

// The families are wider than the ranges above: 5 belongs to the first although is_nisa ends at 3,
// and 10 and 15 belong to the second although is_nastran takes just 11 and 12.
TEST(SolverCodes, FamiliesReachTheirFreeNumbers) {
  const struct {
    long number;
    bool nisa, nastran;
  } cases[] = {{0, false, false}, {1, true, false},  {5, true, false},  {6, false, false},
               {9, false, false}, {10, false, true}, {15, false, true}, {16, false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(in_nisa_family(c.number), c.nisa) << c.number;
    EXPECT_EQ(in_nastran_family(c.number), c.nastran) << c.number;
  }
}

// Slot rows, settings and parameter files keep these numbers; a code read
// back must name the same solver, sign and CalculiX fraction dropped.
TEST(SolverCodes, StoredNumbersNameTheirSolvers) {
  // Negative and fractional codes are reduced before the lookup: -40.4 becomes 40 and 57.01
  // becomes 57.
  const struct {
    double stored;
    Solver solver;
  } cases[] = {{1, Solver::Nisa},          {-11, Solver::Nastran},   {40.3, Solver::Calculix},
               {-40.4, Solver::Calculix},  {57.01, Solver::FrontistrCalculix}, {58, Solver::FrontistrNastran},
               {77, Solver::Qlarin},       {80, Solver::Fluent},     {500, Solver::Other}};
  for (const auto& c : cases) EXPECT_EQ(solver_named(solver_number(c.stored)), c.solver) << c.stored;
  // A NASTRAN output without result blocks is a result kind, not a solver.
  EXPECT_EQ(solver_named(10), Solver::Count);
  // Count means that the number names no solver. It differs from Other, which 500 gives, so
  // callers must not treat the two alike.
  EXPECT_EQ(solver_named(kNoSolver), Solver::Count);
}

// The option's code equals the number the deck detection writes, bit for
// bit, so comparisons with == keep working.
TEST(SolverCodes, CalculixOptionsAreTheStoredNumbers) {
  // The position in the array is the option index. Option 0 adds 0.01 rather than nothing, so it
  // stays distinct from a bare 40 or 57; options 1 to 4 add 0.1 to 0.4.
  const double plain[] = {40.01, 40.1, 40.2, 40.3, 40.4};
  const double after_frontistr[] = {57.01, 57.1, 57.2, 57.3, 57.4};
  for (std::size_t item = 0; item < std::size(plain); ++item) {
    // EXPECT_EQ compares doubles exactly, so a result differing from the literal in its last bit
    // fails. A tolerance here would hide a break in code that compares with ==.
    EXPECT_EQ(with_calculix_option(Solver::Calculix, item), plain[item]) << item;
    EXPECT_EQ(with_calculix_option(Solver::FrontistrCalculix, item), after_frontistr[item]) << item;
  }
}

}  // namespace
}  // namespace kv::model
