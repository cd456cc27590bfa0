// Element sets that mesh readers make from the zones, patches and groups of
// a file: found by name or appended within the set table.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::import {

// The element set named name (found regardless of case), or a new one whose
// membership is cleared for rows 1..min(clear_rows, ne_capacity - 1). With
// always_new a new set is made even when the name exists. 0, with a notice,
// when the set table is full.
int element_set_of(Session& s, const std::string& name, long long clear_rows, bool always_new = false);
// Makes element row r a member of set j when both are within the store.
void set_element_member(Session& s, int j, long long r, bool v = true);

}  // namespace kv::import
