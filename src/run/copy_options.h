// The option of the element copy command in item 1: "shell.N", "-shell[.N]",
// "--shell", or a count whose tenths digit is a mode. The parsers leave the
// node order of the copies in the session's copy options and strip the
// option from item 1, so the copy handlers find the plain count there.
#pragma once

namespace kv {
struct Session;
}

namespace kv::script {

// Resets the node order, then reads the option of item 1 of line i. False
// when the option was refused (a mode of 6 to 9; an error has been written).
bool nnnn_set(Session& s, int i);
// The reordering forms: "shell.N" and values of 0 or more.
bool nrer_set(Session& s, int i);
// The reversing forms: "-shell[.N]", "--shell" and values of -1 or less.
bool nrev_set(Session& s, int i);

}  // namespace kv::script
