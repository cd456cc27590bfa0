/*
 * Writes the element lines of an ANSYS deck, each preceded by the section, material and type lines
 * that differ from the element before it. The previous attribute row is carried from one callback
 * to the next in a single pass over the selected elements. A four-node shell takes its thickness
 * from the script array SECDATA, indexed by its property. An undefined entry refuses the output
 * with an error, while a thickness of zero or less is still written and gathered into one note at
 * the end.
 */
#include "formats/ansys/ansys_writer.h"

#include <cstdlib>
#include <string>

#include "model/element_geometry.h"
#include "model/numbers.h"
#include "output/deck_files.h"
#include "output/writers/writer_loops.h"
#include "platform/english_words.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "session/session.h"

namespace kv::output {
namespace {

using std::size_t;

// True when the script defined SECDATA with an element p.
bool has_secdata(const Session& s, int p) {
  // The first array of that name decides, and n1 bounds p: with n1 = 5, p = 5 is found and 6 is
  // not. The value itself is not looked at.
  const auto& st = s.script;
  for (int a = 1; a <= st.arr_count; ++a)
    if (st.arr_name[static_cast<size_t>(a)] == "secdata") return p >= 0 && p <= st.arr_dim[static_cast<size_t>(a)].n1;
  return false;
}

}  // namespace

void Save_Elem_ANSYS(Session& s, DeckFiles& deck) {
  model::ModelStore& m = s.model;
  OutputPlan& o = s.output;
  const int id = o.int_digits;
  std::string line, notes;
  line.reserve(256);
  int noted = 0;
  bool first = true;
  model::TElemAttrRow prev{};
  o.card_elem = 0;
  bool refused = false;
  if (!for_selected_elements(s, deck, [&](int e) -> bool {
    const auto& n = m.elem_node[static_cast<size_t>(e)];
    const auto& a = m.elem_attr[static_cast<size_t>(e)];
    const int nm = model::define_nm(m, e);
    ++o.card_elem;
    // Compared with the element written last, so that every written element
    // follows its own section, material and type.
    const bool prop = first || a[1] != prev[1], mat = first || a[2] != prev[2], type = first || a[3] != prev[3];
    first = false;
    prev = a;
    // A negative property marks a four-node solid, so only shells get section lines. For shells
    // with properties 1, 1, 2 they are written before the first and the third.
    if (prop && nm == 4 && a[1] >= 0) {
      const int pa = std::abs(a[1]);
      // A shell with no thickness at all is no deck: refused, not written as 0.
      if (!has_secdata(s, pa)) {
        const std::string p = std::to_string(pa), el = std::to_string(e);
        script::Write_Message(s, 0,
                              "ERROR ANSYS shell thickness SECDATA[" + p + "] is not defined.  Real=" + p + " Elem=" + el,
                              "エラー　ANSYS シェル板厚 SECDATA[" + p + "] が定義されていません。 Real=" + p + " Elem=" + el);
        refused = true;
        return false;
      }
      line.assign("SECTYPE,");
      put_int(line, a[1], id);
      line += ",SHELL,";
      deck.line_from(line);
      const double t = script::Buf_To_Float(s, 0, "SECDATA[" + std::to_string(pa) + "]");
      line.assign("SECDATA,");
      model::append_henkan_xxx_keta_e2(line, t, o.real_digits, o.exp_digits);
      deck.line_from(line);
      // Stops the note at 21 entries; the section lines are written all the same.
      if (t <= 0 && noted < 21) {
        ++noted;
        notes += " Real=" + std::to_string(pa) + " Elem=" + std::to_string(e) + " Type=" + std::to_string(std::abs(a[3])) + " ";
      }
    }
    if (mat) {
      line.assign("Mat,");
      put_int(line, a[2], id);
      deck.line_from(line);
    }
    if (type) {
      line.assign("Type,");
      put_int(line, a[3], id);
      deck.line_from(line);
    }
    line.assign("E,");
    for_nodes(n, nm, [&](int v) {
      put_int(line, v, id);
      line += ',';
    });
    deck.line_from(line);
    return true;
  }))
    return;
  // A refusal has already written its error, so the thickness note is dropped.
  if (refused || noted == 0) return;
  const std::string note = platform::worded(s.app.eng_mode, "板厚がゼロ設定 %1", {notes});
  // A batch run shows no box: the note goes into its message list instead.
  if (s.app.batch_mode) script::Write_Message(s, 0, note);
  else s.ui.notice(note);
}

}  // namespace kv::output
