// The CalculiX thermal-stress deck of a 100 x 100 x 100 hexahedral box
// (1,030,301 nodes, 1,000,000 hexahedra) in 200 property and material
// groups, with node temperatures (target: within 1.5 s).
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_support.h"
#include "common/deck_header_hook.h"
#include "common/heat_state.h"
#include "common/params_state.h"
#include "heat/stress_calculix.h"

namespace {

// Builds the box model in a session, gives it cyclic groups, a property table and node values,
// then repeatedly writes the deck to one temporary file. Only the writing is timed; the size is
// reported afterwards and the file removed.
void BM_StressCalculixDeck(benchmark::State& state) {
  BenchSession b;
  if (!b.allocate(1100000, 1100000, -4400000)) {
    state.SkipWithError("store not allocated");
    return;
  }
  kv::Session& s = b.s;
  fill_hex_box(s, 100);
  auto& m = s.model;
  for (int e = 1; e <= m.elem_count; ++e) {
    // Groups cycle with the element number: elements 1 and 201 get group 1, element 200 gets group
    // 200. Neighbouring numbers therefore differ in group.
    const int g = 1 + (e - 1) % 200;
    m.elem_attr[static_cast<std::size_t>(e)][1] = g;
    m.elem_attr[static_cast<std::size_t>(e)][2] = g;
  }
  for (int r = 1; r <= m.node_count; ++r) m.node_vec[static_cast<std::size_t>(r)][4] = 20 + m.node_xyz[static_cast<std::size_t>(r)][2];
  auto& props = s.part<kv::app::StressProperties>();
  for (int g = 1; g <= 200; ++g) {
    props.rows[static_cast<std::size_t>(g)] = {g, g};
    // Thickness entries sit kPropRows beyond the group number, unlike the rows entries, which use
    // the group number itself.
    props.thickness[static_cast<std::size_t>(kv::app::kPropRows + g)] = 1;
  }
  props.count = 200;
  s.heat.title_values.stress_ref = {205000, 0.000012, 0.3, 0};
  s.params.heat.par_sui_atu_qrv = 1.5;
  s.app.batch_mode = true;
  // The process id keeps benchmark processes running at the same time from writing the same file.
  const std::string deck = "/tmp/kv_bench_stress_" + std::to_string(::getpid()) + "_S.inp";
  for (auto _ : state)
    if (!kv::heat::Output_Stress_calculix_fromf(s, deck)) state.SkipWithError("deck not written");
  std::error_code ec;
  // The size has to be read before the removal; the error code keeps either call from throwing.
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(deck, ec)) / 1e6;
  std::filesystem::remove(deck, ec);
}
BENCHMARK(BM_StressCalculixDeck)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
