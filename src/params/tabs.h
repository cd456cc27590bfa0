// Item tabs of the parameter window: the item command that names the groups,
// the tabs rebuilt after a run, the membership of a line in a tab and the
// change of tab.
#pragma once

namespace kv {
struct Session;
}

namespace kv::params {

// "項目"/"group": names groups 1..7 from the items of line i.
void set_koumoku(Session& s, int i);
// The tabs: all lines, then one per group up to the highest group used.
void koumoku_set(Session& s);
// Whether a line of group kx belongs to tab j4 (tab 0 holds every line).
bool cjyousuu_on(int j4, int kx);
// A tab chosen: grids rebuilt, the current row's line shown in the main row.
void koumokuChange(Session& s, int tab);

}  // namespace kv::params
