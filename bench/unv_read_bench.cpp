// Reading gmsh's I-DEAS universal file of the 100 x 100 x 100 hexahedral
// box (KV_BENCH_UNV names it; made with the volume as its one physical
// group, so the file holds the hexahedra alone).
#include <cstdlib>

#include "bench_support.h"
#include "formats/unv/universal_file.h"

namespace {

constexpr int kNodesUnvRead = 101 * 101 * 101;
constexpr int kHexes = 1000000;

void BM_ReadUnvBox(benchmark::State& state) {
  const char* path = std::getenv("KV_BENCH_UNV");
  BenchSession b;
  if (path == nullptr || *path == '\0' || !b.allocate(1100000, 1100000, -4400000, 40, 1100000)) {
    state.SkipWithError("KV_BENCH_UNV not set or store not allocated");
    return;
  }
  time_fresh_reads(state, b, [&] { kv::results::Read_Univ_file(b.s, path); });
  if (b.s.model.node_count != kNodesUnvRead || b.s.model.elem_count != kHexes || !b.ui.notices.empty())
    state.SkipWithError("counts differ or the read reported an error");
}
BENCHMARK(BM_ReadUnvBox)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
