// The shared sort on four million keys: the depth sort of a full face list.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "common/set_array.h"
#include "model/sort.h"
#include "session/session.h"

namespace {

constexpr int kKeys = 4000000;

// A store with room for kKeys sort positions; face_limit < 0 uses the
// store's own key buffer, > 0 borrows the depth column of the node rows.
void sort_keys(benchmark::State& state, int face_limit, bool presorted) {
  kv::platform::HeadlessUiHost ui;
  kv::Session s(ui, "/tmp");
  auto& caps = s.model.caps;
  caps.ne_capacity = 1000;
  caps.node_num_max = 3000;
  caps.data_capacity = 1000;
  caps.face_limit = face_limit;
  caps.set_capacity = 2;
  caps.out_group_capacity = 2;
  if (kv::app::Set_array(s) != kv::app::AllocResult::Ok) {
    state.SkipWithError("allocation failed");
    return;
  }
  std::vector<double> keys(kKeys);
  std::mt19937_64 gen(42);
  std::uniform_real_distribution<double> d(-1000.0, 1000.0);
  for (double& k : keys) k = d(gen);
  if (presorted) std::sort(keys.begin(), keys.end());
  auto& m = s.model;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kKeys; ++i) {
      m.sort_key[static_cast<std::size_t>(i)] = keys[static_cast<std::size_t>(i)];
      m.sort_index[static_cast<std::size_t>(i)] = i;
    }
    state.ResumeTiming();
    kv::model::MergeSort_Perfect(m, 0, kKeys - 1);
    benchmark::DoNotOptimize(m.sort_index.data());
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_MergeSortPerfectRandom(benchmark::State& state) { sort_keys(state, -kKeys, false); }
void BM_MergeSortPerfectRandomBorrowing(benchmark::State& state) { sort_keys(state, kKeys, false); }
void BM_MergeSortPerfectSorted(benchmark::State& state) { sort_keys(state, -kKeys, true); }

BENCHMARK(BM_MergeSortPerfectRandom)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MergeSortPerfectRandomBorrowing)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MergeSortPerfectSorted)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
