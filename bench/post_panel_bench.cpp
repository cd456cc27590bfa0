// The post-processing panel's large cases: the draw button on 1,000,000
// hexahedra with a loaded result (target 1.5 s), and the arrows of
// 1,030,301 nodes (target 0.5 s). The painters are left unset: the core's
// work is timed, the picture is the view's.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_support.h"
#include "commands/selection/selection_state.h"
#include "results/post_panel.h"
#include "results/post_panel_play.h"

namespace {

// Times two result-drawing steps on synthetic data. Each case keeps its own static session, filled
// once by the initializer of a static flag, so repeated calls by the library reuse the mesh and
// its values. If allocation failed, the flag stays false and the case is skipped on every call.
void BM_DrawButtonHex(benchmark::State& state) {
  static BenchSession b;
  constexpr int kCells = 100;
  constexpr int kNodes = (kCells + 1) * (kCells + 1) * (kCells + 1);
  constexpr int kRows = kNodes + 1000;  // more nodes than elements
  static const bool ok = [] {
    if (!b.allocate(kRows, kRows, -6 * kRows, 2, kRows)) return false;
    fill_hex_box(b.s, kCells);
    auto& m = b.s.model;
    for (int r = 1; r <= m.node_count; ++r) {
      const auto R = static_cast<std::size_t>(r);
      // A cosine spreads the values between -100 and 100, so neighbouring rows differ slightly.
      m.plot_value[R] = std::cos(r * 0.0007) * 100;
      m.node_flag[R][1] = true;
    }
    for (int e = 1; e <= m.elem_count; ++e) m.elem_flag[static_cast<std::size_t>(e)][1] = true;
    // Set by hand to agree with the flags above, which are on for every node.
    b.s.sel.sel_rec.shown_nodes = kNodes;
    kv::results::set_post_item(b.s, "SX");
    return true;
  }();
  if (!ok) return state.SkipWithError("allocation failed");
  for (auto _ : state) {
    // Puts the selection count back to zero, so that every click starts from the same count.
    b.s.sel.sel_rec.sel_count = 0;
    kv::results::b_buttonClick(b.s);
  }
  // The items are the 1,030,301 nodes, not the hexahedra.
  state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_DrawButtonHex)->Unit(benchmark::kMillisecond);

void BM_VelocityArrows(benchmark::State& state) {
  static BenchSession b;
  constexpr int kSide = 101;
  constexpr int kNodes = kSide * kSide * kSide;
  static const bool ok = [] {
    if (!b.allocate(kNodes + 1000, kNodes + 1000, -1000, 2, kNodes + 1000)) return false;
    auto& m = b.s.model;
    int r = 0;
    for (int z = 0; z < kSide; ++z)
      for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
          const auto R = static_cast<std::size_t>(++r);
          m.node_num[R] = r;
          m.node_xyz[R] = {0, double(x), double(y), double(z), double(x), double(y), 0};
          // Every vector has the same length, since sin² + cos² + 0.5² = 1.25; its root is the
          // plot value below and also the length passed to velocity_arrows.
          m.node_vec[R] = {0, std::sin(r * 0.001), std::cos(r * 0.001), 0.5, 0};
          m.plot_value[R] = std::sqrt(1.25);
          m.node_flag[R][1] = true;
        }
    m.node_count = kNodes;
    return true;
  }();
  if (!ok) return state.SkipWithError("allocation failed");
  for (auto _ : state) benchmark::DoNotOptimize(kv::results::velocity_arrows(b.s, std::sqrt(1.25)).size());
  state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_VelocityArrows)->Unit(benchmark::kMillisecond);

}  // namespace
