// Read_NEi_file on gmsh's small-field .bdf of the 100 x 100 x 100 hexahedral
// box (1,030,301 GRID, 1,000,000 CHEXA with their continuation lines; target
// 1 s). KV_BENCH_NAS names the file; without it the case is skipped.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench_support.h"
#include "formats/nastran/nastran_reader.h"

namespace {

void BM_ReadNastranBox(benchmark::State& state) {
  const char* path = std::getenv("KV_BENCH_NAS");
  BenchSession b;
  if (path == nullptr || *path == '\0' || !b.allocate(1100000, 1100000, -4400000)) {
    state.SkipWithError("KV_BENCH_NAS not set or store not allocated");
    return;
  }
  bool ok = true;
  time_fresh_reads(state, b, [&] { ok = kv::import::Read_NEi_file(b.s, path, false); });
  if (!ok || b.s.model.node_count != 101 * 101 * 101 || b.s.model.elem_count != 100 * 100 * 100)
    state.SkipWithError("the read failed or the counts differ");
}
BENCHMARK(BM_ReadNastranBox)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
