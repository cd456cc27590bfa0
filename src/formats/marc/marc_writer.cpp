/*
 * Writes one connectivity line per selected element: element number, unit and node numbers. The
 * free form puts a comma after each value, the last one included, while the fixed form relies on
 * the field width alone.
 */
#include "formats/marc/marc_writer.h"

#include <cstddef>
#include <string>

#include "output/deck_files.h"
#include "output/writers/writer_loops.h"
#include "script/output_plan.h"
#include "session/session.h"

namespace kv::output {
using std::size_t;

void Save_elem_Marc(Session& s, DeckFiles& deck, int code, int unit) {
  model::ModelStore& m = s.model;
  const int id = s.output.int_digits;
  const char* sep = is_code(code, PlanCode::MarcFree) ? "," : "";
  std::string line;
  line.reserve(256);
  for_selected_elements(s, deck, [&](int e) {
    const auto& n = m.elem_node[static_cast<size_t>(e)];
    s.output.card_elem = e;
    // One buffer serves all the elements, so it has to be emptied each time.
    line.clear();
    put_int(line, e, id);
    line += sep;
    put_int(line, unit, id);
    line += sep;
    for_nodes(n, slot_count(n), [&](int v) {
      put_int(line, v, id);
      line += sep;
    });
    deck.line_from(line);
  });
}

void write_marc(Session& s, DeckFiles& deck, const WriterRow& w) {
  Save_elem_Marc(s, deck, w.code, s.output.eout_opt[static_cast<std::size_t>(s.output.out_count)][1]);
}

}  // namespace kv::output
