// Node results with a stress tensor per node (CalculiX, FrontISTR of kind
// 55, the universal files of the sibling suite): the principal and von Mises
// stresses of the tensors, and the item chosen turned into plot_value.
#pragma once

namespace kv {
struct Session;
}

namespace kv::results {

// plot_value of node rows 1..node_count from the tensor in layer 1 of
// res_layer: kx 0 von Mises; 1, 2, 3 the principal stress of largest,
// middle, smallest magnitude; 11 the largest, 13 the smallest. Any other kx
// leaves plot_value as it is.
void Mises_calculix(Session& s, int kx);

// The item of the post-processing panel into plot_value.
void CalculiX_Static_set_node(Session& s);

}  // namespace kv::results
