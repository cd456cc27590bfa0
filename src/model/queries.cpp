/*
 * Each query scans the rows in use of the model tables, from row 1, and keeps a count, an extreme
 * or a sum. The row limits are cut to the shortest table read, so a count larger than a table
 * cannot lead past its end. Node queries filter by the selection flag and the base, and coordinate
 * queries pass each node through AxisValue to compare in the active coordinate system. When
 * nothing qualifies, most selection queries send a message and return a marker value, so callers
 * have to tell that value from a real answer.
 */
#include "model/queries.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "model/coords.h"
#include "model/message_channel.h"
#include "model/numbers.h"
#include "model/text.h"
#include "platform/english_words.h"

namespace kv::model {

namespace {

constexpr int kNoSelectedNode = -123456789;

// Row 0 is not used, so a table of 41 entries holds 40 rows: with elem_count 50 the result is 40.
// Empty tables give 0 and the callers' loops do not run.
int elem_rows_in_use(const ModelStore& m, std::size_t arr_size) {
  long long cap = static_cast<long long>(std::min({arr_size, m.elem_node.size(), m.elem_attr.size()})) - 1;
  return static_cast<int>(std::clamp<long long>(m.elem_count, 0, std::max(0LL, cap)));
}

// Rows whose flags and numbers may be read.
int node_flag_rows(const ModelStore& m) {
  // An empty flag table gives -1, which also keeps loops starting at row 1 from running.
  return std::min<int>(node_rows_in_use(m), static_cast<int>(m.node_flag.size()) - 1);
}

bool node_selected(const ModelStore& m, int k) { return m.node_flag[static_cast<std::size_t>(k)][2]; }
int node_number(const ModelStore& m, int k) { return m.node_num[static_cast<std::size_t>(k)]; }

void no_selected_node(const MessageChannel& msg, int line) {
  msg(line, platform::in_language(msg.eng, "エラー　選択節点がありません"));
}

void no_nodes_selected(const MessageChannel& msg, int line) {
  msg(line, "ERROR ERROR No nodes are selected.", "エラー節点が選択されていません。");
}

// Largest and smallest selected node number at or above the base.
struct NumberRange {
  int count = 0;
  int largest = kNoSelectedNode;
  int smallest = 0;
};

// largest and smallest mean something only when count is above 0; callers test count first,
// because both start at values outside the valid numbers.
NumberRange selected_numbers(const ModelStore& m, int base) {
  NumberRange r;
  r.smallest = m.caps.node_num_max + 10000;
  const int rows = node_flag_rows(m);
  for (int k = 1; k <= rows; ++k) {
    if (!node_selected(m, k)) continue;
    int n = node_number(m, k);
    if (n < base) continue;
    ++r.count;
    r.largest = std::max(r.largest, n);
    r.smallest = std::min(r.smallest, n);
  }
  return r;
}

// What the coordinate queries compare for axis k: x, y, z in the global
// system; radius, angle, axial in a cylindrical one.
struct AxisValue {
  // k has to be 1..3, as it indexes the coordinates directly. Callers with an unusable axis
  // therefore build this with 1 and then skip their scan.
  AxisValue(const ModelStore& m, int k_) : frame(m.csys), cyl(m.csys[0] == 11.0), k(k_) {}
  double of(const TNodeRow& p) const {
    if (!cyl) return p[static_cast<std::size_t>(k)];
    double c[3];
    frame.to_local(p[1], p[2], p[3], c);
    // The local triple counts from 0, while the stored node row counts its coordinates from 1.
    return c[k - 1];
  }
  CylFrame frame;
  bool cyl;
  int k;
};

// Only the global and cylindrical systems can be compared; a spherical one
// is refused here (true).
bool spherical_refused(const ModelStore& m, const MessageChannel& msg, int line) {
  if (csys_kind(m) != 12) return false;
  msg(line, platform::in_language(msg.eng, "エラー 球座標では利用できません"));
  return true;
}

// Axis 1..3 of a signed axis argument; 0 for anything else.
int axis_of(int axis) { return axis >= -3 && axis <= 3 ? std::abs(axis) : 0; }

bool comparable(const ModelStore& m, int k) {
  int kind = csys_kind(m);
  return (kind == 0 || kind == 11) && k >= 1 && k <= 3;
}

}  // namespace

// Makes n passes over the selected nodes; each finds the best value among the rows not taken by
// earlier passes, so the last pass holds the n-th extreme. The sign of axis is ignored. The model
// is not const because the number of the best node so far is left in xyz_work.
double xyz_nth_extreme(ModelStore& m, int base, const MessageChannel& msg, int line, int axis, bool largest, int n,
                       bool want_node) {
  // Ten is also the size of the list of taken rows below, so the two limits have to change
  // together.
  if (n >= 11) {
    msg(line, platform::in_language(msg.eng, "エラー　順番設定は10以下として下さい"));
    return kMissing;
  }
  if (spherical_refused(m, msg, line)) return 0.0;

  const int k = axis_of(axis);
  const bool usable = comparable(m, k);
  const AxisValue value(m, usable ? k : 1);
  const int rows = node_flag_rows(m);
  // Only a value above -1e10 (for the largest) or below 1e10 (for the smallest) can be picked.
  const double start = largest ? -1e10 : 1e10;

  // Nodes found by earlier passes sit out the later ones.
  std::array<int, 10> taken{};
  int ntaken = 0;
  auto is_taken = [&](int r) { return std::find(taken.begin(), taken.begin() + ntaken, r) != taken.begin() + ntaken; };

  double best = start, prev_best = start;
  int best_row = 0, found = 0;
  for (int p = 1; p <= n; ++p) {
    best = start;
    best_row = 0;
    int qualifying = 0;
    if (usable) {
      for (int r = 1; r <= rows; ++r) {
        if (!node_selected(m, r) || node_number(m, r) < base) continue;
        ++qualifying;
        double v = value.of(m.node_xyz[static_cast<std::size_t>(r)]);
        // The comparison is strict, so among equal values the lowest row is kept.
        if ((largest ? v > best : v < best) && !is_taken(r)) {
          best = v;
          best_row = r;
          m.xyz_work[4] = node_number(m, r);
        }
      }
    }
    // Nodes still open to this pass, its own pick included: with 2 nodes selected, pass 3 gets 2 -
    // 2 = 0 and ends the search.
    found = qualifying - ntaken;
    // A rank beyond the nodes there are ends here, with the start value.
    if (found <= 0) break;
    if (n >= 2) {
      // Ranks are undefined when two nodes share a value. For values 5, 8, 8 and the 2nd largest,
      // pass 1 takes 8, pass 2 finds 8 again, and the query reports it and gives the missing
      // value. With n = 1 a tie goes unreported.
      if (p >= 2 && best == prev_best) {
        std::string t = largest ? platform::in_language(msg.eng, "エラー　同じ座標に点が存在しています　　xyzmax_s zmax=")
                        : csys_kind(m) == 11
                            ? platform::in_language(msg.eng, "エラー　同じ座標に点が存在しています　xyzmin_s  zmin=")
                            : platform::in_language(msg.eng, "エラー　同じ座標に点が存在しています　xyzmin_s　zmin=");
        append_number_text(t, best);
        msg(line, t);
        return kMissing;
      }
      taken[static_cast<std::size_t>(ntaken++)] = best_row;
    }
    prev_best = best;
  }
  // Also reached for an unusable axis and for n below 1, where no pass finds a node.
  if (found <= 0) no_nodes_selected(msg, line);

  if (want_node) return best_row ? node_number(m, best_row) : kMissing;
  return best;
}

namespace {

// Node count of an element from its filled slots (above 0): 2 bar, 4, 5
// pyramid, 6 wedge (stored as a hexahedron with slots 3 and 4 equal), 8, 10.
int filled_node_count(const TElemNodeRow& e) {
  auto f = [&](int k) { return e[static_cast<std::size_t>(k)] > 0; };
  // The tests run from few nodes to many and depend on that order. A triangle with its third node
  // repeated in slot 4 counts as 4 here, and Elem_xyz narrows it to 3.
  if (!f(3) || !f(4)) return 2;
  if (!f(5) || !f(8)) return 4;
  if (!f(9) || !f(10)) {
    if (!f(6)) return 5;
    if (e[3] == e[4]) return 6;
    return 8;
  }
  return 10;
}

// Scans from the end asked for and stops at the first hit; 0 can mean none because rows start at
// 1.
int selected_elem_row(const ModelStore& m, bool first) {
  const int rows = elem_rows_in_use(m, m.elem_flag.size());
  if (first) {
    for (int e = 1; e <= rows; ++e)
      if (m.elem_flag[static_cast<std::size_t>(e)][2]) return e;
  } else {
    for (int e = rows; e >= 1; --e)
      if (m.elem_flag[static_cast<std::size_t>(e)][2]) return e;
  }
  return 0;
}

int reported_elem(const ModelStore& m, int row) {
  if (row == 0) return 0;
  // Column 4 of the attributes holds the element number. Row 0 has returned above, so no attribute
  // is read for an empty selection.
  if (m.post_panel_shown || m.prop_range[1] >= m.elem_count) return m.elem_attr[static_cast<std::size_t>(row)][4];
  return row;
}

}  // namespace

int Nodemax(const ModelStore& m) {
  int best = 0;
  const int rows = node_rows_in_use(m);
  for (int k = 1; k <= rows; ++k) best = std::max(best, node_number(m, k));
  return best;
}

// A model without a qualifying node returns the start value, node_num_max + 10000, without a
// message.
int Nodemin(const ModelStore& m, int base) {
  int best = m.caps.node_num_max + 10000;
  const int rows = node_rows_in_use(m);
  for (int k = 1; k <= rows; ++k) {
    int n = node_number(m, k);
    // A base below 1000 is ignored here, unlike in the selection queries, which apply whatever
    // base they are given.
    if (base >= 1000 && n < base) continue;
    best = std::min(best, n);
  }
  return best;
}

int Nodemax_v(const ModelStore& m) {
  int best = 0;
  const int rows = node_flag_rows(m);
  // Flag 4 marks the rows these two queries leave out.
  for (int k = 1; k <= rows; ++k)
    if (!m.node_flag[static_cast<std::size_t>(k)][4]) best = std::max(best, node_number(m, k));
  return best;
}

int Nodemin_v(const ModelStore& m) {
  int best = m.caps.node_num_max + 10000;
  const int rows = node_flag_rows(m);
  for (int k = 1; k <= rows; ++k)
    if (!m.node_flag[static_cast<std::size_t>(k)][4]) best = std::min(best, node_number(m, k));
  return best;
}

int Nsel_s(const ModelStore& m) {
  int c = 0;
  const int rows = node_flag_rows(m);
  for (int k = 1; k <= rows; ++k)
    if (node_selected(m, k)) ++c;
  return c;
}

int Nodemax_s(const ModelStore& m, int base, const MessageChannel& msg, int line) {
  NumberRange r = selected_numbers(m, base);
  if (r.count == 0) {
    no_selected_node(msg, line);
    return kNoSelectedNode;
  }
  return r.largest;
}

int Nodemin_s(const ModelStore& m, int base, const MessageChannel& msg, int line) {
  NumberRange r = selected_numbers(m, base);
  if (r.count == 0) {
    no_selected_node(msg, line);
    return kNoSelectedNode;
  }
  return r.smallest < m.caps.node_num_max ? r.smallest : kNoSelectedNode;
}

int Nodemaxmin_s(const ModelStore& m, int base, const MessageChannel& msg, int line) {
  NumberRange r = selected_numbers(m, base);
  if (r.count == 0) {
    no_selected_node(msg, line);
    // One more than the marker of the other two queries, so -123456788 tells this case apart. A
    // single selected node gives a true 0.
    return kNoSelectedNode + 1;
  }
  return r.largest - r.smallest;
}

int Elem_sel(const ModelStore& m) {
  int c = 0;
  const int rows = elem_rows_in_use(m, m.elem_flag.size());
  for (int e = 1; e <= rows; ++e)
    if (m.elem_flag[static_cast<std::size_t>(e)][2]) ++c;
  return c;
}

int Elemmin_s(const ModelStore& m) { return reported_elem(m, selected_elem_row(m, true)); }
int Elemmax_s(const ModelStore& m) { return reported_elem(m, selected_elem_row(m, false)); }

double xyzmax_min_s(ModelStore& m, int base, const MessageChannel& msg, int line, int axis) {
  if (spherical_refused(m, msg, line)) return 0.0;
  const int k = axis_of(axis);
  const bool usable = comparable(m, k);
  const AxisValue value(m, usable ? k : 1);
  const int rows = node_flag_rows(m);
  double lo = 1e20, hi = -1e20;
  int count = 0;
  if (usable) {
    for (int r = 1; r <= rows; ++r) {
      if (!node_selected(m, r) || node_number(m, r) < base) continue;
      ++count;
      double v = value.of(m.node_xyz[static_cast<std::size_t>(r)]);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
  if (count == 0) no_nodes_selected(msg, line);
  // Values from 2 to 10 give 8 for axis 1 and 6 for axis -1. If no node counted, the start values
  // remain, and the result after the message is -2e20 or 0.
  return axis > 0 ? hi - lo : (hi + lo) / 2.0;
}

double Elem_xyz(ModelStore& m, int row, int col) {
  if (col < 1 || col > 3 || row < 1 || row > elem_rows_in_use(m, m.elem_node.size())) return kMissing;
  const TElemNodeRow& e = m.elem_node[static_cast<std::size_t>(row)];
  int c = filled_node_count(e);
  // A wedge fills a hexahedron's slots; leaving out 4 and 8 keeps the doubled corners from
  // weighing twice.
  static constexpr int kWedge[] = {1, 2, 3, 5, 6, 7};
  static constexpr int kPlain[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const int* slots = kPlain;
  if (c == 6)
    slots = kWedge;
  else if (c == 4 && e[3] == e[4])
    c = 3;
  double sum = 0.0;
  int found = 0;
  for (int j = 0; j < c; ++j) {
    // The slot holds a node number, which has to be turned into a row before its coordinates can
    // be read.
    int r = node_row(m, node_abs(e[static_cast<std::size_t>(slots[j])]));
    if (r < 1) continue;
    sum += m.node_xyz[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)];
    ++found;
  }
  if (found == 0) return kMissing;
  return sum / c;
}

}  // namespace kv::model
