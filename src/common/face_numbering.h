// Face numbering of the face panel: the convention the face_label text names.
#pragma once

namespace kv {
struct Session;
}

namespace kv::app {

// Takes the convention from the face_label text: face numbers, button
// captions (0..5 for Mentat, 1..6 otherwise) and face_conv.
void face_no_set(Session& s);
// The same with the notices of a face_label click (keikoku has no effect).
void face_no_set2(Session& s, bool keikoku);

}  // namespace kv::app
