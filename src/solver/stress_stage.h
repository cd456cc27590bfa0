// The thermal-stress stage of the model-generator edition: a heat run's
// result turned into the stress deck and the second-stage batch file
// "kesto_bat2.sh", the stage run and awaited within the slot's turn of the
// series, its result checked; and the intermediate step read of a sibling
// run.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::solver {

// The second-stage batch file of slot k for a CalculiX stress run after a
// FrontISTR heat run; the stress result becomes slot_file[k][4]. A method
// the program cannot do is refused after the file is written.
void Make_batchfile2_cal_front(Session& s, int k);
// The same for a FrontISTR stress run: the stress mesh is the deck's base
// + "_f.msh"; its results (one per solver option) [4] and [5].
void Make_batchfile2_front(Session& s, int k);

// After a plausible heat result of slot k: the result read and shown, the
// stress deck written and the second-stage batch file made.
void prepare_stress_stage(Session& s, int k);

// The stress solver's code for a heat slot's code: 1 NISA, 11 NASTRAN, 40
// CalculiX, 0 no stage.
int stress_kind(double code);

// The stage of slot k within the series, after its heat run was checked;
// false when the series ends here.
bool stress_stage(Session& s, int k);

// Runs the stage's batch file and waits for its marker; true when it ran
// to the marker.
bool keisan_2(Session& s, int k, int kind);
// The stage's result: the stress row, its plausibility and, after an aqua
// result of a stage that ran, the heat result deleted when so chosen.
void ktemp_check2(Session& s, int k, int kind, bool ran);

// Shows step j of a running sibling run in slot k's row.
void Read_KtempR(Session& s, int k, int j);

}  // namespace kv::solver
