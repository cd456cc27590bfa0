// Node selections over a 101 x 101 x 101 grid (1,030,301 nodes): a number
// range with 10,000 repeats, a coordinate window and the 1,000 nearest nodes.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "commands/selection/node_select.h"
#include "commands/selection/selection_state.h"
#include "run/run_start.h"
#include "script/tokenizer.h"
#include "session/session.h"

namespace {

// Times the node selection command on a cubic grid with unit spacing. The three cases differ in
// command text and expected count and go through one runner, which tokenizes the text untimed and
// then times the handler. They share a single grid, so the order in which they run must not
// matter.
constexpr int kSideNodeSelect = 101;
constexpr int kNodesNodeSelect = kSideNodeSelect * kSideNodeSelect * kSideNodeSelect;

struct Grid : BenchSession {
  bool ok = false;

  Grid() {
    if (!allocate(kNodesNodeSelect + 200, kNodesNodeSelect + 200, -(kNodesNodeSelect + 200))) return;
    s.app.eng_mode = true;
    auto& m = s.model;
    int k = 0;
    for (int a = 0; a < kSideNodeSelect; ++a)
      for (int b = 0; b < kSideNodeSelect; ++b)
        for (int c = 0; c < kSideNodeSelect; ++c) {
          ++k;
          // x runs fastest: the row is 1 + c + 101 * (b + 101 * a), so c = 10, b = 0, a = 0 is row
          // 11 at x = 10.
          m.node_xyz[static_cast<std::size_t>(k)] = {0, c * 1.0, b * 1.0, a * 1.0, 0, 0, 0};
          m.node_num[static_cast<std::size_t>(k)] = k;
          kv::model::set_node_index(m, k, k);
        }
    m.node_count = kNodesNodeSelect;
    ok = true;
  }
};

void run_node_select(benchmark::State& state, const std::string& text, int expected) {
  // Static, so the million nodes are built once, although the library may call a case several
  // times while it settles the iteration count.
  static Grid grid;
  if (!grid.ok) {
    state.SkipWithError("allocation failed");
    return;
  }
  kv::Session& s = grid.s;
  for (auto _ : state) {
    state.PauseTiming();
    s.script.process_list.clear();
    kv::script::Define_buf2x(s, 3, text);
    state.ResumeTiming();
    kv::commands::Set_nsel(s, 3);
    benchmark::DoNotOptimize(s.sel.sel_rec.sel_count);
  }
  // The selection is not cleared between iterations, so the count matches only if each command
  // replaces the previous result.
  if (s.script.err_flag || s.sel.sel_rec.sel_count != expected) state.SkipWithError("unexpected selection");
  // The rate is in grid nodes per second, not in nodes selected.
  state.SetItemsProcessed(state.iterations() * kNodesNodeSelect);
}

// Windows 1..50, 101..150, ... up to 1,000,000: half of the first million.
void BM_NodeSelectNumberRepeats(benchmark::State& state) { run_node_select(state, "nodesel,n,n,1,50,1,10000,100", 500000); }
// One layer of the grid: x within 10 +- tolerance.
void BM_NodeSelectCoordinateWindow(benchmark::State& state) { run_node_select(state, "nodesel,n,x,10,10", kSideNodeSelect * kSideNodeSelect); }
// The point is close to the middle of the grid, and 1,000 nodes fill a ball of radius about 6.2,
// so the outer faces play no part.
void BM_NodeSelectNearest1000(benchmark::State& state) { run_node_select(state, "nodesel,n,near,50.3,50.2,50.1,1000", 1000); }

BENCHMARK(BM_NodeSelectNumberRepeats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodeSelectCoordinateWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodeSelectNearest1000)->Unit(benchmark::kMillisecond);

}  // namespace
