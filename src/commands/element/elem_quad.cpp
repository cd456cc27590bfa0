/*
 * Builds lower elements from the shells in the model and appends them after the last element row.
 * The bar form gathers the node range of the selected elements, asks for the neighbour links of
 * each node and collects every bar before writing one. The triangle form shortens each chosen
 * quadrilateral to one triangle in place and appends the other half. Both check the row limit
 * before changing element rows and raise elem_count only once the new rows are filled. New rows
 * are left unselected.
 */
#include "commands/element/elem_quad.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "commands/element/elem_rows.h"
#include "commands/element/element_state.h"
#include "commands/element/hexa_bars.h"
#include "commands/node/node_rows.h"
#include "commands/selection/element_n.h"
#include "model/coords.h"
#include "model/element_geometry.h"
#include "model/faces.h"
#include "model/index.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

std::string str_elem_quad(long long v) { return std::to_string(v); }

constexpr int kLinksPerNode = 10;  // bars to the first ten higher-numbered neighbours

double sq_dist(const ModelStore& m, int a, int b) {
  // A number outside the index gives row 0, so the lookup never reads past node_index.
  const auto row = [&](int n) { return n >= 1 && z(n) < m.node_index.size() ? m.node_index[z(n)] : 0; };
  const auto& p = m.node_xyz[z(row(a))];
  const auto& q = m.node_xyz[z(row(b))];
  const double dx = p[1] - q[1], dy = p[2] - q[2], dz = p[3] - q[3];
  return dx * dx + dy * dy + dz * dz;
}

}  // namespace

// The links of a node lead to higher-numbered neighbours, so an edge between 12 and 15 is produced
// at node 12 and not again at 15.
void elem_copy_quad_bar(Session& s, int i) {
  ModelStore& m = s.model;
  // 1.
  if (!s.script.line_tok[4].empty()) {
    const int v = item_int(s, i, 4);
    if (s.script.err_flag) return;
    if (v == 4 || v == -4) return commands::elem_copy_hexa_barb(s, i, v);
  }
  // 2., 3.
  model::rebuild_node_index(m);
  const int rows = elem_rows_in_use(m);
  // The start values lie outside the accepted range, so an empty selection leaves lo at 10000000
  // and ends in the error below.
  int lo = 10000000, hi = -10000000;
  for (int e = 1; e <= rows; ++e) {
    if (!m.elem_flag[z(e)][2]) continue;
    const auto& r = m.elem_node[z(e)];
    for (int k = 1; k <= model::define_nm8(m, e); ++k) {
      // The sign of a stored node number is dropped and empty slots are skipped; otherwise a 0
      // would pull lo down.
      const int n = std::abs(r[z(k)]);
      if (n == 0) continue;
      lo = std::min(lo, n), hi = std::max(hi, n);
    }
  }
  if (lo > 1000000 || hi < 10) {
    script::Write_Message(s, i, "Error No element has selected.");
    return;
  }
  // 4., 5. The incidence of the selected elements is built once; the links
  // of each node are those element_n gives.
  element_n(s, i, 0, 1);
  const NodeIncidence inc = selected_incidence(s);
  std::vector<std::pair<int, int>> bars;
  std::vector<int> links;
  for (int n = lo; n <= hi; ++n) {
    // The loop runs over node numbers, not rows, so gaps in the numbering are passed over here.
    if (z(n) >= m.node_index.size() || m.node_index[z(n)] < 1) continue;
    const int g = element_n_links(s, i, n, inc, links);
    // The list can be longer than the limit; from the eleventh link on, no bar is made.
    for (int q = 1; q <= std::min(g, kLinksPerNode); ++q)
      if (links[z(q - 1)] >= 1) bars.emplace_back(n, links[z(q - 1)]);
  }
  // Every bar fits before the first is written.
  const long long total = static_cast<long long>(m.elem_count) + static_cast<long long>(bars.size());
  if (total > elem_row_limit(m)) {
    script::Write_Message(s, i, "ERROR Exceed Limitation. Number of Total Elements=" + str_elem_quad(total) + " Limitation=" + str_elem_quad(m.caps.ne_capacity) + ".");
    return;
  }
  const int before = m.elem_count;
  int e = before;
  const auto& attr = s.elem.cur_attr;
  for (const auto& [a, b] : bars) {
    auto& r = m.elem_node[z(++e)];
    r[1] = a, r[2] = b;
    // The slots beyond the two ends are zeroed, because leftover node numbers there would make the
    // bar look like a larger element.
    for (int k = 3; k <= 10; ++k) r[z(k)] = 0;
    auto& at = m.elem_attr[z(e)];
    at[1] = attr[1], at[2] = attr[2], at[3] = attr[3];
    m.elem_flag[z(e)][2] = false;
  }
  // 6.
  script::Write_Message(s, i, "Bar Element has generated.    Num. of Generated Elements=" + str_elem_quad(static_cast<long long>(bars.size())) +
                                  "   Total Num. of Elem.=" + str_elem_quad(before));
  m.elem_count = e;
}

// The choice, the row limit and the node count of every chosen element are checked first, so a
// refusal for any of these leaves no quadrilateral split.
void elem_copy_quad_tri(Session& s, int i) {
  ModelStore& m = s.model;
  const bool en = s.app.eng_mode;
  // 1.
  if (!s.script.line_tok[2].empty()) {
    script::Write_Message(s, i, "Error Error 2nd input item should be brunc.");
    return;
  }
  // 2. The chosen rows, cut to 1..elem_count.
  const int count = elem_rows_in_use(m);
  std::vector<int> chosen;
  std::string range;
  if (item_lower(s, 3) == "sall") {
    for (int e = 1; e <= count; ++e)
      if (m.elem_flag[z(e)][2]) chosen.push_back(e);
  } else {
    long long first = 0, last = item_int(s, i, 4);
    if (s.script.err_flag) return;
    std::string note;
    if (last < 0) {
      // A negative item 4 counts back from the end: -3 with 10 rows gives rows 8 to 10, and item 3
      // is not read as a number.
      first = count + last + 1;
      note = " Translate Last " + str_elem_quad(-last) + " Quad Elements into Triangle.";
      last = count;
    } else {
      first = item_int(s, i, 3);
      if (s.script.err_flag) return;
    }
    range.append(" ").append(str_elem_quad(first)).append("-->").append(str_elem_quad(last)).append(note);
    for (long long e = std::max(first, 1LL); e <= std::min<long long>(last, count); ++e) chosen.push_back(static_cast<int>(e));
  }
  const int J = static_cast<int>(chosen.size());
  // 3.
  const long long total = static_cast<long long>(count) + J;
  if (total >= std::llabs(static_cast<long long>(m.caps.ne_capacity)) - 100 || total > elem_row_limit(m)) {
    script::Write_Message(s, i,
                          (en ? "ERROR ERRR. Exceed limitation.  Number of Total Elements=" + str_elem_quad(total) + " Limitation=" + str_elem_quad(m.caps.ne_capacity) + "."
                              : "エラー 　四辺形シェル⇒三角形シェル作成　にて要素数超過。　（元の要素数,追加要素数,予定総要素数)=(" + str_elem_quad(count) + "," +
                                    str_elem_quad(J) + "," + str_elem_quad(total) + ") 上限=" + str_elem_quad(m.caps.ne_capacity) + "　扱えるモデル規模の拡張が必要。") +
                              range);
    return;
  }
  // 4. Every chosen element is a quadrilateral before any is split.
  for (int e : chosen)
    if (model::define_nm(m, e) != 4) {
      script::Write_Message(s, i, "Error Please select 4-node Quad shell element." + range);
      return;
    }
  int t = count;
  for (int k : chosen) {
    auto& r = m.elem_node[z(k)];
    // The four corners are copied first, since the row is rewritten in place while the second
    // triangle still needs them.
    const int a = r[1], b = r[2], c = r[3], d = r[4];
    const double d1 = sq_dist(m, a, c), d2 = sq_dist(m, b, d);
    bool ac = d1 < d2;
    // With equal diagonals the cut avoids the smallest node number, so the result does not depend
    // on which corner is listed first. For a square 7, 3, 9, 8 the smallest is in slot 2, which
    // cuts 7-9 and gives 7, 3, 9, 9 and 9, 8, 7, 7.
    if (d1 == d2) {
      int slot = 0, smallest = 10000000;
      for (int q = 1; q <= 4; ++q)
        if (r[z(q)] < smallest) smallest = r[z(q)], slot = q;
      ac = slot == 2 || slot == 4;
    }
    auto& nt = m.elem_node[z(++t)];
    nt = {};
    if (ac) {
      r[4] = c;
      nt[1] = c, nt[2] = d, nt[3] = a, nt[4] = a;
    } else {
      // Slot 4 already holds d, so the kept triangle reads a, b, d, d. Repeating the last node is
      // how both halves are stored, and both keep the turning direction of the quadrilateral.
      r[3] = d;
      nt[1] = c, nt[2] = d, nt[3] = b, nt[4] = b;
    }
    auto& at = m.elem_attr[z(t)];
    const auto& src = m.elem_attr[z(k)];
    at[1] = src[1], at[2] = src[2], at[3] = src[3];
    m.elem_flag[z(t)][2] = false;
  }
  // 5.
  std::string msg = (en ? "Number of Elem. generateded = " : "作成要素数 = ") + str_elem_quad(t - count);
  // t starts from the old count, so this is true only for a model without elements. Item 5 is read
  // only in that case.
  if (t == 0) {
    const int allow = item_int(s, i, 5);
    if (s.script.err_flag) return;
    msg = allow == -1 ? "Skip processing.  Number of selected elements=0 " : (en ? "ERROR ERRR " : "エラー ") + msg;
  }
  // 6., 7.
  m.elem_count = t;
  script::Write_Message(s, i, msg + range);
}

}  // namespace kv::commands
