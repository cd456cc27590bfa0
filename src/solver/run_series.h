// The run series of the start button: every checked slot in turn is checked
// for its solver, given its batch file, run, and its result checked.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::solver {

// True when the solver of code is installed as the set-up panel says.
bool solver_ex_check(Session& s, double code);

// The NASTRAN flavour the engine folder holds, shown in the run label.
std::string autodesk_nei(Session& s);

// Marks slot kx stopped and the later checked slots not run; the note for
// the stop message.
std::string check_hazusi(Session& s, int kx);

// The result check of slot k after its run: size, age, names and colours.
void ktemp_check(Session& s, int k);

// A result size in kilobytes as the slot rows show it: padded to the right.
std::string size_text(long kb);

// Gives the model picture saved with the deck its name after the run, and
// after a stress stage the heat result's picture the stress deck's name.
void jpeg_make(Session& s, int k);
void jpeg_make_2(Session& s, int k);

// Runs the checked slots 1..8 in order.
void batch_Start(Session& s);

}  // namespace kv::solver
