// The card writers: one node or element card group into the open deck, every
// member one line per card line of the group. A group whose templates need
// no evaluation is written by the fast substitution, taken apart once.
#pragma once

#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::output {

class DeckFiles;

// marc: the lines of the last member lose their continuation mark.
void Save_Node_Card(Session& s, DeckFiles& deck, bool marc);
void Save_Elem_card(Session& s, DeckFiles& deck, bool marc);

// The memory the card groups of a save were formatted in, given back at its end.
void release_card_texts(Session& s);

// The Marc form of a last line: up to its last blank before a final "c".
std::string c_jyokyo(Session& s, std::string_view line);

// Card context of node row r (coordinates divided by the model's scale) and
// of element row e (element number as card_elem).
void set_node_context(Session& s, int r, double scale);
void set_elem_context(Session& s, int e);

}  // namespace kv::output
