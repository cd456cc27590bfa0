// Growth factors of graded spacings: geometric steps from a first width at
// one wall (optionally followed by uniform steps), or from both walls with a
// uniform middle, solved by bisection from the total distance. The graded
// node fills call the solvers; "挟み" is a calculator on them.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// One side: n steps A, A r, ..., A r^(n-1) and M steps of A r^n span S.
// Returns r; errors (too long a first width, no width) are written against
// line i and a fallback factor is returned.
double hasamiuti_kata(Session& s, int i, int n, int M, double A, double S);

// Both sides, n steps in all: K = (n - odd) / 2 - M graded steps from A with
// r and from B with r (A / B)^(1/K), 2M + odd middle steps of the common last
// step. Returns r (1 after an error).
double hasamiuti_ryou(Session& s, int i, int n, int M, double A, double B, double S);

// The "挟み" command: reports the factor, the distances and the widths.
void set_hasami(Session& s, int i);

// The refusal the node copies and fills share for a value or coordinate that
// is not a number (a division by zero or an undefined value in an item).
void not_a_number_error(Session& s, int i);

}  // namespace kv::commands
