// Element reordering: by property, material or type number (要素並… and the
// reorder forms of the attribute commands), by direction along an axis, the
// English elem_order command, and the set update around a renumbering done
// elsewhere.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// Reordering by attribute for line i: kpr 0 takes the kind from item 1
// ("rea", "mat", "typ", or "ele" for the direction form); 1..3 come from the
// attribute commands. Returns i.
int set_elem_reorder(Session& s, int i, int kpr);
// The selected run of elements sorted by their centroids along item 2's axis.
void set_elem_reorder_e(Session& s, int i);

// Handler of elem…rder for line i; `arg` is not used. Returns i.
int Set_elem_order(Session& s, int i, int arg);
// The chosen elements (kind 1..3 with this value, or 5 the selected ones)
// to the top (dir 1) or the bottom (dir -1), each group in its old order.
void Set_elem_orderx(Session& s, int i, int kind, int value, int dir);

// Around a renumbering of element rows done by the caller: (0, -1) records
// the element number of each row in face_tab column 1, (0, 1) then moves the
// element sets and face sets to the rows their numbers went to. Sets stay
// as they were when the numbers do not match or do not fit the table.
void change_elem_set(Session& s, int km1, int km2);

}  // namespace kv::commands
