#include "commands/element/hole_walls.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "commands/element/elem_rows.h"
#include "commands/node/node_rows.h"
#include "model/index.h"
#include "model/queries.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

constexpr int kMaxEdges = 9999;
constexpr double kWallHeight = 3.0;
constexpr int kWallProperty = 101;
constexpr int kWallType = 2;

// A boundary edge: node numbers a -> b of element row e; mark is the pass
// that walked it (0 none).
struct Edge {
  int a = 0, b = 0, e = 0, mark = 0;
};

std::uint64_t key(int a, int b) { return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b); }

const model::TNodeRow* point(ModelStore& m, int n) {
  const int r = find_node_row(m, n);
  return r >= 1 ? &m.node_xyz[z(r)] : nullptr;
}

// Boundary edges of the four-node elements lying flat in z: those whose
// reverse no other four-node element has.
std::vector<Edge> select_line(Session& s) {
  ModelStore& m = s.model;
  const int n = elem_rows_in_use(m);
  std::unordered_set<std::uint64_t> directed;
  auto edges_of = [&](int j, auto&& f) {
    const auto& en = m.elem_node[z(j)];
    for (int k = 1; k <= 4; ++k) f(en[z(k)], en[z(k % 4 + 1)]);
  };
  for (int j = 1; j <= n; ++j)
    if (deine_nm(s, j) == 4) edges_of(j, [&](int a, int b) { directed.insert(key(a, b)); });
  std::vector<Edge> list;
  for (int j = 1; j <= n; ++j) {
    if (deine_nm(s, j) != 4) continue;
    edges_of(j, [&](int a, int b) {
      if (a == b || static_cast<int>(list.size()) >= kMaxEdges) return;
      const model::TNodeRow* pa = point(m, a);
      const model::TNodeRow* pb = point(m, b);
      if (!pa || !pb || std::fabs((*pa)[3] - (*pb)[3]) > 0.0001) return;
      if (directed.count(key(b, a))) return;
      list.push_back({a, b, j, 0});
    });
  }
  return list;
}

// Marks the loop or open chain through edge `start` with `pass`: the start
// edge, then forwards the first unmarked edge (in list order) that continues
// the current one, then backwards from the start the first unmarked edge that
// leads into the current one. An open chain is marked whole whichever of its
// edges it starts from.
void walk(std::vector<Edge>& list, int start, int pass) {
  const int count = static_cast<int>(list.size());
  list[z(start)].mark = pass;
  for (const bool forwards : {true, false}) {
    for (int cur = start;;) {
      int next = -1;
      for (int q = 0; q < count && next < 0; ++q)
        if (!list[z(q)].mark && (forwards ? list[z(q)].a == list[z(cur)].b : list[z(q)].b == list[z(cur)].a)) next = q;
      if (next < 0) break;
      list[z(next)].mark = pass;
      cur = next;
    }
  }
}

// The edge holding the node with the best key; the first edge in list order
// wins, its first node before its second.
template <class Key, class Better>
int best_edge(ModelStore& m, const std::vector<Edge>& list, Key key_of, Better better) {
  int best = -1;
  double best_key = 0;
  for (int q = 0; q < static_cast<int>(list.size()); ++q) {
    if (list[z(q)].mark) continue;
    for (int n : {list[z(q)].a, list[z(q)].b}) {
      const model::TNodeRow* p = point(m, n);
      if (!p) continue;
      const double k = key_of(*p);
      if (best < 0 || better(k, best_key)) best = q, best_key = k;
    }
  }
  return best;
}

// Removes the loop through the edge of the leftmost node: the outer boundary.
void delete_outline(ModelStore& m, std::vector<Edge>& list) {
  const int start = best_edge(m, list, [](const model::TNodeRow& p) { return p[1]; }, std::less<double>());
  if (start < 0) return;
  walk(list, start, -1);
  std::erase_if(list, [](const Edge& e) { return e.mark != 0; });
}

}  // namespace

int deine_nm(const Session& s, int j) {
  const auto& en = s.model.elem_node[z(j)];
  if (en[3] < 1 || en[4] < 1) return 2;
  if (en[5] < 1) return 4;
  int code = 4;
  if (en[6] == 0) code = 5;
  if (en[7] >= 1) code = 7;
  if (en[8] >= 1) code = 8;
  return code;
}

int Npick_wa(Session& s, int i, int) {
  ModelStore& m = s.model;
  std::vector<Edge> list = select_line(s);
  delete_outline(m, list);
  // Every remaining edge may get a wall: room for all of them first.
  const long long walls = static_cast<long long>(list.size());
  const int base = model::Nodemax(m);
  if (m.node_count + 2 * walls > node_row_limit(m) || base + 2 * walls >= m.caps.node_num_max) {
    node_capacity_error(s, i);
    return i;
  }
  if (m.elem_count + walls > elem_row_limit(m)) {
    elem_capacity_error(s, i);
    return i;
  }
  int loop = 100, number = base;
  auto new_node = [&](const model::TNodeRow& p) {
    const int num = ++number;
    const int r = append_node_row(m, num);
    m.node_xyz[z(r)] = {0, p[1], p[2], p[3] + kWallHeight, 0, 0, 0};
    return num;
  };
  for (int pass = 1;; ++pass) {
    const auto unmarked = std::count_if(list.begin(), list.end(), [](const Edge& e) { return e.mark == 0; });
    const int start = best_edge(m, list, [&](const model::TNodeRow& p) { return p[1] + 0.01 * p[2]; }, std::greater<double>());
    if (start >= 0) walk(list, start, pass);
    --loop;
    for (const Edge& edge : list) {
      if (edge.mark != pass) continue;
      if (m.elem_attr[z(edge.e)][1] == 1) m.elem_attr[z(edge.e)][1] = loop;
      const model::TNodeRow* pa = point(m, edge.a);
      const model::TNodeRow* pb = point(m, edge.b);
      if (!pa || !pb) continue;
      const int na = new_node(*pa), nb = new_node(*pb);
      const int e = ++m.elem_count;
      m.elem_node[z(e)] = {0, edge.a, edge.b, nb, na, 0, 0, 0, 0, 0, 0};
      m.elem_attr[z(e)][1] = kWallProperty;
      m.elem_attr[z(e)][3] = kWallType;
    }
    if (unmarked < 2) break;
  }
  return i;
}

}  // namespace kv::commands
