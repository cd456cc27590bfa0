// The variable value element_n: the nodes joined to a node by an edge of the
// selected elements (quadrilaterals, wedges, hexahedra), all of them or only
// those with a larger number. The mode (1 larger only, -1 all) lives in
// xyz_work 13 and outlasts the run; the last links in xyz_work 1..11.
#pragma once

#include <vector>

namespace kv {
struct Session;
}

namespace kv::commands {

// nn <= 0: sets the mode from kx's sign (0 keeps it) and returns it.
// nn >= 1, -10 <= kx <= -1: the |kx|-th link of the last computation.
// Otherwise computes the links of node nn and returns their number (kx 0),
// the kx-th of them, or 0.
int element_n(Session& s, int i, int nn, int kx);

// The selected elements holding each node number, built once so that a
// caller walking every node does not scan all elements per node.
struct NodeIncidence {
  std::vector<int> start;  // by node number: elements in elems[start[n]..start[n+1])
  std::vector<int> elems;  // element rows, in row order per node
  int selected = 0;        // selected elements
  int max_node = 0;
};
NodeIncidence selected_incidence(Session& s);

// The computation of element_n for node nn over the incidence; the links
// stay in xyz_work and `links`. Errors as element_n writes them; no note is
// left for the variable command (the callers walk every node).
int element_n_links(Session& s, int i, int nn, const NodeIncidence& inc, std::vector<int>& links);

}  // namespace kv::commands
