// Whole-array assignment (a[] = b[]*2 + c[]) and the check that no variable,
// parameter or array carries the name of a string slot in use.
#pragma once

#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// Item 1 the target "name[]", item 2 an expression over up to 8 "name[]"
// references: every element of the target is set from the elements at the
// same flat position of the sources (all of the target's dimensions).
void set_hairetu_copy(Session& s, int i);

// While the string slots are enabled: false, after an error on line i, when a
// variable, parameter or array is named cha__0..cha__5 and that slot holds a
// value. lists 0 checks all three lists (the only selection in use).
bool check_hens_para_hai(Session& s, int i, int lists = 0);

}  // namespace kv::script
