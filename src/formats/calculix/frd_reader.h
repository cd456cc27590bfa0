// The CalculiX ".frd" result file (result_file) read over the model that the
// run's deck put in the store: its node block, its element block (expanded
// shells turned back into mid-surface quadrilaterals with their two faces
// as element layers) and its result blocks, step by step.
#pragma once

#include <functional>
#include <string>

#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::results {

// A fault that ends a read and the run it is part of (said in the messages
// or a notice). A read refused with a notice alone (too many steps, element
// kinds not read, an element count other than the deck's) is no such fault.
enum class FrdFault {
  None,
  Unreadable,  // a field that does not read
  Cut,         // the file ends inside a block
  Limit,       // more nodes, elements, node numbers or result rows than the model holds
  Layout,      // node records of another length
};

// iter_target -1: the first read (nodes, elements, every step, the step
// table, the values of the last step). s >= 1: step s alone, or, with the
// movie button pressed in, the movie from step s. A read that cannot go on
// says why (file and line for an unreadable field) and returns its fault. Its
// progress goes to show's main line (nodes, elements, steps) and step line.
FrdFault Read_Result_CalculiX_frd(Session& s, int iter_target, const app::ReadShow& show);

}  // namespace kv::results
