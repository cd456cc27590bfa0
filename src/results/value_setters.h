// The values the contour shows: the item chosen on the post-processing panel
// turned into plot_value (and node_vec for vector items) by the setter of the
// result kind, or by an item that is an expression of per-node values.
#pragma once

namespace kv {
struct Session;
}

namespace kv::script {
struct HandlerTable;
}

namespace kv::results {

// The choice into plot_value; jj 11 from the panel (range and order follow),
// 6 from the information window.
void n_atai_set(Session& s, int jj);
// An expression item over the nodes flagged in column 1 (jj 11) or 2; true
// when it was evaluated. i is the script line its messages name.
bool Enzan_atai_set(Session& s, int i, int jj);

// Setters of the kinds whose items pick stored columns.
void Nisa_Heat_set(Session& s);
void foam_set(Session& s);
void Elf_Mag_set(Session& s);
void Marc_set(Session& s);
void Marc_set_elem(Session& s);
void Abaqus_set(Session& s);
void NEi_Static_set(Session& s);

// The range, order and expression services the node selection command calls.
void register_value_services(script::HandlerTable& t);

}  // namespace kv::results
