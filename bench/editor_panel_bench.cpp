// The settings history and the editor panel's search.
// Targets: Define_Setf2 in a folder of 2,000 files at most 2 ms; a downward
// search through a 5 MB data file shown in the panel at most 0.2 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "flows/editor_panel.h"
#include "main_window/main_window_state.h"
#include "shell/settings_copies.h"

namespace {
namespace fs = std::filesystem;

void BM_DefineSetf2InAFolderOf2000Files(benchmark::State& state) {
  BenchSession b;
  const fs::path dir = fs::temp_directory_path() / "kv_bench_setf2";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Five generations among other files, as a work folder holds them.
  for (int k = 0; k < 1995; ++k) std::ofstream(dir / ("other_" + std::to_string(k) + ".txt")) << "x";
  for (int k = 11; k <= 15; ++k) std::ofstream(dir / ("set_" + std::to_string(k) + ".ini")) << "x";
  const fs::path base = dir / "set.ini";
  for (auto _ : state) {
    benchmark::DoNotOptimize(kv::app::Define_Setf2(b.s, base, 0));
    benchmark::DoNotOptimize(kv::app::Define_Setf2(b.s, base, 1));
  }
  fs::remove_all(dir);
}
// Target: at most 2 ms a call (the pair here: 4 ms).
BENCHMARK(BM_DefineSetf2InAFolderOf2000Files)->Unit(benchmark::kMillisecond);

void BM_SearchDownThrough5MB(benchmark::State& state) {
  BenchSession b;
  auto& lines = b.s.script.display;
  std::size_t bytes = 0;
  for (int k = 0; bytes < 5u * 1024 * 1024; ++k) {
    lines.push_back("  " + std::to_string(k) + ",  1.2345678E+00,  2.3456789E+00,  3.4567890E-01");
    bytes += lines.back().size() + 2;
  }
  lines.push_back("END OF DATA");
  auto& p = b.s.part<kv::app::EditorPanel>();
  p.search_text = "end of data";
  for (auto _ : state) {
    p.caret_line = 0;
    benchmark::DoNotOptimize(kv::app::Search_down(b.s));
  }
  state.counters["lines"] = static_cast<double>(lines.size());
}
// Target: at most 0.2 s.
BENCHMARK(BM_SearchDownThrough5MB)->Unit(benchmark::kMillisecond);

}  // namespace
