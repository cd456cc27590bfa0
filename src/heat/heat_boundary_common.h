// What the heat boundary writers share: the design's tables read with every
// index checked (a missing entry reads 0), the element and node queries they
// use, and the casing figures of the model.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "common/boiler_tables.h"
#include "model/model_store.h"

namespace kv {
struct Session;
}

namespace kv::heat {

struct BoilerView {
  const BoilerData& b;
  double para(int r, int c) const {
    return r >= 1 && r <= kParaRows && c >= 1 && c <= kParaCols ? b.para_at(r, c) : 0.0;
  }
  int fin_int(int c) const { return b.fin_int.size() > 3000 && c >= 1 && c <= 4 ? b.fin_int[3000][static_cast<std::size_t>(c)] : 0; }
  double fin_tab(int c) const { return b.fin_tab.size() > 3000 && c >= 1 && c <= 6 ? b.fin_tab[3000][static_cast<std::size_t>(c)] : 0.0; }
  RowValues row(int k) const { return k >= 1 && static_cast<std::size_t>(k) < b.rows.size() ? b.rows[static_cast<std::size_t>(k)] : RowValues{}; }
  double tab(int j, int m) const { return j >= 0 && j <= 50 && m >= 0 && m <= 10 ? b.heat_tab[static_cast<std::size_t>(j)][static_cast<std::size_t>(m)] : 0.0; }
  double factor(int j, int m) const { return j >= 1 && j <= 50 && m >= 1 && m <= 4 ? b.heat_factor[static_cast<std::size_t>(j)][static_cast<std::size_t>(m)] : 0.0; }
  // Pipes of group 3 or 4.
  int count(int m) const { return m == 3 || m == 4 ? std::clamp(b.order[50][static_cast<std::size_t>(m)][1], 0, kMaxPipes) : 0; }
  // Field 1 of water-path place q of group m.
  int path_row(int q, int m) const { return q >= 1 && q <= 50 && (m == 3 || m == 4) ? b.order[static_cast<std::size_t>(q)][static_cast<std::size_t>(m)][1] : 0; }
  double dd_z1() const { return para(77, 1); }
  double dd_z2() const { return para(77, 5); }
};

inline int prop_of(const model::ModelStore& m, int e) { return m.elem_attr[static_cast<std::size_t>(e)][1]; }
inline int mat_of(const model::ModelStore& m, int e) { return m.elem_attr[static_cast<std::size_t>(e)][2]; }

// Rounding half to even, clamped to the Integer range.
int round_even(double x);

// y of the node in slot `slot` of element row e; 0 when there is none.
double node_y(Session& s, int e, int slot);

// The casing figures of one walk over the elements: some property in 3..4,
// some property 100, and the y extents of slots 1..4 of each.
struct CasingFacts {
  bool has34 = false, can = false;
  double case_ymin = 100000, case_ymax = -100000, can_ymin = 100000, can_ymax = -100000;
};
CasingFacts casing_facts(Session& s);

// The element rows of the model proper: elem_count, or with an imported can
// body (import panel shown and its check box set) the count recorded by the
// import, which `imported` then says.
int can_body_rows(Session& s, bool& imported);

// A notice that never waits: printed with the messages in batch.
void heat_notice(Session& s, const std::string& text);

}  // namespace kv::heat
