// Reading gmsh's ABAQUS deck ("-format inp") of the 100 x 100 x 100
// hexahedral box with its boundary lines and quadrilaterals, each block an
// element set (KV_BENCH_INP names it: gmsh box.msh -save -format inp).
// In process, for profiling; bench/abaqus_vs_meshio.sh times whole processes.
#include <cstdlib>

#include "bench_support.h"
#include "formats/calculix/abaqus_reader.h"

namespace {

constexpr int kNodes = 101 * 101 * 101;
constexpr int kHexes = 1000000;

void BM_ReadAbaqusBox(benchmark::State& state) {
  const char* path = std::getenv("KV_BENCH_INP");
  BenchSession b;
  if (path == nullptr || *path == '\0' || !b.allocate(1100000, 1100000, -4400000, 40)) {
    state.SkipWithError("KV_BENCH_INP not set or store not allocated");
    return;
  }
  time_fresh_reads(state, b, [&] { kv::import::Read_aba_file(b.s, path, false); });
  if (b.s.model.node_count != kNodes || b.s.model.elem_count < kHexes || !b.s.script.process_list.empty())
    state.SkipWithError("counts differ or the read reported an error");
}
BENCHMARK(BM_ReadAbaqusBox)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
