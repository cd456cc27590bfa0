// The Fluent face table (face_zone) of the face list: per face row its zone,
// its boundary id (2 interior, 3 wall, 4 inlet, 5 outlet, 7 symmetry) and
// the cell on its other side. Only the part the Fluent face writer needs:
// the pairing runs on the list the writer has just built.
#pragma once

namespace kv {
struct Session;
}

namespace kv::model {

// True when fluid output is on and face_zone was sized for the face limit
// (the main edition only).
bool fluent_faces_ready(const Session& s);

// Fills face_zone rows 1..face_count: every face a wall whose zone is its
// element's |type|; the named boundary sets face_J_Z_B (face J of an element
// set's members) and face_n_Z_B (faces whose corners are all in a node set)
// give zone Z and id B, later sets over earlier ones; two coincident faces of
// elements of one material become interior faces of zone |material|, each
// naming the other's element, negative on the one of the larger number (it
// is not written). Row face_count + 1 gets the end mark 100, 100.
void fluent_face_zones(Session& s);

}  // namespace kv::model
