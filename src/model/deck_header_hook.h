// The readers of the heat-model decks hand each deck's path to the material
// header scan, which lives above them; the program installs it once
// (reached as s.part<DeckHeaderHook>()). Unset, a read takes no constants.
#pragma once

#include <functional>
#include <string>

namespace kv {
struct Session;
}

namespace kv::model {

struct DeckHeaderHook {
  // False when a header value is no number: the message is written and the
  // calling read stops.
  std::function<bool(Session&, const std::string& deck)> read_young;
};

// The scan for a deck just opened by a reader, in the model-generator
// edition only; true when the read may go on.
bool read_deck_header(Session& s, const std::string& deck);

}  // namespace kv::model
