// The selection tolerance command: tolerance, dimension scale, result carry
// and compatibility level for the rest of the run.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// Items: 1 tolerance, 2 permission to set it again in the run ("2" or a
// value above 1), 3 scale or "temp...", 4 compatibility level or "temp...".
void Set_kyoyou(Session& s, int i);

}  // namespace kv::commands
