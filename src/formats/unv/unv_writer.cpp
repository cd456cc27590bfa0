/*
 * Writes nodes, elements and group members of the model as universal file records into the open
 * deck. Both writers take their selection from the column out_count of the output plan. Elements
 * pass through unv_shape, which picks the descriptor and the order in which stored node slots are
 * listed. Delimiters and dataset headers are not written here, so the caller must have placed them
 * around these records.
 */
#include "formats/unv/unv_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/element_geometry.h"
#include "model/numbers.h"
#include "output/deck_files.h"
#include "output/unv_fields.h"
#include "output/writers/writer_loops.h"
#include "session/session.h"

namespace kv::output {
namespace {

using std::size_t;

// D form: 25 characters, 17 significant digits, three exponent digits.
void put_d(std::string& line, double v) {
  line += ' ';
  model::append_henkan_xxx_keta_d3(line, v);
}

void put_i10(std::string& line, std::int64_t v) { model::append_Num_keta(line, v, -10); }

// The universal file's element kind and the node slots it lists, in the
// format's node order: second-order kinds go round each edge (corner,
// mid-side, corner, ...), where the store keeps the corners first.
struct UnvShape {
  int descriptor;
  int count;
  const int* slots;
};

constexpr int kSlots[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// A stored wedge fills eight slots, with 4 repeating 3 and 8 repeating 7; the repeats are left
// out.
constexpr int kWedgeSlots[] = {1, 2, 3, 5, 6, 7};
// Slots 1 to 4 are the corners and 5 to 10 the mid-sides: the base triangle is gone round first,
// then the three mid-sides towards the apex, then the apex in slot 4.
constexpr int kTet10Slots[] = {1, 5, 2, 6, 3, 7, 8, 9, 10, 4};
constexpr int kShell8Slots[] = {1, 5, 2, 6, 3, 7, 4, 8};
constexpr int kShell6Slots[] = {1, 5, 2, 6, 3, 7};

UnvShape unv_shape(const model::ModelStore& m, int e) {
  const auto& n = m.elem_node[static_cast<size_t>(e)];
  const auto& a = m.elem_attr[static_cast<size_t>(e)];
  const int nm = model::define_nm(m, e);
  // A negative type marks the second-order shells of 6 and 8 nodes.
  const bool shell = a[3] < 0;
  switch (nm) {
    case 2: return {11, 2, kSlots};
    case 4:
      // A negative property marks a tetrahedron and has to be tested before the triangle, which is
      // a quadrilateral with its last node repeated: 7 8 9 9 is written as kind 91 with nodes 7 8
      // 9.
      if (a[1] < 0) return {111, 4, kSlots};
      if (n[3] == n[4]) return {91, 3, kSlots};
      return {94, 4, kSlots};
    case 6: return shell ? UnvShape{92, 6, kShell6Slots} : UnvShape{112, 6, kWedgeSlots};
    case 8: return shell ? UnvShape{95, 8, kShell8Slots} : UnvShape{115, 8, kSlots};
    case 10: return {118, 10, kTet10Slots};
    // Other counts keep the stored type as descriptor and list the slots in stored order; kSlots
    // has ten entries, so nm must not exceed 10.
    default: return {a[3], std::max(0, nm), kSlots};
  }
}

}  // namespace

void Save_Node_Unv(Session& s, DeckFiles& deck) {
  const model::ModelStore& m = s.model;
  const OutputPlan& o = s.output;
  const ChosenNodes nodes(m, s.sets, static_cast<size_t>(o.out_count));
  const double scale = scale_of(s), thr = o.zero_threshold;
  Progress progress(s, nodes.count());
  std::string line;
  line.reserve(96);
  int at = 0;
  nodes.each([&](int r) {
    progress.step(++at);  // no stop check: the records of a node come whole
    if (deck.failed()) return false;
    line.clear();
    put_i10(line, m.node_num[static_cast<size_t>(r)]);
    line += "         1         1         8";
    deck.line_from(line);
    line.clear();
    const auto& xyz = m.node_xyz[static_cast<size_t>(r)];
    // The threshold is compared with the stored coordinate, before scaling: with thr = 1e-9 a
    // value of 5e-12 is written as 0. A threshold of 0 turns this off.
    for (size_t c = 1; c <= 3; ++c) put_d(line, thr > 0 && std::abs(xyz[c]) < thr ? 0.0 : xyz[c] / scale);
    deck.line_from(line);
    return true;
  });
}

void Save_Elem_UNIV(Session& s, DeckFiles& deck, int etyp) {
  const model::ModelStore& m = s.model;
  OutputPlan& o = s.output;
  const auto col = static_cast<size_t>(o.out_count);
  const int id = o.int_digits;
  std::string line;
  line.reserve(256);
  auto put = [&](std::int64_t v) { model::append_Num_keta(line, v, id); };
  o.card_elem = 0;
  if (etyp == 2452) {
    int members = 0;
    for (int e = 1; e <= m.elem_count; ++e) {
      if (!chosen_for_output(m, e, col)) continue;
      const int number = m.elem_attr[static_cast<size_t>(e)][4];
      o.card_elem = number;
      for (const int v : {8, number, 0, 0}) put(v);
      // The line goes out after every second member; with five members the fifth is still in the
      // buffer after the loop and is written by the odd-count test below.
      if (++members % 2 == 0) {
        deck.line_from(line);
        line.clear();
      }
    }
    if (members % 2 == 1) deck.line_from(line);
    return;
  }
  const auto& c = o.eout_opt[col];
  for_selected_elements(s, deck, [&](int e) {
    const auto& n = m.elem_node[static_cast<size_t>(e)];
    const auto& a = m.elem_attr[static_cast<size_t>(e)];
    const UnvShape shape = unv_shape(m, e);
    o.card_elem = a[4];
    line.clear();
    put(a[4]);
    for (size_t j = 1; j <= 4; ++j) {
      // An option equal to one of the three markers is replaced by the element's own property,
      // material or descriptor; any other value is written as it stands.
      const int v = c[j];
      put(v == kUnvFieldReal ? a[1] : v == kUnvFieldMat ? a[2] : v == kUnvFieldShape ? shape.descriptor : v);
    }
    put(shape.count);
    deck.line_from(line);
    // A beam carries its orientation node and cross sections before its nodes.
    if (shape.descriptor == 11) deck.line("         0         0         0");
    // Eight node numbers a line.
    line.clear();
    // The break comes before the ninth node, so eight nodes fill one line with no empty line after
    // it, and ten give lines of eight and two.
    for (int j = 0; j < shape.count; ++j) {
      if (j == 8) {
        deck.line_from(line);
        line.clear();
      }
      put(n[static_cast<size_t>(shape.slots[j])]);
    }
    deck.line_from(line);
  });
  // Sets the progress bar back to its start; the range stays at least 1 for a model without
  // elements.
  s.ui.progress(1, std::max(1, m.elem_count), o.status_text);
}

}  // namespace kv::output
