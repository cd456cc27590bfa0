// The CalculiX ".frd" result file (result_file) read over the model that the
// run's deck put in the store: its node block, its element block (expanded
// shells turned back into mid-surface quadrilaterals with their two faces
// as element layers) and its result blocks, step by step.
#pragma once

namespace kv {
struct Session;
}

namespace kv::results {

// iter_target -1: the first read (nodes, elements, every step, the step
// table, the values of the last step). s >= 1: step s alone, or, with the
// movie button pressed in, the movie from step s. A read that cannot go on
// says why (file and line for an unreadable field); capacity faults also
// set err_flag.
void Read_Result_CalculiX_frd(Session& s, int iter_target);

}  // namespace kv::results
