// The set rows of the filter bar: a row whose kind is the named set turns
// its node or element set into the filter-bar selection (column 1) by the
// stored mode, and counts it.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// Row m (1..6) with a node set: 1 when it was applied, 0 otherwise. The
// button pressed (1 or 2) does not matter.
int ne_set_click_n(Session& s, int m, int button);
// Row m with an element set: 2 when it was applied, 0 otherwise.
int ne_set_click_e(Session& s, int m, int button);
// Row m's mode label reads "extract" ("Sel." / "抜出し").
void chushutu_set(Session& s, int m);

}  // namespace kv::commands
