// Allocation of the store at the default capacities (a million nodes and elements).
#include <benchmark/benchmark.h>

#include "common/set_array.h"
#include "model/model_store.h"
#include "session/session.h"

namespace {

void BM_SetArrayDefaults(benchmark::State& state) {
  for (auto _ : state) {
    kv::platform::HeadlessUiHost ui;
    kv::Session s(ui, "/tmp");
    benchmark::DoNotOptimize(kv::app::Set_array(s));
  }
}
BENCHMARK(BM_SetArrayDefaults)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
