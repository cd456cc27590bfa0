// Node insertion between the selected nodes: N new nodes, each pass into the
// currently largest gap of the chain ordered by x, y, z or node number.
//
// Forms: "節点選択", "add", N, "sall", key, start and the short "節点追加", N,
// "sall", key, start. key is x, y, z (or "-x" ...; anything else node-number
// order), start the number after which new numbers are given (default the
// largest in use). In number order the selected numbers must run in equal
// steps, and the nodes behind a gap are renumbered to keep that step.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

void set_nsel_add(Session& s, int i);

}  // namespace kv::commands
