/*
 * Works out the shown flag of the elements by a coordinate window, by the shown nodes or by shape,
 * and writes the selection texts of the status bar. A selection loop finds a yes or no for an
 * element and hands it to `take`, which merges it with the old flag under `sel_mode` and counts
 * the result in `esel_count`, so that counter must be zeroed before the loop. The two window
 * selections share `slots_pass` and leave the node flags alone; the shape selection rewrites the
 * node flags from its elements.
 */
#include "selection/elem_filters.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "commands/node/node_state.h"
#include "commands/selection/selection_modes.h"
#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "model/element_geometry.h"
#include "model/face_list.h"
#include "model/index.h"
#include "model/waits.h"
#include "platform/clock.h"
#include "session/session.h"

namespace kv::selection {
namespace {

using model::ModelStore;


// Last usable element row: `elem_count` held to the smallest of the three arrays. Row 0 is not an
// element, so arrays of 101 rows allow at most 100, and empty arrays or a negative count give 0.
int elem_rows(const ModelStore& m) {
  const std::size_t cap = std::min({m.elem_node.size(), m.elem_attr.size(), m.elem_flag.size()});
  return static_cast<int>(std::clamp<long long>(m.elem_count, 0, std::max<long long>(0, static_cast<long long>(cap) - 1)));
}

// New shown flag of element e from its own test q under the selection mode.
void take(Session& s, int e, bool q) {
  bool& f = s.model.elem_flag[z(e)][1];
  f = commands::combine(s.sel.sel_mode, f, q);
  if (f) ++s.sel.esel_count;
}

// The element test shared by the two window selections: with need 0 all n
// slots must pass, otherwise `need` passing slots whose node differs from the
// node of the slot before (the first slot always counts). A node without a
// row never passes.
template <class Passes>
bool slots_pass(const ModelStore& m, const model::TElemNodeRow& en, int n, int need, const Passes& passes) {
  // Example: nodes 5, 6, 7, 7 all passing count 3 with a need of 3 or 4, since the repeated 7 is
  // skipped. The test for slot 1 comes first because slot 0 holds no node to compare with.
  int count = 0;
  for (int k = 1; k <= n; ++k) {
    const int r = model::face_corner_row(m, en[z(k)]);
    if (r < 1 || !passes(r)) continue;
    if (need == 0 || k == 1 || std::abs(en[z(k)]) != std::abs(en[z(k - 1)])) ++count;
  }
  return count >= (need == 0 ? n : need);
}

int count_shown_nodes(const ModelStore& m) {
  const int n = model::node_rows_in_use(m);
  int c = 0;
  for (int i = 1; i <= n; ++i) c += m.node_flag[z(i)][1];
  return c;
}

}  // namespace

void elem_sellec_zah(Session& s, int kX, int Nselx) {
  ModelStore& m = s.model;
  const int ne = elem_rows(m);
  if (ne <= 0 || kX < 1 || kX > 3) return;
  s.nodes.panel.panel_colour = model::csys_kind(m) == 11 ? model::RColor(0, 0, 255) : -1;
  // The conversion of the current system, worked out once (as Define_r_the
  // converts only for kind exactly 11).
  const bool cyl = m.csys[0] == 11.0;
  const model::CylFrame frame(m.csys);
  // The tolerance widens both ends, so 0 to 10 with 0.01 takes -0.01 to 10.01. The range must
  // already be ascending, as `Max_Min_Set` leaves it; a reversed one would normally match nothing.
  const double lo = s.sel.coord_range[0] - s.sel.sel_tol, hi = s.sel.coord_range[1] + s.sel.sel_tol;
  auto inside = [&](int r) {
    const model::TNodeRow& p = m.node_xyz[z(r)];
    double c = p[z(kX)];
    if (cyl) {
      double out[3];
      frame.to_local(p[1], p[2], p[3], out);
      c = out[kX - 1];
    }
    return lo <= c && c <= hi;
  };
  s.sel.esel_count = 0;
  for (int e = 1; e <= ne; ++e) {
    const int n = model::define_nm(m, e);
    take(s, e, slots_pass(m, m.elem_node[z(e)], n, std::max(Nselx, 0), inside));
  }
}

void elem_sellec_n2(Session& s, int NselX) {
  ModelStore& m = s.model;
  const int ne = elem_rows(m);
  if (ne <= 0) return;
  // Reads the node flags as they stand, so the node filter has to run before this.
  auto shown = [&](int r) { return m.node_flag[z(r)][1]; };
  s.sel.esel_count = 0;
  for (int e = 1; e <= ne; ++e) {
    const int n = std::clamp(m.elem_attr[z(e)][0], 0, 10);
    take(s, e, slots_pass(m, m.elem_node[z(e)], n, std::max(NselX, 0), shown));
  }
  node_elem_sel_info(s, count_shown_nodes(m), s.sel.esel_count);
}

void elem_sellec_solid(Session& s, int stype) {
  ModelStore& m = s.model;
  const int ne = elem_rows(m);
  platform::PumpThrottle pump;
  // About ten progress steps: 1000 elements give a step of 100 and reports at 1, 101 and so on up
  // to 901.
  const int step = std::max(ne / 10, 1);
  s.ui.progress(1, ne, {});
  s.sel.esel_count = 0;
  for (int e = 1; e <= ne; ++e) {
    if (e % step == 1) s.ui.progress(e, ne, {});
    const model::TElemNodeRow& en = m.elem_node[z(e)];
    const model::TElemAttrRow& at = m.elem_attr[z(e)];
    int k = en[0];
    // A quadrilateral whose third and fourth nodes are equal, such as 5, 6, 7, 7, is judged as a
    // triangle.
    if (en[3] >= 1 && k == 4 && en[3] == en[4]) k = 3;
    // A negative fourth attribute halves the node count for the shape test, so 8 slots count as a
    // quadrilateral and 6 as a triangle instead of a solid.
    if (at[3] < 0) {
      if (k == 8) k = 4;
      else if (k == 6) k = 3;
    }
    const int p = at[1], nodes = at[0];
    const bool tetra = (p <= -1 && nodes == 4) || (k == 4 && p <= -1);
    bool q = false;
    switch (stype) {
      case 1: q = k == 3 || (k == 4 && p >= 1); break;
      case 2: q = k == 2; break;
      case 3: q = k == 3; break;
      case 4: q = k == 4 && p >= 1; break;
      case 10: q = tetra; break;
      case 11: q = k == 8 || k == 6 || tetra; break;
      case 12: q = k == 6; break;
      case 13: q = k == 8; break;
      default: break;
    }
    take(s, e, q);
    if (pump.due()) s.ui.pump();
  }
  // The nodes follow the elements; a shared node takes the flag of the last
  // of its elements.
  const int nn = model::node_rows_in_use(m);
  // Cleared first, so a node that belongs to no element ends up not shown.
  for (int i = 1; i <= nn; ++i) m.node_flag[z(i)][1] = false;
  for (int e = 1; e <= ne; ++e) {
    const model::TElemNodeRow& en = m.elem_node[z(e)];
    const bool f = m.elem_flag[z(e)][1];
    for (int j = 1; j <= std::clamp(en[0], 0, 10); ++j) {
      const int r = model::face_corner_row(m, en[z(j)]);
      if (r >= 1) m.node_flag[z(r)][1] = f;
    }
  }
  node_elem_sel_info(s, count_shown_nodes(m), s.sel.esel_count);
  s.ui.progress(0, 0, {});
}

void sel_info(Session& s, std::string_view buf) {
  std::string text = " ";
  text += buf;
  (s.status.status_bar3_panel0_width < 100 ? s.status.status_bar3_panel1 : s.status.status_bar3_panel0) = std::move(text);
}

void node_elem_sel_info(Session& s, int nnn, int nne) {
  AppState& a = s.app;
  const bool en = a.eng_mode;
  std::string text;
  if (nnn >= 0) text += (en ? " Num. of selected node=" : " 選択節点数=") + std::to_string(nnn);
  if (nne >= 0) text += (en ? " Num. of selected Elem.=" : " 選択要素数=") + std::to_string(nne);
  // In panel 1 the counts are appended, which keeps a range text `sel_info` put there; in panel 0
  // they replace the text. A width of exactly 100 goes to panel 1 here but to panel 0 in
  // `sel_info`.
  if (s.status.status_bar3_panel0_width <= 100)
    s.status.status_bar3_panel1 = s.status.status_bar3_panel1 + "    " + text;
  else
    s.status.status_bar3_panel0 = std::move(text);
}

}  // namespace kv::selection
