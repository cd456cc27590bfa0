// The solver command: the solver word becomes the solver code, the data-file
// name and extension of the current output are fixed with the output number
// the following output statements belong to, the run slot the output will
// take is chosen and its row filled, with or without a batch-making file.
#pragma once

namespace kv {
struct Session;
}

namespace kv::solver {

void Define_Solver(Session& s, int i);

// The solver choice by parameter: a script parameter whose value later picks
// the data-file name and extension among up to 15 choices.
void Define_Solver_para(Session& s, int i);

}  // namespace kv::solver
