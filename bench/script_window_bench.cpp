// Registering a 20,000-line script in the script window's slot 1: the load,
// the line checks, the pre-check and the memo's line table.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "editor/script_files.h"

namespace {
namespace fs = std::filesystem;

void BM_RegisterLargeScript(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "kv_bench_script_window";
  fs::create_directories(dir);
  {
    std::ofstream f(dir / "big.kva", std::ios::binary);
    f << "Script version,  1.000\r\n";
    for (int k = 1; k < 19999; ++k) f << "node," << k << "," << k << ".0,0.5,0\r\n";
    f << "end\r\n";
  }
  BenchSession b;
  b.s.app.drive_root = dir;
  for (auto _ : state) {
    kv::editor::touroku_macro(b.s, 1, std::string("C:\\big.kva"));
    benchmark::DoNotOptimize(b.s.script.memo_macro.size());
  }
  state.counters["lines"] = static_cast<double>(b.s.script.memo_macro.size());
  fs::remove_all(dir);
}
// Target: at most 0.3 s a registration.
BENCHMARK(BM_RegisterLargeScript)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
