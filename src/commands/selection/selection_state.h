// State of the script's selection commands that the rest of the core reads.
#pragma once

namespace kv::commands {

// Selection figures.
struct TSelRec {
  int node_base = 1;    // node numbers below it are outside queries and getters
  int elem_base = 1;    // element indices below it likewise
  int shown_elems = -1; // elements shown by the last selection or draw pass
  int moved_nodes = 0;  // nodes moved onto the point by the last nearest-node search
};

struct SelectionState {
  TSelRec sel_rec;
  int sel_mode = 0;       // -2 exclude all, -1 exclude, 0 replace, 1 extract, 2 add
  double sel_tol = 0.01;  // selection tolerance
  int esel_count = 0;     // elements selected by the last element selection
};

}  // namespace kv::commands
