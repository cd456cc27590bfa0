/*
 * Puts one text line per selected element into the open deck, either its number and node numbers
 * or its temperatures. Both writers build the line in one reused string and keep card_elem at the
 * number of the element being written.
 */
#include "formats/calculix/abaqus_writer.h"

#include <string>

#include "model/elem_temperature_line.h"
#include "model/element_geometry.h"
#include "output/deck_files.h"
#include "output/writers/writer_loops.h"
#include "script/output_plan.h"
#include "session/session.h"

namespace kv::output {
using std::size_t;

void Save_Elem_ABAQUS(Session& s, DeckFiles& deck) {
  model::ModelStore& m = s.model;
  const int id = s.output.int_digits;
  std::string line;
  line.reserve(256);
  for_selected_elements(s, deck, [&](int e) {
    const auto& n = m.elem_node[static_cast<size_t>(e)];
    // Column 4 holds the element's own number, which need not equal its row e.
    const int number = m.elem_attr[static_cast<size_t>(e)][4];
    s.output.card_elem = number;
    line.clear();
    put_int(line, number, id);
    for_nodes(n, model::define_nm(m, e), [&](int v) {
      line += ',';
      put_int(line, v, id);
    });
    deck.line_from(line);
  });
}

void save_elem_ABAQUS_temp(Session& s, DeckFiles& deck) {
  model::ModelStore& m = s.model;
  std::string line;
  line.reserve(128);
  // Cleared first, so that a selection without elements does not leave the number of an earlier
  // write here.
  s.output.card_elem = 0;
  for_selected_elements(s, deck, [&](int e) {
    s.output.card_elem = m.elem_attr[static_cast<size_t>(e)][4];
    line.clear();
    // A node without a row leaves its value out; the line is written all the same.
    if (!model::append_elem_temperature_line(m, e, line)) s.script.err_flag = true;
    deck.line_from(line);
  });
}

}  // namespace kv::output
