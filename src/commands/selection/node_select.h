// The node selection command (節点選択, nodesel): mode words, the special
// kinds, the selection bases, and the kinds by number, coordinate, nearness,
// line and distance.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

void Set_nsel(Session& s, int i);

}  // namespace kv::commands
