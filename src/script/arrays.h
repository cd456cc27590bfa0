// Script arrays: up to 50 numeric arrays of one to three dimensions, their
// declaration, element assignment and the sort of a one-dimensional array.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

struct ScriptState;

// Declaration line: one to eight names, then the sizes.
void Set_Hairetu_define(Session& s, int i);
// Assignment line: item 1 the element reference (a[2], b[i][j+1] ...), item 2
// the value, item 3 an optional "10" that ties table_x / table_y elements to
// the parameter box.
void Set_Hairetu(Session& s, int i);
// The same assignment of the element named by target (table_X[2][3]) to the
// value of the expression text value, with its checks and message on line i;
// the line's items are neither read nor changed.
void Set_Hairetu_to(Session& s, int i, std::string_view target, std::string_view value);
// Element (e1, e2) of the two-dimensional array name (lower case) set to v,
// with the assignment's message on line i; the line's items are not used.
// False when there is no such array or element.
bool set_array_element(Session& s, int i, std::string_view name, int e1, int e2, double v);
// Sort line: item 1 the array, 2 the direction (1 or -1), 3 and 4 the first
// and last index, 5 an optional thinning tolerance, 6 where to store the count.
void Set_Hairetu_narabi(Session& s, int i);

// Flat position of element (i, j, k) of array jhh with jdim dimensions (any
// other jdim counts as one): i, i + (j-1)N1 or i + (j-1)N1 + (k-1)N1N2. Wide
// and saturating, so that callers can check it against the table.
long long set_hairetu_j(const ScriptState& st, int jhh, int jdim, long long i, long long j, long long k);

// Item jk of line i as an array increment (an optional sign, a name, "[]"):
// the number of the one-dimensional array it names; 0 when the item is no
// array increment; -1 after the message when it names no such array.
int hairetu_check_k(Session& s, int i, int jk);
// The axis 1..3 of the node-copy increment (items 6..8) that is an array
// increment while the two others are both m, mm, k or kk; 0 otherwise, after
// the message when an increment names an array but the items do not fit.
int hairetu_check_A(Session& s, int i);

}  // namespace kv::script
