/*
 * Passes a deck to the installed header scan in one edition; otherwise the read goes on.
 */
#include "common/deck_header_hook.h"

#include "session/session.h"

namespace kv::app {

bool read_deck_header(Session& s, const std::string& deck) {
  if (s.app.edition != Edition::RNVetch) return true;
  auto& hook = s.part<DeckHeaderHook>();
  return !hook.read_young || hook.read_young(s, deck);
}

}  // namespace kv::app
