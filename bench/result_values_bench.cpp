// The plotted values of a large result: the range and value order over
// 1,030,301 nodes (a 101 x 101 x 101 grid), and an expression item over the
// same nodes.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_support.h"
#include "commands/selection/selection_state.h"
#include "results/post_panel.h"
#include "results/value_setters.h"

namespace {

// Times two value setters over the same generated grid. Each case keeps its own session, which
// grid fills with numbered nodes and synthetic results, and then calls one setter in the timed
// loop. The fill must come first, because the setters work on the rows, flags and counts it leaves
// in the model.
constexpr int kSide = 101;
constexpr int kNodes = kSide * kSide * kSide;

bool grid(BenchSession& b) {
  // Result rows for every node: the setters stop at the result arrays' end.
  if (!b.allocate(kNodes + 1000, kNodes + 1000, -4 * (kNodes + 1000), 2, kNodes + 1000)) return false;
  auto& m = b.s.model;
  int r = 0;
  for (int z = 0; z < kSide; ++z)
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        // The increment comes before use, so rows run from 1 to kNodes and row 0 stays unfilled. x
        // varies fastest: row 102 is x 0, y 1, z 0.
        const auto R = static_cast<std::size_t>(++r);
        m.node_num[R] = r;
        m.node_xyz[R] = {0, double(x), double(y), double(z), 0, 0, 0};
        // The last component cycles through 20 to 116 every 97 rows, so many nodes share a value.
        m.node_vec[R] = {0, std::sin(r * 0.001), 0, 0, 20.0 + (r % 97)};
        m.plot_value[R] = std::cos(r * 0.0007) * 100;
        m.node_flag[R][1] = true;
      }
  m.node_count = kNodes;
  b.s.sel.sel_rec.shown_nodes = kNodes;
  return true;
}

void BM_DefineMaxMinNodes(benchmark::State& state) {
  static BenchSession b;
  // The library may call this function several times while it settles the iteration count; the
  // static session and flag make the costly fill happen once.
  static const bool ok = grid(b);
  if (!ok) return state.SkipWithError("allocation failed");
  for (auto _ : state) {
    kv::results::Define_Max_Min_nn(b.s, 0, 1);
    benchmark::DoNotOptimize(b.s.model.value_order[1]);
  }
  state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_DefineMaxMinNodes)->Unit(benchmark::kMillisecond);

void BM_ExpressionItemNodes(benchmark::State& state) {
  static BenchSession b;
  static const bool ok = grid(b);
  if (!ok) return state.SkipWithError("allocation failed");
  kv::results::show_post_panel(b.s, true);
  kv::results::set_post_item(b.s, "nodeux*2+n_tmp");
  kv::results::Enzan_atai_set(b.s, 0, 11);
  // One untimed run must report all 1030301 nodes, so an expression that is rejected cannot be
  // timed as a fast success.
  if (b.s.sel.post.status[0] != std::to_string(kNodes) + " datas are set to nodeux*2+n_tmp")
    return state.SkipWithError("the expression was not evaluated");
  for (auto _ : state) {
    benchmark::DoNotOptimize(kv::results::Enzan_atai_set(b.s, 0, 11));
  }
  state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_ExpressionItemNodes)->Unit(benchmark::kMillisecond);

}  // namespace
