// Importing the largest design data file the tables take: a 442 x 330
// temperature grid, near-wall zones 8 and 9 of 300 rows x 11 blocks, 2999
// section nodes and 2998 section quads, with the duplicate-quad repair
// (target 0.3 s).
#include <benchmark/benchmark.h>

#include "../tests/heat/qui_fixture.h"
#include "bench_support.h"
#include "common/heat_state.h"
#include "heat/rv_import.h"

namespace {

std::string largest_file() {
  std::vector<std::vector<int>> quads;
  for (int k = 0; k < 2998; ++k) quads.push_back({1 + k % 2999, 1 + (k + 1) % 2999, 1 + (k + 2) % 2999, 1 + (k + 3) % 2999});
  kv::test::QuiFile q = kv::test::make_qui(2.5, 2.95, 442, 330, 2999, quads);
  std::string& l4 = q.header_line(4);
  for (int z = 0; z < 3; ++z) {
    kv::test::put_num(l4, 63 + 5 * z, z == 0 ? 0 : 300, 4);
    kv::test::put_num(l4, 78 + 3 * z, z == 0 ? 0 : 11, 2);
  }
  kv::test::put_num(l4, 87, 3, 3);
  kv::test::put_num(l4, 91, 3, 3);
  kv::test::put_num(l4, 95, 10);
  kv::test::put_num(l4, 105, 10);
  const auto at = q.lines.begin() + q.ast - 1;  // before the iteration line
  q.lines.insert(at, 2 * 300 * 11, "9001 100 200 32000 64000");
  return q.text();
}

void BM_ReadRvLargest(benchmark::State& state) {
  const std::string bytes = largest_file();
  BenchSession b;
  b.s.app.edition = kv::Edition::RNVetch;
  b.s.app.batch_mode = true;
  for (auto _ : state) {
    kv::heat::Read_Rv_bytes(b.s, bytes, "C:\\bench\\largest.qui", false);
    if (!b.s.heat.boiler_loaded || b.s.heat.boiler.fin_int[3000][4] != 2998) state.SkipWithError("not loaded");
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadRvLargest)->Unit(benchmark::kMillisecond);

}  // namespace
