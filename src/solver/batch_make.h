// Batch-making files: which one belongs to a solver command, the work folder
// and batch file name its first lines set, and the batch file a run slot
// gets from it; the sibling thermal solver's input file.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::solver {

// The batch-making file of the current solver command (caller: its script
// line) or of a set-up button (caller 0): item 3 when it is a bare ".txt"
// name (in the work folder's KESTROVAN folder), else the chosen solver's
// standard file (in the temporary root's). Empty when no rule applies.
std::string Define_Batch_Make_file(Session& s, int caller);

// Applies lines 1 and 2 of the batch-making file at path: the work folder
// and the next batch file. Returns the work folder.
std::string Define_Work_Folda(Session& s, const std::string& path);

// Makes the batch file of run slot k (1..8) from its batch-making file: a
// POSIX sh script, UTF-8, mode 0700, written whole or not at all.
void hozon_batch(Session& s, int k);

// Reads the sibling thermal solver's "qhxin.txt" (mode 0/1: first looked for
// beside its executable); the number of lines read.
int read_qhxin(Session& s, int mode);

// The parameter box label of a friction parameter.
std::string para_qhxin(const Session& s, const std::string& name);

}  // namespace kv::solver
