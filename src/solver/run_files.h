// Where the files of FrontISTR, NEi Nastran, ELF and the sibling suite join
// the batch dispatcher, the run series, one slot's run and the save step.
#pragma once

#include <memory>

namespace kv {
struct Session;
}

namespace kv::solver {

// The built-in writer of slot k's code: 11, 12 NEi Nastran; 25 ELF; 55..58
// FrontISTR; 77 the sibling chain; any other code writes nothing.
void Make_BatchFile_Other(Session& s, int k);

// The installation check of ELF (25), NEi Nastran (11, 12) and the sibling
// suite (exactly 77); false for any other code.
bool other_solver_ex_check(Session& s, double code);

// Run series, before the batch file of slot k is made: the NEi Nastran
// configuration copies while that solver is chosen.
void before_batch_file(Session& s, int k);
// After it is made: FrontISTR's control file; the sibling chain's batch file
// into the deck's save folder.
void after_batch_file(Session& s, int k);

// The save step after the decks are written: FrontISTR's control file and,
// with the sibling suite chosen, the copies into the deck's save folder.
void after_save(Session& s);

}  // namespace kv::solver
