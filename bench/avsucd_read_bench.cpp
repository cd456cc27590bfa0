// Reading an AVS UCD result of FrontISTR's fixed columns whose model is its
// own: a box of 70 x 70 x 70 hexahedra (357,911 nodes, 343,000 cells) with
// three displacements per node. The file named by KV_AVSUCD_FILE when set
// (bench/avsucd_vs_meshio.sh gives the one meshio wrote, re-laid in fixed
// columns, and times whole processes beside meshio's read), else one
// written here.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "bench_support.h"
#include "formats/frontistr/avs_ucd.h"

namespace {

constexpr int kAvsCells = 70;
constexpr int kAvsPoints = kAvsCells + 1;

// The box in fixed columns, written once per process; empty path when it could not.
std::filesystem::path avs_box() {
  static std::filesystem::path made;
  if (!made.empty()) return made;
  const auto path = std::filesystem::temp_directory_path() / ("kv_bench_avs_" + std::to_string(::getpid()) + ".inp");
  std::ofstream out(path, std::ios::binary);
  char line[160];
  constexpr int n = kAvsPoints * kAvsPoints * kAvsPoints, cells = kAvsCells * kAvsCells * kAvsCells;
  out << n << ' ' << cells << " 3 0 0\n";
  for (int r = 0; r < n; ++r) {
    const int i = r % kAvsPoints, j = r / kAvsPoints % kAvsPoints, k = r / (kAvsPoints * kAvsPoints);
    std::snprintf(line, sizeof line, "%8d%26.17g%26.17g%26.17g\n", r + 1, 0.013 * i, -0.021 * j, 0.0007 * k * k);
    out << line;
  }
  auto id = [](int i, int j, int k) { return 1 + i + kAvsPoints * (j + kAvsPoints * k); };
  int e = 0;
  for (int k = 0; k < kAvsCells; ++k)
    for (int j = 0; j < kAvsCells; ++j)
      for (int i = 0; i < kAvsCells; ++i) {
        std::snprintf(line, sizeof line, "%7d%3d hex%8d%8d%8d%8d%8d%8d%8d%8d\n", ++e, 1, id(i, j, k + 1), id(i + 1, j, k + 1),
                      id(i + 1, j + 1, k + 1), id(i, j + 1, k + 1), id(i, j, k), id(i + 1, j, k), id(i + 1, j + 1, k), id(i, j + 1, k));
        out << line;
      }
  out << "1 3\nDISPLACEMENT, unknown\n";
  for (int r = 1; r <= n; ++r) {
    std::snprintf(line, sizeof line, "%8d%26.17g%26.17g%26.17g\n", r, 1e-4 * (r % 101), -2.5e-4 * (r % 97), 3e-3 * (r % 13 - 6));
    out << line;
  }
  if (!out) return {};
  made = path;
  return made;
}

void BM_ReadAvsUcdBox(benchmark::State& state) {
  const char* given = std::getenv("KV_AVSUCD_FILE");
  const std::filesystem::path file = given && *given ? std::filesystem::path(given) : avs_box();
  BenchSession b;
  if (file.empty() || !b.allocate(400000, 400000, 1000)) {
    state.SkipWithError("file not written or store not allocated");
    return;
  }
  bool read = false;
  time_fresh_reads(state, b, [&] { read = kv::results::Read_Front_Datafile(b.s, file.string(), true); });
  if (!read || (!given && (b.s.model.node_count != kAvsPoints * kAvsPoints * kAvsPoints ||
                           b.s.model.elem_count != kAvsCells * kAvsCells * kAvsCells)))
    state.SkipWithError("not read whole");
  std::error_code ec;
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file, ec)) / 1e6;
  state.counters["nodes"] = b.s.model.node_count;
  state.counters["cells"] = b.s.model.elem_count;
  if (!given) std::filesystem::remove(file, ec);
}
// One read a process: the whole-process figures of the script are one read's.
BENCHMARK(BM_ReadAvsUcdBox)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
