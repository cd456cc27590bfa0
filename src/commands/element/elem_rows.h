// What the element commands share: the output guard, element-row ranges,
// node counts of a row, the node lookup and the element-set carry after a
// change of the element order.
#pragma once

#include <string>
#include <vector>

#include "model/model_store.h"

namespace kv {
struct Session;
}

namespace kv::commands {

// Node and element output statements registered so far in the run (the
// output plan's statement count).
int node_elem_output_count(const Session& s);

// The guard of the attribute and element order commands: false (after the
// error) once outputs are registered and the routine slot is not shown.
bool elem_output_guard(Session& s, int i);

// Corner count for copying: 2; 4 when slots 3 and 4 hold nodes; 8 when also
// slots 5 and 8; 10 when also slots 9 and 10.
int copy_node_count(const model::TElemNodeRow& r);

// True when node number n has a node row (node_index is kept exact by every
// node writer, so this is one lookup).
bool node_exists(model::ModelStore& m, long long n);

// Rows 1..elem_count that the element arrays can hold.
int elem_rows_in_use(const model::ModelStore& m);

// Element sets follow their elements after the rows changed order:
// new_row[r] is the new row of the element that was at row r (1..count).
// Returns the report (" Element set NAMES has changed." / Japanese), empty
// when no set moved.
std::string carry_element_sets(Session& s, const std::vector<int>& new_row);

// Moves element row `from` up to row `to` whole: all slots, the node count,
// property, material and type, the selected and made-before flags, and the
// element number when with_number is set (otherwise it stays with the row),
// and with mid_side the mid-side numbers a second-order conversion keeps in
// res_val columns 1..12.
void move_elem_row(model::ModelStore& m, int from, int to, bool with_number, bool mid_side = false);

// Rows after the last kept one up to the old count: no nodes, no flags (and
// with mid_side no mid-side numbers).
void clear_elem_tail(model::ModelStore& m, int kept, int old_count, bool mid_side = false);

// The face-numbering panel after a command made 8-node solids: shown, in the
// model-generator edition only while the script or information window shows.
void show_face_panel(Session& s);

}  // namespace kv::commands
