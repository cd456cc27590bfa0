/*
 * Adds nodes between the selected ones in repeated passes, each splitting the gap that is longest
 * at that moment. A pass gathers the selected rows into the shared sort_key and sort_index, sorts
 * them, measures the distances between neighbours, tests room and numbers, and then writes the new
 * rows. New rows are flagged as selected, which is how the next pass finds them. A refusal in a
 * later pass leaves the nodes of the earlier passes in the model.
 */
#include "commands/node/node_insert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "commands/node/node_rows.h"
#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "model/numbers.h"
#include "model/queries.h"
#include "model/sort.h"
#include "model/text.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

std::size_t z(long long k) { return static_cast<std::size_t>(k); }

double dist2(const ModelStore& m, int a, int b) {
  const auto& p = m.node_xyz[z(a)];
  const auto& q = m.node_xyz[z(b)];
  const double dx = q[1] - p[1], dy = q[2] - p[2], dz = q[3] - p[3];
  return dx * dx + dy * dy + dz * dz;
}

// The selected nodes at or above the selection base into sort_key (the
// signed order key) and sort_index (the row); their count.
int collect_chain(Session& s, int axis, int direction) {
  ModelStore& m = s.model;
  const int base = s.sel.sel_rec.node_base;
  const int rows = model::node_rows_in_use(m);
  const int room = static_cast<int>(std::min(m.sort_key.size(), m.sort_index.size())) - 1;
  int n = 0;
  for (int r = 1; r <= rows && n < room; ++r) {
    if (!m.node_flag[z(r)][2] || m.node_num[z(r)] < base) continue;
    ++n;
    // Direction -1 negates the key, so one ascending sort serves both orders: x values 2 and 5
    // become -2 and -5, and the node at 5 comes first.
    m.sort_key[z(n)] = direction * (axis == 0 ? static_cast<double>(m.node_num[z(r)]) : m.node_xyz[z(r)][z(axis)]);
    m.sort_index[z(n)] = r;
  }
  return n;
}

void number_in_use_error(Session& s, int i, long long num) {
  const std::string t = std::to_string(num);
  script::Write_Message(s, i, "ERROR ERROR Node number " + t + " is used by a node that is not in the chain.",
      "エラー　節点番号 " + t + " は、他の節点が使用しています。");
}

}  // namespace

void set_nsel_add(Session& s, int i) {
  ModelStore& m = s.model;
  const auto& tok = s.script.line_tok;
  const bool en = s.app.eng_mode;

  // 1. Items of the add form, or of the short form one item earlier.
  const bool add_form = item_lower(s, 1) == "add";
  // The offset shifts every later item: N is item 1 in the short form and item 2 after "add".
  const int o = add_form ? 1 : 0;
  const int N = item_int(s, i, 1 + o);
  if (s.script.err_flag) return;
  const std::string& key = tok[z(3 + o)];
  // Without "sall" in front of it the key is ignored; axis then stays 0, which means node-number
  // order.
  const bool keyed = !key.empty() && item_lower(s, 2 + o) == "sall";

  // 2. Order key.
  int direction = 1, axis = 0;
  if (keyed) {
    const bool sign = key[0] == '-' || key[0] == '+';
    if (key[0] == '-') direction = -1;
    const char c = sign ? (key.size() > 1 ? key[1] : ' ') : key[0];
    const char l = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    axis = l == 'x' ? 1 : l == 'y' ? 2 : l == 'z' ? 3 : 0;
    // A minus sign is accepted only with x, y or z, because the number order below works with a
    // step taken from ascending numbers.
    if (direction < 0 && axis == 0) {
      script::Write_Message(s, i, add_form ? "ERROR. Please set any one of X Y Z Node at 4th input"
                                           : "ERROR. Please set any one of X Y Z Node at 3rd input");
      return;
    }
  }
  const bool number_order = axis == 0;

  // 3. New numbers in coordinate order follow start.
  long long next_new = 1 + static_cast<long long>(tok[z(4 + o)].empty() ? model::Nodemax(m) : item_int(s, i, 4 + o));
  if (s.script.err_flag) return;
  const long long start = next_new - 1;

  // 4. Passes.
  const long long total = std::llabs(static_cast<long long>(N));
  long long remaining = total;
  // Switched on only in the first pass, for a positive N in number order, and then kept for the
  // later passes.
  bool renumber = false;
  bool inserted = false;
  std::string msg;
  int n = 0;
  // Distances are compared squared throughout, so the tolerance is squared once here.
  const double tol2 = s.sel.sel_tol * s.sel.sel_tol;
  while (remaining > 0) {
    // a.
    n = collect_chain(s, axis, direction);
    if (n <= 1) break;
    // b.
    const bool first_pass = N > 0 && !inserted;
    if (first_pass)
      msg = en ? "Num. of Selected Nodes are=" + std::to_string(n) + "  Starting node num. of generated nodes is " +
                     std::to_string(start + 1)
               : "選択点数=" + std::to_string(n) + "  開始節点番号=" + std::to_string(start + 1);
    // c.
    model::MergeSort_Perfect(m, 1, n);
    // Both helpers read the live arrays: after a member is renumbered, num_at returns its new
    // number.
    const auto row_at = [&](int k) { return m.sort_index[z(k)]; };
    const auto num_at = [&](int k) { return static_cast<long long>(m.node_num[z(row_at(k))]); };
    const long long inc = number_order ? num_at(2) - num_at(1) : 1;
    // d-e. The largest gap g, then the largest (g2) and smallest (gmin) of the others.
    int g = 0, g2 = 0, gmin = 0, equal = 0;
    double dg = -1;
    for (int k = 1; k < n; ++k) {
      const double d = dist2(m, row_at(k), row_at(k + 1));
      // Coinciding neighbours stop the command; this also keeps zero out of the divisors further
      // down when the tolerance is positive.
      if (d < tol2) {
        const std::string a = std::to_string(num_at(k)), b = std::to_string(num_at(k + 1));
        script::Write_Message(s, i, "Error Distance between node " + a + " and " + b + " is 0");
        return;
      }
      if (num_at(k + 1) == num_at(k) + inc) ++equal;
      // The strict comparison keeps the first of equally long gaps.
      if (d > dg) {
        dg = d;
        g = k;
      }
    }
    double d2 = -1, dmin = 0;
    for (int k = 1; k < n; ++k) {
      if (k == g) continue;
      const double d = dist2(m, row_at(k), row_at(k + 1));
      if (d > d2) {
        d2 = d;
        g2 = k;
      }
      if (gmin == 0 || d < dmin) {
        dmin = d;
        gmin = k;
      }
    }
    // f. How many go into g at once, so that it ends near the next largest.
    long long k_add = 1;
    // The square root turns the squared ratio back into a length ratio. Gaps 10, 3 and 2 give
    // round(3.33) - 1 = 2 nodes, so the 10 becomes three pieces of 3.33. When the other gaps are
    // equal, g2 and gmin coincide and floor is used: 10 against 4 gives 1 node and pieces of 5,
    // not shorter than 4. With two nodes there is no other gap, so one node goes in the middle.
    if (n > 2) {
      const double est = g2 == gmin ? std::floor(std::sqrt(std::fabs(dg / dmin))) - 1
                                    : model::round_half_even(std::sqrt(std::fabs(dg / d2))) - 1;
      k_add = est >= 1 ? static_cast<long long>(std::min(est, static_cast<double>(remaining))) : 1;
    }
    k_add = std::min(k_add, remaining);
    // g.
    if (number_order) {
      // All n - 1 neighbouring pairs must show the same step, otherwise moving the rear members by
      // a multiple of inc would not leave room for the new numbers.
      if (equal != n - 1) {
        script::Write_Message(s, i, "ERROR Node order is not collect.", "エラー　節点は同一増分で順に並んでなければなりません。");
        return;
      }
      if (first_pass) {
        renumber = true;
        msg = en ? "Node number of selected node has been aranged automatically."
                 : "節点追加後、同一増分で節点番号順に並ぶよう、番号付替えとなります";
      }
    }
    // Room and numbers are checked before this pass changes anything.
    if (m.node_count + k_add > node_row_limit(m)) {
      node_capacity_error(s, i);
      return;
    }
    const long long first_behind = num_at(g + 1);
    if (renumber) {
      // A number may be taken if it is free or belongs to a selected member behind the gap, since
      // that member is about to give it up.
      const auto moves_away = [&](long long num) {
        const int r = find_node_row(m, num);
        return r == 0 || (m.node_flag[z(r)][2] && m.node_num[z(r)] >= s.sel.sel_rec.node_base &&
                          num >= first_behind);
      };
      // The range covers the new nodes and the moved members together. For 10, 20, 30 with two
      // nodes going behind 10, it tests 20 to 50: 20 and 30 move to 40 and 50, and the new nodes
      // take 20 and 30.
      const long long top = num_at(n) + k_add * inc;
      for (long long v = num_at(g) + inc; v <= top; v += inc) {
        if (!node_number_ok(m, v)) {
          node_number_error(s, i);
          return;
        }
        if (!moves_away(v)) {
          number_in_use_error(s, i, v);
          return;
        }
      }
    } else {
      for (long long v = next_new; v < next_new + k_add; ++v) {
        if (!node_number_ok(m, v)) {
          node_number_error(s, i);
          return;
        }
        if (find_node_row(m, v) != 0) {
          number_in_use_error(s, i, v);
          return;
        }
      }
    }
    // h.
    msg += en ? "  Add " + std::to_string(k_add) + " nodes." : " " + std::to_string(k_add) + "点追加";
    // i. The members behind g move up by k_add steps.
    const int a = row_at(g), b = row_at(g + 1);
    // Members up to g keep their numbers, so this is a fixed base for numbering the new nodes.
    const long long num_a = num_at(g);
    if (renumber) {
      // All old index entries are cleared before any new one is set. With 20 to 30 and 30 to 40 in
      // a single loop, clearing 30 for the second member would erase the entry just written for
      // the first.
      for (int k = g + 1; k <= n; ++k) model::set_node_index(m, m.node_num[z(row_at(k))], 0);
      for (int k = g + 1; k <= n; ++k) {
        const int r = row_at(k);
        m.node_num[z(r)] = static_cast<int>(m.node_num[z(r)] + k_add * inc);
        model::set_node_index(m, m.node_num[z(r)], r);
      }
    }
    // j.
    for (long long k = 1; k <= k_add; ++k) {
      const long long num = renumber ? num_a + k * inc : next_new++;
      const int r = append_node_row(m, static_cast<int>(num));
      m.node_flag[z(r)] = {};
      // The selection flag makes the new node part of the chain that the next collect_chain
      // builds.
      m.node_flag[z(r)][2] = true;
      // Equal parts of the gap: two new nodes lie at 1/3 and 2/3 between rows a and b.
      const double t = static_cast<double>(k) / static_cast<double>(k_add + 1);
      for (std::size_t c = 1; c <= 3; ++c)
        m.node_xyz[z(r)][c] = m.node_xyz[z(a)][c] + (m.node_xyz[z(b)][c] - m.node_xyz[z(a)][c]) * t;
    }
    inserted = true;
    // k.
    remaining -= k_add;
  }

  // 5.
  if (remaining > 0 || total == 0) {
    // Nodes remain to be placed only when the loop broke off with fewer than two nodes in the
    // chain; a zero N never entered it.
    if (total == 0)
      msg = "Error Num. of additional nodes must be greater than 1.";
    else
      msg = "ERROR Nubmer of nodes selected =" + std::to_string(n) + " Select more than 2 nodes.";
  } else {
    // Collecting again counts the new nodes too and leaves sort_index in row order, unsorted.
    const int c = collect_chain(s, axis, direction);
    if (number_order)
      for (int k = 1; k <= c; ++k) model::set_node_index(m, m.node_num[z(m.sort_index[z(k)])], m.sort_index[z(k)]);
    msg += en ? " Totally " + std::to_string(total) + " nodes has added.  Num. of Selected Nodes=" + std::to_string(c)
              : " 計" + std::to_string(total) + "点追加。選択点数=" + std::to_string(c);
  }
  // 6.
  script::Write_Message(s, i, msg);
}

}  // namespace kv::commands
