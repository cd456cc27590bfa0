// The CalculiX option of a deck, read to its end when no option is named:
// a million lines with no option word (element rows and keyword lines).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "solver/input_type.h"

namespace {

void BM_InputTypeCalNoKeyword(benchmark::State& state) {
  BenchSession b;
  const auto folder = std::filesystem::temp_directory_path() / "kv_bench_solver";
  std::filesystem::create_directories(folder);
  b.s.app.drive_root = folder;
  {
    std::ofstream out(folder / "deck.inp", std::ios::binary);
    for (int k = 1; k <= 1000000; ++k)
      out << (k % 10 == 0 ? "*ELEMENT, TYPE=C3D8, ELSET=EALL\r\n" : "123456, 1.5, 2.25, -3.125\r\n");
  }
  for (auto _ : state) benchmark::DoNotOptimize(kv::solver::Input_type_caL(b.s, "C:\\deck.inp"));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_InputTypeCalNoKeyword)->Unit(benchmark::kMillisecond);

}  // namespace

#include "solver/file_copy.h"

namespace {

// A solver listing of a million lines copied into the save folder (target
// about 0.5 s), streamed with the window pumped every 50,000 lines read.
void BM_ListingCopy(benchmark::State& state) {
  BenchSession b;
  const auto folder = std::filesystem::temp_directory_path() / "kv_bench_listing";
  std::filesystem::create_directories(folder);
  b.s.app.drive_root = folder;
  b.s.app.batch_mode = true;
  {
    std::ofstream out(folder / "model.lst", std::ios::binary);
    for (int k = 1; k <= 1000000; ++k) out << "  STEP " << k << "   DISPLACEMENT  1.2345E-03  -6.789E-04\r\n";
  }
  for (auto _ : state) benchmark::DoNotOptimize(kv::solver::copyfile(b.s, "C:\\model.lst", "C:\\copy.lst"));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ListingCopy)->Unit(benchmark::kMillisecond);

}  // namespace
