// Loop lines: loop[1-5],name=start,name=end[,step] ... loopend[1-5].
#pragma once

namespace kv {
struct Session;
}

namespace kv::script {

// Starts loop level kkk from line i the first time the line is met in a run.
// True when the loop has no pass (its body is to be skipped).
bool Set_For_1(Session& s, int i, int kkk);
// Starts the level again from the same line (an outer pass met it once more).
bool Set_For_2(Session& s, int i, int kkk);

// Copies the loop variable's value into a script variable of the same name;
// _c also records whether one exists.
void set_hensuu_to_futeisuu_c(Session& s, int kkk);
void set_hensuu_to_futeisuu_k(Session& s, int kkk);

// True for a level the loop table has (1..5); otherwise reports it for line i.
bool check_loop_level(Session& s, int i, int kkk);

}  // namespace kv::script
