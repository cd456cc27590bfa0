// The face sections of a Fluent ASCII mesh: the face declaration, then per
// face zone a comment, a zone header and one line per face (corners, cells).
#pragma once

#include "output/writer_row.h"

namespace kv {
struct Session;
}

namespace kv::output {

class DeckFiles;

void Save_Elem_Fluent_face(Session& s, DeckFiles& deck);
// The row of the output plan's element writer above.
inline void write_fluent_faces(Session& s, DeckFiles& deck, const WriterRow&) { Save_Elem_Fluent_face(s, deck); }
inline constexpr WriterRow kFluentWriters[] = {
    {code_of(PlanCode::Fluent), model::Format::FluentMesh, "Fluent Mesh", write_fluent_faces, 0, 0, false}};

// Compacts the face list to the faces to be written and, with kx 2, orders
// them by boundary id (largest first) and zone; the number of faces placed
// by the ordering, 0 when it did not order.
int face_Plus_reorder(Session& s, int kx);

}  // namespace kv::output
