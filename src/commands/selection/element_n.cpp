/*
 * Finds the nodes joined to a given node by an edge of a selected element. Either element_n scans
 * the element rows for one node, or selected_incidence builds a node-to-elements table once and
 * element_n_links looks each node up in it. Both paths end in compute, which walks fixed
 * corner-link tables and drops duplicates. The direction mode is kept in xyz_work 13 and must be
 * set, by a call with nn 0 or less, before links can be computed. Found links are also left in
 * xyz_work from slot 1, so each computation on either path overwrites the previous one's.
 */
#include "commands/selection/element_n.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "commands/element/elem_rows.h"
#include "model/element_geometry.h"
#include "model/faces.h"
#include "model/index.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

namespace {

std::string str(long long v) { return std::to_string(v); }

// Reaching the limit is already an error, so at most 15 elements may share a node.
constexpr int kElemLimit = 16;  // elements holding the target
constexpr int kLinkLimit = 11;  // linked nodes

// Linked slots of a corner position, by node count (0 ends a list).
constexpr int kQuadLinks[5][3] = {{}, {2, 4}, {3, 1}, {4, 2}, {1, 3}};
// Wedge corners sit in slots 1-3 and 5-7. Rows 4 and 8 are empty because a repeated slot is
// reported by position() as 3 or 7.
constexpr int kWedgeLinks[9][3] = {{}, {2, 3, 5}, {3, 1, 6}, {1, 2, 7}, {}, {6, 7, 1}, {7, 5, 2}, {5, 6, 3}, {}};
constexpr int kHexaLinks[9][3] = {{}, {2, 4, 5}, {3, 1, 6}, {4, 2, 7}, {1, 3, 8}, {6, 8, 1}, {7, 5, 2}, {8, 6, 3}, {5, 7, 4}};

// 1 keeps only links numbered above the target, -1 keeps all of them, and any other stored value
// counts as not set.
int mode_of(const Session& s) {
  const double v = s.model.xyz_work[13];
  return v == 1.0 ? 1 : v == -1.0 ? -1 : 0;
}

// Position of nn among the first define_nm8 slots of row e: the last slot
// holding it, a repeated slot 4 or 8 counting as the slot before; 0 when not held.
int position(const model::ModelStore& m, int e, int nn) {
  const auto& r = m.elem_node[z(e)];
  const int n8 = model::define_nm8(m, e);
  int pos = 0;
  for (int k = 1; k <= n8; ++k)
    if (r[z(k)] == nn) pos = (k == 4 || k == 8) && r[z(k - 1)] == nn ? k - 1 : k;
  return pos;
}

// The links of nn over the elements holding it (rows in order), `selected`
// the number of selected elements. Leaves xyz_work 1..11 and the note.
int compute(Session& s, int i, int nn, const int* elems, int held, int selected, std::vector<int>& links, bool with_note) {
  model::ModelStore& m = s.model;
  const bool en = s.app.eng_mode;
  const int mode = mode_of(s);
  links.clear();
  if (mode == 0) {
    script::Write_Message(s, i, "Error Setting is wrong. Define select mode is necessary.  Hensuu,aaa,element_n,0,1,  ");
    return 0;
  }
  // Both callers cap held at the limit, so 16 here means 16 or more. The -1 lets result_of and
  // element_n_links turn the failure into 0, with links left empty.
  if (held >= kElemLimit) {
    script::Write_Message(s, i, "Error Exceed Limitation. Esum,Sum=" + str(selected) + "," + str(held));
    return -1;
  }
  if (selected == 0) script::Write_Message(s, i, "Error No Elements selected.");
  std::string note;
  for (int t = 0; t < held; ++t) {
    const int e = elems[t];
    const int pos = position(m, e, nn);
    const int nm = model::define_nm(m, e);
    const int* linked = nullptr;
    if (nm == 4 && pos >= 1 && pos <= 4) linked = kQuadLinks[pos];
    if (nm == 6 && pos >= 1 && pos <= 8) linked = kWedgeLinks[pos];
    if (nm == 8 && pos >= 1 && pos <= 8) linked = kHexaLinks[pos];
    if (!linked) continue;
    const auto& r = m.elem_node[z(e)];
    for (int k = 0; k < 3 && linked[k] != 0; ++k) {
      const int L = r[z(linked[k])];
      // Neighbouring elements share edges, so the same node is usually met more than once.
      if (std::find(links.begin(), links.end(), L) != links.end()) continue;
      // In mode 1 a pair is found only from its lower node: 5 lists 7, but 7 does not list 5. A
      // loop over all nodes thus meets each link once.
      if (mode == 1 ? L <= nn : L <= 0) continue;
      links.push_back(L);
      if (mode == 1 && with_note) note.append(str(L)).append("-");
      // Links past the eleventh overwrite slot 11, while the vector keeps them all.
      m.xyz_work[z(std::min(static_cast<int>(links.size()), kLinkLimit))] = L;
    }
    const int j = static_cast<int>(links.size());
    // Only a report: the walk goes on, and the message repeats for each further linked element.
    if (j >= kLinkLimit)
      script::Write_Message(s, i,
                            "Error Exceed Limitation. node-node connection Limit.=" + str(kLinkLimit) + ".  Node-Node connection=" + str(j),
                            "エラー　節点-節点 接合数上限=" + str(kLinkLimit) + "　現在の結合数=" + str(j));
  }
  const int j = static_cast<int>(links.size());
  for (int k = j + 1; k <= 6; ++k) m.xyz_work[z(k)] = 0.0;
  if (!with_note) return j;
  std::string& b = s.script.buf_atai;
  b = en ? " Num. of elements include node" + str(nn) + " =" + str(held)
         : " 節点 " + str(nn) + " が属する要素の数=" + str(held) + "　リンク節点数=" + str(j);
  // Drops the trailing dash, so "5-7-" is shown as "5-7".
  if (j > 0) b += "  " + (note.empty() ? note : note.substr(0, note.size() - 1));
  return j;
}

// With links {5, 7}, kx 0 gives 2, kx 2 gives 7 and kx 3 gives 0.
int result_of(const std::vector<int>& links, int j, int kx) {
  if (j < 0) return 0;
  if (kx == 0) return j;
  return kx >= 1 && kx <= j ? links[z(kx - 1)] : 0;
}

}  // namespace

int element_n(Session& s, int i, int nn, int kx) {
  model::ModelStore& m = s.model;
  if (nn <= 0) {
    // A kx of 0 leaves the mode as it is and only reports it.
    if (kx != 0) m.xyz_work[13] = kx > 0 ? 1.0 : -1.0;
    const int mode = mode_of(s);
    s.script.buf_atai.clear();  // the note belongs to a computation
    if (mode == 0)
      script::Write_Message(s, i, "Error Please set 4th input.  Example  hennsuu,n,element_n,0,1");
    else
      script::Write_Message(s, i, mode == 1 ? "select node witch is greater than target node." : "select all node witch is linked to target node.");
    return static_cast<int>(std::lround(m.xyz_work[13]));
  }
  // Reads back a slot of the last computation without using nn: kx -3 returns slot 3.
  if (kx >= -10 && kx <= -1) return static_cast<int>(std::lround(m.xyz_work[z(-kx)]));
  // Elements holding nn; the table stops filling at its limit.
  std::vector<int> held;
  int selected = 0;
  const int rows = elem_rows_in_use(m);
  for (int e = 1; e <= rows; ++e) {
    if (!m.elem_flag[z(e)][2]) continue;
    ++selected;
    if (position(m, e, nn) != 0 && static_cast<int>(held.size()) < kElemLimit) held.push_back(e);
  }
  std::vector<int> links;
  const int j = compute(s, i, nn, held.data(), static_cast<int>(held.size()), selected, links, true);
  return result_of(links, j, kx);
}

// Builds the table by counting, prefix sums and filling. It is a snapshot, so it must be rebuilt
// after the selection or the element rows change.
NodeIncidence selected_incidence(Session& s) {
  const model::ModelStore& m = s.model;
  NodeIncidence inc;
  const int rows = elem_rows_in_use(m);
  auto each_node = [&](int e, auto&& f) {
    const auto& r = m.elem_node[z(e)];
    const int n8 = model::define_nm8(m, e);
    for (int k = 1; k <= n8; ++k) {
      const int n = r[z(k)];
      bool again = n <= 0;
      // A node repeated within a row counts once, otherwise the element would be listed twice for
      // it.
      for (int q = 1; q < k && !again; ++q) again = r[z(q)] == n;
      if (!again) f(n);
    }
  };
  for (int e = 1; e <= rows; ++e)
    if (m.elem_flag[z(e)][2]) {
      ++inc.selected;
      each_node(e, [&](int n) { inc.max_node = std::max(inc.max_node, n); });
    }
  // Counts go one place up, at n + 1, so that the sums turn start[n] into the beginning of node
  // n's range. With two elements on node 1 and one on node 2, {0,0,2,1} becomes {0,0,2,3}.
  inc.start.assign(z(inc.max_node) + 2, 0);
  for (int e = 1; e <= rows; ++e)
    if (m.elem_flag[z(e)][2]) each_node(e, [&](int n) { ++inc.start[z(n) + 1]; });
  for (int n = 1; n <= inc.max_node + 1; ++n) inc.start[z(n)] += inc.start[z(n - 1)];
  inc.elems.assign(z(inc.start.back()), 0);
  // Write positions are a copy, since start must keep the range beginnings. Rows are filled in
  // ascending order, the order in which element_n visits them.
  std::vector<int> fill(inc.start.begin(), inc.start.end() - 1);
  for (int e = 1; e <= rows; ++e)
    if (m.elem_flag[z(e)][2]) each_node(e, [&](int n) { inc.elems[z(fill[z(n)]++)] = e; });
  return inc;
}

// Gives the same links as element_n but writes no note. A node outside the table has no elements
// and yields 0, as does an error.
int element_n_links(Session& s, int i, int nn, const NodeIncidence& inc, std::vector<int>& links) {
  int held = 0;
  const int* elems = nullptr;
  if (nn >= 1 && nn <= inc.max_node) {
    elems = inc.elems.data() + inc.start[z(nn)];
    held = std::min(inc.start[z(nn) + 1] - inc.start[z(nn)], kElemLimit);
  }
  const int j = compute(s, i, nn, elems, held, inc.selected, links, false);
  return std::max(j, 0);
}

}  // namespace kv::commands
