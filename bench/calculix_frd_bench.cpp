// The CalculiX .frd of the 100 x 100 x 100 hexahedral box (1,030,301 nodes,
// one DISP and one STRESS block) read over the box's model (target 1.5 s),
// and the von Mises values of 1,030,301 node tensors (target 0.1 s).
// KV_BENCH_FRD names the file (ccx makes it from the box's deck with every
// node's displacement prescribed); KV_BENCH_FRD_CELLS the box's cells a side
// when it is not 100 (a smaller box ccx solves in seconds). The counts read
// are printed beside the time, to set beside the file's own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench_support.h"
#include "common/set_array.h"
#include "formats/calculix/calculix_steps.h"
#include "formats/calculix/frd_reader.h"
#include "import/reader_state.h"
#include "results/node_stress_values.h"
#include "results/post_panel.h"

namespace {

constexpr int kCells = 100;
constexpr int kPoints = kCells + 1;

// Rows for the box's nodes in every result array.
bool allocate_box(BenchSession& b) {
  auto& caps = b.s.model.caps;
  caps.ne_capacity = 1100000;
  caps.node_num_max = 1100000;
  caps.data_capacity = 1100000;
  caps.face_limit = -4400000;
  caps.set_capacity = 2;
  caps.out_group_capacity = 2;
  return kv::app::Set_array(b.s) == kv::app::AllocResult::Ok;
}

void BM_ReadCalculixFrdBox(benchmark::State& state) {
  const char* file = std::getenv("KV_BENCH_FRD");
  BenchSession b;
  if (file == nullptr || !allocate_box(b)) {
    state.SkipWithError("KV_BENCH_FRD not set or store not allocated");
    return;
  }
  const char* cells_text = std::getenv("KV_BENCH_FRD_CELLS");
  const int cells = cells_text != nullptr && std::atoi(cells_text) >= 1 && std::atoi(cells_text) <= kCells ? std::atoi(cells_text) : kCells;
  fill_hex_box(b.s, cells);
  b.s.app.batch_mode = true;
  b.s.readers.result_file = file;
  kv::results::FrdFault fault = kv::results::FrdFault::None;
  const kv::app::ReadShow show = kv::app::status_show(b.s.status);
  for (auto _ : state) fault = kv::results::Read_Result_CalculiX_frd(b.s, -1, show);
  state.counters["nodes"] = b.s.model.node_count;
  state.counters["elements"] = b.s.model.elem_count;
  state.counters["steps"] = b.s.post.iter_entries;
  if (b.s.model.node_count != (cells + 1) * (cells + 1) * (cells + 1) || fault != kv::results::FrdFault::None || b.s.script.err_flag || b.s.post.iter_before != 1)
    state.SkipWithError("the file did not read as the box");
}
BENCHMARK(BM_ReadCalculixFrdBox)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MisesCalculixBox(benchmark::State& state) {
  BenchSession b;
  if (!allocate_box(b)) {
    state.SkipWithError("store not allocated");
    return;
  }
  auto& m = b.s.model;
  m.node_count = kPoints * kPoints * kPoints;
  for (int r = 1; r <= m.node_count; ++r)
    for (int c = 1; c <= 6; ++c) m.res_layer.at(static_cast<std::size_t>(r), c, 1) = ((r * 7 + c * 13) % 200) - 100.0;
  for (auto _ : state) kv::results::Mises_calculix(b.s, 0);
  benchmark::DoNotOptimize(m.plot_value[1]);
}
BENCHMARK(BM_MisesCalculixBox)->Unit(benchmark::kMillisecond);

}  // namespace
