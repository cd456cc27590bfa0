// The solver command: the solver word becomes the solver code, the data-file
// name and extension of the current output are fixed, and the output number
// the following output statements belong to.
#pragma once

namespace kv {
struct Session;
}

namespace kv::solver {

void Define_Solver(Session& s, int i);

}  // namespace kv::solver
