// The main window's text panel on a 20,000-line memo: numbering on and off
// and the saved bytes. Target: at most 0.1 s for each numbering.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "common/editor_state.h"
#include "flows/main_memo.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "session/session.h"

namespace {

std::vector<std::string> memo_lines() {
  std::vector<std::string> lines;
  lines.reserve(20000);
  for (int k = 0; k < 20000; ++k) lines.push_back("node," + std::to_string(k) + ",1.0,2.0,0.5");
  return lines;
}

void BM_MainMemoNumberingOnAndOff(benchmark::State& state) {
  BenchSession b;
  b.s.script.display_file = "/tmp/bench.kva";
  kv::app::place(b.s, kv::app::Ctl::e_panel).visible = true;
  b.s.script.display = memo_lines();
  for (auto _ : state) {
    b.s.editor.line_numbers_shown = true;
    kv::app::auto_num_2(b.s);
    b.s.editor.line_numbers_shown = false;
    kv::app::auto_num_2(b.s);
  }
  state.counters["lines"] = static_cast<double>(b.s.script.display.size());
}
// Target: at most 0.1 s for each numbering (the pair here: 0.2 s).
BENCHMARK(BM_MainMemoNumberingOnAndOff)->Unit(benchmark::kMillisecond);

void BM_MainMemoSavedBytes(benchmark::State& state) {
  std::vector<std::string> lines = memo_lines();
  for (auto _ : state) benchmark::DoNotOptimize(kv::app::main_memo_bytes(lines, true, false));
}
BENCHMARK(BM_MainMemoSavedBytes)->Unit(benchmark::kMillisecond);

}  // namespace
