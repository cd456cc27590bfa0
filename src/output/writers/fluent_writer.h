// The face sections of a Fluent ASCII mesh: the face declaration, then per
// face zone a comment, a zone header and one line per face (corners, cells).
#pragma once

namespace kv {
struct Session;
}

namespace kv::output {

class DeckFiles;

void Save_Elem_Fluent_face(Session& s, DeckFiles& deck);

// Compacts the face list to the faces to be written and, with kx 2, orders
// them by boundary id (largest first) and zone; the number of faces placed
// by the ordering, 0 when it did not order.
int face_Plus_reorder(Session& s, int kx);

}  // namespace kv::output
