// Number boxes narrower than their text: a value set by the program shows
// its start (the sign and the leading digits), not its end.
#pragma once

class QObject;

namespace kv::ui {

// Watches every window shown from now on (and those already made) for as
// long as owner lives.
void keep_box_starts_in_sight(QObject* owner);

}  // namespace kv::ui
