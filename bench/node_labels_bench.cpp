// 5,000 node labels on a million-node plate (every tenth label shares its
// place with another node's label): the labels grouped by place, and the
// whole label picture painted at 1920 x 1080. Target: under 0.1 s a drawing.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "common/view_fit.h"
#include "common/view_panel_state.h"
#include "main_window/output_display.h"
#include "qt_app.h"
#include "view/element_view.h"
#include "view/node_marks.h"

namespace {

constexpr int kSide = 1000;
constexpr int kLabels = 5000;

// GCC 12's false -Wrestrict on a std::string given a short literal
// (platform/gcc12.h) lands here on the function's closing brace, out of
// reach of a one-statement wrap.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
bool labelled_plate(BenchSession& b) {
  if (!node_plate(b, kSide)) return false;
  auto& m = b.s.model;
  auto z = [](int i) { return static_cast<std::size_t>(i); };
  const int nodes = m.node_count;
  for (int r = 1; r <= nodes; ++r) m.node_flag[z(r)][1] = true;
  for (int k = 1; k <= kLabels; ++k) {
    const int n = 1 + (k * 197) % nodes;
    m.node_label[z(k)] = {"L" + std::to_string(k), n, 1 + k % 5};
  }
  // Every tenth labelled node moved onto the place of the one before it.
  for (int k = 10; k <= kLabels; k += 10) {
    const int a = m.node_label[z(k)].node, prev = m.node_label[z(k - 1)].node;
    for (int c = 1; c <= 3; ++c) m.node_xyz[z(a)][z(c)] = m.node_xyz[z(prev)][z(c)];
  }
  m.node_label_count = kLabels;
  b.s.view_panel.draw_mode = 1;
  return true;
}
#pragma GCC diagnostic pop

void BM_NodeLabelsGrouped(benchmark::State& state) {
  BenchSession b;
  if (!labelled_plate(b)) return state.SkipWithError("allocation failed");
  for (auto _ : state) {
    auto labels = kv::app::nyuryoku_labels(b.s);
    benchmark::DoNotOptimize(labels.data());
  }
  state.SetItemsProcessed(state.iterations() * kLabels);
}

void BM_NodeLabelsDrawn(benchmark::State& state) {
  offscreen_app();
  BenchSession b;
  if (!labelled_plate(b)) return state.SkipWithError("allocation failed");
  kv::view::ElementView view(b.s, 1920, 1080);
  kv::view::connect_element_view(b.s, view);
  kv::view::connect_node_marks(b.s, view);
  kv::app::Auto_Focus(b.s);
  kv::app::Auto_Size(b.s);
  for (auto _ : state) {
    kv::view::Byouga_nyuryoku(b.s, view);
    benchmark::DoNotOptimize(view.BakBMP.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kLabels);
}

BENCHMARK(BM_NodeLabelsGrouped)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NodeLabelsDrawn)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
