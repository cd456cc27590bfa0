// A million nodes: the fit and focus of the centre button (one pass for the
// extremes, one rotation pass, the full transform) and the node view painted
// at 1920 x 1080 in node mode r with a tenth of the nodes chosen.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "common/view_fit.h"
#include "common/view_panel_state.h"
#include "model/view_transform.h"
#include "view/element_view.h"
#include "view/node_marks.h"

namespace {

constexpr int kSideNodeView = 1000;

bool node_plate_node_view(BenchSession& b) {
  if (!::node_plate(b, kSideNodeView)) return false;
  auto& v = b.s.view_panel;
  v.draw_mode = 2;
  v.axes_on = false;
  auto& rot = v.geo.rec.view_rot;
  rot[1][1] = 20, rot[2][1] = 30, rot[3][1] = 10;
  return true;
}

void BM_FocusAndFitMillionNodes(benchmark::State& state) {
  BenchSession b;
  if (!node_plate_node_view(b)) return state.SkipWithError("allocation failed");
  for (auto _ : state) {
    kv::app::Auto_Focus(b.s);
    kv::app::Auto_Size(b.s);
    benchmark::DoNotOptimize(b.s.view_panel.geo.rec.view_set.data());
  }
  state.SetItemsProcessed(state.iterations() * kSideNodeView * kSideNodeView);
}

void BM_NodeViewMillionNodes(benchmark::State& state) {
  BenchSession b;
  if (!node_plate_node_view(b)) return state.SkipWithError("allocation failed");
  kv::view::ElementView view(b.s, 1920, 1080);
  kv::view::connect_element_view(b.s, view);
  kv::view::connect_node_marks(b.s, view);
  kv::app::Auto_Focus(b.s);
  kv::app::Auto_Size(b.s);
  for (auto _ : state) {
    kv::view::Byouga_nmaru(b.s, view);
    benchmark::DoNotOptimize(view.BakBMP.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kSideNodeView * kSideNodeView);
}

BENCHMARK(BM_FocusAndFitMillionNodes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NodeViewMillionNodes)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
