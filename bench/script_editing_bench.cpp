// Rewrites of a 50,000-line script in the script window's core: numbering on
// and off, auto-indent and replace-all. Target: at most 0.1 s each.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "editor/line_numbers.h"
#include "editor/search.h"

namespace {

std::vector<std::string> script_lines() {
  std::vector<std::string> lines;
  lines.reserve(50000);
  for (int k = 0; k < 50000; ++k) {
    switch (k % 5) {
      case 0: lines.push_back("loop,i,1,3,1"); break;
      case 4: lines.push_back("loopend"); break;
      default: lines.push_back("  node," + std::to_string(k) + ",1.0,2.0,0.5,,,");
    }
  }
  return lines;
}

void BM_NumberingOnAndOff(benchmark::State& state) {
  BenchSession b;
  b.s.script.memo_macro = script_lines();
  for (auto _ : state) {
    kv::editor::switch_line_numbers(b.s, true);
    kv::editor::switch_line_numbers(b.s, false);
  }
  state.counters["lines"] = static_cast<double>(b.s.script.memo_macro.size());
}
// Target: at most 0.1 s for each switch (the pair here: 0.2 s).
BENCHMARK(BM_NumberingOnAndOff)->Unit(benchmark::kMillisecond);

void BM_AutoIndent(benchmark::State& state) {
  BenchSession b;
  const std::vector<std::string> lines = script_lines();
  for (auto _ : state) {
    state.PauseTiming();
    b.s.script.memo_macro = lines;
    b.s.script.process_list.clear();
    state.ResumeTiming();
    kv::editor::Auto_Indent(b.s);
  }
}
// Target: at most 0.1 s.
BENCHMARK(BM_AutoIndent)->Unit(benchmark::kMillisecond);

void BM_ReplaceAll(benchmark::State& state) {
  BenchSession b;
  const std::vector<std::string> lines = script_lines();
  for (auto _ : state) {
    state.PauseTiming();
    b.s.script.memo_macro = lines;
    state.ResumeTiming();
    kv::editor::Replace_ALL(b.s, "NODE", "elem");
  }
}
// Target: at most 0.1 s.
BENCHMARK(BM_ReplaceAll)->Unit(benchmark::kMillisecond);

}  // namespace
