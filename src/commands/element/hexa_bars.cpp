// Bar elements made on the edges of the selected hexahedra or
// quadrilaterals (script command elem_copy_hexa_bar).
#include "commands/element/hexa_bars.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "commands/element/element_state.h"
#include "model/coords.h"
#include "model/faces.h"
#include "model/sort.h"
#include "model/text.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {
namespace {

using namespace model;

// Work rows of the edge bars: edges in face_tab rows 1..n (columns 1, 2),
// candidates in elem_node rows base+1..base+n (slots 1, 2 and the keep mark 3).
struct EdgeRows {
  ModelStore& m;
  int base;
  TFaceRow& edge(int q) { return m.face_tab[static_cast<std::size_t>(q)]; }
  // These rows lie past elem_count, so they do not count as elements while in use as work space.
  // With base 200, candidate 50 is row 250.
  TElemNodeRow& cand(int q) { return m.elem_node[static_cast<std::size_t>(base + q)]; }
};

void say(Session& s, int i, const std::string& text) { script::Write_Message(s, i, text); }

}  // namespace

// An empty item 4 gives mode 8, which keeps one bar for each shared edge; "edge" gives -8, which
// drops shared edges altogether.
void elem_copy_hexa_bar(Session& s, int i) {
  const std::string& item = s.script.line_tok[4];
  int mode;
  if (item.empty())
    mode = 8;
  else if (equal_ignoring_case(item, "edge"))
    mode = -8;
  else
    mode = script::Buf_to_Int(s, i, item);
  if (mode == 8 || mode == -8)
    elem_copy_hexa_barb(s, i, mode);
  else
    say(s, i, "Error Please set 4 otherwise 8 at 4th input.");
}

// Finds equal edges by sorting on the depth of their midpoints, which brings copies of an edge
// next to each other, and repeats with other angles until a pass meets no equal neighbours. |kx|
// is the node count each selected element must have, and its sign says whether one copy stays or
// none. Two hexahedra sharing a face list 24 edges with 4 pairs: kx 8 leaves 20 bars, kx -8 leaves
// 16.
void elem_copy_hexa_barb(Session& s, int i, int kx) {
  ModelStore& m = s.model;
  const auto& tok = s.script.line_tok;
  const int ak = std::abs(kx);
  if (ak != 4 && ak != 8) return;

  // 1.
  rebuild_node_index(m);
  // 2.
  double a1 = 0.1, a2 = 0.1, a3 = 0.1;
  // The three values count only when all are given; otherwise each stays at 0.1.
  if (!tok[5].empty() && !tok[6].empty() && !tok[7].empty()) {
    a1 = script::Buf_To_Float(s, i, tok[5]);
    a2 = script::Buf_To_Float(s, i, tok[6]);
    a3 = script::Buf_To_Float(s, i, tok[7]);
    if (s.script.err_flag) return;
  }

  // 3.
  const int ec = std::clamp(m.elem_count, 0, static_cast<int>(m.elem_node.size()) - 1);
  // The start values lie outside any node count, so the first selected element sets both. Equal
  // minimum and maximum then prove that the selection is of one kind.
  int j = 0, nmin = 10000000, nmax = -10000000;
  for (int e = 1; e <= ec; ++e) {
    if (!m.elem_flag[static_cast<std::size_t>(e)][2]) continue;
    ++j;
    const int nm = define_nm8(m, e);
    nmin = std::min(nmin, nm);
    nmax = std::max(nmax, nm);
  }
  if (!(j >= 1 && nmin == ak && nmax == ak)) {
    if (j == 0) say(s, i, "Error No element has selected.");
    if (nmin != nmax)
      say(s, i, "Error select only Quad or Hexa elements. Select mixed type of elements is not accepted.");
    if (nmin > ak || nmax != ak)
      say(s, i, "Error hexa or Quad elements are not selected. nmin nmax=" + std::to_string(nmin) + " " +
                    std::to_string(nmax) + " Number of the selected elements=" + std::to_string(j));
    return;
  }

  // The edges need rows 1..n of the face list and the sort arrays, and as
  // many element rows after the last element.
  const int per = ak == 8 ? 12 : 4;
  // Counted before copies are removed, so it is the largest size the lists reach: 10 hexahedra
  // need 120 rows. The rooms are one less than the array sizes because row 0 is not used.
  const long long need = static_cast<long long>(per) * j;
  const long long face_room = std::min<long long>(static_cast<long long>(m.face_tab.size()), static_cast<long long>(m.sort_key.size())) - 1;
  const long long elem_room = std::min<long long>(static_cast<long long>(m.elem_node.size()), static_cast<long long>(m.elem_attr.size())) - 1 - ec;
  if (need > face_room || need > elem_room) {
    say(s, i, "Error Too many edges for the work space. Num. of edges=" + std::to_string(need) +
                  "  Limit=" + std::to_string(std::max(0LL, std::min(face_room, elem_room))));
    return;
  }

  // 4. Edge list, signs removed.
  static constexpr int kEdges[12][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7},
                                        {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}};
  EdgeRows w{m, ec};
  int n = 0;
  for (int e = 1; e <= ec; ++e) {
    if (!m.elem_flag[static_cast<std::size_t>(e)][2]) continue;
    const TElemNodeRow& r = m.elem_node[static_cast<std::size_t>(e)];
    // A quadrilateral takes only the first four pairs of kEdges, its outline; a hexahedron takes
    // all twelve.
    for (int k = 0; k < per; ++k) {
      TFaceRow& f = w.edge(++n);
      f[1] = node_abs(r[static_cast<std::size_t>(kEdges[k][0])]);
      f[2] = node_abs(r[static_cast<std::size_t>(kEdges[k][1])]);
    }
  }

  const char* kind = ak == 8 ? "Hexa" : "Quad";
  const std::size_t col = depth_column(m);
  int passes = 0;
  // 5.
  for (;;) {
    Kaiten_no_Scale(m, a1, a2, a3);
    for (int q = 1; q <= n; ++q) {
      const TFaceRow& f = w.edge(q);
      const int ra = node_row(m, f[1]);
      const int rb = node_row(m, f[2]);
      if (ra == 0 || rb == 0) {
        say(s, i, "ERROR Node " + std::to_string(f[1]) + " OR " + std::to_string(f[2]) + " does not Exist.");
        // elem_count has not been changed, so leaving here adds no elements.
        return;
      }
      // Copies of an edge use the same two nodes, and the sum does not depend on their order, so
      // their keys are exactly equal.
      m.sort_key[static_cast<std::size_t>(q)] =
          (m.node_xyz[static_cast<std::size_t>(ra)][col] + m.node_xyz[static_cast<std::size_t>(rb)][col]) / 2.0;
      m.sort_index[static_cast<std::size_t>(q)] = q;
    }
    MergeSort_Perfect(m, 1, n);
    say(s, i, "Sorting has finished. " + std::to_string(n) + " Bar Elements has generated from the " +
                  std::to_string(j) + " selected " + kind + " elements.");

    for (int q = 1; q <= n; ++q) {
      const TFaceRow& f = w.edge(m.sort_index[static_cast<std::size_t>(q)]);
      TElemNodeRow& c = w.cand(q);
      // Neighbouring hexahedra may run along an edge in opposite directions; 9-5 and 5-9 both
      // become 5, 9 and compare equal.
      c[1] = std::min(f[1], f[2]);
      c[2] = std::max(f[1], f[2]);
      c[3] = 1;
    }
    bool equal_pair = false;
    for (int q = 1; q < n; ++q) {
      TElemNodeRow& c = w.cand(q);
      TElemNodeRow& d = w.cand(q + 1);
      if (c[1] == d[1] && c[2] == d[2]) {
        equal_pair = true;
        // Only slots 1 and 2 are compared, so marks set earlier do not disturb a run. Three copies
        // in a row get 1, 0, 0 with a positive kx and 0, 0, 0 with a negative one.
        d[3] = 0;
        if (kx < 0) c[3] = 0;
      }
    }
    // Each further pass has removed at least one edge, so the loop ends. In the last pass no mark
    // was cleared, and all n candidates are kept.
    if (!equal_pair) break;
    int kept = 0;
    for (int q = 1; q <= n; ++q) {
      const TElemNodeRow& c = w.cand(q);
      if (c[3] == 0) continue;
      TFaceRow& f = w.edge(++kept);
      f[1] = c[1];
      f[2] = c[2];
    }
    n = kept;
    ++passes;
    // Different edges can share a depth and stand between two copies, as in A, B, A. Changed
    // angles give such edges other depths, so the next pass can bring the copies together.
    a1 += 0.1;
    a2 += 0.1;
    a3 += 0.1;
  }

  // 6. Ordered by the smaller node number; the candidates move to the edge
  // list first so that the bars can be written over their rows.
  for (int q = 1; q <= n; ++q) {
    const TElemNodeRow& c = w.cand(q);
    TFaceRow& f = w.edge(q);
    f[1] = c[1];
    f[2] = c[2];
    m.sort_key[static_cast<std::size_t>(q)] = c[1];
    m.sort_index[static_cast<std::size_t>(q)] = q;
  }
  MergeSort_Perfect(m, 1, n);
  const auto& attr = s.elem.cur_attr;
  for (int q = 1; q <= n; ++q) {
    const TFaceRow& f = w.edge(m.sort_index[static_cast<std::size_t>(q)]);
    TElemNodeRow& r = w.cand(q);
    r[1] = f[1];
    r[2] = f[2];
    // Slot 3 still holds the keep mark 1, which would otherwise remain as a node number.
    for (int k = 3; k <= 10; ++k) r[static_cast<std::size_t>(k)] = 0;
    TElemAttrRow& at = m.elem_attr[static_cast<std::size_t>(ec + q)];
    at[1] = attr[1];
    at[2] = attr[2];
    at[3] = attr[3];
  }
  // Raised last: only now do the finished rows become elements.
  m.elem_count = ec + n;

  // 7.
  say(s, i, std::to_string(n) + " bar Elements has generated from selected " + kind + " " + std::to_string(j) +
                " elements.     Total Num. of Elem.=" + std::to_string(m.elem_count) +
                "   number or process =" + std::to_string(passes));
}

}  // namespace kv::commands
