// Pairing the coincident faces of a hexahedron box of about a million face
// rows: the face list build and the depth-sorted passes, plain and with the
// Fluent face table.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "common/fluent_faces.h"
#include "main_window/main_window_state.h"
#include "script/solver_pick.h"

namespace {

constexpr int kCells = 55;  // 55^3 hexahedra, 998,250 face rows

bool hexa_box(BenchSession& b, bool fluent) {
  b.s.win.fluid_output_on = fluent;
  const int elems = kCells * kCells * kCells, nodes = (kCells + 1) * (kCells + 1) * (kCells + 1);
  if (!b.allocate(nodes + 1000, 2 * nodes, -(6 * elems + 1000))) return false;
  fill_hex_box(b.s, kCells);
  auto& m = b.s.model;
  for (int e = 1; e <= m.elem_count; ++e) {
    m.shown_flag[static_cast<std::size_t>(e)][2] = true;
  }
  if (fluent) {
    b.s.solver_pick.solver_code[10] = 80;
    m.face_conv = true;
  }
  return true;
}

void run(benchmark::State& state, bool fluent) {
  BenchSession b;
  if (!hexa_box(b, fluent)) return state.SkipWithError("allocation failed");
  for (auto _ : state) {
    kv::app::men_ura_omo_taiou(b.s);
    benchmark::DoNotOptimize(b.s.model.face_tab.data());
  }
  state.SetItemsProcessed(state.iterations() * b.s.model.face_count);
  state.counters["faces"] = b.s.model.face_count;
}

void BM_PairFacesMillion(benchmark::State& state) { run(state, false); }
void BM_PairFacesMillionFluent(benchmark::State& state) { run(state, true); }

}  // namespace

BENCHMARK(BM_PairFacesMillion)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PairFacesMillionFluent)->Unit(benchmark::kMillisecond)->Iterations(2);
