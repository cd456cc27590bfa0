/*
 * Writes the selected elements as pairs of comma-ended lines, attributes first and nodes second,
 * using one reused text buffer.
 */
#include "formats/nisa/nisa_writer.h"

#include <cstdlib>
#include <string>

#include "output/deck_files.h"
#include "output/writers/writer_loops.h"
#include "script/output_plan.h"
#include "session/session.h"

namespace kv::output {
using std::size_t;

void Save_Elem_nisa(Session& s, DeckFiles& deck) {
  model::ModelStore& m = s.model;
  const int id = s.output.int_digits;
  std::string line;
  line.reserve(256);
  for_selected_elements(s, deck, [&](int e) {
    const auto& n = m.elem_node[static_cast<size_t>(e)];
    const auto& a = m.elem_attr[static_cast<size_t>(e)];
    s.output.card_elem = a[4];
    line.clear();
    // The absolute values keep a negative sign held in the store out of the deck; the number a[4]
    // goes out as stored.
    for (int v : {a[4], std::abs(a[2]), std::abs(a[3]), std::abs(a[1])}) {
      put_int(line, v, id);
      line += ',';
    }
    deck.line_from(line);
    line.clear();
    for_nodes(n, slot_count(n), [&](int v) {
      put_int(line, v, id);
      line += ',';
    });
    deck.line_from(line);
  });
}

}  // namespace kv::output
