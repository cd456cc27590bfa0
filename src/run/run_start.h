// Starting a script run: the run reset, the run modes, the closing step, the
// quit limit and the unsaved-script guard.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// Sets the model store, the script state and the output plan back to their
// start state; with set_time the run's start time is taken now.
void Trace_Shokica(Session& s, bool set_time);
// The lighter start before a PrePost routine run: the model is kept.
void Trace_Shokica_prepost(Session& s);

// A run from the script window, a start-up script or the command line: the
// named parameters are defined afresh (not in the slot-6 mode), then the run.
void Macro_jikkou_0(Session& s);
// The run of the current mode (slot 1, slots 1 to 3 in turn, or slot 6).
void Macro_jikkou(Session& s);
// The closing step after the files of a run.
void Trace_end(Session& s);

// Loads the script of slot k into the memo (the script window's slot switch).
// False, with an error message, when the file cannot be read.
bool Kirikae_macro(Session& s, int k);

// The quit limit from the tens and units boxes; stepping it up or down.
void set_karix(Session& s);
void quit_up_doun(Session& s, int j);
// True when the script has unsaved changes (a notice has been shown).
bool Henka_keikoku(Session& s);

}  // namespace kv::script
