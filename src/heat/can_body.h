// The can-body reference of a water-heater model: the comparison grid of the
// current and the imported can body, the compared values kept in row 1 of
// res_layer, the panel switch and the import itself.
#pragma once

namespace kv {
struct Session;
}

namespace kv::heat {

// Fills grid row m (1 current, 2 imported) and layer m - 1 of the buffer; a
// negative m empties cells 1..7 of row -m. Only in the model-generator edition.
void elem_node_info(Session& s, int m);
// Compares the two rows and colours the grid and the name boxes; with
// hyouji every mismatch is also a notice. True when everything matches.
bool buffa_check(Session& s, bool hyouji);
// Shows the import panel for a model whose case reaches below 60; true then.
bool case_check(Session& s);
// The corner-radius fallback from nodes 101..501 and 905; -1 when none.
double define_uer(Session& s);
// The import of the current can body as the reference (the check box's).
void Buffa_torikomi(Session& s);
// A click on the import panel's check box, `checked` its new state.
void CheckBox1Click(Session& s, bool checked);

}  // namespace kv::heat
