/*
 * Cuts a full model down in place, or hands it to define_xyp when no text carries the marker. The
 * element pass runs first: it packs the kept elements and marks the nodes they use by making their
 * numbers negative. The node pass then packs the marked nodes, restores their numbers and moves
 * their result rows. That order matters, because elements find their nodes through row indexes
 * that the node pass changes.
 */
#include "results/quarter_cut.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "model/coords.h"
#include "model/element_geometry.h"
#include "model/trimming.h"
#include "script/info_state.h"
#include "session/session.h"

namespace kv::results {
namespace {

using std::size_t;
// A negative value wraps to a huge index, so lower bounds are tested before the conversion.
size_t z(long long r) { return static_cast<size_t>(r); }

// Row i takes node row j's result rows (every layer slot).
void move_results(model::ModelStore& m, int j, int i) {
  // Rows only move down (i < j), so the bound check on j covers i as well.
  if (z(j) < m.node_vec.size()) m.node_vec[z(i)] = m.node_vec[z(j)];
  if (z(j) < m.res_val.size()) m.res_val[z(i)] = m.res_val[z(j)];
  if (z(j) < m.res_layer.rows())
    for (int c = 0; c < 10; ++c)
      for (size_t layer = 0; layer < m.res_layer.layers(); ++layer)
        m.res_layer.at(z(i), c, static_cast<int>(layer)) = m.res_layer.at(z(j), c, static_cast<int>(layer));
}

}  // namespace

// Only the first character counts; an empty text is no marker.
bool quarter_marker(const Session& s) {
  // The information window's Edit6, Script_Path_E and Script_Num.
  for (const std::string* t : {&s.app.capacity_text, &std::as_const(s.info.script_path_e), &std::as_const(s.info.script_num)})
    if (t->starts_with("*")) return true;
  return false;
}

void Delete_Quarter(Session& s) {
  model::ModelStore& m = s.model;
  if (!quarter_marker(s)) {
    model::define_xyp(m, 1);
    return;
  }
  model::rebuild_node_index(m);
  int inside = 0;
  for (int i = 1; i <= m.node_count; ++i) {
    const auto& p = m.node_xyz[z(i)];
    if (p[1] < -1e-10 && p[2] < -1e-10) ++inside;
  }
  // With 19 nodes inside nothing is cut; with 20 the cut goes ahead.
  if (inside < 20) return;

  const int old_nodes = m.node_count, old_elems = m.elem_count;
  auto xy_of = [&](int number, double& x, double& y) {
    const int n = std::abs(number);
    if (n < 1 || z(n) >= m.node_index.size()) return;
    const int r = m.node_index[z(n)];
    if (r < 1 || r > old_nodes) return;
    x += m.node_xyz[z(r)][1], y += m.node_xyz[z(r)][2];
  };
  m.node_count = m.elem_count = 0;
  for (int j = 1; j <= old_elems; ++j) {
    const int nm = model::define_nm(m, j);
    double sx = 0, sy = 0;
    for (int k = 1; k <= nm; ++k) xy_of(m.elem_node[z(j)][z(k)], sx, sy);
    // The sums have the sign of the centroid, so no division is needed: sums of -2 and 1 keep the
    // element, 0 and 0 drop it. Corners that cannot be looked up add nothing.
    if (!(sx > 0 || sy > 0)) continue;
    const int e = ++m.elem_count;
    // e never passes j, so no element still to be read is overwritten.
    for (int k = 1; k <= m.node_slots; ++k) m.elem_node[z(e)][z(k)] = std::abs(m.elem_node[z(j)][z(k)]);
    for (int c = 1; c <= 3; ++c) m.elem_attr[z(e)][z(c)] = m.elem_attr[z(j)][z(c)];
    m.elem_attr[z(e)][4] = e;
    for (int k = 1; k <= nm; ++k) {
      const int n = m.elem_node[z(e)][z(k)];
      if (n < 1 || z(n) >= m.node_index.size()) continue;
      const int r = m.node_index[z(n)];
      // Taking the absolute value first keeps the mark when several elements share the node.
      if (r >= 1 && r <= old_nodes) m.node_num[z(r)] = -std::abs(m.node_num[z(r)]);
    }
  }
  // Kept nodes move down with their result rows; the second force copy
  // (rows node_count + i of the force slot) follows them.
  const bool second_copy = z(2 * old_nodes) < m.res_layer.rows() && m.res_layer.layers() > 2;
  std::vector<std::pair<int, int>> moved;
  for (int j = 1; j <= old_nodes; ++j) {
    if (m.node_num[z(j)] >= 0) continue;
    const int i = ++m.node_count;
    m.node_num[z(i)] = std::abs(m.node_num[z(j)]);
    model::set_node_index(m, m.node_num[z(i)], i);
    for (int c = 1; c <= 3; ++c) m.node_xyz[z(i)][z(c)] = m.node_xyz[z(j)][z(c)];
    if (i != j) move_results(m, j, i);
    moved.emplace_back(i, j);
  }
  if (second_copy) {
    // Buffered because the clearing below covers the source rows too. With 100 old nodes and 60
    // kept, old node 100 as new node 60 goes from row 200 to row 120.
    std::vector<std::array<double, 3>> force(moved.size());
    for (size_t k = 0; k < moved.size(); ++k)
      for (int c = 1; c <= 3; ++c) force[k][z(c - 1)] = m.res_layer.at(z(old_nodes + moved[k].second), c, 2);
    for (int r = m.node_count + 1; r <= 2 * old_nodes; ++r)
      for (int c = 1; c <= 3; ++c) m.res_layer.at(z(r), c, 2) = 0;
    for (size_t k = 0; k < moved.size(); ++k)
      for (int c = 1; c <= 3; ++c) m.res_layer.at(z(m.node_count + moved[k].first), c, 2) = force[k][z(c - 1)];
  }
}

}  // namespace kv::results
