/*
 * Writes the selected nodes or elements of statement column out_count into the open deck as
 * universal records, STL facets or DXF lines. Each writer walks its rows, builds the text in one
 * reused buffer and hands every finished line to the deck, so lines already handed over stay when
 * a run ends early. Node references in the STL and DXF writers go through node_row, while the
 * universal element writer copies node numbers straight from the element. The progress bar shows
 * status_text as it stands on entry, since nothing here sets it.
 */
#include "output/writers/exchange_writers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/session.h"
#include "model/element_geometry.h"
#include "model/numbers.h"
#include "output/deck_files.h"
#include "platform/clock.h"
#include "script/messages.h"

namespace kv::output {
namespace {

using std::size_t;

// Lets window messages through and moves the bar at intervals; false once
// the stop button was pressed.
class Pacer {
 public:
  Pacer(Session& s, int total) : s_(s), total_(total) {}
  // Call it with a count from 1: the first call pumps at once, so the bar appears before any
  // interval has passed. The stop flag is read on every call, not only on those that pump.
  bool step(int at) {
    if (at == 1 || pump_.due()) {
      s_.ui.pump();
      s_.ui.progress(at, total_, s_.output.status_text);
    }
    return !s_.app.stop_flag;
  }

 private:
  Session& s_;
  int total_;
  platform::PumpThrottle pump_;
};

// One selection table serves both kinds of row: r is a node row for the node writer and an element
// row for the element writers.
bool selected(const model::ModelStore& m, int r, size_t col) { return m.out_elem_sel.get(static_cast<size_t>(r), col); }

// A scale of 0 means none is set. Turning it into 1 here lets callers divide by the result without
// a test.
double scale_of(const Session& s) { return s.sel.dim_scale != 0 ? s.sel.dim_scale : 1.0; }

// Node row of node number n (sign ignored); 0 when there is none.
int node_row(const model::ModelStore& m, int n) {
  // Widened before the sign is dropped, because the absolute value of the smallest int does not
  // fit an int.
  const long long a = std::llabs(static_cast<long long>(n));
  if (a < 1 || a >= static_cast<long long>(m.node_index.size())) return 0;
  const int r = m.node_index[static_cast<size_t>(a)];
  return r >= 1 && r <= m.node_count ? r : 0;
}

// Rows of the selected nodes of column col: in node-number order, or in
// row order while a node set is marked.
std::vector<int> node_order(const model::ModelStore& m, size_t col) {
  bool row_order = false;
  for (int j = 1; j <= m.set_count && !row_order; ++j) {
    const auto J = static_cast<size_t>(j);
    // The size tests come before the reads because set_count may exceed either array.
    row_order = J < m.set_mark.size() && J < m.set_kind.size() && m.set_mark[J] && m.set_kind[J] == 1;
  }
  std::vector<std::uint64_t> keys;
  keys.reserve(static_cast<size_t>(std::max(0, m.node_count)));
  bool ascending = true;
  std::int64_t last = INT64_MIN;
  for (int r = 1; r <= m.node_count; ++r) {
    if (!selected(m, r, col)) continue;
    const std::int64_t num = m.node_num[static_cast<size_t>(r)];
    ascending = ascending && num >= last;
    last = num;
    // The number, shifted by 2^31 so that negatives sort first, fills the high half and the row
    // the low half. Number 5 in row 3 gives 0x80000005 above 3. A plain integer sort thus orders
    // by number, and rows with equal numbers keep their row order.
    keys.push_back((static_cast<std::uint64_t>(num + 0x80000000LL) << 32) | static_cast<std::uint32_t>(r));
  }
  // Equal neighbours still count as ascending, so numbers already in order skip the sort.
  if (!row_order && !ascending) std::sort(keys.begin(), keys.end());
  std::vector<int> rows(keys.size());
  for (size_t j = 0; j < keys.size(); ++j) rows[j] = static_cast<int>(keys[j] & 0xffffffffu);
  return rows;
}

// D form: 25 characters, 17 significant digits, three exponent digits.
void put_d(std::string& line, double v) {
  line += ' ';
  model::append_henkan_xxx_keta_d3(line, v);
}

void put_i10(std::string& line, std::int64_t v) { model::append_Num_keta(line, v, -10); }

// The universal file's element kind and the node slots it lists.
struct UnvShape {
  // The slots are positions in the element's node row, counted from 1, and point into constant
  // tables that outlive the shape.
  int descriptor;
  int count;
  const int* slots;
};

constexpr int kSlots[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// The six nodes sit in two groups of three, slots 1 to 3 and 5 to 7, so slots 4 and 8 are passed
// over.
constexpr int kWedgeSlots[] = {1, 2, 3, 5, 6, 7};

UnvShape unv_shape(const model::ModelStore& m, int e) {
  const auto& n = m.elem_node[static_cast<size_t>(e)];
  const auto& a = m.elem_attr[static_cast<size_t>(e)];
  const int nm = model::define_nm(m, e);
  switch (nm) {
    case 2: return {11, 2, kSlots};
    case 4:
      // The sign test must come first: a negative a[1] gives 111 with four nodes even if slots 3
      // and 4 are equal. Otherwise equal slots 3 and 4 mark a triangle, which lists three nodes.
      if (a[1] < 0) return {111, 4, kSlots};
      if (n[3] == n[4]) return {91, 3, kSlots};
      return {94, 4, kSlots};
    case 6: return {112, 6, kWedgeSlots};
    case 8: return {115, 8, kSlots};
    case 10: return {118, 10, kSlots};
    // Any other node count passes on the element's own type number, and a negative count becomes
    // 0, which leaves the node record empty.
    default: return {a[3], std::max(0, nm), kSlots};
  }
}

}  // namespace

void Save_Node_Unv(Session& s, DeckFiles& deck) {
  const model::ModelStore& m = s.model;
  const OutputPlan& o = s.output;
  const std::vector<int> rows = node_order(m, static_cast<size_t>(o.out_count));
  const double scale = scale_of(s), thr = o.zero_threshold;
  Pacer pacer(s, static_cast<int>(rows.size()));
  std::string line;
  line.reserve(96);
  int at = 0;
  for (const int r : rows) {
    pacer.step(++at);  // no stop check: the records of a node come whole
    if (deck.failed()) return;
    line.clear();
    put_i10(line, m.node_num[static_cast<size_t>(r)]);
    line += "         1         1         8";
    deck.line_from(line);
    line.clear();
    const auto& xyz = m.node_xyz[static_cast<size_t>(r)];
    // The threshold is compared with the model coordinate before scaling. With a threshold of
    // 0.001 and a scale of 1000, 0.5 is written as 0.0005, while 0.0005 is written as 0. A
    // threshold of 0 turns this off.
    for (size_t c = 1; c <= 3; ++c) put_d(line, thr > 0 && std::abs(xyz[c]) < thr ? 0.0 : xyz[c] / scale);
    deck.line_from(line);
  }
}

void Save_Elem_UNIV(Session& s, DeckFiles& deck, int etyp) {
  const model::ModelStore& m = s.model;
  OutputPlan& o = s.output;
  const auto col = static_cast<size_t>(o.out_count);
  const int id = o.int_digits;
  std::string line;
  line.reserve(256);
  auto put = [&](std::int64_t v) { model::append_Num_keta(line, v, id); };
  // Afterwards card_elem holds the number of the last element written, or 0 if none was selected.
  o.card_elem = 0;
  if (etyp == 2452) {
    int members = 0;
    for (int e = 1; e <= m.elem_count; ++e) {
      if (!selected(m, e, col)) continue;
      const int number = m.elem_attr[static_cast<size_t>(e)][4];
      o.card_elem = number;
      for (const int v : {8, number, 0, 0}) put(v);
      // Two members share a line. With three members the loop writes one full line, and the test
      // after it writes the third member alone.
      if (++members % 2 == 0) {
        deck.line_from(line);
        line.clear();
      }
    }
    if (members % 2 == 1) deck.line_from(line);
    return;
  }
  const auto& c = o.eout_opt[col];
  Pacer pacer(s, m.elem_count);
  for (int e = 1; e <= m.elem_count; ++e) {
    // Leaves the loop instead of the function, so the bar is still put back below.
    if (!pacer.step(e) || deck.failed()) break;
    if (!selected(m, e, col)) continue;
    const auto& n = m.elem_node[static_cast<size_t>(e)];
    const auto& a = m.elem_attr[static_cast<size_t>(e)];
    const UnvShape shape = unv_shape(m, e);
    o.card_elem = a[4];
    line.clear();
    put(a[4]);
    for (size_t j = 1; j <= 4; ++j) {
      const int v = c[j];
      // The three marker values are replaced for each element, and any other value goes out
      // unchanged. Fields -555555, -123456, -654321 and 7 on a plain four-node shell with a[1] 3
      // and a[2] 2 give 94, 3, 2 and 7.
      put(v == -123456 ? a[1] : v == -654321 ? a[2] : v == -555555 ? shape.descriptor : v);
    }
    put(shape.count);
    deck.line_from(line);
    // A beam carries its orientation node and cross sections before its nodes.
    if (shape.descriptor == 11) deck.line("         0         0         0");
    line.clear();
    for (int j = 0; j < shape.count; ++j) put(n[static_cast<size_t>(shape.slots[j])]);
    deck.line_from(line);
  }
  // Puts the bar back to its start after a full or a stopped run; the total is at least 1 even for
  // a model without elements.
  s.ui.progress(1, std::max(1, m.elem_count), o.status_text);
}

void Save_Elem_STL(Session& s, DeckFiles& deck) {
  const model::ModelStore& m = s.model;
  const OutputPlan& o = s.output;
  const auto col = static_cast<size_t>(o.out_count);
  const int rd = o.real_digits, ed = o.exp_digits;
  const double scale = scale_of(s);
  deck.line("solid stl-ascii generated by Kestrovan.");
  Pacer pacer(s, m.elem_count);
  std::string line;
  line.reserve(128);
  auto put3 = [&](double x, double y, double z) {
    for (const double v : {x, y, z}) {
      line += ' ';
      model::append_henkan_xxx_keta_e2(line, v, rd, ed);
    }
  };
  for (int e = 1; e <= m.elem_count; ++e) {
    if (!pacer.step(e)) return;  // a stopped file has no last line
    if (deck.failed()) return;
    if (!selected(m, e, col)) continue;
    const auto& n = m.elem_node[static_cast<size_t>(e)];
    // Each element gives one facet, from its first three node slots.
    const auto& A = m.node_xyz[static_cast<size_t>(node_row(m, n[1]))];
    const auto& B = m.node_xyz[static_cast<size_t>(node_row(m, n[2]))];
    const auto& C = m.node_xyz[static_cast<size_t>(node_row(m, n[3]))];
    const double ax = B[1] - A[1], ay = B[2] - A[2], az = B[3] - A[3];
    const double bx = C[1] - A[1], by = C[2] - A[2], bz = C[3] - A[3];
    // Cross product of the edges A-B and A-C, so the node order decides which way the facet faces.
    // A (0,0,0), B (1,0,0), C (0,1,0) gives (0,0,1).
    const double nx = ay * bz - by * az, ny = az * bx - bz * ax, nz = ax * by - ay * bx;
    // The floor keeps a triangle without area from dividing by zero; its normal is written as
    // zeros.
    const double len = std::max(std::sqrt(nx * nx + ny * ny + nz * nz), 1e-40);
    line.assign("   facet normal");
    put3(nx / len, ny / len, nz / len);
    deck.line_from(line);
    deck.line("      outer loop");
    for (const auto* P : {&A, &B, &C}) {
      line.assign("         vertex");
      put3((*P)[1] / scale, (*P)[2] / scale, (*P)[3] / scale);
      deck.line_from(line);
    }
    deck.line("      endloop");
    deck.line("   endfacet");
  }
  deck.line("endsolid");
}

void Save_Elem_DXF_LINE(Session& s, DeckFiles& deck, int j) {
  const model::ModelStore& m = s.model;
  const OutputPlan& o = s.output;
  const auto col = static_cast<size_t>(o.out_count);
  const int rd = o.real_digits, ed = o.exp_digits;
  const bool flat = j == 1002;
  Pacer pacer(s, m.elem_count);
  std::string line;
  line.reserve(64);
  // A DXF value takes two lines, the group code and then the number, so both must go out together.
  auto value = [&](const char* code, double v) {
    deck.line(code);
    line.clear();
    model::append_henkan_xxx_keta_e2(line, v, rd, ed);
    deck.line_from(line);
  };
  for (int e = 1; e <= m.elem_count; ++e) {
    if (!pacer.step(e) || deck.failed()) return;
    if (!selected(m, e, col)) continue;
    const auto& n = m.elem_node[static_cast<size_t>(e)];
    // Checked as each element is reached, so bars ahead of the offending element are already in
    // the deck.
    if (n[0] != 2) {
      script::Write_Message(s, 0, "ERROR ELENEMT should be BARR Elements");
      return;
    }
    const auto& A = m.node_xyz[static_cast<size_t>(node_row(m, n[1]))];
    const auto& B = m.node_xyz[static_cast<size_t>(node_row(m, n[2]))];
    deck.line("LINE");
    deck.line("  8");
    deck.line("default");
    // Coordinates go out in model units; the scale used by the other writers is not applied here.
    value(" 10", A[1]);
    value(" 20", A[2]);
    value(" 30", flat ? 0.0 : A[3]);
    value(" 11", B[1]);
    value(" 21", B[2]);
    value(" 31", flat ? 0.0 : B[3]);
    // Code 0 announces the next entity, so it closes this one and the following LINE supplies its
    // name. The code before the first LINE and the name after the last must come from the
    // surrounding text lines.
    deck.line("  0");
  }
}

}  // namespace kv::output
