// Node selection along a straight line, and the node at a distance along a
// chain of node numbers.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// The nodes within delt of the line through nodes first and second (or,
// with -1 and -1, through the points of items 3..5 and 6..8), on the segment
// or ("mugen" in item 6 or 10) the whole line; a plane word in item 2 ignores
// the coordinate normal to that plane. Combined by sel_mode; writes the report.
void sel_nsel_Nline(Session& s, int i, int first, int second, double delt);

// Walks the node numbers from item 4 towards item 5 and finds the node at
// distance item 3, along the chain or straight from a reference node; item 1
// "ndis" or "nkyori" makes it the only selected node. Its number, negated
// for the straight form; 0 when none.
int set_nsel_nkyori(Session& s, int i);

}  // namespace kv::commands
