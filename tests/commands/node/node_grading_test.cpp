// Growth factors of graded spacings and the "挟み" calculator.
#include <gtest/gtest.h>

#include <cmath>

#include "commands/node/node_grading.h"
#include "node_fixture.h"

namespace kv::commands::test {
namespace {

using Grading = NodeFixture;

// Left side minus S of the one-sided model.
double one_sided(double r, int n, int M, double A, double S) {
  // The first n widths grow as A, A*r, ..., and M equal widths of A*r^n follow. The closed form
  // divides by r - 1, so r must not be 1. For n=2, M=0, A=1, S=3 the root is 2, since 1 + 2 = 3.
  return A * M * std::pow(r, n) + A * (std::pow(r, n) - 1) / (r - 1) - S;
}
double two_sided(double r, int n, int M, double A, double B, double S) {
  // K is the number of graded steps on each side; what remains in the middle is 2*M equal steps,
  // plus one when n is odd. For n=10 and M=0, K is 5.
  const int odd = n % 2, K = (n - odd) / 2 - M;
  // Chosen so that B*r2^K equals A*r^K: both sides reach the same width at the centre even when A
  // and B differ.
  const double r2 = r * std::pow(A / B, 1.0 / K);
  return A * (std::pow(r, K) - 1) / (r - 1) + A * (2 * M + odd) * std::pow(r, K) + B * (std::pow(r2, K) - 1) / (r2 - 1) - S;
}

TEST_F(Grading, FactorsOfTheModelEquations) {
  EXPECT_NEAR(hasamiuti_kata(s, 3, 10, 0, 1, 20), 1.14691276628775, 1e-14);
  EXPECT_NEAR(hasamiuti_ryou(s, 3, 10, 0, 1, 1, 20), 1.35239502183237, 1e-14);
  // Ten steps starting at width 1 have to fit into only 3, so the widths shrink away from the
  // walls and the factor is below 1.
  EXPECT_NEAR(hasamiuti_ryou(s, 3, 10, 0, 1, 1, 3), 0.336196693163094, 1e-14);
  EXPECT_EQ(hasamiuti_kata(s, 3, 2, 0, 1, 3), 2.0);  // two steps: no bisection
  EXPECT_FALSE(s.script.err_flag);
  EXPECT_TRUE(messages().empty());
}

TEST_F(Grading, AUniformSpacingGivesExactlyOne) {
  // Ten widths of 1 fill the distance exactly. The factor has to be precisely 1, the point where
  // the closed form of the sum would divide by zero.
  EXPECT_EQ(hasamiuti_kata(s, 3, 10, 0, 1, 10), 1.0);
  EXPECT_EQ(hasamiuti_ryou(s, 3, 10, 0, 1, 1, 10), 1.0);
  EXPECT_TRUE(messages().empty());
}

// Roots that the usual starting brackets do not enclose are still found, and
// the wider search is reported (not as an error).
TEST_F(Grading, RootsOutsideTheStartingBracketAreFoundAndReported) {
  struct One {
    int n, M;
    double A, S;
  } ones[] = {{3, 0, 1, 2.5}, {10, 2, 1, 11}, {2, 1, 1, 4}};
  for (const One& c : ones) {
    const double r = hasamiuti_kata(s, 3, c.n, c.M, c.A, c.S);
    EXPECT_NEAR(one_sided(r, c.n, c.M, c.A, c.S), 0.0, 1e-12) << c.n << " " << c.M << " " << c.S;
  }
  // Here 1 + r + r^2 = 2.5, whose positive root is (sqrt(7) - 1) / 2, about 0.8229.
  EXPECT_NEAR(hasamiuti_kata(s, 3, 3, 0, 1, 2.5), 0.8229, 1e-4);
  struct Two {
    int n, M;
    double A, B, S, root;
  } twos[] = {{10, 0, 1, 1, 2.5, 0.2003}, {10, 0, 1, 2, 12, 0.968}};
  for (const Two& c : twos) {
    const double r = hasamiuti_ryou(s, 3, c.n, c.M, c.A, c.B, c.S);
    EXPECT_NEAR(two_sided(r, c.n, c.M, c.A, c.B, c.S), 0.0, 1e-12) << c.S;
    // A small residual alone would accept any root of the equation; this pins down which one is
    // returned.
    EXPECT_NEAR(r, c.root, 1e-3) << c.S;
  }
  EXPECT_FALSE(s.script.err_flag);
  ASSERT_FALSE(messages().empty());
  EXPECT_EQ(messages()[0].rfind("Note: the growth factor lies outside the usual search range; found in a wider one. r=0.82", 0), 0u) << messages()[0];
}

TEST_F(Grading, RefusedInputsReturnTheirFallbackWithAnError) {
  struct Case {
    bool two;
    int n, M;
    double A, B, S, r;
    const char* msg;
  } cases[] = {
      {false, 5, 0, 2, 0, 1, -0.5, "Error Too Long 1st mesh Length. 2 Beyond total distance 1"},
      {false, 5, 0, 0, 0, 1, 1.0, "Error 1st mesh Length 0 not acceptable. 0"},
      {true, 4, 1, 1, 1, 10, 1.0, "ERROR. Num. of filling nodes are not correct.  Num of nodes at Center=1"},
      {true, 10, 0, 3, 4, 6, 1.0, "ERROR Too Large first node distance. 4 is too large. Beyond total distance 6"},
      {true, 10, 0, 3, 3, 6, 1.0, "ERROR Too Large first node distance. 3 is too large. Beyond total distance 6"},
      {false, 5, 0, NAN, 0, 6, 1.0, "ERROR ERROR Value is not a number (division by zero or an undefined value)."},
  };
  // Refusals still return a number, so a caller has to look at the error flag. The limit is strict
  // for two walls: widths 3 and 3 in a distance of 6 are refused as well, because nothing is left
  // for the steps between.
  for (const Case& c : cases) {
    s.script.err_flag = false;
    const double r = c.two ? hasamiuti_ryou(s, 3, c.n, c.M, c.A, c.B, c.S) : hasamiuti_kata(s, 3, c.n, c.M, c.A, c.S);
    EXPECT_EQ(r, c.r) << c.msg;
    EXPECT_EQ(last(), c.msg);
    EXPECT_TRUE(s.script.err_flag);
  }
}

TEST_F(Grading, TraceLinesOnlyWhileTheScriptWindowIsShown) {
  // Off in a fresh session, which is why the other tests can expect an empty message list after a
  // normal solve.
  s.script.script_window_shown = true;
  hasamiuti_kata(s, 3, 2, 0, 1, 3);
  EXPECT_EQ(last(), "One side_count=0 R1,R2=2,2 Total length=3 (N,Naka)=(2,0) (A,AM)=(1,1)");
  hasamiuti_ryou(s, 44, 10, 0, 1, 1, 20);
  EXPECT_EQ(messages().size(), 1u);  // two-sided traces stop at line 43
  hasamiuti_kata(s, 101, 2, 0, 1, 3);
  EXPECT_EQ(messages().size(), 1u);
}

TEST_F(Grading, CalculatorReportsBothForms) {
  line("挟み,10,20,1", set_hasami);
  EXPECT_EQ(last().rfind("(One side) n=10 a=1 b=1 Distance(1,2,3)=(20,20,20)   Ratio(R1)=(1.14691276628775)  Width(1,2)=(", 0), 0u) << last();
  // The sign selects the form and its size is the width: -1 means width 1 at both walls. The
  // factors match those the solvers return directly for the same input.
  line("挟み,10,20,-1", set_hasami);
  EXPECT_EQ(last().rfind("(Both sides) n=10 a=1 b=1 Distance(1,2,3)=(20,20,20)   Ratio(R1,P1)=(1.35239502183237,1.35239502183237)", 0), 0u) << last();
  // The elapsed time differs from run to run, so only the start of the report and the presence of
  // this field are compared.
  EXPECT_NE(last().find(" Time="), std::string::npos);
  line("挟み,10,20,0", set_hasami);  // no width: the smallest one
  EXPECT_EQ(last().rfind("(One side) n=10 a=1E-8 b=0", 0), 0u) << last();
  EXPECT_FALSE(s.script.err_flag);
}

}  // namespace
}  // namespace kv::commands::test
