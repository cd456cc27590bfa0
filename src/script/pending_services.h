// Services of commands that are not built yet. Each reports plainly that it is
// not available, so a script that needs one stops with a clear message; the
// command's own module replaces its entry here when it lands.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// Whole-array assignment (item 1 holds "[]").
void set_hairetu_copy(Session& s, int i);
// Transfers between a one-dimensional array and the selection: item 1 ends
// in "[nsel]", "[esel]" or "[-nsel]"; hai is the array name.
void nsel_to_Hairetu(Session& s, int i, std::string_view hai);
void esel_to_Hairetu(Session& s, int i, std::string_view hai);
void Hairetu_to_nsel(Session& s, int i, std::string_view hai);
// Node coordinate set through a point form (12.x=...): 1 or more when handled.
int period_check_set(Session& s, int i, std::string_view name);
// Node coordinate set through a bracket form (xxn(12)=...): false when not accepted.
bool xxn_set(Session& s, int i, std::string_view name);
// Count of elements or nodes linked to a node (variable value element_n).
int element_n(Session& s, int i, int n1, int n2);
// Table index of a pair of values from a table data file (variable value tid_to_k).
int tid12_to_k(Session& s, int i, double a, double b);

}  // namespace kv::script
