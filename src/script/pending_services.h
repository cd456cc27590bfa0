// Services of commands that are not built yet. Each reports plainly that it is
// not available, so a script that needs one stops with a clear message; the
// command's own module replaces its entry here when it lands.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// Transfers between a one-dimensional array and the selection: item 1 ends
// in "[nsel]", "[esel]" or "[-nsel]"; hai is the array name.
void nsel_to_Hairetu(Session& s, int i, std::string_view hai);
void esel_to_Hairetu(Session& s, int i, std::string_view hai);
void Hairetu_to_nsel(Session& s, int i, std::string_view hai);
// Count of elements or nodes linked to a node (variable value element_n).
int element_n(Session& s, int i, int n1, int n2);
// Table index of a pair of values from a table data file (variable value tid_to_k).
int tid12_to_k(Session& s, int i, double a, double b);

// Nearest node to a point (code amb: 101..104 whole model, 111..114 the
// selection, by x, y, z or all three; +1000..+4000 one-sided ranges), rank
// jun_ban, moving it when idou asks; the node number.
double setten_sel_near(Session& s, int i, int amb, int idou, int jun_ban, double xx, double yy, double zz);
// Nearest element to a point (codes as above without ranges); its number, 0 when none.
int elem_sel_near(Session& s, int i, int am, int kosu, double xx, double yy, double zz);
// Node at a distance along a chain of node numbers (items of line i); its
// number, negative when measured straight from the start node.
int set_nsel_nkyori(Session& s, int i);
// The element surface routines with a face number other than 0: the nodes
// (face < 0) or the elements (face > 0) on the exposed faces of the selected
// hexahedra, or on the free edges of the selected quadrilaterals; |face| 10
// every face.
void elem_copy_hexa_quad(Session& s, int i, int face);
void elem_copy_quad_bar(Session& s, int i, int face);
// Attaches label bufn of kind kx to node number n.
void set_node_string(Session& s, int i, int n, int kx, std::string_view bufn);

}  // namespace kv::script
