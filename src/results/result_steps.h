// The step routines of the post-processing panel for Marc, NISA and NEi
// Nastran results: the values of step j put into the first result rows
// (copied from the step rows held, or read again from the file) and, for
// Marc, the item list of its components.
#pragma once

namespace kv {
struct Session;
}

namespace kv::results {

// Marc: needs eight nodes per element (marc_head[5]).
void data_set_Iter_Marc(Session& s, int j);
// NISA: copies step j from the step rows held in memory.
void data_set_Iter_Nisa(Session& s, int j);
// NEi Nastran: reads step j again from the marks of the first read.
void data_set_Iter_NEinastran(Session& s, int j);

}  // namespace kv::results
