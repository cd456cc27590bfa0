/*
 * Writes each selected two-node element as a DXF LINE entity on layer "default", a group code line
 * followed by its value line, with both end points looked up through node_row.
 */
#include "formats/dxf/dxf_writer.h"

#include <string>

#include "model/numbers.h"
#include "output/deck_files.h"
#include "output/writers/writer_loops.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "session/session.h"

namespace kv::output {
using std::size_t;

void Save_Elem_DXF_LINE(Session& s, DeckFiles& deck, int j) {
  const model::ModelStore& m = s.model;
  const OutputPlan& o = s.output;
  const int rd = o.real_digits, ed = o.exp_digits;
  const bool flat = is_code(j, PlanCode::DxfLinePlane);
  std::string line;
  line.reserve(64);
  auto value = [&](const char* code, double v) {
    deck.line(code);
    line.clear();
    model::append_henkan_xxx_keta_e2(line, v, rd, ed);
    deck.line_from(line);
  };
  for_selected_elements(s, deck, [&](int e) {
    const auto& n = m.elem_node[static_cast<size_t>(e)];
    if (n[0] != 2) {
      script::Write_Message(s, 0, "ERROR ELENEMT should be BARR Elements");
      return false;
    }
    const auto& A = m.node_xyz[static_cast<size_t>(node_row(m, n[1]))];
    const auto& B = m.node_xyz[static_cast<size_t>(node_row(m, n[2]))];
    deck.line("LINE");
    deck.line("  8");
    deck.line("default");
    value(" 10", A[1]);
    value(" 20", A[2]);
    value(" 30", flat ? 0.0 : A[3]);
    value(" 11", B[1]);
    value(" 21", B[2]);
    value(" 31", flat ? 0.0 : B[3]);
    // Group code 0 opens the entity that follows, which is why LINE is written above without one:
    // the deck must already hold a 0 before the first element and needs an entity name after the
    // last.
    deck.line("  0");
    return true;
  });
}

}  // namespace kv::output
