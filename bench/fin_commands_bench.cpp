// "フィン作成" at its largest: 200 fins of a 2999-node, 2998-quad section
// with 10 pipes and one element row per gap (target 0.3 s).
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "common/heat_state.h"
#include "heat/fin_commands.h"
#include "script/variables.h"

namespace {

void largest_design(kv::BoilerData& b) {
  b.count_a() = 5, b.count_b() = 5;
  for (int i = 1; i <= 5; ++i) b.order[static_cast<std::size_t>(i)][3] = {3, i}, b.order[static_cast<std::size_t>(i)][4] = {4, i};
  // The nodes lie on a grid 97 wide: node 98 is at (1, 1).
  for (int j = 1; j <= 2999; ++j) b.fin_tab[static_cast<std::size_t>(j)] = {0, static_cast<float>(j % 97), static_cast<float>(j / 97), 0};
  // Row 3000, just past the 2999 nodes, carries their number. fin_int keeps its count in row 3000
  // too.
  b.fin_tab[3000][1] = 2999;
  // Quad 1 joins nodes 1, 2, 99, 98. The remainder by 2999 brings numbers past the end back to the
  // start: quad 2998 joins 2998, 2999, 97, 96.
  for (int q = 1; q <= 2998; ++q) b.fin_int[static_cast<std::size_t>(q)] = {0, q, q + 1, 1 + (q + 97) % 2999, 1 + (q + 96) % 2999};
  b.fin_int[3000][4] = 2998;
}

void BM_FinCreation200(benchmark::State& state) {
  BenchSession b;
  if (!b.allocate(700000, 700000, -2000000)) return state.SkipWithError("no store");
  largest_design(b.s.heat.boiler);
  b.s.heat.boiler_loaded = true;
  b.s.app.batch_mode = true;
  for (auto _ : state) {
    state.PauseTiming();
    // The reset comes before ifmai is added and the fields are filled, so each pass starts from
    // the same state, untimed.
    kv::script::Trace_Shokica(b.s, false);
    kv::script::add_variable(b.s, 1, "ifmai", 200);
    auto& tok = b.s.script.line_tok;
    tok.fill("");
    const char* items[] = {"フィン作成", "", "1", "", "1000", "5", "10", "5", "3", "1"};
    for (std::size_t k = 0; k < std::size(items); ++k) tok[k] = items[k];
    state.ResumeTiming();
    kv::heat::Set_fin(b.s, 1);
    // 200 fins of 2998 quads plus 16 elements per pipe in each of the 199 gaps: 599,600 + 31,840 =
    // 631,440, which fits the store of 700,000.
    if (b.s.model.elem_count != 200 * 2998 + 10 * 16 * 199) state.SkipWithError("not made");
  }
}
BENCHMARK(BM_FinCreation200)->Unit(benchmark::kMillisecond);

}  // namespace
