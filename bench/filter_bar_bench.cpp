// The filter bar's passes over a box of 100 x 100 x 100 hexahedra (1,000,000
// elements on 1,030,301 nodes), without painting (no face list either): a
// node filter and an element filter step, the sharing counts with their
// list, and the value lister.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "model/index.h"
#include "selection/filter_bar.h"
#include "session/session.h"

namespace {

using kv::z;

using kv::model::ModelStore;


// Fills the store with the box by hand, so no script is run and no file is read. ok turns true
// only at the very end, so a failed allocation leaves it false for the benchmarks to test.
struct Box : BenchSession {
  bool ok = false;
  Box() {
    constexpr int n = 100, p = n + 1;
    // The face rows are sized for six faces per cell, 6,000,000 for the million cells, with 200 to
    // spare.
    if (!allocate(p * p * p + 200, p * p * p + 200, -(6 * n * n * n + 200))) return;
    ModelStore& m = s.model;
    // Numbers the nodes from 1 with a fastest and c slowest. Both loops below go through it, so
    // the elements always name nodes that were filled in. The last one, id(100, 100, 100), is
    // 1,030,301.
    auto id = [](int a, int b, int c) { return (c * p + b) * p + a + 1; };
    for (int c = 0; c < p; ++c)
      for (int b = 0; b < p; ++b)
        for (int a = 0; a < p; ++a) {
          const int k = id(a, b, c);
          m.node_xyz[z(k)] = {0, double(a), double(b), double(c), 0, 0, 0};
          m.node_num[z(k)] = k;
          kv::model::set_node_index(m, k, k);
        }
    m.node_count = p * p * p;
    int e = 0;
    for (int c = 0; c < n; ++c)
      for (int b = 0; b < n; ++b)
        for (int a = 0; a < n; ++a) {
          ++e;
          m.elem_node[z(e)] = {8, id(a, b, c), id(a + 1, b, c), id(a + 1, b + 1, c), id(a, b + 1, c), id(a, b, c + 1),
                               id(a + 1, b, c + 1), id(a + 1, b + 1, c + 1), id(a, b + 1, c + 1), 0, 0};
          // The third entry goes round 1 to 1000: element 1 gets 2, element 999 gets 1000 and
          // element 1000 gets 1. Each value thus occurs on exactly 1000 elements.
          m.elem_attr[z(e)] = {8, 1, e % 1000 + 1, 1, e};
        }
    m.elem_count = e;
    kv::selection::form4_create(s);
    // Without painting: no drawing is connected, so no face list is built.
    s.view_panel.hooks = {};
    ok = true;
  }
  // Fills row 1 of the filter bar as if it had been typed in. The filter passes are then called
  // with the same row number 1.
  void column(const std::string& kind, const std::string& lo, const std::string& hi, const std::string& mode) {
    auto& c = s.sel.filter_rows.row[1];
    c.kind_caption = kind;
    c.min_text = lo;
    c.max_text = hi;
    c.mid_text = "1";
    c.mode_caption = mode;
  }
};

// The box is built at the first call and shared by all the benchmarks here, so the million
// elements are laid out only once. What one run sets stays for the next, so each sets the filter
// row, draw mode or flags it depends on itself.
Box& box() {
  static Box b;
  return b;
}

void BM_NodeFilterPass(benchmark::State& state) {
  Box& b = box();
  if (!b.ok) return state.SkipWithError("allocation failed");
  // Selects by node number from 1 to 500000, a little under half of the 1,030,301 nodes.
  b.column("節点番号で選択", "1", "500000", "全体");
  b.s.view_panel.draw_mode = 2;
  for (auto _ : state) kv::selection::byouga_setten(b.s, 1);
  state.counters["nodes"] = b.s.sel.sel_rec.sel_count;
}
BENCHMARK(BM_NodeFilterPass)->Unit(benchmark::kMillisecond);

void BM_ElementFilterPass(benchmark::State& state) {
  Box& b = box();
  if (!b.ok) return state.SkipWithError("allocation failed");
  // Selects by the z coordinate from 0 to 50. The cells have edge length 1, so the limit falls on
  // a layer of nodes halfway up the box.
  b.column("座標で選択　Z", "0", "50", "全体");
  b.s.view_panel.draw_mode = 12;
  for (auto _ : state) kv::selection::byouga_elem(b.s, 1);
  state.counters["elements"] = b.s.sel.esel_count;
}
BENCHMARK(BM_ElementFilterPass)->Unit(benchmark::kMillisecond);

void BM_SharingCountsAndList(benchmark::State& state) {
  Box& b = box();
  if (!b.ok) return state.SkipWithError("allocation failed");
  for (auto _ : state) kv::selection::check_mesh_1(b.s);
  // Read after the loop: the length of the list as the last pass left it.
  state.counters["listed"] = static_cast<double>(b.s.sel.filter_rows.elf_real_4.size());
}
BENCHMARK(BM_SharingCountsAndList)->Unit(benchmark::kMillisecond);

void BM_ValueLister(benchmark::State& state) {
  Box& b = box();
  if (!b.ok) return state.SkipWithError("allocation failed");
  // Marks every element as shown before the loop, so the lister has the whole million to go
  // through. Doing it here keeps the marking out of the measured time.
  for (int e = 1; e <= b.s.model.elem_count; ++e) b.s.model.shown_flag[z(e)][2] = true;
  for (auto _ : state) kv::selection::define_elf_Panel(b.s, 2);
  state.counters["listed"] = static_cast<double>(b.s.sel.filter_rows.elf_real_4.size());
}
BENCHMARK(BM_ValueLister)->Unit(benchmark::kMillisecond);

}  // namespace
