// The face sets of an imported deck shown on the model: the chosen set's
// elements and the nodes of its faces marked in the shown flags, then drawn
// as faces, elements or nodes.
#pragma once

namespace kv {
struct Session;
}

namespace kv::app {

// First and last entry of face set j in faceset_face (sets lie back to back).
int get_j1(const Session& s, int j);
int get_j2(const Session& s, int j);

// btyp 0 gives the draw panels their resting looks only; 1 and 2 draw from
// the blue and red panel; 100 marks without drawing.
void push_surface(Session& s, int btyp);

// Shows the set panels once a read produced sets.
void neset_visible(Session& s);

}  // namespace kv::app
