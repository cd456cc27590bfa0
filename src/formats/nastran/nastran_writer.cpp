/*
 * Writes the selected elements to a deck as comma-separated NASTRAN cards: quadrilaterals,
 * tetrahedra, hexahedra and wedges. For each element the loop callback picks the card form, builds
 * it in one reused line buffer, sends it to the deck and records the element in the output plan
 * through set_card. A longer card goes on in further lines that start with an empty first field.
 * If the loop completes with no card written, a notice is saved instead.
 */
#include "formats/nastran/nastran_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/element_geometry.h"
#include "output/deck_files.h"
#include "output/plan_run.h"
#include "output/writers/card_writers.h"
#include "output/writers/writer_loops.h"
#include "platform/gcc12.h"
#include "script/output_plan.h"
#include "session/session.h"

namespace kv::output {
namespace {

using std::size_t;

// Leaves the element's number and attributes in the output plan as the current card; an attribute
// a[2] below 1 is recorded as 1.
void set_card(Session& s, int e, int number) {
  set_elem_context(s, e);
  const auto& a = s.model.elem_attr[static_cast<size_t>(e)];
  OutputPlan& o = s.output;
  o.card_elem = number;
  o.card_elem_real = a[1];
  o.card_elem_mat = std::max(1, a[2]);
  o.card_elem_type = a[3];
}

}  // namespace

void Save_Elem_CHEXA(Session& s, DeckFiles& deck, int kind) {
  model::ModelStore& m = s.model;
  OutputPlan& o = s.output;
  const int k = o.out_count;
  const int id = o.int_digits;
  std::string line;
  line.reserve(256);
  int written = 0, nm = 0;
  // Appends node slots a to b, both included, each with a comma before it; on a cleared line this
  // gives the empty first field of a continuation.
  auto slots = [&](const model::TElemNodeRow& n, int a, int b) {
    for (int j = a; j <= b; ++j) {
      line += ',';
      put_int(line, n[static_cast<size_t>(j)], id);
    }
  };
  auto head = [&](const char* name, int number, int prop) {
    line.assign(name);
    put_int(line, number, id);
    line += ',';
    put_int(line, prop, id);
  };
  if (!for_selected_elements(s, deck, [&](int e) {
    const auto& n = m.elem_node[static_cast<size_t>(e)];
    const auto& a = m.elem_attr[static_cast<size_t>(e)];
    const int number = a[4];  // the element number, so that no two cards share an id
    int shape = kind;
    // For these kinds the node count decides the card: 4 gives a quadrilateral, 8 a CHEXA, and
    // with another count the element is skipped without counting as written. For other kinds, kind
    // itself is the shape, so 4 there means a tetrahedron.
    if (kind == 1 || kind == 2 || kind == 90 || kind == 91) {
      nm = model::define_nm(m, e);
      shape = nm == 4 ? 4 : nm == 8 ? 8 : 0;
      if (shape == 0) return;
      if (shape == 4) {
        head(kind == 1 || kind == 90 ? "CQUAD4," : "CQUADR,", number, a[1]);
        slots(n, 1, 4);
        deck.line_from(line);
        set_card(s, e, number);
        ++written;
        return;
      }
    }
    set_card(s, e, number);
    ++written;
    if (shape == 10) {
      // Number, property and six nodes fill the eight data fields of a line, so nodes 7 to 10 go
      // on the next.
      head("CTETRA,", number, std::abs(a[1]));
      slots(n, 1, 6);
      deck.line_from(line);
      line.clear();
      slots(n, 7, 10);
    } else if (shape == 4) {
      head("CTETRA,", number, std::abs(a[1]));
      slots(n, 1, 4);
    } else {
      head("CHEXA,", number, a[1]);
      slots(n, 1, 6);
      deck.line_from(line);
      line.clear();
      slots(n, 7, 8);
    }
    deck.line_from(line);
  }))
    return;
  // nm is the count of the last element examined, or 0 if none was or the kind does not use it.
  if (written == 0)
    save_notice(s, "No Output Nastran Element " + std::to_string(k) + "　iid=" + std::to_string(kind) +
                       "　nm=" + std::to_string(nm));
}

void Save_Elem_CPENTA(Session& s, DeckFiles& deck, int kind) {
  model::ModelStore& m = s.model;
  OutputPlan& o = s.output;
  const int k = o.out_count;
  const int id = o.int_digits;
  std::string line;
  line.reserve(256);
  int written = 0;
  if (!for_selected_elements(s, deck, [&](int e) {
    const auto& n = m.elem_node[static_cast<size_t>(e)];
    const auto& a = m.elem_attr[static_cast<size_t>(e)];
    set_card(s, e, a[4]);
    ++written;
    line.assign("CPENTA,");
    put_int(line, a[4], id);
    line += ',';
    put_int(line, a[1], id);
    // A wedge's two triangles sit in slots 1-3 and 5-7, so slot 4 is passed over.
    for (int j : {1, 2, 3, 5, 6, 7}) {
      line += ',';
      put_int(line, n[static_cast<size_t>(j)], id);
    }
    deck.line_from(line);
    if (kind != 15) return;
    const auto& mid = m.res_val[static_cast<size_t>(e)];
    // Node numbers are held here as doubles and the cast truncates: 41.9999 would become 41, but
    // adding 0.5 first gives 42.
    auto round = [](double v) { return static_cast<std::int64_t>(v < 0 ? v - 0.5 : v + 0.5); };
    line.clear();
    // Eight of the nine further nodes fill the second line; the ninth needs a third.
    for (size_t j = 1; j <= 8; ++j) {
      line += ',';
      put_int(line, round(mid[j]), id);
    }
    deck.line_from(line);
    KV_GCC12_FALSE_RESTRICT(line.assign(",");)
    put_int(line, round(mid[9]), id);
    deck.line_from(line);
  }))
    return;
  if (written == 0)
    save_notice(s, "No Output Nastran (Penta) Element " + std::to_string(k) + "　iid=" + std::to_string(kind));
}

}  // namespace kv::output
