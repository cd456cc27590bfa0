// If lines: the block, jump, assignment, statement and file-input forms.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::script {

// Recognises the form of the if line i and runs its evaluator. True only when
// the statement form moved a command to item 0 for the dispatcher to run.
bool Set_If(Session& s, int i);
void Set_If_begin_and(Session& s, int i, int kif, int kx, int andx);
void Set_If_then_and(Session& s, int i, int kx, int andx, const std::string& buf);
void Set_If_goto_and(Session& s, int i, int kx, int andx);
bool Set_If_fread_and(Session& s, int i, int kx, int andx);

// The statement form: moves the chosen command (then or else part) to item 0.
bool set_if_sonota(Session& s, int i, int kx, int andx);
// The else part of the assignment form, applied first as a provisional value.
std::string set_if_temp_hensuu(Session& s, int i, int kj, int jeq3);

}  // namespace kv::script
