// The values of an ABAQUS or NEi Nastran stress item on the layer chosen:
// element stresses averaged onto the nodes (a shell rule for rows of shell
// results, a solid rule for rows of solid results) and NEi Nastran
// grid-point stresses per layer.
#pragma once

namespace kv {
struct Session;
}

namespace kv::results {

void ABAQUS_Static_set_Elem(Session& s);
void NEi_Static_set_Elem(Session& s);
void NEi_Static_set_Node(Session& s);

}  // namespace kv::results
