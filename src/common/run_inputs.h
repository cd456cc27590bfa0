// The decks and meshes a run imported (CP932 paths, each once), so
// that its save can refuse to write over one of them. Reached as
// s.part<RunInputs>(); every script run empties it at its start.
#pragma once

#include <set>
#include <string>

namespace kv::app {

struct RunInputs {
  std::set<std::string> imported;
};

}  // namespace kv::app
